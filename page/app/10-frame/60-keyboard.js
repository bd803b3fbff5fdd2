// Keyboard shortcuts of the page. Escape always closes a floating select panel; every other key is
// left to the control being typed into (inputs, selects, text areas, a preset name being renamed).

var KEY_ACTIONS = {
  q: () => switchTab('basic'),
  w: () => switchTab('damage'),
  e: () => switchTab('compare'),
  s: () => toggleSidebar(),
  t: () => toggleTheme(),
  h: () => toggleHelp(),
};

function _isTypingTarget(target) {
  if (!target) return false;
  const tag = target.tagName;
  return tag === 'INPUT' || tag === 'SELECT' || tag === 'TEXTAREA' || Boolean(target.isContentEditable);
}

function onPageKeyDown(e) {
  if (e.key === 'Escape') {
    e.preventDefault();
    closeCsPanel();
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
