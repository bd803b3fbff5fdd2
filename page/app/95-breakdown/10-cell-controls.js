// Which control sets an input cell, in the control's own words, and how to take the player to it:
// the control the panel binding tables give for the cell, the pets and blessing switches whose
// selection makes up a bonus cell. Cells no control writes say so.

const _BD_PET_CELL = /^0_PET_/;
const _BD_BLESS_CELL = /^0_BLESS_/;
// What each control of an equipment slot chooses, in the words its select shows when empty.
const _BD_CHOICE_WORDS = { type: '种类', item: '装备', enchantment: '属性' };

// The caption of a bound control: its row's caption, with what it chooses where a slot's controls
// share one ("头 · 装备"); a blessing switch with its slot ("头 · 赐福").
function controlCaption(controlId) {
  const row = bindingOfControl(controlId);
  if (!row) return '';
  if (row.blessing) {
    const item = bindingOfControl(boundControlOfCell(row.blessing));
    return (item ? item.caption + ' · ' : '') + row.caption;
  }
  const word = _BD_CHOICE_WORDS[row.choice];
  return word ? row.caption + ' · ' + word : row.caption;
}

// The value of `cellId` in `pairs` ([cell, value] pairs), or undefined.
function _bdPairValue(pairs, cellId) {
  const pair = pairs.find(([id]) => id === cellId);
  return pair ? pair[1] : undefined;
}

// Selected names (pets, blessed slots) whose removal changes the bonus cell: those that make it
// up, each with its part of the value, found with the catalogue's own totals.
function _bdContributors(cellId, names, cellValuesOf) {
  const total = _bdPairValue(cellValuesOf(names), cellId);
  const out = [];
  for (const name of names) {
    const without = _bdPairValue(cellValuesOf(names.filter((n) => n !== name)), cellId);
    if (without !== total) out.push({ name, part: total - without });
  }
  return out;
}

// "+3", "-1.5": a part of a sum in its shortest form, without binary noise.
function _bdSignedPart(part) {
  return (part > 0 ? '+' : '') + String(Number(part.toPrecision(12)));
}

// What sets a cell: { controls: [{ element, caption }], note } — the controls to go to (none for a
// cell no control writes) and a sentence on where the value comes from.
function cellSetters(cellId) {
  if (_BD_PET_CELL.test(cellId)) {
    const pets = _bdContributors(cellId, selectedNames(selectedPets), petBonusCellValues);
    const grid = getEl('pet-grid');
    const boxOf = (name) => (grid ? Array.from(grid.querySelectorAll('input[data-pet]')).find((b) => b.getAttribute('data-pet') === name) : null);
    const controls = pets.map(({ name, part }) => ({ element: boxOf(name), caption: '跟宠 ' + name + '（' + _bdSignedPart(part) + '）' }))
      .filter((c) => c.element);
    if (controls.length === 0 && grid && grid.querySelector('input[data-pet]')) {
      controls.push({ element: grid.querySelector('input[data-pet]'), caption: '跟宠图鉴' });
    }
    return { controls, note: '由「跟宠图鉴」中勾选的跟宠与激活的收藏合计：' + petSummaryText(computePetBonuses()) };
  }
  if (_BD_BLESS_CELL.test(cellId)) {
    const cellValue = (id) => reg.get(id);
    const slots = _bdContributors(cellId, selectedNames(blessedSlots), (names) => blessingBonusCellValues(names, cellValue));
    const controls = slots.map(({ name, part }) => {
      const row = Object.values(PANEL_BINDINGS).flat().find((r) => r.blessing === name);
      return { element: row ? getEl(row.control) : null, caption: (row ? controlCaption(row.control) : name) + '（' + _bdSignedPart(part) + '）' };
    }).filter((c) => c.element);
    return { controls, note: controls.length ? '由已赐福的T7/T8防具合计' : '没有防具的赐福加成计入此项（仅T7、T8防具可赐福）' };
  }
  const controlId = boundControlOfCell(cellId);
  const control = controlId ? getEl(controlId) : null;
  if (control) return { controls: [{ element: control, caption: controlCaption(controlId) }], note: '由玩家选择' };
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
  const controlId = boundControlOfCell(cellId);
  const caption = controlId ? controlCaption(controlId) : '';
  if (caption) return caption;
  const row = DAMAGE_CELLS.find((d) => d.cell === cellId);
  return row ? row.label : null;
}

addCellCaptionSource(_pageCellCaption);
