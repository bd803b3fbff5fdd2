// The undo history of the live build: one step per build change, recorded where every change
// ends (the update cycle's action listeners, and its commits for a change made outside an action),
// undone and redone by putting the snapshot before or after it back. Comparisons, what-if
// evaluations, the tour, the theme and the tabs never change the build, so they are never steps.
// Script hooks: undoBuild(), redoBuild() → true when a step was undone or redone.

var BUILD_HISTORY_STEPS = 200; // steps kept; the oldest go first
var TYPING_STEP_MS = 1000; // entries in one text or number field this close together are one step

// entries[0] is the build at start-up (or the oldest kept); each later entry is the build after
// one step, with the step's label. `at` is the entry the live build is.
var buildHistory = { entries: [], at: -1 };

// Actions whose end is not a new step: start-up begins the history, undo and redo move in it.
var HISTORY_OWN_SOURCES = ['undo', 'redo'];

function _historyNow() {
  return typeof performance !== 'undefined' ? performance.now() : Date.now();
}

function resetBuildHistory() {
  buildHistory.entries = [{ snapshot: takeBuildSnapshot(), label: null, control: null, time: 0, typing: false }];
  buildHistory.at = 0;
  drawHistoryControls();
}

function canUndoBuild() {
  return buildHistory.at > 0;
}

function canRedoBuild() {
  return buildHistory.at >= 0 && buildHistory.at < buildHistory.entries.length - 1;
}

// The label of the step an undo would take back, or a redo would make again; '' when none.
function undoStepLabel() {
  return canUndoBuild() ? buildHistory.entries[buildHistory.at].label : '';
}

function redoStepLabel() {
  return canRedoBuild() ? buildHistory.entries[buildHistory.at + 1].label : '';
}

// A number or text field: its entries within TYPING_STEP_MS of each other are one step.
function isTypingControl(controlId) {
  const el = typeof controlId === 'string' ? getEl(controlId) : null;
  return Boolean(el && el.tagName === 'INPUT' && el.type !== 'checkbox' && el.type !== 'radio');
}

// Records the live build as a step when it differs from the entry it was; `label` names the
// change. A field's next entry within TYPING_STEP_MS joins the step of its previous one.
function recordBuildStep(label, control) {
  const history = buildHistory;
  if (history.at < 0) return false;
  const head = history.entries[history.at];
  const snapshot = takeBuildSnapshot();
  if (sameBuild(snapshot, head.snapshot)) {
    head.snapshot = snapshot; // what the panels remember may have moved with an unchanged build
    return false;
  }
  const now = _historyNow();
  const typing = Boolean(control) && isTypingControl(control);
  if (typing && head.typing && head.control === control && history.at === history.entries.length - 1 && now - head.time <= TYPING_STEP_MS) {
    Object.assign(head, { snapshot, label, time: now });
    drawHistoryControls();
    return true;
  }
  history.entries = history.entries.slice(0, history.at + 1);
  history.entries.push({ snapshot, label: label || describeChangedBuild(head.snapshot, snapshot), control: control || null, time: now, typing });
  if (history.entries.length > BUILD_HISTORY_STEPS + 1) history.entries.shift();
  history.at = history.entries.length - 1;
  drawHistoryControls();
  return true;
}

// Moves `by` entries (−1 undo, +1 redo) and puts that build back; a change not yet recorded is
// recorded first, so it is what an undo takes back (and a redo finds nothing after it).
function _stepHistory(by, source) {
  recordBuildStep(null, null);
  const history = buildHistory;
  const target = history.at + by;
  if (history.at < 0 || target < 0 || target >= history.entries.length) return null;
  const label = history.entries[by < 0 ? history.at : target].label;
  history.at = target;
  const entry = history.entries[target];
  entry.typing = false; // a field's next entry is a new step after an undo or redo
  restoreBuildSnapshot(entry.snapshot, source);
  drawHistoryControls();
  return label;
}

function undoBuild() {
  const label = _stepHistory(-1, 'undo');
  showToast(label === null ? '没有可撤销的操作' : '已撤销：' + label, 'info');
  return label !== null;
}

function redoBuild() {
  const label = _stepHistory(1, 'redo');
  showToast(label === null ? '没有可重做的操作' : '已重做：' + label, 'info');
  return label !== null;
}

// Every action's end: start-up begins the history; any other action records its change.
function onBuildActionEnd(event) {
  if (event.source === 'startup') {
    resetBuildHistory();
    return;
  }
  if (HISTORY_OWN_SOURCES.includes(event.source)) return;
  const detail = event.detail || {};
  const control = detail.control || null;
  recordBuildStep(detail.label || (control ? describeControlChange(control) : null), control);
}

// A commit outside any action (an input flush, a bonus recalculation) records a change that no
// action recorded; for the actions' own changes it finds the build already recorded.
function onBuildCommitted(event) {
  if (event.kind === UPDATE_BUILD && !HISTORY_OWN_SOURCES.includes(event.source)) recordBuildStep(null, null);
}

addActionListener(onBuildActionEnd);
addUpdateListener(onBuildCommitted);
