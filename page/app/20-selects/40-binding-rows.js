// Binding rows: each input panel lists its controls in one table, a row per control, and every
// part of the page that builds, draws, clears, saves or restores a control reads that row.
//
// Row fields (only `cell` and `caption` are always present):
//   control      element id ('sel_K13'); absent for a persisted cell that no control writes
//   cell         the cell the control writes, in full ('0_K13'); null for a blessing switch
//   caption      the text of the control's label (or what the cell holds, for a cell without control)
//   options      where the control's options come from (the option sources below)
//   convert      how the control's shown value becomes its cell value: 'text' (the default), 'level'
//                (a whole number, the placeholder giving 0) or 'number' (a number input)
//   choice       the rule of a choice that does more than write its own cell (describeChoice)
//   start        the value written into the cell at start-up, when it has one; startAt: its place
//                in that batch
//   savedAt      the cell's place in a saved record (PERSIST_CELLS), when it is saved
//   cleared      true when the panel's clear button empties it
//   spiritNames  option value → spirit name shown after it (values stay plain)

// Option sources. Those down to the sheet range are built by the shared builders; a static list
// fills a control of the page's markup; a dependent list is rebuilt by its panel from the build.
function fixedOptions(texts) {
  return { kind: 'fixed', texts };
}
function tableOptions(tableKey) {
  return { kind: 'table', tables: [tableKey] };
}
function multiTableOptions(tableKeys, placeholder) {
  return placeholder ? { kind: 'tables', tables: tableKeys, placeholder } : { kind: 'tables', tables: tableKeys };
}
function spiritEquipmentOptions(tables) {
  return { kind: 'spiritEquipment', tables };
}
function numberInputOptions(defaultValue) {
  return { kind: 'number', defaultValue };
}
function sheetColumnOptions(column) {
  return { kind: 'sheetColumn', column };
}
function sheetRangeOptions(firstRow, lastRow, column) {
  return { kind: 'sheetRange', firstRow, lastRow, column };
}
// Placeholder "请选择" then the texts, filled into a control of the page's markup.
function staticOptions(texts) {
  return { kind: 'static', texts };
}
// A list rebuilt from another choice of the build (the boss list from the attack level, …).
// `everyValue(row)` lists every value the list can ever offer, whatever the other choices;
// `within` ({ cell, lists() → { value of cell: [values] } }), when given, the list for each value
// of the cell it follows.
function dependentOptions(description, everyValue, within) {
  return within ? { kind: 'dependent', description, everyValue, within } : { kind: 'dependent', description, everyValue };
}

// How a shown value becomes a cell value (cellValue) and back (shown).
var CONTROL_VALUE_RULES = {
  text: { cellValue: inputCellValue, shown: (value) => String(value) },
  level: { cellValue: (shown) => parseInt(shown, 10) || 0, shown: (value) => (value === 0 ? '' : String(value)) },
  number: { cellValue: numberInputCellValue, shown: (value) => String(value) },
};

// A control's text as the workbook cell wants it: "" stays "" (the "请选择" row of the lookups, which
// the number 0 would not find), numeric text becomes its number, any other text stays text.
function inputCellValue(value) {
  if (value === '') return '';
  const n = Number(value);
  return Number.isNaN(n) ? value : n;
}

// A number input's entry: the number it reads as, or 0 when it is empty or unreadable.
function numberInputCellValue(value) {
  const text = String(value).trim();
  const n = Number(text);
  return text === '' || Number.isNaN(n) ? 0 : n;
}

function controlValueRule(row) {
  return CONTROL_VALUE_RULES[row.convert || 'text'];
}

// The cell value a choice of `shown` in the row's control writes.
function rowCellValue(row, shown) {
  return controlValueRule(row).cellValue(shown);
}

function isEmptyCellValue(value) {
  return value === undefined || value === null || value === '';
}

// A select shows its empty item, or its first item when it has none (the battle effects show
// "未触发"); a number input is emptied.
function showNothingChosen(el) {
  if (el.tagName !== 'SELECT') {
    el.value = '';
    return;
  }
  if (selectHasOption(el, '')) el.value = '';
  else el.selectedIndex = el.options.length ? 0 : -1;
}

// Shows a cell value in a control. A control that already shows that value, whatever the spelling
// ("12" for 12, a relative "灵咒" level), is left as it is; an empty control is spelt again (a
// number input emptied by a clear shows 0 again when its cell holds 0); an empty cell clears the
// control; a value the select does not offer leaves it with nothing chosen.
function drawControlValue(controlId, value, rule) {
  const el = getEl(controlId);
  if (!el) return;
  if (isEmptyCellValue(value)) {
    showNothingChosen(el);
    return;
  }
  if (el.value !== '' && rule.cellValue(el.value) === value) return;
  el.value = rule.shown(value);
}

function drawBoundControl(row, value) {
  if (row.control) drawControlValue(row.control, value, controlValueRule(row));
}

// Every plain row of a panel shows its cell.
function drawBoundRows(rows) {
  for (const row of rows) if (row.control && row.cell && !row.choice) drawBoundControl(row, reg.get(row.cell));
}

// The options a row's select is built with, as { value, text } (the placeholder first); null for
// a number input or a list its panel rebuilds from the build.
function rowOptionItems(row) {
  const options = row.options;
  switch (options.kind) {
    case 'fixed':
      return textOptionItems(options.texts);
    case 'static':
      return textOptionItems([''].concat(options.texts));
    case 'table':
      return tableOptionItems(options.tables[0]);
    case 'tables':
      return multiTableOptionItems(options.tables);
    case 'spiritEquipment':
      return spiritEquipmentOptionItems(options.tables);
    case 'sheetColumn':
      return sheetOptionItems(options.column);
    case 'sheetRange':
      return rangeOptionItems(options.firstRow, options.lastRow, options.column);
    default:
      return null;
  }
}

// Builds the control of a row into `container` with the shared builders, in row order.
function buildBoundControl(row, container) {
  const items = rowOptionItems(row);
  if (row.options.kind === 'number') {
    addNumberInput(container, row.caption, row.control, row.cell, row.options.defaultValue);
  } else if (items) {
    _addBoundSelect(container, row.caption, row.control, row.cell, items);
  } else {
    throw new Error('no builder for the options of ' + row.control);
  }
  if (row.spiritNames) applySpiritNames(row.control, row.spiritNames);
}

// Builds the controls of `rows` into `container` (an element or its id; nothing when it is missing).
function buildBoundRows(rows, container) {
  const box = typeof container === 'string' ? getEl(container) : container;
  if (!box) return;
  for (const row of rows) if (row.control) buildBoundControl(row, box);
}

// [control, cell] of every row the panel's clear empties, in screen order.
function clearPairsOf(rows) {
  return rows.filter((row) => row.cleared && row.control && row.cell).map((row) => [row.control, row.cell]);
}
