// Bars answer the pointer and the keyboard like the page's other numbers: each chart is one Tab
// stop, the arrow keys, Home and End move between its bars, hovering or focusing a bar shows its
// exact value in a tip, and a click or Enter activates the bar: it opens the breakdown of its
// number (the damage chart's also makes its skill the chosen one).

var CHART_TIP_ID = 'chart-tip';
var CHART_TIP_GAP = 4; // px between a bar and its tip
var _chartTipFor = null; // the bar whose tip is shown, or null

// The one tip of the page, fixed in the window so that no scrolling box cuts it off.
function _chartTipEl() {
  let tip = getEl(CHART_TIP_ID);
  if (!tip) {
    tip = document.createElement('div');
    tip.id = CHART_TIP_ID;
    tip.className = 'chart-tip';
    tip.setAttribute('role', 'tooltip');
    tip.hidden = true;
    document.body.appendChild(tip);
  }
  return tip;
}

// Shows the tip of a bar: its lines (the first in bold) under the bar, or above it near the
// window's bottom edge, kept inside the window.
function showChartTip(name, el) {
  if (_chartTipFor === el) return;
  const row = chartRowOf(name, el);
  if (!row || !row.tip) return;
  const tip = _chartTipEl();
  tip.textContent = '';
  row.tip.forEach((line, i) => {
    const div = document.createElement('div');
    div.className = i === 0 ? 'chart-tip-head' : 'chart-tip-line';
    div.textContent = line;
    tip.appendChild(div);
  });
  tip.hidden = false;
  _chartTipFor = el;
  el.setAttribute('aria-describedby', CHART_TIP_ID);
  const track = el.querySelector('.chart-track') || el;
  const anchor = track.getBoundingClientRect();
  const rowBox = el.getBoundingClientRect();
  const size = tip.getBoundingClientRect();
  let top = rowBox.bottom + CHART_TIP_GAP;
  if (top + size.height > window.innerHeight) top = Math.max(0, rowBox.top - CHART_TIP_GAP - size.height);
  const left = Math.max(0, Math.min(anchor.left, window.innerWidth - size.width));
  tip.style.left = left + 'px';
  tip.style.top = top + 'px';
}

function hideChartTip() {
  _chartTipFor = null;
  const tip = getEl(CHART_TIP_ID);
  if (tip) tip.hidden = true;
  for (const el of document.querySelectorAll('.chart-row[aria-describedby]')) el.removeAttribute('aria-describedby');
}

function _chartMakeTabStop(box, el) {
  for (const other of box.querySelectorAll('.chart-row[tabindex="0"]')) if (other !== el) other.tabIndex = -1;
  el.tabIndex = 0;
}

function _chartOnKey(box, name, e) {
  const el = e.target.closest('.chart-row');
  if (!el || el !== e.target) return;
  onRovingKey(e, el, {
    items: () => Array.from(box.querySelectorAll('.chart-row')),
    makeTabStop: (next) => _chartMakeTabStop(box, next),
    activate: (row) => activateChartRow(name, row),
  });
}

// The bar that had the focus before a redraw gets it back after, found by its cell.
function keepChartFocus(box, redraw) {
  const focused = box.contains(document.activeElement) ? document.activeElement.getAttribute('data-cell') : null;
  redraw();
  if (!focused) return;
  const el = Array.from(box.querySelectorAll('.chart-row')).find((row) => row.getAttribute('data-cell') === focused);
  if (!el) return;
  _chartMakeTabStop(box, el);
  el.focus({ preventScroll: true });
}

function initChartKeys() {
  for (const id of chartContainers()) {
    const box = getEl(id);
    if (!box) continue;
    const name = chartNameOfContainer(box);
    box.addEventListener('click', (e) => {
      const el = e.target.closest('.chart-row');
      if (el && box.contains(el)) activateChartRow(name, el);
    });
    box.addEventListener('keydown', (e) => _chartOnKey(box, name, e));
    box.addEventListener('focusin', (e) => {
      const el = e.target.closest('.chart-row');
      if (!el) return;
      _chartMakeTabStop(box, el);
      showChartTip(name, el);
    });
    box.addEventListener('focusout', hideChartTip);
    box.addEventListener('mouseover', (e) => {
      const el = e.target.closest('.chart-row');
      if (el && box.contains(el)) showChartTip(name, el);
    });
    box.addEventListener('mouseleave', hideChartTip);
  }
  window.addEventListener('scroll', hideChartTip, { passive: true, capture: true });
}

document.addEventListener('DOMContentLoaded', initChartKeys);
