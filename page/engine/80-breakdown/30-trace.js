// Tracing one formula over a registry: the cells it reads (range sums included) and the lookups it
// makes, recorded while the very formula runs, so a breakdown lists what this evaluation used and
// nothing else. Lookups are seen through the engine's lookup watcher, which is off otherwise.

let _formulaByCell = null; // cell id → formula record, from FORMULAS (which never loses a record)

// The formula record writing `id`, or null for a cell without a formula.
function formulaOfCell(id) {
  if (_formulaByCell === null) {
    _formulaByCell = new Map();
    const lists = typeof FORMULAS !== 'undefined' && FORMULAS ? [FORMULAS.sheet3, FORMULAS.sheet0, FORMULAS.sheet1] : [];
    for (const list of lists) for (const f of list || []) _formulaByCell.set(f.id, f);
  }
  return _formulaByCell.get(id) || null;
}

// Runs `formula` over `registry` (any object answering get(id)) and returns
// { value: what an evaluation stores, reads: [cell ids in the order first read], lookups: [the
// engine's lookup reports in call order], order: reads and lookups as they happened ({ cell } or
// { lookup } entries) }. Nothing is written.
function traceFormula(formula, registry) {
  const reads = [];
  const order = [];
  const seen = new Set();
  const recorder = {
    get(id) {
      if (!seen.has(id)) {
        seen.add(id);
        reads.push(id);
        order.push({ cell: id });
      }
      return registry.get(id);
    },
  };
  const lookups = [];
  const outer = watchLookups((report) => {
    lookups.push(report);
    order.push({ lookup: report });
  });
  let value;
  try {
    value = evaluateFormulaOn(formula, recorder);
  } finally {
    watchLookups(outer);
  }
  return { value, reads, lookups, order };
}
