// Floating select panels, part 3: keyboard use inside an open panel. Arrow keys move between tiles
// (up and down by one row of the grid), Home and End jump to the ends, Enter or Space chooses, and
// typing jumps to the next tile whose text starts with what was typed. Escape is left to the page's
// keyboard handler, which closes the panel. Keys handled here never reach the page's shortcuts.

const CS_TYPE_AHEAD_MS = 1000; // typed letters within this time form one search text

let _csTyped = '';
let _csTypedAt = 0;

function _csTiles(panel) {
  return panel.querySelectorAll('.cs-opt');
}

// The tile the keyboard starts from: the chosen one, else the first.
function _csStartTile(panel) {
  return panel.querySelector('.cs-opt.sel') || panel.querySelector('.cs-opt');
}

function _csFocusTile(panel, tile) {
  if (tile) tile.focus(); // also scrolls a long list to the tile
  else panel.focus({ preventScroll: true });
}

// Tiles per row of the grid as laid out now (the column count follows the window width).
function _csColumns(tiles) {
  if (!tiles.length) return 1;
  const top = tiles[0].offsetTop;
  let n = 0;
  while (n < tiles.length && tiles[n].offsetTop === top) n++;
  return Math.max(1, n);
}

// Index of the first tile from `start` on (wrapping) whose text starts with `text`, or -1.
function _csFindFrom(tiles, start, text) {
  for (let k = 0; k < tiles.length; k++) {
    const i = (start + k) % tiles.length;
    if (tiles[i].textContent.trim().toLowerCase().startsWith(text)) return i;
  }
  return -1;
}

// A typed text is looked for from the current tile on, so "1" then "2" reaches "12"; a single letter,
// or the same letter repeated when nothing starts with the repeat, steps to the next match.
function _csTypeAhead(tiles, current, key, now) {
  if (now - _csTypedAt > CS_TYPE_AHEAD_MS) _csTyped = '';
  _csTypedAt = now;
  _csTyped += key.toLowerCase();
  const from = Math.max(current, 0);
  let found = _csTyped.length > 1 ? _csFindFrom(tiles, from, _csTyped) : -1;
  const first = _csTyped[0];
  if (found < 0 && _csTyped.split('').every((c) => c === first)) found = _csFindFrom(tiles, current + 1, first);
  return found;
}

// The tile an arrow, Home or End key moves to, or null for any other key.
function _csKeyMove(key, current, tiles) {
  const last = tiles.length - 1;
  const columns = key === 'ArrowDown' || key === 'ArrowUp' ? _csColumns(tiles) : 1;
  switch (key) {
    case 'Home':
      return 0;
    case 'End':
      return last;
    case 'ArrowRight':
      return current < 0 ? 0 : Math.min(current + 1, last);
    case 'ArrowLeft':
      return Math.max(current - 1, 0);
    case 'ArrowDown':
      return current < 0 ? 0 : current + columns <= last ? current + columns : current;
    case 'ArrowUp':
      return current < 0 ? 0 : current - columns >= 0 ? current - columns : current;
    default:
      return null;
  }
}

function _csOnPanelKey(e, sel, btn) {
  if (e.key === 'Escape' || e.ctrlKey || e.altKey || e.metaKey || e.isComposing) return;
  if (typeof e.key !== 'string') return;
  const panel = e.currentTarget;
  const tiles = _csTiles(panel);
  const current = Array.prototype.indexOf.call(tiles, document.activeElement);
  const now = Date.now();
  // Space inside a typed search is part of the text; otherwise it chooses, like Enter.
  const searching = _csTyped !== '' && now - _csTypedAt <= CS_TYPE_AHEAD_MS;
  if (e.key === 'Enter' || (e.key === ' ' && !searching)) {
    e.preventDefault();
    e.stopPropagation();
    if (current >= 0) _csChoose(sel, btn, tiles[current]);
    return;
  }
  let target = _csKeyMove(e.key, current, tiles);
  if (target !== null) _csTyped = '';
  else if (e.key === 'Tab') target = current; // focus stays in the panel while it is open
  else if (e.key.length === 1) target = _csTypeAhead(tiles, current, e.key, now);
  else return; // Shift, F5 and the like pass on
  e.preventDefault();
  e.stopPropagation();
  if (target >= 0 && target !== current) _csFocusTile(panel, tiles[target]);
}
