// Deterministic rules for the catalogue values the game data leaves open. Rows of the source
// tables marked "provisional" must equal what these rules give (the validator checks it), so a
// maintainer replaces a value by writing the real one and marking its row "exact".
'use strict';

// Boss-skill rows: kind, multiplier, melee/ranged flag and bullet flag guessed from the name.
const MAGIC_MARKS = ['法', '魔', '火', '冰', '水', '暗', '雷', '电', '星', '灼烧', '能量', '热浪', '咒', '灵魂', '梦', '毒', '潮', '宝珠'];
const AREA_MARKS = ['AOE', 'aoe', '爆', '全场', '范围', '群伤', '范伤', '波'];
const BASIC_MARKS = ['普攻', '普通攻击'];
const RANGED_MARKS = ['远程', '子弹', '弹', '球', '箭', '射', '枪', '法', '星体', '火铳'];
const BULLET_MARKS = ['子弹', '弹'];

const hasAny = (text, marks) => marks.some((m) => text.includes(m));

// Cells C to G of a skill row whose values are not known: the multiplier (1 for a basic attack,
// 2 for an area attack, 1.5 otherwise) goes to D for a magic-sounding name, else to C; E is
// absent; F is 2 for a ranged-sounding name, else 1; G is 1 for a bullet-sounding name, else 0.
function provisionalSkillCells(name) {
  const multiplier = hasAny(name, BASIC_MARKS) ? '1' : hasAny(name, AREA_MARKS) ? '2' : '1.5';
  const cells = hasAny(name, MAGIC_MARKS) ? { D: multiplier } : { C: multiplier };
  cells.F = hasAny(name, RANGED_MARKS) ? '2' : '1';
  cells.G = hasAny(name, BULLET_MARKS) ? '1' : '0';
  return cells;
}

// Column AA of the main-hand table: the weapon's level value by tier. It is the value v for which
// v / (v + 342) (342 being the tier-8 boss defence of the data sheet) gives the penetration
// table's "boss_T8" rate of that weapon tier; "能量法杖" (t2) 24 and "断浪短剑" (t8) 114 are given.
const WEAPON_LEVEL_BY_TIER = { t2: 24, t3: 34, t4: 46, t5: 60, t6: 76, t7: 94, t8: 114 };

function provisionalWeaponLevel(tier) {
  return WEAPON_LEVEL_BY_TIER[tier];
}

// The off-hand life table holds the catalogue's off-hand weapons in catalogue order from row 3 to
// row 54 (52 items), with the catalogue's stats and the health in column S.
const OFF_HAND_LIFE_LAST_ROW = 54;

module.exports = {
  provisionalSkillCells,
  provisionalWeaponLevel,
  WEAPON_LEVEL_BY_TIER,
  OFF_HAND_LIFE_LAST_ROW,
};
