// The current build in local storage: the persisted cells, how a record is collected, the
// auto-save 300 ms after the last request, and the write of a pending save when the page goes away.

// Cells saved with a build, in record order. The last four (屏障/烟雾, 姜饼/团子, 传说技能,
// 镰普攻魔灵) were added after the others; records written before them simply lack these keys.
var PERSIST_CELLS = [
  '0_G4', '0_G5', '0_G6', '0_G7', '0_G8', '0_G9', // equipment types
  '0_H4', '0_H5', '0_H6', '0_H7', '0_H8', '0_H9', // items
  '0_I4', '0_I5', '0_I6', '0_I7', '0_I8', '0_I9', // main attributes (absolute 灵咒 level)
  '0_E2', '0_F2', '0_G2', // attack level, boss, boss skill
  '0_E3', '0_E4', '0_E5', '0_K6', '0_K7', // buffs
  '0_E6', // 穿刺/扩散
  '0_E7', '0_E8', '0_E9', '0_E10', '0_E11', '0_E12', // spirit, level, mood, bond, defence skill and passive
  '0_E13', '0_E14', '0_E15', '0_E16', // attack skill, golden apple, 过热, 统御
  '0_F3',
  '0_G12', '0_G13', // spirit ring and hair ornament
  '0_G14', '0_G15', // derived from the spirit
  '0_H10', '0_H11', // ring attributes
  '0_H12',
  '0_H14', // derived from the spirit
  '0_I10', '0_I12', // 戒指特效, spirit necklace
  '0_K2', '0_K3', '0_K4', '0_K9', '0_K10', // 负面buff, T级添加, 盾墙, 药水, 契约符石
  '0_K12',
  '0_K13', '0_K14', '0_K15', // 琳的祝福, new-class main and off hand
  '0_K17', '0_K18', '0_K19', '0_K20', '0_K21', '0_K22', '0_K23', '0_K24', // faction and combat effects
  '0_E70', // 攻击类型 text, always present
  '0_E71', // derived from the boss skill
  '3_M69', '3_M71',
  '0_K5', '0_K8', '0_K11', '0_K16', // 屏障/烟雾, 姜饼/团子, 传说技能, 镰普攻魔灵
];

var AUTO_SAVE_DELAY_MS = 300;
var _saveTimer = null; // the scheduled auto-save, or null

// A value worth saving: empty text, 0 and absent all read back as "nothing chosen"; a number that
// JSON cannot carry (NaN, infinities) is left out as well.
function _isSavedValue(v) {
  if (typeof v === 'number') return v !== 0 && Number.isFinite(v);
  return typeof v === 'string' && v !== '';
}

function collectCurrentState() {
  const record = {};
  for (const cellId of PERSIST_CELLS) {
    const v = reg.get(cellId);
    if (_isSavedValue(v)) record[cellId] = v;
  }
  record.__selectedPets = Object.keys(selectedPets);
  record.__blessedSlots = Object.keys(blessedSlots);
  return record;
}

// Storage that is full or disabled is ignored: the calculator keeps working without persistence.
function _writeCalcState() {
  try {
    localStorage.setItem(STORAGE_KEY, JSON.stringify(collectCurrentState()));
  } catch (e) {
    // nothing to do: the next save tries again
  }
}

// Requests an auto-save; a burst of requests writes once, 300 ms after the last.
window._saveCalcState = function () {
  if (window._loadingState) return;
  if (_saveTimer !== null) clearTimeout(_saveTimer);
  _saveTimer = setTimeout(() => {
    _saveTimer = null;
    _writeCalcState();
  }, AUTO_SAVE_DELAY_MS);
};

// True while a change has not yet reached storage: a save is scheduled, or an input batch (whose
// flush would request one) is still pending. The registry already holds the batch's inputs.
function _hasUnsavedChange() {
  if (_saveTimer !== null) return true;
  return typeof _pendingInputCells !== 'undefined' && _pendingInputCells.length > 0;
}

// The window may close before the delay ends; the pending save is then written at once.
function writePendingCalcState() {
  if (window._loadingState || !_hasUnsavedChange()) return;
  if (_saveTimer !== null) clearTimeout(_saveTimer);
  _saveTimer = null;
  _writeCalcState();
}

window.addEventListener('pagehide', writePendingCalcState);
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') writePendingCalcState();
});

// Restores the build saved under STORAGE_KEY; false when there is none or it is unreadable.
function loadCalcState() {
  let text;
  try {
    text = localStorage.getItem(STORAGE_KEY);
  } catch (e) {
    return false;
  }
  const record = parseStateRecord(text);
  if (!record) return false;
  restoreState(record);
  return true;
}

// The preset bar's "清除所有": every panel's own clear, then one recalculation. The section clears
// request the saves; the preset slots, their names, the theme and the dungeon stay.
function clearAllSelections() {
  clearMonster();
  clearEquipment();
  clearSpirit();
  clearPets();
  clearBuffPotion();
  clearRingBuff();
  evaluateAllFull();
  updateDisplay();
  showToast('已清除所有选择', 'info');
}
