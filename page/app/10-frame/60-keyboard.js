// Keyboard shortcuts of the page. Escape closes what lies on top, one layer per press: a floating
// select panel, else the guided tour, else the help window, else the best-build panel; it works
// even while typing. Every other
// key is left to the control being typed into (text inputs, selects, text areas, a preset name being
// renamed); a checkbox or a button is not typed into, so the shortcuts work there. The build's undo,
// redo and code paste (Ctrl keys) work in selects too, and are left only to text fields.

var KEY_ACTIONS = {
  q: () => switchTab('basic'),
  w: () => switchTab('damage'),
  e: () => switchTab('compare'),
  s: () => toggleSidebar(),
  t: () => toggleTheme(),
  h: () => toggleHelp(),
};

var NON_TEXT_INPUT_TYPES = ['checkbox', 'radio', 'button', 'submit', 'reset'];

function _isTypingTarget(target) {
  if (!target) return false;
  const tag = target.tagName;
  if (tag === 'INPUT') return !NON_TEXT_INPUT_TYPES.includes(String(target.type).toLowerCase());
  return tag === 'SELECT' || tag === 'TEXTAREA' || Boolean(target.isContentEditable);
}

// With Ctrl (⌘ on a Mac) and without Alt, outside text fields, where a field keeps its own undo and
// paste: the build's undo and redo, and applying the build code on the clipboard.
var CTRL_KEY_ACTIONS = {
  z: () => undoBuild(),
  'shift+z': () => redoBuild(),
  y: () => redoBuild(),
  'shift+v': () => pasteBuildCodeFromClipboard(),
};

// A field that edits text (a text or number input, a text area, text being edited in place); a
// select or a checkbox is not one.
function isTextField(target) {
  return _isTypingTarget(target) && target.tagName !== 'SELECT';
}

// The letter of a key, by the character it makes or, for a layout without Latin letters, by the key.
function keyLetter(e) {
  if (typeof e.key === 'string' && /^[a-z]$/i.test(e.key)) return e.key.toLowerCase();
  return typeof e.code === 'string' && /^Key[A-Z]$/.test(e.code) ? e.code.slice(3).toLowerCase() : '';
}

// True when the key was one of CTRL_KEY_ACTIONS (handled, or left to the text field it is in).
function _handleCtrlKey(e) {
  if (!(e.ctrlKey || e.metaKey) || e.altKey) return false;
  const action = CTRL_KEY_ACTIONS[(e.shiftKey ? 'shift+' : '') + keyLetter(e)];
  if (!action) return false;
  if (isTextField(e.target)) return true;
  e.preventDefault();
  action(); // held down, it repeats, as undo does in an editor
  return true;
}

function _onEscape() {
  const panelWasOpen = isCsPanelOpen();
  closeCsPanel();
  if (panelWasOpen) return;
  if (isTourRunning()) endTour();
  else if (isHelpShown()) toggleHelp();
  else if (isOptimiserOpen()) closeOptimiser(); // from wherever the focus is
}

function onPageKeyDown(e) {
  if (e.key === 'Escape') {
    e.preventDefault();
    if (!e.repeat) _onEscape();
    return;
  }
  if (_handleCtrlKey(e)) return;
  if (_isTypingTarget(e.target)) return;
  const key = e.key;
  // Digits by the character produced: main row and number pad alike, a shifted digit is a symbol.
  if (key === '1' || key === '2' || key === '3') {
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    e.preventDefault();
    if (!e.repeat) applyPresetDebounced(Number(key));
    return;
  }
  if (typeof key !== 'string' || key.length !== 1) return;
  const action = KEY_ACTIONS[key.toLowerCase()];
  if (!action) return;
  e.preventDefault();
  if (!e.repeat) action(); // once per key press, not again while the key is held
}

document.addEventListener('keydown', onPageKeyDown);
