// Copies the equipment catalogue into the workbook's armour and weapon lookup tables, so every
// formula that looks an item up by name sees exactly the catalogue. Runs once at engine start,
// after the registry is filled and before the lookup tables are indexed; rerunning it gives the
// same tables because each target is emptied first.

// Wide armour table: per slot a header row, then each class's 7 pieces from its first row.
var EQUIP_ARMOUR_TABLE_LAYOUT = [
  { slot: '头盔', header: 53, first: { 骑士: 54, 射手: 61, 法师: 68 } },
  { slot: '胸甲', header: 75, first: { 骑士: 76, 射手: 83, 法师: 90 } },
  { slot: '裤子', header: 97, first: { 骑士: 98, 射手: 105, 法师: 112 } },
  { slot: '鞋子', header: 119, first: { 骑士: 120, 射手: 127, 法师: 134 } },
];
var EQUIP_ARMOUR_CLASSES = ['骑士', '射手', '法师'];

// Narrow tables: [table, source table, columns copied, first and last source row].
var EQUIP_NARROW_TABLES = [
  ['数据代码_AL53:AN66', '数据代码_AL53:AS114', ['AL', 'AM', 'AN'], 53, 74],
  ['数据代码_AL69:AN82', '数据代码_AL53:AS114', ['AL', 'AM', 'AN'], 75, 96],
  ['数据代码_AL85:AN98', '数据代码_AL53:AS114', ['AL', 'AM', 'AN'], 97, 118],
  ['数据代码_AL101:AN114', '数据代码_AL53:AS114', ['AL', 'AM', 'AN'], 119, 140],
  ['数据代码_AL53:AO66', '数据代码_AL53:AS114', ['AL', 'AM', 'AN', 'AO'], 53, 74],
  ['数据代码_AL69:AO82', '数据代码_AL53:AS114', ['AL', 'AM', 'AN', 'AO'], 75, 96],
  ['数据代码_AL85:AO98', '数据代码_AL53:AS114', ['AL', 'AM', 'AN', 'AO'], 97, 118],
  ['数据代码_AL101:AO114', '数据代码_AL53:AS114', ['AL', 'AM', 'AN', 'AO'], 119, 140],
  ['数据代码_U2:W19', '数据代码_U2:Z61', ['U', 'V', 'W'], 2, 61],
  ['数据代码_L2:N61', '数据代码_L2:S66', ['L', 'M', 'N'], 2, 66],
  ['数据代码_L2:O66', '数据代码_L2:S66', ['L', 'M', 'N', 'O'], 2, 66],
];

// A row of `columns` holding the texts of `values` (numbers in decimal); the header row of each
// table is "请选择" followed by "0" everywhere, so choosing nothing yields 0 for every stat.
function equipmentTableRow(columns, values) {
  const row = {};
  columns.forEach((col, i) => {
    row[col] = String(values[i]);
  });
  return row;
}

function equipmentHeaderRow(columns) {
  return equipmentTableRow(columns, columns.map((col, i) => (i === 0 ? '请选择' : 0)));
}

// The rows of the three wide tables built from the catalogue: row number (text) -> column -> text.
function buildEquipmentTableRows() {
  const armourCols = ['AL', 'AM', 'AN', 'AO', 'AP', 'AQ', 'AR', 'AS'];
  const mainCols = ['U', 'V', 'W', 'X', 'Y', 'Z'];
  const offCols = ['L', 'M', 'N', 'O', 'P', 'Q', 'R', 'S'];
  const armour = {};
  for (const block of EQUIP_ARMOUR_TABLE_LAYOUT) {
    armour[block.header] = equipmentHeaderRow(armourCols);
    for (const armourClass of EQUIP_ARMOUR_CLASSES) {
      let row = block.first[armourClass];
      for (const name of EQUIP_BY_SLOT[block.slot] || []) {
        const item = EQUIPMENT[name];
        if (item.class !== armourClass) continue;
        const s = item.stats;
        armour[row++] = equipmentTableRow(armourCols, [name, s.armor, s.resistance, getEquipTierNum(name), s.sharp, s.force, s.spell, s.hp]);
      }
    }
  }
  const mainHand = { 2: equipmentHeaderRow(mainCols) };
  (EQUIP_BY_SLOT['主手'] || []).forEach((name, i) => {
    const s = EQUIPMENT[name].stats;
    mainHand[3 + i] = equipmentTableRow(mainCols, [name, s.armor, s.resistance, s.sharp, s.force, s.spell]);
  });
  const offHand = { 2: equipmentHeaderRow(offCols) };
  (EQUIP_BY_SLOT['副手'] || []).forEach((name, i) => {
    const s = EQUIPMENT[name].stats;
    offHand[3 + i] = equipmentTableRow(offCols, [name, s.armor, s.resistance, getEquipTierNum(name), s.sharp, s.force, s.spell, s.hp]);
  });
  return { '数据代码_AL53:AS114': armour, '数据代码_U2:Z61': mainHand, '数据代码_L2:S66': offHand };
}

// The rows of `sourceRows` numbered first..last, keeping their numbers, cut to `columns`.
function narrowEquipmentRows(sourceRows, columns, first, last) {
  const out = {};
  for (const rowNum of Object.keys(sourceRows)) {
    const n = Number(rowNum);
    if (n < first || n > last) continue;
    const row = {};
    for (const col of columns) if (sourceRows[rowNum][col] !== undefined) row[col] = sourceRows[rowNum][col];
    out[rowNum] = row;
  }
  return out;
}

// Empties a table's rows in place (keeps the object others may hold) and fills it with `rows`.
function replaceTableRows(table, rows) {
  for (const rowNum of Object.keys(table.rows)) delete table.rows[rowNum];
  for (const rowNum of Object.keys(rows)) table.rows[rowNum] = rows[rowNum];
}

// The catalogue's rows for the 14 equipment tables, as [table key, rows] in the order they are
// written: the three wide tables, then each narrow copy cut from its wide table as rewritten.
// `rowsOf(key)` gives a table's rows as they stand, or null when the workbook has no such table
// (a missing table is skipped).
function equipmentTableRewrites(rowsOf) {
  const wide = buildEquipmentTableRows();
  const rewrites = [];
  const written = {};
  for (const key of Object.keys(wide)) {
    if (!rowsOf(key)) continue;
    rewrites.push([key, wide[key]]);
    written[key] = wide[key];
  }
  for (const [key, source, columns, first, last] of EQUIP_NARROW_TABLES) {
    const sourceRows = written[source] || rowsOf(source);
    if (!rowsOf(key) || !sourceRows) continue;
    rewrites.push([key, narrowEquipmentRows(sourceRows, columns, first, last)]);
  }
  return rewrites;
}

// Rewrites the 14 equipment tables of LOOKUP_TABLES from the catalogue; missing tables are skipped.
function syncEquipmentToLookupTables() {
  const rowsOf = (key) =>
    Object.prototype.hasOwnProperty.call(LOOKUP_TABLES, key) && LOOKUP_TABLES[key] && LOOKUP_TABLES[key].rows ? LOOKUP_TABLES[key].rows : null;
  for (const [key, rows] of equipmentTableRewrites(rowsOf)) replaceTableRows(LOOKUP_TABLES[key], rows);
}
