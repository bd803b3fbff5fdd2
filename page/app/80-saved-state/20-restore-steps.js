// Restoring a saved build: the cells the record describes into the registry (buildOfRecord, the
// model's reading of a record, which evaluated builds share), its pet and blessing lists into the
// selections, then every panel drawn from the registry. Each step stands alone.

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

// The build a record describes, as the live page reads it: its target is the record's attack level,
// boss and skill when it holds any, otherwise the live ones; null for what is no record at all.
function restoredBuild(state) {
  const record = sanitizeStateRecord(state);
  if (!record) return null;
  handOverBuildInputCells();
  return buildOfRecord(record, makeBuildTarget({ cells: restoredTargetCells(record, (id) => reg.get(id)) }));
}

// Writes a build's cells into the registry. A cell the build leaves unwritten (the record lacks it
// and neither the start nor the workbook gives it a value) is forgotten, as a fresh start has it.
function writeRestoredCells(pairs) {
  for (const [cellId, value] of pairs) {
    if (value === undefined) reg.remove(cellId);
    else reg.set(cellId, value);
  }
}

// Writes the build's cells into the registry: every saved cell, the record's value or, when the
// record lacks it, the cell's start value (a record leaves out what holds nothing).
function restoreCellValues(state) {
  const build = restoredBuild(state);
  if (build) writeRestoredCells(build.cells);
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

// The record's blessed slots replace the live ones; a record without the list has none.
function restoreBlessedSlots(state) {
  const build = restoredBuild(state);
  if (build) replaceSelection(blessedSlots, build.blessed);
}

// The record's pets replace the live ones; a record without the list has none.
function restorePetSelections(state) {
  const build = restoredBuild(state);
  if (build) replaceSelection(selectedPets, build.pets);
}

// The panels drawn from the registry; the sync steps read the registry, not the record.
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
  const build = restoredBuild(state);
  if (!build) return;
  restoreLiveBuild(() => {
    writeRestoredCells(build.cells);
    replaceSelection(blessedSlots, build.blessed);
    replaceSelection(selectedPets, build.pets);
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

// A record made the live build as one player action (commitBuild): `cellsFromStart` put back as a
// fresh start leaves them, the record restored, every formula evaluated once, drawn and saved.
// Applying a preset or a build code.
function applyStateRecord(record, source, detail, cellsFromStart) {
  commitBuild(record, detail && detail.label, { source, fromStart: cellsFromStart });
}
