// Start of the engine when the page loads: fill the registry, bring the equipment catalogue into
// the workbook's tables, index every table, then build the dependency graph of the formulas.
// With the page's compact data (page/workbook/) the registry and the index are filled from its
// arrays, and the formulas' read sets come with the formulas block; INITIAL_VALUES and
// LOOKUP_TABLES are then only built when something reads them, the tables with the catalogue's
// rewrite applied, so they read exactly as if it had been done here.

// The stored data answers for INITIAL_VALUES / LOOKUP_TABLES while nothing has replaced them.
function _storedDataInUse(store) {
  return typeof store !== 'undefined' && store !== null && !store.isReplaced();
}

function _fillRegistryAtLoad(registry) {
  if (_storedDataInUse(typeof _storedInitialValues === 'undefined' ? null : _storedInitialValues)) {
    const ids = storedCellIds();
    for (let i = 0; i < ids.length; i++) registry.cells.set(ids[i], _STORED_CELL_VALUES[i]);
  } else {
    registry.init(typeof INITIAL_VALUES !== 'undefined' ? INITIAL_VALUES : {});
  }
}

function _indexTablesAtLoad() {
  const store = typeof _storedLookupTables === 'undefined' ? null : _storedLookupTables;
  if (!_storedDataInUse(store) || store.isBuilt()) {
    if (typeof syncEquipmentToLookupTables === 'function') syncEquipmentToLookupTables();
    buildVlookupCache();
    return;
  }
  indexStoredTables(_STORED_TABLES);
  if (typeof equipmentTableRewrites !== 'function') return;
  const storedRows = (key) => (Object.prototype.hasOwnProperty.call(_STORED_TABLES, key) ? storedTableRows(_STORED_TABLES[key]) : null);
  for (const [key, rows] of equipmentTableRewrites(storedRows)) indexTableRows(key, rows);
  _lookupTablesAfterBuild.push(syncEquipmentToLookupTables);
}

var reg = new CellRegistry();
_fillRegistryAtLoad(reg);
_indexTablesAtLoad();
buildDependencyGraph(typeof _BUILT_READ_SETS !== 'undefined' ? _BUILT_READ_SETS : null);
