// Enchantment ("attribute") lists of the six slots: which kinds and levels an item may carry,
// by weapon type, tier and armour class.

// Rebuilds an attribute list. With a tier only that tier's visible levels are offered; without
// one every level is. Weapons: primary kinds, then (below tier 8) 抗性 and 护甲, then 耐久 Ⅰ–Ⅲ.
// Armour: 无, 抗性, 护甲; "法师" adds the relative 灵咒 levels Ⅰ–Ⅴ and, at tier 4, 灵攻 Ⅰ–Ⅴ.
function updateAttrDropdown(selId, weaponType, tier, armorClass) {
  const sel = getEl(selId);
  if (!sel) return;
  const visible = tier && TIER_VISIBLE_LEVELS[tier] ? TIER_VISIBLE_LEVELS[tier] : null;
  const allowed = (level) => !visible || visible.includes(level);
  const values = [];
  const addLevels = (kind, maxLevel, onlyAllowed) => {
    for (let level = 1; level <= maxLevel; level++) {
      if (!onlyAllowed || allowed(level)) values.push(kind + rome[level]);
    }
  };
  if (weaponType) {
    for (const kind of WEAPON_ATTR_MAP[weaponType] || []) addLevels(kind, 9, true);
    if (tier !== 't8') {
      addLevels('抗性', 9, true);
      addLevels('护甲', 9, true);
    }
    addLevels('耐久', 3, true);
  } else {
    values.push('无');
    addLevels('抗性', 9, true);
    addLevels('护甲', 9, true);
    if (armorClass === '法师') {
      // Relative to the item's tier; onAttrChange stores the absolute level.
      addLevels('灵咒', 5, false);
      if (tier === 't4') addLevels('灵攻', 5, false);
    }
  }
  replaceSelectOptions(sel, [['', '属性']].concat(values.map((v) => [v, v])));
}

// Shows `value` in an attribute select even when its list does not offer it: the level-Ⅹ
// innate enchantments of the "Ⅵ阶" legendary off hands lie above the Ⅸ that lists reach.
function ensureAttrOption(selId, value) {
  const sel = getEl(selId);
  if (!sel || !value) return;
  chooseAddingOption(sel, value);
}

// The attribute a slot's select shows for a stored value. 灵咒 levels are stored absolute (tier
// number + shown level − 3) but offered relative to the tier, so they are turned back here.
function shownAttrForStored(stored, tier) {
  if (typeof stored !== 'string' || !stored.startsWith('灵咒') || !tier) return stored;
  const tierNum = parseInt(tier.slice(1), 10);
  const shown = romanToNum(stored.slice(2)) - tierNum + 3;
  return shown >= 1 && shown <= 5 ? '灵咒' + rome[shown] : stored;
}
