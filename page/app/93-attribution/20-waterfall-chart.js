// The waterfall of a difference: A's value, then each changed part's share, largest first, each
// bar starting where the one before ended, then B's value. A share that makes the number better
// is a gain (green), one that makes it worse a loss (the danger colour); for damage taken, less is
// better. Built as plain data, then as one text of markup; every text goes through escapeHtml.

var WATERFALL_LEGEND = [['up', '提升'], ['down', '降低']];
var WATERFALL_ZOOM_SHARE = 0.25; // a difference under this share of the larger end zooms the axis
var WATERFALL_ZOOM_MARGIN = 0.1; // room left of the smallest point on a zoomed axis

var _WF_SHARE = lazyNumberFormat({ maximumFractionDigits: 2 });

function _wfSigned(value) {
  return (value > 0 ? '+' : value < 0 ? '-' : '±') + _WF_SHARE.format(Math.abs(value));
}

// The axis: from 0 when the difference is large beside the values, else zoomed in around them.
function _waterfallAxis(points) {
  let lo = Math.min(...points);
  let hi = Math.max(...points);
  if (lo >= 0 && hi - lo > WATERFALL_ZOOM_SHARE * hi) lo = 0;
  else lo -= WATERFALL_ZOOM_MARGIN * (hi - lo);
  if (hi === lo) hi = lo + 1;
  return { lo, hi, zoomed: lo !== 0 };
}

// The chart of an explained difference. `view`: { title, labelA, labelB, scale (shown as value ×
// scale), lower (less is better) }.
function waterfallChart(result, view) {
  const scale = view.scale || 1;
  const lower = view.lower === undefined ? result.lower : view.lower;
  const moving = result.rows.filter((row) => row.contribution !== 0 || row.errorBound > 0);
  const points = [result.from * scale];
  let at = result.from * scale;
  for (const row of moving) points.push((at += row.contribution * scale));
  points.push(result.to * scale);
  const axis = _waterfallAxis(points);
  const span = axis.hi - axis.lo;
  const place = (a, b) => ({ x: (Math.min(a, b) - axis.lo) / span, w: Math.abs(b - a) / span });
  const end = (label, value) => ({ kind: 'end', label, detail: '', text: formatGroupedInteger(roundHalfUp(value)),
    ...place(axis.lo, value), tip: [label, formatGroupedInteger(roundHalfUp(value))] });
  const rows = [end(view.labelA, result.from * scale)];
  at = result.from * scale;
  for (const row of moving) {
    const share = row.contribution * scale;
    const better = lower ? share < 0 : share > 0;
    const bound = row.errorBound > 0 ? ' ±' + _WF_SHARE.format(row.errorBound * scale) : '';
    const tip = [row.part + ' ' + _wfSigned(share) + bound, row.from + ' → ' + row.to];
    if (row.shared !== 0) tip.push('单独改变 ' + _wfSigned(row.alone * scale) + '，与其他部分共同作用 ' + _wfSigned(row.shared * scale));
    rows.push({ kind: better ? 'up' : 'down', label: row.part, detail: row.from + ' → ' + row.to,
      text: _wfSigned(share) + bound, ...place(at, at + share), tip });
    at += share;
  }
  rows.push(end(view.labelB, result.to * scale));
  const notes = [];
  if (!result.exact) notes.push('改变的部分较多，各项份额为抽样估算，± 为误差上限（三倍标准误）');
  for (const pair of result.interactions || []) {
    notes.push(pair.captions.join(' 与 ') + ' 共同作用 ' + _wfSigned(pair.share * scale) + '（已分摊到两者）');
  }
  const idle = result.rows.filter((row) => row.contribution === 0 && !(row.errorBound > 0)).map((row) => row.part);
  if (idle.length) notes.push('不影响此数值：' + idle.join('、'));
  if (axis.zoomed) notes.push('横轴自 ' + formatGroupedInteger(roundHalfUp(axis.lo)) + ' 起');
  return {
    title: view.title,
    subtitle: view.labelA + ' → ' + view.labelB + '：' + _wfSigned(result.total * scale),
    rows,
    notes,
    empty: moving.length === 0 ? '两者在此数值上没有差异' : '',
  };
}

function _wfFraction(f) {
  return barFractionText(Math.max(0, Math.min(1, f)));
}

function waterfallHtml(chart) {
  let html = '<div class="chart chart-waterfall" data-chart="waterfall"><div class="chart-title" id="attribution-title" tabindex="-1">' +
    escapeHtml(chart.title) + '</div><div class="chart-subtitle">' + escapeHtml(chart.subtitle) + '</div><div class="chart-legend">';
  for (const [cls, text] of WATERFALL_LEGEND) html += '<span class="chart-key ' + cls + '">' + escapeHtml(text) + '</span>';
  html += '</div><div class="chart-rows" role="list" aria-label="' + escapeHtml(chart.title) + '">';
  chart.rows.forEach((row, i) => {
    html += '<div class="chart-row wf-row ' + row.kind + '" role="listitem" tabindex="' + (i === 0 ? 0 : -1) + '" data-index="' + i +
      '" aria-label="' + escapeHtml(row.tip.join('，')) + '" title="' + escapeHtml(row.tip.join('\n')) + '">' +
      '<span class="chart-label">' + escapeHtml(row.label) +
      (row.detail ? '<span class="wf-detail">' + escapeHtml(row.detail) + '</span>' : '') + '</span>' +
      '<span class="chart-track wf-track" style="--x:' + _wfFraction(row.x) + ';--w:' + _wfFraction(row.w) + '">' +
      '<span class="wf-bar"></span><span class="wf-value">' + escapeHtml(row.text) + '</span></span></div>';
  });
  html += '</div>';
  if (chart.empty) html += '<div class="chart-empty">' + escapeHtml(chart.empty) + '</div>';
  for (const note of chart.notes) html += '<div class="chart-note">' + escapeHtml(note) + '</div>';
  return html + '</div>';
}
