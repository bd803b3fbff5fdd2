// The spirit's own values: its key, mood and bond factors, defence percentages and defences,
// its row 58 of the attribute matrix, and the overheat and command factors.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { scenarioModel, tableRow, num } = require('./scenario');

const model = scenarioModel();

// Telling rows of the spirit table: column letter → value.
const SPIRIT_ROWS = {
  希尔芙1: { D: 5, E: 2, F: 0, H: 2, I: 0, N: 6, O: 3 },
  希尔芙50: { D: 50, E: 20, F: 50, I: 0, N: 40, O: 25 },
  蜃50: { D: 60, E: 120, F: 50, H: 120, I: 50, N: 40, O: 40 },
};

test('a spirit with level, mood and bond scales its table row by mood × bond', () => {
  const cases = [
    // spirit, level, mood, bond, mood factor, bond factor
    ['希尔芙', 1, '愉悦', '', 1, 1],
    ['希尔芙', 50, '兴奋', '有', 1.5, 1.2],
    ['蜃', 50, '普通', undefined, 0.6, 1],
    ['蜃', 50, '忧愁', '有', 0.3, 1.2],
  ];
  for (const [spirit, level, mood, bond, k, p] of cases) {
    const get = model.evaluate({ '0_E7': spirit, '0_E8': level, '0_E9': mood, '0_E10': bond });
    const key = spirit + level;
    const row = { ...SPIRIT_ROWS[key] };
    if (row.H === undefined) row.H = num(tableRow(model.ctx, '精灵代码_B:O', 'B', key).H);
    const what = key + ' ' + mood;
    assert.strictEqual(get('3_Y72'), key);
    assert.strictEqual(get('3_Y73'), k, `${what} Y73`);
    assert.strictEqual(get('0_P56'), p, `${what} P56`);
    assert.strictEqual(get('0_G14'), row.O / 100 * k * p, `${what} G14`);
    assert.strictEqual(get('0_G15'), row.N / 100 * k * p, `${what} G15`);
    assert.strictEqual(get('0_H14'), Math.floor(row.I * k * p), `${what} H14`);
    assert.strictEqual(get('0_H15'), Math.floor(row.F * k * p), `${what} H15`);
    assert.strictEqual(get('0_C58'), 1 + row.O / 100 * k * p, `${what} C58`);
    assert.strictEqual(get('0_D58'), 1 + row.N / 100 * k * p, `${what} D58`);
    assert.strictEqual(get('0_E58'), Math.floor(row.I * k * p), `${what} E58`);
    assert.strictEqual(get('0_F58'), Math.floor(row.F * k * p), `${what} F58`);
    assert.strictEqual(get('0_H58'), row.D * k * p, `${what} H58`);
    assert.strictEqual(get('0_I58'), row.E * k * p * 1, `${what} I58`);
    assert.strictEqual(get('0_J58'), row.H * k * p, `${what} J58`);
  }
});

test('without a mood, or with the mood 不开心, the spirit adds nothing', () => {
  for (const mood of [undefined, '', '不开心']) {
    const get = model.evaluate({ '0_E7': '蜃', '0_E8': 50, '0_E9': mood, '0_G12': '物理防御+141', '0_I12': '魔灵攻击+115' });
    for (const id of ['3_Y73', '0_G14', '0_G15', '0_H14', '0_H15', '0_H58', '0_I58', '0_J58', '0_F57', '0_N57']) {
      assert.strictEqual(get(id), 0, `mood ${mood} ${id}`);
    }
    assert.strictEqual(get('0_C58'), 1);
  }
});

test('a spirit without level, or a level without spirit, matches no spirit row', () => {
  const cases = [
    // spirit, level, key
    ['希尔芙', undefined, '希尔芙'],
    ['希尔芙', '', '希尔芙'],
    [undefined, 10, 0], // no text to join: the sum is NaN and stored 0
    ['', 10, '10'],
  ];
  for (const [spirit, level, key] of cases) {
    const get = model.evaluate({ '0_E7': spirit, '0_E8': level, '0_E9': '兴奋' });
    assert.strictEqual(get('3_Y72'), key, `${spirit}/${level}`);
    for (const id of ['0_G14', '0_H15', '0_H58', '0_I58']) assert.strictEqual(get(id), 0, `${spirit}/${level} ${id}`);
    assert.strictEqual(get('0_C58'), 1);
    assert.strictEqual(get('0_D58'), 1);
  }
});

test('overheat multiplies ranged attack; a never-written overheat cell gives 0', () => {
  const cases = [
    // E15, J84
    ['', 1],
    ['过热Ⅰ', 1.05],
    ['过热Ⅲ', 1.2],
    [undefined, 0],
  ];
  for (const [e15, j84] of cases) {
    const get = model.evaluate({ '0_E7': '希尔芙', '0_E8': 50, '0_E9': '愉悦', '0_E15': e15 });
    assert.strictEqual(get('0_J84'), j84, `E15=${e15}`);
    assert.strictEqual(get('0_I58'), 20 * 1 * 1 * j84, `E15=${e15} I58`);
  }
});

test('command rows carry no factor, so the command factor F77 stays 1', () => {
  for (const e16 of [undefined, '', '统御10', '统御30']) assert.strictEqual(model.evaluate({ '0_E16': e16 })('0_F77'), 1, `E16=${e16}`);
});
