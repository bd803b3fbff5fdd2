// The damage tab as a chart: the skill damages of the class the damage tab's filter shows, against
// the current target, longest bar first, each value exactly the number the table shows (the same
// penetration and combat effects). The healing and support values are not damage and stay in the
// table. Skills whose shown damage is 0 or no number are counted under the chart instead of drawn.
//
// The chosen skill is the focus (📌 关注) when the focus is a skill among the bars; else the one the
// player last clicked (or activated with Enter) in the chart, kept as a preference of this
// computer; until then, or while it is not among the bars, the first skill of the class as the
// table lists it (the class's main attack). It is drawn in the accent colour and marked ★, so a
// player can follow one skill while the bars reorder after a change; the click or Enter that
// chooses it makes it the focus and opens its breakdown.

var DAMAGE_CHART_SKILL_KEY = 'damageChartSkill';

var _DAMAGE_EXACT = lazyNumberFormat({ maximumFractionDigits: 3 });

function _damageChartShown() {
  return currentTab === 'damage' && chartView('damage') === CHART_VIEW_CHART;
}

// The player's chosen cell, or null for none.
function pickedDamageChartSkill() {
  return readPreference(DAMAGE_CHART_SKILL_KEY) || null;
}

function chooseDamageChartSkill(cell) {
  writePreference(DAMAGE_CHART_SKILL_KEY, cell);
}

// Every skill row the chart may draw under the filter `choice`, in the table's order, each cell
// once: { cell, label, section, own } (own: a row of the class itself, not a ring skill).
function damageChartRows(choice) {
  const rows = [];
  const seen = new Set();
  for (const section of DAMAGE_ROW_SECTIONS) {
    if (section.support || !damageSectionShown(section.classes, choice)) continue;
    const own = section.classes.length < GAME_CLASSES.length;
    for (const { cell, label } of comparedSectionCells(section)) {
      if (seen.has(cell)) continue;
      seen.add(cell);
      rows.push({ cell, label, section: section.title, own, classes: section.classes });
    }
  }
  return rows;
}

// The skill shown as chosen among the drawn bars (in table order): the player's pick, else the
// first own skill of the filter's class (or of the main hand's class under "全部"), else the first.
function _chosenDamageSkill(bars, choice) {
  const focused = skillOfFocus(currentFocusKey());
  if (focused && bars.some((b) => b.cell === focused)) return focused;
  const picked = pickedDamageChartSkill();
  if (picked && bars.some((b) => b.cell === picked)) return picked;
  const ownClass = choice === DAMAGE_CLASS_ALL ? mainHandClass() : choice;
  const first = bars.find((b) => b.own && (!ownClass || b.classes.includes(ownClass)));
  return first ? first.cell : bars.length ? bars[0].cell : null;
}

// The target line the table shows above its sections, said once under the chart's title.
function _damageChartSubtitle(scaling) {
  if (scaling.pen) {
    return penetrationTargetText(scaling.pen) + ' · 穿透率 ' +
      penetrationPercentText(scaling.pen.rate) + '（伤害已折算）';
  }
  return currentSelectValue('sel_dungeon_name') ? '' : NO_DUNGEON_NOTE;
}

var DAMAGE_CHART_HINT = '点击或按 Enter：设为关注（📌）并查看计算过程';

function _damageChart() {
  const choice = damageClassFilter();
  const scaling = damageTableScaling();
  const bars = [];
  let omitted = 0;
  for (const row of damageChartRows(choice)) {
    const value = damageShownValue(scaling.values, row.cell, scaling.effects);
    // A bar is drawn for a damage the table shows as at least 1.
    if (value !== null && roundHalfUp(value) > 0) bars.push({ ...row, value });
    else omitted++;
  }
  const chosen = _chosenDamageSkill(bars, choice);
  const max = barScaleMax(bars.map((b) => b.value));
  const ordered = bars.map((b, order) => ({ b, order }));
  ordered.sort((x, y) => y.b.value - x.b.value || x.order - y.order);
  return {
    name: 'damage',
    kind: 'ranked',
    title: '技能伤害排行 · ' + choice,
    subtitle: _damageChartSubtitle(scaling),
    empty: '没有可画的伤害数值',
    note: omitted > 0 ? '另有 ' + omitted + ' 项伤害为 0 或无数值，未画出（见表格）' : '',
    className: choice,
    chosen,
    rows: ordered.map(({ b }) => {
      const shown = roundHalfUp(b.value);
      const text = formatGroupedInteger(shown);
      return {
        cell: b.cell,
        label: b.label,
        section: b.section,
        value: b.value,
        shown,
        text,
        fraction: barFraction(b.value, max),
        chosen: b.cell === chosen,
        tip: [b.label + ' · ' + b.section, '伤害 ' + text + '（精确 ' + _DAMAGE_EXACT.format(b.value) + '）', DAMAGE_CHART_HINT],
      };
    }),
  };
}

// A bar clicked or activated: its skill becomes the chosen one, then its breakdown opens on the
// bar as drawn again.
function _activateDamageBar(row, el) {
  chooseDamageChartSkill(row.cell);
  if (isOfferedFocus(skillFocusKey(row.cell)) && currentFocusKey() !== skillFocusKey(row.cell)) setFocusKey(skillFocusKey(row.cell));
  refreshDamageChart();
  const box = getEl('damage-chart');
  const drawn = box ? box.querySelector('.chart-row[data-cell="' + row.cell + '"]') : null;
  openChartBreakdown(row.cell, drawn || el, [row.section, row.label]);
}

defineChart('damage', {
  tab: 'damage',
  container: 'damage-chart',
  shown: _damageChartShown,
  build: _damageChart,
  activate: _activateDamageBar,
});

// The ★ follows the focus.
addFocusListener(() => refreshDamageChart());

// The chart is stale whenever the damage table is (a recalculation, a target or filter change);
// it is drawn now when it is on screen.
function refreshDamageChart() {
  markChartStale('damage');
  drawChartIfShown('damage');
}

// The damage tab shows its table or its chart; whichever is shown is brought up to date.
function showDamageView() {
  const chart = chartView('damage') === CHART_VIEW_CHART;
  const table = getEl('damage-tables');
  const box = getEl('damage-chart');
  if (table) table.hidden = chart;
  if (box) box.hidden = !chart;
  syncChartViewSwitch('damage');
  if (currentTab === 'damage') updateDamageTable();
}
CHART_VIEW_APPLY.damage = showDamageView;

// Whether the damage table is the damage tab's view (the table is built only then).
function damageTableShown() {
  return chartView('damage') !== CHART_VIEW_CHART;
}
