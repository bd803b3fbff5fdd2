// Every compared skill row and attribute row of the comparison carries a "拆分" button that opens
// the waterfall of its difference: why side B's number differs from side A's, part by part. The
// button of the row holding the table's Tab stop is the next Tab stop after it.

var WATERFALL_BUTTON_TEXT = '拆分';
var WATERFALL_BUTTON_TITLE = '按改变的部分拆分差异';

// The waterfall of a compared row, between the two sides on show.
function openCompareWaterfall(cellId, label) {
  if (!comparedSides) return false;
  const isDamage = cellId.startsWith('1_');
  const measure = isDamage ? compareDamageMeasure(cellId) : compareStatMeasure(cellId);
  const result = explainBuildDifference(evaluatedSide(comparedSides.A), evaluatedSide(comparedSides.B), measure);
  openWaterfall(result, { title: label, labelA: comparedSides.labelA, labelB: comparedSides.labelB, lower: false });
  return true;
}

function _cmpWaterfallButton(row) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'wf-open';
  button.tabIndex = -1;
  // Its caption comes from the style sheet: the row's cells keep exactly the texts they show.
  button.title = WATERFALL_BUTTON_TITLE;
  const label = row.cells[0] ? row.cells[0].textContent : '';
  button.setAttribute('aria-label', WATERFALL_BUTTON_TEXT + '：' + label);
  button.addEventListener('click', () => openCompareWaterfall(row.getAttribute('data-cell'), label));
  row.cells[row.cells.length - 1].appendChild(button);
}

function _cmpAddWaterfallButtons(box) {
  if (!comparedSides) return;
  for (const row of box.querySelectorAll('tr[data-cell]')) if (!row.querySelector('.wf-open')) _cmpWaterfallButton(row);
}

// The button of the focused row is the one the next Tab reaches.
function _cmpWaterfallTabStop(box, e) {
  const row = e.target.closest('tr[data-cell]');
  if (!row || !box.contains(row)) return;
  for (const button of box.querySelectorAll('.wf-open')) button.tabIndex = row.contains(button) ? 0 : -1;
}

function initCompareWaterfall() {
  const box = getEl('compare-result');
  if (!box) return;
  box.addEventListener('focusin', (e) => _cmpWaterfallTabStop(box, e));
  new MutationObserver(() => _cmpAddWaterfallButtons(box)).observe(box, { childList: true });
  _cmpAddWaterfallButtons(box);
}

document.addEventListener('DOMContentLoaded', initCompareWaterfall);
