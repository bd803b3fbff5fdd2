// Hunter guard chain: the off-hand 猎魔副 with a guard enchantment splits each hit into a part
// taken in full and a part taken at the guard's rate; the guard's life bonus holds for any off-hand.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { scenarioModel } = require('./scenario');

const model = scenarioModel();
// 女武神's melee skill at 穿透4 (attack 165), and the spirit 希尔芙 level 1 in the mood 愉悦
// (ranged attack 2, no defence) wearing the hair ornament 生命+32 (life 32).
const BASE = {
  '0_E2': '穿透4', '0_F2': '女武神', '0_G2': '武神普通攻击',
  '0_E7': '希尔芙', '0_E8': 1, '0_E9': '愉悦', '0_G13': '生命+32',
};
const B79 = Math.floor(13.15 * 165 * 1); // no armour: the whole hit passes
const RANGED = 2; // G79 with the hunter off-hand: I58 of the spirit
const LIFE = 32; // F81: the hair ornament

test('the guard chain follows the guard level with the hunter off-hand and stays neutral without it', () => {
  const cases = [
    // G9, K15, H81, H83, F83 share of life
    ['猎魔副', '镇守Ⅰ', 0.6, 7.5, 0.1],
    ['猎魔副', '镇守Ⅱ', 0.45, 3.85, 0.2],
    ['猎魔副', '镇守Ⅲ', 0.25, 1.45, 0.3],
    ['猎魔副', '以牙还牙', 0.2, 1.2, 0.4],
    ['猎魔副', '', 0.85, 13.0, 0],
    ['猎魔副', '刺击', 0.85, 13.0, 0], // the caption row of the off-hand enchantment table
    ['猎魔副', '火力压制', 0.85, 13.0, 0],
    ['法书副', '镇守Ⅱ', 0, 3.85, 0.2],
    ['', '以牙还牙', 0, 1.2, 0.4],
    ['', '', 0, 0, 0],
  ];
  for (const [g9, k15, h81, h83, lifeShare] of cases) {
    const get = model.evaluate({ ...BASE, '0_G9': g9, '0_K15': k15 });
    const what = `G9=${g9} K15=${k15}`;
    const hunter = g9 === '猎魔副';
    const g79 = hunter ? RANGED : 0;
    const h85 = Math.floor(h83 * g79);
    const f85 = hunter ? Math.max(0, 165 * 1 * 1 * 1 * 1 * 1 * 1 * 1 - h85) : 0;
    const h87 = hunter ? f85 / 165 : 1;
    const f87 = hunter ? 1 - h87 : 0;
    assert.strictEqual(get('0_F81'), LIFE, `${what} F81`);
    assert.strictEqual(get('0_F83'), lifeShare * LIFE, `${what} F83`);
    assert.strictEqual(get('0_G79'), g79, `${what} G79`);
    assert.strictEqual(get('0_H81'), h81, `${what} H81`);
    assert.strictEqual(get('0_H83'), h83, `${what} H83`);
    assert.strictEqual(get('0_H85'), h85, `${what} H85`);
    assert.strictEqual(get('0_F85'), f85, `${what} F85`);
    assert.strictEqual(get('0_H87'), h87, `${what} H87`);
    assert.strictEqual(get('0_F87'), f87, `${what} F87`);
    assert.strictEqual(get('0_B79'), B79, `${what} B79`);
    assert.strictEqual(get('0_M12'), Math.floor(B79 * f87 * h81 + B79 * h87), `${what} M12`);
    assert.strictEqual(get('0_C3'), Math.floor(20 + LIFE + lifeShare * LIFE + 0 + 0), `${what} C3`);
  }
});

test('a guard resistance above the boss attack leaves only the delayed part', () => {
  // 希尔芙50 in the mood 愉悦: ranged attack 20, so H85 = 13 × 20 exceeds the attack 165.
  const get = model.evaluate({ ...BASE, '0_E8': 50, '0_G9': '猎魔副', '0_K15': '' });
  assert.strictEqual(get('0_G79'), 20);
  assert.strictEqual(get('0_H85'), 260);
  assert.strictEqual(get('0_F85'), 0);
  assert.strictEqual(get('0_H87'), 0);
  assert.strictEqual(get('0_F87'), 1);
  assert.strictEqual(get('0_M12'), Math.floor(get('0_B79') * 1 * 0.85 + get('0_B79') * 0));
});

test('the guard resistance counts the spirit necklace under overheat and the factors of the attack', () => {
  const cells = { ...BASE, '0_E9': '兴奋', '0_I12': '远程伤害+10', '0_E15': '过热Ⅰ', '0_G9': '猎魔副', '0_K15': '镇守Ⅲ', '0_K14': '护甲扩充', '0_K4': '盾墙1' };
  const get = model.evaluate(cells);
  const i58 = 2 * 1.5 * 1 * 1.05;
  const l57 = Math.floor(10 * 1.5) * 1.05;
  assert.strictEqual(get('0_L57'), l57);
  assert.strictEqual(get('0_G79'), i58 + l57);
  const h85 = Math.floor(1.45 * (i58 + l57));
  assert.strictEqual(get('0_F85'), 165 * 1 * 1 * 1 * 1 * 1 * 1 * 0.7 - h85, 'the shield wall is not among the guard factors');
  assert.strictEqual(get('0_H87'), get('0_F85') / 165);
});

test('with no boss the hunter share is 0 / 0 and falls back to 0', () => {
  const get = model.evaluate({ '0_G9': '猎魔副', '0_K15': '镇守Ⅰ' });
  assert.strictEqual(get('0_F85'), 0);
  assert.strictEqual(get('0_H87'), 0);
  assert.strictEqual(get('0_F87'), 1);
  assert.strictEqual(get('0_M12'), 0);
});

test('a dirty recalculation after switching the off-hand or the equipment life follows the guard chain', () => {
  const { ctx } = model;
  model.evaluate({ ...BASE, '0_G9': '猎魔副', '0_K15': '镇守Ⅰ' });
  ctx.reg.set('0_G9', '法书副');
  ctx.evaluateAllDirtyMulti(['0_G9']);
  const after = (id) => ctx.reg.get(id);
  assert.deepStrictEqual([after('0_H81'), after('0_F85'), after('0_F87'), after('0_G79'), after('0_H87')], [0, 0, 0, 0, 1]);
  assert.strictEqual(after('0_F83'), 0.1 * LIFE, 'the life bonus stays with the guard level');
  // A head piece with life raises the guard's life bonus and the HP at once.
  const head = Object.values(ctx.LOOKUP_TABLES['数据代码_AL53:AS114'].rows).find((row) => Number(row.AS) > 0);
  ctx.reg.set('0_H4', head.AL);
  ctx.evaluateAllDirtyMulti(['0_H4']);
  const life = Number(head.AS) + LIFE;
  assert.strictEqual(after('0_F81'), life);
  assert.strictEqual(after('0_F83'), 0.1 * life);
  assert.strictEqual(after('0_C3'), Math.floor(20 + life + 0.1 * life + 0 + 0));
});
