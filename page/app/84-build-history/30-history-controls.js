// The preset bar's undo and redo buttons: enabled when there is a step to take back or make
// again, their tooltips naming it ("撤销：主手 → 断浪短剑").

function _drawHistoryButton(id, enabled, tooltip, nothing) {
  const button = getEl(id);
  if (!button) return;
  button.disabled = !enabled;
  button.title = enabled ? tooltip : nothing;
}

function drawHistoryControls() {
  _drawHistoryButton('undo-btn', canUndoBuild(), '撤销：' + undoStepLabel(), '没有可撤销的操作');
  _drawHistoryButton('redo-btn', canRedoBuild(), '重做：' + redoStepLabel(), '没有可重做的操作');
}
