// Skill-damage factor cells of the basic sheet and the penetration factor of the data sheet:
// spirit growth, gem-slot factors, new-class enchantment factors and the demon-spirit bonus.

// 灵魂助力: spirit growth, 1 + capped spirit level × rate × the attack spirit skill's grade.
// A spirit skill outside the growth table (or E13 never written) makes the lookup empty and the
// product NaN, so the cell falls back to 1.
F(0, 'J82', (r) => iferror(1 + Math.min(toNum(r.get('0_E8')), MAX_LEVEL) * PER_LEVEL_RATE * vlookup('数据代码_AC67:AD72', r.get('0_E13'), 2), 1));

// 穿刺: the gem table carries no factor, so this is J82 (growth applied a second time).
F(0, 'F75', (r) => safeLookup1('数据代码_S75:T77', r.get('0_E6'), 2) * r.get('0_J82'));
// 扩散
F(0, 'F76', (r) => safeLookup1('数据代码_S78:T80', r.get('0_E6'), 2) * r.get('0_J82'));

// 魔灵等级普攻增伤: scythe summon level.
F(0, 'J86', (r) => safeLookup1('数据代码_AG63:AH66', r.get('0_K16'), 2));

// New-class main-hand enchantment (K14), columns AP to AU of its table.
// 锋刃普攻部分
F(0, 'M73', (r) => safeLookup1('数据代码_AO130:AU154', r.get('0_K14'), 2));
// 落陷普攻部分
F(0, 'M75', (r) => safeLookup1('数据代码_AO130:AU154', r.get('0_K14'), 4));
// 落陷技能部分
F(0, 'M77', (r) => safeLookup1('数据代码_AO130:AU154', r.get('0_K14'), 5));
// 庙旺普攻部分
F(0, 'M79', (r) => safeLookup1('数据代码_AO130:AU154', r.get('0_K14'), 6));
// 庙旺技能部分
F(0, 'M81', (r) => safeLookup1('数据代码_AO130:AU154', r.get('0_K14'), 7));

// New-class off-hand enchantment (K15), columns AW to BA of its table.
// 镇守刺击减伤部分
F(0, 'N73', (r) => safeLookup1('数据代码_AV130:BA141', r.get('0_K15'), 2));
// 瞄准铳枪部分
F(0, 'N75', (r) => safeLookup1('数据代码_AV130:BA141', r.get('0_K15'), 3));
// 传占副手增伤部分
F(0, 'N77', (r) => safeLookup1('数据代码_AV130:BA141', r.get('0_K15'), 4));
// 传占副手治疗部分
F(0, 'N79', (r) => safeLookup1('数据代码_AV130:BA141', r.get('0_K15'), 6));
// 传神转猎减伤部分: "护甲扩充" trades damage dealt for damage taken.
F(0, 'N81', (r) => (r.get('0_K14') === '护甲扩充' ? 0.8 : 1));

// 增伤 (under 魔灵): off-hand spirit-curse factor plus the collection critical bonus.
F(0, 'C17', (r) => toNum(safeLookup1('数据代码_Y114:AA117', r.get('0_I9'), 3)) + orZero(r.get('0_PET_COLL_CRIT_DMG')) / 100);

// Penetration factor: weapon level against the boss tier's defence. Nothing writes 1_F8, so
// 3_AE9 is 0 and 3_AF15 is 1 in ordinary evaluation; the comparison holds 3_AF15 out and
// stores the dungeon's penetration rate in it.
F(3, 'AD9', (r) => safeLookup0('数据代码_U2:AA61', r.get('0_H8'), 7));
F(3, 'AE9', (r) => safeLookup0('数据代码_AI8:AJ16', r.get('1_F8'), 2));
F(3, 'AF15', (r) => iferror(toNum(r.get('3_AD9')) / (toNum(r.get('3_AD9')) + toNum(r.get('3_AE9'))), 1));
