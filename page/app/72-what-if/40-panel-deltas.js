// What-if on the floating select panels: each tile of a build choice shows what choosing it would
// change, the current choice is marked "当前", and a toggle in the panel's head sorts the tiles by
// that change, best first (the toggle is remembered beside the focus). The target's selects and
// controls outside the build show nothing.

var WHAT_IF_SORT_STORAGE_KEY = 'brimle_focus_sort';

function whatIfSortOn() {
  return readPreference(WHAT_IF_SORT_STORAGE_KEY) === '1';
}

function setWhatIfSort(on) {
  writePreference(WHAT_IF_SORT_STORAGE_KEY, on ? '1' : null);
}

// Puts the tiles in order: by change, best first, when `sorted` (tiles still waiting last), else
// in option order; equal changes keep option order. The focused tile keeps the focus.
function orderWhatIfTiles(panel, focus, sorted) {
  const tiles = Array.from(panel.querySelectorAll('.cs-opt'));
  const active = document.activeElement;
  const byChange = (a, b) => {
    const known = (tile) => tile.dataset.delta !== undefined;
    if (known(a) !== known(b)) return known(a) ? -1 : 1;
    return known(a) ? compareFocusDeltas(Number(a.dataset.delta), Number(b.dataset.delta), focus) : 0;
  };
  tiles.sort((a, b) => (sorted && byChange(a, b)) || Number(a.dataset.opt) - Number(b.dataset.opt));
  for (const tile of tiles) panel.appendChild(tile);
  if (tiles.includes(active)) active.focus({ preventScroll: true });
}

function _whatIfPanelHead(panel, focus) {
  const head = document.createElement('div');
  head.className = 'wi-head';
  head.setAttribute('role', 'presentation');
  const caption = document.createElement('span');
  caption.className = 'wi-focus';
  // A focus no choice can move yet says why every tile shows no change.
  const waits = focusWaitReason(focus);
  caption.textContent = '关注：' + focusCaption(focus) + (waits ? '：' + waits + '，选项暂无变化' : '');
  caption.classList.toggle('wi-waits', Boolean(waits));
  const toggle = document.createElement('button');
  toggle.type = 'button';
  toggle.className = 'wi-sort';
  toggle.textContent = '按变化排序';
  toggle.title = '按对关注数值的变化排序，最好的在前（Alt+S）';
  toggle.setAttribute('aria-keyshortcuts', 'Alt+S');
  toggle.setAttribute('aria-pressed', whatIfSortOn() ? 'true' : 'false');
  const flip = () => {
    setWhatIfSort(!whatIfSortOn());
    toggle.setAttribute('aria-pressed', whatIfSortOn() ? 'true' : 'false');
    orderWhatIfTiles(panel, focus, whatIfSortOn());
  };
  toggle.addEventListener('mousedown', (e) => e.preventDefault()); // the focus stays on the tiles
  toggle.addEventListener('click', (e) => {
    e.stopPropagation();
    flip();
  });
  // The panel keeps the keyboard to its tiles; Alt+S flips the order from any of them.
  panel.addEventListener('keydown', (e) => {
    if (!e.altKey || e.ctrlKey || e.metaKey || (e.key !== 's' && e.key !== 'S')) return;
    e.preventDefault();
    e.stopPropagation();
    if (!e.repeat) flip();
  });
  head.appendChild(caption);
  head.appendChild(toggle);
  return head;
}

// Shows the what-if of the select's options on its open panel's tiles.
function showPanelWhatIf(panel, sel) {
  if (!sel.id || !whatIfApplies(sel.id)) return;
  const focus = currentFocusKey();
  const tiles = Array.from(panel.querySelectorAll('.cs-opt'));
  tiles.forEach((tile, i) => {
    tile.dataset.opt = String(i);
    markWhatIfPending(tile);
  });
  panel.classList.add('wi-panel');
  panel.insertBefore(_whatIfPanelHead(panel, focus), panel.firstChild);
  return whatIfOf(sel.id, focus).then((result) => {
    if (!panel.isConnected) return;
    // Each tile's small bar: its gain for the focus (a lower damage taken is a gain), on one scale
    // for the whole panel, the largest change filling half the bar.
    const gains = result.rows.map((row) => focusVerdict(row.delta, focus) * Math.abs(row.delta));
    const largest = barScaleMax(gains);
    result.rows.forEach((row, i) => {
      if (!tiles[i] || tiles[i].dataset.v !== row.value) return;
      markWhatIf(tiles[i], result.before, row, focus);
      setBarPiece(tiles[i].querySelector('.bar-piece') || tiles[i].appendChild(document.createElement('span')), gains[i], largest);
    });
    if (whatIfSortOn()) orderWhatIfTiles(panel, focus, true);
  });
}

csPanelOpenListeners.push(showPanelWhatIf);
