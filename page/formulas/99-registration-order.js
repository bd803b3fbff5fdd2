// Runs last in the formulas block: puts each sheet's formula list into registration order, the
// plain text order of the cell ('C17' before 'C3' before 'C51'), with the workbook's two exceptions.
// The order matters: the full evaluation walks it pass after pass until nothing changes.

// Moves the records of `cells` (in that order) to just after `anchor`, or to the end without one.
function _moveFormulasAfter(list, cells, anchor) {
  const moved = [];
  for (const cell of cells) {
    const at = list.findIndex((f) => f.cell === cell);
    if (at >= 0) moved.push(list.splice(at, 1)[0]);
  }
  const anchorAt = anchor === null ? -1 : list.findIndex((f) => f.cell === anchor);
  if (anchorAt >= 0) list.splice(anchorAt + 1, 0, ...moved);
  else list.push(...moved);
}

function sortFormulasInRegistrationOrder(formulas) {
  const byCellText = (a, b) => (a.cell < b.cell ? -1 : a.cell > b.cell ? 1 : 0);
  for (const key of ['sheet0', 'sheet1', 'sheet3']) formulas[key].sort(byCellText);
  // Sheet 0: the two skill multipliers J90 and J91 are evaluated right after C75.
  if (formulas.sheet0.some((f) => f.cell === 'C75')) _moveFormulasAfter(formulas.sheet0, ['J90', 'J91'], 'C75');
  // Sheet 1: N30 and N31 close the damage sheet.
  _moveFormulasAfter(formulas.sheet1, ['N30', 'N31'], null);
}

sortFormulasInRegistrationOrder(FORMULAS);
