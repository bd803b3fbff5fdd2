// Combat effects of the buff section as display factors on sheet-1 damage cells. Shared by the
// damage table and the preset comparison, which reads them from its own snapshots and world.

// The cells each effect reaches, read from the damage rows: break armour ×1.3 on the physical
// skills, feedback ×1.3 on the ranged and magic skills, flammable ×2.0 on every cell but these.
var _BREAK_ARMOR_CELLS = new Set(damageCellsByEffect('breakArmor', true));
var _FEEDBACK_CELLS = new Set(damageCellsByEffect('feedback', true));
var _FLAMMABLE_EXCLUDE = new Set(damageCellsByEffect('flammable', false));

var COMBAT_EFFECT_TRIGGERED = '已触发';
var FACTION_FACTOR = 1.05; // a faction chosen, fighting outside its own world
var FACTION_HOME_WORLD = '尼伯龙根';
var STEADY_PER_STACK = 0.02;
var BREAK_ARMOR_FACTOR = 1.3;
var FEEDBACK_FACTOR = 1.3;
var FLAMMABLE_FACTOR = 2.0;

// The effects of one build, read through `getCell` (a cell id → value function) against a world.
function readCombatEffects(getCell, worldName) {
  const faction = getCell('0_K17');
  const hasFaction = faction !== undefined && faction !== null && faction !== '';
  const stacks = parseInt(String(getCell('0_K18') ?? ''), 10); // "3层" → 3
  return {
    faction: hasFaction && Boolean(worldName) && worldName !== FACTION_HOME_WORLD ? FACTION_FACTOR : 1.0,
    steady: 1 + STEADY_PER_STACK * (Number.isNaN(stacks) ? 0 : stacks),
    breakArmor: getCell('0_K19') === COMBAT_EFFECT_TRIGGERED,
    feedback: getCell('0_K20') === COMBAT_EFFECT_TRIGGERED,
    flammable: getCell('0_K21') === COMBAT_EFFECT_TRIGGERED,
  };
}

// A damage value scaled by the effects, factor by factor in a fixed order:
// faction, steady, break armour, feedback, flammable. (Penetration, where used, comes before.)
function applyCombatEffects(value, effects, cellId) {
  let v = value;
  if (effects.faction !== 1) v *= effects.faction;
  if (effects.steady !== 1) v *= effects.steady;
  if (effects.breakArmor && _BREAK_ARMOR_CELLS.has(cellId)) v *= BREAK_ARMOR_FACTOR;
  if (effects.feedback && _FEEDBACK_CELLS.has(cellId)) v *= FEEDBACK_FACTOR;
  if (effects.flammable && !_FLAMMABLE_EXCLUDE.has(cellId)) v *= FLAMMABLE_FACTOR;
  return v;
}
