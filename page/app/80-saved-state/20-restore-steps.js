// Restoring a saved build: its cells into the registry, its pet and blessing lists into the
// selections, then every control made to show what the registry holds. Each step stands alone,
// so the comparison can run the registry and selection steps on their own.

// Selects that show a sheet-0 cell, by column and row ("sel_" + pair shows "0_" + pair).
var RESTORE_SELECT_PAIRS = [
  'E2', 'F2', 'G2',
  'E3', 'E4', 'E5', 'E6', 'E7', 'E8', 'E9', 'E10', 'E11', 'E12', 'E13', 'E14', 'E15', 'E16',
  'G12', 'G13', 'H10', 'H11', 'I10', 'I12',
  'K2', 'K3', 'K4', 'K5', 'K6', 'K7', 'K8', 'K9', 'K10', 'K11',
  'K13', 'K14', 'K15', 'K16', 'K17', 'K18', 'K19', 'K20', 'K21', 'K22', 'K23', 'K24',
];

// A registry value as a control's text, or '' when the cell is absent, null or the empty text.
function _cellText(cellId) {
  const v = reg.get(cellId);
  return v === undefined || v === null ? '' : String(v);
}

// Empties a selection object and marks every name of `names`.
function _replaceSelection(selection, names) {
  for (const key of Object.keys(selection)) delete selection[key];
  for (const name of names) selection[name] = true;
}

// Writes the record's cell values into the registry; cells it lacks keep their current values.
function restoreCellValues(state) {
  const record = sanitizeStateRecord(state);
  if (!record) return;
  for (const key of Object.keys(record)) {
    if (!key.startsWith('__')) reg.set(key, record[key]);
  }
}

// A list under "__blessedSlots" (an empty one included) replaces the blessed slots.
function restoreBlessedSlots(state) {
  const record = sanitizeStateRecord(state);
  if (record && record.__blessedSlots) _replaceSelection(blessedSlots, record.__blessedSlots);
}

// A list under "__selectedPets" (an empty one included) replaces the selected pets.
function restorePetSelections(state) {
  const record = sanitizeStateRecord(state);
  if (record && record.__selectedPets) _replaceSelection(selectedPets, record.__selectedPets);
}

// One equipment slot's type, item, attribute and blessing switch, from the registry.
function _syncEquipmentSlot(slotRow) {
  const armour = isArmorSlot(slotRow.slot);
  const type = _cellText(slotRow.typeCell);
  const item = _cellText(slotRow.itemCell);
  const attr = _cellText(slotRow.attrCell);
  const armorClass = armour && type ? armorClassOfType(type) : null;
  const weaponType = !armour && type ? type : null;
  const tier = item ? getEquipTier(item) : null;

  const typeSel = getEl(slotRow.typeSel);
  if (typeSel && type) {
    typeSel.value = type;
    populateEquipmentSelect(slotRow.itemSel, slotRow.slot, weaponType, armorClass);
  }

  const itemSel = getEl(slotRow.itemSel);
  if (itemSel && item) {
    // An item no longer in the catalogue is still shown, as its own option.
    chooseAddingOption(itemSel, item);
    itemSel.setAttribute('data-prev-name', item);
    attrCellTierMap[slotRow.attrCell] = tier;
  }

  const attrSel = getEl(slotRow.attrSel);
  if (attrSel && attr) {
    updateAttrDropdown(slotRow.attrSel, weaponType, tier, armorClass);
    const record = item ? getEquipRecord(item) : null;
    if (record && record.innateEnchant === attr) ensureAttrOption(slotRow.attrSel, attr);
    // 灵咒 is stored as the absolute level but offered relative to the item's tier.
    else attrSel.value = shownAttrForStored(attr, tier);
  }

  const box = slotRow.blessBox ? getEl(slotRow.blessBox) : null;
  const label = slotRow.blessBox ? getEl('lbl_' + slotRow.blessBox) : null;
  if (box && label) {
    label.style.display = tier === 't7' || tier === 't8' ? 'inline' : 'none';
    box.checked = Boolean(Object.prototype.hasOwnProperty.call(blessedSlots, slotRow.itemCell) && blessedSlots[slotRow.itemCell]);
    box.setAttribute('data-namecell', slotRow.itemCell);
    box.setAttribute('data-typecell', slotRow.typeCell);
  }
}

function syncEquipmentSelects() {
  for (const slotRow of EQUIP_SLOTS) _syncEquipmentSlot(slotRow);
}

// Boss and boss-skill lists for the restored attack level and boss, as the monster cascade builds them.
function syncMonsterSelects() {
  const level = _cellText('0_E2');
  const boss = _cellText('0_F2');
  if (level) fillBossOptions(level);
  if (boss) {
    const bossSel = getEl('sel_F2');
    if (bossSel) bossSel.value = boss;
    fillSkillOptions(boss);
  }
}

// Every bound select shows its cell's value; a value it does not offer leaves it with nothing chosen.
function syncOtherSelects() {
  for (const pair of RESTORE_SELECT_PAIRS) {
    const el = getEl('sel_' + pair);
    const text = _cellText('0_' + pair);
    if (el && text !== '') el.value = text;
  }
}

function syncPetCheckboxes() {
  syncPetGrid();
}

// Applies a record to the registry, the selections and the controls, under the loading flag so
// that nothing is batched or saved half-way. The caller evaluates, redraws and saves afterwards.
function restoreState(state) {
  const record = sanitizeStateRecord(state);
  if (!record) return;
  window._loadingState = true;
  try {
    restoreCellValues(record);
    restoreBlessedSlots(record);
    restorePetSelections(record);
    syncEquipmentSelects(record);
    syncMonsterSelects(record);
    syncOtherSelects(record);
    syncPetCheckboxes(record);
    updateTierDisplay();
    if (typeof syncAllCsButtons === 'function') syncAllCsButtons();
    // Restored blessings count at once, before the caller's evaluation.
    writeBlessingCells();
  } finally {
    window._loadingState = false;
  }
}
