// Fixed tables of the preset comparison: the attribute rows, the damage rows with their sections,
// the target cells a compared build never brings along, and the result area's fixed texts.

// The attribute cards without the gem status line ("穿刺/扩散"), which is text, not a number.
var COMPARE_STATS = ATTRIBUTE_CARDS.filter(([cellId]) => cellId !== '0_J91');

// 109 damage rows { cell, label, section } in display order, with the comparison's own wording.
var DAMAGE_CELLS = compareDamageCells();

var CMP_IMPORT_VALUE = '__import__'; // side select value of the file imported for that side
var CMP_CURRENT_LABEL = '当前配置';
var CMP_SLOT_COUNT = 5; // slots 4 and 5 are offered although the preset bar fills only 1 to 3

var CMP_MSG_NO_TARGET = '请先选择世界和副本';
var CMP_MSG_BOTH_CURRENT = '请至少选择一个已保存的预设进行对比';
var CMP_MSG_INVALID_SIDE = '所选预设数据无效，请重新保存';
var CMP_MSG_IMPORT_FAILED = '导入失败：文件格式不正确';
