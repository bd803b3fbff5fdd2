// The focus number the what-if tiles measure: a preference of the player kept in local storage
// under its own key, apart from the build (never saved with it, exported or imported), with the
// captions it is shown under.

var FOCUS_STORAGE_KEY = 'brimle_focus';
var BOSS_SKILL_FOCUS_CAPTION = '受到的BOSS技能伤害';
// Said wherever a number waits for the target: no build can change it before a boss skill is chosen.
var FOCUS_NEEDS_BOSS_SKILL = '先选择BOSS和技能';

let _damageFocusRows = null; // made once: the damage rows are constant tables

// The skills that can be the focus: every damage row of the damage table once (the comparison's
// order), healing and support aside. { cell, label, section }
function damageFocusRows() {
  if (_damageFocusRows === null) {
    const support = new Set(DAMAGE_ROW_SECTIONS.filter((s) => s.support).map((s) => s.compare));
    const seen = new Set();
    _damageFocusRows = comparedDamageRows().filter((row) => {
      if (support.has(row.section) || seen.has(row.cell)) return false;
      seen.add(row.cell);
      return true;
    });
  }
  return _damageFocusRows.slice();
}

function _focusSkillRow(key) {
  const cell = skillOfFocus(key);
  if (!cell) return null;
  if (_damageFocusRows === null) damageFocusRows();
  return _damageFocusRows.find((row) => row.cell === cell) || null;
}

// A focus the page offers: a result card, the boss skill's damage, or a skill of the damage table.
function isOfferedFocus(key) {
  return isFocusKey(key) && (skillOfFocus(key) === null || _focusSkillRow(key) !== null);
}

// The caption of a focus: its result card's label, the boss skill's damage, or the skill's name.
function focusCaption(key) {
  if (key === BOSS_SKILL_FOCUS) return BOSS_SKILL_FOCUS_CAPTION;
  const skill = _focusSkillRow(key);
  if (skill) return '技能伤害 ' + skill.label;
  const card = ATTRIBUTE_CARDS.concat(RANGE_CARDS).find(([cellId]) => cellId === key);
  return card ? card[1] : key;
}

// Why no build can move the focus against the live target (FOCUS_NEEDS_BOSS_SKILL), or null.
function focusWaitReason(key) {
  return focusWaitsForTarget(key || currentFocusKey(), liveBuildTarget().cells) ? FOCUS_NEEDS_BOSS_SKILL : null;
}

function currentFocusKey() {
  const saved = readPreference(FOCUS_STORAGE_KEY);
  return isOfferedFocus(saved) ? saved : DEFAULT_FOCUS;
}

var focusListeners = []; // told (key) after the focus changed

function addFocusListener(listener) {
  if (!focusListeners.includes(listener)) focusListeners.push(listener);
}

// Makes `key` the focus and keeps it; pinning the focus again goes back to the default.
function setFocusKey(key) {
  if (!isOfferedFocus(key)) throw new TypeError('no focus ' + key);
  writePreference(FOCUS_STORAGE_KEY, key === DEFAULT_FOCUS ? null : key);
  for (const listener of focusListeners.slice()) listener(key);
}

function toggleFocusKey(key) {
  setFocusKey(currentFocusKey() === key ? DEFAULT_FOCUS : key);
}
