// Damage rows of the comparison: each side's skill damage scaled by that side's own combat effects
// (penetration is already inside the snapshots), with the difference and the change in percent.

function getDisplayMultiplier(regSnap, cellId) {
  const effects = readCombatEffects((id) => regSnap.get(id), currentSelectValue('cmp-sel-world'));
  return applyCombatEffects(1, effects, cellId);
}

function compareSnapshots(regA, regB) {
  const rows = [];
  for (const { cell, label, section } of DAMAGE_CELLS) {
    let a = regA.get(cell);
    let b = regB.get(cell);
    if (typeof a !== 'number' && typeof b !== 'number') continue;
    if (typeof a !== 'number') a = 0;
    if (typeof b !== 'number') b = 0;
    a *= getDisplayMultiplier(regA, cell);
    b *= getDisplayMultiplier(regB, cell);
    const diff = b - a;
    let change;
    if (a !== 0) change = (diff / a) * 100;
    else change = b !== 0 ? Infinity : 0;
    rows.push({ cell, label, section, a: roundHalfUp(a), b: roundHalfUp(b), diff, change });
  }
  return rows;
}
