// Recalculation of the main registry: the full evaluation (every formula, pass after pass until
// no value changes) and the dirty evaluation (only the formulas downstream of changed cells).

var NUMERIC_EPSILON = 1e-9; // a full pass counts numbers closer than this as unchanged
const MAX_EVALUATION_PASSES = 10; // the graph settles in at most seven passes in registration order

// One formula over `registry`: the value an evaluation stores (a throw, empty or NaN gives 0, the
// throw reported as "Formula error:"). Range sums inside it read `registry` too.
const _storedFormulaValue = (f, registry) => {
  let value;
  try {
    value = f.eval(registry);
  } catch (e) {
    console.warn('Formula error:', f.id, e);
    value = undefined;
  }
  return value === undefined || value === null || value !== value ? 0 : value; // value !== value: NaN
};

// Runs `formulas` in order over `registry`, pass after pass, each result stored at once for the
// formulas after it, until a pass changes nothing or 10 passes ran. A pass has changed when a
// number moved by more than `tolerance`, or any other value differs. Returns whether the last pass
// still changed something. One loop serves the full and the dirty evaluation of every registry;
// it keeps the registry in a local, the hot path of every recalculation.
function _runEvaluationPasses(formulas, tolerance, registry) {
  const outer = _evaluationRegistry;
  _evaluationRegistry = registry;
  try {
    let passes = 0;
    let changed = true;
    while (changed && passes < MAX_EVALUATION_PASSES) {
      changed = false;
      for (let i = 0; i < formulas.length; i++) {
        const f = formulas[i];
        const before = registry.get(f.id);
        const value = _storedFormulaValue(f, registry);
        registry.set(f.id, value);
        if (!changed && before !== value) {
          changed = tolerance > 0 && typeof before === 'number' && typeof value === 'number'
            ? Math.abs(before - value) > tolerance
            : true;
        }
      }
      passes++;
    }
    return changed;
  } finally {
    _evaluationRegistry = outer;
  }
}

// The value `formula` gives over `registry` (any object answering get(id)), without storing it:
// what an evaluation of that registry would store in the formula's cell.
function evaluateFormulaOn(formula, registry) {
  const outer = _evaluationRegistry;
  _evaluationRegistry = registry;
  try {
    return _storedFormulaValue(formula, registry);
  } finally {
    _evaluationRegistry = outer;
  }
}

// Every formula in evaluation order until nothing changes by more than NUMERIC_EPSILON, at most
// 10 passes, over `registry` (the main registry when none is given). Returns that registry.
// The tolerance serves a graph with a cycle only. Without one, passes go on until nothing changes
// at all: a pass that moved a cell by less than the tolerance may have run a formula before that
// cell with its old value, so stopping there would leave values that depend on what the cells held
// before (another build's results, or none) instead of on the build alone.
function evaluateAllFull(registry) {
  const target = registry || reg;
  const tolerance = formulaGraphIsAcyclic() ? 0 : NUMERIC_EPSILON;
  if (_runEvaluationPasses(ALL_FORMULAS, tolerance, target)) {
    console.warn('evaluateAllFull: max iterations reached without convergence');
  }
  return target;
}

// True while the dependency graph has no edge: not built yet, no formulas, or none reads a cell.
function _graphHasNoEntries() {
  for (const id in REVERSE_DEPS) return false;
  return true;
}

// Recomputes only the formulas downstream of the changed cells, over `registry` (the main registry
// when none is given): each once, in dependency order (evaluateInDependencyOrder); in a workbook
// with a cycle, in evaluation order, pass after pass until no value changes exactly (at most 10
// passes, silently). Without triggers or with an empty graph it is a full evaluation.
function evaluateAllDirtyMulti(triggerCells, registry) {
  const target = registry || reg;
  const triggers = !triggerCells ? [] : Array.isArray(triggerCells) ? triggerCells : Array.from(triggerCells);
  if (triggers.length === 0 || _graphHasNoEntries()) {
    evaluateAllFull(target);
    return;
  }
  if (formulaGraphIsAcyclic()) {
    evaluateInDependencyOrder(triggers, target);
    return;
  }
  const dirty = formulasDownstream(triggers);
  _runEvaluationPasses(_graphFormulas.filter((f) => dirty.has(f.id)), 0, target);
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
