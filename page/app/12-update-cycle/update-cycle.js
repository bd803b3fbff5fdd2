// The page's one commit point after a recalculation of the live build, and the listeners that
// follow every commit.
//
// Contract:
// - Every recalculation of the live registry ends here. The input flush of the engine calls
//   onInputsRecalculated(cells), the only page name the engine knows; a change of the build ends
//   through commitBuild (page/app/13-live-build), every other full recalculation (start-up, the
//   comparison putting the live build back) through recalculateLive(kind, source).
// - commitUpdate(kind, source, cells), in this order: redraw the result cards (updateDisplay), set
//   the floating-panel captions (syncAllCsButtons), request the auto-save (requestAutoSave, which
//   calls window._saveCalcState; only when the build changed), then tell the listeners. Each is looked up by name at the moment
//   of the commit, so a page part replaced later is the one called.
// - Kinds: UPDATE_BUILD, the build changed (inputs, blessings, pets, a clear, a restore);
//   UPDATE_REDRAW, values are shown again and the build is as it was; UPDATE_QUIET, the registry
//   was recomputed back to what the page already shows (nothing is drawn, saved or told).
// - Listeners (addUpdateListener) get { kind, source, cells } after the page's own steps: after each
//   input flush ("input", with the flushed cells) and once per action run through runUpdateAction
//   (its source; the kind UPDATE_BUILD when any commit inside it changed the build), never in the
//   middle of one. A listener may read the registry and the selections; it must not write them.
//   A change of the build (commitBuild) evaluates within its action, so each reaches them once.
// - Action listeners (addActionListener) hear every action run through runUpdateAction once, at
//   its end, whether or not it recalculated anything: { source, detail, kind } (detail: what the
//   caller said the action was, kind: null without a commit). Its inputs are already in the
//   registry then. They hear it before the update
//   listeners hear the action's commit.

var UPDATE_BUILD = 'build';
var UPDATE_REDRAW = 'redraw';
var UPDATE_QUIET = 'quiet';

var updateListeners = []; // in the order they were added
var actionListeners = []; // in the order they were added
var runningUpdateAction = null; // { source, kind } while runUpdateAction runs, else null

function addUpdateListener(listener) {
  if (typeof listener === 'function' && !updateListeners.includes(listener)) updateListeners.push(listener);
  return () => removeUpdateListener(listener);
}

function removeUpdateListener(listener) {
  const at = updateListeners.indexOf(listener);
  if (at >= 0) updateListeners.splice(at, 1);
}

function addActionListener(listener) {
  if (typeof listener === 'function' && !actionListeners.includes(listener)) actionListeners.push(listener);
  return () => {
    const at = actionListeners.indexOf(listener);
    if (at >= 0) actionListeners.splice(at, 1);
  };
}

// A throwing listener does not keep the others from hearing the change; its error still reaches
// the page's error banner.
function notifyListeners(listeners, event) {
  for (const listener of listeners.slice()) {
    try {
      listener(event);
    } catch (e) {
      setTimeout(() => {
        throw e;
      }, 0);
    }
  }
}

function notifyUpdateListeners(event) {
  notifyListeners(updateListeners, event);
}

function commitUpdate(kind, source, cells) {
  if (kind === UPDATE_QUIET) return;
  if (typeof updateDisplay === 'function') updateDisplay();
  if (typeof syncAllCsButtons === 'function') syncAllCsButtons();
  if (kind === UPDATE_BUILD && typeof requestAutoSave === 'function') requestAutoSave();
  if (runningUpdateAction) {
    if (kind === UPDATE_BUILD || !runningUpdateAction.kind) runningUpdateAction.kind = kind;
    return;
  }
  notifyUpdateListeners({ kind, source, cells: cells ? cells.slice() : [] });
}

// Every formula of the live build now, once each in dependency order, then the commit.
function recalculateLive(kind, source) {
  evaluateInDependencyOrder(null);
  commitUpdate(kind, source);
}

// The engine's input flush has recomputed what depends on `cells`.
function onInputsRecalculated(cells) {
  commitUpdate(UPDATE_BUILD, 'input', cells);
}

// Runs one player action (a choice, a clear, a preset, start-up) whose commits reach the
// listeners as one event at its end. Nested actions join the outer one. `detail`: plain data on
// what the action is ({ control } for a choice, { label } for an action that names itself).
function runUpdateAction(source, action, detail) {
  if (runningUpdateAction) return action();
  const running = { source, kind: null };
  runningUpdateAction = running;
  try {
    return action();
  } finally {
    runningUpdateAction = null;
    notifyListeners(actionListeners, { source, detail: detail === undefined ? null : detail, kind: running.kind });
    if (running.kind) notifyUpdateListeners({ kind: running.kind, source, cells: [] });
  }
}
