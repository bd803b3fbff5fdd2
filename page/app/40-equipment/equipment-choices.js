// What a choice in an equipment slot does to the build, as data: the type filters the items and
// empties the item, an item fixes the type and settles the enchantment, an enchantment is stored
// at its absolute level, a blessing switch marks the slot. Pure functions of the slot's row, the
// value and a read-only build view (see describeChoice); nothing here reads or writes the page.

// The slot of an equipment row (the slot record of EQUIP_SLOTS).
function slotOfRow(row) {
  return equipSlotRow(row.slot);
}

// The lists a slot shows for a type and an item: the item list's filter (the armour class of
// the type in an armour slot, else the type) and the enchantment list's weapon type, tier and
// class (the item's class, else the type's).
function equipmentSlotLists(slot, type, item) {
  const armour = isArmorSlot(slot);
  const typeClass = armour ? armorClassOfType(type) : null;
  const items = !type ? { weaponType: null, armorClass: null }
    : typeClass ? { weaponType: null, armorClass: typeClass } : { weaponType: type, armorClass: null };
  const armorClass = armour ? (item && getArmorClass(item)) || typeClass : null;
  const enchantments = attributeListSource(armour ? null : type, item ? getEquipTier(item) : null, armorClass);
  return { items, enchantments };
}

// A type choice: the item is emptied (the list no longer shows it), the enchantment waits for the
// next item, which keeps or empties it; an armour slot loses its blessing.
function describeEquipmentTypeChoice(row, type) {
  const slot = slotOfRow(row);
  const change = emptyChange();
  change.cells.push([slot.typeCell, inputCellValue(type)], [slot.itemCell, '']);
  if (isArmorSlot(slot.slot)) change.blessings.push([slot.itemCell, false]);
  const lists = equipmentSlotLists(slot.slot, type, '');
  change.memory.push(
    ['listSource', slot.itemSel, lists.items],
    ['listSource', slot.attrSel, lists.enchantments],
    ['attributeHidden', slot.attrCell, true],
  );
  return change;
}

// An item choice. The item fixes the slot's type (weapon type, or class + the slot's word); the
// enchantment becomes the item's innate one, or stays when the same item comes back and its list
// still offers it, or is emptied; the placeholder leaves the enchantment cell as it is. A piece
// below tier 7 loses its blessing.
function describeEquipmentItemChoice(row, name, view) {
  const slot = slotOfRow(row);
  const armour = isArmorSlot(slot.slot);
  const change = emptyChange();
  const item = name ? getEquipRecord(name) : null;
  const tier = name ? getEquipTier(name) : null;
  let type = cellValueText(view.cell(slot.typeCell));
  change.cells.push([slot.itemCell, inputCellValue(name)]);

  const itemType = !name ? null : armour ? getEquipTypeLabel(name, slot.slot) : getWeaponTypeForName(name);
  if (itemType && itemType !== type) {
    change.cells.push([slot.typeCell, itemType]);
    type = itemType;
  }
  const lists = equipmentSlotLists(slot.slot, type, name);
  const { weaponType, armorClass } = lists.enchantments;
  change.memory.push(['enchantTier', slot.attrCell, tier], ['listSource', slot.attrSel, lists.enchantments]);

  if (item && item.innateEnchant) {
    change.cells.push([slot.attrCell, item.innateEnchant]);
  } else if (name) {
    const stored = view.cell(slot.attrCell);
    const shown = isEmptyCellValue(stored) ? '' : shownAttrForStored(String(stored), tier);
    const keeps = name === view.previousItem(slot.itemCell) && shown !== ''
      && attributeOptionValues(weaponType, tier, armorClass).includes(shown);
    if (!keeps) change.cells.push([slot.attrCell, '']);
  }
  change.memory.push(['attributeHidden', slot.attrCell, !name]);
  if (name) change.memory.push(['previousItem', slot.itemCell, name]);

  if (slot.blessBox && armour && tier !== 't7' && tier !== 't8') change.blessings.push([slot.itemCell, false]);
  return change;
}

// An enchantment choice, stored at its absolute level against the tier the slot remembers.
function describeEnchantmentChoice(row, chosen, view) {
  const change = emptyChange();
  change.cells.push([row.cell, storedAttrValue(chosen, view.enchantTier(row.cell))]);
  change.memory.push(['attributeHidden', row.cell, false]);
  return change;
}

function describeBlessingChoice(row, checked) {
  const change = emptyChange();
  change.blessings.push([row.blessing, Boolean(checked)]);
  return change;
}

// The panel's clear: every cell emptied, every blessing off, each slot's lists back to all items
// and the placeholder-only enchantment list, the remembered tiers forgotten.
function describeEquipmentClear() {
  const change = describeRowsClear(EQUIPMENT_BINDINGS);
  for (const slot of EQUIP_SLOTS) {
    change.memory.push(
      ['listSource', slot.itemSel, equipmentSlotLists(slot.slot, '', '').items],
      ['listSource', slot.attrSel, CLEARED_LIST],
      ['attributeHidden', slot.attrCell, false],
      ['enchantTier', slot.attrCell, null],
    );
  }
  return change;
}
