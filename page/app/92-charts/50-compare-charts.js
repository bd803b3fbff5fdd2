// The comparison as charts: the change of each differing skill damage from build A to build B in
// percent, gains right in green and losses left in red, largest gain first and largest loss last
// ('compare'); and the attributes of both builds as paired bars on each attribute's own scale
// ('compare-stats'). Drawn from the last comparison's rows, the very numbers its tables show.

var _compareResult = null; // { rows, stats, labelA, labelB } of the last comparison, or null

var _CMP_EXACT = lazyNumberFormat({ maximumFractionDigits: 3 });

function _compareChartsShown() {
  return currentTab === 'compare' && chartView('compare') === CHART_VIEW_CHART && _compareResult !== null;
}

function _compareChangeChart() {
  if (!_compareResult) return null;
  const { labelA, labelB } = _compareResult;
  const shown = shownCompareRows(_compareResult.rows).map((r, order) => ({ r, order }));
  shown.sort((x, y) => y.r.change - x.r.change || x.order - y.order);
  const max = barScaleMax(shown.map(({ r }) => r.change));
  return {
    name: 'compare',
    kind: 'diverging',
    title: '伤害变化：' + labelB + ' 对比 ' + labelA,
    legend: [['up', labelB + ' 更高'], ['down', labelB + ' 更低']],
    empty: '伤害对比：无差异',
    labelA,
    labelB,
    rows: shown.map(({ r }) => ({
      cell: r.cell,
      label: r.label,
      section: r.section,
      a: r.a,
      b: r.b,
      diff: r.diff,
      change: r.change,
      text: compareChangeText(r.change),
      direction: barDirection(r.change),
      fraction: barFraction(r.change, max),
      tip: [
        r.label + ' · ' + r.section,
        labelA + ' ' + formatGroupedInteger(r.a) + ' → ' + labelB + ' ' + formatGroupedInteger(r.b),
        '差值 ' + compareDiffText(r.diff) + '，变化 ' + (r.change > 0 ? '+' : '') + _CMP_EXACT.format(r.change) + '%',
        CHART_BREAKDOWN_HINT,
      ],
    })),
  };
}

function _compareStatsChart() {
  if (!_compareResult) return null;
  const { labelA, labelB } = _compareResult;
  return {
    name: 'compare-stats',
    kind: 'paired',
    title: '基础属性对比',
    legend: [['side-a', 'A：' + labelA], ['side-b', 'B：' + labelB]],
    labelA,
    labelB,
    rows: _compareResult.stats.map(({ cell, label, a, b, diff }) => {
      const max = barScaleMax([a, b]);
      const textA = formatGroupedInteger(a);
      const textB = formatGroupedInteger(b);
      const diffText = compareStatDiffText(diff);
      return {
        cell,
        label,
        a,
        b,
        diff,
        textA,
        textB,
        diffText,
        text: 'A ' + textA + '，B ' + textB + '，差值 ' + diffText,
        direction: barDirection(diff),
        fractionA: barFraction(a, max),
        fractionB: barFraction(b, max),
        tip: [label, 'A：' + labelA + ' ' + textA, 'B：' + labelB + ' ' + textB, '差值 ' + diffText, CHART_BREAKDOWN_HINT],
      };
    }),
  };
}

// A bar of the comparison opens the breakdown of its number, both sides side by side.
function _openCompareBreakdown(row, el) {
  openChartBreakdown(row.cell, el, null);
}

defineChart('compare', {
  tab: 'compare',
  container: 'compare-chart',
  shown: _compareChartsShown,
  build: _compareChangeChart,
  activate: _openCompareBreakdown,
});
defineChart('compare-stats', {
  tab: 'compare',
  container: 'compare-stats-chart',
  shown: _compareChartsShown,
  build: _compareStatsChart,
  activate: _openCompareBreakdown,
});

// The comparison tab shows its tables or its charts; with nothing compared (a placeholder) the
// result area shows in either view.
function showCompareView() {
  const charts = chartView('compare') === CHART_VIEW_CHART && _compareResult !== null;
  const area = getEl('compare-result');
  const box = getEl('compare-charts');
  if (area) area.hidden = charts;
  if (box) box.hidden = !charts;
  syncChartViewSwitch('compare');
  drawChartIfShown('compare');
  drawChartIfShown('compare-stats');
}
CHART_VIEW_APPLY.compare = showCompareView;

// A new comparison (or none): both charts are stale; they are drawn now when shown.
function setCompareCharts(result) {
  _compareResult = result;
  markChartStale('compare');
  markChartStale('compare-stats');
  showCompareView();
}
