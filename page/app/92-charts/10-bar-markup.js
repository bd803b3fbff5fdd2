// Markup of the three bar charts, each built as one text from a chart's plain data: ranked bars
// (one value per row, longest first), diverging bars (a change around a centre line) and paired
// bars (two builds' values per row). Lengths are fractions (--f) the style sheet turns into widths,
// so a theme switch or a narrower window needs no redraw. Texts go through escapeHtml.

// A row: one stop of the arrow keys (the chart is one Tab stop: `stop` is the row that takes it).
function _chartRowOpen(row, i, stop, extraClass) {
  let cls = 'chart-row' + (extraClass ? ' ' + extraClass : '');
  if (row.chosen) cls += ' chosen';
  return '<div class="' + cls + '" role="listitem" tabindex="' + (i === stop ? 0 : -1) + '" data-index="' + i +
    '" data-cell="' + escapeHtml(row.cell) + '"' + (row.chosen ? ' aria-current="true"' : '') +
    ' aria-label="' + escapeHtml(row.label + ' ' + row.text) + '"><span class="chart-label">' + escapeHtml(row.label) + '</span>';
}

function _chartBar(fraction, text, extraClass) {
  return '<span class="chart-bar' + (extraClass ? ' ' + extraClass : '') + '" style="--f:' + barFractionText(fraction) +
    '"></span><span class="chart-value">' + escapeHtml(text) + '</span>';
}

function _chartOpen(chart) {
  let html = '<div class="chart chart-' + chart.kind + '" data-chart="' + escapeHtml(chart.name) + '">';
  if (chart.title) html += '<div class="chart-title">' + escapeHtml(chart.title) + '</div>';
  if (chart.subtitle) html += '<div class="chart-subtitle">' + escapeHtml(chart.subtitle) + '</div>';
  if (chart.legend) {
    html += '<div class="chart-legend">';
    for (const [cls, text] of chart.legend) html += '<span class="chart-key ' + cls + '">' + escapeHtml(text) + '</span>';
    html += '</div>';
  }
  if (chart.rows.length === 0) return html + '<div class="chart-empty">' + escapeHtml(chart.empty || '') + '</div>';
  return html + '<div class="chart-rows" role="list" aria-label="' + escapeHtml(chart.title || '') + '">';
}

function _chartClose(chart) {
  if (chart.rows.length === 0) return '</div>';
  return '</div>' + (chart.note ? '<div class="chart-note">' + escapeHtml(chart.note) + '</div>' : '') + '</div>';
}

// The row that takes Tab: the chosen one, else the first.
function _chartStop(chart) {
  const chosen = chart.rows.findIndex((r) => r.chosen);
  return chosen >= 0 ? chosen : 0;
}

// Rows { cell, label, text, fraction, chosen }: one bar each, the value written after it.
function rankedBarsHtml(chart) {
  let html = _chartOpen(chart);
  const stop = _chartStop(chart);
  chart.rows.forEach((row, i) => {
    html += _chartRowOpen(row, i, stop) + '<span class="chart-track">' + _chartBar(row.fraction, row.text) + '</span></div>';
  });
  return html + _chartClose(chart);
}

// Rows { cell, label, text, fraction, direction }: a gain grows right of the centre line, a loss
// left of it, each with its text at the bar's outer end.
function divergingBarsHtml(chart) {
  let html = _chartOpen(chart);
  const stop = _chartStop(chart);
  chart.rows.forEach((row, i) => {
    const bar = _chartBar(row.fraction, row.text);
    html += _chartRowOpen(row, i, stop, row.direction) + '<span class="chart-track">' +
      '<span class="chart-half chart-down">' + (row.direction === 'down' ? bar : '') + '</span>' +
      '<span class="chart-half chart-up">' + (row.direction === 'up' ? bar : '') + '</span></span></div>';
  });
  return html + _chartClose(chart);
}

// Rows { cell, label, text, textA, textB, fractionA, fractionB, diffText, direction }: side A's
// bar over side B's, on the row's own scale, and the difference at the end.
function pairedBarsHtml(chart) {
  let html = _chartOpen(chart);
  const stop = _chartStop(chart);
  chart.rows.forEach((row, i) => {
    html += _chartRowOpen(row, i, stop) + '<span class="chart-track">' +
      '<span class="chart-line side-a">' + _chartBar(row.fractionA, row.textA) + '</span>' +
      '<span class="chart-line side-b">' + _chartBar(row.fractionB, row.textB) + '</span></span>' +
      '<span class="chart-diff ' + row.direction + '">' + escapeHtml(row.diffText) + '</span></div>';
  });
  return html + _chartClose(chart);
}

var CHART_MARKUP = { ranked: rankedBarsHtml, diverging: divergingBarsHtml, paired: pairedBarsHtml };

function chartHtml(chart) {
  return CHART_MARKUP[chart.kind](chart);
}
