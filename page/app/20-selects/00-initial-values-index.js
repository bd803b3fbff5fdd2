// Column index over the workbook's stored values, the source of the column-driven option lists.
// Keyed by sheet and the whole run of column letters ("2_A", "3_BC"), so column A never mixes
// with AA or AB; each list keeps the order of INITIAL_VALUES.

function buildInitialValuesIndex(values) {
  const index = {};
  for (const key of Object.keys(values || {})) {
    const parts = /^(\d+_[A-Z]+)\d+$/.exec(key);
    if (!parts) continue;
    const list = index[parts[1]] || (index[parts[1]] = []);
    list.push({ key: key, val: String(values[key]).trim() });
  }
  return index;
}

// With the page's compact data the column runs come with it (_STORED_COLUMN_RUNS), so one column's
// list is cut from the stored arrays without indexing all 19,000 cells; INITIAL_VALUES_INDEX itself
// is then built when first read.
function _storedColumnsInUse() {
  return typeof _STORED_COLUMN_RUNS !== 'undefined' && typeof _storedInitialValues !== 'undefined' && !_storedInitialValues.isReplaced();
}

function _storedColumnCells(prefix) {
  const runs = _STORED_COLUMN_RUNS[prefix];
  if (!runs) return undefined;
  const ids = storedCellIds();
  const list = [];
  for (let r = 0; r < runs.length; r += 2) {
    for (let i = runs[r]; i < runs[r + 1]; i++) list.push({ key: ids[i], val: String(_STORED_CELL_VALUES[i]).trim() });
  }
  return list;
}

var _initialValuesIndexState = null;
if (_storedColumnsInUse()) {
  _initialValuesIndexState = defineBuiltOnFirstRead('INITIAL_VALUES_INDEX', () => {
    const index = {};
    for (const prefix of Object.keys(_STORED_COLUMN_RUNS)) index[prefix] = _storedColumnCells(prefix);
    return index;
  });
} else {
  globalThis.INITIAL_VALUES_INDEX = buildInitialValuesIndex(typeof INITIAL_VALUES !== 'undefined' ? INITIAL_VALUES : {});
}

// The cells of one column prefix in INITIAL_VALUES order ({ key, val }), or nothing.
function initialValuesColumn(prefix) {
  if (_initialValuesIndexState && !_initialValuesIndexState.isBuilt()) return _storedColumnCells(prefix);
  return INITIAL_VALUES_INDEX[prefix];
}
