// Rows 57 to 64 of the attribute matrix: spirit equipment under the mood factor, buffs, ring,
// spirit skills with the golden apple, special skills, runes, food, heal values, Lin's blessing.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { scenarioModel } = require('./scenario');

const model = scenarioModel();
// A spirit in the mood 兴奋 (factor 1.5) so that its equipment counts.
const EXCITED = { '0_E7': '希尔芙', '0_E8': 1, '0_E9': '兴奋' };
// The mood 忧愁 (factor 0.3) leaves fractions for the spirit equipment to round down.
const SAD = { '0_E7': '希尔芙', '0_E8': 1, '0_E9': '忧愁' };

test('each choice fills its cell of rows 57 to 64 and the heal values', () => {
  const cases = [
    // scenario, cell, value
    [{ ...EXCITED, '0_G12': '物理防御+141' }, '0_F57', Math.floor(141 * 1.5)],
    [{ ...EXCITED, '0_G12': '物理防御+141' }, '0_E57', 0],
    [{ ...EXCITED, '0_G12': '魔法防御+51' }, '0_E57', Math.floor(51 * 1.5)],
    [{ ...EXCITED, '0_G13': '生命+20' }, '0_G57', 30],
    [{ ...SAD, '0_G13': '生命+32' }, '0_G57', Math.floor(32 * 0.3)],
    [{ ...SAD, '0_G12': '物理防御+141' }, '0_F57', Math.floor(141 * 0.3)],
    [{ ...SAD, '0_G12': '魔法防御+15' }, '0_E57', Math.floor(15 * 0.3)],
    [{ ...SAD, '0_G13': '受愈+25' }, '0_I68', Math.floor(25 * 0.3)],
    [{ ...EXCITED, '0_G13': '受愈+115' }, '0_I68', Math.floor(115 * 1.5)],
    [{ ...EXCITED, '0_G13': '受愈+115' }, '0_G57', 0],
    [{ ...EXCITED, '0_I12': '近战伤害+71' }, '0_K57', Math.floor(71 * 1.5)],
    [{ ...EXCITED, '0_I12': '近战伤害+71' }, '0_L57', 0],
    [{ ...EXCITED, '0_I12': '远程伤害+94', '0_E15': '过热Ⅱ' }, '0_L57', Math.floor(94 * 1.5) * 1.1], // overheat after rounding
    [{ ...EXCITED, '0_I12': '魔法强度+94' }, '0_M57', Math.floor(94 * 1.5)],
    [{ ...EXCITED, '0_I12': '魔灵攻击+115' }, '0_N57', Math.floor(115 * 1.5)],
    [{ ...EXCITED, '0_I12': '治疗效果+115' }, '0_H68', Math.floor(115 * 1.5)],
    [{ '0_K6': '抗性Ⅸ' }, '0_E59', 90],
    [{ '0_K7': '护甲Ⅵ' }, '0_F59', 40],
    [{ '0_M71': 12 }, '0_G59', 12],
    [{ '0_E3': '锋利Ⅸ' }, '0_K59', 90],
    [{ '0_E4': '力量Ⅸ' }, '0_L59', 145],
    [{ '0_E5': '魔咒Ⅶ' }, '0_M59', 91],
    [{ '0_H10': '生命Ⅴ' }, '0_G60', 66],
    [{ '0_H10': '抗性Ⅷ' }, '0_E60', 53],
    [{ '0_H10': '护甲Ⅳ' }, '0_F60', 17],
    [{ '0_H11': '锋利Ⅷ' }, '0_K60', 27],
    [{ '0_H11': '力量Ⅵ' }, '0_L60', 32],
    [{ '0_H11': '魔咒Ⅳ' }, '0_M60', 16],
    [{ '0_H11': '灵攻Ⅷ' }, '0_N60', 72],
    [{ '0_E11': '月读被动' }, '0_E61', 50],
    [{ '0_E11': '月读被动' }, '0_F61', 50],
    [{ '0_E11': '忍耐' }, '0_E61', 0],
    [{ '0_K11': '剑刃偏转3' }, '0_E62', 90],
    [{ '0_K11': '圣盾守护' }, '0_F62', 120],
    [{ '0_K10': '抗性Ⅳ' }, '0_E63', 20],
    [{ '0_K10': '抗性Ⅲ' }, '0_E63', 10],
    [{ '0_K10': '护甲Ⅲ' }, '0_F63', 10],
    [{ '0_K10': '护甲Ⅳ' }, '0_E63', 0],
    [{ '0_F3': '锋利Ⅳ' }, '0_H63', 20],
    [{ '0_F3': '力量Ⅲ' }, '0_I63', 10],
    [{ '0_F3': '魔咒Ⅳ' }, '0_J63', 20],
    [{ '0_F3': '魔咒Ⅳ' }, '0_H63', 0],
    [{ '0_K8': '有' }, '0_E64', 20],
    [{ '0_K8': '有' }, '0_F64', 20],
    [{ '0_K8': '' }, '0_F64', 0],
  ];
  for (const [cells, id, value] of cases) {
    assert.strictEqual(model.evaluate(cells)(id), value, `${JSON.stringify(cells)} ${id}`);
  }
});

test('Lin\'s blessing gives attack bonuses and the armour factor; a never-written choice gives 0', () => {
  const cases = [
    // K13, J72, J73, J74, J75
    ['', 0, 0, 0, 1],
    ['琳的祝福Ⅰ', 100, 150, 150, 2],
    ['琳的祝福Ⅱ', 150, 250, 250, 2.5],
    ['琳的祝福Ⅲ', 200, 350, 350, 3],
    [undefined, 0, 0, 0, 0],
  ];
  for (const [k13, j72, j73, j74, j75] of cases) {
    const get = model.evaluate({ '0_K13': k13 });
    assert.deepStrictEqual([get('0_J72'), get('0_J73'), get('0_J74'), get('0_J75')], [j72, j73, j74, j75], `K13=${k13}`);
  }
});

test('the golden apple is per level for 伊登 and flat for every other spirit', () => {
  const cases = [
    // spirit, level, apple, K61, L61, M61, N61
    ['伊登', 30, '金苹果', 2 * 30, 3 * 30, 3 * 30, -1.5 * 30],
    ['伊登', 30, '', 0, 0, 0, 0],
    ['伊登', 47, '金苹果', 2 * 47, 3 * 47, 3 * 47, -1.5 * 47],
    ['伊登', 31, '金苹果', 2 * 31, 3 * 31, 3 * 31, -1.5 * 31], // an odd level: the demon-spirit total rounds down
    ['希尔芙', 30, '金苹果', 100, 150, 150, -75],
    ['希尔芙', 30, '', 0, 0, 0, 0],
    [undefined, undefined, '金苹果', 100, 150, 150, -75],
    ['伊登', undefined, '金苹果', 0, 0, 0, 0], // no level: NaN, iferror 0
  ];
  for (const [spirit, level, apple, k61, l61, m61, n61] of cases) {
    const get = model.evaluate({ '0_E7': spirit, '0_E8': level, '0_E14': apple });
    const what = `${spirit} ${level} ${apple}`;
    assert.deepStrictEqual([get('0_K61'), get('0_L61'), get('0_M61'), get('0_N61')], [k61, l61, m61, n61], what);
    assert.strictEqual(get('0_N65'), Math.floor(n61), `${what} N65`);
  }
});

test('an attack spirit skill adds layers × factor × level, on top of the golden apple', () => {
  const cases = [
    // skill, level, apple, K61, L61
    ['天照3层', 10, '', 3 * 0.3 * 10, 3 * 0.4 * 10],
    ['梦落花4层', 20, '金苹果', 4 * 0.5 * 20 + 100, 4 * 0.7 * 20 + 150],
    ['怒海狂涛', 50, '', 1 * 1.5 * 50, 1 * 2 * 50], // uncapped: the level cap is 哈弗古法's
    ['灵魂助力5', 30, '', 0, 0], // a growth grade is not an attack skill for other spirits
  ];
  for (const [skill, level, apple, k61, l61] of cases) {
    const get = model.evaluate({ '0_E7': '希尔芙', '0_E8': level, '0_E13': skill, '0_E14': apple });
    assert.strictEqual(get('0_K61'), k61, `${skill} K61`);
    assert.strictEqual(get('0_L61'), l61, `${skill} L61`);
    assert.strictEqual(get('0_M61'), l61, `${skill} M61 uses the ranged factor column too`);
  }
});

test('哈弗古法 grows each attack total by its level growth to the grade power, level capped at 47', () => {
  // Melee total 20 from the rune 锋利Ⅳ, ranged total 25 from the flower-fairy blessing.
  const totals = { '0_F3': '锋利Ⅳ', '3_G60': '远程+25' };
  const growth = (level, grade) => Math.pow(1 + Math.min(level, 47) * 0.0008, grade) - 1;
  const cases = [
    // level, skill, apple, K61, L61
    [47, '灵魂助力5', '', 20 * growth(47, 5), 25 * growth(47, 5)],
    [50, '灵魂助力5', '', 20 * growth(47, 5), 25 * growth(47, 5)],
    [10, '灵魂助力2', '', 20 * growth(10, 2), 25 * growth(10, 2)],
    [50, '', '', 20 * growth(47, 1), 25 * growth(47, 1)], // "" reads the 请选择 row: grade 1
    [50, '灵魂助力5', '金苹果', 20 * growth(47, 5) + 100, 25 * growth(47, 5) + 150],
    [50, '天照1层', '', 0, 0], // not a growth grade: the power is NaN, iferror 0
    [0, '灵魂助力5', '', 0, 0], // a level cleared through its control (0): no growth
    ['', '灵魂助力5', '', 0, 0], // a level cleared with the panel (""): counts as level 0
  ];
  for (const [level, skill, apple, k61, l61] of cases) {
    const get = model.evaluate({ ...totals, '0_E7': '哈弗古法', '0_E8': level, '0_E13': skill, '0_E14': apple });
    assert.strictEqual(get('0_H65'), 20);
    assert.strictEqual(get('0_K61'), k61, `level ${level} ${skill} K61`);
    assert.strictEqual(get('0_L61'), l61, `level ${level} ${skill} L61`);
    assert.strictEqual(get('0_M61'), 0 * growth(level, 5) + (apple ? 150 : 0), `level ${level} ${skill} M61`);
    assert.strictEqual(get('0_K65'), Math.floor(0 + k61 + 0), 'K65 adds the skill to the melee bonus');
  }
  const edge = model.evaluate({ ...totals, '0_E7': '哈弗古法', '0_E8': 47, '0_E13': '灵魂助力5' });
  assert.ok(Math.abs(edge('0_K61') - 20 * (Math.pow(1.0376, 5) - 1)) < 1e-12);
});
