// 我的仓库: the pieces the player owns, kept under a local-storage key of its own, apart from the
// build (never saved with it, in a preset or a build file). Per equipment slot the pieces as
// { item, tier, enchant } (tier from the catalogue, enchant as its list shows it, '' for none);
// for the ring, the spirit and the gems the values owned of each of their controls as
// { control, value }. Every record read from storage or a file is cleaned first.

var INVENTORY_STORAGE_KEY = 'brimle_inventory';
var INVENTORY_MAX_PIECES = 2000; // per list: far beyond any player's bag, and a bound on a file's cost

// The groups of controls whose values the player keeps: the optimiser's groups of the same name.
var INVENTORY_GROUPS = ['ring', 'spirit', 'gems'];

function emptyInventory() {
  const inventory = { slots: {} };
  for (const slot of EQUIP_SLOTS) inventory.slots[slot.slot] = [];
  for (const group of INVENTORY_GROUPS) inventory[group] = [];
  return inventory;
}

function _inventoryGroupControls(group) {
  const found = OPTIMISER_GROUPS.find((g) => g.key === group);
  return found ? found.controls : [];
}

function _ownList(obj, key) {
  return obj && typeof obj === 'object' && !Array.isArray(obj) && Object.prototype.hasOwnProperty.call(obj, key) ? obj[key] : undefined;
}

// The enchantments an item of `slot` can carry, as its list shows them.
function _pieceEnchantments(slot, item) {
  const armour = isArmorSlot(slot.slot);
  const type = armour ? getEquipTypeLabel(item, slot.slot) : getWeaponTypeForName(item);
  return attributeOptionValues(armour ? null : type, getEquipTier(item), armour ? getArmorClass(item) : null);
}

// A clean piece of `slot`, or null: a catalogue item of that slot with an enchantment its list
// offers (or none); the tier is the catalogue's, whatever the source said.
function inventoryPiece(slot, item, enchant) {
  if (typeof item !== 'string' || !slotItemNames(slot.slot).includes(item)) return null;
  const shown = enchant === undefined || enchant === null ? '' : enchant;
  if (typeof shown !== 'string' || (shown !== '' && !_pieceEnchantments(slot, item).includes(shown))) return null;
  return { item, tier: getEquipTier(item), enchant: shown };
}

function inventoryPieceKey(piece) {
  return piece.item + '\n' + piece.enchant;
}

function _groupEntryKey(entry) {
  return entry.control + '\n' + entry.value;
}

// A clean group entry, or null: a control of the group and a non-empty value it offers.
function _inventoryGroupEntry(group, entry) {
  const control = _ownList(entry, 'control');
  const value = _ownList(entry, 'value');
  if (!_inventoryGroupControls(group).includes(control) || (typeof value !== 'string' && typeof value !== 'number')) return null;
  const text = String(value);
  const offered = rowChoiceValues(bindingOfControl(control)).map(String);
  return text !== '' && offered.includes(text) ? { control, value: text } : null;
}

// Adds `entries` (each cleaned by `clean`, nulls dropped) to `list`, each once, within the bound.
function _addCleaned(list, entries, clean, keyOf) {
  const keys = new Set(list.map(keyOf));
  for (const entry of Array.isArray(entries) ? entries : []) {
    if (list.length >= INVENTORY_MAX_PIECES) break;
    const piece = clean(entry);
    if (!piece || keys.has(keyOf(piece))) continue;
    keys.add(keyOf(piece));
    list.push(piece);
  }
}

// `inventory` with every acceptable piece of `obj` added (a parsed file, a stored text's JSON, or
// another inventory): unknown slots, items, enchantments, controls and values are dropped.
function mergeInventory(inventory, obj) {
  const slots = _ownList(obj, 'slots');
  for (const slot of EQUIP_SLOTS) {
    _addCleaned(inventory.slots[slot.slot], _ownList(slots, slot.slot),
      (p) => inventoryPiece(slot, _ownList(p, 'item'), _ownList(p, 'enchant')), inventoryPieceKey);
  }
  for (const group of INVENTORY_GROUPS) {
    _addCleaned(inventory[group], _ownList(obj, group), (e) => _inventoryGroupEntry(group, e), _groupEntryKey);
  }
  return inventory;
}

function cleanInventory(obj) {
  return mergeInventory(emptyInventory(), obj);
}

function inventoryPieceCount(inventory) {
  let count = INVENTORY_GROUPS.reduce((n, group) => n + inventory[group].length, 0);
  for (const slot of EQUIP_SLOTS) count += inventory.slots[slot.slot].length;
  return count;
}

// The pieces a saved-build record wears: each slot's item with its enchantment, each group
// control's value.
function inventoryOfRecord(record) {
  const found = { slots: {} };
  for (const slot of EQUIP_SLOTS) {
    const item = cellValueText(_ownList(record, slot.itemCell));
    const stored = _ownList(record, slot.attrCell);
    const enchant = item && !isEmptyCellValue(stored) ? shownAttrForStored(String(stored), getEquipTier(item)) : '';
    found.slots[slot.slot] = item ? [{ item, enchant }] : [];
  }
  for (const group of INVENTORY_GROUPS) {
    found[group] = _inventoryGroupControls(group).map((control) => ({ control, value: _ownList(record, bindingOfControl(control).cell) }))
      .filter((entry) => !isEmptyCellValue(entry.value));
  }
  return found;
}

let _inventory = null; // read from storage on first use

function currentInventory() {
  if (_inventory === null) {
    const text = readStoredText(INVENTORY_STORAGE_KEY);
    const parsed = text === null ? undefined : parseStateJson(text);
    _inventory = cleanInventory(parsed);
  }
  return _inventory;
}

var inventoryListeners = []; // told () after the inventory changed

// Keeps `inventory` as the player's; a failed write is dropped (the inventory holds for this run).
function setInventory(inventory) {
  _inventory = cleanInventory(inventory);
  try {
    if (inventoryPieceCount(_inventory) === 0) localStorage.removeItem(INVENTORY_STORAGE_KEY);
    else localStorage.setItem(INVENTORY_STORAGE_KEY, JSON.stringify(_inventory));
  } catch (e) {
    // storage refused: kept in memory only
  }
  for (const listener of inventoryListeners.slice()) listener();
}

// Adds what the current build wears and every filled preset holds; → how many pieces were new.
function fillInventoryFromBuilds() {
  const before = inventoryPieceCount(currentInventory());
  const next = cleanInventory(currentInventory());
  mergeInventory(next, inventoryOfRecord(collectCurrentState()));
  for (const n of PRESET_SLOTS) {
    const record = parseStateRecord(readPresetSlot(n));
    if (record) mergeInventory(next, inventoryOfRecord(record));
  }
  setInventory(next);
  return inventoryPieceCount(currentInventory()) - before;
}
