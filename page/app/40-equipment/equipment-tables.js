// Constant tables of the equipment panel: the six slots with their controls and cells, the
// type lists, the load-time attribute list and the primary enchantment kinds of each weapon type.

// One row per slot, in screen order. Ids follow the cell each control writes (sel_H4 → 0_H4).
var EQUIP_SLOTS = [
  { caption: '头', slot: '头盔', typeSel: 'sel_G4', itemSel: 'sel_H4', attrSel: 'sel_I4', blessBox: 'bless_H4',
    typeCell: '0_G4', itemCell: '0_H4', attrCell: '0_I4', types: ['骑士头', '射手头', '法师头'] },
  { caption: '胸', slot: '胸甲', typeSel: 'sel_G5', itemSel: 'sel_H5', attrSel: 'sel_I5', blessBox: 'bless_H5',
    typeCell: '0_G5', itemCell: '0_H5', attrCell: '0_I5', types: ['骑士胸', '射手胸', '法师胸'] },
  { caption: '裤', slot: '裤子', typeSel: 'sel_G6', itemSel: 'sel_H6', attrSel: 'sel_I6', blessBox: 'bless_H6',
    typeCell: '0_G6', itemCell: '0_H6', attrCell: '0_I6', types: ['骑士裤', '射手裤', '法师裤'] },
  { caption: '鞋', slot: '鞋子', typeSel: 'sel_G7', itemSel: 'sel_H7', attrSel: 'sel_I7', blessBox: 'bless_H7',
    typeCell: '0_G7', itemCell: '0_H7', attrCell: '0_I7', types: ['骑士鞋', '射手鞋', '法师鞋'] },
  { caption: '主手', slot: '主手', typeSel: 'sel_G8', itemSel: 'sel_H8', attrSel: 'sel_I8', blessBox: null,
    typeCell: '0_G8', itemCell: '0_H8', attrCell: '0_I8',
    types: ['剑盾主', '射手主', '魔导主', '龙骑主', '刃刺主', '召唤主', '猎魔主', '占星主'] },
  { caption: '副手', slot: '副手', typeSel: 'sel_G9', itemSel: 'sel_H9', attrSel: 'sel_I9', blessBox: null,
    typeCell: '0_G9', itemCell: '0_H9', attrCell: '0_I9',
    types: ['剑盾副', '射手副', '魔导副', '龙骑副', '刃刺副', '召唤副', '猎魔副', '占星副'] },
];

// Slots whose type names an armour class; in the weapon slots "射手主" is a weapon type.
const ARMOR_SLOT_NAMES = ['头盔', '胸甲', '裤子', '鞋子'];
const ARMOR_CLASSES = ['骑士', '射手', '法师'];

// Attribute list before any type or item is chosen: value "" shown as "无属性".
var MAIN_ATTR_OPTIONS = [
  '', '无',
  '抗性Ⅰ', '抗性Ⅱ', '抗性Ⅲ', '抗性Ⅳ', '抗性Ⅴ', '抗性Ⅵ', '抗性Ⅶ', '抗性Ⅷ', '抗性Ⅸ',
  '护甲Ⅰ', '护甲Ⅱ', '护甲Ⅲ', '护甲Ⅳ', '护甲Ⅴ', '护甲Ⅵ', '护甲Ⅶ', '护甲Ⅷ', '护甲Ⅸ',
];

// Primary enchantment kinds a weapon of each type can carry, in list order.
var WEAPON_ATTR_MAP = {
  '剑盾主': ['锋利'], '剑盾副': ['锋利'], '龙骑主': ['锋利'], '龙骑副': ['锋利'],
  '刃刺主': ['锋利'], '刃刺副': ['锋利'], '猎魔主': ['锋利'],
  '射手主': ['力量'], '射手副': ['力量'], '猎魔副': ['力量'],
  '魔导主': ['魔咒'], '魔导副': ['魔咒'], '占星主': ['魔咒'], '占星副': ['魔咒'],
  '召唤主': ['魔咒', '灵攻'], '召唤副': ['魔咒', '灵攻'],
};

// Longest item name shown whole in an item list.
const EQUIP_NAME_TEXT_LIMIT = 20;

function isArmorSlot(slot) {
  return ARMOR_SLOT_NAMES.includes(slot);
}

// The armour class an armour type begins with ("骑士头" → "骑士"), or null.
function armorClassOfType(type) {
  if (typeof type !== 'string') return null;
  return ARMOR_CLASSES.find((cls) => type.startsWith(cls)) || null;
}

function equipSlotRow(slot) {
  return EQUIP_SLOTS.find((row) => row.slot === slot) || null;
}
