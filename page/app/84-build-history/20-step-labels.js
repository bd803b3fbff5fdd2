// What each undo step is called, in the panels' own words: the control's caption (the slot for
// equipment) and what it shows after the change ("主手 → 断浪短剑"), a pet or blessing ticked or not,
// or the name the action gave itself ("应用预设 2", "清除「精灵」").

var STEP_VALUE_TEXT_MAX = 16; // longer shown texts are cut in a label
var STEP_NOTHING_CHOSEN = '未选择';

function _shortStepText(text) {
  const plain = String(text).trim();
  return plain.length > STEP_VALUE_TEXT_MAX ? plain.slice(0, STEP_VALUE_TEXT_MAX) + '…' : plain;
}

// What a control shows now: a select's chosen option, a field's text.
function _shownControlText(el) {
  if (el.tagName === 'SELECT') {
    const option = el.selectedIndex >= 0 ? el.options[el.selectedIndex] : null;
    return option && option.value !== '' ? option.textContent : STEP_NOTHING_CHOSEN;
  }
  return el.value === '' ? STEP_NOTHING_CHOSEN : el.value;
}

// A row's caption as a step names it: the slot of an equipment control, the caption without the
// select's "请选择" ("请选择BOSS" → "BOSS").
function _stepCaption(row) {
  return (row.slot || row.caption).replace(/^请选择/, '');
}

function describeControlChange(controlId) {
  if (controlId.startsWith(PET_CONTROL_PREFIX)) {
    const name = controlId.slice(PET_CONTROL_PREFIX.length);
    return (isSelected(selectedPets, name) ? '勾选跟宠 ' : '取消跟宠 ') + name;
  }
  const row = bindingOfControl(controlId);
  if (!row) return '修改配置';
  if (row.blessing) return _stepCaption(row) + '赐福 → ' + (isSelected(blessedSlots, row.blessing) ? '开启' : '关闭');
  const el = getEl(controlId);
  return _stepCaption(row) + ' → ' + (el ? _shortStepText(_shownControlText(el)) : '');
}

// A change no action named, told by its first changed cell that a control writes.
function describeChangedBuild(before, after) {
  const cell = changedSnapshotCells(before, after).find((id) => boundControlOfCell(id));
  if (cell) return describeControlChange(boundControlOfCell(cell));
  if (before.pets.join('\n') !== after.pets.join('\n')) return '修改跟宠';
  return '修改配置';
}
