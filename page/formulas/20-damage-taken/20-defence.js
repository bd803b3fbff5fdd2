// Defence of the build against the boss: total armour and magic defence, doubled into defence
// ability, the share of each hit that passes it, and the damage taken per hit before the guard.

// Share of a hit that passes defence: penetration / (penetration + defence ability), never below
// DAMAGE_REDUCTION_FLOOR. Without an attack level and without defence it is 0 / 0 and stays NaN.
function _passingShare(penetration, defenceAbility) {
  const share = toNum(penetration) / (toNum(penetration) + toNum(defenceAbility));
  return share < DAMAGE_REDUCTION_FLOOR ? DAMAGE_REDUCTION_FLOOR : share;
}

// 总物理防御: armour (columns C and F of the total row) under the debuff's armour factor.
F(0, 'B75', (r) => Math.floor((r.get('0_C65') + r.get('0_F65')) * r.get('0_E67')));
// 总魔法防御: resistance (columns D and E) under the debuff's magic-defence factor.
F(0, 'B77', (r) => Math.floor((r.get('0_D65') + r.get('0_E65')) * r.get('0_E69')));

// 物理防御能力: total armour with pet and blessing armour, doubled.
F(0, 'D79', (r) => iferror(Math.floor((r.get('0_B75') + orZero(r.get('0_PET_ARMOR')) + orZero(r.get('0_BLESS_ARMOR'))) * 2), 0));
// 魔法防御能力
F(0, 'D81', (r) => iferror(Math.floor((r.get('0_B77') + orZero(r.get('0_PET_RESISTANCE')) + orZero(r.get('0_BLESS_RESISTANCE'))) * 2), 0));

// 受到物理伤害: the passing share of the skill's physical damage less the potion's reduction per
// multiplier, through every physical reduction factor, less the flat rune reduction, less the
// pets' percentage. Neither rounded nor bounded: it can be fractional or negative.
F(0, 'B79', (r) => {
  const share = _passingShare(r.get('0_B73'), r.get('0_D79'));
  let x = (r.get('0_D73') * share - r.get('0_D67') * r.get('0_J77')) * r.get('0_B67') * r.get('0_C67') * r.get('0_C69') *
    r.get('0_C77') * r.get('0_C81') * r.get('0_C83') * r.get('0_C85') * r.get('0_H74');
  x = x - (r.get('0_K10') === '守护' ? GUARDIAN_DMG_REDUCTION : 0) - (r.get('0_K10') === '防护' ? PROTECTION_DMG_REDUCTION : 0);
  return iferror(x * (1 - orZero(r.get('0_PET_PHYS_DMG_REDUCE')) / 100), 0);
});

// 受到魔法伤害: the same for magic, with the magic codex and the runes 魔障 and 屏障.
F(0, 'B81', (r) => {
  const share = _passingShare(r.get('0_B73'), r.get('0_D81'));
  let x = (r.get('0_D75') * share - r.get('0_D69') * r.get('0_J79')) * r.get('0_B67') * r.get('0_C67') * r.get('0_C69') *
    r.get('0_C77') * r.get('0_C81') * r.get('0_C83') * r.get('0_C85') * r.get('0_H72');
  x = x - (r.get('0_K10') === '魔障' ? GUARDIAN_DMG_REDUCTION : 0) - (r.get('0_K10') === '屏障' ? PROTECTION_DMG_REDUCTION : 0);
  return iferror(x * (1 - orZero(r.get('0_PET_MAGIC_DMG_REDUCE')) / 100), 0);
});

// 物防免伤: share of a physical hit that armour stops (0 without an attack level).
F(0, 'C10', (r) => 1 - (r.get('0_B73') === 0 ? 1 : iferror(_passingShare(r.get('0_B73'), r.get('0_D79')), 1.0)));
// 魔防免伤
F(0, 'C11', (r) => 1 - (r.get('0_B73') === 0 ? 1 : iferror(_passingShare(r.get('0_B73'), r.get('0_D81')), 1.0)));
