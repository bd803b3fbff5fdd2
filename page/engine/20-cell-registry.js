// The cell registry: current value of every workbook cell by id ('0_B69'), plus the pet bonus
// ('0_PET_…') and blessing ('0_BLESS_…') cells. An id without an entry is empty (get → undefined).
// A registry may stand on a read-only base that answers every id it has no entry of its own for:
// an evaluated build is its own small layer over the workbook's constants, never a copy of them.
var CellRegistry = class CellRegistry {
  constructor(base) {
    this.cells = new Map(); // id → value, in insertion order (the registry's own entries)
    this.listeners = new Map(); // id → Set of callbacks (id, value)
    this.base = base || null; // answers ids without an own entry; null for a registry of its own
    this.readOnly = false; // set on evaluated builds and the constants: set and init refuse
  }

  // Stores every entry of a map (plain object or Map) in its order, overwriting equal ids.
  init(values) {
    if (!values) return;
    if (this.readOnly) throw new TypeError('CellRegistry: a read-only registry cannot be written');
    if (values instanceof Map) {
      for (const [id, value] of values) this.cells.set(id, value);
      return;
    }
    // Keys and an indexed loop: on the 19,000-cell workbook map this is several times quicker at
    // start than building Object.entries' pairs.
    const ids = Object.keys(values);
    for (let i = 0; i < ids.length; i++) this.cells.set(ids[i], values[ids[i]]);
  }

  get(id) {
    const value = this.cells.get(id);
    // An own entry wins, even one holding undefined; only a registry with a base looks further.
    if (value !== undefined || this.base === null || this.cells.has(id)) return value;
    return this.base.get(id);
  }

  // No check, no notification, no recalculation: the engine's input path schedules that.
  set(id, value) {
    if (this.readOnly) throw new TypeError('CellRegistry: a read-only registry cannot be written');
    this.cells.set(id, value);
  }

  // Forgets the registry's own entry of `id`, so it reads as never written (or from the base).
  remove(id) {
    if (this.readOnly) throw new TypeError('CellRegistry: a read-only registry cannot be written');
    this.cells.delete(id);
  }

  onChange(id, callback) {
    let set = this.listeners.get(id);
    if (!set) this.listeners.set(id, (set = new Set()));
    set.add(callback);
  }

  notify(id) {
    const set = this.listeners.get(id);
    if (!set) return;
    const value = this.get(id);
    for (const callback of set) callback(id, value);
  }
};

// A new registry holding a copy of every entry of `source` (the main registry by default), in its
// order, without listeners. Used to keep the result of an evaluation apart from the live cells.
function snapshotReg(source) {
  const from = source || reg;
  const copy = new CellRegistry();
  for (const [id, value] of from.cells) copy.set(id, value);
  return copy;
}
