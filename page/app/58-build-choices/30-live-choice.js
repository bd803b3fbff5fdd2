// Choices on the live build: the described change goes through commitBuild, which writes it,
// draws the panels it touches and evaluates what it reaches, as one player action.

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

// The change handler of every control of the panels.
function onControlChoice(controlId, value) {
  const panel = panelOfControl(controlId);
  if (!panel) throw new Error('no panel binds the control ' + controlId);
  commitBuild(describeChoice(controlId, value, liveBuildView()), null, { source: 'choice', control: controlId, panel });
}

// A panel's clear button.
function clearPanel(panel) {
  commitBuild(describePanelClear(panel, liveBuildView()), '清除「' + PANEL_CAPTIONS[panel] + '」', { source: 'clear', panel });
}
