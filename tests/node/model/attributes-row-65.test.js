// Row 65 (面板累计): column totals, Lin's blessing factor on armour and resistance before the
// tuning value M69, and the flower-fairy blessing additions.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { scenarioModel, num } = require('./scenario');

const model = scenarioModel();

// A head piece with armour and resistance, its values read from the slot table.
function headPiece() {
  const rows = Object.values(model.ctx.LOOKUP_TABLES['数据代码_AL53:AN66'].rows);
  const row = rows.find((r) => r.AL && num(r.AM) > 0 && num(r.AN) > 0);
  assert.ok(row, 'a head piece with armour and resistance');
  return { name: row.AL, armour: num(row.AM), resistance: num(row.AN) };
}

test('Lin\'s blessing multiplies the armour and resistance sums before the tuning value is added', () => {
  const head = headPiece();
  const cases = [
    // K13, factor, M69
    ['', 1, 0],
    ['', 1, 5],
    ['琳的祝福Ⅰ', 2, 5],
    ['琳的祝福Ⅱ', 2.5, 0],
    ['琳的祝福Ⅲ', 3, 5],
    ['琳的祝福Ⅲ', 3, -4],
    ['琳的祝福Ⅲ', 3, 2.5], // the tuning value is added after rounding
  ];
  for (const [k13, factor, m69] of cases) {
    const get = model.evaluate({ '0_H4': head.name, '0_K13': k13, '0_M69': m69 });
    assert.strictEqual(get('0_C65'), Math.floor(Math.floor(head.armour) * 1 * factor) + m69, `${k13} M69=${m69} C65`);
    assert.strictEqual(get('0_D65'), Math.floor(Math.floor(head.resistance) * 1 * factor) + m69, `${k13} M69=${m69} D65`);
    assert.strictEqual(get('0_C8'), Math.floor((get('0_C65') + 0) * 1 + 0 + 0), 'armour card');
    assert.strictEqual(get('0_B75'), get('0_C8'));
  }
});

test('the spirit\'s defence percentages scale the armour and resistance sums', () => {
  const head = headPiece();
  const cases = [
    // spirit, level, mood, mood factor, magic-defence percent (C58), physical-defence percent (D58)
    ['蜃', 50, '普通', 0.6, 40, 40],
    ['希尔芙', 50, '愉悦', 1, 25, 40],
    ['希尔芙', 1, '兴奋', 1.5, 3, 6],
  ];
  for (const [spirit, level, mood, k, magicPct, physPct] of cases) {
    const get = model.evaluate({ '0_H4': head.name, '0_E7': spirit, '0_E8': level, '0_E9': mood });
    const what = spirit + level + ' ' + mood;
    assert.strictEqual(get('0_C65'), Math.floor(Math.floor(head.armour) * (1 + magicPct / 100 * k * 1) * 1) + 0, `${what} C65`);
    assert.strictEqual(get('0_D65'), Math.floor(Math.floor(head.resistance) * (1 + physPct / 100 * k * 1) * 1) + 0, `${what} D65`);
  }
});

test('the flower-fairy blessing adds to exactly one total', () => {
  const totals = ['0_E65', '0_F65', '0_G65', '0_H65', '0_I65', '0_J65'];
  const base = [0, 0, 20, 0, 0, 0];
  const cases = [
    // 3_G60, index of the total, amount
    ['抗性+15', 0, 15],
    ['护甲+15', 1, 15],
    ['生命+15', 2, 15],
    ['锋利+15', 3, 15],
    ['远程+25', 4, 25],
    ['魔咒+25', 5, 25],
  ];
  for (const [blessing, index, amount] of cases) {
    const get = model.evaluate({ '3_G60': blessing });
    const expected = base.map((v, i) => (i === index ? v + amount : v));
    assert.deepStrictEqual(totals.map(get), expected, blessing);
  }
  assert.deepStrictEqual(totals.map(model.evaluate({ '3_G60': '' })), base);
});

test('column totals sum their rows, the attack bonuses add Lin\'s blessing', () => {
  const get = model.evaluate({
    '0_I4': '灵咒Ⅹ', '0_I5': '灵咒Ⅰ', '0_I6': '灵攻Ⅲ', '0_I8': '锋利Ⅶ',
    '0_H11': '灵攻Ⅷ', '0_E3': '锋利Ⅸ', '0_E4': '力量Ⅲ', '0_E5': '魔咒Ⅲ', '0_K13': '琳的祝福Ⅰ',
    '0_K6': '抗性Ⅲ', '0_K8': '有', '0_K11': '剑刃偏转1', '0_M71': 2.5,
  });
  assert.strictEqual(get('0_O65'), 90 + 3 + 0 + 0);
  assert.strictEqual(get('0_N65'), 37 + 72);
  assert.strictEqual(get('0_K65'), 45 + 90 + 100);
  assert.strictEqual(get('0_L65'), 25 + 150);
  assert.strictEqual(get('0_M65'), 25 + 150);
  assert.strictEqual(get('0_E65'), 16 + 30 + 20);
  assert.strictEqual(get('0_F65'), 30 + 20);
  assert.strictEqual(get('0_G65'), 20 + 2.5, 'life is not rounded');
  assert.strictEqual(get('0_C3'), 22);
});
