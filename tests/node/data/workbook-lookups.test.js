// The shipped tables looked up through the page's own engine: the rows players rely on, the
// "请选择" and duplicate-key rows, rows without a value cell and the header row keyed by its
// first present cell.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { loadPage } = require('../../helpers/page-context');

const ctx = loadPage({ blocks: ['game-data', 'boss-data', 'pet-data', 'formulas', 'engine'] });
const run = (expr) => ctx.run(expr);

test('enchantment, buff and ring amounts come back as numbers', () => {
  const cases = [
    ['safeLookup0("数据代码_U102:V112", "抗性Ⅲ", 2)', 16],
    ['safeLookup0("数据代码_W102:X112", "护甲Ⅸ", 2)', 70],
    ['safeLookup0("数据代码_Y104:Z117", "灵魂依托 魔咒Ⅶ", 2)', 81],
    ['safeLookup1("数据代码_Y114:AA117", "黑夜轮回 魔咒Ⅵ", 3)', 1.4],
    ['safeLookup0("数据代码_AA130:AB138", "锋利Ⅸ", 2)', 90],
    ['safeLookup0("数据代码_S119:T123", "灵攻Ⅷ", 2)', 72],
    ['safeLookup0("数据代码_AW267:AX272", "麻痹Ⅵ", 2)', 25],
    ['safeLookup0("数据代码_AC287:AG287", "金苹果", 5)', -1.5],
    ['safeLookup0("数据代码_F73:H77", "穿透8", 3)', 38],
  ];
  for (const [expr, want] of cases) assert.strictEqual(run(expr), want, expr);
});

test('the empty text finds the "请选择" row and an empty value takes the default', () => {
  assert.strictEqual(run('safeLookup0("数据代码_U102:V112", "", 2)'), 0);
  assert.strictEqual(run('safeLookup0("数据代码_U102:V112", undefined, 2)'), 0);
  assert.strictEqual(run('safeLookup1("数据代码_AT238:AU244", "", 2)'), 1);
  assert.strictEqual(run('vlookup("数据代码_AD76:AH79", "", 5)'), 1);
});

test('rows without a value cell give empty, which the guarded lookups turn into their default', () => {
  assert.strictEqual(run('vlookup("数据代码_E83:G89", "魔法易伤10（女仆）", 2, false)'), undefined);
  assert.strictEqual(run('vlookup("数据代码_E83:G89", "魔法易伤10（女仆）", 3, false)'), 1);
  assert.strictEqual(run('safeLookup1("数据代码_AT238:AU244", "月盈缺(主动）", 2)'), 1);
  assert.strictEqual(run('safeLookup1("数据代码_AG58:AH61", "统御20", 2)'), 1);
  assert.strictEqual(run('vlookup("数据代码_BC57:BD62", "", 2)'), undefined);
  assert.strictEqual(run('safeLookup1("数据代码_AO130:AU154", "护甲扩充", 2)'), 1);
  assert.strictEqual(run('safeLookup1("数据代码_AO130:AU154", "护甲扩充", 3)'), 1);
});

test('"请选择BOSS" skips row 57, which has no attack, and gives 0 from row 61', () => {
  const rows = run('LOOKUP_TABLES["数据代码_A55:B100"].rows');
  assert.deepStrictEqual(JSON.parse(JSON.stringify(rows['57'])), { A: '请选择BOSS' });
  assert.deepStrictEqual(JSON.parse(JSON.stringify(rows['61'])), { A: '请选择BOSS', B: '0' });
  assert.strictEqual(run('vlookup("数据代码_A55:B100", "请选择BOSS", 2)'), 0);
});

test('a number looks up the row keyed by its decimal text', () => {
  assert.strictEqual(run('vlookup("数据代码_L147:M187", 3, 2)'), 2.7);
  assert.strictEqual(run('vlookup("数据代码_L147:M187", 0, 2)'), 1);
  assert.strictEqual(run('vlookup("数据代码_L147:M187", 40, 2)'), 28);
  assert.strictEqual(run('vlookup("数据代码_L147:M187", 2.5, 2)'), undefined);
});

test('the enchantment header rows are keyed by their first present cell and return texts', () => {
  assert.strictEqual(run('safeLookup1("数据代码_AO130:AU154", "刺击", 2)'), '刺击');
  assert.strictEqual(run('safeLookup1("数据代码_AO130:AU154", "刺击", 7)'), '占星技能治疗');
  assert.strictEqual(run('safeLookup1("数据代码_AV130:BA141", "刺击", 6)'), '占星治疗');
  assert.strictEqual(run('safeLookup1("数据代码_AO130:AU154", "祸星落陷Ⅲ", 5)'), 1.3);
  assert.strictEqual(run('safeLookup1("数据代码_AV130:BA141", "镇守Ⅲ", 3)'), 1.25);
});

test('the gem tables hold the names only, so the gem factors stay 1', () => {
  assert.deepStrictEqual(Object.keys(run('LOOKUP_TABLES["数据代码_S75:T77"].rows')), ['73', '74', '75', '76', '77']);
  for (const gem of ['穿刺10', '穿刺30', '扩散20']) assert.strictEqual(run(`safeLookup1("数据代码_S75:T77", "${gem}", 2)`), 1);
  assert.strictEqual(run('safeLookup1("数据代码_S78:T80", "扩散30", 2)'), 1);
});

test('the spirit table answers by name and level with the telling rows', () => {
  assert.strictEqual(run('safeLookup0("精灵代码_B:O", "希尔芙1", 3)'), 5);
  assert.strictEqual(run('safeLookup0("精灵代码_B:O", "希尔芙50", 14)'), 25);
  assert.strictEqual(run('safeLookup0("精灵代码_B:O", "蜃50", 4)'), 120);
  assert.strictEqual(run('safeLookup0("精灵代码_B:O", "蜃50", 8)'), 50);
  assert.strictEqual(run('safeLookup0("精灵代码_B:O", "嫦娥12", 2)'), 12);
  assert.strictEqual(run('safeLookup0("精灵代码_B:O", "嫦娥", 3)'), 0);
  assert.strictEqual(run('safeLookup0("精灵代码_B:O", "", 3)'), 0);
});

test('the mood list stands in BC58 to BC62 with its factors beside it', () => {
  const moods = ['不开心', '忧愁', '普通', '愉悦', '兴奋'];
  const factors = [0, 0.3, 0.6, 1, 1.5];
  moods.forEach((mood, i) => {
    assert.strictEqual(run(`INITIAL_VALUES["3_BC${58 + i}"]`), mood);
    assert.strictEqual(run(`INITIAL_VALUES["3_BD${58 + i}"]`), factors[i]);
    assert.strictEqual(run(`vlookup("数据代码_BC57:BD62", "${mood}", 2)`), factors[i]);
  });
});

test('no lookup of a shipped table warns that it is missing', () => {
  const keys = run('Object.keys(LOOKUP_TABLES)');
  for (const key of keys) run(`safeLookup0(${JSON.stringify(key)}, "请选择", 2)`);
  assert.strictEqual(keys.length, 86);
  assert.deepStrictEqual(ctx.__console.filter((r) => r[0] === 'warn'), []);
});
