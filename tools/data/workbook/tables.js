// LOOKUP_TABLES from page/data/workbook/tables.tsv: each table copies its range of the data
// sheet or the spirit sheet, or comes whole from the catalogue module (equipment and bosses).
'use strict';
const path = require('path');
const { WORKBOOK_DIR, fail, readRecords } = require('./source-files');
const { parseCell, parseTableKey, compareColumns, colLetterToNum } = require('./cells');

const TABLES_FILE = path.join(WORKBOOK_DIR, 'tables.tsv');
const SOURCES = ['data-sheet', 'spirit-sheet', 'catalogue'];

// [{ key, from, firstRow, lastRow, firstCol, lastCol }] in file order.
function readTableList() {
  const seen = new Set();
  return readRecords(TABLES_FILE, ['key', 'from', 'rows']).map(({ no, fields }) => {
    const range = parseTableKey(fields.key);
    if (!range) fail(TABLES_FILE, no, `bad table key "${fields.key}"`);
    if (seen.has(fields.key)) fail(TABLES_FILE, no, `table ${fields.key} listed twice`);
    seen.add(fields.key);
    if (!SOURCES.includes(fields.from)) fail(TABLES_FILE, no, `"from" must be one of ${SOURCES.join(', ')}`);
    let { firstRow, lastRow } = range;
    if (fields.rows) {
      const m = /^([1-9][0-9]*)-([1-9][0-9]*)$/.exec(fields.rows);
      if (!m) fail(TABLES_FILE, no, `rows "${fields.rows}" is not first-last`);
      firstRow = Number(m[1]);
      lastRow = Number(m[2]);
    }
    return { key: fields.key, from: fields.from, firstRow, lastRow, firstCol: range.firstCol, lastCol: range.lastCol };
  });
}

// Rows in ascending number, columns in position order: the shape every table is written in.
function orderedTable(rows) {
  const out = {};
  for (const rowNo of Object.keys(rows).sort((a, b) => Number(a) - Number(b))) {
    const row = {};
    for (const col of Object.keys(rows[rowNo]).sort(compareColumns)) row[col] = rows[rowNo][col];
    out[rowNo] = row;
  }
  return { rows: out };
}

// The cells of `sheetCells` (Map ref → { text }) inside the listed rows and columns.
function cutTable(def, sheetCells) {
  const first = colLetterToNum(def.firstCol);
  const last = colLetterToNum(def.lastCol);
  const rows = {};
  for (const [ref, cell] of sheetCells) {
    const { col, row } = parseCell(ref);
    const c = colLetterToNum(col);
    if (c < first || c > last) continue;
    if (def.firstRow !== null && (row < def.firstRow || row > def.lastRow)) continue;
    (rows[row] = rows[row] || {})[col] = cell.text;
  }
  return orderedTable(rows);
}

// LOOKUP_TABLES in list order. Catalogue tables the catalogue module does not (yet) provide
// are left out; the validator reports them.
function buildLookupTables(list, sheets, catalogTables) {
  const tables = {};
  for (const def of list) {
    if (def.from === 'catalogue') {
      if (catalogTables[def.key]) tables[def.key] = orderedTable(catalogTables[def.key].rows || {});
    } else {
      tables[def.key] = cutTable(def, def.from === 'spirit-sheet' ? sheets[2] : sheets[3]);
    }
  }
  return tables;
}

module.exports = { readTableList, buildLookupTables, cutTable, orderedTable, TABLES_FILE };
