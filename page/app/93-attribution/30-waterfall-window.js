// The window showing a waterfall: one Tab stop for its bars (the arrow keys, Home and End move
// between them) before its close button.

var _wfWindow = makeOverlayWindow('attribution-overlay', 'attribution-title', (modal) => {
  const body = document.createElement('div');
  body.className = 'attribution-body';
  body.addEventListener('keydown', _wfOnKey);
  modal.appendChild(body);
});

function isWaterfallOpen() {
  return _wfWindow.isOpen();
}

// Shows the waterfall of an explained difference (see waterfallChart for `view`).
function openWaterfall(result, view) {
  const html = waterfallHtml(waterfallChart(result, view));
  _wfWindow.open();
  _wfWindow.modal.querySelector('.attribution-body').innerHTML = html;
  getEl('attribution-title').focus({ preventScroll: true });
}

function closeWaterfall() {
  _wfWindow.close();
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
