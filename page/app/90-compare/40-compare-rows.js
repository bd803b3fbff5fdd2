// Damage rows of the comparison: each side's skill damage scaled by that side's own combat effects
// (penetration is already inside the snapshots) and rounded as shown, with the difference and the
// change in percent of those shown numbers.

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
    // The difference and the change are those of the two numbers the row shows, so 32 → 59 reads
    // "+27" and 5 → 11 "+6 / +120.0%", whatever fractions the two damages carried.
    const shownA = roundHalfUp(a * applyCombatEffects(1, effectsA, cell));
    const shownB = roundHalfUp(b * applyCombatEffects(1, effectsB, cell));
    const diff = shownB - shownA;
    let change;
    if (shownA !== 0) change = (diff / shownA) * 100;
    else change = shownB !== 0 ? Infinity : 0;
    rows.push({ cell, label, section, a: shownA, b: shownB, diff, change });
  }
  return rows;
}
