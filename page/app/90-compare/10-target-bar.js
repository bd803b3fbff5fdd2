// The comparison's target bar: a world and one of its dungeon entries. The entry decides the
// penetration and the faction factor of both sides; each choice is mirrored to the damage tab.

var CMP_FIRST_DUNGEON_DELAY_MS = 50; // first visit: the dungeon list must exist before it is chosen
var CMP_RUN_AFTER_DUNGEON_MS = 100;

var _cmpTargetPicked = false; // the player chose a world or dungeon on this tab itself

// Fills the world list once per page life, then takes over the damage tab's choice if it has one.
// Until the player picks a world or dungeon here, every later visit takes over the damage tab's
// choice again, so a dungeon chosen there after the first visit is compared too.
function initCmpDungeonSelectors() {
  const worldSel = getEl('cmp-sel-world');
  if (!worldSel) return;
  if (worldSel.options.length <= 1) {
    const frag = document.createDocumentFragment();
    for (const world of Object.keys(DUNGEON_DATA)) {
      const opt = document.createElement('option');
      opt.value = world;
      opt.textContent = world;
      frag.appendChild(opt);
    }
    worldSel.appendChild(frag);
    // Only the player's own choices fire "change"; the takeover below sets values silently.
    const picked = () => { _cmpTargetPicked = true; };
    worldSel.addEventListener('change', picked);
    const dungeonSel = getEl('cmp-sel-dungeon');
    if (dungeonSel) dungeonSel.addEventListener('change', picked);
  } else if (_cmpTargetPicked) {
    return;
  }
  takeOverDamageTabTarget(worldSel);
}

// Selects the damage tab's world here, and 50 ms later its dungeon; nothing when the damage tab
// has no world or this tab already shows its choice.
function takeOverDamageTabTarget(worldSel) {
  const damageWorld = currentSelectValue('sel_dungeon_world');
  if (!damageWorld) return;
  const damageDungeon = currentSelectValue('sel_dungeon_name');
  if (worldSel.value === damageWorld && currentSelectValue('cmp-sel-dungeon') === damageDungeon) return;
  if (worldSel.value !== damageWorld) {
    worldSel.value = damageWorld;
    onCmpWorldChange();
  }
  if (!damageDungeon) return;
  setTimeout(() => {
    const dungeonSel = getEl('cmp-sel-dungeon');
    if (!dungeonSel || _cmpTargetPicked) return;
    dungeonSel.value = damageDungeon;
    onCmpDungeonChange();
  }, CMP_FIRST_DUNGEON_DELAY_MS);
}

function setCmpTierBadge(text) {
  const badge = getEl('cmp-tier-badge');
  if (!badge) return;
  if (text === null) {
    badge.style.display = 'none';
    return;
  }
  badge.textContent = text;
  badge.style.display = 'inline-block';
}

function onCmpWorldChange() {
  const world = currentSelectValue('cmp-sel-world');
  const items = [['', '请选择副本']];
  if (world && Object.prototype.hasOwnProperty.call(DUNGEON_DATA, world)) {
    for (const entry of DUNGEON_DATA[world]) items.push([entry.name, dungeonOptionText(entry)]);
  }
  replaceSelectOptions(getEl('cmp-sel-dungeon'), items);
  setCmpTierBadge(null);
  const damageWorldSel = getEl('sel_dungeon_world');
  if (damageWorldSel && damageWorldSel.value !== world) {
    damageWorldSel.value = world;
    onWorldChange();
  }
}

function onCmpDungeonChange() {
  const world = currentSelectValue('cmp-sel-world');
  const dungeon = currentSelectValue('cmp-sel-dungeon');
  const entry = findDungeonEntry(world, dungeon);
  if (entry) setCmpTierBadge('防御等级: ' + entry.tier + ' ' + (MOB_TYPE_LABEL[entry.mobType] || '首领'));
  else setCmpTierBadge(null);
  const damageDungeonSel = getEl('sel_dungeon_name');
  if (damageDungeonSel && damageDungeonSel.value !== dungeon) {
    damageDungeonSel.value = dungeon;
    onDungeonChange();
  }
  setTimeout(runCompare, CMP_RUN_AFTER_DUNGEON_MS);
}
