// Enchantment ("attribute") lists of the six slots: which kinds and levels an item may carry,
// by weapon type, tier and armour class, and the relative "灵咒" levels of mage armour.

// The values an enchantment list offers after its placeholder. With a tier only that tier's
// visible levels are offered; without one every level is. Weapons: primary kinds, then (below
// tier 8) 抗性 and 护甲, then 耐久 Ⅰ–Ⅲ. Armour: 无, 抗性, 护甲; "法师" adds the relative 灵咒
// levels Ⅰ–Ⅴ and, at tier 4, 灵攻 Ⅰ–Ⅴ.
function attributeOptionValues(weaponType, tier, armorClass) {
  const visible = tier && TIER_VISIBLE_LEVELS[tier] ? TIER_VISIBLE_LEVELS[tier] : null;
  const allowed = (level) => !visible || visible.includes(level);
  const values = [];
  const addLevels = (kind, maxLevel, onlyAllowed) => {
    for (let level = 1; level <= maxLevel; level++) {
      if (!onlyAllowed || allowed(level)) values.push(kind + rome[level]);
    }
  };
  if (weaponType) {
    for (const kind of WEAPON_ATTR_MAP[weaponType] || []) addLevels(kind, 9, true);
    if (tier !== 't8') {
      addLevels('抗性', 9, true);
      addLevels('护甲', 9, true);
    }
    addLevels('耐久', 3, true);
  } else {
    values.push('无');
    addLevels('抗性', 9, true);
    addLevels('护甲', 9, true);
    if (armorClass === '法师') {
      // Relative to the item's tier; the cell stores the absolute level.
      addLevels('灵咒', 5, false);
      if (tier === 't4') addLevels('灵攻', 5, false);
    }
  }
  return values;
}

// The source record of an enchantment list (what drawing compares before rebuilding it).
function attributeListSource(weaponType, tier, armorClass) {
  return { weaponType: weaponType || null, tier: tier || null, armorClass: armorClass || null };
}

// Rebuilds an attribute list: the placeholder "属性", then the offered values.
function updateAttrDropdown(selId, weaponType, tier, armorClass) {
  const sel = getEl(selId);
  if (!sel) return;
  const values = attributeOptionValues(weaponType, tier, armorClass);
  replaceSelectOptions(sel, [['', ATTR_PLACEHOLDER]].concat(values.map((v) => [v, v])));
  setOptionListSource(sel, attributeListSource(weaponType, tier, armorClass));
}

// The list a slot starts with: MAIN_ATTR_OPTIONS, "无属性" for nothing chosen (a rebuilt list says
// ATTR_PLACEHOLDER instead).
var INITIAL_ATTR_LIST = { initial: true };

function fillInitialAttrDropdown(selId) {
  const sel = getEl(selId);
  if (!sel) return;
  replaceSelectOptions(sel, MAIN_ATTR_OPTIONS.map((v) => [v, v === '' ? '无属性' : v]));
  setOptionListSource(sel, INITIAL_ATTR_LIST);
}

// The list a cleared slot shows until a type or item is chosen: the placeholder alone.
function clearAttrDropdown(selId) {
  const sel = getEl(selId);
  if (!sel) return;
  replaceSelectOptions(sel, [['', ATTR_PLACEHOLDER]]);
  setOptionListSource(sel, CLEARED_LIST);
}

// The value an enchantment cell stores for a choice. "灵咒" levels are offered relative to the
// item's tier (Ⅲ = the tier itself) and stored absolute: tier + shown level − 3, when that lies
// from 1 to 10; any other choice, or a slot without a tier, is stored as chosen.
function storedAttrValue(chosen, tier) {
  if (typeof chosen !== 'string' || !chosen.startsWith('灵咒') || !tier) return chosen;
  const tierNum = parseInt(String(tier).replace('t', ''), 10);
  const effective = tierNum + romanToNum(chosen.slice('灵咒'.length)) - 3;
  return effective >= 1 && effective <= 10 ? '灵咒' + rome[effective] : chosen;
}

// The attribute a slot's select shows for a stored value: the stored 灵咒 level turned back into
// the level relative to the tier.
function shownAttrForStored(stored, tier) {
  if (typeof stored !== 'string' || !stored.startsWith('灵咒') || !tier) return stored;
  const tierNum = parseInt(tier.slice(1), 10);
  const shown = romanToNum(stored.slice(2)) - tierNum + 3;
  return shown >= 1 && shown <= 5 ? '灵咒' + rome[shown] : stored;
}

// Every value a slot's enchantment cell can take from its lists: the load-time list, then for
// each type of the slot (and none) and each tier of its items (and none) the list's values as
// stored (灵咒 levels absolute), then the innate enchantments of its legendaries. Each once, in
// that order, so an item added to the catalogue only adds values at the end.
function everySlotEnchantment(row) {
  const slot = equipSlotRow(row.slot);
  const armour = isArmorSlot(slot.slot);
  const items = slotItemNames(slot.slot);
  const tiers = [null].concat(Array.from(new Set(items.map((name) => getEquipTier(name)).filter(Boolean))));
  const values = new Set(MAIN_ATTR_OPTIONS.filter((v) => v !== ''));
  for (const type of [null].concat(slot.types)) {
    for (const tier of tiers) {
      const list = armour ? attributeOptionValues(null, tier, armorClassOfType(type)) : attributeOptionValues(type, tier, null);
      for (const value of list) values.add(storedAttrValue(value, tier));
    }
  }
  for (const name of items) {
    const record = getEquipRecord(name);
    if (record && record.innateEnchant) values.add(record.innateEnchant);
  }
  return Array.from(values);
}
