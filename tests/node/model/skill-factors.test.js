// Factor cells of the skill damage: spirit growth, gem slots, new-class enchantment factors, the
// demon-spirit bonus, the penetration factor, and the damage gem's factor and status text.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { startModel, setCells, getCell } = require('../../helpers/model-start');

function assertClose(actual, expected, what) {
  assert.strictEqual(typeof actual, 'number', `${what}: ${actual} is not a number`);
  assert.ok(Math.abs(actual - expected) < 1e-12, `${what}: ${actual} differs from ${expected}`);
}

// Each case starts from a fresh start-up model, writes its cells and evaluates.
function evaluateWith(cells) {
  const ctx = startModel();
  setCells(ctx, cells);
  ctx.evaluateAllFull();
  return ctx;
}

test('spirit growth J82 follows level (capped at 47) and the 灵魂助力 grade, and both gem slots equal it', () => {
  const cases = [
    { E8: 47, E13: '灵魂助力5', J82: 1.188 },
    { E8: 50, E13: '灵魂助力5', J82: 1.188 },
    { E8: 10, E13: '灵魂助力2', J82: 1 + 10 * 0.0008 * 2 },
    { E8: 25, E13: '', J82: 1 + 25 * 0.0008 * 1 }, // "" reads the 请选择 row, grade 1
    { E8: 30, E13: '梦落花1层', J82: 1 }, // another attack skill: lookup empty, iferror 1
    { E8: 30, E13: undefined, J82: 1 }, // never written (the state at start)
    { E8: undefined, E13: '灵魂助力3', J82: 1 }, // no level: NaN, iferror 1
    { E8: '', E13: '灵魂助力3', J82: 1 }, // cleared by the panel: "" counts 0
    { E8: 0, E13: '灵魂助力3', J82: 1 },
    { E8: '30', E13: '灵魂助力2', J82: 1 + 30 * 0.0008 * 2 }, // numeric text counts as its number
    { E8: ' 12 ', E13: '灵魂助力2', J82: 1 + 12 * 0.0008 * 2 },
    { E8: 'abc', E13: '灵魂助力2', J82: 1 }, // other text: NaN, iferror 1
  ];
  for (const c of cases) {
    const ctx = evaluateWith({ '0_E8': c.E8, '0_E13': c.E13 });
    const what = `E8=${c.E8} E13=${c.E13}`;
    assertClose(getCell(ctx, '0_J82'), c.J82, `${what} J82`);
    assert.strictEqual(getCell(ctx, '0_F75'), getCell(ctx, '0_J82'), `${what} F75`);
    assert.strictEqual(getCell(ctx, '0_F76'), getCell(ctx, '0_J82'), `${what} F76`);
  }
});

test('the gem slots F75 and F76 stay equal to J82 whatever damage gem is chosen', () => {
  for (const gem of ['', '穿刺10', '穿刺20', '穿刺30', '扩散10', '扩散20', '扩散30']) {
    const ctx = evaluateWith({ '0_E6': gem, '0_E8': 40, '0_E13': '灵魂助力4' });
    assertClose(getCell(ctx, '0_J82'), 1 + 40 * 0.0008 * 4, `${gem} J82`);
    assert.strictEqual(getCell(ctx, '0_F75'), getCell(ctx, '0_J82'), `${gem} F75`);
    assert.strictEqual(getCell(ctx, '0_F76'), getCell(ctx, '0_J82'), `${gem} F76`);
  }
});

test('main-hand enchantment K14 sets the 锋刃, 落陷 and 庙旺 factors, and 护甲扩充 sets N81 to 0.8', () => {
  // [K14, M73, M75, M77, M79, M81, N81]
  const cases = [
    [undefined, 1, 1, 1, 1, 1, 1],
    ['', 1, 1, 1, 1, 1, 1],
    ['快速装弹', 2.2, 1, 1, 1, 1, 1],
    ['护甲扩充', 1, 1, 1, 1, 1, 0.8],
    ['锋刃Ⅰ', 1.3, 1, 1, 1, 1, 1],
    ['锋刃Ⅱ', 1.6, 1, 1, 1, 1, 1],
    ['锋刃Ⅲ', 2.2, 1, 1, 1, 1, 1],
    ['凶星落陷Ⅰ', 1, 1.3, 1, 1, 1, 1],
    ['灾星落陷Ⅱ', 1, 1.6, 1, 1, 1, 1],
    ['祸星落陷Ⅲ', 1, 2.2, 1.3, 1, 1, 1],
    ['凶星落陷Ⅲ', 1, 2.2, 1.3, 1, 1, 1],
    ['吉星庙旺Ⅰ', 1, 1, 1, 1.5, 1, 1],
    ['福星庙旺Ⅱ', 1, 1, 1, 2.5, 1, 1],
    ['耀星庙旺Ⅲ', 1, 1, 1, 4, 1.3, 1],
    // The caption row of the table is keyed "刺击": every factor is the caption text.
    ['刺击', '刺击', '占星普攻', '占星技能', '占星普攻治疗', '占星技能治疗', 1],
  ];
  for (const [k14, ...expected] of cases) {
    const ctx = evaluateWith({ '0_K14': k14 });
    const got = ['0_M73', '0_M75', '0_M77', '0_M79', '0_M81', '0_N81'].map((id) => getCell(ctx, id));
    assert.deepStrictEqual(got, expected, `K14=${k14}`);
  }
});

test('off-hand enchantment K15 sets the 镇守, 瞄准 and 传占 factors', () => {
  // [K15, N73, N75, N77, N79]
  const cases = [
    [undefined, 1, 1, 1, 1],
    ['', 1, 1, 1, 1],
    ['火力压制', 1, 2.2, 1, 1],
    ['以牙还牙', 0.8, 1.25, 1, 1],
    ['瞄准Ⅰ', 1, 1.3, 1, 1],
    ['瞄准Ⅱ', 1, 1.6, 1, 1],
    ['瞄准Ⅲ', 1, 2.2, 1, 1],
    ['镇守Ⅰ', 0.8, 1, 1, 1],
    ['镇守Ⅱ', 0.8, 1.1, 1, 1],
    ['镇守Ⅲ', 0.8, 1.25, 1, 1],
    ['天穹祝福', 1, 1, 1, 1.05],
    ['黄道释放', 1, 1, 1.05, 1],
    ['刺击', '刺击', '铳枪', '占星普攻', '占星治疗'],
  ];
  for (const [k15, ...expected] of cases) {
    const ctx = evaluateWith({ '0_K15': k15 });
    const got = ['0_N73', '0_N75', '0_N77', '0_N79'].map((id) => getCell(ctx, id));
    assert.deepStrictEqual(got, expected, `K15=${k15}`);
  }
});

test('scythe summon level K16 gives J86', () => {
  const cases = [[undefined, 1], ['', 1], ['召唤1', 1.2], ['召唤2', 1.5], ['召唤3', 2]];
  for (const [k16, j86] of cases) {
    assert.strictEqual(getCell(evaluateWith({ '0_K16': k16 }), '0_J86'), j86, `K16=${k16}`);
  }
});

test('demon-spirit bonus C17 is the off-hand curse factor plus the collection critical bonus', () => {
  const cases = [
    { I9: '', crit: 0, C17: 1 },
    { I9: '锋利Ⅶ', crit: 0, C17: 1 }, // attributes the page offers never match the table
    { I9: '', crit: 25, C17: 1.25 },
    { I9: '', crit: '', C17: 1 }, // "x or 0"
    { I9: '', crit: undefined, C17: 1 },
    { I9: '', crit: NaN, C17: 1 },
    { I9: '黑夜轮回 魔咒Ⅵ', crit: 0, C17: 1.4 },
    { I9: '灵魂依托 魔咒Ⅶ', crit: 10, C17: 1.4 + 10 / 100 },
  ];
  for (const c of cases) {
    const ctx = startModel();
    ctx.reg.set('0_PET_COLL_CRIT_DMG', c.crit);
    setCells(ctx, { '0_I9': c.I9 });
    ctx.evaluateAllFull();
    assertClose(getCell(ctx, '0_C17'), c.C17, `I9=${c.I9} crit=${c.crit}`);
  }
});

test('penetration factor 3_AF15 is the weapon level against the weapon level plus the boss tier defence', () => {
  const ctx = evaluateWith({ '0_H8': '断浪短剑' });
  assert.strictEqual(getCell(ctx, '3_AD9'), 114);
  assert.strictEqual(getCell(ctx, '3_AE9'), 0, 'nothing writes 1_F8');
  assert.strictEqual(getCell(ctx, '3_AF15'), 1);
  assert.strictEqual(getCell(evaluateWith({ '0_H8': '能量法杖' }), '3_AD9'), 24);
  // A main hand without a level value: 0 / 0 falls back to 1.
  const none = evaluateWith({ '0_H8': '' });
  assert.strictEqual(getCell(none, '3_AF15'), 1);
  // Against a boss tier the same main hand gives 0 / 342 = 0, which is a value, not an error.
  assert.strictEqual(getCell(evaluateWith({ '0_H8': '', '1_F8': 't8首领' }), '3_AF15'), 0);

  // The boss tier cell has no control, but the formula reads it: tier defence → 3_AE9.
  const tiers = [
    ['请选择', 0], ['t4首领', 138], ['t5首领', 180], ['t6首领', 228], ['t7首领', 282], ['t8首领', 342],
    ['T6精英', 60], ['T7精英', 76], ['T8精英', 94],
  ];
  for (const [tier, defence] of tiers) {
    const c = evaluateWith({ '0_H8': '断浪短剑', '1_F8': tier });
    assert.strictEqual(getCell(c, '3_AE9'), defence, tier);
    assertClose(getCell(c, '3_AF15'), 114 / (114 + defence), `${tier} AF15`);
  }
});

test('damage gem factor J90 and status text J91 follow the gem and the main-hand type', () => {
  const L10 = Math.pow(1.003, 20);
  const L20 = Math.pow(1.003, 35);
  const L30 = Math.pow(1.003, 55);
  // [E6, G8, J90, J91]; undefined leaves the cell never written.
  const cases = [
    ['', '', 1, '扩散:-'],
    [undefined, undefined, 1, '扩散:-'],
    ['', '剑盾主', 1, '扩散:-'],
    ['', '占星主', 1, '穿刺:-'],
    ['', '射手主', 1, '穿刺:-'],
    ['穿刺10', '射手主', L10, '穿刺 低级(+6.17%)'],
    ['穿刺20', '射手主', L20, '穿刺 中级(+11.05%)'],
    ['穿刺30', '魔导主', L30, '穿刺 高级(+17.91%)'],
    ['穿刺20', '召唤主', L20, '穿刺 中级(+11.05%)'],
    ['扩散10', '剑盾主', L10, '扩散 低级(+6.17%)'],
    ['扩散20', '猎魔主', L20, '扩散 中级(+11.05%)'],
    ['扩散30', '龙骑主', L30, '扩散 高级(+17.91%)'],
    ['扩散30', '', L30, '扩散 高级(+17.91%)'], // no weapon type counts as non-bullet
    ['穿刺20', '剑盾主', 1, '穿刺(不匹配):-'],
    ['穿刺30', '', 1, '穿刺(不匹配):-'],
    ['扩散10', '占星主', 1, '扩散(不匹配):-'],
    ['扩散20', '射手主', 1, '扩散(不匹配):-'],
    ['屏障10', '射手主', 1, '穿刺/扩散:-'], // not a piercing or spreading gem
    [0, '射手主', 1, '穿刺:-'], // "E6 or ''": 0 reads as no gem
    // The level is the first run of digits; a suited gem of another level has no grade.
    ['穿刺 30级', '射手主', L30, '穿刺 高级(+17.91%)'],
    ['扩散10级20', '剑盾主', L10, '扩散 低级(+6.17%)'],
    ['穿刺', '射手主', 1, '穿刺 (+0%)'],
    ['扩散15', '剑盾主', 1, '扩散 (+0%)'],
  ];
  for (const [e6, g8, j90, j91] of cases) {
    const ctx = evaluateWith({ '0_E6': e6, '0_G8': g8 });
    const what = `E6=${e6} G8=${g8}`;
    assertClose(getCell(ctx, '0_J90'), j90, `${what} J90`);
    assert.strictEqual(getCell(ctx, '0_J91'), j91, `${what} J91`);
  }
});
