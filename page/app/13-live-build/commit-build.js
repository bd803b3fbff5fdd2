// The one way the live build changes: commitBuild(next, label).
//
//   next   a change, as describeChoice and describePanelClear give it ({ cells, blessings, pets,
//          memory }), or a whole build: a saved-build record (as stored, in a preset slot, a file
//          or a build code) or a snapshot of the live build (takeBuildSnapshot, as undo and redo
//          put one back)
//   label  the step's name in the undo history; null lets the control or the change name it
//   options (optional) { source: the kind of action ('choice' for a change, 'restore' for a
//          whole build unless given: 'clear', 'preset', 'code', 'optimise', 'undo', 'redo'),
//          control: the control whose choice this is, panel: the panel drawn besides the ones
//          the change touches, fromStart: cells put back to their start values before a record }
//
// As one player action it writes the next build (a cell emptied takes its start value, as a
// restart of the saved record gives it), draws the panels it touches, writes its pet and blessing
// cells, evaluates the formulas it reaches once each in dependency order (a whole build: every
// formula once), draws the results once, asks for one save, and ends as one undo step and one
// event for the listeners. `reg` stays the read view of the current evaluation.

// True for a change description (its memory is a list of edits; a snapshot's is an object).
function isBuildChange(next) {
  return Boolean(next) && Array.isArray(next.cells) && Array.isArray(next.blessings) && Array.isArray(next.pets) &&
    Array.isArray(next.memory);
}

function isBuildSnapshot(next) {
  return Boolean(next) && Array.isArray(next.cells) && Array.isArray(next.blessings) && Array.isArray(next.pets) &&
    Boolean(next.memory) && !Array.isArray(next.memory);
}

function commitBuild(next, label, options = {}) {
  const change = isBuildChange(next);
  const source = options.source || (change ? 'choice' : 'restore');
  const detail = options.control ? { control: options.control, label: label || null } : { label: label || null };
  return runUpdateAction(source, () => {
    // A batch still waiting joins this evaluation; a whole build replaces what it carried.
    const pending = takePendingInput();
    if (change) {
      const written = writeLiveChange(next, options.panel);
      evaluateInDependencyOrder(written.concat(pending));
    } else {
      writeWholeBuild(next, options.fromStart);
      evaluateInDependencyOrder(null);
    }
    commitUpdate(UPDATE_BUILD, source);
  }, detail);
}

// The panels whose controls show what a change writes or remembers.
function panelsOfChange(change) {
  const panels = new Set();
  const add = (controlId) => {
    const panel = controlId ? panelOfControl(controlId) : null;
    if (panel) panels.add(panel);
  };
  for (const [cellId] of change.cells) add(boundControlOfCell(cellId));
  for (const [kind, key] of change.memory) add(kind === 'listSource' ? key : boundControlOfCell(key));
  if (change.blessings.length) panels.add('equipment');
  if (change.pets.length) panels.add('pets');
  return panels;
}

// Writes a change into the live registry, the selections and the panels' memory, draws the panels
// it touches (and `panel`) and writes the pet and blessing cells it moves. Nothing is evaluated.
// Returns the cells written.
function writeLiveChange(change, panel) {
  handOverBuildInputCells();
  const written = [];
  for (const [cellId, value] of change.cells) {
    const settled = settledCellValue(cellId, value);
    if (settled === undefined) reg.remove(cellId);
    else reg.set(cellId, settled);
    written.push(cellId);
  }
  for (const [itemCell, on] of change.blessings) setSelection(blessedSlots, itemCell, on);
  for (const [name, on] of change.pets) setSelection(selectedPets, name, on);
  for (const [kind, key, value] of change.memory) rememberInPanels(kind, key, value);
  const panels = panelsOfChange(change);
  if (panel) panels.add(panel);
  for (const drawn of panels) drawPanel(drawn);
  if (changeMovesBlessings(change)) {
    writeBlessingCells();
    written.push(...BLESSING_BONUS_CELLS.map(([id]) => id));
  }
  if (panels.has('pets')) {
    drawPetBonuses();
    written.push(...PET_BONUS_CELLS.map(([id]) => id));
  }
  return written;
}

// Writes a whole build (a record or a snapshot) as the live one and draws every panel from it.
function writeWholeBuild(next, fromStart) {
  if (isBuildSnapshot(next)) writeBuildSnapshot(next);
  else {
    for (const cellId of fromStart || []) resetCellToStart(cellId);
    restoreState(next);
  }
  drawPetBonuses();
}

// Several changes as one, each judged on the build the ones before it leave (a clear of every
// panel, an optimiser result's parts).
function joinChanges(changes) {
  const joined = emptyChange();
  for (const change of changes) {
    for (const part of ['cells', 'blessings', 'pets', 'memory']) joined[part].push(...change[part]);
  }
  return joined;
}
