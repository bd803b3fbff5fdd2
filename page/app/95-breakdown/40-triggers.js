// Every shown number opens its breakdown: the result cards, the damage table's cells and the rows
// of both comparison tables. One click and one key listener per view container (the views redraw
// their contents freely), and each number made focusable as the view draws it. Each view is one
// stop of the Tab key: one of its numbers (the last one used, at first the first) takes Tab, and
// the arrow keys, Home and End move between its numbers.

// Containers of the views, and what a number inside them is.
const _BD_CONTAINERS = ['basic-stats', 'range-stats', 'bt-basic', 'bt-range', 'damage-tables', 'compare-result'];
const _BD_TRIGGER = '.stat-card, td[data-cell], tr[data-cell]';
const _BD_CUE = '点击或按 Enter 查看计算过程';

// The view of a number, made afresh on every refresh from what the view shows now.
function _bdViewMaker(el) {
  if (el.classList.contains('stat-card')) {
    const cellId = el.id.slice('card-'.length);
    const label = el.querySelector('.label');
    return { cellId, makeView: () => cardView(cellId, label ? label.textContent : '') };
  }
  const cellId = el.getAttribute('data-cell');
  if (el.tagName === 'TR') {
    return { cellId, makeView: () => (cellId.startsWith('1_') ? compareDamageView(cellId) : compareStatView(cellId)) };
  }
  // A damage table cell: its section, its row and, in the ring table, its level column.
  const wrap = el.closest('.damage-table-wrap');
  const title = wrap ? wrap.querySelector('.damage-title') : null;
  const row = el.closest('tr');
  const name = row ? row.querySelector('.skill-name') : null;
  const place = [title ? title.textContent : '', name ? name.textContent : ''];
  const table = el.closest('table');
  const heads = table ? table.querySelectorAll('thead th') : [];
  if (heads.length > 2) place.push(heads[el.cellIndex] ? heads[el.cellIndex].textContent : '');
  return { cellId, makeView: () => damageTableView(cellId, place.filter(Boolean)) };
}

function _bdOpenFrom(el, container) {
  const { cellId, makeView } = _bdViewMaker(el);
  if (!cellId) return;
  openBreakdown(cellId, makeView, { element: el, container });
}

const _bdTabStops = new Map(); // container → the cell id of its number that takes Tab

function _bdCellOf(el) {
  return el.getAttribute('data-cell') || el.id;
}

// Marked by an attribute, not a class: the views' class names stay exactly theirs.
function _bdMarkFocusable(container) {
  const numbers = Array.from(container.querySelectorAll(_BD_TRIGGER));
  for (const el of numbers) {
    if (el.hasAttribute('data-breakdown')) continue;
    el.setAttribute('data-breakdown', '');
    if (el.tagName !== 'TR') el.setAttribute('role', 'button');
    el.setAttribute('aria-haspopup', 'dialog');
    el.title = el.title ? el.title + '\n' + _BD_CUE : _BD_CUE; // after a tip the card has of its own
  }
  const stopCell = _bdTabStops.get(container);
  const stop = numbers.find((el) => _bdCellOf(el) === stopCell) || numbers[0];
  for (const el of numbers) el.tabIndex = el === stop ? 0 : -1;
}

function _bdMakeTabStop(container, el) {
  _bdTabStops.set(container, _bdCellOf(el));
  for (const other of container.querySelectorAll('[data-breakdown]')) other.tabIndex = other === el ? 0 : -1;
}

// The numbers of a view that arrows move between, in the view's order (hidden ones left out).
function _bdShownNumbers(container) {
  return Array.from(container.querySelectorAll('[data-breakdown]')).filter((n) => n.getClientRects().length > 0);
}

function initBreakdownTriggers() {
  for (const id of _BD_CONTAINERS) {
    const box = getEl(id);
    if (!box) continue;
    box.addEventListener('click', (e) => {
      const el = e.target.closest(_BD_TRIGGER);
      // A button of its own inside a number (a card's focus pin) does its own work.
      const inner = e.target.closest('button');
      if (inner && inner !== el && el && el.contains(inner)) return;
      if (el && box.contains(el)) _bdOpenFrom(el, box);
    });
    box.addEventListener('keydown', (e) => {
      const el = e.target.closest(_BD_TRIGGER);
      if (!el || el !== e.target || !box.contains(el)) return;
      onRovingKey(e, el, {
        items: () => _bdShownNumbers(box),
        makeTabStop: (next) => _bdMakeTabStop(box, next),
        activate: (number) => _bdOpenFrom(number, box),
      });
    });
    box.addEventListener('focusin', (e) => {
      const el = e.target.closest('[data-breakdown]');
      if (el && box.contains(el)) _bdMakeTabStop(box, el);
    });
    _bdMarkFocusable(box);
    new MutationObserver(() => _bdMarkFocusable(box)).observe(box, { childList: true });
  }
}

document.addEventListener('DOMContentLoaded', initBreakdownTriggers);
