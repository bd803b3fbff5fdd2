// A formula written out from its own source: captions for the cells it reads, words for the sheet
// functions, signs for the arithmetic; every read of its read set shows, and nothing else.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../../helpers/page-context');

const ctx = loadPage();
const formula = (id) => ctx.ALL_FORMULAS.find((f) => f.id === id);
const text = (id) => ctx.formulaSegmentsText(ctx.formulaSegments(formula(id)));

test('formulas are written with captions, words and signs', () => {
  const cases = [
    ['1_D4', '向下取整(〔锋利〕 × 1.5 × 〔扩散〕 × 〔穿透系数〕 × 〔灵魂助力〕 × 〔穿刺扩散增伤〕)'],
    ['1_T29', '向下取整(〔法强〕 × 0.04 + 〔基础生命 20〕)'],
    ['0_F81', '求和(〔头 · 生命值 … 精灵装备 · 生命值〕)'],
    ['0_C77', '查表（无则1）(〔数据代码_AT238:AU244〕, 〔防御精灵技能〕, 2)'],
    ['0_N81', '(〔新职业主手附魔〕 = "护甲扩充" ? 0.8 : 1)'],
    ['0_D79', '出错时取(向下取整((〔总物理防御〕 + 空则0(〔跟宠护甲〕) + 空则0(〔赐福护甲〕)) × 2), 0)'],
  ];
  for (const [id, expected] of cases) assert.equal(text(id), expected, id);
});

test('a formula with statements keeps its lines, without the function around them', () => {
  assert.equal(text('0_C75'), 'gap = 〔怪物T级〕 - 〔自身T级〕\n结果 = gap < 0 ? 0 : gap');
  assert.equal(text('0_C67').split('\n')[0], 'wall = 〔盾墙〕');
  assert.match(text('0_C67'), /若 \(wall = "盾墙1"\) 结果 = 〔盾墙1受伤系数 0.85〕/);
});

test('every formula shows each cell of its read set, as a cell or inside a range, and no other', () => {
  for (const f of ctx.ALL_FORMULAS) {
    const shown = new Set();
    for (const s of ctx.formulaSegments(f)) {
      if (s.kind === 'cell') shown.add(s.id);
      if (s.kind === 'range') for (const id of ctx.expandRangeKeys(s.from, s.to)) shown.add(id);
    }
    assert.deepEqual(shown, new Set(ctx.FORMULA_DEPS[f.id]), f.id);
  }
});

test('every function a formula calls has its word, so no formula shows a bare helper name', () => {
  const missing = new Set();
  for (const f of ctx.ALL_FORMULAS) {
    for (const s of ctx.formulaSegments(f)) {
      if (s.kind !== 'text') continue;
      for (const m of s.text.matchAll(/(?<![\w$.])([A-Za-z_$][\w$]*)\s*\(/g)) missing.add(`${f.id}: ${m[1]}`);
    }
  }
  assert.deepEqual([...missing], []);
});

test('a formula lists the game constants of its own text and of the helpers it calls', () => {
  const cases = [
    ['1_T29', ['PLAYER_BASE_HP']],
    ['0_J90', ['PENETRATION_BOOST', 'PENETRATION_LAYERS_30', 'PENETRATION_LAYERS_20', 'PENETRATION_LAYERS_10']],
    ['0_C10', ['DAMAGE_REDUCTION_FLOOR']],
    ['1_D4', []],
  ];
  for (const [id, names] of cases) assert.deepEqual([...ctx.formulaConstants(formula(id))], names, id);
});
