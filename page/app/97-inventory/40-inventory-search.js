// A search over owned pieces only: what the build wears counts as owned beside 我的仓库. Handed to
// the search as `options.owned`; where the search does not take that yet, the items owned nowhere
// are left out of the space and a listed build with an enchantment or a ring, spirit or gem value
// not owned is not listed.

// The owned pieces as the search takes them: 我的仓库 with what the live build wears added.
function ownedForSearch() {
  return mergeInventory(cleanInventory(currentInventory()), inventoryOfRecord(collectCurrentState()));
}

// True when the search's settings take the option `name` (a setting it does not know is refused).
function optimiserTakesOption(name) {
  try {
    optimiserSettings({ [name]: undefined });
    return true;
  } catch (error) {
    if (error.optimiserMessage) return false;
    throw error;
  }
}

// The items of the catalogue no slot owns, to leave out of the space.
function unownedItems(owned) {
  const names = new Set();
  for (const slot of EQUIP_SLOTS) for (const piece of owned.slots[slot.slot]) names.add(piece.item);
  return Object.keys(EQUIPMENT).filter((name) => !names.has(name));
}

// True when every part of `choice` (an option index per part of `space`) sets an owned piece or
// value: a slot's item with its enchantment, a group control's value (or nothing).
function choiceUsesOwned(space, choice, owned) {
  return choice.every((option, p) => {
    const part = space.parts[p];
    const cells = new Map(part.options[option].change.cells);
    if (part.key.startsWith('slot:')) {
      const slot = EQUIP_SLOTS.find((s) => 'slot:' + s.slot === part.key);
      const item = cellValueText(cells.get(slot.itemCell));
      if (!item) return true;
      const stored = cells.get(slot.attrCell);
      const enchant = isEmptyCellValue(stored) ? '' : shownAttrForStored(String(stored), getEquipTier(item));
      return owned.slots[slot.slot].some((piece) => piece.item === item && piece.enchant === enchant);
    }
    const control = part.key.slice('control:'.length);
    const group = INVENTORY_GROUPS.find((g) => _inventoryGroupControls(g).includes(control));
    if (!group) return true; // buffs and potions are bought, not owned
    const value = cells.get(bindingOfControl(control).cell);
    return isEmptyCellValue(value) || owned[group].some((entry) => entry.control === control && entry.value === String(value));
  });
}
