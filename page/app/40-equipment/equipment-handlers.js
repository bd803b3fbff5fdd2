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

// A slot's type choice (`slotRow`: the slot's row of EQUIP_SLOTS); the item select flashes.
function onEquipmentTypeChange(slotRow, type) {
  if (_equipTypeChangeGuard) return;
  onControlChoice(slotRow.typeSel, type);
  const itemSel = getEl(slotRow.itemSel);
  if (itemSel) flashItemSelect(itemSel);
}

// An armour slot's "赐福" switch.
function onBlessingToggle(slotRow, checked) {
  onControlChoice(slotRow.blessBox, checked);
}

function clearEquipment() {
  clearPanel('equipment');
}
