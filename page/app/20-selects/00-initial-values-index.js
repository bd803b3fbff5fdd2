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

var INITIAL_VALUES_INDEX = buildInitialValuesIndex(typeof INITIAL_VALUES !== 'undefined' ? INITIAL_VALUES : {});
