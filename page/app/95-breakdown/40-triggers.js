// Every shown number opens its breakdown: the result cards, the damage table's cells and the rows
// of both comparison tables. One click and one key listener per view container (the views redraw
// their contents freely), and each number made focusable as the view draws it.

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

// Marked by an attribute, not a class: the views' class names stay exactly theirs.
function _bdMarkFocusable(container) {
  for (const el of container.querySelectorAll(_BD_TRIGGER)) {
    if (el.hasAttribute('data-breakdown')) continue;
    el.setAttribute('data-breakdown', '');
    el.tabIndex = 0;
    if (el.tagName !== 'TR') el.setAttribute('role', 'button');
    el.setAttribute('aria-haspopup', 'dialog');
    el.title = _BD_CUE;
  }
}

function initBreakdownTriggers() {
  for (const id of _BD_CONTAINERS) {
    const box = getEl(id);
    if (!box) continue;
    box.addEventListener('click', (e) => {
      const el = e.target.closest(_BD_TRIGGER);
      if (el && box.contains(el)) _bdOpenFrom(el, box);
    });
    box.addEventListener('keydown', (e) => {
      if (e.key !== 'Enter' && e.key !== ' ') return;
      const el = e.target.closest(_BD_TRIGGER);
      if (!el || el !== e.target || !box.contains(el)) return;
      e.preventDefault();
      _bdOpenFrom(el, box);
    });
    _bdMarkFocusable(box);
    new MutationObserver(() => _bdMarkFocusable(box)).observe(box, { childList: true });
  }
}

document.addEventListener('DOMContentLoaded', initBreakdownTriggers);
