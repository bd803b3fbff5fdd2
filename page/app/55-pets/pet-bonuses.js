// Active pet bonuses and unlocked collections from the selection: the fourteen 0_PET_ cells,
// the collection list with its quick-select buttons and the summary line.

// Within a tier each stat counts once, for the first selected pet in list order; the counted
// pets of each variant unlock that variant's collection.
function computePetBonuses() {
  const stats = { hp: 0, meleeAtk: 0, rangedAtk: 0, magicAtk: 0, armor: 0, resistance: 0,
    magicDmgReduce: 0, physDmgReduce: 0, magicDmgDealt: 0, physDmgDealt: 0 };
  const counters = {};
  for (const tier of PET_TIERS) {
    counters[tier] = { 1: 0, 2: 0 };
    const counted = new Set();
    for (const pet of PET_COMPENDIUM[tier] || []) {
      if (!selectedPets[pet.name] || counted.has(pet.stat)) continue;
      counted.add(pet.stat);
      stats[pet.stat] = (stats[pet.stat] || 0) + pet.value;
      counters[tier][pet.variant || 1] += 1;
    }
  }
  const collTotals = { allDmgDealt: 0, meleeAtkPct: 0, magicAtkPct: 0, critDmg: 0 };
  const collections = COLLECTION_BONUSES.map((coll) => {
    const tierCounts = counters[coll.reqTier] || { 1: 0, 2: 0 };
    const count = tierCounts[coll.reqVariant || 1] || 0;
    const unlocked = count >= coll.reqCount;
    if (unlocked) {
      for (const [key, value] of collectionBonusEntries(coll.bonuses)) {
        collTotals[key] = (collTotals[key] || 0) + value;
      }
    }
    return { coll, count, unlocked };
  });
  return { stats, collTotals, collections };
}

// A collection's bonuses as [key, value] pairs, whether listed as pairs, as records or as a map.
function collectionBonusEntries(bonuses) {
  if (!bonuses) return [];
  if (!Array.isArray(bonuses)) return Object.entries(bonuses);
  return bonuses.map((b) => (Array.isArray(b) ? b : [b.key !== undefined ? b.key : b.stat, b.value]));
}

// Writes the fourteen pet cells straight into the registry (no batch, no evaluation); the
// comparison calls this on its own.
function writePetBonusCells() {
  const result = computePetBonuses();
  const s = result.stats;
  const c = result.collTotals;
  reg.set('0_PET_HP', s.hp);
  reg.set('0_PET_MELEE_ATK', s.meleeAtk);
  reg.set('0_PET_RANGED_ATK', s.rangedAtk);
  reg.set('0_PET_MAGIC_ATK', s.magicAtk);
  reg.set('0_PET_ARMOR', s.armor);
  reg.set('0_PET_RESISTANCE', s.resistance);
  reg.set('0_PET_MAGIC_DMG_REDUCE', s.magicDmgReduce);
  reg.set('0_PET_PHYS_DMG_REDUCE', s.physDmgReduce);
  reg.set('0_PET_MAGIC_DMG_DEALT', s.magicDmgDealt);
  reg.set('0_PET_PHYS_DMG_DEALT', s.physDmgDealt);
  reg.set('0_PET_COLL_ALL_DMG', c.allDmgDealt);
  reg.set('0_PET_COLL_MELEE_ATK_PCT', c.meleeAtkPct);
  reg.set('0_PET_COLL_MAGIC_ATK_PCT', c.magicAtkPct);
  reg.set('0_PET_COLL_CRIT_DMG', c.critDmg);
  return result;
}

// A number in its shortest decimal form, without binary noise from the sums (5.0325, not 5.0325000000000006).
function shortDecimal(n) {
  return String(Number(n.toPrecision(12)));
}

// Summary parts in fixed order, only for totals above 0.
const PET_SUMMARY_PARTS = [
  ['stats', 'hp', '生命值+', ''], ['stats', 'meleeAtk', '近战物攻+', ''], ['stats', 'rangedAtk', '远程物攻+', ''],
  ['stats', 'magicAtk', '远程魔攻+', ''], ['stats', 'armor', '护甲+', ''], ['stats', 'resistance', '抗性+', ''],
  ['stats', 'magicDmgReduce', '受到魔法伤害-', '%'], ['stats', 'physDmgReduce', '受到物理伤害-', '%'],
  ['stats', 'magicDmgDealt', '造成魔法伤害+', '%'], ['stats', 'physDmgDealt', '造成物理伤害+', '%'],
  ['collTotals', 'allDmgDealt', '收藏:造成伤害+', '%'], ['collTotals', 'meleeAtkPct', '收藏:近战物攻+', '%'],
  ['collTotals', 'magicAtkPct', '收藏:远程魔攻+', '%'], ['collTotals', 'critDmg', '收藏:暴击伤害+', '%'],
];

function petSummaryText(result) {
  const parts = [];
  for (const [group, key, prefix, suffix] of PET_SUMMARY_PARTS) {
    const value = result[group][key];
    if (value > 0) parts.push(prefix + shortDecimal(value) + suffix);
  }
  return parts.length ? '当前加成: ' + parts.join(' | ') : '未选择跟宠';
}

function renderCollectionList(collections) {
  const box = getEl('collection-bonuses');
  if (!box) return;
  const frag = document.createDocumentFragment();
  const head = document.createElement('b');
  head.textContent = '组合收藏:';
  frag.appendChild(head);
  for (const { coll, count, unlocked } of collections) {
    const line = document.createElement('div');
    line.className = unlocked ? 'collection-line collection-unlocked' : 'collection-line collection-locked';
    line.textContent = (unlocked ? '✔ ' : '○ ') + coll.name + ' (' + Math.min(count, coll.reqCount) + '/' + coll.reqCount + ')';
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'collection-quick-btn';
    button.textContent = '快速选择';
    const variant = coll.reqVariant === undefined ? null : coll.reqVariant;
    button.addEventListener('click', () => selectCollection(coll.reqTier, variant, coll.reqCount));
    line.appendChild(button);
    frag.appendChild(line);
  }
  box.textContent = '';
  box.appendChild(frag);
}

function updatePetBonuses() {
  const result = writePetBonusCells();
  renderCollectionList(result.collections);
  const summary = getEl('pet-summary');
  if (summary) summary.textContent = petSummaryText(result);
  evaluateAllFull();
  updateDisplay();
  if (typeof window._saveCalcState === 'function') window._saveCalcState();
}
