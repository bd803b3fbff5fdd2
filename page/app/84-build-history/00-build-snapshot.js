// A snapshot of the live build, complete enough to put it back exactly: every saved or
// panel-written cell that no formula computes (absent cells included), the pets and blessed slots
// in their order, and what the panels remember beside the build (each slot's previous item, the
// tier its enchantment is read against, which dependent lists are shown). Restoring one writes it
// back, draws every panel from it and recalculates once.

var _snapshotCells = null; // the cells a snapshot holds, in a fixed order (filled on first use)

function snapshotCells() {
  if (!_snapshotCells) {
    const bound = Object.values(PANEL_BINDINGS).flat().map((row) => row.cell).filter(Boolean);
    const cells = Array.from(new Set(PERSIST_CELLS.concat(bound)));
    _snapshotCells = cells.filter((cell) => !Object.prototype.hasOwnProperty.call(FORMULA_DEPS, cell));
  }
  return _snapshotCells;
}

// What the panels remember, as plain data.
function _panelMemoryCopy() {
  return JSON.parse(JSON.stringify({
    previousItem: panelMemory.previousItem,
    listSource: panelMemory.listSource,
    attributeHidden: panelMemory.attributeHidden,
    enchantTier: attrCellTierMap,
  }));
}

function _replaceEntries(target, source) {
  for (const key of Object.keys(target)) delete target[key];
  Object.assign(target, JSON.parse(JSON.stringify(source)));
}

function takeBuildSnapshot() {
  return {
    cells: snapshotCells().map((cell) => reg.get(cell)),
    pets: selectedNames(selectedPets),
    blessings: selectedNames(blessedSlots),
    memory: _panelMemoryCopy(),
  };
}

// True when two snapshots hold the same build (cells and lists; what the panels remember aside).
function sameBuild(a, b) {
  if (a.cells.length !== b.cells.length) return false;
  for (let i = 0; i < a.cells.length; i++) if (!Object.is(a.cells[i], b.cells[i])) return false;
  return a.pets.join('\n') === b.pets.join('\n') && a.blessings.join('\n') === b.blessings.join('\n');
}

// The cells of `after` that differ from `before`, in snapshot order.
function changedSnapshotCells(before, after) {
  return snapshotCells().filter((cell, i) => !Object.is(before.cells[i], after.cells[i]));
}

// Puts a snapshot back as one player action of `source` (commitBuild): an input batch still
// pending is dropped, the snapshot's cells replace what it carried.
function restoreBuildSnapshot(snapshot, source) {
  commitBuild(snapshot, null, { source });
}

// Writes a snapshot as the live build: cells, selections and panel memory under the loading flag,
// every panel drawn from them and the blessing cells written. Nothing is evaluated.
function writeBuildSnapshot(snapshot) {
  restoreLiveBuild(() => {
    // A cell never written then is forgotten again, not written as empty.
    snapshotCells().forEach((cell, i) => (snapshot.cells[i] === undefined ? reg.remove(cell) : reg.set(cell, snapshot.cells[i])));
    replaceSelection(selectedPets, snapshot.pets);
    replaceSelection(blessedSlots, snapshot.blessings);
    _replaceEntries(panelMemory.previousItem, snapshot.memory.previousItem);
    _replaceEntries(panelMemory.listSource, snapshot.memory.listSource);
    _replaceEntries(panelMemory.attributeHidden, snapshot.memory.attributeHidden);
    _replaceEntries(attrCellTierMap, snapshot.memory.enchantTier);
  });
}
