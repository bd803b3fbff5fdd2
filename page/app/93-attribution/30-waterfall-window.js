// The window showing a waterfall, over the page like the breakdown window: one Tab stop for its
// bars (the arrow keys, Home and End move between them), Escape or the close button closes it and
// the focus goes back to what opened it.

let _wfFocusHold = null;

function _wfOverlay() {
  let overlay = getEl('attribution-overlay');
  if (overlay) return overlay;
  overlay = document.createElement('div');
  overlay.id = 'attribution-overlay';
  overlay.className = 'breakdown-overlay attribution-overlay';
  overlay.addEventListener('click', (e) => {
    if (e.target === overlay) closeWaterfall();
  });
  const modal = document.createElement('div');
  modal.id = 'attribution-modal';
  modal.className = 'breakdown-modal attribution-modal';
  modal.setAttribute('role', 'dialog');
  modal.setAttribute('aria-modal', 'true');
  modal.setAttribute('aria-labelledby', 'attribution-title');
  const close = document.createElement('button');
  close.type = 'button';
  close.className = 'breakdown-close';
  close.textContent = '×';
  close.title = '关闭（Esc）';
  close.setAttribute('aria-label', '关闭');
  close.addEventListener('click', closeWaterfall);
  const body = document.createElement('div');
  body.className = 'attribution-body';
  body.addEventListener('keydown', _wfOnKey);
  // The bars come first in Tab order: the first Tab from the title reaches them.
  modal.appendChild(body);
  modal.appendChild(close);
  overlay.appendChild(modal);
  document.body.appendChild(overlay);
  return overlay;
}

function isWaterfallOpen() {
  const overlay = getEl('attribution-overlay');
  return Boolean(overlay) && overlay.classList.contains('show');
}

// Shows the waterfall of an explained difference (see waterfallChart for `view`).
function openWaterfall(result, view) {
  const overlay = _wfOverlay();
  const body = overlay.querySelector('.attribution-body');
  body.innerHTML = waterfallHtml(waterfallChart(result, view));
  overlay.classList.add('show');
  if (!_wfFocusHold) _wfFocusHold = holdFocus(() => getEl('attribution-modal'));
  const title = getEl('attribution-title');
  if (title) title.focus({ preventScroll: true });
}

function closeWaterfall() {
  const overlay = getEl('attribution-overlay');
  if (!overlay || !overlay.classList.contains('show')) return;
  overlay.classList.remove('show');
  const hold = _wfFocusHold;
  _wfFocusHold = null;
  if (hold) releaseFocus(hold);
}

const _WF_MOVES = { ArrowDown: 1, ArrowRight: 1, ArrowUp: -1, ArrowLeft: -1 };

function _wfOnKey(e) {
  const el = e.target.closest('.wf-row');
  if (!el || e.ctrlKey || e.altKey || e.metaKey) return;
  const rows = Array.from(el.parentNode.children);
  let next = null;
  if (e.key === 'Home') next = rows[0];
  else if (e.key === 'End') next = rows[rows.length - 1];
  else if (_WF_MOVES[e.key]) next = rows[rows.indexOf(el) + _WF_MOVES[e.key]];
  if (!next) return;
  e.preventDefault();
  for (const row of rows) row.tabIndex = row === next ? 0 : -1;
  next.focus();
}

// Keys while the window is open, ahead of the page's own shortcut keys.
function _wfOnWindowKey(e) {
  if (!isWaterfallOpen()) return;
  if (e.key === 'Escape') {
    e.preventDefault();
    e.stopPropagation();
    closeWaterfall();
    return;
  }
  if (typeof e.key === 'string' && e.key.length === 1 && e.key !== ' ') e.stopPropagation();
}

window.addEventListener('keydown', _wfOnWindowKey, true);
