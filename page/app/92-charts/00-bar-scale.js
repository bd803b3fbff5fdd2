// Bar lengths shared by every chart and by the small bar beside a choice: a value's share of the
// longest bar of its scale, as a fraction 0…1 that the style sheet turns into a width (--f).

// The share of `value` in a scale whose longest bar is `max`, both taken by size; 0 when there is
// nothing to scale (a zero or non-finite scale, a non-finite value).
function barFraction(value, max) {
  if (!Number.isFinite(value) || !Number.isFinite(max) || max === 0) return 0;
  return Math.min(Math.abs(value) / Math.abs(max), 1);
}

// The longest bar of a list: the largest size among its finite values, 0 for none.
function barScaleMax(values) {
  let max = 0;
  for (const v of values) if (Number.isFinite(v) && Math.abs(v) > max) max = Math.abs(v);
  return max;
}

// Which way a change points: 'up' (better, green, to the right), 'down' (red, to the left) or
// 'flat' (no change, grey).
function barDirection(value) {
  if (value > 0) return 'up';
  return value < 0 ? 'down' : 'flat';
}

// A fraction as written into markup: four decimals are finer than a pixel of any bar drawn here.
function barFractionText(f) {
  return String(Math.round(f * 10000) / 10000);
}

// The small bar proportional to a change, for a tile or a row: it grows from a centre line, right
// and green for a gain, left and red for a loss, and is empty for no change or no value. `max` is
// the largest change among the bar's neighbours, so the tiles of one panel share one scale.
// Markup for views built as one text; setBarPiece updates an element in place.
function barPieceHtml(value, max) {
  return '<span class="bar-piece ' + barDirection(value) + '" style="--f:' + barFractionText(barFraction(value, max)) +
    '" aria-hidden="true"><span class="bar-piece-fill"></span></span>';
}

function setBarPiece(el, value, max) {
  el.className = 'bar-piece ' + barDirection(value);
  el.style.setProperty('--f', barFractionText(barFraction(value, max)));
  el.setAttribute('aria-hidden', 'true');
  if (!el.firstChild) {
    const fill = document.createElement('span');
    fill.className = 'bar-piece-fill';
    el.appendChild(fill);
  }
  return el;
}
