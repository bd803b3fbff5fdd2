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
  // A saved-build record as the page reads it (sanitizeStateRecord): the clean record, or null.
  readStateRecord: (record) => sanitizeStateRecord(record),
};

// True in a worker's global scope, never on the page.
function runningInWorker() {
  return typeof WorkerGlobalScope !== 'undefined' && typeof self !== 'undefined' && self instanceof WorkerGlobalScope;
}

if (runningInWorker()) {
  self.onmessage = (event) => {
    const { id, op, args } = event.data || {};
    try {
      if (!Object.prototype.hasOwnProperty.call(MODEL_WORKER_OPERATIONS, op)) throw new Error('unknown operation ' + op);
      _workerAnswering = id;
      self.postMessage({ id, result: MODEL_WORKER_OPERATIONS[op](...(args || [])) });
    } catch (e) {
      self.postMessage({ id, error: String((e && e.message) || e) });
    } finally {
      _workerAnswering = null;
    }
  };
  self.postMessage({ ready: true });
}
