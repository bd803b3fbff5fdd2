// Fixed tables of the preset comparison: the attribute rows, the damage rows with their sections,
// the target cells a compared build never brings along, and the result area's fixed texts.

// The attribute cards without the gem status line ("穿刺/扩散"), which is text, not a number.
var COMPARE_STATS = ATTRIBUTE_CARDS.filter(([cellId]) => cellId !== '0_J91');

// Damage rows in display order: [section, [[label, cell], …]]; flattened into DAMAGE_CELLS below.
const COMPARE_DAMAGE_SECTIONS = [
  ['龙系技能', [['龙1', '1_D1'], ['龙2', '1_D2'], ['龙3', '1_D3'], ['T5及以上剑', '1_D4']]],
  ['弓系技能', [['T5及以上单弓', '1_F1'], ['传说4弓', '1_F2'], ['爆裂3', '1_F3'], ['传说爆裂3', '1_F4']]],
  ['影袭/暗影', [
    ['影袭技能', '1_H1'], ['影袭1技能', '1_H2'], ['影袭2技能', '1_H3'], ['影袭3技能', '1_H4'], ['影3技能', '1_H5'],
    ['影2技能', '1_H6'], ['影1技能', '1_H7'], ['嗜血技能', '1_H8'], ['嗜血宝石', '1_H9'],
  ]],
  ['法系技能', [['T5及以上法杖', '1_L1'], ['灼烧', '1_L2'], ['冰1', '1_L3'], ['冰2', '1_L4'], ['冰3', '1_L5']]],
  ['召唤技能', [
    ['触须宝石', '1_J1'], ['镰刀普攻', '1_J2'], ['武神镰', '1_J3'], ['魔灵1', '1_J4'], ['魔灵2', '1_J5'],
    ['魔灵3', '1_J6'], ['瘟疫战争死亡', '1_J7'], ['饥荒死神', '1_J8'], ['火灵2', '1_J9'], ['火灵3', '1_J10'],
  ]],
  ['猎魔人', [
    ['猎魔刺剑普攻', '1_D11'], ['猎魔火铳射击', '1_D12'], ['火铳1目标', '1_E12'], ['火铳2目标', '1_F12'],
    ['火铳3目标', '1_G12'], ['火铳4目标', '1_H12'], ['冲锋突刺', '1_D13'], ['突刺35能量', '1_E13'],
    ['突刺70能量', '1_F13'], ['突刺100能量', '1_G13'], ['骑士契约', '1_D14'], ['契约35能量', '1_E14'],
    ['契约70能量', '1_F14'], ['契约100能量', '1_G14'], ['终极技能', '1_D15'], ['终极35能量', '1_E15'],
    ['终极70能量', '1_F15'], ['终极100能量', '1_G15'], ['冲刺固定伤害', '1_D16'], ['冲刺70能量', '1_F16'],
    ['冲刺100能量', '1_G16'], ['契约固定', '1_D17'], ['契约70能量', '1_F17'], ['契约100能量', '1_G17'],
  ]],
  ['占星', [
    ['占星普攻', '1_D19'], ['吉凶+灾福+祸耀', '1_D20'], ['2吉凶+1灾福', '1_D21'], ['2吉凶+1祸耀', '1_D22'],
    ['3吉凶', '1_D23'], ['2灾福+1吉凶', '1_D24'], ['2灾福+1祸耀', '1_D25'], ['3灾福', '1_D26'],
    ['2祸耀+1吉凶', '1_D27'], ['2祸耀+1灾福', '1_D28'], ['奶占2吉凶+1灾福', '1_D30'], ['奶占2祸耀+1吉凶', '1_D31'],
  ]],
  ['占星治疗', [
    ['均衡元素', '1_O12'], ['星轨倒转', '1_O13'], ['星轨跃迁', '1_O14'], ['星轨加护', '1_O15'],
    ['星灵祝福', '1_O16'], ['星灵垂怜', '1_O17'], ['星灵愤怒', '1_O18'],
  ]],
  ['占星多目标', [
    ['2灾福+1祸耀2目标', '1_E25'], ['2灾福+1祸耀3目标', '1_F25'], ['2灾福+1祸耀4目标', '1_G25'],
    ['2灾福+1祸耀5目标', '1_H25'], ['奶占1目标', '1_O19'], ['奶占2目标', '1_P19'], ['奶占3目标', '1_Q19'],
    ['奶占4目标', '1_R19'], ['奶占5目标', '1_S19'], ['3吉凶增伤1吉凶', '1_E23'], ['3吉凶增伤2吉凶', '1_F23'],
  ]],
  ['戒指', [
    ['弹射Lv1', '1_N24'], ['弹射Lv2', '1_N25'], ['弹射Lv3', '1_N26'], ['致伤Lv1', '1_P24'], ['致伤Lv2', '1_P25'],
    ['致伤Lv3', '1_P26'], ['冰环Lv1', '1_R24'], ['冰环Lv2', '1_R25'], ['冰环Lv3', '1_R26'], ['龙吼Lv1', '1_N27'],
    ['龙吼Lv2', '1_N28'], ['龙吼Lv3', '1_N29'], ['火环Lv1', '1_P27'], ['火环Lv2', '1_P28'], ['火环Lv3', '1_P29'],
    ['雷环Lv2', '1_R27'], ['雷环Lv3', '1_R28'], ['庇护Lv2', '1_T26'], ['庇护Lv3', '1_T27'],
    ['生命花环Lv2', '1_T28'], ['生命花环Lv3', '1_T29'], ['猛击Lv2', '1_N30'], ['猛击Lv3', '1_N31'],
  ]],
];

// 109 entries { cell, label, section }, in display order.
var DAMAGE_CELLS = COMPARE_DAMAGE_SECTIONS.flatMap(([section, entries]) =>
  entries.map(([label, cell]) => ({ cell, label, section })));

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
