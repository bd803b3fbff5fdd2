// Start of the engine when the page loads: fill the registry, bring the equipment catalogue into
// the workbook's tables, index every table, then build the dependency graph of the formulas.
// With the page's compact data (page/workbook/) the registry and the index are filled from its
// arrays (the equipment tables as the catalogue rewrites them, written at build time), and the
// formulas' read sets come with the formulas block; INITIAL_VALUES and LOOKUP_TABLES are then only
// built when something reads them, the tables with the catalogue's rewrite applied, so they read
// exactly as if it had been done here.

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
  const withCatalogue = typeof syncEquipmentToLookupTables === 'function';
  if (!_storedDataInUse(store) || store.isBuilt()) {
    if (withCatalogue) syncEquipmentToLookupTables();
    buildVlookupCache();
    return;
  }
  indexStoredTables(_STORED_TABLES, withCatalogue ? _STORED_TABLE_REWRITES : {});
  if (withCatalogue) _lookupTablesAfterBuild.push(syncEquipmentToLookupTables);
}

var reg = new CellRegistry();
_fillRegistryAtLoad(reg);
_indexTablesAtLoad();
buildDependencyGraph(typeof _BUILT_READ_SETS !== 'undefined' ? _BUILT_READ_SETS : null);
