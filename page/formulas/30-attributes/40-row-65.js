// Row 65 (面板累计) of the attribute matrix: each column's total. The flower-fairy blessing 3_G60
// adds to one total; Lin's blessing adds to the attack totals and multiplies armour and resistance.

// 抗性 (armour): whole item values times the spirit's factor C58 (1 + its 魔防百分比) and Lin's
// factor, then the tuning value M69.
F(0, 'C65', (r) => Math.floor((Math.floor(r.get('0_C51')) + Math.floor(r.get('0_C52')) + Math.floor(r.get('0_C53')) +
  Math.floor(r.get('0_C54')) + Math.floor(r.get('0_C55')) + Math.floor(r.get('0_C56'))) * r.get('0_C58') * r.get('0_J75')) + toNum(r.get('0_M69')));
// 护甲 (resistance): the same with D58 (1 + the spirit's 物防百分比).
F(0, 'D65', (r) => Math.floor((Math.floor(r.get('0_D51')) + Math.floor(r.get('0_D52')) + Math.floor(r.get('0_D53')) +
  Math.floor(r.get('0_D54')) + Math.floor(r.get('0_D55')) + Math.floor(r.get('0_D56'))) * r.get('0_D58') * r.get('0_J75')) + toNum(r.get('0_M69')));
// 抗性附加
F(0, 'E65', (r) => Math.floor(rangeSum('0_E51', '0_E63') + r.get('0_E64')) + (r.get('3_G60') === '抗性+15' ? 15 : 0));
// 护甲附加
F(0, 'F65', (r) => Math.floor(rangeSum('0_F51', '0_F63') + r.get('0_F64')) + (r.get('3_G60') === '护甲+15' ? 15 : 0));
// 生命值: base life plus every row, not rounded.
F(0, 'G65', (r) => PLAYER_BASE_HP + rangeSum('0_G51', '0_G64') + (r.get('3_G60') === '生命+15' ? 15 : 0));
// 近战攻击
F(0, 'H65', (r) => Math.floor(rangeSum('0_H51', '0_H64') + (r.get('3_G60') === '锋利+15' ? 15 : 0)));
// 远程攻击
F(0, 'I65', (r) => Math.floor(rangeSum('0_I51', '0_I64') + (r.get('3_G60') === '远程+25' ? 25 : 0)));
// 魔法强度
F(0, 'J65', (r) => Math.floor(rangeSum('0_J51', '0_J64') + (r.get('3_G60') === '魔咒+25' ? 25 : 0)));
// 近战附加
F(0, 'K65', (r) => Math.floor(rangeSum('0_K51', '0_K64') + r.get('0_J72')));
// 远程附加
F(0, 'L65', (r) => Math.floor(rangeSum('0_L51', '0_L64') + r.get('0_J73')));
// 法强附加
F(0, 'M65', (r) => Math.floor(rangeSum('0_M51', '0_M64') + r.get('0_J74')));
// 魔灵攻击
F(0, 'N65', (r) => Math.floor(rangeSum('0_N51', '0_N64')));
// 灵咒: the four armour pieces only.
F(0, 'O65', (r) => r.get('0_O51') + r.get('0_O52') + r.get('0_O53') + r.get('0_O54'));
