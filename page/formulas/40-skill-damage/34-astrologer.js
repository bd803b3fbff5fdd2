// Damage sheet, astrologer skills: basic attack, star combinations (落陷 skill factor M77), their
// multi-target spreads, heals (庙旺 factors M79/M81, off-hand heal N79) and the healer's targets.
// H68 and I68 are the spirit-equipment heal and received-heal values.

// 占星普攻: with the gloom gem K24.
F(1, 'D19', (r) => Math.floor(r.get('0_C6') * 0.7 * r.get('0_F75') * r.get('0_M75') * r.get('0_N77') * r.get('3_AF15') * r.get('0_J90') * (1 + skillGemRate(r.get('0_K24')))));

// Star combinations on the piercing slot F75.
// 吉凶+灾福+祸耀
F(1, 'D20', (r) => Math.floor(r.get('0_C6') * 0.9 * r.get('0_F75') * r.get('0_M77') * r.get('3_AF15') * r.get('0_J90')));
// 2吉凶+1灾福
F(1, 'D21', (r) => Math.floor(r.get('0_C6') * 1.5 * r.get('0_F75') * r.get('0_M77') * r.get('3_AF15') * r.get('0_J90')));
// 2吉凶+1祸耀
F(1, 'D22', (r) => Math.floor(r.get('0_C6') * 3.9 * r.get('0_F75') * r.get('0_M77') * r.get('3_AF15') * r.get('0_J90')));
// 2灾福+1祸耀
F(1, 'D25', (r) => Math.floor(r.get('0_C6') * 3.35 * r.get('0_F75') * r.get('0_M77') * r.get('3_AF15') * r.get('0_J90')));
// 3灾福
F(1, 'D26', (r) => Math.floor(r.get('0_C6') * 10 * r.get('0_F75') * r.get('0_M77') * r.get('3_AF15') * r.get('0_J90')));
// 2祸耀+1灾福
F(1, 'D28', (r) => Math.floor(r.get('0_C6') * 4.5 * r.get('0_F75') * r.get('0_M77') * r.get('3_AF15') * r.get('0_J90')));

// Star combinations on the spreading slot F76.
// 3吉凶
F(1, 'D23', (r) => Math.floor(r.get('0_C6') * 1.5 * r.get('0_F76') * r.get('0_M77') * r.get('3_AF15') * r.get('0_J90')));
// 2灾福+1吉凶
F(1, 'D24', (r) => Math.floor(r.get('0_C6') * 0.81 * r.get('0_F76') * r.get('0_M77') * r.get('3_AF15') * r.get('0_J90')));
// 2祸耀+1吉凶
F(1, 'D27', (r) => Math.floor(r.get('0_C6') * 2.05 * r.get('0_F76') * r.get('0_M77') * r.get('3_AF15') * r.get('0_J90')));
// 奶占2吉凶+1灾福
F(1, 'D30', (r) => Math.floor(r.get('0_C6') * 1.25 * r.get('0_F76') * r.get('0_M77') * r.get('3_AF15') * r.get('0_J90')));
// 奶占2祸耀+1吉凶
F(1, 'D31', (r) => Math.floor(r.get('0_C6') * 2.35 * r.get('0_F76') * r.get('0_M77') * r.get('3_AF15') * r.get('0_J90')));
// 3吉凶增伤1吉凶
F(1, 'E23', (r) => Math.floor(r.get('0_C6') * 3.15 * r.get('0_F76') * r.get('0_M77') * r.get('3_AF15') * r.get('0_J90')));
// 3吉凶增伤2吉凶
F(1, 'F23', (r) => Math.floor(r.get('0_C6') * 5.2 * r.get('0_F76') * r.get('0_M77') * r.get('3_AF15') * r.get('0_J90')));

// 2灾福+1祸耀 on 2 to 5 targets.
// 2灾福+1祸耀2目标
F(1, 'E25', (r) => Math.floor(r.get('0_C6') * 3.35 * 1.3 * r.get('0_F75') * r.get('0_M77') * r.get('3_AF15') * r.get('0_J90')));
// 2灾福+1祸耀3目标
F(1, 'F25', (r) => Math.floor(r.get('0_C6') * 3.35 * 2.6 * r.get('0_F75') * r.get('0_M77') * r.get('3_AF15') * r.get('0_J90')));
// 2灾福+1祸耀4目标
F(1, 'G25', (r) => Math.floor(r.get('0_C6') * 3.35 * 3.9 * r.get('0_F75') * r.get('0_M77') * r.get('3_AF15') * r.get('0_J90')));
// 2灾福+1祸耀5目标
F(1, 'H25', (r) => Math.floor(r.get('0_C6') * 3.35 * 5.2 * r.get('0_F75') * r.get('0_M77') * r.get('3_AF15') * r.get('0_J90')));

// 奶占2祸耀+1吉凶 shared over 2 to 5 targets (not shown; they feed the healer targets below).
F(1, 'E31', (r) => Math.floor(r.get('0_C6') * 2.35 * 1.25 / 2 * r.get('0_F76') * r.get('0_M77') * r.get('3_AF15') * r.get('0_J90')));
F(1, 'F31', (r) => Math.floor(r.get('0_C6') * 2.35 * 1.5 / 3 * r.get('0_F76') * r.get('0_M77') * r.get('3_AF15') * r.get('0_J90')));
F(1, 'G31', (r) => Math.floor(r.get('0_C6') * 2.35 * 1.75 / 4 * r.get('0_F76') * r.get('0_M77') * r.get('3_AF15') * r.get('0_J90')));
F(1, 'H31', (r) => Math.floor(r.get('0_C6') * 2.35 * 2 / 5 * r.get('0_F76') * r.get('0_M77') * r.get('3_AF15') * r.get('0_J90')));

// Heals: magic power plus the spirit necklace's heal (and received heal for the star heals).
// 均衡元素
F(1, 'O12', (r) => Math.floor((toNum(r.get('0_C6')) + toNum(r.get('0_H68'))) * 0.08 * r.get('0_M79') * r.get('0_N79')));
// 星轨倒转
F(1, 'O13', (r) => Math.floor((toNum(r.get('0_C6')) + toNum(r.get('0_H68')) + toNum(r.get('0_I68'))) * 0.12 * r.get('0_M81')));
// 星轨跃迁
F(1, 'O14', (r) => Math.floor((toNum(r.get('0_C6')) + toNum(r.get('0_H68')) + toNum(r.get('0_I68'))) * 0.1 * r.get('0_M81')));
// 星轨加护
F(1, 'O15', (r) => Math.floor((toNum(r.get('0_C6')) + toNum(r.get('0_H68')) + toNum(r.get('0_I68'))) * 0.06 * r.get('0_M81')));
// 星灵祝福
F(1, 'O16', (r) => Math.floor((toNum(r.get('0_C6')) + toNum(r.get('0_H68')) + toNum(r.get('0_I68'))) * 0.08 * r.get('0_M81')));
// 星灵垂怜
F(1, 'O17', (r) => Math.floor((toNum(r.get('0_C6')) + toNum(r.get('0_H68')) + toNum(r.get('0_I68'))) * 0.2 * r.get('0_M81')));
// 星灵愤怒
F(1, 'O18', (r) => Math.floor((toNum(r.get('0_C6')) + toNum(r.get('0_H68')) + toNum(r.get('0_I68'))) * 0.3 * r.get('0_M81')));

// Healer targets: 5 plus the shared combination damage and the necklace heals.
// 奶占1目标
F(1, 'O19', (r) => 5 + Math.floor(r.get('1_D31') * 0.5 * 0.4 + (toNum(r.get('0_H68')) + toNum(r.get('0_I68'))) * 0.2));
// 奶占2目标
F(1, 'P19', (r) => 5 + Math.floor(r.get('1_E31') * 0.5 * 0.4 * 2 + (toNum(r.get('0_H68')) + toNum(r.get('0_I68'))) * 0.2));
// 奶占3目标
F(1, 'Q19', (r) => 5 + Math.floor(r.get('1_F31') * 0.5 * 0.4 * 3 + (toNum(r.get('0_H68')) + toNum(r.get('0_I68'))) * 0.2));
// 奶占4目标
F(1, 'R19', (r) => 5 + Math.floor(r.get('1_G31') * 0.5 * 0.4 * 4 + (toNum(r.get('0_H68')) + toNum(r.get('0_I68'))) * 0.2));
// 奶占5目标
F(1, 'S19', (r) => 5 + Math.floor(r.get('1_H31') * 0.5 * 0.4 * 5 + (toNum(r.get('0_H68')) + toNum(r.get('0_I68'))) * 0.2));
