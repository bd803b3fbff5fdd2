// Combat effects of the buff section as display factors on sheet-1 damage cells. Shared by the
// damage table and the preset comparison, which reads them from its own snapshots and world.

// Break armour: ×1.3 on the physical skills.
var _BREAK_ARMOR_CELLS = new Set([
  '1_D1', '1_D2', '1_D3', '1_D4', '1_F1', '1_F2', '1_F3', '1_F4',
  '1_H1', '1_H2', '1_H3', '1_H4', '1_H5', '1_H6', '1_H7', '1_H8', '1_H9',
  '1_D11', '1_D12', '1_D13', '1_D14', '1_D15', '1_D16', '1_D17',
  '1_E12', '1_E13', '1_E14', '1_E15',
  '1_F12', '1_F13', '1_F14', '1_F15', '1_F16', '1_F17',
  '1_G12', '1_G13', '1_G14', '1_G15', '1_G16', '1_G17',
  '1_H12', '1_P24', '1_P25', '1_P26', '1_N27', '1_N28', '1_N29', '1_N30', '1_N31',
]);
// Feedback: ×1.3 on the ranged and magic skills.
var _FEEDBACK_CELLS = new Set([
  '1_F1', '1_F2', '1_F3', '1_F4', '1_L1', '1_L2', '1_L3', '1_L4', '1_L5',
  '1_J1', '1_J2', '1_J3', '1_J4', '1_J5', '1_J6', '1_J7', '1_J8', '1_J9', '1_J10',
  '1_D19', '1_D20', '1_D21', '1_D22', '1_D23', '1_D24', '1_D25', '1_D26', '1_D27', '1_D28',
  '1_D30', '1_D31', '1_O12', '1_O13', '1_O14', '1_O15', '1_O16', '1_O17', '1_O18',
  '1_E25', '1_F25', '1_G25', '1_H25', '1_O19', '1_P19', '1_Q19', '1_R19', '1_S19',
  '1_E23', '1_F23', '1_N24', '1_N25', '1_N26', '1_R24', '1_R25', '1_R26',
  '1_P27', '1_P28', '1_P29', '1_R27', '1_R28',
]);
// Flammable: ×2.0 on every cell but the shelter and life-garland ring skills.
var _FLAMMABLE_EXCLUDE = new Set(['1_T26', '1_T27', '1_T28', '1_T29']);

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
