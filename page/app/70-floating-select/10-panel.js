// Floating select panels, part 2: the centred grid of tiles with its backdrop. At most one pair is
// open; a closed pair fades out for CS_FADE_MS and is then removed, while a new pair may already open.

const CS_FADE_MS = 300; // matches the backdrop's 0.3 s fade in the style sheet

// Told (panel, select) when a panel has opened, e.g. to show what each option would change.
var csPanelOpenListeners = [];

function buildCsPanel(sel, btn) {
  const panel = document.createElement('div');
  panel.className = 'cs-panel';
  panel.id = 'cs-panel';
  panel.setAttribute('role', 'listbox');
  panel.tabIndex = -1;
  const tiles = document.createDocumentFragment();
  for (const opt of sel.options) {
    const tile = document.createElement('div');
    tile.className = opt.value === sel.value ? 'cs-opt sel' : 'cs-opt';
    tile.setAttribute('role', 'option');
    tile.tabIndex = -1;
    tile.textContent = opt.text; // option texts come from data and are never read as markup
    tile.dataset.v = opt.value;
    tiles.appendChild(tile);
  }
  panel.appendChild(tiles);
  // One listener for all tiles; the default is prevented so that focus stays where it is.
  panel.addEventListener('mousedown', (e) => {
    const tile = e.target.closest('.cs-opt');
    if (!tile || e.button !== 0) return;
    e.preventDefault();
    _csChoose(sel, btn, tile);
  });
  panel.addEventListener('keydown', (e) => _csOnPanelKey(e, sel, btn));
  return panel;
}

// Chooses a tile exactly as a native choice would: the select's own change handler runs once.
function _csChoose(sel, btn, tile) {
  sel.value = tile.dataset.v;
  sel.dispatchEvent(new Event('change', { bubbles: true }));
  sel.dispatchEvent(new Event('input', { bubbles: true }));
  btn.textContent = tile.textContent;
  closeCsPanel();
}

function openCsPanel(sel, btn) {
  if (_csPanel) {
    if (_csTarget === sel) {
      closeCsPanel();
      return;
    }
    _csPanel.remove();
    if (_csOverlay) _csOverlay.remove();
    _csPanel = null;
    _csOverlay = null;
  }
  // A pair still fading out gives up its ids, so the ids always name the open pair.
  document.querySelectorAll('#cs-panel, #cs-overlay').forEach((el) => el.removeAttribute('id'));
  _csTarget = sel;
  _csButton = btn;
  const overlay = document.createElement('div');
  overlay.className = 'cs-overlay';
  overlay.id = 'cs-overlay';
  overlay.addEventListener('click', closeCsPanel);
  document.body.appendChild(overlay);
  const panel = buildCsPanel(sel, btn);
  document.body.appendChild(panel);
  _csOverlay = overlay;
  _csPanel = panel;
  requestAnimationFrame(() => {
    // A pair closed before this frame stays faded out.
    if (_csPanel !== panel) return;
    overlay.style.opacity = '1';
    panel.classList.add('show');
  });
  _csTyped = ''; // a search typed in an earlier panel does not carry over
  _csFocusTile(panel, _csStartTile(panel));
  for (const listener of csPanelOpenListeners) listener(panel, sel);
}

function isCsPanelOpen() {
  return _csPanel !== null;
}

function closeCsPanel() {
  const panel = _csPanel;
  const overlay = _csOverlay;
  const btn = _csButton;
  if (!panel) return;
  _csPanel = null;
  _csOverlay = null;
  _csTarget = null;
  _csButton = null;
  // A fading pair no longer takes clicks: the page (or the next panel's button) gets them at once.
  panel.classList.remove('show');
  panel.style.opacity = '0';
  if (overlay) {
    overlay.style.opacity = '0';
    overlay.style.pointerEvents = 'none';
  }
  setTimeout(() => {
    panel.remove();
    if (overlay) overlay.remove();
  }, CS_FADE_MS);
  if (btn && btn.isConnected) btn.focus({ preventScroll: true });
}
