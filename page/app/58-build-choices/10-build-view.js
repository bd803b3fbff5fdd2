// A build as the choice rules see it: a read-only view of its cells, its blessed slots and pets,
// and what the panels remember beside it (the previous item of each slot, the tier its
// enchantment levels are read against). The live view reads the page; a view of any other
// build is made from plain data (makeBuildView), so a what-if is judged by the same rules.

// What the input panels remember beside the build. The tier of each enchantment is kept in
// attrCellTierMap, which the enchantment handler has always read.
var panelMemory = {
  previousItem: {}, // item cell → the item its select last took: the same item again keeps its enchantment
  listSource: {}, // select id → the source its dependent option list shows (set by choices, clears, restores)
  attributeHidden: {}, // enchantment cell → true while the enchantment kept from a removed item is not shown
};

function panelMemoryOf(kind, key) {
  if (kind === 'enchantTier') return Object.prototype.hasOwnProperty.call(attrCellTierMap, key) ? attrCellTierMap[key] : undefined;
  const memory = panelMemory[kind];
  return Object.prototype.hasOwnProperty.call(memory, key) ? memory[key] : undefined;
}

function rememberInPanels(kind, key, value) {
  if (kind === 'enchantTier') attrCellTierMap[key] = value;
  else panelMemory[kind][key] = value;
}

// Names marked in a selection object (selectedPets, blessedSlots), in the order they were marked.
function selectedNames(selection) {
  return Object.keys(selection).filter((name) => selection[name]);
}

function isSelected(selection, name) {
  return Object.prototype.hasOwnProperty.call(selection, name) && Boolean(selection[name]);
}

// A cell value as a control's text: "" for an absent or null cell.
function cellValueText(value) {
  return value === undefined || value === null ? '' : String(value);
}

function cellText(cellId) {
  return cellValueText(reg.get(cellId));
}

// Writes [cell, value] pairs straight into the live registry (no batch, no evaluation).
function writeCellValues(pairs) {
  for (const [cellId, value] of pairs) reg.set(cellId, value);
}

// A read-only build view from plain data:
//   cell(id)              → the cell's value (from `source.cell`, a function of the id)
//   isBlessed(itemCell)   → whether the slot's blessing is on (`source.blessedSlots`, item cells)
//   blessedItemCells()    → the blessed item cells
//   selectedPetNames()    → the selected pets (`source.selectedPets`, names in selection order)
//   isPetSelected(name)
//   previousItem(itemCell) → the item the slot's select last took, or null (`source.previousItems`)
//   enchantTier(attrCell)  → the tier its 灵咒 levels are read against, or null (`source.enchantTiers`)
function makeBuildView(source) {
  const blessed = new Set(source.blessedSlots || []);
  const pets = Array.from(new Set(source.selectedPets || []));
  const petSet = new Set(pets);
  const previousItems = { ...(source.previousItems || {}) };
  const enchantTiers = { ...(source.enchantTiers || {}) };
  const own = (map, key) => Object.prototype.hasOwnProperty.call(map, key);
  return Object.freeze({
    cell: (id) => source.cell(id),
    isBlessed: (itemCell) => blessed.has(itemCell),
    blessedItemCells: () => Array.from(blessed),
    selectedPetNames: () => pets.slice(),
    isPetSelected: (name) => petSet.has(name),
    previousItem: (itemCell) => (own(previousItems, itemCell) && previousItems[itemCell] ? previousItems[itemCell] : null),
    enchantTier: (attrCell) => (own(enchantTiers, attrCell) && enchantTiers[attrCell] ? enchantTiers[attrCell] : null),
  });
}

// The live build: the registry, the page's selections and the panels' memory, read afresh.
function liveBuildView() {
  return makeBuildView({
    cell: (id) => reg.get(id),
    blessedSlots: selectedNames(blessedSlots),
    selectedPets: selectedNames(selectedPets),
    previousItems: panelMemory.previousItem,
    enchantTiers: attrCellTierMap,
  });
}

// The view of the build after `change`, for judging a choice that follows another. Its cells hold
// what the live build would (an emptied cell its start value, settledCellValue).
function buildViewAfter(view, change) {
  handOverBuildInputCells();
  const cells = new Map(change.cells.map(([id, value]) => [id, settledCellValue(id, value)]));
  const blessed = new Set(view.blessedItemCells());
  for (const [itemCell, on] of change.blessings) on ? blessed.add(itemCell) : blessed.delete(itemCell);
  const pets = view.selectedPetNames();
  for (const [name, on] of change.pets) {
    if (on && !pets.includes(name)) pets.push(name);
    if (!on && pets.includes(name)) pets.splice(pets.indexOf(name), 1);
  }
  const previousItems = {};
  const enchantTiers = {};
  for (const slot of EQUIP_SLOTS) {
    previousItems[slot.itemCell] = view.previousItem(slot.itemCell);
    enchantTiers[slot.attrCell] = view.enchantTier(slot.attrCell);
  }
  for (const [kind, key, value] of change.memory) {
    if (kind === 'previousItem') previousItems[key] = value;
    if (kind === 'enchantTier') enchantTiers[key] = value;
  }
  return makeBuildView({
    cell: (id) => (cells.has(id) ? cells.get(id) : view.cell(id)),
    blessedSlots: blessed,
    selectedPets: pets,
    previousItems,
    enchantTiers,
  });
}
