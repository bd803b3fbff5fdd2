// A Web Worker running the model (data, formulas, engine) built from this page's own script blocks,
// so builds can be evaluated off the page's thread with exactly the page's code and data.
// startModelWorker() → { ready, call(op, ...args) → Promise, callWithProgress(op, onProgress,
// ...args) → Promise (with the request's id), control(id, 'pause' | 'resume'), terminate() }; the
// operations are the model's (MODEL_WORKER_OPERATIONS), answered in the worker; a long one's
// progress reports reach `onProgress` before its answer.

// The blocks a worker needs, in load order; the app block stays on the page.
var MODEL_SCRIPT_BLOCKS = ['game-data', 'boss-data', 'pet-data', 'formulas', 'engine'];

// The model's script text as the page carries it, one block after the other, then the page's
// saved cells, what each can hold and their start values, so the worker reads a record as the
// page does.
function modelWorkerSource() {
  const blocks = MODEL_SCRIPT_BLOCKS.map((id) => {
    const script = document.getElementById(id);
    if (!script) throw new Error('the page has no script block ' + id);
    return script.textContent;
  });
  blocks.push('defineSavedCellRules(' + JSON.stringify(savedCellRules()) + ');');
  blocks.push('defineBuildInputCells(' + JSON.stringify(PERSIST_CELLS) + ', ' + JSON.stringify(START_INPUT_VALUES) + ');');
  return blocks.join('\n;\n');
}

// Starts a worker from `source` (the model's text by default). `ready` resolves once the model has
// loaded in it; a call before that waits. A worker that fails rejects every open call.
function startModelWorker(source) {
  const url = URL.createObjectURL(new Blob([source || modelWorkerSource()], { type: 'text/javascript' }));
  const worker = new Worker(url);
  const pending = new Map(); // request id → { resolve, reject, onProgress }
  let nextId = 1;
  let failure = null;
  let markReady;
  let markFailed;
  const ready = new Promise((resolve, reject) => {
    markReady = resolve;
    markFailed = reject;
  });
  ready.catch(() => {}); // a failure is also reported to each call
  const fail = (error) => {
    failure = error;
    markFailed(error);
    for (const { reject } of pending.values()) reject(error);
    pending.clear();
  };
  worker.onmessage = (event) => {
    const message = event.data || {};
    if (message.ready) {
      URL.revokeObjectURL(url); // loaded: the text is no longer needed
      markReady();
      return;
    }
    const call = pending.get(message.id);
    if (!call) return;
    if ('progress' in message) {
      if (call.onProgress) call.onProgress(message.progress);
      return;
    }
    pending.delete(message.id);
    if ('error' in message) call.reject(new Error(message.error));
    else call.resolve(message.result);
  };
  worker.onerror = (event) => {
    if (event && typeof event.preventDefault === 'function') event.preventDefault();
    fail(new Error('model worker: ' + ((event && event.message) || 'failed to load')));
  };
  return {
    ready,
    call(op, ...args) {
      return this.callWithProgress(op, null, ...args);
    },
    // The answer's promise carries the request's `id`, for control().
    callWithProgress(op, onProgress, ...args) {
      if (failure) return Promise.reject(failure);
      const id = nextId++;
      const answer = new Promise((resolve, reject) => {
        pending.set(id, { resolve, reject, onProgress });
        worker.postMessage({ id, op, args });
      });
      answer.id = id;
      return answer;
    },
    // Tells the operation answering request `id` to 'pause' or 'resume' (a sliced search).
    control(id, what) {
      if (!failure) worker.postMessage({ id, control: what });
    },
    terminate() {
      worker.terminate();
      fail(new Error('model worker ended'));
    },
  };
}
