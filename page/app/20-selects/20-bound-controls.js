// Builders of labelled controls bound to one sheet-0 cell (id "sel_" + column and row).
// Each appends an input group (label, control) to its container in call order.

function _containerEl(container) {
  return typeof container === 'string' ? getEl(container) : container;
}

function _appendInputGroup(container, caption, control) {
  const group = document.createElement('div');
  group.className = 'input-group';
  const label = document.createElement('label');
  label.textContent = caption;
  label.htmlFor = control.id;
  group.appendChild(label);
  group.appendChild(control);
  container.appendChild(group);
  return control;
}

// A bound select from {value, text} options; its change writes the cell through onInputChange.
// The handler is the `onchange` property, so a panel that converts the value itself (the spirit
// level) replaces it instead of writing the cell a second time.
function _addBoundSelect(container, caption, controlId, cellId, options) {
  const box = _containerEl(container);
  if (!box) return null;
  const select = document.createElement('select');
  select.id = controlId;
  select.appendChild(optionsFragment(optionItemPairs(options)));
  select.onchange = () => onInputChange(cellId, select.value);
  return _appendInputGroup(box, caption, select);
}

// Options of a text list: the empty text shows the placeholder.
function textOptionItems(texts) {
  return texts.map((t) => ({ value: t, text: t === '' ? PLACEHOLDER_TEXT : t }));
}

// Options of one lookup table's row keys, and of several tables' (the ring's default row left out).
function tableOptionItems(tableKey) {
  return textOptionItems(tableOptionTexts([tableKey], ['请选择']));
}

function multiTableOptionItems(tableKeys) {
  return textOptionItems(tableOptionTexts(tableKeys, ['请选择', '无戒指默认值']));
}

// Spirit equipment tables list the base choices first, then one row per equipment level; level rows
// are shown as "<level>级-<text>" (level counted from 0 in each table), values stay the plain text.
// `tables`: list of [table key, number of base rows].
function spiritEquipmentOptionItems(tables) {
  const options = [{ value: '', text: PLACEHOLDER_TEXT }];
  const taken = new Set();
  for (const [tableKey, baseRows] of tables) {
    tableRowKeyTexts(tableKey).forEach((text, position) => {
      if (text === '' || taken.has(text) || text.length >= TABLE_OPTION_MAX) return;
      taken.add(text);
      if (position < baseRows) {
        if (text !== '请选择' && text !== '无戒指默认值') options.push({ value: text, text: text });
      } else {
        options.push({ value: text, text: position - baseRows + '级-' + text });
      }
    });
  }
  return options;
}

function addSelect(container, caption, controlId, cellId, texts) {
  return _addBoundSelect(container, caption, controlId, cellId, textOptionItems(texts));
}

function addTableDropdown(container, caption, controlId, cellId, tableKey) {
  return _addBoundSelect(container, caption, controlId, cellId, tableOptionItems(tableKey));
}

function addMultiTableDropdown(container, caption, controlId, cellId, tableKeys) {
  return _addBoundSelect(container, caption, controlId, cellId, multiTableOptionItems(tableKeys));
}

function addSpiritEquipDropdown(container, caption, controlId, cellId, tables) {
  return _addBoundSelect(container, caption, controlId, cellId, spiritEquipmentOptionItems(tables));
}

// A number input; an empty or unreadable entry writes 0. Like the selects it writes its cell
// through onInputChange, which passes a number through unchanged.
function addNumberInput(container, caption, controlId, cellId, defaultValue) {
  const box = _containerEl(container);
  if (!box) return null;
  const input = document.createElement('input');
  input.type = 'number';
  input.step = 'any';
  input.id = controlId;
  input.style.width = '100px';
  input.value = String(defaultValue);
  input.addEventListener('change', () => {
    const text = input.value.trim();
    const n = Number(text);
    onInputChange(cellId, text === '' || Number.isNaN(n) ? 0 : n);
  });
  return _appendInputGroup(box, caption, input);
}

// Appends the spirit's name to the shown text of the options it belongs to; values stay plain.
function applySpiritNames(selectId, names) {
  const select = getEl(selectId);
  if (!select) return;
  for (const option of select.options) {
    if (Object.prototype.hasOwnProperty.call(names, option.value)) option.textContent = option.value + '-' + names[option.value];
  }
}
