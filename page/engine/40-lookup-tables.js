// The workbook's lookup tables (LOOKUP_TABLES, keyed '数据代码_AL53:AS114' or '精灵代码_B:O') indexed
// by row key and column number, and the sheet functions over them: vlookup and its guarded forms.
// Every lookup is an exact match on a row's key, its leftmost present cell.

var VLOOKUP_START_COL = Object.create(null); // table key → column number of the range's first column
var VLOOKUP_CACHE = Object.create(null); // table key → row key → { column number: content }
// The lookups' own index, table key → { startCol, firstCol, width, cells, keys, first, more,
// rowNumbers }: the table's rows in ascending order as one list of cells (row r, column c at
// r × width + c − firstCol; null where the row has no cell), each row's key (null for a row without
// cells), the position of the first row of each key and, for keys shared by several rows, the
// positions of all of them (the first row of a key may lack the requested column), and each
// position's row number in the sheet, for the lookup watcher.
const _tableIndex = new Map();

// The watcher told of every lookup while a breakdown traces one formula, or null: the usual case,
// which costs one test per lookup.
let _lookupWatcher = null;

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

// A table's rows (row number → column letters → content) as [first column, width, cells, row
// numbers], the form the index keeps; rows in ascending number, a row's missing columns null.
function tableCellsOfRows(rows) {
  const rowNumbers = Object.keys(rows || {}).sort((a, b) => Number(a) - Number(b));
  const byRow = [];
  let firstCol = Infinity;
  let lastCol = -1;
  for (const rowNumber of rowNumbers) {
    const row = rows[rowNumber];
    const cols = [];
    for (const letters of Object.keys(row)) {
      const col = _colLetterToNum(letters);
      cols.push([col, row[letters]]);
      if (col < firstCol) firstCol = col;
      if (col > lastCol) lastCol = col;
    }
    byRow.push(cols);
  }
  const width = lastCol < 0 ? 0 : lastCol - firstCol + 1;
  const cells = new Array(byRow.length * width).fill(null);
  byRow.forEach((cols, r) => {
    for (const [col, content] of cols) cells[r * width + col - firstCol] = content;
  });
  return [width ? firstCol : 0, width, cells, rowNumbers.map(Number)];
}

// Each row's key: the content of its leftmost cell (AA after Z), as text; null for a row without cells.
function _rowKeysOfCells(width, cells) {
  const rowCount = width ? cells.length / width : 0;
  const keys = new Array(rowCount).fill(null);
  for (let r = 0; r < rowCount; r++) {
    for (let c = 0; c < width; c++) {
      const content = cells[r * width + c];
      if (content === null) continue;
      keys[r] = String(content);
      break;
    }
  }
  return keys;
}

// Indexes one table given as its cells (see tableCellsOfRows); rows without cells are skipped.
function _indexTableCells(tableKey, firstCol, width, cells, rowNumbers) {
  const keys = _rowKeysOfCells(width, cells);
  const first = new Map();
  const more = new Map();
  keys.forEach((key, r) => {
    if (key === null) return;
    if (!first.has(key)) first.set(key, r);
    else if (more.has(key)) more.get(key).push(r);
    else more.set(key, [first.get(key), r]);
  });
  const startCol = _tableStartCol(tableKey);
  const table = { startCol: startCol, firstCol: firstCol, width: width, cells: cells, keys: keys, first: first, more: more, rowNumbers: rowNumbers };
  _tableIndex.set(tableKey, table);
  VLOOKUP_START_COL[tableKey] = startCol;
  // VLOOKUP_CACHE keeps the first row of each key as { column number: content }; it is written
  // out when first read, since the lookups themselves use the index above.
  Object.defineProperty(VLOOKUP_CACHE, tableKey, {
    enumerable: true,
    configurable: true,
    get() {
      const byKey = Object.create(null);
      for (const [key, r] of first) {
        const row = {};
        for (let c = 0; c < width; c++) if (cells[r * width + c] !== null) row[firstCol + c] = cells[r * width + c];
        byKey[key] = row;
      }
      Object.defineProperty(VLOOKUP_CACHE, tableKey, { value: byKey, writable: true, enumerable: true, configurable: true });
      return byKey;
    },
  });
}

function indexTableRows(tableKey, rows) {
  const [firstCol, width, cells, rowNumbers] = tableCellsOfRows(rows);
  _indexTableCells(tableKey, firstCol, width, cells, rowNumbers);
}

// Indexes every table of LOOKUP_TABLES, after the equipment catalogue has rewritten its tables.
function buildVlookupCache() {
  const tables = _lookupTables();
  for (const tableKey of Object.keys(tables)) indexTableRows(tableKey, tables[tableKey] && tables[tableKey].rows);
}

// Indexes tables stored in the page's compact form ([first column, column letters, row numbers,
// cells]), which already is the index's own form; a table of `replacements` stands in for the one
// of the same key.
function indexStoredTables(storedTables, replacements) {
  for (const tableKey of Object.keys(storedTables)) {
    const [firstCol, letters, rowNumbers, cells] = (replacements && replacements[tableKey]) || storedTables[tableKey];
    _indexTableCells(tableKey, firstCol, letters.length, cells, rowNumbers);
  }
}

// Row keys of an indexed table in ascending row order (null for a row without cells), or null
// when the table is not indexed.
function indexedRowKeys(tableKey) {
  const table = _tableIndex.get(tableKey);
  return table ? table.keys : null;
}

// Row keys of a table's rows (row number → column letters → content), as the index would take them.
function rowKeysOfTable(rows) {
  const [, width, cells] = tableCellsOfRows(rows);
  return _rowKeysOfCells(width, cells);
}

// Table contents are texts; a decimal text comes back as its number ("" as 0), other text as text.
const _lookupContent = (content) => {
  if (typeof content !== 'string') return content;
  const n = _decimalTextToNum(content);
  return n !== n ? content : n; // n !== n: NaN, the text is no number
};

// The content of row r in column `col` of an indexed table, or null when the row has none there.
const _tableCell = (table, r, col) => {
  const offset = col - table.firstCol;
  if (!(offset >= 0 && offset < table.width) || offset !== Math.floor(offset)) return null;
  return table.cells[r * table.width + offset];
};

// The position of the row a lookup takes: the first row keyed `keyText` that has column `col`,
// else for the empty text the first row keyed "请选择" if it has that column; -1 when none.
const _matchedRow = (table, keyText, col) => {
  const first = table.first.get(keyText);
  if (first !== undefined) {
    if (_tableCell(table, first, col) !== null) return first;
    const rows = table.more.get(keyText);
    if (rows) {
      for (const r of rows) {
        if (_tableCell(table, r, col) !== null) return r;
      }
    }
  }
  if (keyText === '') {
    const choose = table.first.get('请选择');
    if (choose !== undefined && _tableCell(table, choose, col) !== null) return choose;
  }
  return -1;
};

const _vlookup = (tableKey, lookupValue, colIndex) => {
  const table = _tableIndex.get(tableKey);
  if (!table) {
    if (!Object.prototype.hasOwnProperty.call(_lookupTables(), tableKey)) {
      console.warn('VLOOKUP table not found:', tableKey);
    }
    if (_lookupWatcher !== null) _reportLookup(tableKey, null, lookupValue, colIndex, -1, undefined);
    return undefined; // a table added after the index was built is not seen
  }
  // Key text: texts as they are, numbers in shortest decimal form; nothing else matches a row.
  let keyText;
  if (typeof lookupValue === 'string') keyText = lookupValue;
  else if (typeof lookupValue === 'number') keyText = String(lookupValue);
  const col = table.startCol + (typeof colIndex === 'number' ? colIndex : _toNumber(colIndex)) - 1;
  const r = keyText === undefined ? -1 : _matchedRow(table, keyText, col);
  const content = r < 0 ? undefined : _lookupContent(_tableCell(table, r, col));
  if (_lookupWatcher !== null) _reportLookup(tableKey, table, lookupValue, colIndex, r, content);
  return content;
};

// Tells the watcher which table, row and column a lookup read, with the key it used: { table,
// key (the lookup value as given), columnIndex, column (letters), row (number, or null when no
// row matched), fallback (true when the empty key took the "请选择" row), value (what it gave) }.
function _reportLookup(tableKey, table, lookupValue, colIndex, r, content) {
  const columnNumber = table ? table.startCol + _toNumber(colIndex) - 1 : NaN;
  _lookupWatcher({
    table: tableKey,
    key: lookupValue,
    columnIndex: colIndex,
    column: Number.isInteger(columnNumber) && columnNumber >= 0 ? _numToColLetter(columnNumber) : '',
    row: r < 0 ? null : table.rowNumbers[r],
    fallback: r >= 0 && lookupValue === '' && table.keys[r] === '请选择',
    value: content,
  });
}

// Starts telling `watcher` of every lookup (null stops it); returns the watcher it replaces, so
// a caller can put that one back.
function watchLookups(watcher) {
  const before = _lookupWatcher;
  _lookupWatcher = typeof watcher === 'function' ? watcher : null;
  return before;
}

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
