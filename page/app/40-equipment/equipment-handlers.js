// Change handlers of the equipment slots and the panel's clear button. What each choice does is
// described by the slot rules (equipment-choices.js) and shown by drawing the panel.

// Set while the panel is drawn, so a type select set by the drawing is never taken for a choice.
var _equipTypeChangeGuard = false;

// The item select's highlight, replayed on every type change (class removed, reflowed, re-added).
function flashItemSelect(sel) {
  sel.classList.remove('flash-once');
  void sel.offsetWidth;
  sel.classList.add('flash-once');
}

function onEquipmentTypeChange(slot, itemSelId, itemCell, typeCell, attrSelId, blessBoxId, type) {
  if (_equipTypeChangeGuard) return;
  const slotRow = equipSlotRow(slot);
  if (!slotRow) return;
  // The floating select sends the type the slot already shows again when it is picked once more:
  // that is no new choice, and taken as one it would empty the slot's item.
  if (type === _shownType(slotRow)) return;
  onControlChoice(slotRow.typeSel, type);
  const itemSel = getEl(itemSelId);
  if (itemSel) flashItemSelect(itemSel);
}

function _shownType(slotRow) {
  const type = reg.get(slotRow.typeCell);
  return type === undefined || type === null ? '' : String(type);
}

// The item choice of a slot; its select's change reaches it through onInputChange(item cell).
function onEquipmentNameChange(slot, name) {
  const slotRow = equipSlotRow(slot);
  if (slotRow) onControlChoice(slotRow.itemSel, name);
}

function onBlessingToggle(itemCell, typeCell, itemSelId, checked) {
  const slotRow = EQUIP_SLOTS.find((row) => row.itemCell === itemCell && row.blessBox);
  if (slotRow) {
    onControlChoice(slotRow.blessBox, checked);
    return;
  }
  if (checked) blessedSlots[itemCell] = true;
  else delete blessedSlots[itemCell];
  updateBlessings();
}

function clearEquipment() {
  clearPanel('equipment');
}
