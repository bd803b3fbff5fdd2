// Builds every input panel once at page start, in screen order; later panels plug in by name.

function populateDropdowns() {
  const levelRow = MONSTER_BINDINGS[0];
  populateStaticOptions(levelRow.control, levelRow.options.texts);
  rememberInitialMonsterLists();
  buildEquipmentDropdowns();
  updateTierDisplay();
  buildSpiritDropdowns();
  buildBuffDropdowns();
  buildRingDropdowns();
  buildStatCards();
  initPresetRename();
  buildPetGrid();
}
