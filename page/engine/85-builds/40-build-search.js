// The best-build search: over a space of choices (each part of the build that may change, with the
// changes its options make), the builds with the best goal value, found from one evaluated build
// by incremental evaluations and proven by branch and bound (86-build-bounds/). Pure model code,
// run in the model worker and in tests alike.
//
// A space: { parts: [{ options: [{ change }] }] }, option 0 of every part being the build as it is.
//   change  what choosing the option writes, as a control's choice describes it ({ cells,
//           blessings, pets }); it sets the part whole, whatever was chosen there before, and no
//           two parts write the same cell, so parts can be chosen in any order.
// A goal: { cells: [[cell, weight]…], lower }: the weighted sum of those cells, smaller better
// when `lower`.
// A result: { choice: [option index per part], value, changes (parts it changes) }.

var SEARCH_EXHAUSTIVE_LIMIT = 2000; // spaces up to this many builds are judged build by build
var SEARCH_RESULT_COUNT = 10;
var SEARCH_PROVE_LIMIT = Infinity; // larger spaces only get a local search (a test's knob)
var SEARCH_STALL_RESTARTS = 40; // restarts without a better build before a local search stops
var SEARCH_PROGRESS_MS = 100;

function searchSpaceSize(space) {
  return space.parts.reduce((size, part) => size * part.options.length, 1);
}

// The goal's value of an evaluated build; a cell holding no number counts 0, as focusValue does.
function goalValue(evaluated, goal) {
  let sum = 0;
  for (const [id, weight] of goal.cells) {
    const value = evaluated.get(id);
    if (typeof value === 'number' && Number.isFinite(value)) sum += weight * value;
  }
  return sum;
}

function goalPrefers(a, b, goal) {
  return goal.lower ? a < b : a > b;
}

// The `limit` best distinct builds seen, best first; a build seen again is not kept twice. Of equal
// values the one changing fewer parts (`rank`, 0 when not told) comes first, then the first seen.
function makeBestList(limit, goal) {
  const entries = [];
  const keys = new Set();
  const ahead = (value, rank, entry) => goalPrefers(value, entry.value, goal) || (value === entry.value && rank < entry.rank);
  return {
    entries,
    // True when the build entered the list.
    offer(choice, value, rank = 0) {
      if (entries.length === limit && !ahead(value, rank, entries[limit - 1])) return false;
      const key = choice.join(',');
      if (keys.has(key)) return false;
      let at = entries.length;
      while (at > 0 && ahead(value, rank, entries[at - 1])) at--;
      entries.splice(at, 0, { choice: choice.slice(), value, rank });
      keys.add(key);
      if (entries.length > limit) keys.delete(entries.pop().choice.join(','));
      return true;
    },
    best() {
      return entries.length ? entries[0].value : null;
    },
    full: () => entries.length >= limit,
    last: () => entries[entries.length - 1],
  };
}

function _searchNow() {
  return typeof performance !== 'undefined' ? performance.now() : Date.now();
}

// Progress reports at most every SEARCH_PROGRESS_MS: { evaluated, covered (share of the tree
// proven, or of a local search's stopping rule run out), provenShare (the same for a proving
// search, else 0), best, gap (how far the best bound of the builds not yet judged lies beyond the
// best found; 0 once proven, null while unknown), results (when they changed), elapsedMs (paused
// time not counted), exhaustive, searched }.
function _progressReporter(hooks, list, state, open, spent) {
  let last = -Infinity;
  let changed = false;
  let active = spent; // time run, up to the last slice (the search's setup included)
  let sliceStart = null;
  const elapsed = () => active + (sliceStart === null ? 0 : _searchNow() - sliceStart);
  return {
    changed() {
      changed = true;
    },
    resume() {
      if (sliceStart === null) sliceStart = _searchNow();
    },
    pause() {
      if (sliceStart !== null) active += _searchNow() - sliceStart;
      sliceStart = null;
    },
    report(force) {
      const now = _searchNow();
      if (!hooks.onProgress || (!force && now - last < (hooks.progressMs === undefined ? SEARCH_PROGRESS_MS : hooks.progressMs))) return;
      last = now;
      const best = list.best();
      const proven = state.proving ? state.covered() : 0;
      const bound = state.openBound();
      hooks.onProgress({
        evaluated: state.evaluated,
        covered: state.covered(),
        provenShare: proven,
        best,
        gap: proven >= 1 ? 0 : bound === null || best === null ? null : Math.abs(bound - best),
        results: changed ? open(list.entries) : null,
        elapsedMs: elapsed(),
        exhaustive: state.exhaustive,
        searched: state.searched,
      });
      changed = false;
    },
    elapsed,
  };
}

// A small seeded generator, so a search is repeatable (mulberry32).
function _searchRandom(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// A space too large to search whole: steepest moves one part at a time until no single change
// helps (every build tried is offered to the list), then restarts from the best build found with a
// few parts chosen at random, until SEARCH_STALL_RESTARTS restarts in a row find nothing better,
// the time limit runs out or the caller stops it. What it finds is the best found, not proven.
function _searchLocal(base, space, goal, list, state, progress, hooks, stop, stallLimit) {
  const parts = space.parts;
  const random = _searchRandom(hooks.seed || 1);
  const timeLimit = hooks.timeLimitMs || Infinity;
  let stalls = 0;
  state.covered = () => Math.min(1, Math.max(stalls / stallLimit, progress.elapsed() / timeLimit));

  const climb = (choice, evaluated) => {
    let value = goalValue(evaluated, goal);
    if (list.offer(choice, value)) progress.changed();
    let moved = true;
    while (moved && !stop()) {
      moved = false;
      for (let p = 0; p < parts.length; p++) {
        let bestIndex = choice[p];
        let bestValue = value;
        let bestEvaluated = evaluated;
        const was = choice[p];
        for (let i = 0; i < parts[p].options.length; i++) {
          if (i === was) continue;
          const next = evaluateBuildChange(evaluated, parts[p].options[i].change, state.only);
          state.evaluated++;
          const nextValue = goalValue(next, goal);
          choice[p] = i;
          if (list.offer(choice, nextValue)) progress.changed();
          if (goalPrefers(nextValue, bestValue, goal)) {
            bestIndex = i;
            bestValue = nextValue;
            bestEvaluated = next;
          }
        }
        choice[p] = bestIndex;
        if (bestIndex !== was) {
          moved = true;
          value = bestValue;
          evaluated = bestEvaluated;
        }
        progress.report(false);
      }
    }
    return { choice, evaluated };
  };

  let best = climb(parts.map(() => 0), base);
  while (!stop() && stalls < stallLimit) {
    const before = list.best();
    const choice = best.choice.slice();
    const change = { cells: [], blessings: [], pets: [] };
    const shaken = 1 + Math.floor(random() * Math.min(3, parts.length));
    for (let k = 0; k < shaken; k++) {
      const p = Math.floor(random() * parts.length);
      choice[p] = Math.floor(random() * parts[p].options.length);
    }
    for (let p = 0; p < parts.length; p++) {
      if (choice[p] === best.choice[p]) continue;
      const option = parts[p].options[choice[p]].change;
      change.cells.push(...(option.cells || []));
      change.blessings.push(...(option.blessings || []));
      change.pets.push(...(option.pets || []));
    }
    const start = evaluateBuildChange(best.evaluated, change, state.only);
    state.evaluated++;
    const found = climb(choice, start);
    if (goalPrefers(list.best(), before, goal)) {
      stalls = 0;
      if (goalPrefers(goalValue(found.evaluated, goal), goalValue(best.evaluated, goal), goal)) best = found;
    } else {
      stalls++;
    }
    progress.report(false);
  }
  return stalls >= stallLimit;
}

// Bounds for the goal's and limits' cells, or null when the page lacks the formulas' trees.
function _searchBounds(base, space, goal, limits) {
  const ids = goal.cells.map(([id]) => id);
  for (const limit of limits) for (const [id] of limit.cells) ids.push(id);
  return makeBuildBounds(space, ids, base);
}

// Parts in the order they are decided: those whose options move the goal's bound the most first
// (each part's spread with the others as the base has them), so the early choices are the ones
// that matter; of equal spread the one whose changes reach the most formulas first, so the many
// last steps are the cheapest.
function _partOrderBySpread(base, space, goal, bounds, cost) {
  const spread = space.parts.map((_, p) => {
    if (!bounds) return 0;
    const r = boundWeightedCells(abstractBuildCells(bounds, base, [p]), goal.cells);
    return r.hi - r.lo;
  });
  return space.parts.map((_, p) => p).sort((a, b) => spread[b] - spread[a] || cost[b] - cost[a]);
}

// The first report, before the space is grouped and bounded (which takes a while on a large
// space): the build as it is, listed when it keeps the limits.
function _reportStartBuild(base, space, goal, limits, hooks) {
  if (!hooks.onProgress) return;
  const value = goalValue(base, goal);
  const listed = !limits.length || limitsHold(base, limits);
  hooks.onProgress({
    evaluated: 1, covered: 0, provenShare: 0, best: listed ? value : null, gap: null,
    results: listed ? [{ choice: space.parts.map(() => 0), value, changes: 0, alike: 0 }] : null,
    elapsedMs: 0, exhaustive: null, searched: null,
  });
}

// Starts a search of `space` from the evaluated build `base` for `goal`, trying one option of each
// group the goal cannot tell apart (reduceSearchSpace). Up to SEARCH_EXHAUSTIVE_LIMIT builds (after
// grouping) every build is judged; beyond, branch and bound drops what its bounds rule out. Either
// way the search is proven once its tree is exhausted.
// → { run(shouldStop) → true when finished (false when `shouldStop()` paused it: call again to go
//     on where it was), stop() (ends it as it is), outcome(), estimate: { size, searched,
//     exhaustive } }
// hooks: { onProgress, progressMs, timeLimitMs (time run, the setup counted, pauses not), limit
//   (results kept), limits ([{ key, min, max }]: result cards every listed build keeps within, in the
//   cards' own units), checkEvery (nodes between two looks at the clock and `shouldStop`),
//   exhaustiveLimit, proveLimit, stallRestarts, seed }
function startBuildSearch(base, space, goal, hooks = {}) {
  const size = searchSpaceSize(space);
  if (!(size > 0)) throw new Error('the search space holds no build');
  const created = _searchNow();
  const limit = hooks.limit || SEARCH_RESULT_COUNT;
  const limits = searchLimits(hooks.limits);
  _reportStartBuild(base, space, goal, limits, hooks);
  const judged = { cells: goal.cells.concat(...limits.map((l) => l.cells.map(([id]) => [id, 0]))), lower: goal.lower };
  // Only the formulas the goal's and limits' cells are computed from are rerun: exact for those.
  const only = formulaMaskOf(judged.cells.map(([id]) => id));
  const reduced = reduceSearchSpace(base, space, judged, only);
  const searched = searchSpaceSize(reduced.space);
  const exhaustive = searched <= (hooks.exhaustiveLimit || SEARCH_EXHAUSTIVE_LIMIT);
  const provable = searched <= (hooks.proveLimit || SEARCH_PROVE_LIMIT);
  const bounds = exhaustive || !provable ? null : _searchBounds(base, reduced.space, goal, limits);
  const order = _partOrderBySpread(base, reduced.space, goal, bounds, reduced.cost);
  const ordered = { parts: order.map((p) => reduced.space.parts[p]) };
  const groups = order.map((p) => reduced.groups[p]);
  const list = makeBestList(limit, goal);
  // Results in the space's own part order, each group opened, best first and of equal values those
  // changing fewer parts first; `alike` numbers the builds the goal cannot tell apart (one number
  // per group of the list).
  const open = (entries) => {
    const builds = [];
    entries.forEach((entry, alike) => {
      for (const { choice, value } of expandReducedResults([entry], groups, limit)) {
        const own = new Array(choice.length);
        order.forEach((p, i) => (own[p] = choice[i]));
        builds.push({ choice: own, value, changes: own.filter((i) => i !== 0).length, alike });
      }
    });
    const rank = (a, b) => (goalPrefers(a.value, b.value, goal) ? -1 : goalPrefers(b.value, a.value, goal) ? 1 : a.changes - b.changes);
    return builds.sort(rank).slice(0, limit);
  };
  const state = {
    evaluated: 1 + space.parts.reduce((n, part) => n + part.options.length, 0),
    exhaustive, searched, only, proving: provable, covered: () => 0, openBound: () => null,
  };
  const progress = _progressReporter(hooks, list, state, open, _searchNow() - created);
  const offer = list.offer;
  list.offer = (...args) => {
    const entered = offer(...args);
    if (entered) progress.changed();
    return entered;
  };
  const timeLimit = hooks.timeLimitMs || Infinity;
  const walk = provable ? makeBranchAndBound(base, ordered.parts, goal, limits, list, only, bounds) : null;
  if (walk) {
    state.covered = () => walk.provenShare();
    state.openBound = () => walk.openBound();
  }
  let finished = false;
  let proven = false;
  let settled = false;
  function run(shouldStop) {
    if (finished) return true;
    progress.resume();
    let timeUp = false;
    const stop = () => {
      progress.report(false);
      timeUp = progress.elapsed() >= timeLimit;
      return timeUp || Boolean(shouldStop && shouldStop());
    };
    try {
      if (walk) {
        const before = walk.state.evaluated;
        const done = !stop() && walk.step(stop, hooks.checkEvery);
        state.evaluated += walk.state.evaluated - before;
        if (!done && !timeUp) return false;
        proven = settled = done;
      } else {
        settled = _searchLocal(base, ordered, goal, list, state, progress, hooks, stop, hooks.stallRestarts || SEARCH_STALL_RESTARTS);
      }
      end();
      return true;
    } finally {
      progress.pause();
    }
  }
  function end() {
    finished = true;
    progress.changed();
    progress.report(true);
  }
  return {
    run,
    // Ends a paused search with what it found: not proven.
    stop() {
      if (!finished) end();
    },
    estimate: { size, searched, exhaustive },
    outcome: () => ({ results: open(list.entries), proven, evaluated: state.evaluated, size, searched, exhaustive, settled }),
  };
}

// A search run at once to its end, or until `hooks.shouldStop()` (see startBuildSearch).
// → { results (best first), proven (the tree was exhausted: these are the best builds), evaluated
//     (builds evaluated), size (builds in the space), searched (builds left after grouping),
//     exhaustive (judged build by build), settled (ended by its own rule, not stopped) }
function searchBuilds(base, space, goal, hooks = {}) {
  const search = startBuildSearch(base, space, goal, hooks);
  if (!search.run(hooks.shouldStop)) search.stop();
  return search.outcome();
}

var SEARCH_ESTIMATE_MS = 150; // the first stretch of a search that an estimate measures

// What a search of `space` would face (see startBuildSearch): { size, searched, exhaustive,
// evaluationsPerSecond, worstMs (every build left after grouping judged at that rate), proven
// (the measured stretch already finished it) }.
function estimateBuildSearch(base, space, goal, hooks = {}) {
  const search = startBuildSearch(base, space, goal, { ...hooks, onProgress: null });
  const started = _searchNow();
  const done = search.run(() => _searchNow() - started >= SEARCH_ESTIMATE_MS);
  const outcome = search.outcome();
  const seconds = Math.max(1e-3, (_searchNow() - started) / 1000);
  const rate = outcome.evaluated / seconds;
  return {
    ...search.estimate,
    evaluationsPerSecond: rate,
    worstMs: (search.estimate.searched / rate) * 1000,
    proven: done && outcome.proven,
  };
}
