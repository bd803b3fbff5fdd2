// The workbook's lookup tables (LOOKUP_TABLES, keyed '数据代码_AL53:AS114' or '精灵代码_B:O') indexed
// by row key and column number, and the sheet functions over them: vlookup and its guarded forms.
// Every lookup is an exact match on a row's key, its leftmost present cell.

var VLOOKUP_START_COL = Object.create(null); // table key → column number of the range's first column
var VLOOKUP_CACHE = Object.create(null); // table key → row key → { column number: content }
// The lookups' own index, filled beside the two above: table key → { startCol, first, all }, where
// `first` is the table's VLOOKUP_CACHE entry and `all` lists every row of a key in ascending order
// for the next-row rule (the first row of a key may lack the requested column).
const _tableIndex = new Map();

// Start column from a key: the letters before the first digit ('…_AL53:AS114') or before ':' of a
// whole-column range ('…_B:O'); 0 for any other shape.
function _tableStartCol(tableKey) {
  const range = tableKey.slice(tableKey.indexOf('_') + 1);
  const shape = /^([A-Z]+)\d+:[A-Z]+\d+$/.exec(range) || /^([A-Z]+):[A-Z]+$/.exec(range);
  return shape ? _colLetterToNum(shape[1]) : 0;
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
    const col = _colLetterToNum(letters);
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
    const startCol = _tableStartCol(tableKey);
    const first = Object.create(null);
    const all = Object.create(null);
    const rows = (tables[tableKey] && tables[tableKey].rows) || {};
    const rowNumbers = Object.keys(rows).sort((a, b) => Number(a) - Number(b));
    for (const rowNumber of rowNumbers) {
      const indexed = _indexRow(rows[rowNumber]);
      if (!indexed) continue;
      if (all[indexed.key]) {
        all[indexed.key].push(indexed.cells);
      } else {
        all[indexed.key] = [indexed.cells];
        first[indexed.key] = indexed.cells;
      }
    }
    VLOOKUP_START_COL[tableKey] = startCol;
    VLOOKUP_CACHE[tableKey] = first;
    _tableIndex.set(tableKey, { startCol: startCol, first: first, all: all });
  }
}

// Table contents are texts; a decimal text comes back as its number ("" as 0), other text as text.
const _lookupContent = (content) => {
  if (typeof content !== 'string') return content;
  const n = _decimalTextToNum(content);
  return n !== n ? content : n; // n !== n: NaN, the text is no number
};

const _vlookup = (tableKey, lookupValue, colIndex) => {
  const table = _tableIndex.get(tableKey);
  if (!table) {
    if (!Object.prototype.hasOwnProperty.call(_lookupTables(), tableKey)) {
      console.warn('VLOOKUP table not found:', tableKey);
    }
    return undefined; // a table added after the index was built is not seen
  }
  // Key text: texts as they are, numbers in shortest decimal form; nothing else matches a row.
  let keyText;
  if (typeof lookupValue === 'string') keyText = lookupValue;
  else if (typeof lookupValue === 'number') keyText = String(lookupValue);
  else return undefined;
  const col = table.startCol + (typeof colIndex === 'number' ? colIndex : _toNumber(colIndex)) - 1;
  const first = table.first[keyText];
  if (first) {
    if (col in first) return _lookupContent(first[col]);
    for (const cells of table.all[keyText]) {
      if (col in cells) return _lookupContent(cells[col]);
    }
  }
  if (keyText === '') {
    const choose = table.first['请选择'];
    if (choose && col in choose) return _lookupContent(choose[col]);
  }
  return undefined;
};

// Default when the value is an error: empty, null or a NaN number. Text, 0 and infinities stay.
const _iferror = (value, dflt) => (value === undefined || value === null || value !== value ? dflt : value);

// Exact-match lookup: the cell `colIndex` columns into the range (1 = its first column) of the
// first row keyed `lookupValue` that has that cell; empty when there is none. The empty text
// falls back to the first row keyed "请选择". The exact-match flag is accepted and ignored.
function vlookup(tableKey, lookupValue, colIndex, exactMatch) {
  return _vlookup(tableKey, lookupValue, colIndex);
}

function iferror(value, dflt) {
  return _iferror(value, dflt);
}

function safeLookup(tableKey, lookupValue, colIndex, exactMatch, dflt) {
  return _iferror(_vlookup(tableKey, lookupValue, colIndex), dflt);
}

function safeLookup0(tableKey, lookupValue, colIndex) {
  return _iferror(_vlookup(tableKey, lookupValue, colIndex), 0);
}

function safeLookup1(tableKey, lookupValue, colIndex) {
  return _iferror(_vlookup(tableKey, lookupValue, colIndex), 1.0);
}
