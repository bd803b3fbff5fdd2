// The current build in local storage: the persisted cells, how a record is collected, the
// auto-save 300 ms after the last request, its retries while storage refuses it, and the write of
// a pending save when the page goes away.

// Persisted cells that no control writes, with their place in a saved record. Derived cells among
// them are saved and restored like the others; the next full evaluation replaces the value.
var UNBOUND_PERSISTED_CELLS = [
  { cell: '0_F3', caption: 'read by the formulas (no control writes it)', savedAt: 37 },
  { cell: '0_G14', caption: 'derived from the spirit', savedAt: 40 },
  { cell: '0_G15', caption: 'derived from the spirit', savedAt: 41 },
  { cell: '0_H12', caption: 'no control writes it and no formula reads it', savedAt: 44 },
  { cell: '0_H14', caption: 'derived from the spirit', savedAt: 45 },
  { cell: '0_K12', caption: 'read by the formulas (no control writes it)', savedAt: 53 },
  { cell: '0_E70', caption: 'the workbook\'s text "攻击类型", always present in a record', savedAt: 65 },
  { cell: '0_E71', caption: 'derived from the boss skill', savedAt: 66 },
  { cell: '3_M69', caption: 'no control writes it and no formula reads it', savedAt: 67 },
  { cell: '3_M71', caption: 'no control writes it and no formula reads it', savedAt: 68 },
];

// Cells saved with a build, in record order (savedAt of the panels' rows and of the cells above).
// Saved files rely on this order. The last four (屏障/烟雾, 姜饼/团子, 传说技能, 镰普攻魔灵) were
// added after the others; records written before them simply lack these keys.
var PERSIST_CELLS = rowsInOrderOf('savedAt', UNBOUND_PERSISTED_CELLS).map((row) => row.cell);

var AUTO_SAVE_DELAY_MS = 300;
var _saveTimer = null; // the scheduled auto-save, or null

function collectCurrentState() {
  const record = {};
  for (const cellId of PERSIST_CELLS) {
    const v = reg.get(cellId);
    if (isRecordValue(v)) record[cellId] = v;
  }
  record.__selectedPets = Object.keys(selectedPets);
  record.__blessedSlots = Object.keys(blessedSlots);
  return record;
}

// A failed save (storage full, a transient error) stays pending until a write succeeds: it is tried
// again on the next change, when the page is left, and after a back-off that grows to a ceiling.
var AUTO_SAVE_RETRY_FIRST_MS = 2000;
var AUTO_SAVE_RETRY_MAX_MS = 30000;
var _saveRetryTimer = null; // the scheduled retry of a failed save, or null
var _saveRetryDelay = AUTO_SAVE_RETRY_FIRST_MS;
var _saveFailure = null; // why saving fails, while it fails; the player is told once per such spell

// Writes the live build under STORAGE_KEY (after keeping an unreadable earlier text, if any).
function _writeCalcState() {
  const problem = keepUnreadableStateBeforeSaving() ||
    tryStorage((storage) => storage.setItem(STORAGE_KEY, JSON.stringify(collectCurrentState())));
  if (problem) _onSaveFailed(problem);
  else _onSaveSucceeded();
}

function _onSaveFailed(problem) {
  if (_saveRetryTimer !== null) clearTimeout(_saveRetryTimer);
  _saveRetryTimer = setTimeout(_retrySave, _saveRetryDelay);
  _saveRetryDelay = Math.min(_saveRetryDelay * 2, AUTO_SAVE_RETRY_MAX_MS);
  if (_saveFailure === null) showToast('无法保存配置：' + problem + '，请导出当前配置以免丢失', 'warning');
  _saveFailure = problem;
}

function _onSaveSucceeded() {
  if (_saveRetryTimer !== null) clearTimeout(_saveRetryTimer);
  _saveRetryTimer = null;
  _saveRetryDelay = AUTO_SAVE_RETRY_FIRST_MS;
  if (_saveFailure === null) return;
  _saveFailure = null;
  showToast('配置已恢复保存', 'success');
}

// A save scheduled meanwhile writes instead (and retries in turn if it fails).
function _retrySave() {
  _saveRetryTimer = null;
  if (_saveTimer === null && !isLoadingState()) _writeCalcState();
}

// Requests an auto-save; a burst of requests writes once, 300 ms after the last.
window._saveCalcState = function () {
  if (isLoadingState()) return;
  if (_saveTimer !== null) clearTimeout(_saveTimer);
  _saveTimer = setTimeout(() => {
    _saveTimer = null;
    _writeCalcState();
  }, AUTO_SAVE_DELAY_MS);
};

// The auto-save request under a name the rest of the page calls; window._saveCalcState is looked
// up at each call, so a replacement of it is the one that runs.
function requestAutoSave() {
  window._saveCalcState();
}

// True while a change has not yet reached storage: a save is scheduled or failed, or an input
// batch (whose flush would request one) is still pending. The registry already holds its inputs.
function _hasUnsavedChange() {
  if (_saveTimer !== null || _saveFailure !== null) return true;
  return hasPendingInput();
}

// The window may close before the delay ends; the pending save is then written at once.
function writePendingCalcState() {
  if (isLoadingState() || !_hasUnsavedChange()) return;
  if (_saveTimer !== null) clearTimeout(_saveTimer);
  _saveTimer = null;
  _writeCalcState();
}

window.addEventListener('pagehide', writePendingCalcState);
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') writePendingCalcState();
});

// The panels "清除所有" clears, in this order.
var CLEAR_ALL_PANELS = ['monster', 'equipment', 'spirit', 'pets', 'buffs', 'ring'];

// The preset bar's "清除所有": every panel's own clear, each judged on the build the ones before
// leave, committed as one change. The preset slots, their names, the theme and the dungeon stay.
function clearAllSelections() {
  const changes = [];
  let view = liveBuildView();
  for (const panel of CLEAR_ALL_PANELS) {
    const change = describePanelClear(panel, view);
    changes.push(change);
    view = buildViewAfter(view, change);
  }
  commitBuild(joinChanges(changes), '清除所有', { source: 'clear' });
  showToast('已清除所有选择', 'info');
}
