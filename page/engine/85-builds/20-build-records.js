// A build as a value: the clean saved-build record (its cells and the pet and blessing lists) read
// into the cells it consists of, evaluated beside the live registry against a target, and changed
// by the same change descriptions the live controls apply. Nothing here reads the page, so the
// model worker runs it as the page does; the live restore writes what buildOfRecord gives, so an
// evaluated record and the restored one are the same build.
//
// A target, what a build is evaluated against (plain data, so it can go to the worker):
//   cells            the target's input cells { '0_E2': attack level, '0_F2': boss, '0_G2': boss
//                    skill }; a cell left out is empty
//   world, dungeon   the dungeon the build's damage is dealt in, '' for none
//   holdPenetration  true: the workbook's penetration factor '3_AF15' holds the rate of the build's
//                    main-hand weapon in that dungeon (as the comparison and the damage tab count
//                    damage); false: it keeps its formula, as in the live registry

// Attack level, boss and boss skill: the target's, never taken from a compared record.
var BUILD_TARGET_CELLS = ['0_E2', '0_F2', '0_G2'];
var PENETRATION_FACTOR_CELL = '3_AF15';

// The cells a record describes besides the target, each with its start value (the value it has
// when the page starts, before a saved build is restored): [cell, start value] pairs. A record
// leaves out a cell that holds nothing, so a cell it lacks takes its start value, exactly as a
// restart gives it; records of earlier versions read the same way (what they lack was empty, or
// not saved yet). Set by the page from its saved cells and start values (defineBuildInputCells).
let _buildInputCells = [];
// Start value of every saved cell a build is made of, the target's cells included: cell → value.
let _buildCellStarts = new Map();

// `savedCells`: the saved cells in record order; `startValues`: [cell, value] of the cells the page
// writes at start (a saved cell not among them starts as the workbook stores it, or empty).
// `workbookValue(id)` gives the workbook's own value of a cell (undefined for none); the page reads
// it from the stored columns, so handing the cells over at start builds no constants registry.
// Formula cells (saved for older pages, recomputed on reading) and the target's cells are left out.
function defineBuildInputCells(savedCells, startValues, workbookValue = (id) => workbookConstants().get(id)) {
  const starts = new Map(startValues);
  const formulaIds = new Set(ALL_FORMULAS.map((f) => f.id));
  const inputs = savedCells.filter((id) => !formulaIds.has(id));
  _buildCellStarts = new Map(inputs.map((id) => [id, starts.has(id) ? starts.get(id) : workbookValue(id)]));
  _buildInputCells = inputs.filter((id) => !BUILD_TARGET_CELLS.includes(id)).map((id) => [id, _buildCellStarts.get(id)]);
}

// The value a build's cell holds once `value` is written into it. A value no record carries (the
// empty text, 0, absent, NaN) is the cell's start value, which is what reading back a record that
// leaves the cell out gives: a select taken back to its empty option and a cell never chosen are
// one build, with one set of numbers. Cells that are not saved keep what is written.
function settledCellValue(id, value) {
  if (isRecordValue(value) || !_buildCellStarts.has(id)) return value;
  return _buildCellStarts.get(id);
}

function buildInputCells() {
  return _buildInputCells.slice();
}

function _ownValue(object, key) {
  return object && Object.prototype.hasOwnProperty.call(object, key) ? object[key] : undefined;
}

// A target from its parts; anything missing is empty, and penetration follows the formula.
function makeBuildTarget({ cells, world, dungeon, holdPenetration } = {}) {
  const targetCells = {};
  for (const id of BUILD_TARGET_CELLS) {
    const value = cells instanceof Map ? cells.get(id) : _ownValue(cells, id);
    if (value !== undefined) targetCells[id] = value;
  }
  return Object.freeze({
    cells: Object.freeze(targetCells),
    world: typeof world === 'string' ? world : '',
    dungeon: typeof dungeon === 'string' ? dungeon : '',
    holdPenetration: holdPenetration === true,
  });
}

// The target a restore keeps: the record's attack level, boss and skill when it holds any of them
// (a record of a build without a target holds none), otherwise the live ones (`liveCell(id)`).
function restoredTargetCells(record, liveCell) {
  const clean = sanitizeStateRecord(record) || {};
  const fromRecord = BUILD_TARGET_CELLS.some((id) => _ownValue(clean, id) !== undefined);
  const cells = {};
  for (const id of BUILD_TARGET_CELLS) cells[id] = fromRecord ? _ownValue(clean, id) : liveCell(id);
  return cells;
}

// A record read as a build: { cells: [cell, value] pairs of its input cells and the target's,
// pets: selected pet names, blessed: blessed item cells }. The record goes through the same
// sanitising as an import; a list it lacks is empty.
function buildOfRecord(record, target) {
  const clean = sanitizeStateRecord(record) || {};
  const cells = _buildInputCells.map(([id, start]) => {
    const value = _ownValue(clean, id);
    return [id, value === undefined ? start : value];
  });
  for (const id of BUILD_TARGET_CELLS) cells.push([id, _ownValue(target && target.cells, id)]);
  return { cells, pets: clean.__selectedPets || [], blessed: clean.__blessedSlots || [] };
}

// The pet and blessing cells of a build: [cell, value] pairs. `cellValue(id)` reads its cells.
function buildBonusCells(pets, blessed, cellValue) {
  return petBonusCellValues(pets).concat(blessingBonusCellValues(blessed, cellValue));
}

// The rate '3_AF15' holds for a build against `target`, or null when it keeps its formula.
function buildPenetrationRate(weapon, target) {
  if (!target || !target.holdPenetration) return null;
  const pen = lookupPenetration(typeof weapon === 'string' ? weapon : '', target.world, target.dungeon);
  return pen ? pen.rate : null;
}

// The registry made read-only for good, with what it was built from; all of it frozen, since
// later changes start from it and hold on to its lists.
function _evaluatedBuild(registry, build) {
  Object.freeze(build.pets);
  Object.freeze(build.blessed);
  registry.build = Object.freeze(build);
  return Object.freeze(registry);
}

// A build ({ cells: [cell, value] pairs, pets, blessed }, as buildOfRecord gives) evaluated
// against a target: a read-only registry (a layer of the build's own cells over the workbook's
// constants) holding what it was made from under `build` ({ pets, blessed, target }). The
// target's attack level, boss and skill replace the build's. Reads and writes nothing live.
function evaluateBuildOf(build, target) {
  const buildTarget = makeBuildTarget(target);
  const cells = new Map(build.cells);
  for (const id of BUILD_TARGET_CELLS) cells.set(id, _ownValue(buildTarget.cells, id));
  const pets = Array.from(build.pets || []);
  const blessed = Array.from(build.blessed || []);
  const inputs = Array.from(cells).concat(buildBonusCells(pets, blessed, (id) => cells.get(id)));
  const rate = buildPenetrationRate(cells.get('0_H8'), buildTarget);
  const evaluated = evaluateBuildCells(inputs, rate === null ? null : [[PENETRATION_FACTOR_CELL, rate]]);
  return _evaluatedBuild(evaluated, { pets, blessed, target: buildTarget });
}

// A saved-build record evaluated against a target (see evaluateBuildOf).
function evaluateBuildRecord(record, target) {
  const buildTarget = makeBuildTarget(target);
  return evaluateBuildOf(buildOfRecord(record, buildTarget), buildTarget);
}

// Applies selection edits ([name, on] pairs) to a list, keeping the order names were chosen in;
// the list itself when there are none.
function _editedSelection(list, edits) {
  if (!edits || edits.length === 0) return list;
  const out = list.slice();
  for (const [name, on] of edits) {
    const at = out.indexOf(name);
    if (on && at < 0) out.push(name);
    if (!on && at >= 0) out.splice(at, 1);
  }
  return out;
}

// The build of `evaluated` after `change`, the description a control's choice gives:
//   cells      [cell, value] pairs written in order (a later pair of the same cell wins)
//   blessings  [item cell, on] edits of the blessed slots
//   pets       [pet name, on] edits of the selected pets
// (other parts of a change, such as what the panels remember, do not move a result). Reruns only
// the formulas the change reaches; `evaluated` stays as it was. `only`: see
// evaluateBuildCellsChange (a search that reads a few cells computes nothing else).
function evaluateBuildChange(evaluated, change, only) {
  const build = evaluated && evaluated.build;
  if (!build) throw new TypeError('not an evaluated build record');
  const written = new Map(((change && change.cells) || []).map(([id, value]) => [id, settledCellValue(id, value)]));
  const cellValue = (id) => (written.has(id) ? written.get(id) : evaluated.get(id));
  const pets = _editedSelection(build.pets, change && change.pets);
  const blessed = _editedSelection(build.blessed, change && change.blessings);
  const writes = Array.from(written);
  if (change && change.pets && change.pets.length) writes.push(...petBonusCellValues(pets));
  const blessingsMove = (change && change.blessings && change.blessings.length) || writes.some(([id]) => blessingReadsCell(id));
  if (blessingsMove) writes.push(...blessingBonusCellValues(blessed, cellValue));
  let held = null;
  if (build.target.holdPenetration && written.has('0_H8')) {
    held = [[PENETRATION_FACTOR_CELL, buildPenetrationRate(written.get('0_H8'), build.target)]];
  }
  const next = evaluateBuildCellsChange(evaluated, writes, held, only);
  return _evaluatedBuild(next, { pets, blessed, target: _retargeted(build.target, written) });
}

// The target after a change that chose another attack level, boss or skill.
function _retargeted(target, written) {
  if (!BUILD_TARGET_CELLS.some((id) => written.has(id))) return target;
  const cells = { ...target.cells };
  for (const id of BUILD_TARGET_CELLS) if (written.has(id)) cells[id] = written.get(id);
  return makeBuildTarget({ ...target, cells });
}
