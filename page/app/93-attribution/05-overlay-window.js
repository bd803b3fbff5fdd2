// A window over the page in the breakdown window's look, for the waterfall and the build card:
// built once on first use, the focus held inside while it is open and given back when it closes,
// closed by Escape, its close button or a click beside it; the page's own letter keys wait while
// it is open.

var _overlayWindows = []; // every window made, for the key handler

// `id`: the overlay's id (the dialog's is id + '-modal'); `titleId`: the element naming the dialog;
// `fill(modal)` adds the window's content once. → { modal, open(), close(), isOpen() }.
function makeOverlayWindow(id, titleId, fill) {
  let overlay = null;
  let hold = null;
  const win = {
    modal: null,
    isOpen: () => Boolean(overlay) && overlay.classList.contains('show'),
    open() {
      build();
      overlay.classList.add('show');
      if (!hold) hold = holdFocus(() => win.modal);
      const title = getEl(titleId);
      if (title) title.focus({ preventScroll: true });
    },
    close() {
      if (!win.isOpen()) return;
      overlay.classList.remove('show');
      const held = hold;
      hold = null;
      if (held) releaseFocus(held);
    },
  };
  const build = () => {
    if (overlay) return;
    overlay = document.createElement('div');
    overlay.id = id;
    overlay.className = 'breakdown-overlay ' + id;
    overlay.addEventListener('click', (e) => {
      if (e.target === overlay) win.close();
    });
    const modal = document.createElement('div');
    modal.id = id + '-modal';
    modal.className = 'breakdown-modal ' + id + '-modal';
    modal.setAttribute('role', 'dialog');
    modal.setAttribute('aria-modal', 'true');
    modal.setAttribute('aria-labelledby', titleId);
    fill(modal);
    // Last in Tab order: the window's own controls come first from its title.
    const close = document.createElement('button');
    close.type = 'button';
    close.className = 'breakdown-close';
    close.textContent = '×';
    close.title = '关闭（Esc）';
    close.setAttribute('aria-label', '关闭');
    close.addEventListener('click', () => win.close());
    modal.appendChild(close);
    overlay.appendChild(modal);
    document.body.appendChild(overlay);
    win.modal = modal;
  };
  _overlayWindows.push(win);
  return win;
}

function _onOverlayWindowKey(e) {
  const win = _overlayWindows.find((w) => w.isOpen());
  if (!win) return;
  if (e.key === 'Escape') {
    e.preventDefault();
    e.stopPropagation();
    win.close();
    return;
  }
  if (typeof e.key === 'string' && e.key.length === 1 && e.key !== ' ') e.stopPropagation();
}

window.addEventListener('keydown', _onOverlayWindowKey, true);
