// Active pet bonuses and unlocked collections from the selection: the fourteen 0_PET_ cells,
// the collection list with its quick-select buttons and the summary line.

// The live pet totals: the pure totals of the catalogue over the selected pets.
function computePetBonuses() {
  return petBonusTotals(selectedNames(selectedPets));
}

// Writes the fourteen pet cells straight into the registry (no batch, no evaluation); the
// comparison calls this on its own.
function writePetBonusCells() {
  const result = computePetBonuses();
  writeCellValues(petBonusCellsOf(result));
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
    button.addEventListener('click', () => selectCollection(coll.reqTier, variant, coll.reqCount, coll.name));
    line.appendChild(button);
    frag.appendChild(line);
  }
  box.textContent = '';
  box.appendChild(frag);
}

// The pet cells, the collection list and the summary line from the selection; the caller
// recalculates (start-up does it once for the whole restored build).
function drawPetBonuses() {
  const result = writePetBonusCells();
  renderCollectionList(result.collections);
  const summary = getEl('pet-summary');
  if (summary) summary.textContent = petSummaryText(result);
}

function updatePetBonuses() {
  drawPetBonuses();
  recalculateLive(UPDATE_BUILD, 'pets');
}
