// What each dependent option list was last built for (the boss list for an attack level, an
// item list for a type, an enchantment list for a type, tier and class), so that drawing a panel
// rebuilds a list only when the build asks for another one. Kept beside the element, not on it.

var optionListSources = new WeakMap(); // select element → source key of its current options

// A source is a small record such as { level: '穿透5' }; equal records give equal keys.
function optionListSourceKey(source) {
  return JSON.stringify(source);
}

function setOptionListSource(select, source) {
  if (select) optionListSources.set(select, optionListSourceKey(source));
}

// Chooses `value`, adding it as its own option when the list lacks it; a list with such an extra
// option is no longer the list of its source, so the next drawing that asks for one rebuilds it.
function chooseDrawnOption(select, value) {
  if (!selectHasOption(select, value)) optionListSources.delete(select);
  chooseAddingOption(select, value);
}

// Rebuilds the options of `selectId` with `rebuild(source)` when the list was built for another
// source. Without a source (nothing chosen yet since the page was built) the list stays.
function drawDependentList(selectId, source, rebuild) {
  if (source === undefined) return;
  const select = getEl(selectId);
  if (!select || optionListSources.get(select) === optionListSourceKey(source)) return;
  rebuild(source);
}

// The list of a panel's clear button (its load-time placeholder only).
var CLEARED_LIST = { cleared: true };
