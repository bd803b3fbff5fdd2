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

// With the page's compact data the stored arrays come with their column runs, so one column's list
// is cut from them without indexing all 19,000 cells; INITIAL_VALUES_INDEX itself is then built
// when first read.
function _storedColumnsInUse() {
  return typeof storedInitialValuesInUse === 'function' && storedInitialValuesInUse();
}

function _storedColumnCells(prefix) {
  const entries = storedColumnEntries(prefix);
  return entries && entries.map(([key, value]) => ({ key: key, val: String(value).trim() }));
}

var _initialValuesIndexState = null;
if (_storedColumnsInUse()) {
  _initialValuesIndexState = defineBuiltOnFirstRead('INITIAL_VALUES_INDEX', () => {
    const index = {};
    for (const prefix of storedColumnPrefixes()) index[prefix] = _storedColumnCells(prefix);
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

// The workbook's own value of one cell (undefined when it has none), read from its column without
// building INITIAL_VALUES.
function initialCellValue(cellId) {
  if (!_storedColumnsInUse()) {
    const values = typeof INITIAL_VALUES !== 'undefined' && INITIAL_VALUES ? INITIAL_VALUES : {};
    return Object.prototype.hasOwnProperty.call(values, cellId) ? values[cellId] : undefined;
  }
  const parts = /^(\d+_[A-Z]+)\d+$/.exec(cellId);
  const entry = parts ? (storedColumnEntries(parts[1]) || []).find(([key]) => key === cellId) : null;
  return entry ? entry[1] : undefined;
}
