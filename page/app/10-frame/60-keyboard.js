// Keyboard shortcuts of the page. Escape closes what lies on top, one layer per press: a floating
// select panel, else the guided tour, else the help window; it works even while typing. Every other
// key is left to the control being typed into (text inputs, selects, text areas, a preset name being
// renamed); a checkbox or a button is not typed into, so the shortcuts work there.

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

function _onEscape() {
  const panelWasOpen = isCsPanelOpen();
  closeCsPanel();
  if (panelWasOpen) return;
  if (isTourRunning()) endTour();
  else if (isHelpShown()) toggleHelp();
}

function onPageKeyDown(e) {
  if (e.key === 'Escape') {
    e.preventDefault();
    if (!e.repeat) _onEscape();
    return;
  }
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
