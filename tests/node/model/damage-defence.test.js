// Defence against the boss: total armour and magic defence, defence ability with pet and
// blessing bonuses, the passing share with its floor, damage per hit and the reduction rates.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { scenarioModel } = require('./scenario');

const model = scenarioModel();
const BOSS = { '0_E2': '穿透4', '0_F2': '女武神', '0_G2': '武神普通攻击' }; // attack 165, penetration 184
const D73 = Math.floor(13.15 * 165 * 1); // tier gap 18, physical multiplier 1
// Armour buff 护甲Ⅸ (90) and resistance buff 抗性Ⅸ (90).
const ARMOUR = { '0_K7': '护甲Ⅸ', '0_K6': '抗性Ⅸ' };

test('defence totals are armour and resistance under the debuff factors, doubled with pets and blessings', () => {
  const cases = [
    // scenario, B75, B77, D79, D81
    [{}, 0, 0, 0, 0],
    [ARMOUR, 90, 90, 180, 180],
    [{ ...ARMOUR, '0_K2': '护甲-40%' }, Math.floor(90 * 0.6), 90, 2 * Math.floor(90 * 0.6), 180],
    [{ ...ARMOUR, '0_K2': '魔抗-30%' }, 90, Math.floor(90 * 0.7), 180, 2 * Math.floor(90 * 0.7)],
    [{ ...ARMOUR, '0_K2': '魔法易伤10（女仆）' }, 90, 0, 180, 0],
    [{ ...ARMOUR, '0_K2': '魔法易伤10（女仆）', '0_PET_RESISTANCE': 7, '0_BLESS_RESISTANCE': 3 }, 90, 0, 180, 20],
    [{ ...ARMOUR, '0_PET_ARMOR': 4.5, '0_BLESS_ARMOR': 3 }, 90, 90, Math.floor((90 + 4.5 + 3) * 2), 180],
    [{ ...ARMOUR, '0_PET_ARMOR': '', '0_BLESS_ARMOR': undefined }, 90, 90, 180, 180],
  ];
  for (const [cells, b75, b77, d79, d81] of cases) {
    const get = model.evaluate(cells);
    const what = JSON.stringify(cells);
    assert.strictEqual(get('0_B75'), b75, `${what} B75`);
    assert.strictEqual(get('0_B77'), b77, `${what} B77`);
    assert.strictEqual(get('0_D79'), d79, `${what} D79`);
    assert.strictEqual(get('0_D81'), d81, `${what} D81`);
    // The magic-defence card uses the same debuff factor: under 女仆's debuff only pets and blessings count.
    assert.strictEqual(get('0_C9'), Math.floor(d81 / 2), `${what} C9`);
  }
});

test('the passing share is penetration over penetration plus defence, never below 0.2', () => {
  const cases = [
    // scenario, share of a physical hit
    [BOSS, 1],
    [{ ...BOSS, ...ARMOUR }, 184 / (184 + 180)],
    [{ ...BOSS, '0_K7': '护甲Ⅸ', '0_PET_ARMOR': 1000 }, 0.2],
  ];
  for (const [cells, share] of cases) {
    const get = model.evaluate(cells);
    assert.strictEqual(get('0_B79'), (D73 * share - 0 * 1) * 1 * 1 * 1 * 1 * 1 * 1 * 1 * 1, `B79 ${JSON.stringify(cells)}`);
    assert.strictEqual(get('0_C10'), 1 - share, `C10 ${JSON.stringify(cells)}`);
    assert.strictEqual(get('0_M12'), Math.floor(get('0_B79')));
  }
});

test('the reduction rates C10 and C11 are 0 without an attack level, with or without defence', () => {
  const cases = [
    // scenario, B79
    [{}, 0],
    [ARMOUR, 0],
    // A boss without attack level still hits: penetration 0 gives the floor share 0.2.
    [{ '0_F2': '女武神', '0_G2': '武神普通攻击', ...ARMOUR }, 165 * 0.2],
  ];
  for (const [cells, b79] of cases) {
    const get = model.evaluate(cells);
    assert.strictEqual(get('0_C10'), 0);
    assert.strictEqual(get('0_C11'), 0);
    assert.strictEqual(get('0_B79'), b79);
  }
  const get = model.evaluate({ ...BOSS, ...ARMOUR });
  assert.strictEqual(get('0_C11'), 1 - 184 / (184 + 180));
});

test('contract runes take a flat 6 or 3 off each hit, even below zero without a target', () => {
  const cases = [
    // scenario, B79, B81
    [{ ...ARMOUR, '0_K10': '守护' }, -6, 0],
    [{ ...ARMOUR, '0_K10': '防护' }, -3, 0],
    [{ ...ARMOUR, '0_K10': '魔障' }, 0, -6],
    [{ ...ARMOUR, '0_K10': '屏障' }, 0, -3],
    [{ '0_K10': '守护' }, 0, 0], // no defence and no target: the share is 0/0 and the hit 0
    [{ ...BOSS, '0_K10': '守护' }, D73 - 6, 0],
  ];
  for (const [cells, b79, b81] of cases) {
    const get = model.evaluate(cells);
    assert.strictEqual(get('0_B79'), b79, `${JSON.stringify(cells)} B79`);
    assert.strictEqual(get('0_B81'), b81, `${JSON.stringify(cells)} B81`);
  }
  const get = model.evaluate({ ...ARMOUR, '0_K10': '守护' });
  assert.strictEqual(get('0_M12'), -6);
  assert.strictEqual(get('0_L4'), '-6~-6');
});

test('pets take their percentage off the damage per hit', () => {
  const get = model.evaluate({ ...BOSS, '0_G2': '斯尔克_疯狂_腐化横扫', '0_PET_PHYS_DMG_REDUCE': 10, '0_PET_MAGIC_DMG_REDUCE': 20 });
  const d73 = Math.floor(13.15 * 165 * 3);
  assert.strictEqual(get('0_B79'), d73 * 1 * (1 - 10 / 100));
  assert.strictEqual(get('0_M12'), Math.floor(d73 * (1 - 10 / 100)));
  const magic = model.evaluate({ ...BOSS, '0_G2': '巫婆_灭团AOE', '0_PET_MAGIC_DMG_REDUCE': 20 });
  const d75 = Math.floor(13.15 * 165 * 3);
  assert.strictEqual(magic('0_B81'), d75 * 1 * (1 - 20 / 100));
});

test('the potion subtracts its reduction once per skill multiplier before the factors', () => {
  const get = model.evaluate({ ...BOSS, '0_G2': '斯尔克_疯狂_腐化横扫', '0_K9': '虚弱Ⅵ', '0_K4': '盾墙2' });
  const d73 = Math.floor(13.15 * 165 * 3);
  assert.strictEqual(get('0_D67'), 25);
  assert.strictEqual(get('0_B79'), (d73 * 1 - 25 * 3) * 1 * 0.75);
});
