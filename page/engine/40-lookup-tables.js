// The workbook's lookup tables (LOOKUP_TABLES, keyed '数据代码_AL53:AS114' or '精灵代码_B:O') indexed
// by row key and column number, and the sheet functions over them: vlookup and its guarded forms.
// Every lookup is an exact match on a row's key, its leftmost present cell.

var VLOOKUP_START_COL = Object.create(null); // table key → column number of the range's first column
var VLOOKUP_CACHE = Object.create(null); // table key → row key → { column number: content }
// Rows by key for the next-row rule: table key → row key → every row with that key, ascending.
// The index above holds the first of them; later ones are only needed when it lacks a column.
const _VLOOKUP_ROWS_BY_KEY = Object.create(null);

// Start column from a key: the letters before the first digit ('…_AL53:AS114') or before ':' of a
// whole-column range ('…_B:O'); 0 for any other shape.
function _tableStartCol(tableKey) {
  const range = tableKey.slice(tableKey.indexOf('_') + 1);
  const shape = /^([A-Z]+)\d+:[A-Z]+\d+$/.exec(range) || /^([A-Z]+):[A-Z]+$/.exec(range);
  return shape ? colLetterToNum(shape[1]) : 0;
}

function _lookupTables() {
  return typeof LOOKUP_TABLES !== 'undefined' && LOOKUP_TABLES ? LOOKUP_TABLES : {};
}

// A row's cells by column number; its key is the content of the leftmost one (AA after Z).
function _indexRow(row) {
  const cells = {};
  let keyCol = Infinity;
  let key;
  for (const letters of Object.keys(row)) {
    const col = colLetterToNum(letters);
    cells[col] = row[letters];
    if (col < keyCol) {
      keyCol = col;
      key = row[letters];
    }
  }
  return keyCol === Infinity ? null : { key: String(key), cells: cells };
}

// Indexes every table once, after the equipment catalogue has rewritten its tables.
function buildVlookupCache() {
  const tables = _lookupTables();
  for (const tableKey of Object.keys(tables)) {
    VLOOKUP_START_COL[tableKey] = _tableStartCol(tableKey);
    const firstByKey = Object.create(null);
    const allByKey = Object.create(null);
    const rows = (tables[tableKey] && tables[tableKey].rows) || {};
    const rowNumbers = Object.keys(rows).sort((a, b) => Number(a) - Number(b));
    for (const rowNumber of rowNumbers) {
      const indexed = _indexRow(rows[rowNumber]);
      if (!indexed) continue;
      if (allByKey[indexed.key]) {
        allByKey[indexed.key].push(indexed.cells);
      } else {
        allByKey[indexed.key] = [indexed.cells];
        firstByKey[indexed.key] = indexed.cells;
      }
    }
    VLOOKUP_CACHE[tableKey] = firstByKey;
    _VLOOKUP_ROWS_BY_KEY[tableKey] = allByKey;
  }
}

// Table contents are texts; a decimal text comes back as its number ("" as 0), other text as text.
function _lookupContent(content) {
  if (typeof content !== 'string') return content;
  const n = _decimalTextToNum(content);
  return Number.isNaN(n) ? content : n;
}

// Exact-match lookup: the cell `colIndex` columns into the range (1 = its first column) of the
// first row keyed `lookupValue` that has that cell; empty when there is none. The empty text
// falls back to the first row keyed "请选择". The exact-match flag is accepted and ignored.
function vlookup(tableKey, lookupValue, colIndex, exactMatch) {
  if (!Object.prototype.hasOwnProperty.call(_lookupTables(), tableKey)) {
    console.warn('VLOOKUP table not found:', tableKey);
    return undefined;
  }
  if (!VLOOKUP_CACHE[tableKey]) return undefined; // added after the index was built: not seen
  // Key text: texts as they are, numbers in shortest decimal form; nothing else matches a row.
  let keyText;
  if (typeof lookupValue === 'string') keyText = lookupValue;
  else if (typeof lookupValue === 'number') keyText = String(lookupValue);
  else return undefined;
  const col = VLOOKUP_START_COL[tableKey] + toNum(colIndex) - 1;
  const first = VLOOKUP_CACHE[tableKey][keyText];
  if (first) {
    if (col in first) return _lookupContent(first[col]);
    for (const cells of _VLOOKUP_ROWS_BY_KEY[tableKey][keyText]) {
      if (col in cells) return _lookupContent(cells[col]);
    }
  }
  if (keyText === '') {
    const choose = VLOOKUP_CACHE[tableKey]['请选择'];
    if (choose && col in choose) return _lookupContent(choose[col]);
  }
  return undefined;
}

// Default when the value is an error: empty, null or a NaN number. Text, 0 and infinities stay.
function iferror(value, dflt) {
  if (value === undefined || value === null || (typeof value === 'number' && Number.isNaN(value))) return dflt;
  return value;
}

function safeLookup(tableKey, lookupValue, colIndex, exactMatch, dflt) {
  return iferror(vlookup(tableKey, lookupValue, colIndex, exactMatch), dflt);
}

function safeLookup0(tableKey, lookupValue, colIndex) {
  return safeLookup(tableKey, lookupValue, colIndex, false, 0);
}

function safeLookup1(tableKey, lookupValue, colIndex) {
  return safeLookup(tableKey, lookupValue, colIndex, false, 1.0);
}
