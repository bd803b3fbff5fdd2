// The cell registry: current value of every workbook cell by id ('0_B69'), plus the pet bonus
// ('0_PET_…') and blessing ('0_BLESS_…') cells. An id without an entry is empty (get → undefined).
var CellRegistry = class CellRegistry {
  constructor() {
    this.cells = new Map(); // id → value, in insertion order
    this.listeners = new Map(); // id → Set of callbacks (id, value)
  }

  // Stores every entry of a map (plain object or Map) in its order, overwriting equal ids.
  init(values) {
    if (!values) return;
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
    return this.cells.get(id);
  }

  // No check, no notification, no recalculation: the engine's input path schedules that.
  set(id, value) {
    this.cells.set(id, value);
  }

  onChange(id, callback) {
    let set = this.listeners.get(id);
    if (!set) this.listeners.set(id, (set = new Set()));
    set.add(callback);
  }

  notify(id) {
    const set = this.listeners.get(id);
    if (!set) return;
    const value = this.cells.get(id);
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
