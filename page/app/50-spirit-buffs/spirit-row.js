// The "精灵" panel: spirit, level and mood, three pieces of spirit equipment with level-prefixed
// options, bond, skills (labelled with the spirit that owns them) and the golden apple.

const SPIRIT_CLEAR_PAIRS = [
  ['sel_E7', '0_E7'], ['sel_E8', '0_E8'], ['sel_E9', '0_E9'], ['sel_I12', '0_I12'],
  ['sel_G12', '0_G12'], ['sel_G13', '0_G13'], ['sel_E10', '0_E10'], ['sel_E11', '0_E11'],
  ['sel_E12', '0_E12'], ['sel_E13', '0_E13'], ['sel_E14', '0_E14'],
];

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

// The spirit level is a number in the workbook: the placeholder writes 0, a level its integer.
function onSpiritLevelChange(value) {
  onInputChange('0_E8', String(parseInt(value, 10) || 0));
}

function buildSpiritDropdowns() {
  const row = getEl('spirit-row');
  if (!row) return;
  addSelect(row, '精灵选择', 'sel_E7', '0_E7', ['']);
  const levelSel = addSelect(row, '精灵等级', 'sel_E8', '0_E8', ['']) || row.querySelector('#sel_E8');
  // Replaces the builder's text write, so the cell is written once, as the integer.
  if (levelSel) levelSel.onchange = () => onSpiritLevelChange(levelSel.value);
  addSelect(row, '精灵心情', 'sel_E9', '0_E9', ['']);
  addSpiritEquipDropdown(row, '项链', 'sel_I12', '0_I12', [
    ['数据代码_M76:N83', 0], ['数据代码_M84:N91', 0], ['数据代码_M92:N99', 0],
    ['数据代码_M100:N107', 0], ['数据代码_M108:N115', 0],
  ]);
  addSpiritEquipDropdown(row, '戒指', 'sel_G12', '0_G12', [['数据代码_W79:X87', 1], ['数据代码_W88:X95', 0]]);
  addSpiritEquipDropdown(row, '发饰', 'sel_G13', '0_G13', [['数据代码_Y78:Z86', 1], ['数据代码_Y87:Z94', 0]]);
  addSelect(row, '精灵羁绊', 'sel_E10', '0_E10', ['', '有']);
  addTableDropdown(row, '防御精灵技能', 'sel_E11', '0_E11', '数据代码_AT238:AU244');
  applySpiritNames('sel_E11', DEFENCE_SKILL_SPIRITS);
  addTableDropdown(row, '防御精灵被动', 'sel_E12', '0_E12', '数据代码_AT246:AU247');
  addMultiTableDropdown(row, '攻击精灵技能', 'sel_E13', '0_E13', ['数据代码_AC67:AD72', '数据代码_AC272:AF286']);
  applySpiritNames('sel_E13', ATTACK_SKILL_SPIRITS);
  addSelect(row, '金苹果', 'sel_E14', '0_E14', ['', '金苹果']);
}

function clearSpirit() {
  clearBoundControls(SPIRIT_CLEAR_PAIRS);
}
