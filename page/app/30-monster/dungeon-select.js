// The damage tab's target: a world, then one of its dungeon entries, with the entry's defence
// tier badge. The choice lives only in the two selects; the damage table reads it through
// getCurrentPenetration each time it is rebuilt.

// The entry of `world` named `entryName` (names repeat across worlds, never within one), or null.
function findDungeonEntry(world, entryName) {
  if (!world || !entryName || !Object.prototype.hasOwnProperty.call(DUNGEON_DATA, world)) return null;
  return DUNGEON_DATA[world].find((e) => e.name === entryName) || null;
}

// An entry's monster type; entries without one are bosses.
function dungeonMobType(entry) {
  return entry.mobType || 'boss';
}

// Option text of an entry: 女妖 (T2首领).
function dungeonOptionText(entry) {
  return entry.name + ' (' + entry.tier + (MOB_TYPE_LABEL[entry.mobType] || '') + ')';
}

// The PEN_TABLE key of an entry: its explicit key, else type and tier ("elite_T6").
function dungeonPenKey(entry) {
  return entry.penKey || dungeonMobType(entry) + '_' + entry.tier;
}

// Penetration of a main-hand item against a world's entry: { weaponT, dungeonTier, mobType, rate }
// or null when any part is missing (no weapon, no entry, no table row or column).
// Shared with the comparison tab, which applies it to its own selects and builds.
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

// The main-hand item in 0_H8 against the damage tab's world and dungeon.
function getCurrentPenetration() {
  const item = reg.get('0_H8');
  const worldSel = getEl('sel_dungeon_world');
  const entrySel = getEl('sel_dungeon_name');
  return lookupPenetration(
    typeof item === 'string' ? item : '',
    worldSel ? worldSel.value : '',
    entrySel ? entrySel.value : '',
  );
}

function initDungeonSelectors() {
  const items = [['', '请选择世界']];
  for (const world of Object.keys(DUNGEON_DATA)) items.push([world, world]);
  replaceSelectOptions(getEl('sel_dungeon_world'), items);
}

function setDungeonBadge(text) {
  const badge = getEl('dungeon-tier-badge');
  const label = getEl('dungeon-tier-text');
  if (text === null) {
    if (badge) badge.style.display = 'none';
    return;
  }
  if (label) label.textContent = text;
  if (badge) badge.style.display = 'inline-block';
}

// The damage table scales by the chosen entry: mark it stale, rebuild it when it is on screen.
function refreshDamageTableForTarget() {
  _damageTableDirty = true;
  if (currentTab === 'damage') updateDamageTable();
}

function onWorldChange() {
  const worldSel = getEl('sel_dungeon_world');
  const world = worldSel ? worldSel.value : '';
  const items = [['', '请选择副本']];
  if (world && Object.prototype.hasOwnProperty.call(DUNGEON_DATA, world)) {
    for (const entry of DUNGEON_DATA[world]) items.push([entry.name, dungeonOptionText(entry)]);
  }
  replaceSelectOptions(getEl('sel_dungeon_name'), items);
  setDungeonBadge(null);
  refreshDamageTableForTarget();
}

function onDungeonChange() {
  const worldSel = getEl('sel_dungeon_world');
  const entrySel = getEl('sel_dungeon_name');
  const entry = findDungeonEntry(worldSel ? worldSel.value : '', entrySel ? entrySel.value : '');
  if (entry) {
    setDungeonBadge('防御等级: ' + entry.tier + ' ' + (MOB_TYPE_LABEL[entry.mobType] || '首领'));
  } else {
    setDungeonBadge(null);
  }
  refreshDamageTableForTarget();
}

function clearDungeon() {
  const worldSel = getEl('sel_dungeon_world');
  if (worldSel) worldSel.value = '';
  replaceSelectOptions(getEl('sel_dungeon_name'), [['', '请先选择世界']]);
  setDungeonBadge(null);
  refreshDamageTableForTarget();
}
