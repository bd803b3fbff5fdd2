// Which control sets an input cell, in the control's own words, and how to take the player to it:
// the bound control of a basic-sheet cell (id "sel_" + column and row), the pet grid for the pet
// bonus cells, the blessing switches for the blessing cells. Cells no control writes say so.

const _BD_PET_CELL = /^0_PET_/;
const _BD_BLESS_CELL = /^0_BLESS_/;
const _BD_BOUND_CELL = /^0_([A-Z]+[0-9]+)$/;

// The caption of a control: its group's label; where a group holds several controls (a slot's
// type, item and attribute line), also the control's own placeholder ("头 · 装备").
function controlCaption(el) {
  if (!el) return '';
  const group = el.closest('.input-group');
  const label = group ? group.querySelector('label') : null;
  let text = label ? label.textContent.trim() : '';
  const controls = group ? group.querySelectorAll('select, input:not([type="checkbox"])') : [];
  if (controls.length > 1 && el.tagName === 'SELECT') {
    const placeholder = Array.from(el.options).find((o) => o.value === '');
    const role = placeholder ? placeholder.textContent.trim().replace(/^无/, '') : '';
    if (role) text = text ? text + ' · ' + role : role;
  }
  return text;
}

// The bound control of a basic-sheet cell ('0_K4' → sel_K4), or null.
function boundControlOfCell(cellId) {
  const m = _BD_BOUND_CELL.exec(cellId);
  return m ? getEl('sel_' + m[1]) : null;
}

// What sets a cell: { controls: [{ element, caption }], note } — the controls to go to (none for a
// cell no control writes) and a sentence on where the value comes from.
function cellSetters(cellId) {
  if (_BD_PET_CELL.test(cellId)) {
    const boxes = Array.from(document.querySelectorAll('#pet-grid input[data-pet]:checked'));
    const summary = typeof computePetBonuses === 'function' ? petSummaryText(computePetBonuses()) : '';
    const controls = boxes.map((box) => ({ element: box, caption: '跟宠 ' + box.getAttribute('data-pet') }));
    if (controls.length === 0) {
      const grid = getEl('pet-grid');
      const first = grid ? grid.querySelector('input[data-pet]') : null;
      if (first) controls.push({ element: first, caption: '跟宠图鉴' });
    }
    return { controls, note: '由「跟宠图鉴」中勾选的跟宠与激活的收藏合计' + (summary ? '：' + summary : '（未选跟宠）') };
  }
  if (_BD_BLESS_CELL.test(cellId)) {
    const boxes = Array.from(document.querySelectorAll('#equipment-row input[type="checkbox"][data-namecell]'));
    const blessed = boxes.filter((box) => box.checked);
    const controls = blessed.map((box) => ({ element: box, caption: controlCaption(box) + ' 赐福' }));
    return { controls, note: blessed.length ? '由已赐福的T7/T8防具合计' : '没有已赐福的防具（仅T7、T8防具可赐福）' };
  }
  const control = boundControlOfCell(cellId);
  if (control) return { controls: [{ element: control, caption: controlCaption(control) }], note: '由玩家选择' };
  const stored = typeof INITIAL_VALUES !== 'undefined' && Object.prototype.hasOwnProperty.call(INITIAL_VALUES, cellId);
  return { controls: [], note: stored ? '没有控件：工作簿中存放的值' : '没有控件：只从保存的配置中读入' };
}

// The element to put focus on for a control: a select shown as a floating-panel button is
// reached through its button.
function _focusTargetOf(el) {
  if (el.tagName === 'SELECT' && !document.body.classList.contains('native-select')) {
    const button = el.previousElementSibling;
    if (button && button.classList.contains('cs-btn')) return button;
  }
  if (el.type === 'checkbox' && el.closest('label') && el.closest('label').style.display === 'none') {
    return el.closest('.input-group') || el;
  }
  return el;
}

// A tab shown a moment ago is hidden until its fade-in (0.3 s) ends and takes no focus before;
// focus is tried again on each frame for at most this long.
const _BD_FOCUS_RETRY_MS = 1000;

// Shows the control's tab and focuses the control.
function focusCellControl(el) {
  if (!el) return;
  const panel = el.closest('.tab-content');
  if (panel && !panel.classList.contains('active') && panel.id.startsWith('tab-')) switchTab(panel.id.slice('tab-'.length));
  const target = _focusTargetOf(el);
  if (!target.hasAttribute('tabindex') && !/^(SELECT|INPUT|BUTTON)$/.test(target.tagName)) target.setAttribute('tabindex', '-1');
  // Focused, it is scrolled to and flashes once, so the player sees where it is.
  const focus = () => {
    target.focus({ preventScroll: true });
    if (document.activeElement !== target) return false;
    target.scrollIntoView({ block: 'center', inline: 'nearest' });
    target.classList.remove('flash-once');
    void target.offsetWidth; // restart the pulse
    target.classList.add('flash-once');
    target.addEventListener('animationend', () => target.classList.remove('flash-once'), { once: true });
    return true;
  };
  if (focus()) return;
  if (document.activeElement && document.activeElement.closest('#breakdown-overlay')) document.activeElement.blur();
  const until = performance.now() + _BD_FOCUS_RETRY_MS;
  const retry = () => {
    if (!focus() && performance.now() < until) requestAnimationFrame(retry);
  };
  requestAnimationFrame(retry);
}

// Captions in the page's words for cells the workbook and the data leave without one: the
// control writing the cell, or the comparison's label of a damage row.
function _pageCellCaption(cellId) {
  const control = boundControlOfCell(cellId);
  if (control) {
    const caption = controlCaption(control);
    if (caption) return caption;
  }
  const row = DAMAGE_CELLS.find((d) => d.cell === cellId);
  return row ? row.label : null;
}

addCellCaptionSource(_pageCellCaption);
