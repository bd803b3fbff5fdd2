// The "Buff，药水与宝石" panel: debuffs, tier bonus, gems, potion, rune stone, legendary skill,
// blessings, faction, stacks and the three battle effects read by the damage table.

const BUFF_CLEAR_PAIRS = [
  ['sel_K2', '0_K2'], ['sel_K3', '0_K3'], ['sel_K5', '0_K5'], ['sel_E6', '0_E6'], ['sel_K9', '0_K9'],
  ['sel_K10', '0_K10'], ['sel_K11', '0_K11'], ['sel_K13', '0_K13'], ['sel_E15', '0_E15'],
  ['sel_E16', '0_E16'], ['sel_K17', '0_K17'], ['sel_K18', '0_K18'], ['sel_K19', '0_K19'],
  ['sel_K20', '0_K20'], ['sel_K21', '0_K21'], ['sel_K22', '0_K22'], ['sel_K23', '0_K23'],
  ['sel_K24', '0_K24'],
];

// Battle effects have no empty item: "未触发" is shown until the effect is switched on.
const BATTLE_EFFECT_OPTIONS = ['未触发', '已触发'];
const GRADE_OPTIONS = ['', '初级', '中级', '高级'];

function buildBuffDropdowns() {
  const row = getEl('buff-row');
  if (!row) return;
  addSelect(row, '负面buff', 'sel_K2', '0_K2',
    ['', '魔法易伤10（女仆）', '奇美拉毒液', '护甲-30%', '魔抗-30%', '护甲-40%', '魔抗-40%']);
  addNumberInput(row, 'T级添加', 'sel_K3', '0_K3', 0);
  addSelect(row, '屏障/烟雾', 'sel_K5', '0_K5', ['', '屏障10', '屏障20', '屏障30', '烟雾10', '烟雾20', '烟雾30']);
  addMultiTableDropdown(row, '穿刺/扩散', 'sel_E6', '0_E6', ['数据代码_S75:T77', '数据代码_S78:T80']);
  addMultiTableDropdown(row, '药水', 'sel_K9', '0_K9', ['数据代码_AW261:AX266', '数据代码_AW267:AX272']);
  addSelect(row, '契约符石', 'sel_K10', '0_K10',
    ['', '抗性Ⅲ', '抗性Ⅳ', '护甲Ⅲ', '护甲Ⅳ', '守护', '防护', '魔障', '屏障']);
  addTableDropdown(row, '传说技能', 'sel_K11', '0_K11', '数据代码_AP239:AR244');
  addSelect(row, '琳的祝福', 'sel_K13', '0_K13', ['', '琳的祝福Ⅰ', '琳的祝福Ⅱ', '琳的祝福Ⅲ']);
  addSelect(row, '过热', 'sel_E15', '0_E15', ['', '过热Ⅰ', '过热Ⅱ', '过热Ⅲ']);
  addSelect(row, '统御', 'sel_E16', '0_E16', ['', '统御10', '统御20', '统御30']);
  addSelect(row, '尼伯龙根阵营', 'sel_K17', '0_K17', ['', '虚无', '杀戮', '梦魇', '恐惧']);
  addSelect(row, '稳固', 'sel_K18', '0_K18',
    ['', '1层', '2层', '3层', '4层', '5层', '6层', '7层', '8层', '9层', '10层']);
  addSelect(row, '破甲', 'sel_K19', '0_K19', BATTLE_EFFECT_OPTIONS);
  addSelect(row, '反馈', 'sel_K20', '0_K20', BATTLE_EFFECT_OPTIONS);
  addSelect(row, '易燃', 'sel_K21', '0_K21', BATTLE_EFFECT_OPTIONS);
  addSelect(row, '刺击', 'sel_K22', '0_K22', GRADE_OPTIONS);
  addSelect(row, '瞄准', 'sel_K23', '0_K23', GRADE_OPTIONS);
  addSelect(row, '晦暗', 'sel_K24', '0_K24', GRADE_OPTIONS);
}

function clearBuffPotion() {
  clearBoundControls(BUFF_CLEAR_PAIRS);
}
