// The equipment panel drawn from the build: each slot's type, item list and item, enchantment
// list and enchantment, blessing switch, then the ring and extra selects and the tier badges.
// Which lists a slot shows is remembered beside the build (panelMemory.listSource): a type choice
// filters the item list, an item that fills in the type leaves it as it is.

// The enchantment select of a slot shows its cell: the relative 灵咒 level against the tier the
// slot remembers, the innate enchantment of a legendary even above the listed levels. After its
// item was removed (a type or the placeholder chosen) the kept enchantment is not shown until an
// item settles it.
function drawSlotEnchantment(slot, item) {
  const attr = reg.get(slot.attrCell);
  const sel = getEl(slot.attrSel);
  if (!sel) return;
  if (panelMemoryOf('attributeHidden', slot.attrCell)) {
    showNothingChosen(sel);
    return;
  }
  const record = item ? getEquipRecord(item) : null;
  if (record && record.innateEnchant && record.innateEnchant === attr) {
    chooseDrawnOption(sel, attr);
    return;
  }
  const tier = attrCellTierMap[slot.attrCell] || null;
  drawControlValue(slot.attrSel, attr, {
    cellValue: (shown) => storedAttrValue(shown, tier),
    shown: (value) => shownAttrForStored(String(value), tier),
  });
}

// The "赐福" switch is offered on tier-7 and tier-8 pieces and ticked for a blessed slot.
function drawBlessingSwitch(slot, item) {
  const box = slot.blessBox ? getEl(slot.blessBox) : null;
  const label = slot.blessBox ? getEl('lbl_' + slot.blessBox) : null;
  if (!box || !label) return;
  const tier = item ? getEquipTier(item) : null;
  label.style.display = tier === 't7' || tier === 't8' ? 'inline' : 'none';
  box.checked = isSelected(blessedSlots, slot.itemCell);
}

function drawEquipmentSlot(slot) {
  const item = cellText(slot.itemCell);
  drawControlValue(slot.typeSel, reg.get(slot.typeCell), CONTROL_VALUE_RULES.text);
  drawDependentList(slot.itemSel, panelMemoryOf('listSource', slot.itemSel),
    (source) => populateEquipmentSelect(slot.itemSel, slot.slot, source.weaponType, source.armorClass));
  const itemSel = getEl(slot.itemSel);
  if (itemSel) {
    // An item no longer in the catalogue is still shown, as its own option.
    if (item) chooseDrawnOption(itemSel, item);
    else showNothingChosen(itemSel);
  }
  drawDependentList(slot.attrSel, panelMemoryOf('listSource', slot.attrSel), (source) => {
    if (source.cleared) clearAttrDropdown(slot.attrSel);
    else if (source.initial) fillInitialAttrDropdown(slot.attrSel);
    else updateAttrDropdown(slot.attrSel, source.weaponType, source.tier, source.armorClass);
  });
  drawSlotEnchantment(slot, item);
  drawBlessingSwitch(slot, item);
}

function drawEquipmentPanel() {
  // The type selects are set here; a change event raised meanwhile is not a player's type choice.
  _equipTypeChangeGuard = true;
  try {
    for (const slot of EQUIP_SLOTS) drawEquipmentSlot(slot);
    drawBoundRows(EQUIPMENT_BINDINGS.filter((row) => !row.slot));
  } finally {
    _equipTypeChangeGuard = false;
  }
  updateTierDisplay();
}

// Which lists and memories a restored build shows in each slot: the type's items when it has a
// type, the item's tier and the item as the previous one when it has an item, the enchantment
// list when it has an enchantment, and the enchantment shown.
function rememberEquipmentLists() {
  for (const slot of EQUIP_SLOTS) {
    const type = cellText(slot.typeCell);
    const item = cellText(slot.itemCell);
    const lists = equipmentSlotLists(slot.slot, type, item);
    if (type) rememberInPanels('listSource', slot.itemSel, lists.items);
    if (item) {
      rememberInPanels('previousItem', slot.itemCell, item);
      rememberInPanels('enchantTier', slot.attrCell, getEquipTier(item));
    }
    if (cellText(slot.attrCell)) rememberInPanels('listSource', slot.attrSel, lists.enchantments);
    rememberInPanels('attributeHidden', slot.attrCell, false);
  }
}
