// Target values of the damage-taken chain: attack level, boss attack, tier gap, debuffs and the
// boss skill's multipliers, melee/ranged flag and bullet flag.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { scenarioModel } = require('./scenario');

const model = scenarioModel();
// 女武神 (attack 165) at 穿透4 (penetration 184, tier 18) with its melee skill "武神普通攻击"
// (physical 1, melee, no bullet).
const BOSS = { '0_E2': '穿透4', '0_F2': '女武神', '0_G2': '武神普通攻击' };
// Tier factor of a gap n: 1 + 1.35 × floor(n / 2) + 0.35 × (n mod 2), two decimals at most.
const TIER_18 = 13.15;

test('with nothing chosen the target is absent: no attack, no tier gap, factor 1, no damage', () => {
  const get = model.evaluate();
  const expected = {
    '0_B69': 0, '0_B71': 0, '0_B73': 0, '0_C71': 0, '0_C73': 0, '0_C75': 0, '0_D71': 1, '0_E67': 1, '0_E69': 1,
    '0_E71': 0, '0_E79': 1, '0_J77': 0, '0_J79': 0, '3_D103': 0, '0_M11': '非子弹', '0_D73': 0, '0_D75': 0, '0_D77': 0,
  };
  for (const [id, value] of Object.entries(expected)) assert.strictEqual(get(id), value, id);
});

test('the boss attack, attack level and skill multipliers come from their tables', () => {
  const get = model.evaluate(BOSS);
  assert.strictEqual(get('0_B73'), 184);
  assert.strictEqual(get('0_C71'), 18);
  assert.strictEqual(get('0_C75'), 18);
  assert.strictEqual(get('0_D71'), TIER_18);
  assert.strictEqual(get('0_B69'), 165);
  assert.strictEqual(get('0_B71'), 165);
  assert.strictEqual(get('0_J77'), 1);
  assert.strictEqual(get('0_J79'), 0, 'no magic multiplier: empty, stored 0');
  assert.strictEqual(get('0_E71'), 1, 'melee skill');
  assert.strictEqual(get('3_D103'), 0);
  assert.strictEqual(get('0_D73'), Math.floor(TIER_18 * 165 * 1));
  assert.strictEqual(get('0_D75'), 0, 'a skill without magic multiplier deals no magic damage');
  assert.strictEqual(get('0_D77'), 0, 'no life share: both lookups empty');
});

test('skill rows with magic, life-share and ranged bullet parts fill the matching cells', () => {
  const cases = [
    // skill, D73, D75, D77, E71, 3_D103, M11, J77, J79 (a missing multiplier is empty, stored 0)
    ['斯尔克_疯狂_腐化横扫', Math.floor(TIER_18 * 165 * 3), 0, Math.floor(20 * 0.15), null, 0, '非子弹', 3, 0],
    ['巫婆_灭团AOE', 0, Math.floor(TIER_18 * 165 * 3), 20, null, null, null, 0, 3],
    ['斯尔克_理智_多重蝙蝠', 0, Math.floor(TIER_18 * 165 * 1), 0, 2, 1, '子弹', 0, 1],
  ];
  for (const [skill, d73, d75, d77, e71, d103, m11, j77, j79] of cases) {
    const get = model.evaluate({ ...BOSS, '0_G2': skill });
    assert.strictEqual(get('0_J77'), j77, `${skill} J77`);
    assert.strictEqual(get('0_J79'), j79, `${skill} J79`);
    assert.strictEqual(get('0_D73'), d73, `${skill} D73`);
    assert.strictEqual(get('0_D75'), d75, `${skill} D75`);
    assert.strictEqual(get('0_D77'), d77, `${skill} D77 (life 20)`);
    if (e71 !== null) assert.strictEqual(get('0_E71'), e71, `${skill} E71`);
    if (d103 !== null) assert.strictEqual(get('3_D103'), d103, `${skill} 3_D103`);
    if (m11 !== null) assert.strictEqual(get('0_M11'), m11, `${skill} M11`);
  }
});

test('true damage M14 is the life share through the tier factor and the damage-taken factors', () => {
  const get = model.evaluate({ ...BOSS, '0_G2': '巫婆_灭团AOE', '0_K4': '盾墙3' });
  assert.strictEqual(get('0_M14'), Math.floor(Math.floor(20) * 0.5 * 1 * 1 * 1 * TIER_18 * 1));
});

test('the extra tier K3 narrows the gap; a gap below zero is 0 and a fractional one finds no row', () => {
  const cases = [
    // K3, C73, C75, D71
    ['', 0, 18, TIER_18],
    [3, 3, 15, 1 + 1.35 * 7 + 0.35],
    [18, 18, 0, 1],
    [20, 20, 0, 1],
    [0.5, 0.5, 17.5, 0],
    ['2', 2, 16, 1 + 1.35 * 8],
  ];
  for (const [k3, c73, c75, d71] of cases) {
    const get = model.evaluate({ ...BOSS, '0_K3': k3 });
    assert.strictEqual(get('0_C73'), c73, `K3=${k3} C73`);
    assert.strictEqual(get('0_C75'), c75, `K3=${k3} C75`);
    assert.ok(Math.abs(get('0_D71') - d71) < 1e-9, `K3=${k3} D71 ${get('0_D71')} vs ${d71}`);
    assert.strictEqual(get('0_D73'), Math.floor(get('0_D71') * 165 * 1), `K3=${k3} D73`);
  }
  const fractional = model.evaluate({ ...BOSS, '0_K3': 0.5, '0_G2': '巫婆_灭团AOE' });
  assert.strictEqual(fractional('0_D75'), 0);
  assert.strictEqual(fractional('0_M14'), 0, 'a fractional gap also zeroes true damage');
  assert.strictEqual(fractional('0_M13'), 0);
});

test('the debuff factors are bare lookups: the 女仆 debuff without magic factor makes E69 0', () => {
  const cases = [
    // K2, E67, E69
    ['', 1, 1],
    ['护甲-40%', 0.6, 1],
    ['魔抗-30%', 1, 0.7],
    ['奇美拉毒液', 0.9, 1],
    ['魔法易伤10（女仆）', 1, 0],
    [undefined, 0, 0],
  ];
  for (const [k2, e67, e69] of cases) {
    const get = model.evaluate({ '0_K2': k2 });
    assert.strictEqual(get('0_E67'), e67, `K2=${k2} E67`);
    assert.strictEqual(get('0_E69'), e69, `K2=${k2} E69`);
  }
});

test('the boss enhancement factor is 1 unless a build sets both its choice and its exponent', () => {
  assert.strictEqual(model.evaluate({ ...BOSS, '3_G59': '黑鸦强化' })('0_E79'), 1);
  const get = model.evaluate({ ...BOSS, '3_G59': '黑鸦强化', '3_H59': 2 });
  assert.strictEqual(get('0_E79'), Math.pow(1.4, 2));
  assert.strictEqual(get('0_B69'), Math.floor(165 * 1 * Math.pow(1.4, 2)));
});

// Skills of 春天女神 (row 291) and later lie past the melee/ranged column's end at row 288, and
// those past row 331 past the bullet column's end: neither flag is ever read for them.
function firstRowsOfSkills() {
  const rows = model.ctx.LOOKUP_TABLES['数据代码_B107:G331'].rows;
  const wide = model.ctx.LOOKUP_TABLES['数据代码_B107:E504'].rows;
  const firstRowOf = {};
  for (const n of Object.keys(wide).sort((a, b) => a - b)) if (wide[n].B && !(wide[n].B in firstRowOf)) firstRowOf[wide[n].B] = Number(n);
  return { rows, wide, firstRowOf };
}

test('a melee skill of 春天女神 or a later boss gets no melee flag, so 石化 rings do not apply', () => {
  const { rows, firstRowOf } = firstRowsOfSkills();
  const skill = Object.keys(firstRowOf).find((name) => firstRowOf[name] > 288 && rows[firstRowOf[name]] && rows[firstRowOf[name]].F === '1');
  assert.ok(skill, 'a melee skill between rows 289 and 331');
  const get = model.evaluate({ ...BOSS, '0_G2': skill, '0_I10': '石化3' });
  assert.strictEqual(get('0_E71'), 0);
  assert.strictEqual(get('0_C81'), 1);
  assert.strictEqual(model.evaluate({ ...BOSS, '0_I10': '石化3' })('0_C81'), 0.5, 'the same ring against 女武神\'s melee skill');
  assert.strictEqual(model.evaluate({ ...BOSS, '0_G2': skill, '0_I10': '不屈2' })('0_C85'), 0.8, '不屈 always applies');
});

test('a boss skill past row 331 has neither a melee/ranged flag nor a bullet flag', () => {
  const { wide, firstRowOf } = firstRowsOfSkills();
  const skill = Object.keys(firstRowOf).find((name) => firstRowOf[name] > 331 && Number(wide[firstRowOf[name]].C) > 0);
  assert.ok(skill, 'the block holds a physical skill past row 331');
  const get = model.evaluate({ ...BOSS, '0_G2': skill, '0_I10': '石化3', '0_K5': '烟雾30' });
  assert.strictEqual(get('0_E71'), 0);
  assert.strictEqual(get('3_D103'), 0);
  assert.strictEqual(get('0_M11'), '非子弹');
  assert.strictEqual(get('0_C81'), 1, '石化 needs a melee flag');
  assert.strictEqual(get('0_B67'), 1, 'a smoke gem only guards against bullets');
  assert.strictEqual(get('0_J77'), Number(wide[firstRowOf[skill]].C));
  for (const [ring, c83, c85] of [['魔法抑制3', 1, 1], ['不屈3', 1, 0.8]]) {
    const withRing = model.evaluate({ ...BOSS, '0_G2': skill, '0_I10': ring });
    assert.strictEqual(withRing('0_C83'), c83, `${ring} C83`);
    assert.strictEqual(withRing('0_C85'), c85, `${ring} C85`);
  }
});
