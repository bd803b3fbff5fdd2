// The lookups on the workbook's own tables: the cases the formulas rely on, on the shipped data.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../../helpers/page-context');

const ctx = loadPage({ blocks: ['game-data', 'engine'] });

test('lookups on the workbook tables give the values the formulas expect', () => {
  const cases = [
    ["safeLookup0('数据代码_U102:V112', '抗性Ⅲ', 2)", 16],
    ["safeLookup0('数据代码_U102:V112', '', 2)", 0],
    ["safeLookup0('数据代码_U102:V112', undefined, 2)", 0],
    ["vlookup('数据代码_E83:G89', '魔法易伤10（女仆）', 2, false)", undefined],
    ["vlookup('数据代码_A55:B100', '请选择BOSS', 2, false)", 0],
    ["vlookup('数据代码_L147:M187', 3, 2, false)", 2.7],
    ["safeLookup1('数据代码_AO130:AU154', '刺击', 2)", '刺击'],
  ];
  for (const [expr, expected] of cases) assert.ok(Object.is(ctx.run(expr), expected), `${expr} should be ${expected}`);
});

test('start columns and row keys of the workbook tables', () => {
  assert.equal(ctx.run("VLOOKUP_START_COL['精灵代码_B:O']"), 1);
  assert.equal(ctx.run("VLOOKUP_START_COL['数据代码_AL53:AS114']"), 37);
  assert.equal(ctx.run("'刺击' in VLOOKUP_CACHE['数据代码_AO130:AU154']"), true, 'a header row without its first cell');
  assert.equal(ctx.run("'3' in VLOOKUP_CACHE['数据代码_L147:M187']"), true);
  assert.equal(ctx.run('Object.keys(LOOKUP_TABLES).length'), ctx.run('Object.keys(VLOOKUP_CACHE).length'));
});
