// INITIAL_VALUES and LOOKUP_TABLES over the compact arrays the page embeds (_STORED_CELL_IDS,
// _STORED_CELL_VALUES, _STORED_TABLES): each object is built the first time something reads it.
// The engine and the option lists read the arrays through the stored… functions below, so a
// start-up never builds them; the arrays and the state of the two objects stay private to this folder.

// Defines the global `name` as the value `build()` gives on its first read; `afterBuild(value)` runs
// once the global holds it. Assigning a value replaces the global like a plain `var`. Returns
// { isBuilt, isReplaced } to tell whether the global still is the stored data's own.
function defineBuiltOnFirstRead(name, build, afterBuild) {
  const state = { built: false, replaced: false };
  const settle = (value) => {
    Object.defineProperty(globalThis, name, { value: value, writable: true, enumerable: true, configurable: true });
    return value;
  };
  Object.defineProperty(globalThis, name, {
    enumerable: true,
    configurable: true,
    get() {
      state.built = true;
      const value = settle(build());
      if (afterBuild) afterBuild(value);
      return value;
    },
    set(value) {
      state.built = true;
      state.replaced = true;
      settle(value);
    },
  });
  return { isBuilt: () => state.built, isReplaced: () => state.replaced };
}

// The stored cell ids in INITIAL_VALUES order, split once.
let _storedCellIdList = null;
function storedCellIds() {
  if (!_storedCellIdList) _storedCellIdList = _STORED_CELL_IDS === '' ? [] : _STORED_CELL_IDS.split(',');
  return _storedCellIdList;
}

// The stored cell values, in the order of storedCellIds().
function storedCellValues() {
  return _STORED_CELL_VALUES;
}

// The stored cells of one column prefix ("2_A", "3_BC") in INITIAL_VALUES order as [id, value]
// pairs, cut from the arrays by the column runs; undefined for a prefix without cells.
function storedColumnEntries(prefix) {
  const runs = _STORED_COLUMN_RUNS[prefix];
  if (!runs) return undefined;
  const ids = storedCellIds();
  const entries = [];
  for (let r = 0; r < runs.length; r += 2) {
    for (let i = runs[r]; i < runs[r + 1]; i++) entries.push([ids[i], _STORED_CELL_VALUES[i]]);
  }
  return entries;
}

// Every column prefix of the stored cells, in INITIAL_VALUES order.
function storedColumnPrefixes() {
  return Object.keys(_STORED_COLUMN_RUNS);
}

// The lookup tables in the compact form (table key → [first column number, column letters, row
// numbers, cells]), and the equipment tables as the catalogue rewrites them, in the same form.
function storedTables() {
  return _STORED_TABLES;
}

function storedTableRewrites() {
  return _STORED_TABLE_REWRITES;
}

// The rows of a stored table as LOOKUP_TABLES holds them: row number → column letters → content.
function storedTableRows(stored) {
  const [, letters, rowNumbers, cells] = stored;
  const width = letters.length;
  const rows = {};
  for (let r = 0; r < rowNumbers.length; r++) {
    const row = {};
    for (let c = 0; c < width; c++) {
      const content = cells[r * width + c];
      if (content !== null) row[letters[c]] = content;
    }
    rows[rowNumbers[r]] = row;
  }
  return rows;
}

var _storedInitialValues = defineBuiltOnFirstRead('INITIAL_VALUES', () => {
  const ids = storedCellIds();
  const values = {};
  for (let i = 0; i < ids.length; i++) values[ids[i]] = _STORED_CELL_VALUES[i];
  return values;
});

// Work owed to the tables once they exist: the engine's start defers the equipment rewrite here
// when it indexed the stored tables without building LOOKUP_TABLES.
var _lookupTablesAfterBuild = [];

var _storedLookupTables = defineBuiltOnFirstRead(
  'LOOKUP_TABLES',
  () => {
    const tables = {};
    for (const key of Object.keys(_STORED_TABLES)) tables[key] = { rows: storedTableRows(_STORED_TABLES[key]) };
    return tables;
  },
  () => {
    const owed = _lookupTablesAfterBuild;
    _lookupTablesAfterBuild = [];
    for (const step of owed) step();
  }
);

// Whether INITIAL_VALUES still is the stored data's own: nothing has assigned another object, so
// the arrays hold exactly its cells (built or not).
function storedInitialValuesInUse() {
  return !_storedInitialValues.isReplaced();
}

// Whether LOOKUP_TABLES has been neither read nor replaced: the stored tables (and the lookups'
// index made from them) then are the tables, and nothing has changed them since.
function storedLookupTablesPending() {
  return !_storedLookupTables.isBuilt();
}

// Runs `step` once LOOKUP_TABLES is built (the first read), after the tables exist.
function afterLookupTablesBuilt(step) {
  _lookupTablesAfterBuild.push(step);
}
