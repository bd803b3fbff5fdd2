// Restoring a saved build: its cells into the registry, its pet and blessing lists into the
// selections, then every panel drawn from the registry. Each step stands alone, so the comparison
// can run the registry and selection steps on their own.

// Selects that show a sheet-0 cell of their own, by column and row ("sel_" + pair shows "0_" +
// pair): every panel control but the equipment slots', the monster cascade first.
var RESTORE_SELECT_PAIRS = restoreSelectPairs();

function restoreSelectPairs() {
  const pairOf = (row) => row.control.slice('sel_'.length);
  const columnAndRow = (pair) => {
    const [, column, row] = /^([A-Z]+)(\d+)$/.exec(pair);
    return [column, Number(row)];
  };
  const byColumnThenRow = (a, b) => {
    const [columnA, rowA] = columnAndRow(a);
    const [columnB, rowB] = columnAndRow(b);
    return columnA === columnB ? rowA - rowB : columnA < columnB ? -1 : 1;
  };
  const others = Object.keys(PANEL_BINDINGS).filter((panel) => panel !== 'monster')
    .flatMap((panel) => PANEL_BINDINGS[panel])
    .filter((row) => row.control && row.cell && !row.slot)
    .map(pairOf)
    .sort(byColumnThenRow);
  return MONSTER_BINDINGS.map(pairOf).concat(others);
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

// The panels drawn from the registry; the sync steps read the registry, not the record.
function syncEquipmentSelects() {
  rememberEquipmentLists();
  drawEquipmentPanel();
}

function syncMonsterSelects() {
  rememberMonsterLists();
  drawMonsterPanel();
}

// Every control of RESTORE_SELECT_PAIRS shows its cell.
function syncOtherSelects() {
  for (const pair of RESTORE_SELECT_PAIRS) {
    const controlId = 'sel_' + pair;
    const row = bindingOfControl(controlId);
    if (row) drawBoundControl(row, reg.get(row.cell));
  }
}

function syncPetCheckboxes() {
  drawPetPanel();
}

// Applies a record to the registry, the selections and the controls, under the loading flag so
// that nothing is batched or saved half-way. The caller evaluates, redraws and saves afterwards.
function restoreState(state) {
  const record = sanitizeStateRecord(state);
  if (!record) return;
  setLoadingState(true);
  try {
    restoreCellValues(record);
    restoreBlessedSlots(record);
    restorePetSelections(record);
    rememberEquipmentLists();
    rememberMonsterLists();
    drawAllPanels();
    if (typeof syncAllCsButtons === 'function') syncAllCsButtons();
    // Restored blessings count at once, before the caller's evaluation.
    writeBlessingCells();
  } finally {
    setLoadingState(false);
  }
}
