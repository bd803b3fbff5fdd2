// Name lookups and indexes over the equipment catalogue `EQUIPMENT` (generated just above):
// tier, class and weapon type of an item, the per-slot, per-class and per-tier name lists, and
// the Roman numerals of enchantment levels. Every list keeps catalogue order.

// The catalogue record of `name`, or null (only the catalogue's own keys count as items).
function getEquipRecord(name) {
  return typeof name === 'string' && Object.prototype.hasOwnProperty.call(EQUIPMENT, name) ? EQUIPMENT[name] : null;
}

// Names grouped by one field of their record, groups in order of first appearance.
function indexEquipmentBy(field) {
  const index = {};
  for (const name of Object.keys(EQUIPMENT)) {
    const key = EQUIPMENT[name][field];
    if (key === null || key === undefined) continue;
    if (!Object.prototype.hasOwnProperty.call(index, key)) index[key] = [];
    index[key].push(name);
  }
  return index;
}

var EQUIP_BY_SLOT = indexEquipmentBy('slot');
// Armour only: weapons have no class.
var EQUIP_BY_CLASS = indexEquipmentBy('class');
var EQUIP_BY_TIER = indexEquipmentBy('tier');

// "t2" to "t8", or null for a name not in the catalogue.
function getEquipTier(name) {
  const item = getEquipRecord(name);
  return item ? item.tier : null;
}

// The number after the tier's letter ("t7" gives 7); 0 for a name not in the catalogue.
function getEquipTierNum(name) {
  const tier = getEquipTier(name);
  if (!tier) return 0;
  const n = parseInt(tier.slice(1), 10);
  return Number.isFinite(n) ? n : 0;
}

// The tier the blessing rules ask for: the item's own tier.
function getBlessTier(name) {
  return getEquipTier(name);
}

// "骑士", "射手" or "法师"; null for weapons and unknown names.
function getArmorClass(name) {
  const item = getEquipRecord(name);
  return item && item.class ? item.class : null;
}

// One of the 16 weapon types; null for armour and unknown names.
function getWeaponTypeForName(name) {
  const item = getEquipRecord(name);
  return item && item.weaponType ? item.weaponType : null;
}

// Short word of each armour slot, as the equipment type select writes it ("骑士头").
var ARMOUR_SLOT_SHORT_WORD = { 头盔: '头', 胸甲: '胸', 裤子: '裤', 鞋子: '鞋' };

// An armour piece's type-select value for `slot` (class + the slot's short word); null for weapons,
// unknown names and slots that are not armour slots.
function getEquipTypeLabel(name, slot) {
  const armourClass = getArmorClass(name);
  if (!armourClass || !Object.prototype.hasOwnProperty.call(ARMOUR_SLOT_SHORT_WORD, slot)) return null;
  return armourClass + ARMOUR_SLOT_SHORT_WORD[slot];
}

// Enchantment levels 1 to 10 are the Unicode Roman numeral characters U+2160 to U+2169.
var ROMAN_LEVEL_CHARS = 'ⅠⅡⅢⅣⅤⅥⅦⅧⅨⅩ';

// 1 to 10 for "Ⅰ" to "Ⅹ"; 0 for anything else (Latin letters, "", two characters).
function romanToNum(text) {
  if (typeof text !== 'string' || text.length !== 1) return 0;
  return ROMAN_LEVEL_CHARS.indexOf(text) + 1;
}
