// The pet and blessing bonus cells of a build, computed from its lists alone: the fourteen 0_PET_
// cells from the selected pet names, the six 0_BLESS_ cells from the blessed item cells and the
// build's item and type cells. Pure functions of their arguments, so a build that is not the live
// one (a preset, a what-if) gets exactly the cells the live page writes.

// The bonus cells of the pets, in the order they are written: [cell, group of the totals, key].
var PET_BONUS_CELLS = [
  ['0_PET_HP', 'stats', 'hp'],
  ['0_PET_MELEE_ATK', 'stats', 'meleeAtk'],
  ['0_PET_RANGED_ATK', 'stats', 'rangedAtk'],
  ['0_PET_MAGIC_ATK', 'stats', 'magicAtk'],
  ['0_PET_ARMOR', 'stats', 'armor'],
  ['0_PET_RESISTANCE', 'stats', 'resistance'],
  ['0_PET_MAGIC_DMG_REDUCE', 'stats', 'magicDmgReduce'],
  ['0_PET_PHYS_DMG_REDUCE', 'stats', 'physDmgReduce'],
  ['0_PET_MAGIC_DMG_DEALT', 'stats', 'magicDmgDealt'],
  ['0_PET_PHYS_DMG_DEALT', 'stats', 'physDmgDealt'],
  ['0_PET_COLL_ALL_DMG', 'collTotals', 'allDmgDealt'],
  ['0_PET_COLL_MELEE_ATK_PCT', 'collTotals', 'meleeAtkPct'],
  ['0_PET_COLL_MAGIC_ATK_PCT', 'collTotals', 'magicAtkPct'],
  ['0_PET_COLL_CRIT_DMG', 'collTotals', 'critDmg'],
];

// The blessing cells, in the order they are written: [cell, key of the blessing totals].
var BLESSING_BONUS_CELLS = [
  ['0_BLESS_HP', 'hp'],
  ['0_BLESS_MELEE_ATK', 'meleeAtk'],
  ['0_BLESS_RANGED_ATK', 'rangedAtk'],
  ['0_BLESS_MAGIC_ATK', 'magicAtk'],
  ['0_BLESS_ARMOR', 'armor'],
  ['0_BLESS_RESISTANCE', 'resistance'],
];

// The type cell beside each blessable item cell (the four armour slots).
var BLESS_TYPE_CELL = { '0_H4': '0_G4', '0_H5': '0_G5', '0_H6': '0_G6', '0_H7': '0_G7' };

// The armour class an armour type begins with ("骑士头" → "骑士"), or null.
function armorClassOfType(type) {
  if (typeof type !== 'string') return null;
  return EQUIP_ARMOUR_CLASSES.find((cls) => type.startsWith(cls)) || null;
}

// The blessing class of an armour type: the ranged class is keyed "游侠" in BLESSING_BONUSES.
function blessingClassOfType(type) {
  const armorClass = armorClassOfType(type);
  return armorClass === '射手' ? '游侠' : armorClass;
}

// A collection's bonuses as [key, value] pairs, whether listed as pairs, as records or as a map.
function collectionBonusEntries(bonuses) {
  if (!bonuses) return [];
  if (!Array.isArray(bonuses)) return Object.entries(bonuses);
  return bonuses.map((b) => (Array.isArray(b) ? b : [b.key !== undefined ? b.key : b.stat, b.value]));
}

// Pet totals of a selection ({ stats, collTotals, collections }). Within a tier each stat counts
// once, for the first selected pet in list order; the counted pets of each variant unlock that
// variant's collection. `petNames`: the selected names in any order (unknown names count nothing).
function petBonusTotals(petNames) {
  const selected = new Set(petNames || []);
  const stats = { hp: 0, meleeAtk: 0, rangedAtk: 0, magicAtk: 0, armor: 0, resistance: 0,
    magicDmgReduce: 0, physDmgReduce: 0, magicDmgDealt: 0, physDmgDealt: 0 };
  const counters = {};
  for (const tier of PET_TIERS) {
    counters[tier] = { 1: 0, 2: 0 };
    const counted = new Set();
    for (const pet of PET_COMPENDIUM[tier] || []) {
      if (!selected.has(pet.name) || counted.has(pet.stat)) continue;
      counted.add(pet.stat);
      stats[pet.stat] = (stats[pet.stat] || 0) + pet.value;
      counters[tier][pet.variant || 1] += 1;
    }
  }
  const collTotals = { allDmgDealt: 0, meleeAtkPct: 0, magicAtkPct: 0, critDmg: 0 };
  const collections = COLLECTION_BONUSES.map((coll) => {
    const tierCounts = counters[coll.reqTier] || { 1: 0, 2: 0 };
    const count = tierCounts[coll.reqVariant || 1] || 0;
    const unlocked = count >= coll.reqCount;
    if (unlocked) {
      for (const [key, value] of collectionBonusEntries(coll.bonuses)) {
        collTotals[key] = (collTotals[key] || 0) + value;
      }
    }
    return { coll, count, unlocked };
  });
  return { stats, collTotals, collections };
}

// The fourteen pet cells of pet totals, as [cell, value] pairs in PET_BONUS_CELLS order.
function petBonusCellsOf(totals) {
  return PET_BONUS_CELLS.map(([cellId, group, key]) => [cellId, totals[group][key]]);
}

// The fourteen pet cells of a selection.
function petBonusCellValues(petNames) {
  return petBonusCellsOf(petBonusTotals(petNames));
}

// Blessing totals of the blessed item cells, reading item and type through `cellValue(id)`. A slot
// counts when its type names a class and its item has a blessing row for that class and tier
// (tiers 7 and 8); other ids, items and types add nothing.
function blessingBonusTotals(blessedItemCells, cellValue) {
  const totals = { hp: 0, meleeAtk: 0, rangedAtk: 0, magicAtk: 0, armor: 0, resistance: 0 };
  for (const itemCell of new Set(blessedItemCells || [])) {
    if (!Object.prototype.hasOwnProperty.call(BLESS_TYPE_CELL, itemCell)) continue;
    const blessClass = blessingClassOfType(cellValue(BLESS_TYPE_CELL[itemCell]));
    if (!blessClass) continue;
    const item = cellValue(itemCell);
    const tier = typeof item === 'string' && item ? getBlessTier(item) : null;
    if (!tier) continue;
    const row = BLESSING_BONUSES[blessClass] && BLESSING_BONUSES[blessClass][tier];
    if (!row) continue;
    for (const stat of Object.keys(totals)) {
      if (typeof row[stat] === 'number') totals[stat] += row[stat];
    }
  }
  return totals;
}

// The six blessing cells of blessing totals, as [cell, value] pairs in BLESSING_BONUS_CELLS order.
function blessingBonusCellsOf(totals) {
  return BLESSING_BONUS_CELLS.map(([cellId, key]) => [cellId, totals[key]]);
}

// The six blessing cells of the blessed item cells over a build's cells.
function blessingBonusCellValues(blessedItemCells, cellValue) {
  return blessingBonusCellsOf(blessingBonusTotals(blessedItemCells, cellValue));
}

// True when the blessing cells read `cellId` (an armour slot's item or type cell).
function blessingReadsCell(cellId) {
  return Object.prototype.hasOwnProperty.call(BLESS_TYPE_CELL, cellId) || Object.values(BLESS_TYPE_CELL).includes(cellId);
}
