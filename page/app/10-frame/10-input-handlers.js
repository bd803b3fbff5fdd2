// The two generic change handlers of bound controls and the repeat lock of preset application.

var PRESET_REPEAT_LOCK_MS = 500;

// A control's text as the workbook cell wants it: "" stays "" (the "请选择" row of the lookups, which
// the number 0 would not find), numeric text becomes its number, any other text stays text.
function onInputChange(cellId, value) {
  if (value === '') {
    setInput(cellId, '');
    return;
  }
  const n = Number(value);
  setInput(cellId, Number.isNaN(n) ? value : n);
}

// Equipment attribute selects offer "灵咒" levels relative to the item's tier (Ⅲ = the tier itself);
// the cell holds the absolute level while the select keeps showing the relative choice.
function onAttrChange(attrCell, attrSelectId, rawValue) {
  let stored = rawValue;
  const tier = typeof attrCellTierMap !== 'undefined' && attrCellTierMap ? attrCellTierMap[attrCell] : null;
  if (typeof rawValue === 'string' && rawValue.startsWith('灵咒') && tier) {
    const tierNum = parseInt(String(tier).replace('t', ''), 10);
    const effective = tierNum + romanToNum(rawValue.slice('灵咒'.length)) - 3;
    if (effective >= 1 && effective <= 10) stored = '灵咒' + rome[effective];
  }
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
