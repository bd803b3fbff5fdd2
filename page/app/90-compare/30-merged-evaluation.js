// One side of the comparison evaluated with the live engine: the side's record is applied to the
// registry and the selections for the length of one call, the workbook is evaluated against the
// live target and the compare tab's dungeon, the result copied, and the live state put back.
// Invariant: after the call the registry (ids, values and their order), the pet and blessing
// selections, every control and the saved build are exactly as before, also when a step throws.

function _cmpCopyValue(v) {
  return v !== null && typeof v === 'object' ? structuredClone(v) : v;
}

// One test per live cell instead of eighteen (the registry holds some 18,000 cells).
const _CMP_TARGET_PATTERN = new RegExp('^(?:' + CMP_TARGET_PREFIXES.join('|') + ')');

function _cmpIsTargetCell(id) {
  return _CMP_TARGET_PATTERN.test(id);
}

// The live state a merged evaluation must put back.
function _cmpRememberLiveState() {
  const cells = new Map(reg.cells); // the bulk copy is the fast path; objects are rare
  for (const [id, value] of cells) {
    if (value !== null && typeof value === 'object') cells.set(id, _cmpCopyValue(value));
  }
  return {
    cells,
    pets: selectedPets,
    petEntries: Object.entries(selectedPets),
    blessings: blessedSlots,
    blessingEntries: Object.entries(blessedSlots),
    loading: window._loadingState,
  };
}

// Puts the selection object back (a restore may have replaced it) with exactly its old entries;
// defined, not assigned, so that no key can reach a prototype.
function _cmpRestoreSelection(obj, entries) {
  for (const key of Object.keys(obj)) delete obj[key];
  for (const [key, value] of entries) {
    Object.defineProperty(obj, key, { value, writable: true, enumerable: true, configurable: true });
  }
  return obj;
}

function _cmpRestoreLiveState(live) {
  for (const id of Array.from(reg.cells.keys())) {
    if (!live.cells.has(id)) reg.cells.delete(id);
  }
  for (const [id, value] of live.cells) reg.set(id, value);
  selectedPets = _cmpRestoreSelection(live.pets, live.petEntries);
  blessedSlots = _cmpRestoreSelection(live.blessings, live.blessingEntries);
}

// The penetration rate of the weapon in '0_H8' against the compare tab's dungeon, or null.
function _cmpPenetrationRate() {
  const weapon = reg.get('0_H8');
  const pen = lookupPenetration(typeof weapon === 'string' ? weapon : '',
    currentSelectValue('cmp-sel-world'), currentSelectValue('cmp-sel-dungeon'));
  return pen ? pen.rate : null;
}

function evaluateMerged(playerState) {
  cancelPendingFlush(); // its cells stay queued; no flush may run between the steps below
  const live = _cmpRememberLiveState();
  // Nothing below may start an input batch or an auto-save, whatever a restore step calls.
  window._loadingState = true;
  try {
    // Own data properties only (fromEntries defines them, so a "__proto__" key stays a key).
    const record = Object.fromEntries(Object.entries(playerState || {})
      .filter(([key]) => !CMP_TARGET_KEYS.includes(key)));
    restoreCellValues(record);
    restoreBlessedSlots(record);
    restorePetSelections(record);
    for (const [id, value] of live.cells) {
      if (_cmpIsTargetCell(id)) reg.set(id, _cmpCopyValue(value));
    }
    writeBlessingCells();
    writePetBonusCells();
    const rate = _cmpPenetrationRate();
    if (rate !== null) evaluateAllFullHolding('3_AF15', rate);
    else evaluateAllFull();
    return snapshotReg(reg);
  } finally {
    _cmpRestoreLiveState(live);
    window._loadingState = live.loading;
    evaluateAllFull();
    // An input written just before the comparison still gets its redraw and auto-save.
    resumePendingFlush();
  }
}
