// Damage-taken factors of the build: gems, shield wall, 护甲扩充, spirit skills, special rings,
// codex and potions (each 1, or 0 for the potions, when nothing is chosen), and the reduction rates.

// Damage-taken factor of a barrier or smoke gem: 0.3 % less per layer of the chosen level.
function _gemLayerFactor(gem, level10, level20, level30) {
  if (gem === level10) return Math.pow(BARRIER_REDUCTION, PENETRATION_LAYERS_10);
  if (gem === level20) return Math.pow(BARRIER_REDUCTION, PENETRATION_LAYERS_20);
  if (gem === level30) return Math.pow(BARRIER_REDUCTION, PENETRATION_LAYERS_30);
  return 1;
}

// 宝石效果: a barrier gem guards against non-bullet skills, a smoke gem against bullets.
F(0, 'B67', (r) => {
  if (r.get('0_M11') === '非子弹') return _gemLayerFactor(r.get('0_K5'), '屏障10', '屏障20', '屏障30');
  if (r.get('0_M11') === '子弹') return _gemLayerFactor(r.get('0_K5'), '烟雾10', '烟雾20', '烟雾30');
  return 1;
});

// 盾墙
F(0, 'C67', (r) => {
  const wall = r.get('0_K4');
  if (wall === '盾墙1') return SHIELD_WALL_T1;
  if (wall === '盾墙2') return SHIELD_WALL_T2;
  if (wall === '盾墙3') return SHIELD_WALL_T3;
  if (wall === '神转盾') return SHIELD_WALL_DIVINE;
  return 1;
});

// 猎魔免伤: the new-class main-hand enchantment 护甲扩充.
F(0, 'C69', (r) => (r.get('0_K14') === '护甲扩充' ? ARMOR_EXPAND : 1));

// 精灵技能: defensive spirit skill; "月盈缺" rows carry no factor and count 1.
F(0, 'C77', (r) => safeLookup1('数据代码_AT238:AU244', r.get('0_E11'), 2));
// 精灵技能（另类 ）: defensive spirit passive.
F(0, 'C79', (r) => safeLookup1('数据代码_AT246:AU247', r.get('0_E12'), 2));

// 特殊戒指(1): 石化 rings against melee skills.
F(0, 'C81', (r) => (r.get('0_E71') === 1 ? iferror(vlookup('数据代码_AY239:AZ241', r.get('0_I10'), 2), 1.0) : 1.0));
// 特殊戒指（2）: 魔法抑制 rings against ranged skills.
F(0, 'C83', (r) => (r.get('0_E71') === 2 ? iferror(vlookup('数据代码_AY244:AZ246', r.get('0_I10'), 2), 1.0) : 1.0));
// 特殊戒指（-1）: 不屈 rings against every skill.
F(0, 'C85', (r) => safeLookup1('数据代码_AY242:AZ243', r.get('0_I10'), 2));

// 图鉴（魔防）: magic codex.
F(0, 'H72', (r) => safeLookup1('数据代码_L207:M210', r.get('0_K12'), 2));
// 图鉴（物防）: physical codex.
F(0, 'H74', (r) => safeLookup1('数据代码_L211:M214', r.get('0_K12'), 2));

// 药水(物): flat reduction per physical multiplier of the 虚弱 potions.
F(0, 'D67', (r) => safeLookup0('数据代码_AW261:AX266', r.get('0_K9'), 2));
// 药水（魔）: the same for magic, 麻痹 potions.
F(0, 'D69', (r) => safeLookup0('数据代码_AW267:AX272', r.get('0_K9'), 2));

// 物免伤: share of a physical hit the factors stop (the passive C79 counts here, and in the
// boss attack, but not again in the damage taken).
F(0, 'C12', (r) => 1 - r.get('0_B67') * r.get('0_C67') * r.get('0_C77') * r.get('0_C79') * r.get('0_C81') * r.get('0_C85') * r.get('0_H74') * r.get('0_C83'));
// 魔免伤
F(0, 'C13', (r) => 1 - r.get('0_B67') * r.get('0_C67') * r.get('0_C77') * r.get('0_C79') * r.get('0_C81') * r.get('0_C85') * r.get('0_C83') * r.get('0_H72'));
