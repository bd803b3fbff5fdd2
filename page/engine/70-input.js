// The input path of the controls: setInput writes a cell and gathers it; one flush, 50 ms after
// the last write of a burst, recomputes what depends on all gathered cells and hands over to the
// page's update cycle through its one hook, onInputsRecalculated (absent without the page).

var DEBOUNCE_MS = 50;
var _pendingInputCells = []; // cells written since the last flush, in write order, repeats kept
var _debounceTimer = null; // the scheduled flush, or null

// The loading flag: while a saved build is restored, setInput only writes the registry and the
// auto-save is muted. It lives on the window under this name; other code uses the two functions.
// The model worker runs this block without a window, and restores nothing.
if (typeof window !== 'undefined') window._loadingState = false;

function isLoadingState() {
  return typeof window !== 'undefined' && Boolean(window._loadingState);
}

function setLoadingState(on) {
  if (typeof window !== 'undefined') window._loadingState = on;
}

// True while written cells wait for their flush.
function hasPendingInput() {
  return _pendingInputCells.length > 0;
}

// `value` undefined: the cell is forgotten, so it reads as never written.
function setInput(cellId, value) {
  if (value === undefined) reg.remove(cellId);
  else reg.set(cellId, value);
  // While a saved build is restored, its caller evaluates once at the end.
  if (isLoadingState()) return;
  _pendingInputCells.push(cellId);
  if (_debounceTimer !== null) clearTimeout(_debounceTimer);
  _debounceTimer = setTimeout(_flushInput, DEBOUNCE_MS);
}

function _flushInput() {
  // Called early by hand, the flush replaces the scheduled one.
  if (_debounceTimer !== null) clearTimeout(_debounceTimer);
  _debounceTimer = null;
  const cells = _pendingInputCells;
  if (cells.length === 0) return; // nothing written since the last flush: nothing to recompute
  _pendingInputCells = [];
  evaluateAllDirtyMulti(cells);
  if (typeof onInputsRecalculated === 'function') onInputsRecalculated(cells);
}

// Cancels a scheduled flush but keeps its cells: they join the next flush. Used while the preset
// comparison borrows the registry, so that no flush runs between its steps.
function cancelPendingFlush() {
  if (_debounceTimer !== null) clearTimeout(_debounceTimer);
  _debounceTimer = null;
}

// The cells waiting for their flush, dropped with the flush: the caller evaluates them itself.
function takePendingInput() {
  const cells = _pendingInputCells;
  discardPendingInput();
  return cells;
}

// Drops the cells waiting for their flush, and the flush: the caller writes a whole build over
// them and evaluates it in full (an undo putting an earlier build back).
function discardPendingInput() {
  cancelPendingFlush();
  _pendingInputCells = [];
}

// Schedules a flush again for cells kept by cancelPendingFlush, so an input written just before a
// comparison still reaches the display and the saved build. Does nothing without pending cells.
function resumePendingFlush() {
  if (_debounceTimer !== null || _pendingInputCells.length === 0) return;
  _debounceTimer = setTimeout(_flushInput, DEBOUNCE_MS);
}
