// Builds the workbook lookup tables the catalogue owns, in the workbook table format
// { key: { rows: { '57': { A: '请选择BOSS' } } } }: the boss attack table, the six cuts of the
// boss-skill block and the sixteen equipment tables as shipped (before the start-up rewrite).
'use strict';

const SKILL_BLOCK_COLUMNS = ['B', 'C', 'D', 'E', 'F', 'G'];

// The six boss-skill tables: each a cut of the one block to its last row and last column.
const SKILL_BLOCK_CUTS = [
  ['数据代码_B107:E340', 340, 'E'],
  ['数据代码_B107:E350', 350, 'E'],
  ['数据代码_B107:E502', 502, 'E'],
  ['数据代码_B107:E504', 504, 'E'],
  ['数据代码_B107:F288', 288, 'F'],
  ['数据代码_B107:G331', 331, 'G'],
];

// Shipped wide armour table (the workbook's own layout, replaced at start): a block per slot
// from these rows, each its header row and the slot's first 14 pieces, up to row 114.
const SHIPPED_ARMOUR_BLOCKS = [['头盔', 53], ['胸甲', 69], ['裤子', 85], ['鞋子', 101]];
const SHIPPED_ARMOUR_PIECES = 14;
const SHIPPED_ARMOUR_LAST_ROW = 114;

// Narrow equipment tables as shipped: cuts of a wide table to the rows and columns of their key.
const SHIPPED_NARROW_TABLES = [
  ['数据代码_AL53:AN66', '数据代码_AL53:AS114', 53, 66, ['AL', 'AM', 'AN']],
  ['数据代码_AL69:AN82', '数据代码_AL53:AS114', 69, 82, ['AL', 'AM', 'AN']],
  ['数据代码_AL85:AN98', '数据代码_AL53:AS114', 85, 98, ['AL', 'AM', 'AN']],
  ['数据代码_AL101:AN114', '数据代码_AL53:AS114', 101, 114, ['AL', 'AM', 'AN']],
  ['数据代码_AL53:AO66', '数据代码_AL53:AS114', 53, 66, ['AL', 'AM', 'AN', 'AO']],
  ['数据代码_AL69:AO82', '数据代码_AL53:AS114', 69, 82, ['AL', 'AM', 'AN', 'AO']],
  ['数据代码_AL85:AO98', '数据代码_AL53:AS114', 85, 98, ['AL', 'AM', 'AN', 'AO']],
  ['数据代码_AL101:AO114', '数据代码_AL53:AS114', 101, 114, ['AL', 'AM', 'AN', 'AO']],
  ['数据代码_U2:W19', '数据代码_U2:Z61', 2, 19, ['U', 'V', 'W']],
  ['数据代码_L2:N61', '数据代码_L2:S66', 2, 61, ['L', 'M', 'N']],
  ['数据代码_L2:O66', '数据代码_L2:S66', 2, 66, ['L', 'M', 'N', 'O']],
];

// Cell text as the workbook stores it: numbers in shortest decimal form ("1.0" -> "1").
function cellText(text) {
  const s = String(text);
  return /^-?\d+(\.\d+)?$/.test(s) ? String(Number(s)) : s;
}

// A table row from a source row's given columns, leaving out absent cells.
function rowFrom(source, columns) {
  const row = {};
  for (const col of columns) if (source[col] !== undefined && source[col] !== '') row[col] = cellText(source[col]);
  return row;
}

function cutRows(rows, first, last, columns) {
  const out = {};
  for (const rowNum of Object.keys(rows)) {
    const n = Number(rowNum);
    if (n < first || n > last) continue;
    const row = rowFrom(rows[rowNum], columns);
    if (Object.keys(row).length) out[rowNum] = row;
  }
  return out;
}

function bossAttackTable(model) {
  const rows = {};
  for (const r of model.bossAttackRows) rows[r.row] = rowFrom(r, ['A', 'B']);
  return { rows };
}

function skillBlockRows(model) {
  const rows = {};
  for (const r of model.skillRows) rows[r.row] = rowFrom(r, SKILL_BLOCK_COLUMNS);
  return rows;
}

function shippedArmourRows(ctx) {
  const cols = ['AL', 'AM', 'AN', 'AO', 'AP', 'AQ', 'AR', 'AS'];
  const rows = {};
  for (const [slot, header] of SHIPPED_ARMOUR_BLOCKS) {
    rows[header] = ctx.equipmentHeaderRow(cols);
    ctx.EQUIP_BY_SLOT[slot].slice(0, SHIPPED_ARMOUR_PIECES).forEach((name, i) => {
      const row = header + 1 + i;
      if (row > SHIPPED_ARMOUR_LAST_ROW) return;
      const s = ctx.EQUIPMENT[name].stats;
      rows[row] = ctx.equipmentTableRow(cols, [name, s.armor, s.resistance, ctx.getEquipTierNum(name), s.sharp, s.force, s.spell, s.hp]);
    });
  }
  return rows;
}

// `ctx` is the page's catalogue context (page-context.js): the same row builders as the rewrite.
function catalogLookupTablesFrom(model, ctx) {
  const tables = {};
  tables['数据代码_A55:B100'] = bossAttackTable(model);
  const block = skillBlockRows(model);
  for (const [key, lastRow, lastCol] of SKILL_BLOCK_CUTS) {
    const columns = SKILL_BLOCK_COLUMNS.slice(0, SKILL_BLOCK_COLUMNS.indexOf(lastCol) + 1);
    tables[key] = { rows: cutRows(block, 107, lastRow, columns) };
  }

  const wide = ctx.buildEquipmentTableRows();
  const plain = (rows) => JSON.parse(JSON.stringify(rows));
  const shipped = {
    '数据代码_AL53:AS114': shippedArmourRows(ctx),
    '数据代码_U2:Z61': plain(wide['数据代码_U2:Z61']),
    '数据代码_L2:S66': plain(wide['数据代码_L2:S66']),
  };
  for (const key of Object.keys(shipped)) tables[key] = { rows: plain(shipped[key]) };
  for (const [key, source, first, last, columns] of SHIPPED_NARROW_TABLES) {
    tables[key] = { rows: cutRows(shipped[source], first, last, columns) };
  }
  const workbookRows = (sourceRows, columns) => {
    const rows = {};
    for (const r of sourceRows) rows[r.row] = rowFrom(r, columns);
    return { rows };
  };
  tables['数据代码_U2:AA61'] = workbookRows(model.mainHandLevels, ['U', 'V', 'W', 'X', 'Y', 'Z', 'AA']);
  tables['数据代码_L2:S54'] = workbookRows(model.offHandLife, ['L', 'M', 'N', 'O', 'P', 'Q', 'R', 'S']);
  return tables;
}

module.exports = { catalogLookupTablesFrom, SKILL_BLOCK_CUTS, SHIPPED_NARROW_TABLES, SHIPPED_ARMOUR_BLOCKS };
