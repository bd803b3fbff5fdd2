// The focus number of a build: the one result a player watches while choosing, read from any
// evaluated build (evaluateBuild, evaluateBuildChange, or the live registry), and which way is
// better. Plain data and pure functions, so the model worker and a search over builds judge a
// build exactly as the page's what-if tiles do.

// The damage one hit of the target's boss skill deals to the build: physical, magic and true
// parts as the damage-range cards count them. The focus until the player pins another number.
var BOSS_SKILL_FOCUS = 'bossSkill';
var DEFAULT_FOCUS = BOSS_SKILL_FOCUS;

// Focus key → what it reads:
//   cells  the formula cells summed
//   lower  true where a smaller number is better (damage taken)
//   scale  the factor its card shows it with (the damage-reduction fractions are shown ×100)
// The keys besides BOSS_SKILL_FOCUS are the ids of the result cards; a damage-range card (a text)
// stands for the number it is drawn from.
var FOCUS_DEFINITIONS = Object.freeze({
  bossSkill: { cells: ['0_M12', '0_M13', '0_M14'], lower: true, scale: 1 },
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
  '0_B79': { cells: ['0_B79'], lower: true, scale: 1 },
  '0_B81': { cells: ['0_B81'], lower: true, scale: 1 },
  '0_C15': { cells: ['0_C15'], lower: false, scale: 1 },
  '0_C16': { cells: ['0_C16'], lower: false, scale: 1 },
  '0_L4': { cells: ['0_M12'], lower: true, scale: 1 },
  '0_L6': { cells: ['0_M13'], lower: true, scale: 1 },
  '0_L8': { cells: ['0_M14'], lower: true, scale: 1 },
});

function isFocusKey(key) {
  return typeof key === 'string' && Object.prototype.hasOwnProperty.call(FOCUS_DEFINITIONS, key);
}

function focusDefinition(key) {
  if (!isFocusKey(key)) throw new TypeError('no focus ' + key);
  return FOCUS_DEFINITIONS[key];
}

// The focus of a build: the sum of its cells, read through `evaluated.get(id)`; a cell that holds
// no number counts 0, as a formula that fails stores 0.
function focusValue(evaluated, key) {
  let sum = 0;
  for (const id of focusDefinition(key).cells) {
    const value = evaluated.get(id);
    if (typeof value === 'number' && Number.isFinite(value)) sum += value;
  }
  return sum;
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
