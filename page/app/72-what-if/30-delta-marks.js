// How a what-if change is shown on a tile or a switch: the change as a signed percent of the focus
// with one decimal (the absolute change when the focus is 0), the absolute change in the card's
// own scale for hover and focus, and whether it is better, worse or no change. The marks are data
// attributes that the style sheet draws, so the element's own text and classes stay as they were.

var _WHAT_IF_ABSOLUTE = lazyNumberFormat({ maximumFractionDigits: 2 });

var WHAT_IF_VERDICTS = ['worse', 'same', 'better']; // by focusVerdict + 1

function _signOf(n) {
  return n > 0 ? '+' : n < 0 ? '-' : '±';
}

// The absolute change as the focus's card shows numbers (×100 for the damage-reduction shares).
function whatIfAbsoluteText(delta, focus) {
  const shown = delta * focusDefinition(focus).scale;
  return _signOf(shown) + _WHAT_IF_ABSOLUTE.format(Math.abs(shown));
}

// The change in percent of the focus before it, one decimal, rounded half up: "+3.2%", "-0.4%",
// "±0%" for no change; the absolute change when there is no percent of a focus of 0.
function whatIfChangeText(before, delta, focus) {
  if (delta === 0) return '±0%';
  const percent = focusPercent(before, delta);
  if (percent === null) return whatIfAbsoluteText(delta, focus);
  const tenths = Math.round(Math.abs(percent) * 10) / 10;
  return _signOf(delta) + tenths.toFixed(1) + '%';
}

// Marks `el` with one option's change: data-delta (the change itself), its texts and its verdict.
function markWhatIf(el, before, row, focus) {
  el.dataset.delta = String(row.delta);
  el.dataset.deltaText = whatIfChangeText(before, row.delta, focus);
  el.dataset.deltaAbs = whatIfAbsoluteText(row.delta, focus);
  el.dataset.deltaVerdict = WHAT_IF_VERDICTS[focusVerdict(row.delta, focus) + 1];
}

// Marks `el` as waiting for its change.
function markWhatIfPending(el) {
  delete el.dataset.delta;
  delete el.dataset.deltaText;
  delete el.dataset.deltaAbs;
  el.dataset.deltaVerdict = 'pending';
}
