// Blessings of tier-7 and tier-8 armour, turned into the six 0_BLESS_ cells, and the two tier
// badges ("全身T级", "防御T级") summed from the item selects.

// The live blessing totals: the pure totals of the catalogue over the blessed slots and the registry.
function blessingTotals() {
  return blessingBonusTotals(selectedNames(blessedSlots), (id) => reg.get(id));
}

// Writes the six blessing cells straight into the registry (no batch, no evaluation); the
// saved-state restore and the comparison call this on its own.
function writeBlessingCells() {
  const totals = blessingTotals();
  writeCellValues(blessingBonusCellsOf(totals));
  return totals;
}

// Blessings change six cells at once, so everything is recomputed, redrawn and saved now.
function updateBlessings() {
  writeBlessingCells();
  recalculateLive(UPDATE_BUILD, 'blessings');
}

// Tier sums read from the item selects; the defence badge leaves out the main hand.
function updateTierDisplay() {
  let total = 0;
  let mainHand = 0;
  for (const slotRow of EQUIP_SLOTS) {
    const sel = getEl(slotRow.itemSel);
    const name = sel ? sel.value : '';
    if (!name || name === '请选择') continue;
    const tierNum = getEquipTierNum(name);
    total += tierNum;
    if (slotRow.itemSel === 'sel_H8') mainHand = tierNum;
  }
  const totalEl = getEl('total-tier');
  if (totalEl) totalEl.textContent = String(total);
  const defEl = getEl('def-tier');
  if (defEl) defEl.textContent = String(total - mainHand);
}
