// The "精灵" panel: spirit, level and mood, three pieces of spirit equipment with level-prefixed
// options, bond, skills (labelled with the spirit that owns them) and the golden apple.

// Which spirit each skill belongs to, appended to the shown text only.
const DEFENCE_SKILL_SPIRITS = {
  '月读被动': '辉夜姬', '聚气凝神（法阵）': '敖烈', '守护之心': '黛丽拉', '忍耐': '伊莲娜',
  '月盈缺(主动）': '嫦娥', '月盈缺(被动)': '嫦娥',
};
const ATTACK_SKILL_SPIRITS = {
  '灵魂助力1': '哈弗古法', '灵魂助力2': '哈弗古法', '灵魂助力3': '哈弗古法', '灵魂助力4': '哈弗古法', '灵魂助力5': '哈弗古法',
  '梦落花1层': '嫦娥', '梦落花2层': '嫦娥', '梦落花3层': '嫦娥', '梦落花4层': '嫦娥',
  '天照1层': '辉夜姬', '天照2层': '辉夜姬', '天照3层': '辉夜姬', '天照4层': '辉夜姬', '天照5层': '辉夜姬',
  '青春1层': '伊登', '青春2层': '伊登', '青春3层': '伊登', '青春4层': '伊登', '青春5层': '伊登',
  '怒海狂涛': '敖烈',
};

var SPIRIT_LEVEL_TEXTS = Array.from({ length: 50 }, (_, i) => String(i + 1));

// Screen order. The spirit level is a number in the workbook: the placeholder writes 0.
var SPIRIT_BINDINGS = [
  { control: 'sel_E7', cell: '0_E7', caption: '精灵选择', options: sheetColumnOptions('A'), savedAt: 27, cleared: true },
  { control: 'sel_E8', cell: '0_E8', caption: '精灵等级', options: fixedOptions([''].concat(SPIRIT_LEVEL_TEXTS)),
    convert: 'level', savedAt: 28, cleared: true },
  { control: 'sel_E9', cell: '0_E9', caption: '精灵心情', options: sheetRangeOptions(57, 62, 'BC'), savedAt: 29, cleared: true },
  { control: 'sel_I12', cell: '0_I12', caption: '项链', start: '', startAt: 9, savedAt: 47, cleared: true,
    options: spiritEquipmentOptions([['数据代码_M76:N83', 0], ['数据代码_M84:N91', 0], ['数据代码_M92:N99', 0],
      ['数据代码_M100:N107', 0], ['数据代码_M108:N115', 0]]) },
  { control: 'sel_G12', cell: '0_G12', caption: '戒指', start: '', startAt: 4, savedAt: 38, cleared: true,
    options: spiritEquipmentOptions([['数据代码_W79:X87', 1], ['数据代码_W88:X95', 0]]) },
  { control: 'sel_G13', cell: '0_G13', caption: '发饰', start: '', startAt: 5, savedAt: 39, cleared: true,
    options: spiritEquipmentOptions([['数据代码_Y78:Z86', 1], ['数据代码_Y87:Z94', 0]]) },
  { control: 'sel_E10', cell: '0_E10', caption: '精灵羁绊', options: fixedOptions(['', '有']), savedAt: 30, cleared: true },
  { control: 'sel_E11', cell: '0_E11', caption: '防御精灵技能', options: tableOptions('数据代码_AT238:AU244'),
    spiritNames: DEFENCE_SKILL_SPIRITS, savedAt: 31, cleared: true },
  { control: 'sel_E12', cell: '0_E12', caption: '防御精灵被动',
    options: tableOptions('数据代码_AT246:AU247'), savedAt: 32, cleared: true },
  { control: 'sel_E13', cell: '0_E13', caption: '攻击精灵技能', options: multiTableOptions(['数据代码_AC67:AD72', '数据代码_AC272:AF286']),
    spiritNames: ATTACK_SKILL_SPIRITS, savedAt: 33, cleared: true },
  { control: 'sel_E14', cell: '0_E14', caption: '金苹果', options: fixedOptions(['', '金苹果']), savedAt: 34, cleared: true },
];

var SPIRIT_CLEAR_PAIRS = clearPairsOf(SPIRIT_BINDINGS);

function buildSpiritDropdowns() {
  buildBoundRows(SPIRIT_BINDINGS, 'spirit-row');
}

function drawSpiritPanel() {
  drawBoundRows(SPIRIT_BINDINGS);
}

function clearSpirit() {
  clearPanel('spirit');
}
