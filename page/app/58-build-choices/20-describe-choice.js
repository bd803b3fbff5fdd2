// What choosing a value in a control does to a build, as data: one pure function of the control,
// the value and a read-only build view (makeBuildView), whose answer the live handler applies and
// a what-if evaluates alike. Nothing here reads or writes the page.
//
// A change:
//   cells      [cell, value] pairs, written in this order (a later pair of the same cell wins)
//   blessings  [item cell, on] edits of the blessed slots
//   pets       [pet name, on] edits of the selected pets
//   memory     [kind, key, value] edits of what the panels remember beside the build:
//              'previousItem' (item cell → item), 'enchantTier' (enchantment cell → tier),
//              'listSource' (select id → the source of its option list), 'attributeHidden'
//              (enchantment cell → whether the kept enchantment is hidden)
// The pet and blessing bonus cells are not part of a change: they follow from the lists and the
// cells (petBonusCellValues, blessingBonusCellValues).

// Control ids of the pet checkboxes, which have no element id: this prefix and the pet's name.
var PET_CONTROL_PREFIX = 'pet:';

function petControlId(name) {
  return PET_CONTROL_PREFIX + name;
}

function emptyChange() {
  return { cells: [], blessings: [], pets: [], memory: [] };
}

// The rule of each kind of choice (a row's `choice`; a row without one writes its own cell).
var CHOICE_RULES = {
  plain: describePlainChoice,
  attackLevel: describeAttackLevelChoice,
  boss: describeBossChoice,
  type: describeEquipmentTypeChoice,
  item: describeEquipmentItemChoice,
  enchantment: describeEnchantmentChoice,
  blessing: describeBlessingChoice,
};

// `value`: what the control shows after the choice (a select's or an input's value, a checkbox's
// checked state). Throws for a control that no panel binds.
function describeChoice(controlId, value, view) {
  if (typeof controlId === 'string' && controlId.startsWith(PET_CONTROL_PREFIX)) {
    return describePetChoice(controlId.slice(PET_CONTROL_PREFIX.length), value);
  }
  const row = bindingOfControl(controlId);
  if (!row) throw new Error('no panel binds the control ' + controlId);
  return CHOICE_RULES[row.choice || 'plain'](row, value, view);
}

// A control that only writes its cell, converted as its row says.
function describePlainChoice(row, value) {
  const change = emptyChange();
  change.cells.push([row.cell, rowCellValue(row, value)]);
  return change;
}

// Every row a panel's clear empties: "" into its cell, or its blessing off.
function describeRowsClear(rows) {
  const change = emptyChange();
  for (const row of rows) {
    if (!row.cleared) continue;
    if (row.cell) change.cells.push([row.cell, '']);
    if (row.blessing) change.blessings.push([row.blessing, false]);
  }
  return change;
}

// What a panel's clear button does.
function describePanelClear(panel, view) {
  if (panel === 'monster') return describeMonsterClear();
  if (panel === 'equipment') return describeEquipmentClear();
  if (panel === 'pets') return describePetsClear(view);
  if (!Object.prototype.hasOwnProperty.call(PANEL_BINDINGS, panel)) throw new Error('no panel ' + panel);
  return describeRowsClear(PANEL_BINDINGS[panel]);
}

// True when the change moves the blessing cells: a blessing edit, or an armour slot's item or type.
function changeMovesBlessings(change) {
  return change.blessings.length > 0 || change.cells.some(([cellId]) => blessingReadsCell(cellId));
}
