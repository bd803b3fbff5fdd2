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

// Empties a selection object (selectedPets, blessedSlots) and marks every name of `names`, in order.
function replaceSelection(selection, names) {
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

// A cell put back as a fresh start leaves it: its panel's start value, else the workbook's value,
// else never written.
function resetCellToStart(cellId) {
  const control = boundControlOfCell(cellId);
  const row = control ? bindingOfControl(control) : null;
  if (row && row.start !== undefined) reg.set(cellId, row.start);
  else if (Object.prototype.hasOwnProperty.call(INITIAL_VALUES, cellId)) reg.set(cellId, INITIAL_VALUES[cellId]);
  else reg.remove(cellId);
}

// A list under "__blessedSlots" (an empty one included) replaces the blessed slots.
function restoreBlessedSlots(state) {
  const record = sanitizeStateRecord(state);
  if (record && record.__blessedSlots) replaceSelection(blessedSlots, record.__blessedSlots);
}

// A list under "__selectedPets" (an empty one included) replaces the selected pets.
function restorePetSelections(state) {
  const record = sanitizeStateRecord(state);
  if (record && record.__selectedPets) replaceSelection(selectedPets, record.__selectedPets);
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
  restoreLiveBuild(() => {
    restoreCellValues(record);
    restoreBlessedSlots(record);
    restorePetSelections(record);
    rememberEquipmentLists();
    rememberMonsterLists();
  });
}

// Writes a build with `writeBuild` (cells, selections, what the panels remember) under the
// loading flag, then draws every panel from it and writes its blessing cells. Nothing is
// evaluated or saved: the caller does that once.
function restoreLiveBuild(writeBuild) {
  setLoadingState(true);
  try {
    writeBuild();
    drawAllPanels();
    if (typeof syncAllCsButtons === 'function') syncAllCsButtons();
    // Restored blessings count at once, before the caller's evaluation.
    writeBlessingCells();
  } finally {
    setLoadingState(false);
  }
}

// A record made the live build as one player action: `cellsFromStart` put back as a fresh start
// leaves them, the record restored, its pet cells written, every formula evaluated, drawn and
// saved. Applying a preset or a build code.
function applyStateRecord(record, source, detail, cellsFromStart) {
  runUpdateAction(source, () => {
    for (const cellId of cellsFromStart || []) resetCellToStart(cellId);
    restoreState(record);
    updatePetBonuses(); // pet bonus cells, evaluation, redraw and the auto-save request
    recalculateLive(UPDATE_REDRAW, source);
  }, detail);
}
