// The model's end of a Web Worker made from the page's own model scripts (data, formulas, engine):
// run inside a worker, these scripts answer evaluation requests by message. On the page itself
// nothing here acts. A request is { id, op, args }; the answer { id, result } or { id, error }.

// Evaluated builds kept in the worker for later changes, by handle.
const _workerEvaluations = new Map();
let _workerNextHandle = 1;

// What an answer carries of an evaluated build: its handle, and the values of `answerIds` (in that
// order), or every cell of its own layer as [id, value] pairs when no ids are asked for.
function _workerKeep(evaluated, answerIds) {
  const handle = _workerNextHandle++;
  _workerEvaluations.set(handle, evaluated);
  const cells = Array.isArray(answerIds) ? answerIds.map((id) => evaluated.get(id)) : buildLayerCells(evaluated);
  return { handle, cells };
}

function _workerEvaluation(handle) {
  const evaluated = _workerEvaluations.get(handle);
  if (!evaluated) throw new Error('no evaluated build ' + handle + ' in the worker');
  return evaluated;
}

// The request being answered, whose progress reports a long operation posts on the way.
let _workerAnswering = null;

function _postWorkerProgress(progress) {
  if (_workerAnswering !== null) self.postMessage({ id: _workerAnswering, progress });
}

// The page defines the build's saved cells first (defineBuildInputCells, in the worker's text).
var MODEL_WORKER_OPERATIONS = {
  evaluateBuild: (record, target, answerIds) => _workerKeep(evaluateBuildRecord(record, target), answerIds),
  evaluateBuildOf: (build, target, answerIds) => _workerKeep(evaluateBuildOf(build, target), answerIds),
  evaluateBuildChange: (handle, change, answerIds) => _workerKeep(evaluateBuildChange(_workerEvaluation(handle), change), answerIds),
  evaluateBuildCells: (inputs, held, answerIds) => _workerKeep(evaluateBuildCells(inputs, held), answerIds),
  evaluateBuildCellsChange: (handle, changes, held, answerIds) =>
    _workerKeep(evaluateBuildCellsChange(_workerEvaluation(handle), changes, held), answerIds),
  release: (handle) => _workerEvaluations.delete(handle),
  // The best-build search from a build ({ cells, pets, blessed }) against a target; progress is
  // posted as it goes (see searchBuilds). The worker is ended to stop it.
  searchBuilds: (build, target, space, goal, hooks) =>
    searchBuilds(evaluateBuildOf(build, target), space, goal, { ...(hooks || {}), onProgress: _postWorkerProgress }),
  // The same in slices, so the worker reads a pause or a resume ({ control, id }) between them: a
  // Promise of its outcome.
  searchBuildsInSlices: (build, target, space, goal, hooks) => _workerSlicedSearch(build, target, space, goal, hooks),
  // What a search would face before it starts: { size, searched (after grouping), exhaustive,
  // evaluationsPerSecond (measured on a short first stretch of it), worstMs (every build judged at
  // that rate; bounds mostly make it far shorter), proven (the stretch already finished it) }.
  estimateSearch: (build, target, space, goal, hooks) => estimateBuildSearch(evaluateBuildOf(build, target), space, goal, hooks),
  // Runs a short search so the model's code is compiled before the player's first search.
  warm: (build, target, space, goal) => {
    if (space && space.parts.length) searchBuilds(evaluateBuildOf(build, target), space, goal, { timeLimitMs: MODEL_WORKER_WARM_MS });
    return true;
  },
  // A saved-build record as the page reads it (sanitizeStateRecord): the clean record, or null.
  readStateRecord: (record) => sanitizeStateRecord(record),
};

var MODEL_WORKER_SLICE_MS = 20; // a sliced search reads its messages this often
var MODEL_WORKER_WARM_MS = 400;

// Sliced searches by request id, with whether each is paused and how to go on.
const _workerSearches = new Map();

function _workerSlicedSearch(build, target, space, goal, hooks) {
  const id = _workerAnswering;
  const post = (progress) => self.postMessage({ id, progress });
  const search = startBuildSearch(evaluateBuildOf(build, target), space, goal, { ...(hooks || {}), onProgress: post });
  return new Promise((resolve) => {
    const control = { paused: false, waiting: null };
    _workerSearches.set(id, control);
    const slice = () => {
      if (control.paused) {
        control.waiting = slice;
        return;
      }
      const end = performance.now() + MODEL_WORKER_SLICE_MS;
      if (search.run(() => control.paused || performance.now() >= end)) {
        _workerSearches.delete(id);
        resolve(search.outcome());
      } else setTimeout(slice, 0);
    };
    // The first slice waits its turn too, so a pause sent right after the start is read before it.
    setTimeout(slice, 0);
  });
}

// A pause or a resume of the sliced search answering request `id`.
function _workerControl(id, control) {
  const search = _workerSearches.get(id);
  if (!search) return;
  if (control === 'pause') search.paused = true;
  if (control === 'resume' && search.paused) {
    search.paused = false;
    const go = search.waiting;
    search.waiting = null;
    if (go) go();
  }
}

// True in a worker's global scope, never on the page.
function runningInWorker() {
  return typeof WorkerGlobalScope !== 'undefined' && typeof self !== 'undefined' && self instanceof WorkerGlobalScope;
}

if (runningInWorker()) {
  const fail = (id, e) => self.postMessage({ id, error: String((e && e.message) || e) });
  self.onmessage = (event) => {
    const { id, op, args, control } = event.data || {};
    if (control) {
      _workerControl(id, control);
      return;
    }
    try {
      if (!Object.prototype.hasOwnProperty.call(MODEL_WORKER_OPERATIONS, op)) throw new Error('unknown operation ' + op);
      _workerAnswering = id;
      const result = MODEL_WORKER_OPERATIONS[op](...(args || []));
      if (result && typeof result.then === 'function') result.then((value) => self.postMessage({ id, result: value }), (e) => fail(id, e));
      else self.postMessage({ id, result });
    } catch (e) {
      fail(id, e);
    } finally {
      _workerAnswering = null;
    }
  };
  self.postMessage({ ready: true });
}
