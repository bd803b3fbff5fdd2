// The parts in which two builds differ, in the player's terms: per equipment slot its type, item
// (with its tier) and enchantment; the ring; the spirit with its level, mood, skills and gear; the
// gems; each other buff, potion or setting on its own; the pets; the blessings; and the target when
// the two are measured against different ones. Each part knows the change that turns it from one
// build's choice into the other's, and no two parts touch the same cell, so any set of parts can be
// switched in any order.

// [slot, type cell, item cell, enchantment cell] in screen order.
var ATTRIBUTION_SLOTS = [
  ['头盔', '0_G4', '0_H4', '0_I4'],
  ['胸甲', '0_G5', '0_H5', '0_I5'],
  ['裤子', '0_G6', '0_H6', '0_I6'],
  ['鞋子', '0_G7', '0_H7', '0_I7'],
  ['主手', '0_G8', '0_H8', '0_I8'],
  ['副手', '0_G9', '0_H9', '0_I9'],
];

// Cells that change together as one part of a build.
var ATTRIBUTION_GROUPS = [
  { key: 'ring', caption: '戒指', cells: ['0_H10', '0_H11', '0_I10'] },
  { key: 'spirit', caption: '精灵与精灵装备',
    cells: ['0_E7', '0_E8', '0_E9', '0_E10', '0_E11', '0_E12', '0_E13', '0_E14', '0_G12', '0_G13', '0_I12'] },
  { key: 'gems', caption: '宝石与符石', cells: ['0_E6', '0_K10'] },
];

var ATTRIBUTION_PETS_CAPTION = '跟宠';
var ATTRIBUTION_BLESSINGS_CAPTION = '赐福';
var ATTRIBUTION_TARGET_CAPTION = '目标';
var ATTRIBUTION_NOTHING = '无';

// Every cell group a build's input cells fall into: slots and groups first, then one part per
// remaining cell. [{ key, caption, cells, item }] where `item` marks a slot's item cell.
function attributionCellGroups(inputIds) {
  const groups = [];
  const taken = new Set();
  const add = (key, caption, cells, item) => {
    groups.push({ key, caption, cells, item: item === true });
    for (const id of cells) taken.add(id);
  };
  for (const [slot, type, item, enchantment] of ATTRIBUTION_SLOTS) {
    add('slot:' + slot + ':item', slot + '装备', [item], true);
    add('slot:' + slot + ':enchantment', slot + '附魔', [enchantment]);
    add('slot:' + slot + ':type', slot + '类型', [type]);
  }
  for (const group of ATTRIBUTION_GROUPS) add(group.key, group.caption, group.cells);
  for (const id of inputIds) if (!taken.has(id)) add('cell:' + id, _attributionCellCaption(id), [id]);
  return groups;
}

function _attributionCellCaption(id) {
  const caption = typeof cellCaption === 'function' ? cellCaption(id) : null;
  return caption && caption.text ? caption.text : id;
}

// A cell's value as a player reads it: an item with its tier ("断浪短剑 T8"), nothing as "无".
function attributionValueText(value, item) {
  if (value === undefined || value === null || value === '') return ATTRIBUTION_NOTHING;
  if (item && typeof value === 'string' && typeof getEquipTierNum === 'function' && getEquipTierNum(value) >= 1) {
    return value + ' T' + getEquipTierNum(value);
  }
  return String(value);
}

// A pet list as its names, a blessing list as the slots blessed.
function _listText(names) {
  const slotOf = (name) => (ATTRIBUTION_SLOTS.find((slot) => slot[2] === name) || [name])[0];
  return names.length ? names.map(slotOf).join('、') : ATTRIBUTION_NOTHING;
}

// [name, on] edits turning the list `from` into the set of `to`.
function _listEdits(from, to) {
  return from.filter((name) => !to.includes(name)).map((name) => [name, false])
    .concat(to.filter((name) => !from.includes(name)).map((name) => [name, true]));
}

function _sameSet(a, b) {
  return a.length === b.length && a.every((name) => b.includes(name));
}

function _targetText(target) {
  const cells = BUILD_TARGET_CELLS.map((id) => target.cells[id]).filter((v) => v !== undefined && v !== '');
  const place = [target.world, target.dungeon].filter(Boolean).join(' ');
  return [cells.join(' '), place].filter(Boolean).join(' · ') || ATTRIBUTION_NOTHING;
}

function _sameTarget(a, b) {
  return a.world === b.world && a.dungeon === b.dungeon && a.holdPenetration === b.holdPenetration
    && BUILD_TARGET_CELLS.every((id) => Object.is(a.cells[id], b.cells[id]));
}

// The parts in which side B differs from side A. A side: { build: { cells, pets, blessed } (as
// buildOfRecord gives), target }. Each part: { key, caption, from, to (texts), cells: [[id, a, b]],
// toB: the change that sets it as B has it, toA: back as A has it, target: true for the target }.
function differenceParts(sideA, sideB) {
  const cellsA = new Map(sideA.build.cells);
  const cellsB = new Map(sideB.build.cells);
  const ids = Array.from(cellsA.keys()).filter((id) => !BUILD_TARGET_CELLS.includes(id));
  for (const id of cellsB.keys()) if (!cellsA.has(id) && !BUILD_TARGET_CELLS.includes(id)) ids.push(id);
  const parts = [];
  for (const group of attributionCellGroups(ids)) {
    const cells = group.cells.map((id) => [id, cellsA.get(id), cellsB.get(id)]).filter(([, a, b]) => !Object.is(a, b));
    if (cells.length === 0) continue;
    const shown = (side) => group.cells.map((id) => (side === 'A' ? cellsA : cellsB).get(id))
      .filter((v) => v !== undefined && v !== '').map((v) => attributionValueText(v, group.item));
    parts.push({
      key: group.key,
      caption: group.caption,
      from: shown('A').join(' · ') || ATTRIBUTION_NOTHING,
      to: shown('B').join(' · ') || ATTRIBUTION_NOTHING,
      cells,
      toB: { cells: cells.map(([id, , b]) => [id, b]) },
      toA: { cells: cells.map(([id, a]) => [id, a]) },
    });
  }
  const lists = [['pets', ATTRIBUTION_PETS_CAPTION, 'pets'], ['blessings', ATTRIBUTION_BLESSINGS_CAPTION, 'blessed']];
  for (const [key, caption, field] of lists) {
    const a = Array.from(sideA.build[field] || []);
    const b = Array.from(sideB.build[field] || []);
    if (_sameSet(a, b)) continue;
    parts.push({ key, caption, from: _listText(a), to: _listText(b), cells: [], toB: { [key]: _listEdits(a, b) }, toA: { [key]: _listEdits(b, a) } });
  }
  const targetA = makeBuildTarget(sideA.target);
  const targetB = makeBuildTarget(sideB.target);
  if (!_sameTarget(targetA, targetB)) {
    parts.push({ key: 'target', caption: ATTRIBUTION_TARGET_CAPTION, from: _targetText(targetA), to: _targetText(targetB),
      cells: [], target: true });
  }
  return parts;
}

// The cells a part's change can move before any formula runs: its own cells, the bonus cells its
// lists or items feed, the penetration factor its weapon or target sets.
function attributionTouchedCells(part, holdsPenetration) {
  if (part.target) return BUILD_TARGET_CELLS.concat([PENETRATION_FACTOR_CELL]);
  if (part.key === 'pets') return PET_BONUS_CELLS.map(([id]) => id);
  if (part.key === 'blessings') return BLESSING_BONUS_CELLS.map(([id]) => id);
  const touched = part.cells.map(([id]) => id);
  if (touched.some((id) => blessingReadsCell(id))) touched.push(...BLESSING_BONUS_CELLS.map(([id]) => id));
  if (holdsPenetration && touched.includes('0_H8')) touched.push(PENETRATION_FACTOR_CELL);
  return touched;
}
