// The best-build search run from the page: in a model worker (warmed when the panel opens, ended to
// stop a search at once), from the live build against the live target, its results told as they
// improve; a found build applied as one undo step or opened in the comparison.
//
// Script hook: optimise(goal, options) → Promise of { goal, lower, current, results, proven,
// stopped, evaluated, size, searched }. Besides the slot switches and groups, `options` takes:
//   limits  [{ key, min, max }]: result cards (focus keys, as goals name them, e.g. '0_C3' 生命,
//           'bossSkill' 受到的BOSS技能伤害) every listed build keeps within, min and max each
//           optional, in the card's own unit (the shown number, e.g. percent for 物防免伤)
//   owned   the inventory (我的仓库) to keep to: { slots: { <slot name, e.g. 头盔>: [{ item,
//           tier (optional, 't7' or 7), enchant (the shown enchantment, '' for none; left out:
//           any) }] }, ring: [...], spirit: [...], gems: [...] } (a value any control of the
//           group may take, or { cell, value }); a slot or group it does not list keeps what the
//           build holds, taking a piece off is always allowed
// A search record (startOptimiserSearch) also has:
//   pause(), resume()   stop the worker between slices and go on (the same answer as without)
//   paused              true while paused
//   progress            { evaluated, covered, provenShare (share of the tree proven), best (the
//                       best value so far), gap (|best bound still open − best|, 0 once proven,
//                       null while unknown), elapsedMs (paused time not counted), rate, … }
//   proven              the tree was exhausted: the listed builds are the best ("已证明最优")
// estimateOptimiserSearch(goal, options) → Promise of { size, searched, exhaustive,
//   evaluationsPerSecond, worstMs, proven } before a search starts; warmOptimiserWorkers() starts
//   and warms the workers (the panel calls it when it opens; the page never waits on it).
// Each result also carries `changes` (parts it changes) and `alike` (results with the same number
// differ only in choices the goal cannot tell apart).

var OPTIMISER_APPLY_LABEL = '应用最优配装';
var OPTIMISER_TIME_LIMIT_MS = 60000; // a search too large to finish whole stops by itself after this
var OPTIMISER_STALE = '配装已改变，请重新搜索';

let _optimiserLatest = null; // the search whose results apply and compare use
let _optimiserRuns = 0; // searches started, each one's id
let _optimiserIdle = null; // a started, warmed worker waiting for the next search, or null

// Starts a model worker and warms it with a short search of the default space from the live
// build, so the player's first search runs at full speed. Idempotent; never awaited by the page.
function warmOptimiserWorkers() {
  if (_optimiserIdle) return _optimiserIdle.ready;
  let worker;
  try {
    worker = startModelWorker();
  } catch (e) {
    return Promise.resolve(false);
  }
  const goal = optimiserGoal(null);
  const live = liveBuildCells();
  const target = liveBuildTarget();
  worker.ready = worker.ready
    .then(() => describeOptimiserSpaceInSlices(optimiserSettings({}), heldLiveBuildView()))
    // A few options of each part run every path of a search, in a fraction of a second.
    .then((space) => worker.call('warm', live, target, { parts: searchSpaceForWorker(space).parts.map((part) => ({ options: part.options.slice(0, 3) })) },
      { cells: goal.cells, lower: goal.lower }))
    .then(() => true, () => false);
  _optimiserIdle = worker;
  return worker.ready;
}

// The warmed worker when there is one (a new one otherwise); another is warmed for the next search.
function _optimiserWorker() {
  const worker = _optimiserIdle || startModelWorker();
  _optimiserIdle = null;
  return worker;
}

function _goalVerdict(delta, lower) {
  if (delta === 0 || !Number.isFinite(delta)) return 0;
  return (lower ? delta < 0 : delta > 0) ? 1 : -1;
}

// A result as the panel and the hook show it: its value, the change from the current build
// (absolute and percent) and every part it changes, from what to what.
function _presentResult(search, raw, index) {
  const gain = raw.value - search.current;
  const differences = [];
  raw.choice.forEach((option, p) => {
    const part = search.space.parts[p];
    if (option === 0 && !part.movesBase) return;
    differences.push({ part: part.caption, from: part.currentText, to: part.options[option].text });
  });
  return {
    rank: index + 1,
    value: raw.value,
    gain,
    percent: focusPercent(search.current, gain),
    verdict: _goalVerdict(gain, search.goal.lower),
    differences,
    choice: raw.choice.slice(),
  };
}

// Starts a search: → the search record { goal, settings, space (once described), current (the
// goal's value of the live build), results, proven, evaluated, progress, done (Promise of the
// record when finished or stopped), cancel() }. Bad goals and settings throw here, a space with
// nothing to search rejects `done`, each with the player's message.
// `onUpdate(search)` is told on every progress report.
function startOptimiserSearch(goalInput, options, onUpdate) {
  const goal = optimiserGoal(goalInput);
  const settings = optimiserSettings(options);
  const view = heldLiveBuildView();
  const target = liveBuildTarget();
  const live = liveBuildCells();
  const search = {
    id: ++_optimiserRuns, goal, settings, space: null, target,
    current: goalValue(evaluateBuildOf(live, target), goal),
    snapshot: takeBuildSnapshot(),
    record: collectCurrentState(),
    results: [], resultsVersion: 0, proven: false, evaluated: 0, stopped: false, finished: false,
    progress: { evaluated: 0, covered: 0, provenShare: 0, best: null, gap: null, elapsedMs: 0, rate: 0, exhaustive: null },
    size: null, searched: null, paused: false,
  };
  let worker = null;
  const tell = () => {
    if (onUpdate) onUpdate(search);
  };
  const onProgress = (progress) => {
    if (search.finished) return;
    if (progress.results) {
      search.results = progress.results.map((raw, i) => _presentResult(search, raw, i));
      search.resultsVersion++;
    }
    search.evaluated = progress.evaluated;
    search.searched = progress.searched;
    search.progress = { ...progress, rate: progress.elapsedMs > 0 ? (progress.evaluated * 1000) / progress.elapsedMs : 0 };
    tell();
  };
  let settle;
  search.done = new Promise((resolve, reject) => {
    settle = { resolve, reject };
  });
  const finish = () => {
    search.finished = true;
    if (worker) worker.terminate();
    // The next search from the open panel finds a warm worker again.
    if (typeof isOptimiserOpen === 'function' && isOptimiserOpen()) setTimeout(warmOptimiserWorkers, 0);
    _optimiserLatest = search;
    tell();
    settle.resolve(search);
  };
  search.cancel = () => {
    if (search.finished) return;
    search.stopped = true;
    search.proven = false;
    finish();
  };
  let control = null; // sends a pause or a resume to the worker's search
  search.pause = () => {
    if (search.finished || search.paused) return;
    search.paused = true;
    if (control) control('pause');
    tell();
  };
  search.resume = () => {
    if (search.finished || !search.paused) return;
    search.paused = false;
    if (control) control('resume');
    tell();
  };
  const hooks = { timeLimitMs: settings.timeLimitMs > 0 ? settings.timeLimitMs : OPTIMISER_TIME_LIMIT_MS, limits: settings.limits };
  // The space is described a part per task and the worker starts in a task of its own, so the
  // press that starts a search stays short. A space that holds nothing to search rejects `done`
  // with the player's message.
  describeOptimiserSpaceInSlices(settings, view)
    .then((space) => {
      if (search.finished) return null;
      search.space = space;
      search.size = space.parts.reduce((n, part) => n * part.options.length, 1);
      const build = optimiserStartBuild(space, live);
      worker = _optimiserWorker();
      return worker.ready.then(() => {
        const answer = worker.callWithProgress('searchBuildsInSlices', onProgress, build, target, searchSpaceForWorker(space),
          { cells: goal.cells, lower: goal.lower }, hooks);
        control = (what) => worker.control(answer.id, what);
        if (search.paused) control('pause');
        return answer;
      });
    })
    .then((outcome) => {
      if (search.finished || !outcome) return;
      search.results = outcome.results.map((raw, i) => _presentResult(search, raw, i));
      search.resultsVersion++;
      search.proven = outcome.proven;
      search.evaluated = outcome.evaluated;
      search.searched = outcome.searched;
      search.stopped = !outcome.proven && !outcome.settled;
      search.progress = { ...search.progress, covered: 1, evaluated: outcome.evaluated, provenShare: outcome.proven ? 1 : search.progress.provenShare };
      if (outcome.proven) search.progress.gap = 0;
      finish();
    })
    .catch((error) => {
      if (search.finished) return;
      search.finished = true;
      if (worker) worker.terminate();
      tell();
      settle.reject(error);
    });
  return search;
}

// The changes that make the live build the result's: every part set (the unchanged ones to what
// they were when the search began), so a result applies over another result of the same search.
function _resultChanges(search, result) {
  return result.choice.map((option, p) => search.space.parts[p].options[option].change);
}

// True while the live build is the one searched from, or one of its results applied since.
function optimiserResultsHold(search) {
  if (!search) return false;
  const now = takeBuildSnapshot();
  return sameBuild(now, search.snapshot) || (search.appliedSnapshot ? sameBuild(now, search.appliedSnapshot) : false);
}

// Applies result `index` (0 = the best) of `search` (the latest by default) as one player action:
// one undo step, drawn, evaluated and saved at once. False (with a notice) when the build changed.
function applyOptimiserResult(index, search = _optimiserLatest) {
  const result = search && search.results[index];
  if (!result) return false;
  if (!optimiserResultsHold(search)) {
    showToast(OPTIMISER_STALE, 'warning');
    return false;
  }
  const changes = _resultChanges(search, result);
  commitBuild(joinChanges(changes), OPTIMISER_APPLY_LABEL + ' #' + result.rank, { source: 'optimise' });
  search.appliedSnapshot = takeBuildSnapshot();
  showToast('已应用第 ' + result.rank + ' 名配装', 'success');
  return true;
}

// The saved-build record of a result: the record the live build had when the search began, with
// the result's parts written over it.
function optimiserResultRecord(search, result) {
  const record = JSON.parse(JSON.stringify(search.record));
  const persisted = new Set(PERSIST_CELLS);
  const blessed = new Set(record.__blessedSlots || []);
  const pets = new Set(record.__selectedPets || []);
  for (const change of _resultChanges(search, result)) {
    for (const [cell, value] of change.cells) {
      if (!persisted.has(cell)) continue;
      if (isEmptyCellValue(value) || value === 0) delete record[cell];
      else record[cell] = value;
    }
    for (const [slot, on] of change.blessings) on ? blessed.add(slot) : blessed.delete(slot);
    for (const [name, on] of change.pets) on ? pets.add(name) : pets.delete(name);
  }
  record.__blessedSlots = Array.from(blessed);
  record.__selectedPets = Array.from(pets);
  return record;
}

// Opens result `index` in the comparison, against the current build.
function compareOptimiserResult(index, search = _optimiserLatest) {
  const result = search && search.results[index];
  if (!result) return false;
  compareWithCurrentBuild(optimiserResultRecord(search, result), '最优配装 #' + result.rank);
  return true;
}

// What a search with these goal and options would face, before it starts (see the top of this file).
function estimateOptimiserSearch(goalInput, options) {
  return new Promise((resolve) => {
    const goal = optimiserGoal(goalInput);
    const settings = optimiserSettings(options);
    const live = liveBuildCells();
    const target = liveBuildTarget();
    resolve(describeOptimiserSpaceInSlices(settings, heldLiveBuildView()).then((space) => {
      const worker = startModelWorker();
      return worker.ready
        .then(() => worker.call('estimateSearch', optimiserStartBuild(space, live), target, searchSpaceForWorker(space),
          { cells: goal.cells, lower: goal.lower }, { limits: settings.limits }))
        .finally(() => worker.terminate());
    }));
  });
}

// Script hook: the search the panel runs, as a promise of plain data. Bad goals and settings
// reject with the player's message.
function optimise(goal, options) {
  return new Promise((resolve) => resolve(startOptimiserSearch(goal, options).done)).then((search) => ({
    goal: search.goal.caption,
    lower: search.goal.lower,
    current: search.current,
    results: search.results.map((r) => ({ ...r, differences: r.differences.map((d) => ({ ...d })), choice: r.choice.slice() })),
    proven: search.proven,
    stopped: search.stopped,
    evaluated: search.evaluated,
    size: search.size,
    searched: search.searched,
  }));
}
