// The values each panel control can put into its cell, as the cell holds them (numeric texts as
// numbers, 灵咒 levels absolute), never the empty choice: every value its lists can ever offer,
// whatever the other choices. A number input offers no list.

// The values of one binding row's control, in the order its lists offer them, each once.
function rowChoiceValues(row) {
  const options = row && row.cell ? row.options : null;
  if (!options || options.kind === 'number') return [];
  const shown = options.kind === 'dependent' ? (options.everyValue ? options.everyValue(row) : [])
    : (rowOptionItems(row) || []).map((item) => item.value);
  const values = new Set();
  for (const text of shown) {
    const value = rowCellValue(row, text);
    if (isRecordValue(value)) values.add(value);
  }
  return Array.from(values);
}

// The values the control writing `cellId` offers; none for a cell no panel control writes.
function cellChoiceValues(cellId) {
  const control = boundControlOfCell(cellId);
  return control ? rowChoiceValues(bindingOfControl(control)) : [];
}
