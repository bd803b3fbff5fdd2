// The best-build search: over a space of choices (each part of the build that may change, with the
// changes its options make), the builds with the best goal value, found from one evaluated build
// by incremental evaluations. Pure model code, run in the model worker and in tests alike.
//
// A space: { parts: [{ options: [{ change }] }] }, option 0 of every part being the build as it is.
//   change  what choosing the option writes, as a control's choice describes it ({ cells,
//           blessings, pets }); it sets the part whole, whatever was chosen there before, and no
//           two parts write the same cell, so parts can be chosen in any order.
// A goal: { cells: [[cell, weight]…], lower }: the weighted sum of those cells, smaller better
// when `lower`.
// A result: { choice: [option index per part], value }.

var SEARCH_EXHAUSTIVE_LIMIT = 200000; // spaces up to this many builds are searched whole
var SEARCH_RESULT_COUNT = 10;
var SEARCH_PROVE_LIMIT = 5000000; // larger spaces are judged whole after a first local search
var SEARCH_STALL_RESTARTS = 40; // restarts without a better build before a large search stops
var SEARCH_WARM_RESTARTS = 8; // the local search before a space is judged whole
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

// The `limit` best distinct builds seen, best first; a build seen again is not kept twice, and
// of equal values the first seen stays ahead.
function makeBestList(limit, goal) {
  const entries = [];
  const keys = new Set();
  return {
    entries,
    // True when the build entered the list.
    offer(choice, value) {
      if (entries.length === limit && !goalPrefers(value, entries[limit - 1].value, goal)) return false;
      const key = choice.join(',');
      if (keys.has(key)) return false;
      let at = entries.length;
      while (at > 0 && goalPrefers(value, entries[at - 1].value, goal)) at--;
      entries.splice(at, 0, { choice: choice.slice(), value });
      keys.add(key);
      if (entries.length > limit) keys.delete(entries.pop().choice.join(','));
      return true;
    },
    best() {
      return entries.length ? entries[0].value : null;
    },
  };
}

function _searchNow() {
  return typeof performance !== 'undefined' ? performance.now() : Date.now();
}

// Progress reports at most every SEARCH_PROGRESS_MS: { evaluated, covered (share of the space
// searched, or of the stopping rule run out), best, results (when they changed), elapsedMs }.
function _progressReporter(hooks, list, state, open) {
  const started = _searchNow();
  let last = started;
  let changed = false;
  return {
    changed() {
      changed = true;
    },
    report(force) {
      const now = _searchNow();
      if (!hooks.onProgress || (!force && now - last < (hooks.progressMs === undefined ? SEARCH_PROGRESS_MS : hooks.progressMs))) return;
      last = now;
      hooks.onProgress({
        evaluated: state.evaluated,
        covered: state.covered(),
        best: list.best(),
        results: changed ? open(list.entries) : null,
        elapsedMs: now - started,
        exhaustive: state.exhaustive,
        searched: state.searched,
      });
      changed = false;
    },
    elapsed: () => _searchNow() - started,
  };
}

// Every build of the space, depth first: each part's options evaluated as a change of the build
// with the parts before it chosen, so a build costs one incremental evaluation. False when
// `stop()` ended it before every build was judged.
function _searchWhole(base, space, goal, list, state, progress, stop) {
  const parts = space.parts;
  const choice = parts.map(() => 0);
  const size = searchSpaceSize(space);
  let leaves = 0;
  let stopped = false;
  state.covered = () => (size ? leaves / size : 1);
  const visit = (depth, evaluated) => {
    if (depth === parts.length) {
      leaves++;
      if (list.offer(choice, goalValue(evaluated, goal))) progress.changed();
      if ((leaves & 255) === 0) {
        progress.report(false);
        stopped = stop();
      }
      return;
    }
    const options = parts[depth].options;
    for (let i = 0; i < options.length && !stopped; i++) {
      choice[depth] = i;
      // Option 0 is the part as the base build has it, and no earlier part wrote its cells.
      let next = evaluated;
      if (i > 0) {
        next = evaluateBuildChange(evaluated, options[i].change, state.only);
        state.evaluated++;
      }
      visit(depth + 1, next);
    }
    choice[depth] = 0;
  };
  visit(0, base);
  return !stopped;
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

// Searches `space` from the evaluated build `base` for `goal`, trying one option of each group the
// goal cannot tell apart (reduceSearchSpace). Up to SEARCH_EXHAUSTIVE_LIMIT builds are searched
// whole at once; up to SEARCH_PROVE_LIMIT, a short local search first finds good builds and then
// every build is judged when that fits in the time left at the rate seen (unless the caller stops
// it); otherwise, and beyond that limit, the local search goes on and what it finds is the best
// found. Parts whose changes reach the most formulas are
// chosen first, so the many last steps are the cheapest.
// hooks: { onProgress, progressMs, shouldStop, timeLimitMs, stallRestarts, seed, limit (results
//   kept), exhaustiveLimit, proveLimit }
// → { results (best first), proven (every build was judged), evaluated (builds evaluated), size
//     (builds in the space), searched (builds left after grouping), exhaustive (judged whole
//     from the start), settled (ended by its own rule, not stopped) }
function searchBuilds(base, space, goal, hooks = {}) {
  const size = searchSpaceSize(space);
  if (!(size > 0)) throw new Error('the search space holds no build');
  const limit = hooks.limit || SEARCH_RESULT_COUNT;
  // Only the formulas the goal's cells are computed from are rerun: exact for those cells.
  const only = formulaMaskOf(goal.cells.map(([id]) => id));
  const reduced = reduceSearchSpace(base, space, goal, only);
  const order = reduced.space.parts.map((_, p) => p).sort((a, b) => reduced.cost[b] - reduced.cost[a]);
  const ordered = { parts: order.map((p) => reduced.space.parts[p]) };
  const groups = order.map((p) => reduced.groups[p]);
  const searched = searchSpaceSize(ordered);
  const list = makeBestList(limit, goal);
  const exhaustive = searched <= (hooks.exhaustiveLimit || SEARCH_EXHAUSTIVE_LIMIT);
  const provable = searched <= (hooks.proveLimit || SEARCH_PROVE_LIMIT);
  // Results in the space's own part order, each group opened.
  const open = (entries) => expandReducedResults(entries, groups, limit).map(({ choice, value }) => {
    const own = new Array(choice.length);
    order.forEach((p, i) => (own[p] = choice[i]));
    return { choice: own, value };
  });
  const state = { evaluated: 1 + space.parts.reduce((n, part) => n + part.options.length, 0), exhaustive, only, searched, covered: () => 0 };
  const progress = _progressReporter(hooks, list, state, open);
  const timeLimit = hooks.timeLimitMs || Infinity;
  const stop = () => (hooks.shouldStop && hooks.shouldStop()) || progress.elapsed() >= timeLimit;
  let proven = false;
  let settled;
  if (exhaustive) {
    proven = settled = _searchWhole(base, ordered, goal, list, state, progress, stop);
  } else if (provable) {
    _searchLocal(base, ordered, goal, list, state, progress, hooks, stop, SEARCH_WARM_RESTARTS);
    // Judged whole when, at the rate seen so far, every build fits in the time left; otherwise the
    // time is better spent improving what was found.
    const perMs = state.evaluated / Math.max(1, progress.elapsed());
    if (!stop() && searched / perMs <= timeLimit - progress.elapsed()) {
      state.exhaustive = true;
      proven = settled = _searchWhole(base, ordered, goal, list, state, progress, stop);
    } else {
      settled = _searchLocal(base, ordered, goal, list, state, progress, hooks, stop, hooks.stallRestarts || SEARCH_STALL_RESTARTS);
    }
  } else {
    settled = _searchLocal(base, ordered, goal, list, state, progress, hooks, stop, hooks.stallRestarts || SEARCH_STALL_RESTARTS);
  }
  progress.changed();
  progress.report(true);
  return { results: open(list.entries), proven, evaluated: state.evaluated, size, searched, exhaustive, settled };
}
