// The damage tab's target: a world, then one of its dungeon entries, with the entry's defence
// tier badge. The choice lives only in the two selects; the damage table reads it through
// getCurrentPenetration each time it is rebuilt.

// The main-hand item in 0_H8 against the damage tab's world and dungeon, read afresh each call.
function getCurrentPenetration() {
  const item = reg.get('0_H8');
  return lookupPenetration(
    typeof item === 'string' ? item : '',
    currentSelectValue('sel_dungeon_world'),
    currentSelectValue('sel_dungeon_name'),
  );
}

// Option text of an entry: 女妖 (T2首领).
function dungeonOptionText(entry) {
  return entry.name + ' (' + entry.tier + (MOB_TYPE_LABEL[entry.mobType] || '') + ')';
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

function onWorldChange() {
  const worldSel = getEl('sel_dungeon_world');
  const world = worldSel ? worldSel.value : '';
  const items = [['', '请选择副本']];
  if (world && Object.prototype.hasOwnProperty.call(DUNGEON_DATA, world)) {
    for (const entry of DUNGEON_DATA[world]) items.push([entry.name, dungeonOptionText(entry)]);
  }
  replaceSelectOptions(getEl('sel_dungeon_name'), items);
  setDungeonBadge(null);
  refreshDamageTable();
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
  refreshDamageTable();
}

function clearDungeon() {
  const worldSel = getEl('sel_dungeon_world');
  if (worldSel) worldSel.value = '';
  replaceSelectOptions(getEl('sel_dungeon_name'), [['', '请先选择世界']]);
  setDungeonBadge(null);
  refreshDamageTable();
}
