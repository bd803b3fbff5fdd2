// Start of the engine when the page loads: fill the registry, bring the equipment catalogue into
// the workbook's tables, index every table, then build the dependency graph of the formulas.

var reg = new CellRegistry();
reg.init(typeof INITIAL_VALUES !== 'undefined' ? INITIAL_VALUES : {});
if (typeof syncEquipmentToLookupTables === 'function') syncEquipmentToLookupTables();
buildVlookupCache();
buildDependencyGraph();
