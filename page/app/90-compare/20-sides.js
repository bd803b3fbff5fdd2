// The two sides of the comparison: what each side select means (the current build, a preset slot
// or the file imported for that side), the slots' shown names and the weapon's penetration label.

// Files imported for one side only; in memory until the page reloads or the side imports again.
var _cmpImportA = null;
var _cmpImportB = null;
var _cmpImportAName = '';
var _cmpImportBName = '';

// Slot texts and names come from the preset bar's guarded readers: a storage that cannot be read
// shows empty slots and default names.
function getPresetDisplayName(n) {
  if (readPresetSlot(n) === '') return '预设' + n + '（空）';
  return readPresetNames()[String(n)] || '预设' + n;
}

// Slot option texts of both side selects; the current-build and import options keep theirs.
function updatePresetCompareDropdowns() {
  for (const id of ['cmp-preset-a', 'cmp-preset-b']) {
    const sel = getEl(id);
    if (!sel) continue;
    for (const opt of sel.options) {
      const n = Number(opt.value);
      if (opt.value !== '' && Number.isInteger(n) && n >= 1 && n <= CMP_SLOT_COUNT) opt.textContent = getPresetDisplayName(n);
    }
  }
}

// The record of a side value: '' the current build, a slot number its stored record, or null
// when the slot is empty or does not hold a saved build.
function getCompareState(presetN) {
  if (presetN === undefined || presetN === null || presetN === '') return collectCurrentState();
  const text = readPresetSlot(presetN);
  return text === '' ? null : parseStateRecord(text);
}

function resolveCompareState(presetN, side) {
  if (presetN === CMP_IMPORT_VALUE) return side === 'B' ? _cmpImportB : _cmpImportA;
  return getCompareState(presetN);
}

// "28.8%": the rate of the record's main-hand weapon against the compare tab's dungeon, or ''.
function getWeaponPenStr(state) {
  const weapon = state && typeof state['0_H8'] === 'string' ? state['0_H8'] : '';
  const pen = lookupPenetration(weapon, currentSelectValue('cmp-sel-world'), currentSelectValue('cmp-sel-dungeon'));
  return pen ? penetrationPercentText(pen.rate) : '';
}

// Column label of a side: the current build, the imported file's name or the slot's name.
function compareSideLabel(value, side) {
  if (value === '') return CMP_CURRENT_LABEL;
  if (value === CMP_IMPORT_VALUE) return side === 'B' ? _cmpImportBName : _cmpImportAName;
  return getPresetDisplayName(value);
}
