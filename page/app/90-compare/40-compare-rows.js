// Damage rows of the comparison: each side's skill damage scaled by that side's own combat effects
// (penetration is already inside the snapshots), with the difference and the change in percent.

// The combat effects of a side against the compare tab's world.
function _cmpSideEffects(regSnap) {
  return readCombatEffects((id) => regSnap.get(id), currentSelectValue('cmp-sel-world'));
}

function getDisplayMultiplier(regSnap, cellId) {
  return applyCombatEffects(1, _cmpSideEffects(regSnap), cellId);
}

function compareSnapshots(regA, regB) {
  const rows = [];
  // Each side's effects once, not once per row: the factor of a row is the same either way.
  const effectsA = _cmpSideEffects(regA);
  const effectsB = _cmpSideEffects(regB);
  for (const { cell, label, section } of DAMAGE_CELLS) {
    let a = regA.get(cell);
    let b = regB.get(cell);
    if (typeof a !== 'number' && typeof b !== 'number') continue;
    if (typeof a !== 'number') a = 0;
    if (typeof b !== 'number') b = 0;
    a *= applyCombatEffects(1, effectsA, cell);
    b *= applyCombatEffects(1, effectsB, cell);
    const diff = b - a;
    let change;
    if (a !== 0) change = (diff / a) * 100;
    else change = b !== 0 ? Infinity : 0;
    rows.push({ cell, label, section, a: roundHalfUp(a), b: roundHalfUp(b), diff, change });
  }
  return rows;
}
