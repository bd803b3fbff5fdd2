// Start-up of the page once the document is parsed: build every control, compute the workbook,
// write the start values, restore the saved build, redraw, and only then fade the page in.

// Start values of input cells whose workbook values (such as "无主要属性") are not choices, in
// the order of their rows' startAt; they go into one input batch, flushed 50 ms later, after the
// restore has put the saved values in place.
var START_INPUT_VALUES = rowsInOrderOf('startAt').map((row) => [row.cell, row.start]);
// Blessing totals start at 0; the restore recomputes them from the saved blessed slots.
var START_BLESSING_CELLS = BLESSING_BONUS_CELLS.map(([cellId]) => cellId);

function onPageReady() {
  try {
    runUpdateAction('startup', () => {
      populateDropdowns();
      initCs(); // after every generated select exists
      initDungeonSelectors();
      updatePetBonuses();
      recalculateLive(UPDATE_REDRAW, 'startup');
      for (const [cellId, value] of START_INPUT_VALUES) setInput(cellId, value);
      for (const cellId of START_BLESSING_CELLS) reg.set(cellId, 0);
      updatePresetIndicators();
      if (loadCalcState()) {
        updatePetBonuses();
        recalculateLive(UPDATE_REDRAW, 'startup');
      }
    });
  } finally {
    // Shown even when a step failed, so the error banner is seen instead of an empty window.
    document.body.style.opacity = '1';
  }
}

document.addEventListener('DOMContentLoaded', onPageReady);
