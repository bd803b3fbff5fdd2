// The help overlay: shown and hidden by one class; its content is static markup. While it is shown
// the keyboard stays in the help window (focus moves into it and comes back when it closes), and
// Escape closes it (see the keyboard handler).

var _helpFocusHold = null;

function isHelpShown() {
  const overlay = getEl('help-overlay');
  return Boolean(overlay) && overlay.classList.contains('show');
}

// The launcher has no F5: sentences that only hold in a browser are left out there.
function hideBrowserOnlyHelp() {
  if (!inLauncher()) return;
  for (const el of document.querySelectorAll('#help-modal .browser-only')) el.remove();
}

document.addEventListener('DOMContentLoaded', hideBrowserOnlyHelp);

function toggleHelp() {
  const overlay = getEl('help-overlay');
  if (!overlay) return;
  overlay.classList.toggle('show');
  const modal = getEl('help-modal');
  if (overlay.classList.contains('show')) {
    if (!_helpFocusHold) _helpFocusHold = holdFocus(() => getEl('help-modal'));
    // The window itself takes the focus, so the arrow and page keys scroll the help text.
    if (modal) modal.focus({ preventScroll: true });
  } else if (_helpFocusHold) {
    const hold = _helpFocusHold;
    _helpFocusHold = null;
    releaseFocus(hold);
  }
}
