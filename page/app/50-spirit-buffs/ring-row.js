// The "食物buff与戒指附魔" panel: food buffs of the three attack kinds, resistance and armour
// buffs, gingerbread, and the ring's special effect.

// Screen order.
var RING_BINDINGS = [
  { control: 'sel_E3', cell: '0_E3', caption: '物理buff', start: '', startAt: 0, savedAt: 21, cleared: true,
    options: fixedOptions(['', '锋利Ⅲ', '锋利Ⅳ', '锋利Ⅴ', '锋利Ⅵ', '锋利Ⅶ', '锋利Ⅷ', '锋利Ⅸ']) },
  { control: 'sel_E4', cell: '0_E4', caption: '远程buff', start: '', startAt: 1, savedAt: 22, cleared: true,
    options: fixedOptions(['', '力量Ⅲ', '力量Ⅳ', '力量Ⅴ', '力量Ⅵ', '力量Ⅶ', '力量Ⅷ', '力量Ⅸ']) },
  { control: 'sel_E5', cell: '0_E5', caption: '魔法buff', start: '', startAt: 2, savedAt: 23, cleared: true,
    options: fixedOptions(['', '魔咒Ⅲ', '魔咒Ⅳ', '魔咒Ⅴ', '魔咒Ⅵ', '魔咒Ⅶ', '魔咒Ⅷ', '魔咒Ⅸ']) },
  { control: 'sel_K6', cell: '0_K6', caption: '魔抗buff', options: tableOptions('数据代码_U129:V136'),
    start: '', startAt: 12, savedAt: 24, cleared: true },
  { control: 'sel_K7', cell: '0_K7', caption: '护甲buff', options: tableOptions('数据代码_W129:X136'),
    start: '', startAt: 13, savedAt: 25, cleared: true },
  { control: 'sel_K8', cell: '0_K8', caption: '姜饼/团子', options: fixedOptions(['', '有']), savedAt: 70, cleared: true },
  { control: 'sel_I10', cell: '0_I10', caption: '戒指特效', start: '', startAt: 8, savedAt: 46, cleared: true,
    options: multiTableOptions(['数据代码_AY239:AZ241', '数据代码_AY242:AZ243', '数据代码_AY244:AZ246']) },
];

var RING_CLEAR_PAIRS = clearPairsOf(RING_BINDINGS);

function buildRingDropdowns() {
  buildBoundRows(RING_BINDINGS, 'ring-row');
}

function drawRingPanel() {
  drawBoundRows(RING_BINDINGS);
}

function clearRingBuff() {
  clearPanel('ring');
}
