// Target values of the basic sheet: the boss's attack and its attack level, the tier gap between
// target and build, and the chosen boss skill's multipliers and attack type.

// 物理怪物攻击: the boss's attack, scaled by the defensive spirit passive and the boss
// enhancement (the workbook applies both to the attack, not to the damage).
F(0, 'B69', (r) => Math.floor(safeLookup0('数据代码_A55:B100', r.get('0_F2'), 2) * r.get('0_C79') * r.get('0_E79')));
// 魔法怪物攻击: the same attack serves physical and magic skills.
F(0, 'B71', (r) => Math.floor(safeLookup0('数据代码_A55:B100', r.get('0_F2'), 2) * r.get('0_C79') * r.get('0_E79')));

// 穿透: the attack level's penetration value.
F(0, 'B73', (r) => safeLookup0('数据代码_F73:H77', r.get('0_E2'), 2));
// 怪物T级: the attack level's target tier.
F(0, 'C71', (r) => safeLookup0('数据代码_F73:H77', r.get('0_E2'), 3));

// 自身T级: tier numbers of the four armour pieces and the off-hand (the main hand does not
// count) plus the extra tier typed in K3; a cleared K3 ("") counts 0.
F(0, 'C73', (r) =>
  toNum(safeLookup0('数据代码_AL53:AO66', r.get('0_H4'), 4)) +
  toNum(safeLookup0('数据代码_AL69:AO82', r.get('0_H5'), 4)) +
  toNum(safeLookup0('数据代码_AL85:AO98', r.get('0_H6'), 4)) +
  toNum(safeLookup0('数据代码_AL101:AO114', r.get('0_H7'), 4)) +
  toNum(safeLookup0('数据代码_L2:O66', r.get('0_H9'), 4)) +
  toNum(iferror(r.get('0_K3'), 0)));

// T级差: how many tiers the target stands above the build, never below 0.
F(0, 'C75', (r) => {
  const gap = r.get('0_C71') - r.get('0_C73');
  return gap < 0 ? 0 : gap;
});

// T级影响: damage factor of the tier gap; a fractional gap has no row and gives 0.
F(0, 'D71', (r) => safeLookup0('数据代码_L147:M187', r.get('0_C75'), 2));

// debuff(物): armour factor of the debuff on the player (bare lookup, no default).
F(0, 'E67', (r) => vlookup('数据代码_E83:G89', r.get('0_K2'), 3));
// debuff(魔): magic-defence factor; "魔法易伤10（女仆）" has none, so magic defence drops to 0.
F(0, 'E69', (r) => vlookup('数据代码_E83:G89', r.get('0_K2'), 2));

// 攻击类型: 1 for a melee, 2 for a ranged boss skill. The flag column ends at row 288, so the
// skills of 春天女神 and later bosses have neither.
F(0, 'E71', (r) => safeLookup0('数据代码_B107:F288', r.get('0_G2'), 5));

// BOSS强化: enhancement factor to the power of 3_H59 (stored 0, so 1 unless a build sets both).
F(0, 'E79', (r) => Math.pow(safeLookup1('数据代码_J116:K122', r.get('3_G59'), 2), toNum(r.get('3_H59'))));

// boss物倍率部分: the skill's physical multiplier (empty for a pure magic skill).
F(0, 'J77', (r) => vlookup('数据代码_B107:E502', r.get('0_G2'), 2));
// boss法倍率部分: the skill's magic multiplier.
F(0, 'J79', (r) => vlookup('数据代码_B107:E502', r.get('0_G2'), 3));

// Bullet flag of the boss skill (data sheet): 1 for a bullet skill; the column ends at row 331.
F(3, 'D103', (r) => safeLookup0('数据代码_B107:G331', r.get('0_G2'), 6));
// 怪物攻击类型: chooses between barrier and smoke gems.
F(0, 'M11', (r) => (r.get('3_D103') === 1 ? '子弹' : '非子弹'));

// 怪物物理伤害: tier factor × attack × physical multiplier; a skill without one gives 0.
F(0, 'D73', (r) => iferror(Math.floor(r.get('0_D71') * r.get('0_B69') * vlookup('数据代码_B107:E504', r.get('0_G2'), 2)), 0));
// 怪物魔法伤害
F(0, 'D75', (r) => iferror(Math.floor(r.get('0_D71') * r.get('0_B71') * vlookup('数据代码_B107:E504', r.get('0_G2'), 3)), 0));
// 怪物真实伤害: the skill's share of the player's own life, dealt as true damage.
F(0, 'D77', (r) => iferror(Math.floor(r.get('0_G65') * vlookup('数据代码_B107:E504', r.get('0_G2'), 4)), vlookup('数据代码_B107:E340', r.get('0_G2'), 4)));
