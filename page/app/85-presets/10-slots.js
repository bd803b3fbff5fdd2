// The three preset slots: save the current build into a slot, apply a slot, clear it, and the
// dots and group marks that show which slots are filled.

var PRESET_SLOTS = [1, 2, 3];

// The slot's stored text, or '' when it is empty or storage cannot be read.
function readPresetSlot(n) {
  try {
    const text = localStorage.getItem(PRESET_PREFIX + n);
    return typeof text === 'string' ? text : '';
  } catch (e) {
    return '';
  }
}

function savePreset(n) {
  try {
    localStorage.setItem(PRESET_PREFIX + n, JSON.stringify(collectCurrentState()));
  } catch (e) {
    showToast('保存预设失败', 'info');
    return;
  }
  updatePresetIndicators();
  showToast('预设 ' + n + ' 已保存', 'info');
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

// No confirmation and no notice; the slot's name stays.
function clearPreset(n) {
  try {
    localStorage.removeItem(PRESET_PREFIX + n);
  } catch (e) {
    // storage unavailable: the slot reads as empty anyway
  }
  updatePresetIndicators();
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
