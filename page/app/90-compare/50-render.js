// Markup of the comparison result: the damage table (rows that differ), the attribute table and
// the placeholders. Built as one text and inserted in one step; every text goes through escapeHtml,
// since side labels can be preset names or file names the player typed.

var _CMP_DIFF = lazyNumberFormat({ maximumFractionDigits: 3 });

function _cmpSigned(text, positive) {
  return (positive ? '+' : '') + text;
}

function _cmpDiffClass(diff) {
  if (diff > 0) return 'diff-positive';
  return diff < 0 ? 'diff-negative' : '';
}

// The attribute rows as both sides show them: { cell, label, a, b, diff } with a and b rounded
// as the result cards show them.
function compareStatRows(regA, regB) {
  return COMPARE_STATS.map(([cell, label]) => {
    const a = roundHalfUp(statCardNumber(cell, regA.get(cell)));
    const b = roundHalfUp(statCardNumber(cell, regB.get(cell)));
    return { cell, label, a, b, diff: b - a };
  });
}

// "+200", "-35" or "-" for no difference.
function compareStatDiffText(diff) {
  return diff === 0 ? '-' : _cmpSigned(formatGroupedInteger(diff), diff > 0);
}

function renderStatCompare(regA, regB) {
  let html = '<table class="compare-table"><thead><tr><th>属性</th><th>预设A</th><th>预设B</th><th>差值</th></tr></thead><tbody>';
  for (const { cell, label, a, b, diff } of compareStatRows(regA, regB)) {
    const cls = _cmpDiffClass(diff);
    html += '<tr data-cell="' + cell + '"><td>' + escapeHtml(label) + '</td><td>' + formatGroupedInteger(a) + '</td><td>' +
      formatGroupedInteger(b) + '</td><td' + (cls ? ' class="' + cls + '"' : '') + '>' + compareStatDiffText(diff) + '</td></tr>';
  }
  return html + '</tbody></table>';
}

// The damage rows the comparison lists: those that differ, with a finite change (a skill only
// side B has, A being 0, is left out).
function shownCompareRows(rows) {
  return rows.filter((r) => r.diff !== 0 && Number.isFinite(r.change));
}

// "+2,211.5" and "+17.9%" as the damage rows show them.
function compareDiffText(diff) {
  return _cmpSigned(_CMP_DIFF.format(diff), diff > 0);
}

function compareChangeText(change) {
  return _cmpSigned(change.toFixed(1), change > 0) + '%';
}

function renderCompareTable(rows, labelA, labelB, statHtml) {
  const shown = shownCompareRows(rows);
  let html = '';
  if (shown.length === 0) {
    html += '<div class="compare-section-title">伤害对比：无差异</div>';
  } else {
    html += '<div class="compare-heading">伤害对比</div><table class="compare-table"><thead><tr><th>技能</th><th>' +
      escapeHtml(labelA) + '</th><th>' + escapeHtml(labelB) + '</th><th>差值</th><th>变化</th></tr></thead><tbody>';
    let section = null;
    for (const r of shown) {
      if (r.section !== section) {
        section = r.section;
        html += '<tr><td colspan="5" class="compare-section-title">' + escapeHtml(section) + '</td></tr>';
      }
      const cls = r.diff > 0 ? 'diff-positive' : 'diff-negative';
      html += '<tr data-cell="' + r.cell + '"><td>' + escapeHtml(r.label) + '</td><td>' + formatGroupedInteger(r.a) + '</td><td>' +
        formatGroupedInteger(r.b) + '</td><td class="' + cls + '">' + compareDiffText(r.diff) +
        '</td><td class="' + cls + '">' + compareChangeText(r.change) + '</td></tr>';
    }
    html += '</tbody></table>';
  }
  html += '<div class="compare-heading compare-heading-spaced">基础属性对比</div>' + statHtml;
  const area = getEl('compare-result');
  if (area) area.innerHTML = html;
}

// A fixed message in place of the result.
function showComparePlaceholder(text) {
  setCompareCharts(null); // nothing compared: the placeholder shows in either view
  const area = getEl('compare-result');
  if (!area) return;
  const box = document.createElement('div');
  box.className = 'compare-placeholder';
  box.textContent = text;
  area.textContent = '';
  area.appendChild(box);
}
