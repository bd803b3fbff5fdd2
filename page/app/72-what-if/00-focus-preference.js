// The focus number the what-if tiles measure: a preference of the player kept in local storage
// under its own key, apart from the build (never saved with it, exported or imported), with the
// captions it is shown under.

var FOCUS_STORAGE_KEY = 'brimle_focus';
var BOSS_SKILL_FOCUS_CAPTION = '受到的BOSS技能伤害';

// The caption of a focus: its result card's label, or the boss skill's damage.
function focusCaption(key) {
  if (key === BOSS_SKILL_FOCUS) return BOSS_SKILL_FOCUS_CAPTION;
  const card = ATTRIBUTE_CARDS.concat(RANGE_CARDS).find(([cellId]) => cellId === key);
  return card ? card[1] : key;
}

function currentFocusKey() {
  const saved = readPreference(FOCUS_STORAGE_KEY);
  return isFocusKey(saved) ? saved : DEFAULT_FOCUS;
}

var focusListeners = []; // told (key) after the focus changed

function addFocusListener(listener) {
  if (!focusListeners.includes(listener)) focusListeners.push(listener);
}

// Makes `key` the focus and keeps it; pinning the focus again goes back to the default.
function setFocusKey(key) {
  if (!isFocusKey(key)) throw new TypeError('no focus ' + key);
  writePreference(FOCUS_STORAGE_KEY, key === DEFAULT_FOCUS ? null : key);
  for (const listener of focusListeners.slice()) listener(key);
}

function toggleFocusKey(key) {
  setFocusKey(currentFocusKey() === key ? DEFAULT_FOCUS : key);
}
