// The damage table of the damage tab: every class skill's damage as the workbook counts it in the
// chosen dungeon (the live build evaluated with '3_AF15' held at the main-hand weapon's penetration
// rate there, as the comparison counts it), scaled by the combat effects. Built as one markup text,
// only when stale and visible (the tab may show its chart instead).

var _damageTableDirty = true; // the table no longer matches the registry
var _damageTableCache = ''; // markup of the last built table

// Sections in display order: title, header row, rows of [label, cell…] (null where a level has no cell).
var DAMAGE_TABLE_SECTIONS = damageTableSections();
// The classes of each section, in the same order; the class filter shows a section by them.
var DAMAGE_SECTION_CLASSES = damageSectionClasses();

// Said when no dungeon is chosen: the values are the skills' own, without a dungeon's penetration.
var NO_DUNGEON_NOTE = '未选择副本：伤害未计穿透';

// The values the table shows before the combat effects. With a penetration rate for the weapon in
// the chosen dungeon: the live build evaluated beside the live registry with '3_AF15' held at that
// rate, so only what the formulas multiply by it is reduced (heals and support values are not);
// the registry and the cards keep '3_AF15' as it is. Without one the live registry itself, which
// that evaluation would equal.
function damageTableValues(pen) {
  return pen ? evaluateLiveBuild(liveBuildTarget()) : reg;
}

// What the damage tab shows now: the main-hand weapon's penetration in the chosen dungeon (null
// without one), the values counted with it and the combat effects of the build against that world.
function damageTableScaling() {
  const pen = getCurrentPenetration();
  return { pen, values: damageTableValues(pen), effects: damageTableEffects() };
}

// The combat effects of the live build against the damage tab's world.
function damageTableEffects() {
  const worldSelect = getEl('sel_dungeon_world');
  return readCombatEffects((id) => reg.get(id), worldSelect ? worldSelect.value : '');
}

// A cell's number of `values` as the damage tab shows it before rounding, scaled by the combat
// effects; null when the cell holds no number (absent, text or NaN). The table and the chart both
// read their numbers here.
function damageShownValue(values, cellId, effects) {
  const v = values.get(cellId);
  if (typeof v !== 'number' || Number.isNaN(v)) return null;
  return applyCombatEffects(v, effects, cellId);
}

// One shown value of `values`: "-" for no value or NaN, numbers scaled by the combat effects and
// grouped, text as is.
function damageCellText(values, cellId, effects) {
  if (cellId === null) return '-';
  const v = values.get(cellId);
  if (v === undefined || v === null) return '-';
  if (typeof v !== 'number') return escapeHtml(v);
  const shown = damageShownValue(values, cellId, effects);
  return shown === null ? '-' : formatGroupedInteger(roundHalfUp(shown));
}

// "T8武器 → T2首领": the main hand's tier against the dungeon's tier and monster type, the words
// the table and the chart both say.
function penetrationTargetText(pen) {
  const label = typeof MOB_TYPE_LABEL !== 'undefined' && MOB_TYPE_LABEL[pen.mobType] ? MOB_TYPE_LABEL[pen.mobType] : '';
  return 'T' + pen.weaponT + '武器 → ' + pen.dungeonTier + label;
}

function _penetrationBarHtml(pen) {
  return (
    '<div class="pen-info-bar"><span class="pen-target">' + escapeHtml(penetrationTargetText(pen)) +
    '</span><span class="pen-rate">穿透率 ' + penetrationPercentText(pen.rate) + '</span><span class="pen-note">（伤害已折算）</span></div>'
  );
}

// A skill's damage value with its focus pin (healing and support are not damage and cannot be the
// focus).
function _damageValueHtml(cellId, values, effects) {
  if (cellId === null) return '<td class="damage-val">-</td>';
  const pin = isOfferedFocus(skillFocusKey(cellId)) ? skillFocusPinHtml(cellId) : '';
  return '<td class="damage-val" data-cell="' + cellId + '">' + damageCellText(values, cellId, effects) + pin + '</td>';
}

function _damageSectionHtml(section, classes, values, effects) {
  let html = '<div class="damage-table-wrap" data-classes="' + escapeHtml(classes.join(' ')) + '"><div class="damage-title">' + escapeHtml(section.title) + '</div><table class="damage-table"><thead><tr>';
  for (const h of section.head) html += '<th>' + escapeHtml(h) + '</th>';
  html += '</tr></thead><tbody>';
  for (const [label, ...cells] of section.rows) {
    html += '<tr><td class="skill-name">' + escapeHtml(label) + '</td>';
    for (const cellId of cells) html += _damageValueHtml(cellId, values, effects);
    html += '</tr>';
  }
  return html + '</tbody></table></div>';
}

// Marks the table and its chart stale and brings the shown one up to date when the damage tab is
// on screen.
function refreshDamageTable() {
  _damageTableDirty = true;
  markChartStale('damage');
  if (currentTab === 'damage') updateDamageTable();
}

// Brings the damage tab's shown view up to date: the table, or the chart where the player chose
// it (the table is then left stale until it is shown again).
function updateDamageTable() {
  if (!damageTableShown()) {
    showDamageClass();
    drawChartIfShown('damage');
    return;
  }
  if (!_damageTableDirty && _damageTableCache) {
    showDamageClass();
    return;
  }
  _damageTableDirty = false;
  const box = getEl('damage-tables');
  if (!box) return;
  const { pen, values, effects } = damageTableScaling();

  let html = pen ? _penetrationBarHtml(pen) : '';
  if (!currentSelectValue('sel_dungeon_name')) html += '<div class="pen-missing">' + NO_DUNGEON_NOTE + '</div>';
  const gem = reg.get('0_J91');
  // Any value counts, the empty text too; only an absent cell shows no box.
  if (gem !== undefined && gem !== null) {
    html += '<div class="gem-status"><span class="gem-check">✔</span> <b>' + escapeHtml(gem) + '</b></div>';
  }
  DAMAGE_TABLE_SECTIONS.forEach((section, i) => {
    html += _damageSectionHtml(section, DAMAGE_SECTION_CLASSES[i] || GAME_CLASSES, values, effects);
  });
  // Most redraws leave the damage unchanged; parsing the same markup again would only cost time.
  if (html !== _damageTableCache || !box.firstChild) box.innerHTML = html;
  _damageTableCache = html;
  showDamageClass(); // the class filter shows its sections (the markup holds them all)
}
