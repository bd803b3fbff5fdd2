// Panel values of the stat cards: row-65 totals with the guard's life bonus and the pet and
// blessing bonus cells, each read as "x or 0".
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { scenarioModel, tableRow, num } = require('./scenario');
const { loadPage } = require('../../helpers/page-context');

const model = scenarioModel();

const PETS = {
  '0_PET_HP': 10, '0_PET_MELEE_ATK': 7, '0_PET_RANGED_ATK': 11, '0_PET_MAGIC_ATK': 13, '0_PET_ARMOR': 4,
  '0_PET_RESISTANCE': 6, '0_PET_PHYS_DMG_REDUCE': 10, '0_PET_MAGIC_DMG_REDUCE': 20, '0_PET_PHYS_DMG_DEALT': 5,
  '0_PET_MAGIC_DMG_DEALT': 3, '0_PET_COLL_ALL_DMG': 2, '0_PET_COLL_MELEE_ATK_PCT': 10, '0_PET_COLL_MAGIC_ATK_PCT': 8,
  '0_BLESS_HP': 5, '0_BLESS_MELEE_ATK': 3, '0_BLESS_RANGED_ATK': 2, '0_BLESS_MAGIC_ATK': 1, '0_BLESS_ARMOR': 9,
  '0_BLESS_RESISTANCE': 8,
};
// 希尔芙50 in the mood 兴奋 with the bond: melee 50, ranged 20, physical defence 50, × 1.5 × 1.2.
const SPIRIT = { '0_E7': '希尔芙', '0_E8': 50, '0_E9': '兴奋', '0_E10': '有' };

test('pet and blessing bonuses feed every panel value', () => {
  const get = model.evaluate({ ...SPIRIT, ...PETS });
  const magic = num(tableRow(model.ctx, '精灵代码_B:O', 'B', '希尔芙50').H);
  const h58 = 50 * 1.5 * 1.2;
  const i58 = 20 * 1.5 * 1.2 * 1;
  const j58 = magic * 1.5 * 1.2;
  const h15 = Math.floor(50 * 1.5 * 1.2);
  const h65 = Math.floor(h58);
  const i65 = Math.floor(i58);
  const j65 = Math.floor(j58);
  assert.strictEqual(get('0_C3'), Math.floor(20 + 0 + 0 + 10 + 5));
  assert.strictEqual(get('0_C4'), h65 + Math.floor((Math.floor(h58) + h15 + 0) * ((10 + 2 + 5) / 100)) + 0 + 3 + 7);
  assert.strictEqual(get('0_C5'), i65 + Math.floor(Math.floor(i58) * ((2 + 5) / 100)) + 0 + 11 + 2);
  assert.strictEqual(get('0_C6'), j65 + Math.floor(Math.floor(j58) * ((8 + 2 + 3) / 100)) + 0 + 13 + 1);
  assert.strictEqual(get('0_C7'), (0 + 0 + 11 + 13) * (1 + (2 + 5 + 3) / 100));
  assert.strictEqual(get('0_C8'), Math.floor((0 + h15) * 1 + 4 + 9));
  assert.strictEqual(get('0_C9'), Math.floor((0 + 0) * 1 + 6 + 8));
  assert.strictEqual(get('0_C15'), Math.floor((j65 + 0 + 11 + 13) * 1 * (1 + (2 + 5 + 3) / 100)));
  assert.strictEqual(get('0_C16'), Math.floor(0 + 0 + 3 + 5 + 2));
  assert.strictEqual(get('0_D79'), Math.floor((h15 + 4 + 9) * 2));
  assert.strictEqual(get('0_D81'), Math.floor((0 + 6 + 8) * 2));
});

test('the melee percentage base counts the spirit\'s melee attack and both its defences', () => {
  // 蜃50 in the mood 普通 (0.6): melee 60, physical defence 50, magic defence 50.
  const get = model.evaluate({ '0_E7': '蜃', '0_E8': 50, '0_E9': '普通', '0_PET_COLL_ALL_DMG': 10 });
  const h58 = 60 * 0.6 * 1;
  const h15 = Math.floor(50 * 0.6 * 1);
  const h14 = Math.floor(50 * 0.6 * 1);
  assert.strictEqual(get('0_H14'), h14);
  assert.strictEqual(get('0_C4'), Math.floor(h58) + Math.floor((Math.floor(h58) + h15 + h14) * ((0 + 10 + 0) / 100)) + 0 + 0 + 0);
});

test('the panel values are the plain totals without pets and blessings', () => {
  // Buffs 锋利Ⅲ 14, 力量Ⅳ 36, 魔咒Ⅴ 48 (rows 59 K, L, M); 灵攻Ⅲ 37 on the chest, 灵咒Ⅹ 90 on the head.
  const get = model.evaluate({ ...SPIRIT, '0_E3': '锋利Ⅲ', '0_E4': '力量Ⅳ', '0_E5': '魔咒Ⅴ', '0_I4': '灵咒Ⅹ', '0_I5': '灵攻Ⅲ' });
  assert.strictEqual(get('0_C4'), get('0_H65') + 0 + 14);
  assert.strictEqual(get('0_C5'), get('0_I65') + 0 + 36);
  assert.strictEqual(get('0_C6'), get('0_J65') + 0 + 48);
  assert.strictEqual(get('0_C15'), Math.floor((get('0_J65') + 48) * 1 * 1));
  assert.strictEqual(get('0_C7'), (37 + 90) * 1);
  assert.strictEqual(get('0_C16'), 37 + 90);
  assert.strictEqual(get('0_C3'), 20);
});

test('the armour card takes the debuff\'s armour factor and the magic-defence card its magic factor', () => {
  // 希尔芙50 兴奋 with bond: physical defence 90 (F65); the line 抗性Ⅸ on the head: 70 (E65).
  const cells = { ...SPIRIT, '0_I4': '抗性Ⅸ', '0_PET_ARMOR': 4, '0_BLESS_ARMOR': 9, '0_PET_RESISTANCE': 6, '0_BLESS_RESISTANCE': 8 };
  const cases = [
    // debuff K2, armour factor E67, magic factor E69
    ['', 1, 1],
    ['护甲-40%', 0.6, 1],
    ['奇美拉毒液', 0.9, 1],
    ['魔抗-30%', 1, 0.7],
    ['魔法易伤10（女仆）', 1, 0],
  ];
  for (const [k2, e67, e69] of cases) {
    const get = model.evaluate({ ...cells, '0_K2': k2 });
    assert.strictEqual(get('0_F65'), 90);
    assert.strictEqual(get('0_E65'), 70);
    assert.strictEqual(get('0_C8'), Math.floor((0 + 90) * e67 + 4 + 9), `${k2} C8`);
    assert.strictEqual(get('0_C9'), Math.floor((0 + 70) * e69 + 6 + 8), `${k2} C9`);
  }
});

test('a bonus cell that is empty, "", 0 or NaN counts nothing', () => {
  for (const value of [undefined, '', 0, NaN]) {
    const cells = Object.fromEntries(Object.keys(PETS).map((id) => [id, value]));
    const get = model.evaluate({ ...SPIRIT, ...cells });
    assert.strictEqual(get('0_C3'), 20, `bonus ${value} C3`);
    assert.strictEqual(get('0_C7'), 0, `bonus ${value} C7`);
    assert.strictEqual(get('0_C9'), 0, `bonus ${value} C9`);
    assert.strictEqual(get('0_C4'), get('0_H65'), `bonus ${value} C4`);
  }
});

test('before any bonus cell is written the first evaluation still shows the base life', () => {
  const ctx = loadPage();
  ctx.evaluateAllFull();
  assert.strictEqual(ctx.reg.get('0_C3'), 20);
  assert.strictEqual(ctx.reg.get('0_G65'), 20);
});
