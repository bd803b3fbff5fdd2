// The "Buff，药水与宝石" panel: debuffs, tier bonus, gems, potion, rune stone, legendary skill,
// blessings, faction, stacks and the three battle effects read by the damage table.

// Battle effects have no empty item: "未触发" is shown until the effect is switched on, and their
// cells stay unwritten until then.
const BATTLE_EFFECT_OPTIONS = ['未触发', '已触发'];
const GRADE_OPTIONS = ['', '初级', '中级', '高级'];

// Screen order.
var BUFF_BINDINGS = [
  { control: 'sel_K2', cell: '0_K2', caption: '负面buff', start: '', startAt: 10, savedAt: 48, cleared: true,
    options: fixedOptions(['', '魔法易伤10（女仆）', '奇美拉毒液', '护甲-30%', '魔抗-30%', '护甲-40%', '魔抗-40%']) },
  { control: 'sel_K3', cell: '0_K3', caption: 'T级添加', options: numberInputOptions(0), convert: 'number',
    start: 0, startAt: 11, savedAt: 49, cleared: true },
  { control: 'sel_K5', cell: '0_K5', caption: '屏障/烟雾', savedAt: 69, cleared: true,
    options: fixedOptions(['', '屏障10', '屏障20', '屏障30', '烟雾10', '烟雾20', '烟雾30']) },
  { control: 'sel_E6', cell: '0_E6', caption: '穿刺/扩散', options: multiTableOptions(['数据代码_S75:T77', '数据代码_S78:T80']),
    start: '', startAt: 3, savedAt: 26, cleared: true },
  { control: 'sel_K9', cell: '0_K9', caption: '药水', options: multiTableOptions(['数据代码_AW261:AX266', '数据代码_AW267:AX272']),
    savedAt: 51, cleared: true },
  { control: 'sel_K10', cell: '0_K10', caption: '契约符石', savedAt: 52, cleared: true,
    options: fixedOptions(['', '抗性Ⅲ', '抗性Ⅳ', '护甲Ⅲ', '护甲Ⅳ', '守护', '防护', '魔障', '屏障']) },
  { control: 'sel_K11', cell: '0_K11', caption: '传说技能', options: tableOptions('数据代码_AP239:AR244'), savedAt: 71, cleared: true },
  { control: 'sel_K13', cell: '0_K13', caption: '琳的祝福', options: fixedOptions(['', '琳的祝福Ⅰ', '琳的祝福Ⅱ', '琳的祝福Ⅲ']),
    start: '', startAt: 14, savedAt: 54, cleared: true },
  { control: 'sel_E15', cell: '0_E15', caption: '过热', options: fixedOptions(['', '过热Ⅰ', '过热Ⅱ', '过热Ⅲ']),
    start: '', startAt: 15, savedAt: 35, cleared: true },
  { control: 'sel_E16', cell: '0_E16', caption: '统御',
    options: fixedOptions(['', '统御10', '统御20', '统御30']), savedAt: 36, cleared: true },
  { control: 'sel_K17', cell: '0_K17', caption: '尼伯龙根阵营',
    options: fixedOptions(['', '虚无', '杀戮', '梦魇', '恐惧']), savedAt: 57, cleared: true },
  { control: 'sel_K18', cell: '0_K18', caption: '稳固', savedAt: 58, cleared: true,
    options: fixedOptions(['', '1层', '2层', '3层', '4层', '5层', '6层', '7层', '8层', '9层', '10层']) },
  { control: 'sel_K19', cell: '0_K19', caption: '破甲',
    options: fixedOptions(BATTLE_EFFECT_OPTIONS), savedAt: 59, cleared: true },
  { control: 'sel_K20', cell: '0_K20', caption: '反馈',
    options: fixedOptions(BATTLE_EFFECT_OPTIONS), savedAt: 60, cleared: true },
  { control: 'sel_K21', cell: '0_K21', caption: '易燃',
    options: fixedOptions(BATTLE_EFFECT_OPTIONS), savedAt: 61, cleared: true },
  { control: 'sel_K22', cell: '0_K22', caption: '刺击', options: fixedOptions(GRADE_OPTIONS), savedAt: 62, cleared: true },
  { control: 'sel_K23', cell: '0_K23', caption: '瞄准', options: fixedOptions(GRADE_OPTIONS), savedAt: 63, cleared: true },
  { control: 'sel_K24', cell: '0_K24', caption: '晦暗', options: fixedOptions(GRADE_OPTIONS), savedAt: 64, cleared: true },
];

var BUFF_CLEAR_PAIRS = clearPairsOf(BUFF_BINDINGS);

function buildBuffDropdowns() {
  buildBoundRows(BUFF_BINDINGS, 'buff-row');
}

function drawBuffPanel() {
  drawBoundRows(BUFF_BINDINGS);
}

function clearBuffPotion() {
  clearPanel('buffs');
}
