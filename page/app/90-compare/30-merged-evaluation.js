// One side of the comparison evaluated with the live engine: the side's record is applied to the
// registry and the selections for the length of one call, the workbook is evaluated against the
// live target and the compare tab's dungeon, the result copied, and the live state put back.
// Invariant: after the call the registry (ids, values and their order), the pet and blessing
// selections, every control and the saved build are exactly as before, also when a step throws.

function _cmpCopyValue(v) {
  return v !== null && typeof v === 'object' ? structuredClone(v) : v;
}

// One test per cell instead of eighteen.
const _CMP_TARGET_PATTERN = new RegExp('^(?:' + CMP_TARGET_PREFIXES.join('|') + ')');

function _cmpIsTargetCell(id) {
  return _CMP_TARGET_PATTERN.test(id);
}

// The live registry is remembered as an undo journal rather than a copy of its 18,000 cells: while
// the journal is open, the first write to each cell records whether the cell existed and its
// value before. Every writer of the registry goes through `set`, so the journal holds exactly the
// cells that changed; putting them back restores the registry, the order of its ids included.
// (The tests of the comparison check this against a full copy of the registry.)
function _cmpOpenJournal() {
  const entries = new Map(); // id → { existed, value } as before the first write
  const hadOwnSet = Object.prototype.hasOwnProperty.call(reg, 'set');
  const previousSet = reg.set;
  reg.set = function journaledSet(id, value) {
    if (!entries.has(id)) entries.set(id, { existed: this.cells.has(id), value: _cmpCopyValue(this.cells.get(id)) });
    previousSet.call(this, id, value);
  };
  return {
    entries,
    // Stops recording, then puts every journaled cell back: its old value, or no entry.
    closeAndUndo() {
      if (hadOwnSet) reg.set = previousSet;
      else delete reg.set;
      for (const [id, before] of entries) {
        if (before.existed) reg.set(id, before.value);
        else reg.cells.delete(id);
      }
    },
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

// The penetration rate of the weapon in '0_H8' against the compare tab's dungeon, or null.
function _cmpPenetrationRate() {
  const weapon = reg.get('0_H8');
  const pen = lookupPenetration(typeof weapon === 'string' ? weapon : '',
    currentSelectValue('cmp-sel-world'), currentSelectValue('cmp-sel-dungeon'));
  return pen ? pen.rate : null;
}

function evaluateMerged(playerState) {
  cancelPendingFlush(); // its cells stay queued; no flush may run between the steps below
  const pets = selectedPets;
  const petEntries = Object.entries(selectedPets);
  const blessings = blessedSlots;
  const blessingEntries = Object.entries(blessedSlots);
  const loading = isLoadingState();
  // Nothing below may start an input batch or an auto-save, whatever a restore step calls.
  setLoadingState(true);
  const journal = _cmpOpenJournal();
  try {
    // Own data properties only (fromEntries defines them, so a "__proto__" key stays a key).
    const record = Object.fromEntries(Object.entries(playerState || {})
      .filter(([key]) => !CMP_TARGET_KEYS.includes(key)));
    restoreCellValues(record);
    restoreBlessedSlots(record);
    restorePetSelections(record);
    // The target stays the live one: live cells under the target prefixes get their values back
    // (only cells the record wrote can differ from their live values at this point).
    for (const [id, before] of Array.from(journal.entries)) {
      if (before.existed && _cmpIsTargetCell(id)) reg.set(id, _cmpCopyValue(before.value));
    }
    writeBlessingCells();
    writePetBonusCells();
    const rate = _cmpPenetrationRate();
    if (rate !== null) evaluateAllFullHolding('3_AF15', rate);
    else evaluateAllFull();
    return snapshotReg(reg);
  } finally {
    journal.closeAndUndo();
    selectedPets = _cmpRestoreSelection(pets, petEntries);
    blessedSlots = _cmpRestoreSelection(blessings, blessingEntries);
    setLoadingState(loading);
    recalculateLive(UPDATE_QUIET, 'compare');
    // An input written just before the comparison still gets its redraw and auto-save.
    resumePendingFlush();
  }
}
