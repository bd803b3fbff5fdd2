// The three preset slots: save the current build into a slot, apply a slot, clear it, the dots and
// group marks that show which slots are filled, and taking back a change of a filled slot.

var PRESET_SLOTS = [1, 2, 3];
var PRESET_UNDO_LABEL = '撤销';
var _presetUndoOffers = {}; // slot number → the notice offering to take back its last change

// What a filled slot held before its last change (saved or imported over, cleared), kept until
// the slot changes again: compact JSON { build: the slot's text, name: its custom name or null }.
// The notice of the change offers to put it back; the stored copy lets the player (or a later
// feature) recover it after the notice has gone or the page was reloaded.
function presetPreviousKey(n) {
  return PRESET_PREFIX + n + '_previous';
}

// The slot's stored text, or '' when it is empty or storage cannot be read.
function readPresetSlot(n) {
  const text = readStoredText(PRESET_PREFIX + n);
  return text === null ? '' : text;
}

// Changes slot n with `write` (a storage operation). When the slot held a build, that build and the
// slot's name are kept (presetPreviousKey) and the notice `message` offers "撤销"; a slot that was
// empty keeps nothing. Returns null, or why storage refused the change (then nothing changed).
function changePresetSlot(n, write, message, type) {
  const before = { build: readPresetSlot(n), name: presetCustomName(n) };
  const problem = tryStorage(write);
  if (problem) return problem;
  // Without room for the copy the offer still works until the notice goes; an older copy never
  // stands in for it.
  const kept = before.build ? tryStorage((storage) => storage.setItem(presetPreviousKey(n), JSON.stringify(before))) : 'empty';
  if (kept) tryStorage((storage) => storage.removeItem(presetPreviousKey(n)));
  updatePresetIndicators();
  // An earlier offer for this slot would put back a build from before this change: it goes.
  dismissToast(_presetUndoOffers[n]);
  const undo = { label: PRESET_UNDO_LABEL, run: () => restorePresetSlot(n, before) };
  const notice = showToast(message, type, before.build ? { action: undo } : undefined);
  _presetUndoOffers[n] = before.build ? notice : null;
  return null;
}

// Puts back what slot n held before a change, exactly: its build and its name.
function restorePresetSlot(n, before) {
  const problem = tryStorage((storage) => {
    storage.setItem(PRESET_PREFIX + n, before.build);
    storage.removeItem(presetPreviousKey(n));
  });
  if (problem) {
    showToast('撤销失败：' + problem + '，预设 ' + n + ' 未恢复', 'warning');
    return;
  }
  const nameProblem = before.name === presetCustomName(n) ? null : savePresetName(n, before.name);
  updatePresetIndicators();
  showPresetName(n);
  if (nameProblem) showToast('预设 ' + n + ' 已恢复，名称未能恢复：' + nameProblem, 'warning');
  else showToast('已撤销，预设 ' + n + ' 已恢复', 'success');
}

function savePreset(n) {
  const write = (storage) => storage.setItem(PRESET_PREFIX + n, JSON.stringify(collectCurrentState()));
  const problem = changePresetSlot(n, write, '预设 ' + n + ' 已保存', 'info');
  if (problem) showToast('保存预设失败：' + problem, 'warning');
}

// Cells the slot lacks keep their live values, so applying over a fuller build keeps its extras.
// Unreadable slot data changes nothing.
function applyPreset(n) {
  const text = readPresetSlot(n);
  if (!text) {
    showToast('预设 ' + n + ' 为空，请先保存配置', 'warning');
    return;
  }
  const record = parseStateRecord(text);
  if (!record) {
    showToast('预设数据损坏', 'warning');
    return;
  }
  applyStateRecord(record, 'preset', { label: '应用预设 ' + n });
  showToast('已加载预设 ' + n, 'success');
}

// No confirmation; an empty slot stays as it is without a notice. The slot's name stays.
function clearPreset(n) {
  if (!readPresetSlot(n)) {
    updatePresetIndicators();
    return;
  }
  const problem = changePresetSlot(n, (storage) => storage.removeItem(PRESET_PREFIX + n), '预设 ' + n + ' 已清除', 'info');
  if (problem) showToast('清除预设 ' + n + ' 失败：' + problem, 'warning');
}

function updatePresetIndicators() {
  for (const n of PRESET_SLOTS) {
    const dot = getEl('preset-dot-' + n);
    if (!dot) continue;
    const filled = readPresetSlot(n) !== '';
    dot.className = filled ? 'preset-dot saved' : 'preset-dot empty';
    const group = dot.closest('.preset-group');
    if (group) group.classList.toggle('has-data', filled);
  }
}
