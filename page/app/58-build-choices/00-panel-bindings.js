// The binding tables of every input panel, indexed by control and by cell, and the lists the rest
// of the page derives from them (start values here; the saved and restored cells with the saved
// build). A table that names a control or a cell twice stops the page at load.

var PANEL_BINDINGS = {
  monster: MONSTER_BINDINGS,
  equipment: EQUIPMENT_BINDINGS,
  spirit: SPIRIT_BINDINGS,
  buffs: BUFF_BINDINGS,
  ring: RING_BINDINGS,
};

function indexPanelBindings(tables) {
  const byControl = new Map();
  const panelOfControl = new Map();
  const controlOfCell = new Map();
  for (const panel of Object.keys(tables)) {
    for (const row of tables[panel]) {
      if (!row.control) continue;
      if (byControl.has(row.control)) throw new Error('control bound twice: ' + row.control);
      byControl.set(row.control, row);
      panelOfControl.set(row.control, panel);
      if (!row.cell) continue;
      if (controlOfCell.has(row.cell)) throw new Error('cell bound to two controls: ' + row.cell);
      controlOfCell.set(row.cell, row.control);
    }
  }
  return { byControl, panelOfControl, controlOfCell };
}

// The legend of each input panel's section, as the page shows it.
var PANEL_CAPTIONS = {
  monster: '怪物设置',
  equipment: '装备选择',
  spirit: '精灵',
  pets: '跟宠图鉴',
  buffs: 'Buff，药水与宝石',
  ring: '食物buff与戒指附魔',
};

var PANEL_BINDING_INDEX = indexPanelBindings(PANEL_BINDINGS);

function bindingOfControl(controlId) {
  return PANEL_BINDING_INDEX.byControl.get(controlId) || null;
}

// The panel of a control; the pet checkboxes (PET_CONTROL_PREFIX) are the pet panel's.
function panelOfControl(controlId) {
  if (typeof controlId === 'string' && controlId.startsWith(PET_CONTROL_PREFIX)) return 'pets';
  return PANEL_BINDING_INDEX.panelOfControl.get(controlId) || null;
}

// The control that writes `cellId`, or null for a cell no panel control writes.
function boundControlOfCell(cellId) {
  return PANEL_BINDING_INDEX.controlOfCell.get(cellId) || null;
}

// Rows of every table (and `extraRows`) that carry `field`, ordered by it: the start batch by
// startAt, the saved record by savedAt. The places must run 0, 1, 2, … without gap or repeat.
function rowsInOrderOf(field, extraRows) {
  const rows = Object.values(PANEL_BINDINGS).flat().concat(extraRows || [])
    .filter((row) => row[field] !== undefined)
    .sort((a, b) => a[field] - b[field]);
  rows.forEach((row, place) => {
    if (row[field] !== place) throw new Error(field + ' ' + place + ' is taken by ' + row.cell + ' instead');
  });
  return rows;
}
