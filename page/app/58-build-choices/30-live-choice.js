// Choices on the live build: the described change is written (cells through the input batch,
// selections and panel memory at once), the control's panel is drawn from the build, and a change
// that moves the blessing cells, or any change of the pet panel, recomputes the bonus cells and
// the whole build at once, as those have always done.

// Each panel's drawing from the build.
var PANEL_DRAWS = {
  monster: () => drawMonsterPanel(),
  equipment: () => drawEquipmentPanel(),
  spirit: () => drawSpiritPanel(),
  buffs: () => drawBuffPanel(),
  ring: () => drawRingPanel(),
  pets: () => drawPetPanel(),
};

function drawPanel(panel) {
  PANEL_DRAWS[panel]();
}

function drawAllPanels() {
  for (const panel of Object.keys(PANEL_DRAWS)) drawPanel(panel);
}

function setSelection(selection, name, on) {
  if (on) selection[name] = true;
  else delete selection[name];
}

// Writes a change into the live build and the panels' memory; nothing is drawn or recomputed.
function writeLiveChange(change) {
  for (const [cellId, value] of change.cells) setInput(cellId, value);
  for (const [itemCell, on] of change.blessings) setSelection(blessedSlots, itemCell, on);
  for (const [name, on] of change.pets) setSelection(selectedPets, name, on);
  for (const [kind, key, value] of change.memory) rememberInPanels(kind, key, value);
}

function applyLiveChange(change, panel) {
  writeLiveChange(change);
  drawPanel(panel);
  if (changeMovesBlessings(change)) updateBlessings();
  if (change.pets.length || panel === 'pets') updatePetBonuses();
}

// The change handler of every control of the panels.
function onControlChoice(controlId, value) {
  const panel = panelOfControl(controlId);
  if (!panel) throw new Error('no panel binds the control ' + controlId);
  runUpdateAction('choice', () => applyLiveChange(describeChoice(controlId, value, liveBuildView()), panel), { control: controlId });
}

// A panel's clear button.
function clearPanel(panel) {
  runUpdateAction('clear', () => applyLiveChange(describePanelClear(panel, liveBuildView()), panel),
    { label: '清除「' + PANEL_CAPTIONS[panel] + '」' });
}
