// The charts the page draws, each in its own container: a chart is redrawn only while it is shown
// and stale, from data it builds afresh, and its markup replaces the old one in one step (and only
// when it differs). Which view a tab shows, the table or the chart, is a preference of this
// computer, kept in local storage apart from the build.
//
// Script hook: chartData(name) returns the plain data a chart draws now ('damage', 'compare',
// 'compare-stats'), or null when the chart has nothing to draw; its rows are the drawn bars, in order.

var CHART_VIEW_TABLE = 'table';
var CHART_VIEW_CHART = 'chart';
// Preference keys of the two tabs that can show a chart.
var CHART_VIEW_KEYS = { damage: 'damageView', compare: 'compareView' };

// name → { container, shown(), build(), activate(row, el), stale, html, data, enter }
var _charts = new Map();

// `container`: element id; `shown()`: whether the container is on screen; `build()`: the chart's
// plain data or null; `activate(row, el)`: a click or Enter on a bar.
function defineChart(name, definition) {
  _charts.set(name, { ...definition, stale: true, html: null, data: null, enter: true });
}

function markChartStale(name) {
  const chart = _charts.get(name);
  if (chart) chart.stale = true;
}

// Draws the chart when it is shown and stale; true when it was brought up to date.
function drawChartIfShown(name) {
  const chart = _charts.get(name);
  if (!chart || !chart.stale || !chart.shown()) return false;
  const box = getEl(chart.container);
  if (!box) return false;
  chart.stale = false;
  chart.data = chart.build();
  const html = chart.data ? chartHtml(chart.data) : '';
  if (html !== chart.html) {
    hideChartTip(); // its bar is about to go
    keepChartFocus(box, () => {
      box.innerHTML = html;
    });
    chart.html = html;
    // Bars grow in when a chart first appears; a redraw after a change just shows the new lengths.
    if (chart.enter && box.firstElementChild) box.firstElementChild.classList.add('chart-enter');
    chart.enter = false;
  }
  return true;
}

// The data of the chart as drawn now; a fresh copy the caller may keep or change.
function chartData(name) {
  const chart = _charts.get(name);
  if (!chart) return null;
  const data = chart.build();
  return data ? JSON.parse(JSON.stringify(data)) : null;
}

// The row data behind a drawn bar element, from the data it was drawn with.
function chartRowOf(name, el) {
  const chart = _charts.get(name);
  const index = Number(el.getAttribute('data-index'));
  return chart && chart.data && chart.data.rows[index] ? chart.data.rows[index] : null;
}

function activateChartRow(name, el) {
  const chart = _charts.get(name);
  const row = chartRowOf(name, el);
  if (chart && row && chart.activate) chart.activate(row, el);
}

// The chart drawn into the container `box`, or null.
function chartNameOfContainer(box) {
  for (const [name, chart] of _charts) if (chart.container === box.id) return name;
  return null;
}

function chartContainers() {
  return Array.from(_charts.values(), (chart) => chart.container);
}

function chartView(tab) {
  return readPreference(CHART_VIEW_KEYS[tab]) === CHART_VIEW_CHART ? CHART_VIEW_CHART : CHART_VIEW_TABLE;
}

// Marks the pressed button of a tab's view switch.
function syncChartViewSwitch(tab) {
  const view = chartView(tab);
  for (const button of document.querySelectorAll('.view-switch[data-tab="' + tab + '"] button[data-view]')) {
    button.setAttribute('aria-pressed', String(button.getAttribute('data-view') === view));
  }
}

// The switch's buttons: the chosen view is kept (a refused storage keeps it for this run), the
// charts of the tab grow in again, and the tab shows the view at once.
var CHART_VIEW_APPLY = {}; // tab → function showing that tab's chosen view

function onChartViewChange(tab, view) {
  if (!(tab in CHART_VIEW_KEYS) || (view !== CHART_VIEW_TABLE && view !== CHART_VIEW_CHART)) return;
  writePreference(CHART_VIEW_KEYS[tab], view);
  for (const chart of _charts.values()) if (chart.tab === tab) chart.enter = true;
  syncChartViewSwitch(tab);
  if (CHART_VIEW_APPLY[tab]) CHART_VIEW_APPLY[tab]();
}

// At start-up each tab shows the view kept from the last run.
function initChartViews() {
  for (const tab of Object.keys(CHART_VIEW_KEYS)) {
    syncChartViewSwitch(tab);
    if (CHART_VIEW_APPLY[tab]) CHART_VIEW_APPLY[tab]();
  }
}

document.addEventListener('DOMContentLoaded', initChartViews);
