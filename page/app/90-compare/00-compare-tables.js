// Fixed tables of the preset comparison: the attribute rows, the damage rows with their sections,
// the target cells a compared build never brings along, and the result area's fixed texts.

// The attribute cards without the gem status line ("穿刺/扩散"), which is text, not a number.
var COMPARE_STATS = ATTRIBUTE_CARDS.filter(([cellId]) => cellId !== '0_J91');

// 109 damage rows { cell, label, section } in display order, with the comparison's own wording.
var DAMAGE_CELLS = compareDamageCells();

// The target (monster, boss skill and the workbook's attack-type texts) is the live build's for
// both sides: these keys are never taken from a compared record …
var CMP_TARGET_KEYS = ['0_E2', '0_F2', '0_G2', '0_D2', '0_E70', '0_C70', '0_E71'];
// … and every live cell whose id begins with one of these gets its live value back after a
// record is applied. A prefix match on purpose: '0_D2' covers 0_D20 to 0_D29, '0_F8' 0_F80 to 0_F89.
var CMP_TARGET_PREFIXES = [
  '0_D2', '0_C70', '0_C72', '0_C74', '0_B68', '0_B70', '0_B72', '0_E70', '0_E71',
  '0_D70', '0_D72', '0_D74', '0_D76', '0_D78', '0_D80', '0_E78', '0_F8', '1_F8',
];

var CMP_IMPORT_VALUE = '__import__'; // side select value of the file imported for that side
var CMP_CURRENT_LABEL = '当前配置';
var CMP_SLOT_COUNT = 5; // slots 4 and 5 are offered although the preset bar fills only 1 to 3

var CMP_MSG_NO_TARGET = '请先选择世界和副本';
var CMP_MSG_BOTH_CURRENT = '请至少选择一个已保存的预设进行对比';
var CMP_MSG_INVALID_SIDE = '所选预设数据无效，请重新保存';
var CMP_MSG_IMPORT_FAILED = '导入失败：文件格式不正确';
