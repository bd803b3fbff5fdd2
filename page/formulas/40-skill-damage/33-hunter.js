// Damage sheet, hunter skills: rapier (刺击) and gun (铳枪) attacks scaled by the new-class
// enchantment factors (M73 main hand, N73/N75 off hand, N81 the "护甲扩充" trade-off) and, for
// the basic attacks, the stab (K22) and aim (K23) gems.

// 猎魔刺剑普攻
F(1, 'D11', (r) => Math.floor(r.get('0_C4') * 0.77 * r.get('0_F76') * r.get('0_M73') * r.get('0_N81') * r.get('0_N73') * r.get('3_AF15') * r.get('0_J90') * (1 + skillGemRate(r.get('0_K22')))));
// 猎魔火铳射击
F(1, 'D12', (r) => Math.floor(r.get('0_C5') * 1.15 * r.get('0_N75') * r.get('0_N81') * r.get('0_F76') * r.get('3_AF15') * r.get('0_J90') * (1 + skillGemRate(r.get('0_K23')))));

// Gun shots spread over several targets.
// 火铳1目标
F(1, 'E12', (r) => Math.floor(r.get('0_C5') * 1.15 * 1.15 / 2 * r.get('0_N75') * r.get('0_N81') * r.get('0_F76') * r.get('3_AF15') * r.get('0_J90')));
// 火铳2目标
F(1, 'F12', (r) => Math.floor(r.get('0_C5') * 1.15 * 1.3 / 3 * r.get('0_N75') * r.get('0_N81') * r.get('0_F76') * r.get('3_AF15') * r.get('0_J90')));
// 火铳3目标
F(1, 'G12', (r) => Math.floor(r.get('0_C5') * 1.15 * 1.45 / 4 * r.get('0_N75') * r.get('0_N81') * r.get('0_F76') * r.get('3_AF15') * r.get('0_J90')));
// 火铳4目标
F(1, 'H12', (r) => Math.floor(r.get('0_C5') * 1.6 / 5 * r.get('0_N75') * r.get('0_N81') * r.get('0_F76') * r.get('3_AF15') * r.get('0_J90')));

// Energy skills: ranged attack × coefficient × spreading slot × rapier enchantment.
// 冲锋突刺
F(1, 'D13', (r) => Math.floor(r.get('0_C5') * 0.1 * r.get('0_F76') * r.get('0_M73') * r.get('0_N81') * r.get('3_AF15') * r.get('0_J90')));
// 突刺35能量
F(1, 'E13', (r) => Math.floor(r.get('0_C5') * 0.38 * r.get('0_F76') * r.get('0_M73') * r.get('0_N81') * r.get('3_AF15') * r.get('0_J90')));
// 突刺70能量
F(1, 'F13', (r) => Math.floor(r.get('0_C5') * 0.66 * r.get('0_F76') * r.get('0_M73') * r.get('0_N81') * r.get('3_AF15') * r.get('0_J90')));
// 突刺100能量
F(1, 'G13', (r) => Math.floor(r.get('0_C5') * 1.8 * r.get('0_F76') * r.get('0_M73') * r.get('0_N81') * r.get('3_AF15') * r.get('0_J90')));
// 骑士契约
F(1, 'D14', (r) => Math.floor(r.get('0_C5') * 0.1 * r.get('0_F76') * r.get('0_M73') * r.get('0_N81') * r.get('3_AF15') * r.get('0_J90')));
// 契约35能量
F(1, 'E14', (r) => Math.floor(r.get('0_C5') * 0.24 * r.get('0_F76') * r.get('0_M73') * r.get('0_N81') * r.get('3_AF15') * r.get('0_J90')));
// 契约70能量
F(1, 'F14', (r) => Math.floor(r.get('0_C5') * 0.38 * r.get('0_F76') * r.get('0_M73') * r.get('0_N81') * r.get('3_AF15') * r.get('0_J90')));
// 契约100能量
F(1, 'G14', (r) => Math.floor(r.get('0_C5') * 1 * r.get('0_F76') * r.get('0_M73') * r.get('0_N81') * r.get('3_AF15') * r.get('0_J90')));
// 终极技能: the workbook keeps this cell at 0.
F(1, 'D15', (r) => 0);
// 终极35能量
F(1, 'E15', (r) => Math.floor(r.get('0_C5') * 0.07 * r.get('0_F76') * r.get('0_M73') * r.get('0_N81') * r.get('3_AF15') * r.get('0_J90')));
// 终极70能量
F(1, 'F15', (r) => Math.floor(r.get('0_C5') * 0.14 * r.get('0_F76') * r.get('0_M73') * r.get('0_N81') * r.get('3_AF15') * r.get('0_J90')));
// 终极100能量
F(1, 'G15', (r) => Math.floor(r.get('0_C5') * 0.4 * r.get('0_F76') * r.get('0_M73') * r.get('0_N81') * r.get('3_AF15') * r.get('0_J90')));
// 冲刺70能量
F(1, 'F16', (r) => Math.floor(r.get('0_C5') * 0.32 * r.get('0_F76') * r.get('0_M73') * r.get('0_N81') * r.get('3_AF15') * r.get('0_J90')));
// 冲刺100能量
F(1, 'G16', (r) => Math.floor(r.get('0_C5') * 0.8 * r.get('0_F76') * r.get('0_M73') * r.get('0_N81') * r.get('3_AF15') * r.get('0_J90')));
// 契约70能量
F(1, 'F17', (r) => Math.floor(r.get('0_C5') * 0.16 * r.get('0_F76') * r.get('0_M73') * r.get('0_N81') * r.get('3_AF15') * r.get('0_J90')));
// 契约100能量
F(1, 'G17', (r) => Math.floor(r.get('0_C5') * 0.4 * r.get('0_F76') * r.get('0_M73') * r.get('0_N81') * r.get('3_AF15') * r.get('0_J90')));
