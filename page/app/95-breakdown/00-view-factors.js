// What each result view shows of a cell, and the display factors between the cell's value and the
// shown number, each factor a line of its own: the result cards (reduction rates ×100), the damage
// table and the comparison (the battle effects; the dungeon's penetration is inside the formulas of
// both). Computed with the views' own functions.

// A battle effect alone: the views' own scaling with every other effect off, so each line is
// exactly the factor that effect contributes to the shown number.
const _BD_NO_EFFECTS = { faction: 1, steady: 1, breakArmor: false, feedback: false, flammable: false };
// The effects in the order the views apply them, each with the cell of its control.
const _BD_EFFECT_CELLS = [
  ['faction', '0_K17'],
  ['steady', '0_K18'],
  ['breakArmor', '0_K19'],
  ['feedback', '0_K20'],
  ['flammable', '0_K21'],
];

// Lines { caption, factor, note, cell } of the battle effects that change a cell's shown value;
// `getCell` reads the build the effects belong to, `worldName` is the world fought in.
function battleEffectLines(cellId, getCell, worldName) {
  const effects = readCombatEffects(getCell, worldName);
  const lines = [];
  for (const [key, cell] of _BD_EFFECT_CELLS) {
    const alone = Object.assign({}, _BD_NO_EFFECTS, { [key]: effects[key] });
    const factor = applyCombatEffects(1, alone, cellId);
    if (factor === 1) continue;
    let note = String(getCell(cell));
    if (key === 'faction') note += '，世界 ' + worldName;
    lines.push({ caption: cellCaption(cell).text, factor, note, cell });
  }
  return lines;
}

// The text a result card shows for a value: the card's own number (reduction rates ×100),
// rounded and grouped.
function cardShownText(cellId, value) {
  if (typeof value !== 'number') return formatDisplayValue(value);
  return formatDisplayValue(statCardNumber(cellId, value));
}

// The card's display factor as a line: what the card's own scaling makes of 1 (×100 for the
// reduction rates, shown as percent numbers), none when it shows the value as it is.
function _percentLines(cellId) {
  const factor = statCardNumber(cellId, 1);
  return factor === 1 ? [] : [{ caption: '显示为百分数', factor, note: '', cell: null }];
}

// One side of a view: { label, registry, shown, lines }.
function _bdSide(label, registry, shown, lines) {
  return { label, registry, shown, lines };
}

// A result card: the live registry.
function cardView(cellId, cardLabel) {
  return {
    kind: 'card',
    place: ['基础属性面板', cardLabel],
    sides: [_bdSide('', reg, cardShownText(cellId, reg.get(cellId)), _percentLines(cellId))],
  };
}

// A cell of the damage table: the table's own text from the table's own evaluation (with a
// dungeon's penetration rate, '3_AF15' held at it inside the formulas), and the battle effects.
function damageTableView(cellId, place) {
  const values = damageTableValues(getCurrentPenetration());
  const world = currentSelectValue('sel_dungeon_world');
  const effects = readCombatEffects((id) => reg.get(id), world);
  const shown = damageCellText(values, cellId, effects);
  return {
    kind: 'damage',
    place: ['伤害分析'].concat(place),
    sides: [_bdSide('', values, shown, battleEffectLines(cellId, (id) => reg.get(id), world))],
  };
}

// A damage row of the comparison: each side's shown number and its battle effects.
function compareDamageView(cellId) {
  const sides = comparedSides;
  if (!sides) return null;
  const row = compareSnapshots(sides.A, sides.B).find((r) => r.cell === cellId);
  const entry = DAMAGE_CELLS.find((d) => d.cell === cellId);
  const world = currentSelectValue('cmp-sel-world');
  const side = (registry, label, number) =>
    _bdSide(label, registry, row ? formatGroupedInteger(number) : '-', battleEffectLines(cellId, (id) => registry.get(id), world));
  return {
    kind: 'compare',
    place: ['预设对比', '伤害对比'].concat(entry ? [entry.section, entry.label] : []),
    sides: [side(sides.A, sides.labelA, row && row.a), side(sides.B, sides.labelB, row && row.b)],
  };
}

// An attribute row of the comparison: numbers as the attribute table shows them (a side without
// a number counts 0).
function compareStatView(cellId) {
  const sides = comparedSides;
  if (!sides) return null;
  const entry = COMPARE_STATS.find(([id]) => id === cellId);
  const side = (registry, label) => {
    const value = registry.get(cellId);
    return _bdSide(label, registry, cardShownText(cellId, typeof value === 'number' ? value : 0), _percentLines(cellId));
  };
  return {
    kind: 'compare',
    place: ['预设对比', '基础属性对比'].concat(entry ? [entry[1]] : []),
    sides: [side(sides.A, sides.labelA), side(sides.B, sides.labelB)],
  };
}
