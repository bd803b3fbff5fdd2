// Start-up of the page once the document is parsed: build every control, write the start values,
// restore the saved build, compute the workbook and redraw once, and only then fade the page in.

// Start values of input cells whose workbook values (such as "无主要属性") are not choices, in
// the order of their rows' startAt; written before the restore puts the saved values in place,
// and evaluated with them in start-up's one evaluation.
var START_INPUT_VALUES = rowsInOrderOf('startAt').map((row) => [row.cell, row.start]);
// Blessing totals start at 0; the restore recomputes them from the saved blessed slots.
var START_BLESSING_CELLS = BLESSING_BONUS_CELLS.map(([cellId]) => cellId);

// The start values and the restored build are in place before the one evaluation and the one
// redraw, so the page opens showing its build without computing or drawing states nobody sees
// (the start values change no shown number of the workbook's own state either).
function onPageReady() {
  try {
    runUpdateAction('startup', () => {
      populateDropdowns();
      initCs(); // after every generated select exists
      initDungeonSelectors();
      writeCellValues(START_INPUT_VALUES);
      for (const cellId of START_BLESSING_CELLS) reg.set(cellId, 0);
      updatePresetIndicators();
      loadCalcState();
      drawPetBonuses();
      recalculateLive(UPDATE_BUILD, 'startup');
    });
  } finally {
    // Shown even when a step failed, so the error banner is seen instead of an empty window.
    document.body.style.opacity = '1';
  }
}

document.addEventListener('DOMContentLoaded', onPageReady);
