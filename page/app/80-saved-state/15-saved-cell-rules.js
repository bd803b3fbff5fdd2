// What each saved cell can hold, derived from the panels' binding tables and option sources and
// handed to the model's record reader once at load (a model worker gets the same in its source).

// The rule of a cell a control writes: the item selects show any stored item, a number input
// (T级添加, which takes decimals and has no limits) any finite number, every other control the
// values its lists can ever offer.
function boundCellRule(row) {
  if (row.choice === 'item') return { text: STATE_TEXT_MAX_LENGTH };
  if (row.options.kind === 'number') return { number: [-Number.MAX_VALUE, Number.MAX_VALUE] };
  const rule = { choices: rowChoiceValues(row) };
  const within = row.options.within;
  if (within) {
    const sources = within.lists();
    const lists = {};
    for (const key of Object.keys(sources)) {
      lists[key] = sources[key].map((text) => rowCellValue(row, text)).filter((value) => value !== '' && value !== 0);
    }
    rule.within = { cell: within.cell, lists };
  }
  return rule;
}

// A saved cell no control writes: a formula's result, or else only the workbook's own value.
function unboundCellRule(cellId) {
  if (ALL_FORMULAS.some((formula) => formula.id === cellId)) return { derived: true };
  const value = initialCellValue(cellId);
  return { fixed: value === undefined ? null : value };
}

function savedCellRule(cellId) {
  const control = boundControlOfCell(cellId);
  return control ? boundCellRule(bindingOfControl(control)) : unboundCellRule(cellId);
}

var _savedCellRulesMade = null;

// The rules of every saved cell in record order and the item cells that carry a blessing switch
// (defineSavedCellRules); made once, when first asked for.
function savedCellRules() {
  if (!_savedCellRulesMade) {
    _savedCellRulesMade = {
      cells: PERSIST_CELLS.map((cellId) => [cellId, savedCellRule(cellId)]),
      blessings: Object.values(PANEL_BINDINGS).flat().filter((row) => row.blessing).map((row) => row.blessing),
    };
  }
  return _savedCellRulesMade;
}

defineSavedCellRules(savedCellRules);
