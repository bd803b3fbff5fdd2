// Recalculation of the main registry: the full evaluation (every formula, pass after pass until
// no value changes) and the dirty evaluation (only the formulas downstream of changed cells).

var NUMERIC_EPSILON = 1e-9; // a full pass counts numbers closer than this as unchanged
const MAX_EVALUATION_PASSES = 10; // the graph settles in at most seven passes in registration order

// Runs one formula on the main registry and stores its result: a throw, empty or NaN stores 0.
// Returns the value the cell held before.
function _evaluateFormulaInto(f) {
  const before = reg.get(f.id);
  let value;
  try {
    value = f.eval(reg);
  } catch (e) {
    console.warn('Formula error:', f.id, e);
    value = undefined;
  }
  if (value === undefined || value === null || (typeof value === 'number' && Number.isNaN(value))) value = 0;
  reg.set(f.id, value);
  return before;
}

function _differsBeyondEpsilon(before, after) {
  if (typeof before === 'number' && typeof after === 'number') return Math.abs(before - after) > NUMERIC_EPSILON;
  return before !== after;
}

// Every formula in evaluation order, each result stored at once for the formulas after it,
// repeated until a pass changes nothing (at most 10 passes). Returns the main registry.
function evaluateAllFull() {
  let passes = 0;
  let changed = true;
  while (changed && passes < MAX_EVALUATION_PASSES) {
    changed = false;
    for (let i = 0; i < ALL_FORMULAS.length; i++) {
      const f = ALL_FORMULAS[i];
      const before = _evaluateFormulaInto(f);
      if (!changed && _differsBeyondEpsilon(before, reg.get(f.id))) changed = true;
    }
    passes++;
  }
  if (changed) console.warn('evaluateAllFull: max iterations reached without convergence');
  return reg;
}

// Formula ids downstream of the trigger cells, walking REVERSE_DEPS breadth first.
function _collectDirtyFormulas(triggerCells) {
  const dirty = new Set();
  const visited = new Set();
  const queue = triggerCells.slice();
  for (let head = 0; head < queue.length; head++) {
    const id = queue[head];
    if (visited.has(id)) continue;
    visited.add(id);
    const readers = REVERSE_DEPS[id];
    if (!readers) continue;
    for (const formulaId of readers) {
      if (!dirty.has(formulaId)) {
        dirty.add(formulaId);
        queue.push(formulaId);
      }
    }
  }
  return dirty;
}

// Recomputes only the formulas downstream of the changed cells, in evaluation order, pass after
// pass until no value changes exactly (at most 10 passes, silently). Without triggers or without
// a graph it is a full evaluation.
function evaluateAllDirtyMulti(triggerCells) {
  if (!triggerCells || triggerCells.length === 0 || ALL_FORMULAS.length === 0) {
    evaluateAllFull();
    return;
  }
  const dirty = _collectDirtyFormulas(triggerCells);
  const order = ALL_FORMULAS.filter((f) => dirty.has(f.id));
  let passes = 0;
  let changed = true;
  while (changed && passes < MAX_EVALUATION_PASSES) {
    changed = false;
    for (let i = 0; i < order.length; i++) {
      const f = order[i];
      if (_evaluateFormulaInto(f) !== reg.get(f.id)) changed = true;
    }
    passes++;
  }
}

// Full evaluation with one formula held out: `value` is stored in its cell and stays there, so
// every formula reading the cell uses it (the comparison's penetration rate in '3_AF15'). The
// formula goes back to its place in the evaluation order afterwards, even if evaluation throws.
function evaluateAllFullHolding(formulaId, value) {
  const at = ALL_FORMULAS.findIndex((f) => f.id === formulaId);
  const held = at >= 0 ? ALL_FORMULAS.splice(at, 1)[0] : null;
  try {
    reg.set(formulaId, value);
    return evaluateAllFull();
  } finally {
    if (held) ALL_FORMULAS.splice(at, 0, held);
  }
}
