// A bar's number opens the same breakdown window as that number in the table beside it: the
// damage table's view for the damage chart, the comparison's views for its two charts.

var CHART_BREAKDOWN_HINT = '点击或按 Enter 查看计算过程';

// `place`: the section and the row as the damage chart names them (the damage chart only).
function openChartBreakdown(cell, el, place) {
  let makeView;
  if (place) makeView = () => damageTableView(cell, place);
  else if (cell.startsWith('1_')) makeView = () => compareDamageView(cell);
  else makeView = () => compareStatView(cell);
  openBreakdown(cell, makeView, { element: el, container: el.closest('[id]') });
}
