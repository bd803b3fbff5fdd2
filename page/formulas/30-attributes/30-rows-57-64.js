// Rows 57 to 64 of the attribute matrix (精灵装备, 精灵自身, buff, 戒指, 精灵技能, 特殊技能, 符石,
// 姜饼/团子), the spirit necklace's heal values and Lin's blessing factors.

// 精灵装备 (row 57): spirit ring, hair ornament and necklace, each under the mood factor.
F(0, 'E57', (r) => Math.floor(safeLookup0('数据代码_W88:X95', r.get('0_G12'), 2) * r.get('3_Y73')));
F(0, 'F57', (r) => Math.floor(safeLookup0('数据代码_W79:X87', r.get('0_G12'), 2) * r.get('3_Y73')));
F(0, 'G57', (r) => Math.floor(safeLookup0('数据代码_Y78:Z86', r.get('0_G13'), 2) * r.get('3_Y73')));
F(0, 'K57', (r) => iferror(Math.floor(vlookup('数据代码_M76:N83', r.get('0_I12'), 2) * r.get('3_Y73')), 0));
F(0, 'L57', (r) => iferror(Math.floor(vlookup('数据代码_M84:N91', r.get('0_I12'), 2) * r.get('3_Y73')) * r.get('0_J84'), 0));
F(0, 'M57', (r) => iferror(Math.floor(vlookup('数据代码_M92:N99', r.get('0_I12'), 2) * r.get('3_Y73')), 0));
F(0, 'N57', (r) => iferror(Math.floor(vlookup('数据代码_M100:N107', r.get('0_I12'), 2) * r.get('3_Y73')), 0));

// 精灵自身 (row 58). C58 and D58 are factors on the armour and resistance sums, not summands.
F(0, 'C58', (r) => iferror(1 + r.get('0_G14'), 1.0));
F(0, 'D58', (r) => iferror(1 + r.get('0_G15'), 1.0));
F(0, 'E58', (r) => r.get('0_H14'));
F(0, 'F58', (r) => r.get('0_H15'));
F(0, 'H58', (r) => safeLookup0('精灵代码_B:O', r.get('3_Y72'), 3) * r.get('3_Y73') * r.get('0_P56'));
F(0, 'I58', (r) => safeLookup0('精灵代码_B:O', r.get('3_Y72'), 4) * r.get('3_Y73') * r.get('0_P56') * r.get('0_J84'));
F(0, 'J58', (r) => safeLookup0('精灵代码_B:O', r.get('3_Y72'), 7) * r.get('3_Y73') * r.get('0_P56'));

// buff (row 59): resistance and armour buffs, the life tuning value, attack buffs.
F(0, 'E59', (r) => safeLookup0('数据代码_U129:V136', r.get('0_K6'), 2));
F(0, 'F59', (r) => safeLookup0('数据代码_W129:X136', r.get('0_K7'), 2));
F(0, 'G59', (r) => r.get('0_M71'));
F(0, 'K59', (r) => safeLookup0('数据代码_AA130:AB138', r.get('0_E3'), 2));
F(0, 'L59', (r) => safeLookup0('数据代码_AC130:AD136', r.get('0_E4'), 2));
F(0, 'M59', (r) => safeLookup0('数据代码_Y130:Z136', r.get('0_E5'), 2));

// 戒指 (row 60): ring attribute 1 (H10: resistance, armour or life), attribute 2 (H11: attacks).
F(0, 'E60', (r) => safeLookup0('数据代码_Q104:R108', r.get('0_H10'), 2));
F(0, 'F60', (r) => safeLookup0('数据代码_Q109:R113', r.get('0_H10'), 2));
F(0, 'G60', (r) => safeLookup0('数据代码_Q114:R118', r.get('0_H10'), 2));
F(0, 'K60', (r) => safeLookup0('数据代码_S104:T108', r.get('0_H11'), 2));
F(0, 'L60', (r) => safeLookup0('数据代码_S109:T113', r.get('0_H11'), 2));
F(0, 'M60', (r) => safeLookup0('数据代码_S114:T118', r.get('0_H11'), 2));
F(0, 'N60', (r) => safeLookup0('数据代码_S119:T123', r.get('0_H11'), 2));

// 精灵技能 (row 61). Attack bonus of the attack spirit skill and the golden apple on one attack:
// 哈弗古法 grows the attack total by its growth (level capped at MAX_LEVEL) to the power of the
// 灵魂助力 grade; other spirits add layers × factor × level. 伊登 turns the golden apple into
// a per-level bonus; for every other spirit it is the flat appleBonus.
function _spiritSkillAttack(spirit, level, attackSkill, apple, attackTotal, factorCol, appleBonus) {
  const skill = iferror(spirit === '哈弗古法'
    ? attackTotal * (Math.pow(1 + Math.min(toNum(level), MAX_LEVEL) * PER_LEVEL_RATE, vlookup('数据代码_AC67:AD72', attackSkill, 2)) - 1)
    : vlookup('数据代码_AC272:AF286', attackSkill, 2) * vlookup('数据代码_AC272:AF286', attackSkill, factorCol) * level, 0);
  const goldenApple = iferror(spirit === '伊登'
    ? vlookup('数据代码_AC287:AF287', apple, factorCol) * level
    : (apple === '金苹果' ? appleBonus : 0), 0);
  return iferror(skill + goldenApple, 0);
}
F(0, 'E61', (r) => (r.get('0_E11') === '月读被动' ? 50 : 0));
F(0, 'F61', (r) => (r.get('0_E11') === '月读被动' ? 50 : 0));
F(0, 'K61', (r) => _spiritSkillAttack(r.get('0_E7'), r.get('0_E8'), r.get('0_E13'), r.get('0_E14'), r.get('0_H65'), 3, GOLDEN_APPLE_MELEE));
F(0, 'L61', (r) => _spiritSkillAttack(r.get('0_E7'), r.get('0_E8'), r.get('0_E13'), r.get('0_E14'), r.get('0_I65'), 4, GOLDEN_APPLE_RANGED));
F(0, 'M61', (r) => _spiritSkillAttack(r.get('0_E7'), r.get('0_E8'), r.get('0_E13'), r.get('0_E14'), r.get('0_J65'), 4, GOLDEN_APPLE_RANGED));
F(0, 'N61', (r) => iferror(r.get('0_E7') === '伊登'
  ? vlookup('数据代码_AC287:AG287', r.get('0_E14'), 5) * r.get('0_E8')
  : (r.get('0_E14') === '金苹果' ? GOLDEN_APPLE_DEFENSE : 0), 0));

// 特殊技能 (row 62): legendary skill, resistance and armour.
F(0, 'E62', (r) => safeLookup0('数据代码_AP239:AR244', r.get('0_K11'), 2));
F(0, 'F62', (r) => safeLookup0('数据代码_AP239:AR244', r.get('0_K11'), 3));

// 符石 (row 63): contract rune (resistance, armour) and the rune F3 (attacks).
F(0, 'E63', (r) => (r.get('0_K10') === '抗性Ⅲ' ? 10 : r.get('0_K10') === '抗性Ⅳ' ? 20 : 0));
F(0, 'F63', (r) => (r.get('0_K10') === '护甲Ⅲ' ? 10 : r.get('0_K10') === '护甲Ⅳ' ? 20 : 0));
F(0, 'H63', (r) => safeLookup0('数据代码_AR267:AS268', r.get('0_F3'), 2));
F(0, 'I63', (r) => safeLookup0('数据代码_AR271:AS272', r.get('0_F3'), 2));
F(0, 'J63', (r) => safeLookup0('数据代码_AR269:AS270', r.get('0_F3'), 2));

// 姜饼/团子 (row 64).
F(0, 'E64', (r) => (r.get('0_K8') === '有' ? 20 : 0));
F(0, 'F64', (r) => (r.get('0_K8') === '有' ? 20 : 0));

// 治疗效果 and 受愈 of the spirit equipment (astrologer heals).
F(0, 'H68', (r) => iferror(Math.floor(vlookup('数据代码_M108:N115', r.get('0_I12'), 2) * r.get('3_Y73')), 0));
F(0, 'I68', (r) => Math.floor(safeLookup0('数据代码_Y87:Z94', r.get('0_G13'), 2) * r.get('3_Y73')));

// 琳的祝福: melee, ranged and magic bonuses, and the factor on armour and resistance totals.
F(0, 'J72', (r) => vlookup('数据代码_AD76:AH79', r.get('0_K13'), 2));
F(0, 'J73', (r) => vlookup('数据代码_AD76:AH79', r.get('0_K13'), 3));
F(0, 'J74', (r) => vlookup('数据代码_AD76:AH79', r.get('0_K13'), 4));
F(0, 'J75', (r) => vlookup('数据代码_AD76:AH79', r.get('0_K13'), 5));
