// The attribution of a difference on the page: the script hook explainDifference, the sides a
// shown comparison holds, and the numbers the comparison shows as measures (a skill's damage
// with its side's combat effects, an attribute as its card shows it).

// The cells the combat effects of a side read: a part changing one of them moves the shown damage.
var COMBAT_EFFECT_CELLS = ['0_K17', '0_K18', '0_K19', '0_K20', '0_K21'];

// A side of a difference from a record, or from nothing for the live build as it stands.
function _attributionSideOf(record, target) {
  handOverBuildInputCells();
  if (record === null || record === undefined) return { build: liveBuildCells(), target };
  if (typeof record !== 'object' || Array.isArray(record)) throw new TypeError('explainDifference: not a saved-build record');
  return { build: buildOfRecord(record, target), target };
}

// Script hook: why build B differs from build A in a shown number. `recordA`, `recordB`: saved-build
// records (null: the live build); `cellOrFocus`: a focus key, a cell id or a goal { cells: [[cell,
// weight]…], lower }; `options.target` (the live target by default) or `targetA` and `targetB`.
// → { from, to, total, exact, rows: [{ key, part, from, to, contribution, alone, shared,
// errorBound }], interactions, … } as plain data (see explainBuildDifference).
function explainDifference(recordA, recordB, cellOrFocus, options = {}) {
  const target = options.target || liveBuildTarget();
  const sideA = _attributionSideOf(recordA, makeBuildTarget(options.targetA || target));
  const sideB = _attributionSideOf(recordB, makeBuildTarget(options.targetB || target));
  const measure = cellOrFocus === undefined ? currentFocusKey() : cellOrFocus;
  return JSON.parse(JSON.stringify(explainBuildDifference(sideA, sideB, measure, options)));
}

// The build an evaluated comparison side was made from, as a side of a difference.
function evaluatedSide(evaluated) {
  handOverBuildInputCells();
  return {
    build: {
      cells: buildInputCells().map(([id]) => [id, evaluated.get(id)]),
      pets: Array.from(evaluated.build.pets),
      blessed: Array.from(evaluated.build.blessed),
    },
    target: evaluated.build.target,
  };
}

function _shownNumber(value) {
  return typeof value === 'number' && Number.isFinite(value) ? value : 0;
}

// A compared skill's damage as its row shows it: with the side's own combat effects.
function compareDamageMeasure(cellId) {
  const world = currentSelectValue('cmp-sel-world');
  return {
    key: cellId,
    cells: [cellId].concat(COMBAT_EFFECT_CELLS),
    value: (e) => applyCombatEffects(_shownNumber(e.get(cellId)), readCombatEffects((id) => e.get(id), world), cellId),
    lower: false,
  };
}

// A compared attribute as its card shows it (the damage-reduction shares in percent).
function compareStatMeasure(cellId) {
  return { key: cellId, cells: [cellId], value: (e) => statCardNumber(cellId, e.get(cellId)), lower: false };
}
