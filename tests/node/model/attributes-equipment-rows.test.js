// Equipment rows 51 to 56 of the attribute matrix: item values from the equipment tables (read
// here from the stored table rows) and attribute lines from the enchantment tables.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { scenarioModel, tableRow, num } = require('./scenario');

const model = scenarioModel();
const rowsOf = (tableKey) => model.ctx.LOOKUP_TABLES[tableKey].rows;
// Names (column `keyCol`) of a table's item rows that hold at least one number.
function itemNames(tableKey, keyCol) {
  return Object.values(rowsOf(tableKey))
    .filter((row) => row[keyCol] && Object.entries(row).some(([col, v]) => col !== keyCol && Number(v) > 0))
    .map((row) => row[keyCol]);
}

const ARMOUR_SLOTS = [
  // item cell, narrow table, the row's cells
  ['0_H4', '数据代码_AL53:AN66', { C: '0_C51', D: '0_D51', G: '0_G51', H: '0_H51', I: '0_I51', J: '0_J51' }],
  ['0_H5', '数据代码_AL69:AN82', { C: '0_C52', D: '0_D52', G: '0_G52', H: '0_H52', I: '0_I52', J: '0_J52' }],
  ['0_H6', '数据代码_AL85:AN98', { C: '0_C53', D: '0_D53', G: '0_G53', H: '0_H53', I: '0_I53', J: '0_J53' }],
  ['0_H7', '数据代码_AL101:AN114', { C: '0_C54', D: '0_D54', G: '0_G54', H: '0_H54', I: '0_I54', J: '0_J54' }],
];

test('each armour piece takes armour and resistance from its slot table and the rest from the wide table', () => {
  const wideNames = new Set(itemNames('数据代码_AL53:AS114', 'AL'));
  for (const [itemCell, narrow, cells] of ARMOUR_SLOTS) {
    const item = itemNames(narrow, 'AL').find((name) => wideNames.has(name));
    assert.ok(item, `an item of ${narrow}`);
    const slot = tableRow(model.ctx, narrow, 'AL', item);
    const wide = tableRow(model.ctx, '数据代码_AL53:AS114', 'AL', item);
    const get = model.evaluate({ [itemCell]: item, '0_E15': '过热Ⅱ' });
    assert.strictEqual(get(cells.C), num(slot.AM), `${item} ${cells.C}`);
    assert.strictEqual(get(cells.D), num(slot.AN), `${item} ${cells.D}`);
    assert.strictEqual(get(cells.G), num(wide.AS), `${item} ${cells.G}`);
    assert.strictEqual(get(cells.H), num(wide.AP), `${item} ${cells.H}`);
    assert.strictEqual(get(cells.I), num(wide.AQ) * 1.1, `${item} ${cells.I} under overheat`);
    assert.strictEqual(get(cells.J), num(wide.AR), `${item} ${cells.J}`);
  }
});

test('the main hand reads U2:W19 for defences and U2:Z61 for attacks, without life', () => {
  const wideNames = new Set(itemNames('数据代码_U2:Z61', 'U'));
  const item = itemNames('数据代码_U2:W19', 'U').find((name) => wideNames.has(name)) || itemNames('数据代码_U2:Z61', 'U')[0];
  const narrow = tableRow(model.ctx, '数据代码_U2:W19', 'U', item) || {};
  const wide = tableRow(model.ctx, '数据代码_U2:Z61', 'U', item);
  const get = model.evaluate({ '0_H8': item, '0_E15': '过热Ⅰ' });
  assert.strictEqual(get('0_C55'), num(narrow.V));
  assert.strictEqual(get('0_D55'), num(narrow.W));
  assert.strictEqual(get('0_H55'), num(wide.X));
  assert.strictEqual(get('0_I55'), num(wide.Y) * 1.05);
  assert.strictEqual(get('0_J55'), num(wide.Z));
  assert.strictEqual(get('0_G55'), undefined, 'the main hand has no life cell');
});

test('the off-hand reads L2:N61 for defences, L2:S66 for attacks and the workbook table L2:S54 for life', () => {
  const attackNames = new Set(itemNames('数据代码_L2:S66', 'L'));
  const item = itemNames('数据代码_L2:N61', 'L').find((name) => attackNames.has(name));
  assert.ok(item, 'an off-hand item');
  const narrow = tableRow(model.ctx, '数据代码_L2:N61', 'L', item);
  const wide = tableRow(model.ctx, '数据代码_L2:S66', 'L', item);
  const life = tableRow(model.ctx, '数据代码_L2:S54', 'L', item);
  const get = model.evaluate({ '0_H9': item });
  assert.strictEqual(get('0_C56'), num(narrow.M));
  assert.strictEqual(get('0_D56'), num(narrow.N));
  assert.strictEqual(get('0_G56'), life ? num(life.S) : 0, 'life only from L2:S54');
  assert.strictEqual(get('0_H56'), num(wide.P));
  assert.strictEqual(get('0_I56'), num(wide.Q) * 1);
  assert.strictEqual(get('0_J56'), num(wide.R));
});

test('each slot\'s melee, ranged and magic attack come from their own columns, ranged under overheat', () => {
  const slots = [
    // item cell, slot's own table, attack table, key column, its melee / ranged / magic columns,
    // row cells, the columns to pick items by (armour pieces carry no melee attack)
    ['0_H4', '数据代码_AL53:AN66', '数据代码_AL53:AS114', 'AL', ['AP', 'AQ', 'AR'], ['0_H51', '0_I51', '0_J51'], ['AQ', 'AR']],
    ['0_H7', '数据代码_AL101:AN114', '数据代码_AL53:AS114', 'AL', ['AP', 'AQ', 'AR'], ['0_H54', '0_I54', '0_J54'], ['AQ', 'AR']],
    ['0_H8', '数据代码_U2:Z61', '数据代码_U2:Z61', 'U', ['X', 'Y', 'Z'], ['0_H55', '0_I55', '0_J55'], ['X', 'Y', 'Z']],
    ['0_H9', '数据代码_L2:S66', '数据代码_L2:S66', 'L', ['P', 'Q', 'R'], ['0_H56', '0_I56', '0_J56'], ['P', 'Q', 'R']],
  ];
  for (const [itemCell, slotTable, table, keyCol, cols, cells, pickBy] of slots) {
    const slotNames = new Set(Object.values(rowsOf(slotTable)).map((r) => r[keyCol]));
    for (const col of pickBy) {
      // The first item of the slot that carries this attack.
      const row = Object.values(rowsOf(table)).find((r) => slotNames.has(r[keyCol]) && num(r[col]) > 0);
      assert.ok(row, `${table} has an item of ${slotTable} with ${col}`);
      const get = model.evaluate({ [itemCell]: row[keyCol], '0_E15': '过热Ⅲ' });
      const what = `${itemCell}=${row[keyCol]}`;
      assert.strictEqual(get(cells[0]), num(row[cols[0]]), `${what} ${cells[0]}`);
      assert.strictEqual(get(cells[1]), num(row[cols[1]]) * 1.2, `${what} ${cells[1]}`);
      assert.strictEqual(get(cells[2]), num(row[cols[2]]), `${what} ${cells[2]}`);
      // The ranged total rounds down after overheat.
      assert.strictEqual(get('0_I65'), Math.floor(num(row[cols[1]]) * 1.2), `${what} I65`);
    }
  }
});

test('attribute lines fill the enchantment columns of their slot', () => {
  const cases = [
    // attribute cell, line, cell, value
    ['0_I4', '抗性Ⅲ', '0_E51', 16],
    ['0_I5', '护甲Ⅴ', '0_F52', 31],
    ['0_I6', '灵攻Ⅲ', '0_N53', 37],
    ['0_I7', '灵咒Ⅱ', '0_O54', 4],
    ['0_I4', '无', '0_E51', 0],
    ['0_I8', '锋利Ⅶ', '0_K55', 45],
    ['0_I8', '力量Ⅹ', '0_L55', 130],
    ['0_I8', '魔咒Ⅸ', '0_M55', 115],
    ['0_I8', '抗性Ⅸ', '0_E55', 70],
    ['0_I8', '黑夜轮回 魔咒Ⅵ', '0_M55', 0], // the legendary lines are off-hand lines
    ['0_I9', '黑夜轮回 魔咒Ⅵ', '0_M56', 64],
    ['0_I9', '灵魂依托 魔咒Ⅶ', '0_M56', 81],
    ['0_I9', '锋利Ⅹ', '0_K56', 80],
    ['0_I9', '护甲Ⅸ', '0_F56', 70],
    ['0_I9', '灵攻Ⅹ', '0_N56', 220],
    ['0_I4', '锋利Ⅶ', '0_H51', 0], // armour rows have no added-attack columns
  ];
  for (const [cell, line, id, value] of cases) {
    assert.strictEqual(model.evaluate({ [cell]: line })(id), value, `${cell}=${line} ${id}`);
  }
});

test('with nothing equipped every equipment cell is 0 and the stored ranged zeros stay', () => {
  const get = model.evaluate();
  const equipmentCells = model.ctx.ALL_FORMULAS.map((f) => f.id).filter((id) => /^0_[A-O]5[1-6]$/.test(id));
  assert.strictEqual(equipmentCells.length, 63);
  for (const id of equipmentCells) assert.strictEqual(get(id), 0, id);
  for (const id of ['0_L51', '0_L52', '0_L53', '0_L54']) assert.strictEqual(get(id), 0);
});
