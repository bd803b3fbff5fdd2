// Builds every input panel once at page start, in screen order; later panels plug in by name.

var SPIRIT_LEVEL_TEXTS = Array.from({ length: 50 }, (_, i) => String(i + 1));

function populateDropdowns() {
  populateStaticOptions('sel_E2', Object.keys(BOSS_LEVELS));
  buildEquipmentDropdowns();
  updateTierDisplay();
  buildSpiritDropdowns();
  populateFromSheet('sel_E7', 'A');
  populateStaticOptions('sel_E8', SPIRIT_LEVEL_TEXTS);
  populateFromRange('sel_E9', 57, 62, 'BC');
  buildBuffDropdowns();
  buildRingDropdowns();
  buildStatCards();
  initPresetRename();
  buildPetGrid();
}
