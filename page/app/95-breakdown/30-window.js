// Opening, drawing, refreshing and closing the breakdown window, and its keys: Escape closes,
// Backspace goes back one step, the page's own shortcut keys wait while it is open, and the focus
// stays inside the window (the page's focus hold) until it closes.

var _bdFocusHold = null;

function _bdOverlay() {
  let overlay = getEl('breakdown-overlay');
  if (overlay) return overlay;
  overlay = _bdEl('div', 'breakdown-overlay');
  overlay.id = 'breakdown-overlay';
  overlay.addEventListener('click', (e) => {
    if (e.target === overlay) closeBreakdown(true);
  });
  const modal = _bdEl('div', 'breakdown-modal');
  modal.id = 'breakdown-modal';
  modal.setAttribute('role', 'dialog');
  modal.setAttribute('aria-modal', 'true');
  modal.setAttribute('aria-labelledby', 'breakdown-title');
  const close = _bdButton('breakdown-close', '×', () => closeBreakdown(true));
  close.title = '关闭（Esc）';
  close.setAttribute('aria-label', '关闭');
  const nav = _bdEl('nav', 'bd-crumbs');
  nav.setAttribute('aria-label', '计算路径');
  modal.appendChild(close);
  modal.appendChild(nav);
  modal.appendChild(_bdEl('div', 'bd-body'));
  overlay.appendChild(modal);
  document.body.appendChild(overlay);
  return overlay;
}

function isBreakdownOpen() {
  const overlay = getEl('breakdown-overlay');
  return Boolean(overlay) && overlay.classList.contains('show');
}

// Draws the last step of the path. `keepFocus`: a refresh after a recalculation leaves focus where
// the player had it (on the same step's element of the same kind, when it is still there).
function renderBreakdown(keepFocus) {
  const overlay = _bdOverlay();
  const body = overlay.querySelector('.bd-body');
  const focusedIndex = keepFocus ? Array.from(overlay.querySelectorAll('button')).indexOf(document.activeElement) : -1;
  body.textContent = '';
  _bdRenderCrumbs(overlay.querySelector('.bd-crumbs'));
  const node = _bdPath[_bdPath.length - 1];
  if (node.type === 'cell') _bdRenderCell(body, node, _bdPath.length === 1);
  else if (node.type === 'lookup') _bdRenderLookup(body, node);
  else _bdRenderConstant(body, node);
  const buttons = overlay.querySelectorAll('button');
  if (focusedIndex >= 0 && buttons[focusedIndex]) buttons[focusedIndex].focus({ preventScroll: true });
  else if (!keepFocus) {
    const title = getEl('breakdown-title') || body.querySelector('h2');
    if (title) title.focus({ preventScroll: true });
    body.scrollTop = 0;
  }
}

// Opens the breakdown of a shown number: `makeView` gives the view's sides (registry, shown text,
// display factors) and is asked again on every refresh.
// `opener`: the element opened on and the container holding it, for focus to return to.
function openBreakdown(cellId, makeView, opener) {
  const view = makeView();
  if (!view) return;
  _bdRoot = { cellId, makeView, view };
  _bdPath = [{ type: 'cell', id: cellId }];
  _bdOpener = opener || null;
  const overlay = _bdOverlay();
  overlay.classList.add('show');
  if (!_bdFocusHold) _bdFocusHold = holdFocus(() => getEl('breakdown-modal'));
  renderBreakdown(false);
}

// Closes the window; focus goes back to the number it was opened on (found again by its cell
// when the view was redrawn meanwhile) unless the player is being taken to a control.
function closeBreakdown(restoreFocus) {
  const overlay = getEl('breakdown-overlay');
  if (!overlay || !overlay.classList.contains('show')) return;
  overlay.classList.remove('show');
  const opener = _bdOpener;
  const cellId = _bdRoot && _bdRoot.cellId;
  _bdRoot = null;
  _bdPath = [];
  _bdOpener = null;
  const hold = _bdFocusHold;
  _bdFocusHold = null;
  if (hold) releaseFocus(hold); // focus goes back to where it was when the window opened
  if (!restoreFocus || !opener || (opener.element && opener.element.isConnected)) return;
  // The view was redrawn meanwhile: the number is found again by its cell.
  const again = opener.container ? opener.container.querySelector('[data-cell="' + cellId + '"]') : null;
  if (again) again.focus({ preventScroll: true });
}

// After every commit of a recalculation: the view's numbers and every step are taken afresh
// from the build.
function refreshOpenBreakdown() {
  if (!isBreakdownOpen() || !_bdRoot) return;
  const view = _bdRoot.makeView();
  if (!view) {
    closeBreakdown(false);
    return;
  }
  _bdRoot.view = view;
  renderBreakdown(true);
}

function _bdBack() {
  if (_bdPath.length <= 1) return;
  _bdPath.pop();
  renderBreakdown(false);
}

// Keys while the window is open. Registered on the window in the capture phase, so the page's own
// shortcut keys (Q, W, E, 1 to 3 …) never act on the page behind it.
function _onBreakdownKeyDown(e) {
  if (!isBreakdownOpen()) return;
  if (e.key === 'Escape') {
    e.preventDefault();
    e.stopPropagation();
    closeBreakdown(true);
    return;
  }
  if (e.key === 'Backspace' && !e.ctrlKey && !e.altKey && !e.metaKey) {
    e.preventDefault();
    e.stopPropagation();
    _bdBack();
    return;
  }
  if (typeof e.key === 'string' && e.key.length === 1 && e.key !== ' ') e.stopPropagation();
}

window.addEventListener('keydown', _onBreakdownKeyDown, true);
addUpdateListener(refreshOpenBreakdown);
