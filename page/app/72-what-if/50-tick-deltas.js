// What-if on the pet boxes and the blessing switches: each shows the change that ticking or
// unticking it would make to the focus. Worked out once the player has begun using the page (so
// start-up does no more than before), again after every build change and focus change, one switch
// after another between which the page runs.

var TICK_DELTAS_DELAY_MS = 200; // after the last build change of a burst

let _tickDeltasWanted = false;
let _tickDeltasTimer = null;
let _tickDeltasRun = 0;

// [control id, the label that shows the change, the box] of every pet box and shown blessing switch.
function whatIfTickControls() {
  const out = [];
  for (const box of document.querySelectorAll('#pet-grid input[data-pet]')) {
    out.push([petControlId(box.dataset.pet), box.closest('label') || box, box]);
  }
  for (const slot of EQUIP_SLOTS) {
    if (!slot.blessBox) continue;
    const box = getEl(slot.blessBox);
    const label = getEl('lbl_' + slot.blessBox);
    if (box && label && label.style.display !== 'none') out.push([slot.blessBox, label, box]);
  }
  return out;
}

// Marks every switch with the change of flipping it; a newer run (or build change) ends this one.
async function refreshTickDeltas() {
  const run = ++_tickDeltasRun;
  const focus = currentFocusKey();
  let sliceStart = performance.now();
  for (const [controlId, label, box] of whatIfTickControls()) {
    if (performance.now() - sliceStart > WHAT_IF_SLICE_MS) {
      await whatIfNextSlice();
      sliceStart = performance.now();
    }
    if (run !== _tickDeltasRun) return;
    const result = await whatIfOf(controlId, focus);
    if (run !== _tickDeltasRun) return;
    const row = result.rows[box.checked ? 1 : 0]; // the rows are [tick, untick]
    if (row) markWhatIf(label, result.before, row, focus);
  }
}

function scheduleTickDeltas() {
  if (!_tickDeltasWanted) return;
  _tickDeltasRun++; // a run under way stops at its next step
  if (_tickDeltasTimer !== null) clearTimeout(_tickDeltasTimer);
  _tickDeltasTimer = setTimeout(() => {
    _tickDeltasTimer = null;
    refreshTickDeltas();
  }, TICK_DELTAS_DELAY_MS);
}

function _onFirstPlayerInput() {
  document.removeEventListener('pointerdown', _onFirstPlayerInput, true);
  document.removeEventListener('keydown', _onFirstPlayerInput, true);
  _tickDeltasWanted = true;
  scheduleTickDeltas();
}

document.addEventListener('pointerdown', _onFirstPlayerInput, true);
document.addEventListener('keydown', _onFirstPlayerInput, true);
addUpdateListener((event) => {
  if (event.kind === UPDATE_BUILD) scheduleTickDeltas();
});
addFocusListener(() => scheduleTickDeltas());
