// The formulas in dependency order (each after every formula it reads, ties in evaluation order),
// and whether the graph has a cycle. One pass in this order settles a build at once; the full
// evaluation's pass-after-pass loop needs its numeric tolerance only where a cycle exists.

let _orderOfGraph = null; // { graph, formulas, acyclic } for the graph it was derived from

// Derived once per dependency graph (the graph's formula list identifies it).
function _formulaOrder() {
  const graph = _graphFormulas;
  if (_orderOfGraph !== null && _orderOfGraph.graph === graph) return _orderOfGraph;
  const byId = new Map();
  for (const f of graph) byId.set(f.id, f);
  const state = new Map(); // id → 1 while its readers' walk is open, 2 when placed
  const formulas = [];
  let acyclic = true;
  const place = (f) => {
    state.set(f.id, 1);
    for (const id of FORMULA_DEPS[f.id] || []) {
      const read = byId.get(id);
      if (read === undefined || read === f) {
        if (read === f) acyclic = false;
        continue;
      }
      const seen = state.get(id);
      if (seen === 1) acyclic = false;
      else if (seen === undefined) place(read);
    }
    state.set(f.id, 2);
    formulas.push(f);
  };
  for (const f of graph) if (!state.has(f.id)) place(f);
  _orderOfGraph = { graph, formulas, acyclic };
  return _orderOfGraph;
}

// True when no formula reads itself, directly or through others (the workbook's graph has none).
function formulaGraphIsAcyclic() {
  return _formulaOrder().acyclic;
}
