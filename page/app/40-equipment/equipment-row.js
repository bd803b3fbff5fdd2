// Builds the equipment row once at start from its binding table: six slots (type, item and
// enchantment selects, the blessing switch on armour), the ring group and the extra selects.

function buildEquipmentDropdowns() {
  const row = getEl('equipment-row');
  if (!row) return;
  row.textContent = '';
  for (const slotRow of EQUIP_SLOTS) row.appendChild(buildEquipSlotGroup(slotRow));
  // The lists each slot starts with are remembered as its own, so a build taken back to the
  // start shows them again.
  for (const slotRow of EQUIP_SLOTS) {
    populateEquipmentSelect(slotRow.itemSel, slotRow.slot, null, null);
    rememberInPanels('listSource', slotRow.itemSel, equipmentSlotLists(slotRow.slot, '', '').items);
    fillInitialAttrDropdown(slotRow.attrSel);
    rememberInPanels('listSource', slotRow.attrSel, INITIAL_ATTR_LIST);
  }

  const ringGroup = document.createElement('div');
  ringGroup.className = 'input-group ring-attr-group';
  const ringLabel = document.createElement('label');
  ringLabel.textContent = '戒指';
  ringGroup.appendChild(ringLabel);
  row.appendChild(ringGroup);
  populateRingAttrDropdowns();

  buildBoundRows(EQUIPMENT_BINDINGS.filter((binding) => !binding.slot && !binding.group), row);
}

function buildEquipSlotGroup(slotRow) {
  const group = document.createElement('div');
  group.className = 'input-group equip-slot';
  const label = document.createElement('label');
  label.textContent = slotRow.caption;
  group.appendChild(label);

  const typeSel = document.createElement('select');
  typeSel.id = slotRow.typeSel;
  replaceSelectOptions(typeSel, [['', '种类']].concat(slotRow.types.map((t) => [t, t])));
  typeSel.addEventListener('change', () => onEquipmentTypeChange(slotRow, typeSel.value));
  group.appendChild(typeSel);

  const itemSel = document.createElement('select');
  itemSel.id = slotRow.itemSel;
  // The item cell's choice (onInputChange) also fixes the type and settles the enchantment.
  itemSel.addEventListener('change', () => onInputChange(slotRow.itemCell, itemSel.value));
  group.appendChild(itemSel);

  const attrSel = document.createElement('select');
  attrSel.id = slotRow.attrSel;
  attrSel.addEventListener('change', () => onAttrChange(slotRow.attrCell, slotRow.attrSel, attrSel.value));
  group.appendChild(attrSel);

  if (slotRow.blessBox) group.appendChild(buildBlessingSwitch(slotRow));
  return group;
}

// The small gold "赐福" switch, hidden until a tier-7 or tier-8 piece is chosen.
function buildBlessingSwitch(slotRow) {
  const label = document.createElement('label');
  label.id = 'lbl_' + slotRow.blessBox;
  label.className = 'bless-switch';
  label.style.display = 'none';
  const box = document.createElement('input');
  box.type = 'checkbox';
  box.id = slotRow.blessBox;
  box.addEventListener('change', () => onBlessingToggle(slotRow, box.checked));
  label.appendChild(box);
  label.appendChild(document.createTextNode('赐福'));
  return label;
}

// Items of a slot in catalogue order, each once, limited to one armour class (armour slots) or
// else one weapon type when a filter is given.
function slotItemNames(slot, weaponType, armorClass) {
  const names = (EQUIP_BY_SLOT[slot] || []).filter((name) => {
    const item = getEquipRecord(name);
    if (!item) return false;
    if (armorClass && isArmorSlot(slot)) return item.class === armorClass;
    if (weaponType) return item.weaponType === weaponType;
    return true;
  });
  return Array.from(new Set(names));
}

// Item list of a slot: placeholder "装备", then the slot's items (slotItemNames).
function populateEquipmentSelect(selId, slot, weaponType, armorClass) {
  const sel = getEl(selId);
  if (!sel) return;
  const items = [['', '装备']];
  for (const name of slotItemNames(slot, weaponType, armorClass)) items.push([name, shortenOptionText(name, EQUIP_NAME_TEXT_LIMIT)]);
  replaceSelectOptions(sel, items);
  setOptionListSource(sel, { weaponType: weaponType || null, armorClass: armorClass || null });
}

// The two ring attribute selects in the "戒指" group. Their options are the row keys of the
// ring tables, built by the workbook-table builder in a detached holder and moved into the group.
function populateRingAttrDropdowns() {
  const group = document.querySelector('#equipment-row .ring-attr-group');
  if (!group) return;
  const holder = document.createElement('div');
  const ringRows = EQUIPMENT_BINDINGS.filter((binding) => binding.group === 'ring');
  for (const binding of ringRows) buildBoundControl(binding, holder);
  for (const binding of ringRows) {
    const sel = holder.querySelector('#' + binding.control);
    if (!sel) continue;
    if (sel.options.length && sel.options[0].value === '') sel.options[0].textContent = binding.options.placeholder;
    const existing = group.querySelector('#' + binding.control);
    if (existing) {
      // A second call refills the select already in place instead of adding one with the same id.
      existing.textContent = '';
      existing.append(...sel.options);
      existing.selectedIndex = 0;
    } else {
      group.appendChild(sel);
    }
  }
}
