// Builds evaluated beside the main registry. A build is a small layer of its own cells (inputs,
// pet and blessing cells, formula results) over the workbook's constant cells, which every layer
// shares and none copies. A new build runs each formula once in dependency order; a change of a
// few cells reruns only the formulas that read a cell whose value changed, transitively. Neither
// reads nor writes the main registry. Both end on the values a full evaluation settles on: every
// formula is a function of its read set alone, and each runs after everything it reads.

// Per dependency graph, shared by every layer built on it:
//   slotOf    cell id → slot; the formula at dependency position p has slot p, inputs follow
//   formulas  the formulas in dependency order (formulas.length slots are formula cells)
//   readers   per slot, the dependency positions of the formulas that read it
//   blank     per slot, what a layer holds before any write: the workbook's value, or empty
//   acyclic   false only for a workbook with a cycle, which is then evaluated pass by pass
let _buildLayout = null;
let _workbookConstants = null; // the read-only base of every layer, filled on first use
let _changeMarks = new Uint32Array(0); // per dependency position: the change walk that marked it
let _changeWalk = 0;

// The workbook's stored cells, read-only; built once, the first time a build is evaluated.
function workbookConstants() {
  if (_workbookConstants === null) {
    const constants = new CellRegistry();
    constants.init(typeof INITIAL_VALUES !== 'undefined' ? INITIAL_VALUES : {});
    constants.readOnly = true;
    _workbookConstants = constants;
  }
  return _workbookConstants;
}

function _layoutOfGraph() {
  const order = _formulaOrder();
  if (_buildLayout !== null && _buildLayout.order === order) return _buildLayout;
  const constants = workbookConstants();
  const formulas = order.formulas;
  const slotOf = new Map();
  const ids = [];
  const addSlot = (id) => {
    if (slotOf.has(id)) return;
    slotOf.set(id, ids.length);
    ids.push(id);
  };
  for (const f of formulas) addSlot(f.id);
  for (const f of formulas) for (const id of FORMULA_DEPS[f.id] || []) addSlot(id);
  const readerLists = ids.map(() => []);
  formulas.forEach((f, position) => {
    for (const id of FORMULA_DEPS[f.id] || []) readerLists[slotOf.get(id)].push(position);
  });
  _buildLayout = {
    order,
    constants,
    formulas,
    slotOf,
    ids,
    readers: readerLists.map((list) => Int32Array.from(list)),
    blank: ids.map((id, slot) => (slot < formulas.length ? undefined : constants.get(id))),
    acyclic: order.acyclic,
  };
  return _buildLayout;
}

// A layer answers get(id) like a registry: its slots, then cells no formula reads (`extra`), then
// the workbook's constants. `holds` lists the dependency positions of formulas held at a value.
function _newLayer(layout, values, extra, holds) {
  return { layout: layout, values: values, extra: extra, holds: holds, get: _layerGet, set: _layerSet };
}

function _layerGet(id) {
  const slot = this.layout.slotOf.get(id);
  if (slot !== undefined) return this.values[slot];
  if (this.extra !== null && this.extra.has(id)) return this.extra.get(id);
  return this.layout.constants.get(id);
}

// Only the pass-by-pass evaluation of a workbook with a cycle writes through here.
function _layerSet(id, value) {
  this.values[this.layout.slotOf.get(id)] = value;
}

// Pairs of a build's cells from a list of [id, value] pairs, a Map (anything iterable over pairs)
// or a plain object (its own keys).
function _cellPairs(cells) {
  if (!cells) return [];
  if (Array.isArray(cells)) return cells;
  if (typeof cells[Symbol.iterator] === 'function') return Array.from(cells);
  return Object.keys(cells).map((id) => [id, cells[id]]);
}

function _evaluatedRegistry(layer) {
  const registry = new CellRegistry(layer);
  registry.readOnly = true;
  return registry;
}

function _layerOfEvaluation(evaluated) {
  const layer = evaluated && evaluated.base;
  if (!layer || layer.get !== _layerGet) throw new TypeError('not an evaluated build');
  return layer;
}

// Writes an input cell into a layer; returns its slot when formulas read it and its value changed,
// else -1 (unchanged, or a cell no formula reads, kept among the layer's extra cells).
function _writeInput(layer, id, value) {
  const slot = layer.layout.slotOf.get(id);
  if (slot === undefined) {
    if (layer.extra === null) layer.extra = new Map();
    layer.extra.set(id, value);
    return -1;
  }
  if (slot < layer.layout.formulas.length) {
    throw new TypeError('cell ' + id + ' is a formula cell: hold it at a value instead of writing it');
  }
  if (Object.is(layer.values[slot], value)) return -1;
  layer.values[slot] = value;
  return slot;
}

function _formulaSlot(layout, id) {
  const slot = layout.slotOf.get(id);
  if (slot === undefined || slot >= layout.formulas.length) throw new TypeError('cell ' + id + ' is not a formula cell');
  return slot;
}

// Every formula of the layer that is not held, once, in dependency order.
function _settleLayer(layer) {
  const layout = layer.layout;
  const outer = _evaluationRegistry;
  _evaluationRegistry = layer;
  try {
    if (!layout.acyclic) {
      _runEvaluationPasses(layout.formulas.filter((f, p) => !layer.holds.has(p)), NUMERIC_EPSILON, layer);
      return;
    }
    const formulas = layout.formulas;
    const values = layer.values;
    const holds = layer.holds;
    for (let p = 0; p < formulas.length; p++) {
      if (holds.size !== 0 && holds.has(p)) continue;
      values[p] = _storedFormulaValue(formulas[p], layer);
    }
  } finally {
    _evaluationRegistry = outer;
  }
}

// A build evaluated on its own: `inputs` are its input cells (pairs, a Map or an object), `held`
// the formula cells held at a value instead of computed (the comparison's penetration rate in
// '3_AF15'). Cells the inputs lack read as the workbook stores them. Returns a read-only registry.
function evaluateBuildCells(inputs, held) {
  const layout = _layoutOfGraph();
  const layer = _newLayer(layout, layout.blank.slice(), null, new Set());
  for (const [id, value] of _cellPairs(inputs)) _writeInput(layer, id, value);
  for (const [id, value] of _cellPairs(held)) {
    const slot = _formulaSlot(layout, id);
    layer.values[slot] = value;
    layer.holds.add(slot);
  }
  _settleLayer(layer);
  return _evaluatedRegistry(layer);
}

// The build of `evaluated` with `changes` written (pairs, a Map or an object) and the holds of
// `held` changed (a value holds the formula there, null lets it compute again). Reruns only the
// formulas reading a cell whose value changed, transitively; `evaluated` stays as it was.
// `only` (a search's narrowing, see formulaMaskOf): rerun only the formulas it marks, every one of
// which must have the formulas it reads marked too; the others keep their earlier values, so such
// an evaluation answers exactly for the marked cells alone.
function evaluateBuildCellsChange(evaluated, changes, held, only) {
  const from = _layerOfEvaluation(evaluated);
  const layout = _layoutOfGraph();
  if (from.layout !== layout) throw new TypeError('the evaluated build belongs to an earlier dependency graph');
  const holds = held ? new Set(from.holds) : from.holds;
  const layer = _newLayer(layout, from.values.slice(), from.extra === null ? null : new Map(from.extra), holds);
  const walk = _startChangeWalk(layout);
  for (const [id, value] of _cellPairs(changes)) {
    const slot = _writeInput(layer, id, value);
    if (slot >= 0) _markReaders(walk, slot);
  }
  for (const [id, value] of _cellPairs(held)) {
    const slot = _formulaSlot(layout, id);
    if (value === null) {
      holds.delete(slot);
      _markPosition(walk, slot);
      continue;
    }
    holds.add(slot);
    if (!Object.is(layer.values[slot], value)) {
      layer.values[slot] = value;
      _markReaders(walk, slot);
    }
  }
  if (!layout.acyclic) {
    _settleLayer(layer);
    return _evaluatedRegistry(layer);
  }
  const values = layer.values;
  const skip = holds.size === 0 && !only ? null : (p) => (holds.size !== 0 && holds.has(p)) || (only && only[p] === 0);
  _rerunMarked(walk, layer, skip, (p) => values[p], (p, value) => (values[p] = value));
  return _evaluatedRegistry(layer);
}

// A change walk over the formulas in dependency order: which positions are marked to rerun (a
// stamp per position, no clearing between walks) and the earliest of them.
function _startChangeWalk(layout) {
  const n = layout.formulas.length;
  if (_changeMarks.length !== n) _changeMarks = new Uint32Array(n);
  return { layout, marks: _changeMarks, stamp: ++_changeWalk, first: n };
}

function _markPosition(walk, p) {
  if (walk.marks[p] === walk.stamp) return;
  walk.marks[p] = walk.stamp;
  if (p < walk.first) walk.first = p;
}

// Marks the formulas reading `slot`.
function _markReaders(walk, slot) {
  const readers = walk.layout.readers[slot];
  for (let i = 0; i < readers.length; i++) _markPosition(walk, readers[i]);
}

// Reruns every marked formula once, in dependency order, over `registry` (read(p) and write(p, v)
// its value at position p); one whose value moved marks its readers in turn. `skip(p)`: formulas
// left as they are (held, or outside a search's narrowing); null for none.
function _rerunMarked(walk, registry, skip, read, write) {
  const formulas = walk.layout.formulas;
  const n = formulas.length;
  const outer = _evaluationRegistry;
  _evaluationRegistry = registry;
  try {
    for (let p = walk.first; p < n; p++) {
      if (walk.marks[p] !== walk.stamp || (skip !== null && skip(p))) continue;
      const value = _storedFormulaValue(formulas[p], registry);
      if (!Object.is(read(p), value)) {
        write(p, value);
        _markReaders(walk, p);
      }
    }
  } finally {
    _evaluationRegistry = outer;
  }
}

// Evaluates `registry` (the live registry when none is given) in the layers' order: with
// `changedIds`, the formulas reading one of those cells, transitively, each once and after
// everything it reads (a formula whose value stays stops the walk there); without, every formula
// once. Ends on the values the full evaluation settles on, without its repeated passes; a workbook
// with a cycle is evaluated pass by pass as before. Returns the registry.
function evaluateInDependencyOrder(changedIds, registry) {
  const target = registry || reg;
  const layout = _layoutOfGraph();
  if (!layout.acyclic) {
    if (changedIds) evaluateAllDirtyMulti(changedIds, target);
    else evaluateAllFull(target);
    return target;
  }
  const walk = _startChangeWalk(layout);
  const formulas = layout.formulas;
  if (changedIds) {
    for (const id of changedIds) {
      const slot = layout.slotOf.get(id);
      if (slot !== undefined) _markReaders(walk, slot);
    }
  } else {
    for (let p = 0; p < formulas.length; p++) _markPosition(walk, p);
  }
  const read = (p) => (changedIds ? target.get(formulas[p].id) : NaN); // NaN: every formula stores its value
  _rerunMarked(walk, target, null, read, (p, value) => target.set(formulas[p].id, value));
  return target;
}

// A mask of the formulas computing `ids` and everything they read, by position in the evaluation
// order, for evaluateBuildCellsChange's `only`; null for a workbook with a cycle (evaluated whole).
function formulaMaskOf(ids) {
  const layout = _layoutOfGraph();
  if (!layout.acyclic) return null;
  const mask = new Uint8Array(layout.formulas.length);
  const queue = Array.from(ids);
  const seen = new Set(queue);
  while (queue.length) {
    const slot = layout.slotOf.get(queue.pop());
    if (slot === undefined || slot >= layout.formulas.length) continue;
    mask[slot] = 1;
    for (const id of FORMULA_DEPS[layout.formulas[slot].id] || []) {
      if (!seen.has(id)) {
        seen.add(id);
        queue.push(id);
      }
    }
  }
  return mask;
}

// The cells a build evaluation holds in its own layer, as [id, value] pairs: every slot (formula
// results first, in dependency order), then the cells no formula reads. The workbook's constants
// beneath are not repeated.
function buildLayerCells(evaluated) {
  const layer = _layerOfEvaluation(evaluated);
  const out = layer.layout.ids.map((id, slot) => [id, layer.values[slot]]);
  if (layer.extra !== null) for (const pair of layer.extra) out.push(pair);
  return out;
}
