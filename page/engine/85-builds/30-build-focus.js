// The focus number of a build: the one result a player watches while choosing, read from any
// evaluated build (evaluateBuild, evaluateBuildChange, or the live registry), and which way is
// better. Plain data and pure functions, so the model worker and a search over builds judge a
// build exactly as the page's what-if tiles do.

// The damage one hit of the target's boss skill deals to the build: physical, magic and true
// parts as the damage-range cards count them. The focus until the player pins another number.
var BOSS_SKILL_FOCUS = 'bossSkill';
var DEFAULT_FOCUS = BOSS_SKILL_FOCUS;

// A skill of the damage table as the focus: this prefix and the skill's damage cell ('skill:1_D1').
var SKILL_FOCUS_PREFIX = 'skill:';
var _SKILL_DAMAGE_CELL = /^1_[A-Z]{1,3}[1-9][0-9]*$/; // the damage table's skills are sheet 1's cells

// Focus key → what it reads:
//   cells      the formula cells summed
//   lower      true where a smaller number is better (damage taken)
//   scale      the factor its card shows it with (the damage-reduction fractions are shown ×100)
//   bossSkill  true where the number is a hit of the boss skill: 0 for every build until the
//              target has a boss and a boss skill, so nothing can change it before then
// The keys besides BOSS_SKILL_FOCUS are the ids of the result cards; a damage-range card (a text)
// stands for the number it is drawn from. Skill keys are made on demand (skillFocusDefinition).
var FOCUS_DEFINITIONS = Object.freeze({
  bossSkill: { cells: ['0_M12', '0_M13', '0_M14'], lower: true, scale: 1, bossSkill: true },
  '0_C3': { cells: ['0_C3'], lower: false, scale: 1 },
  '0_C4': { cells: ['0_C4'], lower: false, scale: 1 },
  '0_C5': { cells: ['0_C5'], lower: false, scale: 1 },
  '0_C6': { cells: ['0_C6'], lower: false, scale: 1 },
  '0_C7': { cells: ['0_C7'], lower: false, scale: 1 },
  '0_C8': { cells: ['0_C8'], lower: false, scale: 1 },
  '0_C9': { cells: ['0_C9'], lower: false, scale: 1 },
  '0_C10': { cells: ['0_C10'], lower: false, scale: 100 },
  '0_C11': { cells: ['0_C11'], lower: false, scale: 100 },
  '0_C12': { cells: ['0_C12'], lower: false, scale: 100 },
  '0_C13': { cells: ['0_C13'], lower: false, scale: 100 },
  '0_B79': { cells: ['0_B79'], lower: true, scale: 1, bossSkill: true },
  '0_B81': { cells: ['0_B81'], lower: true, scale: 1, bossSkill: true },
  '0_C15': { cells: ['0_C15'], lower: false, scale: 1 },
  '0_C16': { cells: ['0_C16'], lower: false, scale: 1 },
  '0_L4': { cells: ['0_M12'], lower: true, scale: 1, bossSkill: true },
  '0_L6': { cells: ['0_M13'], lower: true, scale: 1, bossSkill: true },
  '0_L8': { cells: ['0_M14'], lower: true, scale: 1, bossSkill: true },
});

function skillFocusKey(cell) {
  return SKILL_FOCUS_PREFIX + cell;
}

// The damage cell of a skill focus key, or null for any other key.
function skillOfFocus(key) {
  if (typeof key !== 'string' || !key.startsWith(SKILL_FOCUS_PREFIX)) return null;
  const cell = key.slice(SKILL_FOCUS_PREFIX.length);
  return _SKILL_DAMAGE_CELL.test(cell) ? cell : null;
}

function isFocusKey(key) {
  return typeof key === 'string' && (Object.prototype.hasOwnProperty.call(FOCUS_DEFINITIONS, key) || skillOfFocus(key) !== null);
}

const _skillFocusDefinitions = new Map(); // skill cell → its frozen definition, made once

// A skill's damage as the focus: more is better, shown as the cell holds it.
function skillFocusDefinition(cell) {
  if (!_skillFocusDefinitions.has(cell)) _skillFocusDefinitions.set(cell, Object.freeze({ cells: [cell], lower: false, scale: 1, skill: cell }));
  return _skillFocusDefinitions.get(cell);
}

function focusDefinition(key) {
  if (!isFocusKey(key)) throw new TypeError('no focus ' + key);
  const skill = skillOfFocus(key);
  return skill ? skillFocusDefinition(skill) : FOCUS_DEFINITIONS[key];
}

// The focus as a goal of the best-build search ({ cells: [[cell, weight]…], lower }): the what-if
// and the search value a build through the one goalValue.
function focusGoal(key) {
  const focus = focusDefinition(key);
  return { cells: focus.cells.map((id) => [id, 1]), lower: focus.lower };
}

// The focus of a build: the sum of its cells, read through `evaluated.get(id)`; a cell that holds
// no number counts 0, as a formula that fails stores 0.
function focusValue(evaluated, key) {
  return goalValue(evaluated, focusGoal(key));
}

// True when no build can move the focus against `targetCells` (the target's cells by id): a hit of
// the boss skill while no boss skill is chosen.
function focusWaitsForTarget(key, targetCells) {
  const skill = targetCells ? targetCells['0_G2'] : undefined;
  return focusDefinition(key).bossSkill === true && (skill === undefined || skill === null || skill === '');
}

// 1 when the change `delta` of the focus is better, -1 when worse, 0 for no change.
function focusVerdict(delta, key) {
  if (delta === 0 || !Number.isFinite(delta)) return 0;
  const better = focusDefinition(key).lower ? delta < 0 : delta > 0;
  return better ? 1 : -1;
}

// The change as a percent of the focus before it, or null when that was 0 (no percent of nothing).
function focusPercent(before, delta) {
  if (before === 0 || !Number.isFinite(before)) return null;
  return (delta / Math.abs(before)) * 100;
}

// Orders changes best first: a better change before a worse one, by how much; `a` and `b` are
// deltas of the same focus. Equal changes compare as 0 (a stable sort keeps their order).
function compareFocusDeltas(a, b, key) {
  const sign = focusDefinition(key).lower ? 1 : -1;
  return sign * (a - b);
}

// The focus after each of `changes` (change descriptions, as the controls' choices give them)
// made to `evaluated`: one incremental evaluation each, all from the same build.
function focusOfChanges(evaluated, changes, key) {
  return changes.map((change) => focusValue(evaluateBuildChange(evaluated, change), key));
}
