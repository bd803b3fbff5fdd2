// Why build B differs from build A in one number: B − A split into one share per changed part
// (Shapley values, see 20-shapley.js), each build between A and B evaluated as an incremental
// change of the one before over only the formulas the number reads. Pure model code: it runs on
// the page, in the model worker and in tests alike.
//
// A measure, what is explained: a focus key (focusValue), a cell id (its number, 0 when it holds
// none), a goal { cells: [[cell, weight]…], lower } (goalValue), or, on the page, { cells: [ids
// the value reads], value(evaluated) → number, lower } for a number the page derives.

// Shares smaller than this part of the largest value met are rounding, not interaction.
var ATTRIBUTION_NOISE = 1e-12;

function _numberOf(value) {
  return typeof value === 'number' && Number.isFinite(value) ? value : 0;
}

// The measure of `cellOrFocus`: { key, cells, value(evaluated), lower }.
function attributionMeasure(cellOrFocus) {
  if (typeof cellOrFocus === 'string' && isFocusKey(cellOrFocus)) {
    const focus = focusDefinition(cellOrFocus);
    return { key: cellOrFocus, cells: focus.cells.slice(), value: (e) => focusValue(e, cellOrFocus), lower: focus.lower };
  }
  if (typeof cellOrFocus === 'string' && /^[0-3]_[A-Z]+[0-9]+$/.test(cellOrFocus)) {
    return { key: cellOrFocus, cells: [cellOrFocus], value: (e) => _numberOf(e.get(cellOrFocus)), lower: false };
  }
  if (cellOrFocus && typeof cellOrFocus === 'object' && typeof cellOrFocus.value === 'function' && Array.isArray(cellOrFocus.cells)) {
    return { key: cellOrFocus.key || null, cells: cellOrFocus.cells.slice(), value: cellOrFocus.value, lower: cellOrFocus.lower === true };
  }
  if (cellOrFocus && typeof cellOrFocus === 'object' && Array.isArray(cellOrFocus.cells)) {
    const goal = { cells: cellOrFocus.cells.map(([id, weight]) => [id, weight]), lower: cellOrFocus.lower === true };
    return { key: cellOrFocus.key || null, cells: goal.cells.map(([id]) => id), value: (e) => goalValue(e, goal), lower: goal.lower };
  }
  throw new TypeError('explainDifference: no cell, focus or goal ' + JSON.stringify(cellOrFocus));
}

// Every cell whose value can reach the measure: its cells, and what the formulas computing them
// read, transitively.
function _cellsReachingMeasure(measure) {
  const reach = new Set(measure.cells);
  const queue = measure.cells.slice();
  while (queue.length) {
    for (const id of FORMULA_DEPS[queue.pop()] || []) {
      if (!reach.has(id)) {
        reach.add(id);
        queue.push(id);
      }
    }
  }
  return reach;
}

// The build of side A with the parts `on` (a Set of part indices) set as B has them.
function _mixedBuild(sideA, sideB, parts, on) {
  const cells = new Map(sideA.build.cells);
  let pets = Array.from(sideA.build.pets || []);
  let blessed = Array.from(sideA.build.blessed || []);
  for (const index of on) {
    const part = parts[index];
    if (part.target) continue;
    for (const [id, value] of part.toB.cells || []) cells.set(id, value);
    if (part.toB.pets) pets = Array.from(sideB.build.pets || []);
    if (part.toB.blessings) blessed = Array.from(sideB.build.blessed || []);
  }
  return { cells: Array.from(cells), pets, blessed };
}

// The game over the parts: flip(i, on) switches part i and answers the measure of the build now.
function _attributionGame(sideA, sideB, parts, measure) {
  const only = formulaMaskOf(measure.cells);
  const on = new Set();
  let current = evaluateBuildOf(sideA.build, sideA.target);
  const empty = measure.value(current);
  const flip = (index, switchOn) => {
    const part = parts[index];
    if (switchOn) on.add(index);
    else on.delete(index);
    if (part.target) {
      const targetPart = parts.findIndex((p) => p.target);
      const target = on.has(targetPart) ? sideB.target : sideA.target;
      current = evaluateBuildOf(_mixedBuild(sideA, sideB, parts, on), target);
    } else {
      current = evaluateBuildChange(current, switchOn ? part.toB : part.toA, only);
    }
    return measure.value(current);
  };
  return { empty, flip };
}

// A side as explainBuildDifference takes it: { build: { cells, pets, blessed }, target }.
function _attributionSide(side) {
  if (!side || !side.build || !Array.isArray(side.build.cells)) throw new TypeError('explainDifference: a side is { build, target }');
  return { build: side.build, target: makeBuildTarget(side.target) };
}

// B − A of the measure split by the changed parts. `options.exactLimit` the most parts computed
// exactly (ATTRIBUTION_EXACT_LIMIT), `options.sampleFlips` the sampling budget beyond it,
// `options.keepIdle` false (the default) settles parts that cannot reach the measure at 0 without
// evaluating them. Returns:
//   { measure, from: A's value, to: B's value, total: to − from, exact, evaluations,
//     rows: [{ key, part (caption), from, to (texts), contribution, alone, shared, errorBound }],
//     interactions: [{ parts: [key, key], captions, share }] }
// rows largest share first. `alone` is what the part does set on its own in A, `shared` the rest of
// its share, which it owes to other parts changed with it; `interactions` names those pairs (exact
// only, null when sampled). errorBound is 0 when exact.
function explainBuildDifference(sideA, sideB, cellOrFocus, options = {}) {
  const a = _attributionSide(sideA);
  const b = _attributionSide(sideB);
  const measure = attributionMeasure(cellOrFocus);
  const parts = differenceParts(a, b);
  const reach = _cellsReachingMeasure(measure);
  const holds = a.target.holdPenetration || b.target.holdPenetration;
  const active = [];
  parts.forEach((part, index) => {
    if (options.keepIdle || attributionTouchedCells(part, holds).some((id) => reach.has(id))) active.push(index);
  });
  const activeParts = active.map((index) => parts[index]);
  const game = _attributionGame(a, b, activeParts, measure);
  const limit = options.exactLimit === undefined ? ATTRIBUTION_EXACT_LIMIT : options.exactLimit;
  let result;
  if (activeParts.length === 0) {
    result = { values: [], errors: [], empty: game.empty, full: game.empty, alone: [], pairs: [], flips: 0, exact: true };
  } else if (activeParts.length <= limit) {
    result = exactShapley(activeParts.length, game.empty, game.flip);
  } else {
    result = sampledShapley(activeParts.length, game.empty, game.flip, options.sampleFlips);
    // The walk ends where it began, on A: each part set alone is one step out and back.
    result.alone = activeParts.map((_, i) => {
      const alone = game.flip(i, 1) - result.empty;
      game.flip(i, 0);
      return alone;
    });
    result.flips += 2 * activeParts.length;
  }
  const scale = Math.max(Math.abs(result.empty), Math.abs(result.full), 1);
  const rows = parts.map((part, index) => {
    const at = active.indexOf(index);
    const contribution = at < 0 ? 0 : result.values[at];
    const alone = at < 0 ? 0 : result.alone[at];
    return {
      key: part.key,
      part: part.caption,
      from: part.from,
      to: part.to,
      contribution,
      alone,
      shared: contribution - alone,
      errorBound: at < 0 || result.exact ? 0 : result.errors[at],
    };
  });
  rows.sort((x, y) => Math.abs(y.contribution) - Math.abs(x.contribution));
  const interactions = result.pairs === null ? null : result.pairs
    .filter((pair) => Math.abs(pair.share) > ATTRIBUTION_NOISE * scale)
    .map((pair) => ({
      parts: pair.parts.map((i) => activeParts[i].key),
      captions: pair.parts.map((i) => activeParts[i].caption),
      share: pair.share,
    }));
  return {
    measure: measure.key,
    lower: measure.lower,
    from: result.empty,
    to: result.full,
    total: result.full - result.empty,
    exact: result.exact,
    evaluations: result.flips + 1,
    rows,
    interactions,
  };
}

// Two saved-build records against targets (options.target for both, or options.targetA and
// options.targetB; a target as makeBuildTarget takes it), explained as explainBuildDifference does.
function explainRecordDifference(recordA, recordB, cellOrFocus, options = {}) {
  const targetA = makeBuildTarget(options.targetA || options.target);
  const targetB = makeBuildTarget(options.targetB || options.target);
  return explainBuildDifference(
    { build: buildOfRecord(recordA, targetA), target: targetA },
    { build: buildOfRecord(recordB, targetB), target: targetB },
    cellOrFocus,
    options,
  );
}
