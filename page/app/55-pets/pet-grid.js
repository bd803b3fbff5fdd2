// The pet compendium grid: one checkbox per pet, rows by element, columns by tier, and the
// selection handlers (single pet, collection quick select, clear). Pet names are outside
// text, so every name goes in as text, never as markup.

// Selected pet names (name → true); saved with the state as its list of names.
var selectedPets = {};

// The word shown for each bonus key in a pet's tooltip; a key without a word shows itself.
const PET_STAT_WORDS = {
  meleeAtk: '近战物理攻击', rangedAtk: '远程物理攻击', magicAtk: '魔法攻击', armor: '护甲',
  resistance: '抗性', magicDmgReduce: '受到魔法伤害', physDmgReduce: '受到物理伤害',
  magicDmgDealt: '造成魔法伤害', physDmgDealt: '造成物理伤害',
};

// The one-character tier badge and its colour class.
const PET_TIER_BADGES = {
  '初级': { text: '初', cls: 'pet-badge-common' },
  '高级': { text: '高', cls: 'pet-badge-advanced' },
  '珍稀': { text: '珍', cls: 'pet-badge-rare' },
};

function petTooltip(pet) {
  const word = Object.prototype.hasOwnProperty.call(PET_STAT_WORDS, pet.stat) ? PET_STAT_WORDS[pet.stat] : pet.stat;
  return pet.name + ' ' + word + ' +' + pet.value;
}

function gridCell(className, text) {
  const cell = document.createElement('div');
  cell.className = className;
  if (text !== undefined) cell.textContent = text;
  return cell;
}

// One pet: its checkbox, name and tier badge inside a label that carries the highlight.
function buildPetLabel(pet, tier, multi) {
  const label = document.createElement('label');
  label.className = multi ? 'pet-label pet-label-multi' : 'pet-label';
  if (selectedPets[pet.name]) label.classList.add('pet-selected');
  const box = document.createElement('input');
  box.type = 'checkbox';
  box.setAttribute('data-pet', pet.name);
  box.title = petTooltip(pet);
  box.checked = !!selectedPets[pet.name];
  box.addEventListener('change', () => onPetToggle(pet.name, box.checked));
  label.appendChild(box);
  label.appendChild(document.createTextNode(' ' + pet.name + ' '));
  const badgeInfo = PET_TIER_BADGES[tier];
  if (badgeInfo) {
    const badge = document.createElement('span');
    badge.className = 'pet-badge ' + badgeInfo.cls;
    badge.textContent = badgeInfo.text;
    label.appendChild(badge);
  }
  return label;
}

function buildPetGrid() {
  const grid = getEl('pet-grid');
  if (!grid) return;
  const frag = document.createDocumentFragment();
  frag.appendChild(gridCell('pet-grid-head', '元素'));
  for (const tier of PET_TIERS) frag.appendChild(gridCell('pet-grid-head pet-grid-center', tier));
  for (const element of PET_ELEMENTS) {
    frag.appendChild(gridCell('pet-grid-element', element.icon + ' ' + element.label));
    for (const tier of PET_TIERS) {
      const pets = (PET_COMPENDIUM[tier] || []).filter((p) => p.element === element.key);
      const cell = gridCell('pet-grid-cell pet-grid-center');
      if (!pets.length) cell.textContent = '-';
      for (const pet of pets) cell.appendChild(buildPetLabel(pet, tier, pets.length > 1));
      frag.appendChild(cell);
    }
  }
  grid.textContent = '';
  grid.appendChild(frag);
}

// Ticks every grid checkbox, and highlights its label, exactly for the selected pets.
function syncPetGrid() {
  const grid = getEl('pet-grid');
  if (!grid) return;
  for (const box of grid.querySelectorAll('input[type="checkbox"][data-pet]')) {
    const on = !!selectedPets[box.getAttribute('data-pet')];
    box.checked = on;
    const label = box.closest('label');
    if (label) label.classList.toggle('pet-selected', on);
  }
}

// The pet panel drawn from the selection (the collection list and the summary follow the bonus
// cells, in updatePetBonuses).
function drawPetPanel() {
  syncPetGrid();
}

function describePetChoice(name, checked) {
  const change = emptyChange();
  change.pets.push([name, Boolean(checked)]);
  return change;
}

// Quick select of a collection: the first `count` pets of the tier (of that variant, when one
// is given). When all of them are selected they are unselected, otherwise all are selected.
function describeCollectionChoice(tier, variant, count, view) {
  const taken = [];
  for (const pet of PET_COMPENDIUM[tier] || []) {
    if (taken.length >= count) break;
    if (variant === null || variant === undefined || (pet.variant || 1) === variant) taken.push(pet.name);
  }
  const allSelected = taken.length > 0 && taken.every((name) => view.isPetSelected(name));
  const change = emptyChange();
  for (const name of taken) change.pets.push([name, !allSelected]);
  return change;
}

// The panel's clear: every selected pet unselected, names outside the compendium included.
function describePetsClear(view) {
  const change = emptyChange();
  for (const name of view.selectedPetNames()) change.pets.push([name, false]);
  return change;
}

function onPetToggle(name, checked) {
  onControlChoice(petControlId(name), checked);
}

// `name`: the collection's name, which the step is called by in the undo history.
function selectCollection(tier, variant, count, name) {
  commitBuild(describeCollectionChoice(tier, variant, count, liveBuildView()), '快速选择「' + (name || tier) + '」',
    { source: 'choice', panel: 'pets' });
}

function clearPets() {
  clearPanel('pets');
}
