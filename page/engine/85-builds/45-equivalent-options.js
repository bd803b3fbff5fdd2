// Options of a search part that the goal cannot tell apart, found from the formula graph: the
// formulas only one part reaches compute from that part's cells and the workbook's constants
// alone, so two options giving the same values at the edge of those formulas (what other formulas
// read of them) and the same blessing share give every build the same goal value. The search then
// tries one option of each such group, and the groups are opened again in its results; exact,
// since no value is guessed.

// The cells a part's options write; the main hand's also holds the penetration factor when the
// target holds it at the weapon's rate.
function _partWrites(part, target) {
  const writes = new Set();
  for (const option of part.options) for (const [id] of option.change.cells || []) writes.add(id);
  if (target && target.holdPenetration && writes.has('0_H8')) writes.add(PENETRATION_FACTOR_CELL);
  return writes;
}

// The blessable slots a part's options write or switch.
function _partBlessSlots(part) {
  const slots = new Set();
  for (const option of part.options) {
    for (const [id] of option.change.cells || []) if (Object.prototype.hasOwnProperty.call(BLESS_TYPE_CELL, id)) slots.add(id);
    for (const [id] of option.change.blessings || []) slots.add(id);
  }
  return Array.from(slots);
}

// The space with one option per group of options the goal cannot tell apart, for each part the
// groups (original option indices, the representative first; option 0 stays option 0), and the
// cost of a part's change (the formulas it reaches). `only`: the formulas to rerun (see
// formulaMaskOf), which must cover every cell the goal is computed from.
// A graph with cycles is left whole (one group per option).
function reduceSearchSpace(base, space, goal, only) {
  const whole = { space, groups: space.parts.map((part) => part.options.map((_, i) => [i])), cost: space.parts.map(() => 0) };
  if (!formulaGraphIsAcyclic()) return whole;
  const target = base.build.target;
  const goalCells = new Set(goal.cells.map(([id]) => id));
  const relevant = cellsUpstream(goalCells);
  const writes = space.parts.map((part) => _partWrites(part, target));
  const blessSlots = space.parts.map(_partBlessSlots);
  // How many varying sources reach each formula: every part, and the blessing cells when any part
  // moves them (their totals are shared by the slots; each slot's share is part of its signature).
  const reach = space.parts.map((_, p) => formulasDownstream(writes[p]));
  const reachCount = new Map();
  const count = (formulas) => formulas.forEach((f) => reachCount.set(f, (reachCount.get(f) || 0) + 1));
  reach.forEach(count);
  if (blessSlots.some((slots) => slots.length)) count(formulasDownstream(BLESSING_BONUS_CELLS.map(([id]) => id)));

  const parts = [];
  const groups = [];
  space.parts.forEach((part, p) => {
    const owned = new Set(Array.from(reach[p]).filter((f) => reachCount.get(f) === 1));
    // The edge: cells of the part (written or owned) that count for the goal and are a goal cell
    // or read by a formula the part does not own.
    const edge = Array.from(writes[p]).concat(Array.from(owned)).filter((id) => relevant.has(id)
      && (goalCells.has(id) || Array.from(REVERSE_DEPS[id] || []).some((f) => !owned.has(f))));
    const byKey = new Map();
    const partGroups = [];
    part.options.forEach((option, i) => {
      const evaluated = evaluateBuildChange(base, option.change, only);
      const signature = edge.map((id) => evaluated.get(id));
      if (blessSlots[p].length) {
        const blessed = evaluated.build.blessed.filter((id) => blessSlots[p].includes(id));
        signature.push(blessingBonusTotals(blessed, (id) => evaluated.get(id)));
      }
      const key = JSON.stringify(signature, (k, v) => (typeof v === 'number' && !Number.isFinite(v) ? String(v) : v));
      if (byKey.has(key)) byKey.get(key).push(i);
      else {
        const group = [i];
        byKey.set(key, group);
        partGroups.push(group);
      }
    });
    groups.push(partGroups);
    parts.push({ options: partGroups.map((group) => part.options[group[0]]) });
  });
  return { space: { parts }, groups, cost: reach.map((formulas) => formulas.size) };
}

// Results over the reduced space opened into builds of the whole space, best first, at most
// `limit`: each result's builds (its groups' members in every combination) share its value, and
// come out fewest changes first (option 0 where a group holds it, the representatives first).
function expandReducedResults(results, groups, limit) {
  const out = [];
  for (const result of results) {
    if (out.length >= limit) break;
    const members = result.choice.map((i, p) => groups[p][i]);
    for (const choice of _membersByChanges(members, limit - out.length)) out.push({ choice, value: result.value });
  }
  return out;
}

// Up to `limit` combinations of one member per part, by how many parts leave option 0: first
// every part that can keep option 0 keeps it, then one of them changes, then two, and so on.
function _membersByChanges(members, limit) {
  const out = [];
  const canKeep = [];
  members.forEach((group, p) => {
    if (group.includes(0) && group.length > 1) canKeep.push(p);
  });
  const product = (sets, at, choice) => {
    if (out.length >= limit) return;
    if (at === sets.length) {
      out.push(choice.slice());
      return;
    }
    for (const i of sets[at]) {
      choice[at] = i;
      product(sets, at + 1, choice);
    }
  };
  const changing = (k, from, chosen) => {
    if (out.length >= limit) return;
    if (chosen.length === k) {
      const moved = new Set(chosen);
      const sets = members.map((group, p) => (moved.has(p) ? group.filter((i) => i !== 0) : group.includes(0) ? [0] : group));
      product(sets, 0, new Array(members.length));
      return;
    }
    for (let c = from; c < canKeep.length; c++) changing(k, c + 1, chosen.concat(canKeep[c]));
  };
  for (let k = 0; k <= canKeep.length && out.length < limit; k++) changing(k, 0, []);
  return out;
}
