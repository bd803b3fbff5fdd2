// Start of the engine when the page loads: fill the registry, bring the equipment catalogue into
// the workbook's tables, index every table, then build the dependency graph of the formulas.
// With the page's compact data (page/workbook/) the registry and the index are filled from its
// arrays (the equipment tables as the catalogue rewrites them, written at build time), and the
// formulas' read sets come with the formulas block; INITIAL_VALUES and LOOKUP_TABLES are then only
// built when something reads them, the tables with the catalogue's rewrite applied, so they read
// exactly as if it had been done here.

// The page's compact data (page/workbook/) is loaded; tests may load the readable game data instead.
const _withStoredData = typeof storedInitialValuesInUse === 'function';

function _fillRegistryAtLoad(registry) {
  if (_withStoredData && storedInitialValuesInUse()) {
    const ids = storedCellIds();
    const values = storedCellValues();
    for (let i = 0; i < ids.length; i++) registry.cells.set(ids[i], values[i]);
  } else {
    registry.init(typeof INITIAL_VALUES !== 'undefined' ? INITIAL_VALUES : {});
  }
}

function _indexTablesAtLoad() {
  const withCatalogue = typeof syncEquipmentToLookupTables === 'function';
  if (!_withStoredData || !storedLookupTablesPending()) {
    if (withCatalogue) syncEquipmentToLookupTables();
    buildVlookupCache();
    return;
  }
  indexStoredTables(storedTables(), withCatalogue ? storedTableRewrites() : {});
  if (withCatalogue) afterLookupTablesBuilt(syncEquipmentToLookupTables);
}

var reg = new CellRegistry();
_fillRegistryAtLoad(reg);
_indexTablesAtLoad();
buildDependencyGraph(typeof _BUILT_READ_SETS !== 'undefined' ? _BUILT_READ_SETS : null);
