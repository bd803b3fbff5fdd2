// The penetration lookup: the share of the player's damage that gets through to a dungeon entry,
// from the main-hand weapon's tier and the entry's type and defence tier (PEN_TABLE). One pure
// function, lookupPenetration, serves the damage table, the comparison's label and its evaluation;
// applyPenetration scales a value by its result.

// The entry of `world` named `entryName` (names repeat across worlds, never within one), or null.
function findDungeonEntry(world, entryName) {
  if (!world || !entryName || !Object.prototype.hasOwnProperty.call(DUNGEON_DATA, world)) return null;
  return DUNGEON_DATA[world].find((e) => e.name === entryName) || null;
}

// An entry's monster type; an entry without one is a boss.
function dungeonMobType(entry) {
  return entry.mobType || 'boss';
}

// The PEN_TABLE key of an entry: its explicit key, else type "_" tier ("elite_T6").
function dungeonPenKey(entry) {
  return entry.penKey || dungeonMobType(entry) + '_' + entry.tier;
}

// Penetration of a main-hand item against a world's entry: { weaponT, dungeonTier, mobType, rate },
// or null when anything is missing (no weapon or one outside the catalogue, no world or entry,
// an entry not in that world, no table row for its key, no column for the weapon tier).
function lookupPenetration(itemName, world, entryName) {
  const weaponT = itemName ? getEquipTierNum(itemName) : 0;
  if (!(weaponT >= 1)) return null;
  const entry = findDungeonEntry(world, entryName);
  if (!entry) return null;
  const key = dungeonPenKey(entry);
  if (!Object.prototype.hasOwnProperty.call(PEN_TABLE, key)) return null;
  const row = PEN_TABLE[key];
  const column = 'T' + weaponT;
  if (!Object.prototype.hasOwnProperty.call(row, column)) return null;
  return { weaponT, dungeonTier: entry.tier, mobType: dungeonMobType(entry), rate: row[column] };
}

// A damage value as it gets through: times the rate of `pen` (a lookupPenetration result), or
// unchanged when there is no penetration to apply.
function applyPenetration(value, pen) {
  return pen ? value * pen.rate : value;
}

// A rate as the page shows it: percent with one decimal ("28.8%").
function penetrationPercentText(rate) {
  return (rate * 100).toFixed(1) + '%';
}
