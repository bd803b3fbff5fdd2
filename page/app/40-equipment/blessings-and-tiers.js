// Blessings of tier-7 and tier-8 armour, turned into the six 0_BLESS_ cells, and the two tier
// badges ("全身T级", "防御T级") summed from the item selects.

// The blessing class of an armour type: the ranged class is keyed "游侠" in BLESSING_BONUSES.
function blessingClassOfType(type) {
  const armorClass = armorClassOfType(type);
  return armorClass === '射手' ? '游侠' : armorClass;
}

// The type cell beside each blessable item cell.
const BLESS_TYPE_CELL = { '0_H4': '0_G4', '0_H5': '0_G5', '0_H6': '0_G6', '0_H7': '0_G7' };

// Sums the blessing bonuses of the blessed slots from their item and type cells.
function blessingTotals() {
  const totals = { hp: 0, meleeAtk: 0, rangedAtk: 0, magicAtk: 0, armor: 0, resistance: 0 };
  for (const itemCell of Object.keys(blessedSlots)) {
    if (!blessedSlots[itemCell] || !BLESS_TYPE_CELL[itemCell]) continue;
    const blessClass = blessingClassOfType(reg.get(BLESS_TYPE_CELL[itemCell]));
    if (!blessClass) continue;
    const item = reg.get(itemCell);
    const tier = typeof item === 'string' && item ? getBlessTier(item) : null;
    if (!tier) continue;
    const row = BLESSING_BONUSES[blessClass] && BLESSING_BONUSES[blessClass][tier];
    if (!row) continue;
    for (const stat of Object.keys(totals)) {
      if (typeof row[stat] === 'number') totals[stat] += row[stat];
    }
  }
  return totals;
}

// Writes the six blessing cells straight into the registry (no batch, no evaluation); the
// saved-state restore and the comparison call this on its own.
function writeBlessingCells() {
  const totals = blessingTotals();
  reg.set('0_BLESS_HP', totals.hp);
  reg.set('0_BLESS_MELEE_ATK', totals.meleeAtk);
  reg.set('0_BLESS_RANGED_ATK', totals.rangedAtk);
  reg.set('0_BLESS_MAGIC_ATK', totals.magicAtk);
  reg.set('0_BLESS_ARMOR', totals.armor);
  reg.set('0_BLESS_RESISTANCE', totals.resistance);
  return totals;
}

// Blessings change six cells at once, so everything is recomputed, redrawn and saved now.
function updateBlessings() {
  writeBlessingCells();
  evaluateAllFull();
  updateDisplay();
  if (typeof window._saveCalcState === 'function') window._saveCalcState();
}

function onBlessingToggle(itemCell, typeCell, itemSelId, checked) {
  if (checked) blessedSlots[itemCell] = true;
  else delete blessedSlots[itemCell];
  updateBlessings();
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
