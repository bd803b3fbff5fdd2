// Panel values shown on the stat cards: the row-65 totals with the guard's life bonus and the
// pet and blessing bonus cells (each read "or 0": empty, 0, NaN and "" count nothing).

// HP
F(0, 'C3', (r) => Math.floor(PLAYER_BASE_HP + rangeSum('0_G51', '0_G64') + r.get('0_F83') + orZero(r.get('0_PET_HP')) + orZero(r.get('0_BLESS_HP'))));

// 锋利 (melee attack): pet percentages apply to the whole values of the equipment rows, the
// spirit row and the spirit's two defences, as the workbook sums them.
F(0, 'C4', (r) => {
  const base = Math.floor(r.get('0_H51')) + Math.floor(r.get('0_H52')) + Math.floor(r.get('0_H53')) + Math.floor(r.get('0_H54')) +
    Math.floor(r.get('0_H55')) + Math.floor(r.get('0_H56')) + Math.floor(r.get('0_H58')) + Math.floor(r.get('0_H15')) + Math.floor(r.get('0_H14'));
  const pct = (orZero(r.get('0_PET_COLL_MELEE_ATK_PCT')) + orZero(r.get('0_PET_COLL_ALL_DMG')) + orZero(r.get('0_PET_PHYS_DMG_DEALT'))) / 100;
  return r.get('0_H65') + Math.floor(base * pct) + r.get('0_K65') + orZero(r.get('0_BLESS_MELEE_ATK')) + orZero(r.get('0_PET_MELEE_ATK'));
});

// 力量 (ranged attack)
F(0, 'C5', (r) => {
  const base = Math.floor(r.get('0_I51')) + Math.floor(r.get('0_I52')) + Math.floor(r.get('0_I53')) + Math.floor(r.get('0_I54')) +
    Math.floor(r.get('0_I55')) + Math.floor(r.get('0_I56')) + Math.floor(r.get('0_I58'));
  const pct = (orZero(r.get('0_PET_COLL_ALL_DMG')) + orZero(r.get('0_PET_PHYS_DMG_DEALT'))) / 100;
  return r.get('0_I65') + Math.floor(base * pct) + r.get('0_L65') + orZero(r.get('0_PET_RANGED_ATK')) + orZero(r.get('0_BLESS_RANGED_ATK'));
});

// 法强 (magic power)
F(0, 'C6', (r) => {
  const base = Math.floor(r.get('0_J51')) + Math.floor(r.get('0_J52')) + Math.floor(r.get('0_J53')) + Math.floor(r.get('0_J54')) +
    Math.floor(r.get('0_J55')) + Math.floor(r.get('0_J56')) + Math.floor(r.get('0_J58'));
  const pct = (orZero(r.get('0_PET_COLL_MAGIC_ATK_PCT')) + orZero(r.get('0_PET_COLL_ALL_DMG')) + orZero(r.get('0_PET_MAGIC_DMG_DEALT'))) / 100;
  return r.get('0_J65') + Math.floor(base * pct) + r.get('0_M65') + orZero(r.get('0_PET_MAGIC_ATK')) + orZero(r.get('0_BLESS_MAGIC_ATK'));
});

// 灵攻 (spirit attack): not rounded.
F(0, 'C7', (r) => (r.get('0_N65') + r.get('0_O65') + orZero(r.get('0_PET_RANGED_ATK')) + orZero(r.get('0_PET_MAGIC_ATK'))) *
  (1 + (orZero(r.get('0_PET_COLL_ALL_DMG')) + orZero(r.get('0_PET_PHYS_DMG_DEALT')) + orZero(r.get('0_PET_MAGIC_DMG_DEALT'))) / 100));

// 护甲 (physical defence) under the debuff's armour factor.
F(0, 'C8', (r) => Math.floor((r.get('0_C65') + r.get('0_F65')) * r.get('0_E67') + orZero(r.get('0_PET_ARMOR')) + orZero(r.get('0_BLESS_ARMOR'))));
// 魔抗 (magic defence) under the debuff's magic-defence factor.
F(0, 'C9', (r) => Math.floor((r.get('0_D65') + r.get('0_E65')) * r.get('0_E69') + orZero(r.get('0_PET_RESISTANCE')) + orZero(r.get('0_BLESS_RESISTANCE'))));

// 法强 under 魔灵 (spirit attack card): magic totals with pet attacks, under the command factor.
F(0, 'C15', (r) => Math.floor((r.get('0_J65') + r.get('0_M65') + orZero(r.get('0_PET_RANGED_ATK')) + orZero(r.get('0_PET_MAGIC_ATK'))) *
  r.get('0_F77') * (1 + (orZero(r.get('0_PET_COLL_ALL_DMG')) + orZero(r.get('0_PET_PHYS_DMG_DEALT')) + orZero(r.get('0_PET_MAGIC_DMG_DEALT'))) / 100)));
// 灵攻 under 魔灵 (damage bonus card)
F(0, 'C16', (r) => Math.floor(r.get('0_N65') + r.get('0_O65') + orZero(r.get('0_PET_MAGIC_DMG_DEALT')) + orZero(r.get('0_PET_PHYS_DMG_DEALT')) +
  orZero(r.get('0_PET_COLL_ALL_DMG'))));
