// Builds evaluated beside the live one, the page's side: the saved cells and their start values
// handed to the model, the live target, and evaluateBuild. The model (page/engine/85-builds) reads
// a record and evaluates it; nothing here writes the live build.

let _buildCellsHandedOver = false;

// The page's saved cells and start values go to the model once, before it reads its first record.
function handOverBuildInputCells() {
  if (_buildCellsHandedOver) return;
  defineBuildInputCells(PERSIST_CELLS, START_INPUT_VALUES, initialCellValue);
  _buildCellsHandedOver = true;
}

// The live attack level, boss and boss skill.
function liveTargetCells() {
  const cells = {};
  for (const id of BUILD_TARGET_CELLS) cells[id] = reg.get(id);
  return cells;
}

// The live target: the monster panel's attack level, boss and boss skill, and the damage tab's
// dungeon, in which the weapon's penetration rate is held as the damage tab counts damage.
function liveBuildTarget() {
  return makeBuildTarget({
    cells: liveTargetCells(),
    world: currentSelectValue('sel_dungeon_world'),
    dungeon: currentSelectValue('sel_dungeon_name'),
    holdPenetration: true,
  });
}

// A saved-build record (as stored, exported or imported; it goes through the same sanitising as an
// import) evaluated against `target` (the live target when none is given): a read-only registry
// of that build's values. Without a dungeon on the damage tab, or with holdPenetration false, it
// equals the live registry after restoring the record and a full evaluation.
function evaluateBuild(record, target) {
  // An empty build is a build (every cell empty); only what is no record object is refused.
  if (record === null || typeof record !== 'object' || Array.isArray(record)) throw new TypeError('evaluateBuild: not a saved-build record');
  handOverBuildInputCells();
  return evaluateBuildRecord(record, target || liveBuildTarget());
}

// The live build exactly as the registry and the selections hold it (an input cleared to "" stays
// "", where its saved record would read it as never chosen), evaluated against `target` (the live
// target when none is given). What the damage tab shows, and the comparison's current build.
function evaluateLiveBuild(target) {
  return evaluateBuildOf(liveBuildCells(), target || liveBuildTarget());
}

// The live build as plain data ({ cells, pets, blessed }, as evaluateBuildOf takes it): its input
// cells as the registry holds them and the selections in their order.
function liveBuildCells() {
  handOverBuildInputCells();
  const cells = buildInputCells().map(([id]) => [id, reg.get(id)]);
  return { cells, pets: selectedNames(selectedPets), blessed: selectedNames(blessedSlots) };
}
