// What the best-build search ("最优配装") may change, read from the player's settings: per equipment
// slot the item, its enchantment, its tier and its type (armour class or weapon type), each free or
// locked; the ring, the spirit with its ring and ornament, buffs and potions, gems; the highest tier
// and the items left out. Each part's options are the changes its controls' choices make
// (describeChoice), the first being the part as the live build has it (or, where that breaks a
// limit, the first that keeps them all: the search starts from that build).

// Groups of plain controls the search may change together, each free or locked as a whole.
var OPTIMISER_GROUPS = [
  { key: 'ring', caption: '戒指', controls: ['sel_H10', 'sel_H11', 'sel_I10'] },
  { key: 'spirit', caption: '精灵与精灵装备', controls: ['sel_E7', 'sel_G12', 'sel_G13', 'sel_I12'] },
  { key: 'buffs', caption: 'Buff与药水', controls: ['sel_E3', 'sel_E4', 'sel_E5', 'sel_K6', 'sel_K7', 'sel_K8', 'sel_K9'] },
  { key: 'gems', caption: '宝石与符石', controls: ['sel_E6', 'sel_K10'] },
];

// What each slot's switches mean. By default the item (any of the slot's items of its tier, of
// any type) and its enchantment are free, the tier locked; locking the type keeps the armour class
// or weapon type (and with the main hand, the class whose skills it has).
var OPTIMISER_SLOT_SWITCHES = [
  { key: 'item', caption: '装备', free: true },
  { key: 'enchantment', caption: '附魔', free: true },
  { key: 'tier', caption: '阶级', free: false },
  { key: 'type', caption: '类型', free: true },
];

var OPTIMISER_TIER_MAX = 8;
var OPTIMISER_TIER_MIN = 2;

var OPTIMISER_MESSAGES = {
  unknownSlot: (name) => '未知的部位：' + name + '（可用：' + EQUIP_SLOTS.map((s) => s.slot).join('、') + '）',
  unknownSetting: (name) => '未知的设置：' + name,
  unknownSwitch: (slot, name) => slot + '没有「' + name + '」这一项（可用：item、enchantment、tier、type）',
  badTier: '最高阶级须是 2 到 8 的整数',
  badExclude: '排除的装备须是装备名称的列表',
  unknownItem: (name) => '没有名为「' + name + '」的装备',
  nothingFree: '没有可以改变的部分：请至少放开一个部位或一组选项',
  nothingElse: '在这些设置和限制下，没有与当前配装不同的配装可选',
  noItem: (slot) => slot + '没有符合限制的装备',
  badLimit: '限制须是 { key: 结果卡片, min, max } 的列表，min、max 为数字',
  unknownLimit: (key) => '没有这张结果卡片：' + key,
  badOwned: '我的仓库须是 { slots: { 部位: [{ item, tier, enchant }] }, ring, spirit, gems } 的形式',
};

// The groups whose controls the inventory (我的仓库) lists, beside the equipment slots.
var OPTIMISER_OWNED_GROUPS = ['ring', 'spirit', 'gems'];

function _optimiserFail(message) {
  const error = new Error(message);
  error.optimiserMessage = true;
  throw error;
}

// A switch's value: true / 'free' frees it, false / 'locked' locks it.
function _switchValue(value, name) {
  if (value === true || value === 'free') return true;
  if (value === false || value === 'locked') return false;
  return _optimiserFail(OPTIMISER_MESSAGES.unknownSetting(name + ' = ' + String(value)));
}

// The settings with every default filled in; a name no setting has is refused with a message.
// { slots: { 头盔: { item, enchantment, tier, type }… }, ring, spirit, buffs, gems, maxTier, exclude }
function optimiserSettings(options) {
  const given = options || {};
  const known = ['slots', 'maxTier', 'exclude', 'timeLimitMs', 'limits', 'owned'].concat(OPTIMISER_GROUPS.map((g) => g.key));
  for (const key of Object.keys(given)) if (!known.includes(key)) _optimiserFail(OPTIMISER_MESSAGES.unknownSetting(key));
  const slots = {};
  for (const slot of EQUIP_SLOTS) {
    slots[slot.slot] = {};
    for (const s of OPTIMISER_SLOT_SWITCHES) slots[slot.slot][s.key] = s.free;
  }
  for (const [name, switches] of Object.entries(given.slots || {})) {
    if (!slots[name]) _optimiserFail(OPTIMISER_MESSAGES.unknownSlot(name));
    for (const [key, value] of Object.entries(switches || {})) {
      if (!Object.prototype.hasOwnProperty.call(slots[name], key)) _optimiserFail(OPTIMISER_MESSAGES.unknownSwitch(name, key));
      slots[name][key] = _switchValue(value, name + '.' + key);
    }
  }
  const settings = { slots };
  for (const group of OPTIMISER_GROUPS) settings[group.key] = given[group.key] === undefined ? false : _switchValue(given[group.key], group.key);
  const maxTier = given.maxTier === undefined ? OPTIMISER_TIER_MAX : given.maxTier;
  if (!Number.isInteger(maxTier) || maxTier < OPTIMISER_TIER_MIN || maxTier > OPTIMISER_TIER_MAX) _optimiserFail(OPTIMISER_MESSAGES.badTier);
  settings.maxTier = maxTier;
  const exclude = given.exclude === undefined ? [] : given.exclude;
  if (!Array.isArray(exclude) || exclude.some((name) => typeof name !== 'string')) _optimiserFail(OPTIMISER_MESSAGES.badExclude);
  for (const name of exclude) if (!getEquipRecord(name)) _optimiserFail(OPTIMISER_MESSAGES.unknownItem(name));
  settings.exclude = exclude.slice();
  if (given.timeLimitMs !== undefined) settings.timeLimitMs = Number(given.timeLimitMs);
  settings.limits = _optimiserLimits(given.limits);
  settings.owned = _optimiserOwned(given.owned);
  return settings;
}

// Limits on result cards: [{ key (a focus key: a result card, or 'bossSkill'), min, max }], each
// bound optional, in the card's own unit.
function _optimiserLimits(limits) {
  if (limits === undefined || limits === null) return [];
  if (!Array.isArray(limits)) _optimiserFail(OPTIMISER_MESSAGES.badLimit);
  return limits.map((limit) => {
    if (!limit || typeof limit !== 'object') _optimiserFail(OPTIMISER_MESSAGES.badLimit);
    if (!isFocusKey(limit.key)) _optimiserFail(OPTIMISER_MESSAGES.unknownLimit(String(limit.key)));
    const clean = { key: limit.key };
    for (const end of ['min', 'max']) {
      if (limit[end] === undefined || limit[end] === null || limit[end] === '') continue;
      if (typeof limit[end] !== 'number' || !Number.isFinite(limit[end])) _optimiserFail(OPTIMISER_MESSAGES.badLimit);
      clean[end] = limit[end];
    }
    return clean;
  });
}

// The inventory the search keeps to, or null for none: { slots: { 部位: [{ item, tier, enchant }] },
// ring, spirit, gems: [value or { cell, value }] }. With an inventory, a slot or group it does not
// list keeps what the build holds.
function _optimiserOwned(owned) {
  if (owned === undefined || owned === null) return null;
  if (typeof owned !== 'object' || Array.isArray(owned)) _optimiserFail(OPTIMISER_MESSAGES.badOwned);
  const slots = owned.slots || {};
  if (typeof slots !== 'object' || Array.isArray(slots)) _optimiserFail(OPTIMISER_MESSAGES.badOwned);
  const clean = { slots: {} };
  for (const [name, pieces] of Object.entries(slots)) {
    if (!EQUIP_SLOTS.some((slot) => slot.slot === name)) _optimiserFail(OPTIMISER_MESSAGES.unknownSlot(name));
    if (!Array.isArray(pieces) || pieces.some((piece) => !piece || typeof piece.item !== 'string')) _optimiserFail(OPTIMISER_MESSAGES.badOwned);
    clean.slots[name] = pieces.map((piece) => ({ item: piece.item, tier: piece.tier, enchant: piece.enchant }));
  }
  for (const key of OPTIMISER_OWNED_GROUPS) {
    const values = owned[key] === undefined ? [] : owned[key];
    if (!Array.isArray(values)) _optimiserFail(OPTIMISER_MESSAGES.badOwned);
    clean[key] = values.slice();
  }
  return clean;
}

// The owned pieces of a slot that are `name` (any tier the piece names matching the item's).
function _ownedPieces(settings, slot, name) {
  return settings.owned.slots[slot.slot].filter((piece) => piece.item === name
    && (piece.tier === undefined || piece.tier === null || piece.tier === '' || String(piece.tier).replace(/^t/, '') === String(getEquipTierNum(name))));
}

function _ownsSlot(settings, slot) {
  return Boolean(settings.owned && settings.owned.slots[slot.slot]);
}

// Whether the inventory holds `value` for the control writing `cell` of a group.
function _ownsControlValue(settings, groupKey, cell, value) {
  if (!settings.owned || isEmptyCellValue(value)) return true; // taking a piece off needs nothing owned
  return settings.owned[groupKey].some((entry) => (entry && typeof entry === 'object' ? entry.cell === cell && entry.value === value : entry === value));
}

function _joinChanges(changes) {
  const joined = emptyChange();
  for (const change of changes) for (const key of Object.keys(joined)) joined[key].push(...change[key]);
  return joined;
}

// The type an item gives its slot: its weapon type, or its class with the slot's word.
function _itemTypeInSlot(name, slot) {
  return isArmorSlot(slot.slot) ? getEquipTypeLabel(name, slot.slot) : getWeaponTypeForName(name);
}

// The items a slot may take: all its items when the item is free, within the type and tier the
// slot keeps when those are locked (a slot without an item keeps no tier, a slot without a type no
// type), never above the highest tier nor among the items left out.
function _slotItems(slot, switches, settings, view) {
  const current = cellValueText(view.cell(slot.itemCell));
  if (!switches.item) return current ? [current] : [];
  const type = cellValueText(view.cell(slot.typeCell));
  const tier = current ? getEquipTier(current) : null;
  const owned = settings.owned ? new Set((settings.owned.slots[slot.slot] || []).map((piece) => piece.item)) : null;
  return slotItemNames(slot.slot).filter((name) => getEquipTierNum(name) <= settings.maxTier
    && !settings.exclude.includes(name)
    && (owned === null || (owned.has(name) && _ownedPieces(settings, slot, name).length > 0))
    && (switches.tier || !tier || getEquipTier(name) === tier)
    && (switches.type || !type || _itemTypeInSlot(name, slot) === type));
}

// The enchantments an item may carry here: every one its list offers when free, else the slot's
// own (as the item's list shows it; none when that list does not offer it); with an inventory,
// only those of the owned pieces (a piece naming no enchantment may carry any).
function _itemEnchantments(slot, name, switches, settings, view) {
  const offered = _offeredEnchantments(slot, name, switches, view);
  if (!_ownsSlot(settings, slot)) return offered;
  const pieces = _ownedPieces(settings, slot, name);
  if (pieces.some((piece) => piece.enchant === undefined || piece.enchant === null)) return offered;
  return offered.filter((shown) => pieces.some((piece) => piece.enchant === shown));
}

function _offeredEnchantments(slot, name, switches, view) {
  const tier = getEquipTier(name);
  const type = _itemTypeInSlot(name, slot);
  const armour = isArmorSlot(slot.slot);
  const offered = attributeOptionValues(armour ? null : type, tier, armour ? getArmorClass(name) : null);
  if (switches.enchantment) return offered;
  const stored = view.cell(slot.attrCell);
  if (isEmptyCellValue(stored)) return [''];
  const shown = shownAttrForStored(String(stored), tier);
  return offered.includes(shown) ? [shown] : [];
}

// One part per equipment slot with something free: option 0 writes the slot as it is; every other
// is the item's choice followed by the enchantment's, with the slot's blessing set explicitly (kept
// on a blessed tier-7 or tier-8 piece, off otherwise), so an option sets the slot whatever it held.
function _slotPart(slot, switches, settings, view) {
  if (!switches.item && !switches.enchantment) return null;
  const blessable = Boolean(slot.blessBox);
  const blessed = blessable && view.isBlessed(slot.itemCell);
  const item = cellValueText(view.cell(slot.itemCell));
  const enchantment = view.cell(slot.attrCell);
  const current = emptyChange();
  current.cells.push([slot.typeCell, view.cell(slot.typeCell)], [slot.itemCell, view.cell(slot.itemCell)], [slot.attrCell, enchantment]);
  if (blessable) current.blessings.push([slot.itemCell, blessed]);
  const shownNow = item && !isEmptyCellValue(enchantment) ? shownAttrForStored(String(enchantment), getEquipTier(item)) : cellValueText(enchantment);
  const currentText = _slotOptionText(item, shownNow, blessed);
  // An item above the highest tier or left out is no candidate: the slot must change.
  const keepsCurrent = !switches.item || !item || (getEquipTierNum(item) <= settings.maxTier && !settings.exclude.includes(item));
  const options = keepsCurrent ? [{ change: current, text: currentText }] : [];
  const itemRow = bindingOfControl(slot.itemSel);
  const attrRow = bindingOfControl(slot.attrSel);
  for (const name of _slotItems(slot, switches, settings, view)) {
    const itemChange = describeChoice(itemRow.control, name, view);
    const afterItem = buildViewAfter(view, itemChange);
    const tier = getEquipTier(name);
    for (const shown of _itemEnchantments(slot, name, switches, settings, view)) {
      if (name === item && shown === shownNow) continue;
      const change = _joinChanges([itemChange, describeChoice(attrRow.control, shown, afterItem)]);
      const keepsBlessing = blessed && (tier === 't7' || tier === 't8');
      if (blessable) change.blessings.push([slot.itemCell, keepsBlessing]);
      options.push({ change, text: _slotOptionText(name, shown, keepsBlessing) });
    }
  }
  if (options.length === 0) _optimiserFail(OPTIMISER_MESSAGES.noItem(slot.slot));
  return { key: 'slot:' + slot.slot, caption: slot.slot, currentText, movesBase: !keepsCurrent, options };
}

// "断浪头盔 · 抗性Ⅴ · 赐福": the item, its enchantment and its blessing.
function _slotOptionText(item, enchantment, blessed) {
  if (!item) return '无装备';
  return [item, enchantment, blessed ? '赐福' : ''].filter(Boolean).join(' · ');
}

// One part per control of a free group: option 0 its value now, then every value it offers and
// the empty choice.
function _controlPart(controlId, view, owns = () => true) {
  const row = bindingOfControl(controlId);
  const now = view.cell(row.cell);
  const values = rowChoiceValues(row).filter((value) => !Object.is(value, now) && owns(row.cell, value));
  if (!isEmptyCellValue(now)) values.push('');
  const current = emptyChange();
  current.cells.push([row.cell, now]);
  const currentText = _controlValueText(now);
  const options = [{ change: current, text: currentText }];
  for (const value of values) {
    options.push({ change: describeChoice(controlId, String(value), view), text: _controlValueText(value) });
  }
  return { key: 'control:' + controlId, caption: row.caption, currentText, movesBase: false, options };
}

function _controlValueText(value) {
  return isEmptyCellValue(value) ? '无' : String(value);
}

// The parts of the search over the build seen through `view`. Refuses a space with nothing free,
// or with no build but the current one.
function describeOptimiserSpace(settings, view) {
  return _spaceOfParts(_optimiserPartMakers(settings, view).map((make) => make()));
}

// The same, one part in each task of its own (a slot with many items and enchantments takes a
// few milliseconds), so the page stays free: a Promise of the space.
async function describeOptimiserSpaceInSlices(settings, view) {
  const parts = [];
  for (const make of _optimiserPartMakers(settings, view)) {
    await whatIfNextSlice();
    parts.push(make());
  }
  return _spaceOfParts(parts);
}

// What makes each part, in order; a maker answers null for a slot with nothing free.
function _optimiserPartMakers(settings, view) {
  const makers = EQUIP_SLOTS.map((slot) => () => _slotPart(slot, settings.slots[slot.slot], settings, view));
  for (const group of OPTIMISER_GROUPS) {
    if (!settings[group.key]) continue;
    // An inventory limits the groups it lists; buffs and potions are bought, never owned.
    const owns = OPTIMISER_OWNED_GROUPS.includes(group.key) ? (cell, value) => _ownsControlValue(settings, group.key, cell, value) : undefined;
    for (const control of group.controls) makers.push(() => _controlPart(control, view, owns));
  }
  return makers;
}

function _spaceOfParts(made) {
  const parts = made.filter(Boolean);
  if (parts.length === 0) _optimiserFail(OPTIMISER_MESSAGES.nothingFree);
  const open = parts.filter((part) => part.options.length > 1 || part.movesBase);
  if (open.length === 0) _optimiserFail(OPTIMISER_MESSAGES.nothingElse);
  return { parts: open };
}

// The live build's view with its cells as they are now, for describing a space over several
// tasks while the player may go on changing the build.
function heldLiveBuildView() {
  const cells = new Map(snapshotCells().map((id) => [id, reg.get(id)]));
  const live = liveBuildView();
  return makeBuildView({
    cell: (id) => (cells.has(id) ? cells.get(id) : reg.get(id)),
    blessedSlots: live.blessedItemCells(),
    selectedPets: live.selectedPetNames(),
    previousItems: Object.fromEntries(EQUIP_SLOTS.map((slot) => [slot.itemCell, live.previousItem(slot.itemCell)])),
    enchantTiers: Object.fromEntries(EQUIP_SLOTS.map((slot) => [slot.attrCell, live.enchantTier(slot.attrCell)])),
  });
}

// The build the search starts from: the live build (`build`, as liveBuildCells gives it) with
// every part whose live state is no candidate set to its first option, so that option 0 of every
// part is what the start build holds.
function optimiserStartBuild(space, build) {
  const cells = new Map(build.cells);
  const blessed = build.blessed.slice();
  for (const part of space.parts) {
    if (!part.movesBase) continue;
    const change = part.options[0].change;
    for (const [id, value] of change.cells) cells.set(id, value);
    for (const [slot, on] of change.blessings) {
      const at = blessed.indexOf(slot);
      if (on && at < 0) blessed.push(slot);
      if (!on && at >= 0) blessed.splice(at, 1);
    }
  }
  return { cells: Array.from(cells), pets: build.pets.slice(), blessed };
}

// The space as the worker takes it: the changes' cells, blessings and pets only.
function searchSpaceForWorker(space) {
  return {
    parts: space.parts.map((part) => ({
      options: part.options.map(({ change }) => ({ change: { cells: change.cells, blessings: change.blessings, pets: change.pets } })),
    })),
  };
}
