// Damage-taken factors: barrier and smoke gems against non-bullet and bullet skills, shield
// walls, 护甲扩充, spirit skills, special rings, codex and potions, and the rates C12, C13.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { scenarioModel } = require('./scenario');

const model = scenarioModel();
const MELEE = { '0_E2': '穿透4', '0_F2': '女武神', '0_G2': '武神普通攻击' }; // melee, not a bullet
const BULLET = { ...MELEE, '0_G2': '斯尔克_理智_多重蝙蝠' }; // ranged bullet skill
const D73 = Math.floor(13.15 * 165 * 1);

test('each factor cell reads its choice, and an absent or unknown choice counts 1 (potions 0)', () => {
  const cases = [
    // scenario, cell, value
    [MELEE, '0_B67', 1],
    [{ ...MELEE, '0_K5': '屏障10' }, '0_B67', Math.pow(0.997, 20)],
    [{ ...MELEE, '0_K5': '屏障20' }, '0_B67', Math.pow(0.997, 35)],
    [{ ...MELEE, '0_K5': '屏障30' }, '0_B67', Math.pow(0.997, 55)],
    [{ ...MELEE, '0_K5': '烟雾30' }, '0_B67', 1],
    [{ ...BULLET, '0_K5': '烟雾10' }, '0_B67', Math.pow(0.997, 20)],
    [{ ...BULLET, '0_K5': '烟雾20' }, '0_B67', Math.pow(0.997, 35)],
    [{ ...BULLET, '0_K5': '屏障20' }, '0_B67', 1],
    [{ '0_K5': '屏障30' }, '0_B67', Math.pow(0.997, 55)], // no skill: counted as non-bullet
    [{ '0_K4': '盾墙1' }, '0_C67', 0.85],
    [{ '0_K4': '盾墙2' }, '0_C67', 0.75],
    [{ '0_K4': '盾墙3' }, '0_C67', 0.5],
    [{ '0_K4': '神转盾' }, '0_C67', 0.4],
    [{ '0_K4': '' }, '0_C67', 1],
    [{ '0_K14': '护甲扩充' }, '0_C69', 0.7],
    [{ '0_K14': '刺击' }, '0_C69', 1], // the caption row of the enchantment table
    [{ '0_K14': '锋刃Ⅲ' }, '0_C69', 1],
    [{ '0_E11': '忍耐' }, '0_C77', 0.5],
    [{ '0_E11': '守护之心' }, '0_C77', 0.8],
    [{ '0_E11': '月盈缺(主动）' }, '0_C77', 1],
    [{ '0_E11': '' }, '0_C77', 1],
    [{ '0_E12': '聚气凝神' }, '0_C79', 0.9],
    [{ '0_E12': '蛟龙出海' }, '0_C79', 0.9],
    [{ ...MELEE, '0_I10': '石化1' }, '0_C81', 0.7],
    [{ ...MELEE, '0_I10': '石化3' }, '0_C81', 0.5],
    [{ ...BULLET, '0_I10': '石化3' }, '0_C81', 1],
    [{ ...MELEE, '0_I10': '魔法抑制3' }, '0_C83', 1],
    [{ ...BULLET, '0_I10': '魔法抑制3' }, '0_C83', 0.5],
    [{ ...BULLET, '0_I10': '魔法抑制2' }, '0_C83', 0.7],
    [{ ...MELEE, '0_I10': '不屈2' }, '0_C85', 0.8],
    [{ '0_I10': '不屈3' }, '0_C85', 0.8],
    [{ '0_I10': '' }, '0_C85', 1],
    [{ '0_K12': '火灵' }, '0_H72', 0.99],
    [{ '0_K12': '火灵' }, '0_H74', 1],
    [{ '0_K12': '风灵' }, '0_H74', 0.99],
    [{ '0_K12': '风灵+风鹿' }, '0_H74', 1],
    [{ '0_K9': '虚弱Ⅰ' }, '0_D67', 2],
    [{ '0_K9': '虚弱Ⅵ' }, '0_D67', 25],
    [{ '0_K9': '虚弱Ⅵ' }, '0_D69', 0],
    [{ '0_K9': '麻痹Ⅲ' }, '0_D69', 8],
    [{}, '0_D67', 0],
  ];
  for (const [cells, id, value] of cases) {
    assert.strictEqual(model.evaluate(cells)(id), value, `${JSON.stringify(cells)} ${id}`);
  }
});

test('the physical hit runs through every physical factor, the magic codex only through magic', () => {
  const cells = { ...MELEE, '0_K5': '屏障30', '0_K4': '盾墙1', '0_K14': '护甲扩充', '0_E11': '忍耐', '0_I10': '石化3', '0_K12': '风灵' };
  const get = model.evaluate(cells);
  const b67 = Math.pow(0.997, 55);
  assert.strictEqual(get('0_B79'), (D73 * 1 - 0 * 1) * b67 * 0.85 * 0.7 * 0.5 * 0.5 * 1 * 1 * 0.99);
  assert.strictEqual(get('0_M12'), Math.floor(get('0_B79')));
  assert.strictEqual(get('0_C12'), 1 - b67 * 0.85 * 0.5 * 1 * 0.5 * 1 * 0.99 * 1);
  assert.strictEqual(get('0_C13'), 1 - b67 * 0.85 * 0.5 * 1 * 0.5 * 1 * 1 * 1);
});

test('the defensive spirit passive lowers the boss attack and counts in the rates, not again in the hit', () => {
  const get = model.evaluate({ ...MELEE, '0_E12': '聚气凝神' });
  assert.strictEqual(get('0_B69'), Math.floor(165 * 0.9 * 1));
  const d73 = Math.floor(13.15 * Math.floor(165 * 0.9 * 1) * 1);
  assert.strictEqual(get('0_D73'), d73);
  assert.strictEqual(get('0_B79'), d73);
  assert.strictEqual(get('0_C12'), 1 - 1 * 1 * 1 * 0.9 * 1 * 1 * 1 * 1);
});

test('no choice at all leaves every reduction rate at 0', () => {
  const get = model.evaluate();
  assert.strictEqual(get('0_C12'), 0);
  assert.strictEqual(get('0_C13'), 0);
});
