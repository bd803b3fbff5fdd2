// Shared clearing of a panel: each control back to nothing chosen and "" into its cell.

// `pairs` lists [control id, cell id]. A select without an empty item (the battle effects) goes
// back to its first item; a number input is left empty. One recalculation follows the batch.
function clearBoundControls(pairs) {
  for (const [controlId, cellId] of pairs) {
    const el = getEl(controlId);
    if (el) {
      if (el.tagName === 'SELECT') {
        if (selectHasOption(el, '')) el.value = '';
        else el.selectedIndex = el.options.length ? 0 : -1;
      } else {
        el.value = '';
      }
    }
    setInput(cellId, '');
  }
}
