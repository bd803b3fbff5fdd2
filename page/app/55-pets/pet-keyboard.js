// The pet grid is one stop of the Tab key: exactly one pet checkbox is reachable by Tab (the last one
// used, at first the first pet) and the arrow keys move between pets inside the grid; Space or Enter
// ticks. Works on whatever grid the page has built: it reads the grid's cells and re-marks the stop
// whenever the grid is rebuilt.

var _petGridStop = null; // name of the pet whose checkbox is the grid's Tab stop, or null for the first

function _petGridBoxes(grid) {
  return Array.from(grid.querySelectorAll('input[type="checkbox"][data-pet]'));
}

// Every pet checkbox with its place: grid row and tier column of its cell, and its line in the cell.
function _petGridPlaces(grid) {
  const columns = grid.querySelectorAll('.pet-grid-head.pet-grid-center').length || 1;
  const places = [];
  grid.querySelectorAll('.pet-grid-cell').forEach((cell, i) => {
    const boxes = cell.querySelectorAll('input[type="checkbox"][data-pet]');
    boxes.forEach((box, line) => places.push({ box, row: Math.floor(i / columns), col: i % columns, line, lines: boxes.length }));
  });
  return places;
}

// The checkbox an arrow, Home or End key moves to from `at`, or `at` itself at an edge of the grid.
// Up and down go through the pets stacked in one cell before leaving it; left and right keep the line
// within the neighbouring cell where they can. Cells without pets are passed over.
function petGridMove(places, at, key) {
  const cellOf = (row, col) => places.filter((p) => p.row === row && p.col === col);
  const rows = places.length ? Math.max(...places.map((p) => p.row)) : 0;
  const columns = places.length ? Math.max(...places.map((p) => p.col)) : 0;
  if (key === 'Home') return places[0] || at;
  if (key === 'End') return places[places.length - 1] || at;
  if (key === 'ArrowDown' || key === 'ArrowUp') {
    const down = key === 'ArrowDown';
    const inCell = cellOf(at.row, at.col);
    if (down && at.line < at.lines - 1) return inCell[at.line + 1];
    if (!down && at.line > 0) return inCell[at.line - 1];
    for (let row = at.row + (down ? 1 : -1); row >= 0 && row <= rows; row += down ? 1 : -1) {
      const cell = cellOf(row, at.col);
      if (cell.length) return down ? cell[0] : cell[cell.length - 1];
    }
    return at;
  }
  if (key === 'ArrowRight' || key === 'ArrowLeft') {
    const right = key === 'ArrowRight';
    for (let col = at.col + (right ? 1 : -1); col >= 0 && col <= columns; col += right ? 1 : -1) {
      const cell = cellOf(at.row, col);
      if (cell.length) return cell[Math.min(at.line, cell.length - 1)];
    }
    return at;
  }
  return null;
}

// Marks one checkbox as the grid's Tab stop and takes every other out of the Tab order.
function _markPetGridStop(grid) {
  const boxes = _petGridBoxes(grid);
  if (!boxes.length) return;
  const stop = boxes.find((b) => b.getAttribute('data-pet') === _petGridStop) || boxes[0];
  for (const box of boxes) box.tabIndex = box === stop ? 0 : -1;
}

function _onPetGridKey(e) {
  const grid = e.currentTarget;
  const box = e.target;
  if (!box.matches('input[type="checkbox"][data-pet]') || e.ctrlKey || e.altKey || e.metaKey) return;
  if (e.key === 'Enter') {
    e.preventDefault();
    if (!e.repeat) box.click(); // ticks like Space, through the checkbox's own change handler
    return;
  }
  const places = _petGridPlaces(grid);
  const at = places.find((p) => p.box === box);
  const to = at ? petGridMove(places, at, e.key) : null;
  if (!to) return;
  e.preventDefault();
  to.box.focus();
}

function _onPetGridFocus(e) {
  if (!e.target.matches('input[type="checkbox"][data-pet]')) return;
  _petGridStop = e.target.getAttribute('data-pet');
  _markPetGridStop(e.currentTarget);
}

function initPetGridKeys() {
  const grid = getEl('pet-grid');
  if (!grid || grid.dataset.keys) return;
  grid.dataset.keys = '1';
  grid.setAttribute('role', 'group');
  grid.setAttribute('aria-label', '跟宠图鉴');
  grid.addEventListener('keydown', _onPetGridKey);
  grid.addEventListener('focusin', _onPetGridFocus);
  // The grid is built (and may be rebuilt) after this runs: mark the stop again on every build.
  new MutationObserver(() => _markPetGridStop(grid)).observe(grid, { childList: true });
  _markPetGridStop(grid);
}

if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', initPetGridKeys);
else initPetGridKeys();
