// The two generic change handlers of bound controls and the repeat lock of preset application.

var PRESET_REPEAT_LOCK_MS = 500;

// The change handler of every control bound to one workbook cell. A control of the input panels
// makes its choice (its cell, and what the choice does besides, then its panel is drawn); any
// other bound control writes its text as the workbook cell wants it (inputCellValue).
function onInputChange(cellId, value) {
  const controlId = boundControlOfCell(cellId);
  if (controlId) {
    onControlChoice(controlId, value);
    return;
  }
  setInput(cellId, inputCellValue(value));
}

// Equipment attribute selects offer "灵咒" levels relative to the item's tier (Ⅲ = the tier itself);
// the cell holds the absolute level while the select keeps showing the relative choice.
function onAttrChange(attrCell, attrSelectId, rawValue) {
  if (boundControlOfCell(attrCell) === attrSelectId) {
    onControlChoice(attrSelectId, rawValue);
    return;
  }
  const tier = typeof attrCellTierMap !== 'undefined' && attrCellTierMap ? attrCellTierMap[attrCell] : null;
  const stored = storedAttrValue(rawValue, tier);
  setInput(attrCell, stored);
  if (stored !== rawValue) {
    const select = getEl(attrSelectId);
    if (select) select.value = rawValue;
  }
}

// Leading-edge lock: the first request applies the preset at once, repeats within 500 ms are dropped.
function applyPresetDebounced(n) {
  if (_presetDebounce) return;
  _presetDebounce = true;
  setTimeout(() => {
    _presetDebounce = false;
  }, PRESET_REPEAT_LOCK_MS);
  applyPreset(n);
}
