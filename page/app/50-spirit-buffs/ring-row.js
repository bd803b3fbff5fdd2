// The "食物buff与戒指附魔" panel: food buffs of the three attack kinds, resistance and armour
// buffs, gingerbread, and the ring's special effect.

const RING_CLEAR_PAIRS = [
  ['sel_E3', '0_E3'], ['sel_E4', '0_E4'], ['sel_E5', '0_E5'], ['sel_K6', '0_K6'],
  ['sel_K7', '0_K7'], ['sel_K8', '0_K8'], ['sel_I10', '0_I10'],
];

function buildRingDropdowns() {
  const row = getEl('ring-row');
  if (!row) return;
  addSelect(row, '物理buff', 'sel_E3', '0_E3', ['', '锋利Ⅲ', '锋利Ⅳ', '锋利Ⅴ', '锋利Ⅵ', '锋利Ⅶ', '锋利Ⅷ', '锋利Ⅸ']);
  addSelect(row, '远程buff', 'sel_E4', '0_E4', ['', '力量Ⅲ', '力量Ⅳ', '力量Ⅴ', '力量Ⅵ', '力量Ⅶ', '力量Ⅷ', '力量Ⅸ']);
  addSelect(row, '魔法buff', 'sel_E5', '0_E5', ['', '魔咒Ⅲ', '魔咒Ⅳ', '魔咒Ⅴ', '魔咒Ⅵ', '魔咒Ⅶ', '魔咒Ⅷ', '魔咒Ⅸ']);
  addTableDropdown(row, '魔抗buff', 'sel_K6', '0_K6', '数据代码_U129:V136');
  addTableDropdown(row, '护甲buff', 'sel_K7', '0_K7', '数据代码_W129:X136');
  addSelect(row, '姜饼/团子', 'sel_K8', '0_K8', ['', '有']);
  addMultiTableDropdown(row, '戒指特效', 'sel_I10', '0_I10',
    ['数据代码_AY239:AZ241', '数据代码_AY242:AZ243', '数据代码_AY244:AZ246']);
}

function clearRingBuff() {
  clearBoundControls(RING_CLEAR_PAIRS);
}
