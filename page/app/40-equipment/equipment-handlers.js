// Change handlers of the equipment slots: a type filters the item list, an item fixes the type,
// its tier and class decide the attribute list, and the panel's clear button.

// Set while the item handler changes a type select itself, so the type handler stays out.
var _equipTypeChangeGuard = false;

// The item select's highlight, replayed on every type change (class removed, reflowed, re-added).
function flashItemSelect(sel) {
  sel.classList.remove('flash-once');
  void sel.offsetWidth;
  sel.classList.add('flash-once');
}

// Hides and unticks a slot's blessing switch and drops the slot from the blessed set.
function resetBlessingSwitch(blessBoxId, itemCell) {
  const box = blessBoxId ? getEl(blessBoxId) : null;
  if (box) box.checked = false;
  const label = blessBoxId ? getEl('lbl_' + blessBoxId) : null;
  if (label) label.style.display = 'none';
  delete blessedSlots[itemCell];
}

function onEquipmentTypeChange(slot, itemSelId, itemCell, typeCell, attrSelId, blessBoxId, type) {
  if (_equipTypeChangeGuard) return;
  onInputChange(typeCell, type);
  const itemSel = getEl(itemSelId);
  if (itemSel) {
    itemSel.value = '';
    flashItemSelect(itemSel);
  }
  const armorClass = isArmorSlot(slot) ? armorClassOfType(type) : null;
  if (!type) {
    populateEquipmentSelect(itemSelId, slot, null, null);
    updateAttrDropdown(attrSelId, null, null, null);
  } else if (armorClass) {
    populateEquipmentSelect(itemSelId, slot, null, armorClass);
    updateAttrDropdown(attrSelId, null, null, armorClass);
  } else {
    populateEquipmentSelect(itemSelId, slot, type, null);
    updateAttrDropdown(attrSelId, type, null, null);
  }
  // The list no longer shows an item, so the calculation drops it too (also for "种类"); the
  // attribute cell waits for the next item, which keeps or empties it.
  setInput(itemCell, '');
  if (isArmorSlot(slot)) {
    resetBlessingSwitch(blessBoxId, itemCell);
    updateBlessings();
  }
  updateTierDisplay();
}

function onEquipmentNameChange(slot, name, attrSelId, attrCell, blessBoxId) {
  const attrSel = getEl(attrSelId);
  if (!attrSel) return;
  const slotRow = equipSlotRow(slot);
  const typeSel = slotRow ? getEl(slotRow.typeSel) : null;
  const itemSel = slotRow ? getEl(slotRow.itemSel) : null;
  const item = name ? getEquipRecord(name) : null;
  const tier = name ? getEquipTier(name) : null;
  const shownBefore = attrSel.value;

  let weaponType = null;
  let armorClass = null;
  if (!isArmorSlot(slot)) {
    const itemType = name ? getWeaponTypeForName(name) : null;
    if (itemType && typeSel && itemType !== typeSel.value) setTypeFromItem(slotRow, typeSel, itemType);
    weaponType = typeSel && typeSel.value ? typeSel.value : null;
  } else {
    armorClass = name ? getArmorClass(name) : null;
    if (!armorClass) {
      armorClass = typeSel ? armorClassOfType(typeSel.value) : null;
    } else {
      const typeLabel = getEquipTypeLabel(name, slot);
      if (typeLabel && typeSel && typeLabel !== typeSel.value) setTypeFromItem(slotRow, typeSel, typeLabel);
    }
  }

  attrCellTierMap[attrCell] = tier;
  updateAttrDropdown(attrSelId, weaponType, tier, armorClass);

  if (item && item.innateEnchant) {
    ensureAttrOption(attrSelId, item.innateEnchant);
    setInput(attrCell, item.innateEnchant);
  } else if (name) {
    const prevName = itemSel ? itemSel.getAttribute('data-prev-name') : null;
    const stored = reg.get(attrCell);
    const hasStored = stored !== undefined && stored !== null && stored !== '';
    // The select shows the relative 灵咒 level of what the cell stores.
    const shown = hasStored ? shownAttrForStored(String(stored), tier) : shownBefore;
    if (name === prevName && shown && selectHasOption(attrSel, shown)) {
      // The same item again: its attribute still applies.
      attrSel.value = shown;
      if (!hasStored) onAttrChange(attrCell, attrSelId, shown);
    } else {
      attrSel.value = '';
      setInput(attrCell, '');
    }
  }
  if (name && itemSel) itemSel.setAttribute('data-prev-name', name);

  if (blessBoxId && isArmorSlot(slot)) {
    const label = getEl('lbl_' + blessBoxId);
    const blessable = tier === 't7' || tier === 't8';
    if (blessable) {
      if (label) label.style.display = 'inline';
    } else {
      resetBlessingSwitch(blessBoxId, slotRow ? slotRow.itemCell : '');
    }
    // Also when the tier changed between 7 and 8, so a blessed slot gets the new tier's bonus.
    updateBlessings();
  }
  updateTierDisplay();
}

// The item decides the type: write it and show it without running the type handler.
function setTypeFromItem(slotRow, typeSel, type) {
  _equipTypeChangeGuard = true;
  try {
    setInput(slotRow.typeCell, type);
    typeSel.value = type;
  } finally {
    _equipTypeChangeGuard = false;
  }
}

function clearEquipment() {
  for (const slotRow of EQUIP_SLOTS) {
    setInput(slotRow.typeCell, '');
    setInput(slotRow.itemCell, '');
    setInput(slotRow.attrCell, '');
    const typeSel = getEl(slotRow.typeSel);
    if (typeSel) typeSel.value = '';
    populateEquipmentSelect(slotRow.itemSel, slotRow.slot, null, null);
    replaceSelectOptions(getEl(slotRow.attrSel), [['', '属性']]);
    if (slotRow.blessBox) resetBlessingSwitch(slotRow.blessBox, slotRow.itemCell);
    attrCellTierMap[slotRow.attrCell] = null;
  }
  setInput('0_H10', '');
  setInput('0_H11', '');
  for (const id of ['sel_H10', 'sel_H11', 'sel_K4', 'sel_K14', 'sel_K15', 'sel_K16']) {
    const sel = getEl(id);
    if (sel) sel.value = '';
  }
  setInput('0_K4', '');
  setInput('0_K14', '');
  setInput('0_K15', '');
  setInput('0_K16', '');
  updateBlessings();
  updateTierDisplay();
}
