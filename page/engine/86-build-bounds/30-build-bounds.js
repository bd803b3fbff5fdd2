// Bounds of a goal over every build a search may still reach: the parts decided so far hold their
// chosen option, each open part any of its options. The cells an open part writes hold the set of
// its options' values, the blessing cells the sum of each slot's possible shares, the penetration
// rate held for the main hand every rate its weapons give, and every formula those reach runs
// over abstract values (20-abstract-formulas.js); the rest reads the evaluated build as it is.
// A bound contains the true value of every completion, so a search may drop a branch whose bound
// cannot beat what it already holds.

// A stat of the blessing totals at 0 for every stat, for a slot that adds nothing.
function _noBlessing() {
  return blessingBonusTotals([], () => undefined);
}

// Formulas computing `ids`, in an order where each comes after the formulas it reads.
function _formulasUpstreamInOrder(ids) {
  const byId = new Map(ALL_FORMULAS.map((f) => [f.id, f]));
  const order = [];
  const seen = new Set();
  const visit = (id) => {
    if (seen.has(id) || !byId.has(id)) return;
    seen.add(id);
    for (const dep of FORMULA_DEPS[id] || []) visit(dep);
    order.push(byId.get(id));
  };
  for (const id of ids) visit(id);
  return order;
}

// Formula ids reached from `ids` through the cells that read them.
function _formulasReached(ids) {
  const seen = new Set();
  const queue = Array.from(ids);
  while (queue.length) {
    for (const f of REVERSE_DEPS[queue.pop()] || []) {
      if (seen.has(f)) continue;
      seen.add(f);
      queue.push(f);
    }
  }
  return seen;
}

// What each part may write: per cell the values its options give, and whether some option leaves
// the cell as the build has it.
function _partCellValues(part) {
  const byCell = new Map();
  const optionCells = part.options.map((option) => new Map((option.change && option.change.cells) || []));
  for (const cells of optionCells) for (const [id] of cells) if (!byCell.has(id)) byCell.set(id, { values: [], kept: false });
  for (const [id, entry] of byCell) {
    for (const cells of optionCells) {
      if (cells.has(id)) entry.values.push(cells.get(id));
      else entry.kept = true;
    }
  }
  return { byCell, optionCells };
}

// The blessable item cells a part's options write (the item or its type) or bless and unbless.
function _boundBlessSlots(part, writes) {
  const slots = new Set();
  for (const slot of Object.keys(BLESS_TYPE_CELL)) {
    if (writes.has(slot) || writes.has(BLESS_TYPE_CELL[slot])) slots.add(slot);
  }
  for (const option of part.options) for (const [slot] of (option.change && option.change.blessings) || []) slots.add(slot);
  return slots;
}

// Bounds for a search over `space` of the cells `ids` (the goal's and the limits' cells), from the
// evaluated build `base`; null when the formulas' trees are not in the page or the workbook has a
// cycle (no bounds then). A formula only one part reaches computes from that part's cells and
// what no part moves, so its values per option are known at once: an open part gives it the set
// of them (exact per-option tables), and only the formulas several parts reach are run abstractly.
function makeBuildBounds(space, ids, base) {
  if (!formulaTreesAvailable() || !formulaGraphIsAcyclic()) return null;
  const order = _formulasUpstreamInOrder(ids);
  const relevant = new Set(order.map((f) => f.id));
  const blessCells = BLESSING_BONUS_CELLS.map(([id]) => id);
  const petCells = PET_BONUS_CELLS.map(([id]) => id);
  const parts = space.parts.map((part) => {
    const { byCell, optionCells } = _partCellValues(part);
    const writes = new Set(byCell.keys());
    const blessSlots = _boundBlessSlots(part, writes);
    const pets = part.options.some((option) => option.change && option.change.pets && option.change.pets.length);
    const sources = new Set(writes);
    if (blessSlots.size) blessCells.forEach((id) => sources.add(id));
    if (pets) petCells.forEach((id) => sources.add(id));
    if (writes.has('0_H8')) sources.add(PENETRATION_FACTOR_CELL);
    const reached = _formulasReached(sources);
    if (writes.has('0_H8')) reached.add(PENETRATION_FACTOR_CELL);
    return { part, byCell, optionCells, blessSlots, pets, reached: new Set([...reached].filter((id) => relevant.has(id))) };
  });
  // How many moving sources reach each formula: every part, and the blessing and pet cells when
  // any part moves them (their totals are shared by the slots).
  const reachCount = new Map();
  const count = (formulas) => formulas.forEach((f) => reachCount.set(f, (reachCount.get(f) || 0) + 1));
  parts.forEach((p) => count(p.reached));
  if (parts.some((p) => p.blessSlots.size)) count(_formulasReached(blessCells));
  if (parts.some((p) => p.pets)) count(_formulasReached(petCells));
  for (const p of parts) {
    p.owned = new Map();
    // Per-option values hold when every option writes every cell of the part (the page's parts
    // do: an option sets its part whole).
    const whole = ![...p.byCell.values()].some((entry) => entry.kept);
    const owned = [...p.reached].filter((id) => reachCount.get(id) === 1);
    if (whole && p.blessSlots.size) p.blessShares = _partBlessingShares(p, base);
    if (!owned.length || !base || !whole) continue;
    const values = owned.map(() => []);
    for (const option of p.part.options) {
      const evaluated = evaluateBuildChange(base, option.change);
      owned.forEach((id, k) => values[k].push(evaluated.get(id)));
    }
    owned.forEach((id, k) => p.owned.set(id, abstractSetOf(values[k])));
  }
  return { order, parts, blessCells, petCells };
}

// Per blessable slot of a part, per blessing stat, what the slot may add over the part's options
// (each option writes the slot's item and type; a blessing it does not edit stays as `base` has it).
function _partBlessingShares(p, base) {
  const out = new Map();
  const blessedNow = new Set(base ? base.build.blessed : []);
  for (const slot of p.blessSlots) {
    const shares = p.part.options.map((option, i) => {
      const cells = p.optionCells[i];
      const edit = ((option.change && option.change.blessings) || []).filter(([s]) => s === slot).pop();
      if (!edit && !blessedNow.has(slot)) return _noBlessing();
      return _blessingShare(slot, edit ? edit[1] : true, (id) => (cells.has(id) ? cells.get(id) : base.get(id)));
    });
    out.set(slot, new Map(BLESSING_BONUS_CELLS.map(([, key]) => [key, abstractSetOf(shares.map((share) => share[key]))])));
  }
  return out;
}

function _blessingShare(slot, blessed, cell) {
  return blessed ? blessingBonusTotals([slot], cell) : _noBlessing();
}

// The blessing cells when open parts move blessable slots: per stat, the sum over the slots of
// what each may add.
function _abstractBlessingCells(bounds, evaluated, openParts, abs) {
  const owner = new Map();
  for (const p of openParts) for (const slot of p.blessSlots) owner.set(slot, p);
  if (owner.size === 0) return;
  const totals = {};
  const add = (key, value) => {
    totals[key] = totals[key] ? abstractBinary('+', totals[key], value) : value;
  };
  const blessedNow = new Set(evaluated.build.blessed);
  for (const slot of Object.keys(BLESS_TYPE_CELL)) {
    const p = owner.get(slot);
    if (p && p.blessShares && p.blessShares.has(slot)) {
      for (const [, key] of BLESSING_BONUS_CELLS) add(key, p.blessShares.get(slot).get(key));
      continue;
    }
    const shares = [];
    if (!p) shares.push(_blessingShare(slot, blessedNow.has(slot), (id) => evaluated.get(id)));
    else {
      p.part.options.forEach((option, i) => {
        const cells = p.optionCells[i];
        const edit = ((option.change && option.change.blessings) || []).filter(([s]) => s === slot).pop();
        const blessed = edit ? edit[1] : blessedNow.has(slot);
        shares.push(_blessingShare(slot, blessed, (id) => (cells.has(id) ? cells.get(id) : evaluated.get(id))));
      });
    }
    for (const [, key] of BLESSING_BONUS_CELLS) add(key, abstractSetOf(shares.map((share) => share[key])));
  }
  for (const [id, key] of BLESSING_BONUS_CELLS) abs.set(id, totals[key]);
}

// What every cell of the bounded ones may hold over the completions of `evaluated` (an evaluated
// build holding option 0 of every open part) with the parts `open` (indices) still open: a
// function of a cell id giving its abstract value.
function abstractBuildCells(bounds, evaluated, open) {
  const abs = new Map();
  const openParts = open.map((p) => bounds.parts[p]);
  const dirty = new Set();
  for (const p of openParts) {
    for (const id of p.reached) dirty.add(id);
    for (const [id, value] of p.owned) abs.set(id, value);
    for (const [id, entry] of p.byCell) {
      const values = entry.kept ? entry.values.concat([evaluated.get(id)]) : entry.values;
      abs.set(id, abstractSetOf(values));
    }
    if (p.pets) for (const id of bounds.petCells) abs.set(id, abstractRange(-Infinity, Infinity, false));
  }
  _abstractBlessingCells(bounds, evaluated, openParts, abs);
  const get = (id) => (abs.has(id) ? abs.get(id) : abstractOne(evaluated.get(id)));
  const target = evaluated.build.target;
  const mainHand = target.holdPenetration ? openParts.find((p) => p.byCell.has('0_H8')) : null;
  for (const f of bounds.order) {
    if (!dirty.has(f.id) || abs.has(f.id)) continue;
    if (mainHand && f.id === PENETRATION_FACTOR_CELL) {
      abs.set(f.id, _abstractHeldPenetration(abs.get('0_H8'), target, () => abstractFormulaValue(f, get)));
      continue;
    }
    abs.set(f.id, abstractFormulaValue(f, get));
  }
  return get;
}

// The rate held for each main-hand weapon the build may hold; a weapon without a rate in the
// dungeon lets the formula compute it.
function _abstractHeldPenetration(weapons, target, formula) {
  if (!weapons.s) return ABSTRACT_ANY;
  const rates = weapons.s.map((weapon) => buildPenetrationRate(weapon, target));
  const held = rates.filter((rate) => rate !== null);
  return abstractJoin(held.length ? abstractSetOf(held) : null, rates.includes(null) ? formula() : null);
}

// { lo, hi } of the weighted sum of `cells` ([[cell, weight]…]) over the abstract cells `get`,
// each cell counted as goalValue counts it (a cell without a finite number counts 0).
function boundWeightedCells(get, cells) {
  let lo = 0;
  let hi = 0;
  for (const [id, weight] of cells) {
    if (weight === 0) continue;
    const r = abstractCountedNumber(get(id));
    const a = weight * r.lo;
    const b = weight * r.hi;
    lo += Math.min(a, b);
    hi += Math.max(a, b);
  }
  return { lo: lo !== lo ? -Infinity : lo, hi: hi !== hi ? Infinity : hi };
}
