// Constant tables of the equipment panel: its controls (the six slots' type, item, enchantment
// and blessing switch, the ring's two attributes and the four extra selects), the slots derived
// from them, the load-time attribute list and the primary enchantment kinds of each weapon type.

var SLOT_ITEM_OPTIONS = dependentOptions('the items of the slot, of the chosen type', (row) => slotItemNames(row.slot));
var ENCHANTMENT_OPTIONS = dependentOptions('the enchantments of the item\'s type, tier and class', everySlotEnchantment);
var BLESSING_SWITCH = dependentOptions('a switch, shown for tier-7 and tier-8 armour');

// Screen order. Ids follow the cell each control writes (sel_H4 → 0_H4); a blessing switch writes
// no cell but the blessed slots (saved as their list).
var EQUIPMENT_BINDINGS = [
  { control: 'sel_G4', cell: '0_G4', caption: '头', slot: '头盔', choice: 'type',
    options: fixedOptions(['骑士头', '射手头', '法师头']), savedAt: 0, cleared: true },
  { control: 'sel_H4', cell: '0_H4', caption: '头', slot: '头盔', choice: 'item',
    options: SLOT_ITEM_OPTIONS, savedAt: 6, cleared: true },
  { control: 'sel_I4', cell: '0_I4', caption: '头', slot: '头盔', choice: 'enchantment',
    options: ENCHANTMENT_OPTIONS, start: '', startAt: 16, savedAt: 12, cleared: true },
  { control: 'bless_H4', cell: null, blessing: '0_H4', caption: '赐福', slot: '头盔', choice: 'blessing',
    options: BLESSING_SWITCH, cleared: true },
  { control: 'sel_G5', cell: '0_G5', caption: '胸', slot: '胸甲', choice: 'type',
    options: fixedOptions(['骑士胸', '射手胸', '法师胸']), savedAt: 1, cleared: true },
  { control: 'sel_H5', cell: '0_H5', caption: '胸', slot: '胸甲', choice: 'item',
    options: SLOT_ITEM_OPTIONS, savedAt: 7, cleared: true },
  { control: 'sel_I5', cell: '0_I5', caption: '胸', slot: '胸甲', choice: 'enchantment',
    options: ENCHANTMENT_OPTIONS, start: '', startAt: 17, savedAt: 13, cleared: true },
  { control: 'bless_H5', cell: null, blessing: '0_H5', caption: '赐福', slot: '胸甲', choice: 'blessing',
    options: BLESSING_SWITCH, cleared: true },
  { control: 'sel_G6', cell: '0_G6', caption: '裤', slot: '裤子', choice: 'type',
    options: fixedOptions(['骑士裤', '射手裤', '法师裤']), savedAt: 2, cleared: true },
  { control: 'sel_H6', cell: '0_H6', caption: '裤', slot: '裤子', choice: 'item',
    options: SLOT_ITEM_OPTIONS, savedAt: 8, cleared: true },
  { control: 'sel_I6', cell: '0_I6', caption: '裤', slot: '裤子', choice: 'enchantment',
    options: ENCHANTMENT_OPTIONS, start: '', startAt: 18, savedAt: 14, cleared: true },
  { control: 'bless_H6', cell: null, blessing: '0_H6', caption: '赐福', slot: '裤子', choice: 'blessing',
    options: BLESSING_SWITCH, cleared: true },
  { control: 'sel_G7', cell: '0_G7', caption: '鞋', slot: '鞋子', choice: 'type',
    options: fixedOptions(['骑士鞋', '射手鞋', '法师鞋']), savedAt: 3, cleared: true },
  { control: 'sel_H7', cell: '0_H7', caption: '鞋', slot: '鞋子', choice: 'item',
    options: SLOT_ITEM_OPTIONS, savedAt: 9, cleared: true },
  { control: 'sel_I7', cell: '0_I7', caption: '鞋', slot: '鞋子', choice: 'enchantment',
    options: ENCHANTMENT_OPTIONS, start: '', startAt: 19, savedAt: 15, cleared: true },
  { control: 'bless_H7', cell: null, blessing: '0_H7', caption: '赐福', slot: '鞋子', choice: 'blessing',
    options: BLESSING_SWITCH, cleared: true },
  { control: 'sel_G8', cell: '0_G8', caption: '主手', slot: '主手', choice: 'type',
    options: fixedOptions(['剑盾主', '射手主', '魔导主', '龙骑主', '刃刺主', '召唤主', '猎魔主', '占星主']), savedAt: 4, cleared: true },
  { control: 'sel_H8', cell: '0_H8', caption: '主手', slot: '主手', choice: 'item',
    options: SLOT_ITEM_OPTIONS, savedAt: 10, cleared: true },
  { control: 'sel_I8', cell: '0_I8', caption: '主手', slot: '主手', choice: 'enchantment',
    options: ENCHANTMENT_OPTIONS, start: '', startAt: 20, savedAt: 16, cleared: true },
  { control: 'sel_G9', cell: '0_G9', caption: '副手', slot: '副手', choice: 'type',
    options: fixedOptions(['剑盾副', '射手副', '魔导副', '龙骑副', '刃刺副', '召唤副', '猎魔副', '占星副']), savedAt: 5, cleared: true },
  { control: 'sel_H9', cell: '0_H9', caption: '副手', slot: '副手', choice: 'item',
    options: SLOT_ITEM_OPTIONS, savedAt: 11, cleared: true },
  { control: 'sel_I9', cell: '0_I9', caption: '副手', slot: '副手', choice: 'enchantment',
    options: ENCHANTMENT_OPTIONS, start: '', startAt: 21, savedAt: 17, cleared: true },
  { control: 'sel_H10', cell: '0_H10', caption: '戒指', group: 'ring', start: '', startAt: 6, savedAt: 42, cleared: true,
    options: multiTableOptions(['数据代码_Q114:R118', '数据代码_Q104:R108', '数据代码_Q109:R113'], '生命/抗性/护甲') },
  { control: 'sel_H11', cell: '0_H11', caption: '戒指', group: 'ring', start: '', startAt: 7, savedAt: 43, cleared: true,
    options: multiTableOptions(['数据代码_S104:T108', '数据代码_S109:T113', '数据代码_S114:T118', '数据代码_S119:T123'], '力量/锋利/魔咒/灵攻') },
  { control: 'sel_K4', cell: '0_K4', caption: '盾墙',
    options: fixedOptions(['', '盾墙1', '盾墙2', '盾墙3', '神转盾']), savedAt: 50, cleared: true },
  { control: 'sel_K14', cell: '0_K14', caption: '新职业主手',
    options: tableOptions('数据代码_AO130:AU154'), savedAt: 55, cleared: true },
  { control: 'sel_K15', cell: '0_K15', caption: '新职业副手',
    options: tableOptions('数据代码_AV130:BA141'), savedAt: 56, cleared: true },
  { control: 'sel_K16', cell: '0_K16', caption: '镰普攻魔灵',
    options: fixedOptions(['', '召唤1', '召唤2', '召唤3']), savedAt: 72, cleared: true },
];

// One record per slot, in screen order, gathered from the slot's rows: its caption, the four
// control ids, the three cells and the type list.
function equipmentSlotsOf(rows) {
  const slots = [];
  for (const row of rows) {
    if (!row.slot) continue;
    let slot = slots.find((s) => s.slot === row.slot);
    if (!slot) {
      slot = { caption: row.caption, slot: row.slot, typeSel: null, itemSel: null, attrSel: null, blessBox: null,
        typeCell: null, itemCell: null, attrCell: null, types: [] };
      slots.push(slot);
    }
    if (row.choice === 'type') {
      slot.typeSel = row.control;
      slot.typeCell = row.cell;
      slot.types = row.options.texts;
    } else if (row.choice === 'item') {
      slot.itemSel = row.control;
      slot.itemCell = row.cell;
    } else if (row.choice === 'enchantment') {
      slot.attrSel = row.control;
      slot.attrCell = row.cell;
    } else if (row.choice === 'blessing') {
      slot.blessBox = row.control;
    }
  }
  return slots;
}

var EQUIP_SLOTS = equipmentSlotsOf(EQUIPMENT_BINDINGS);

// Slots whose type names an armour class; in the weapon slots "射手主" is a weapon type.
const ARMOR_SLOT_NAMES = ['头盔', '胸甲', '裤子', '鞋子'];

// The placeholder of an attribute list once rebuilt for a slot's type and item.
var ATTR_PLACEHOLDER = '属性';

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

function equipSlotRow(slot) {
  return EQUIP_SLOTS.find((row) => row.slot === slot) || null;
}
