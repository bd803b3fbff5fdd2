// The question half of the "最优配装" panel: the goal (the focus, the damage taken, or skills with
// weights), what may change (per slot item, enchantment, tier and type; the groups of controls)
// and the limits (highest tier, items left out), read back as the hook's goal and options.

var OPTIMISER_GOAL_CHOICES = [
  { value: 'focus', text: () => '关注：' + focusCaption(currentFocusKey()) },
  { value: OPTIMISER_DAMAGE_TAKEN, text: () => BOSS_SKILL_FOCUS_CAPTION + '（越低越好）' },
  { value: 'skills', text: () => '技能伤害加权（越高越好）' },
];

// An element with its class and text, for the windows of the optimiser and 我的仓库.
function makeElement(tag, className, text) {
  const el = document.createElement(tag);
  if (className) el.className = className;
  if (text !== undefined) el.textContent = text;
  return el;
}

// A window beside the page (no backdrop, the page stays usable): its head with the title and a
// close button, Escape closing it, and typed keys kept from the page's shortcut keys.
// → { panel, body }, the panel hidden and not yet placed.
function optimiserWindow(id, titleId, titleText, onClose) {
  const panel = makeElement('section', id);
  panel.id = id;
  panel.hidden = true;
  panel.setAttribute('role', 'dialog');
  panel.setAttribute('aria-modal', 'false');
  panel.setAttribute('aria-labelledby', titleId);
  const head = makeElement('div', 'opt-head');
  const title = makeElement('h2', '', titleText);
  title.id = titleId;
  title.tabIndex = -1;
  head.appendChild(title);
  const close = makeElement('button', 'opt-close', '×');
  close.type = 'button';
  close.title = '关闭（Esc）';
  close.setAttribute('aria-label', '关闭');
  close.addEventListener('click', onClose);
  head.appendChild(close);
  panel.appendChild(head);
  const body = makeElement('div', 'opt-body');
  panel.appendChild(body);
  panel.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') {
      e.preventDefault();
      e.stopPropagation();
      onClose();
    } else if (typeof e.key === 'string' && e.key.length === 1 && !e.ctrlKey && !e.metaKey) {
      e.stopPropagation(); // typing in the window never reaches the page's shortcut keys
    }
  });
  return { panel, body };
}

function _optCheckbox(id, checked, label) {
  const wrap = makeElement('label', 'opt-check');
  const box = makeElement('input');
  box.type = 'checkbox';
  box.id = id;
  box.checked = checked;
  wrap.appendChild(box);
  wrap.appendChild(document.createTextNode(label));
  return wrap;
}

// The goal row and, for skills, the weighted skill list with its picker.
function _optGoalSection() {
  const section = makeElement('fieldset', 'opt-section');
  section.appendChild(makeElement('legend', '', '目标'));
  const goal = makeElement('select', 'opt-goal');
  goal.id = 'opt-goal';
  goal.setAttribute('aria-label', '搜索目标');
  for (const choice of OPTIMISER_GOAL_CHOICES) goal.appendChild(new Option(choice.text(), choice.value));
  goal.addEventListener('change', _optShowSkillRows);
  section.appendChild(goal);
  const skills = makeElement('div', 'opt-skills');
  skills.id = 'opt-skills';
  skills.hidden = true;
  const picker = makeElement('select', 'opt-skill-pick');
  picker.id = 'opt-skill-pick';
  picker.setAttribute('aria-label', '添加技能');
  picker.appendChild(new Option('添加技能…', ''));
  let group = null;
  for (const row of optimiserSkillRows()) {
    if (!group || group.label !== row.section) {
      group = document.createElement('optgroup');
      group.label = row.section;
      picker.appendChild(group);
    }
    group.appendChild(new Option(row.label, row.cell));
  }
  picker.addEventListener('change', () => {
    if (picker.value) _optAddSkill(picker.value, 1);
    picker.value = '';
  });
  skills.appendChild(picker);
  skills.appendChild(makeElement('ul', 'opt-skill-list'));
  section.appendChild(skills);
  return section;
}

function _optShowSkillRows() {
  const skills = getEl('opt-skills');
  if (skills) skills.hidden = getEl('opt-goal').value !== 'skills';
}

function _optAddSkill(cell, weight) {
  const list = document.querySelector('#opt-skills .opt-skill-list');
  if (!list || list.querySelector('[data-cell="' + cell + '"]')) return;
  const row = optimiserSkillRows().find((r) => r.cell === cell);
  const item = makeElement('li', 'opt-skill');
  item.dataset.cell = cell;
  item.appendChild(makeElement('span', 'opt-skill-name', row ? row.label : cell));
  const input = makeElement('input', 'opt-weight');
  input.type = 'number';
  input.step = 'any';
  input.value = String(weight);
  input.setAttribute('aria-label', '权重：' + (row ? row.label : cell));
  item.appendChild(input);
  const remove = makeElement('button', 'opt-remove', '×');
  remove.type = 'button';
  remove.setAttribute('aria-label', '移除 ' + (row ? row.label : cell));
  remove.addEventListener('click', () => item.remove());
  item.appendChild(remove);
  list.appendChild(item);
}

// Switches the form starts locked beside the defaults: the main hand's type, so a search keeps the
// player's class (its weapon type names the class whose skills it has) until the player frees it.
var OPTIMISER_FORM_LOCKED = { 主手: ['type'] };

function _optSwitchStartsFree(slot, s) {
  return s.free && !(OPTIMISER_FORM_LOCKED[slot.slot] || []).includes(s.key);
}

// The table of slots × switches (checked = free), the group switches and the owned-only switch
// with the button of 我的仓库.
function _optChangeSection() {
  const section = makeElement('fieldset', 'opt-section');
  section.appendChild(makeElement('legend', '', '可改变（勾选 = 可换）'));
  const table = makeElement('table', 'opt-slots');
  const head = makeElement('tr');
  head.appendChild(makeElement('th', '', '部位'));
  for (const s of OPTIMISER_SLOT_SWITCHES) head.appendChild(makeElement('th', '', s.caption));
  table.appendChild(head);
  EQUIP_SLOTS.forEach((slot, i) => {
    const tr = makeElement('tr');
    tr.appendChild(makeElement('th', '', slot.slot));
    for (const s of OPTIMISER_SLOT_SWITCHES) {
      const td = makeElement('td');
      const box = makeElement('input');
      box.type = 'checkbox';
      box.id = 'opt-slot-' + i + '-' + s.key;
      box.checked = _optSwitchStartsFree(slot, s);
      box.setAttribute('aria-label', slot.slot + s.caption + '可换');
      if (slot.slot === '主手' && s.key === 'type') box.title = '主手类型决定职业：勾选后可换成其他职业的武器';
      td.appendChild(box);
      tr.appendChild(td);
    }
    table.appendChild(tr);
  });
  section.appendChild(table);
  const groups = makeElement('div', 'opt-groups');
  for (const group of OPTIMISER_GROUPS) groups.appendChild(_optCheckbox('opt-group-' + group.key, false, group.caption));
  section.appendChild(groups);
  const owned = makeElement('div', 'opt-owned');
  owned.appendChild(_optCheckbox('opt-owned-only', false, '只用我的仓库里的（和身上的）'));
  const open = makeElement('button', 'opt-inventory', '🎒 我的仓库');
  open.type = 'button';
  open.id = 'opt-inventory';
  open.setAttribute('aria-haspopup', 'dialog');
  open.addEventListener('click', () => openInventory(open));
  owned.appendChild(open);
  section.appendChild(owned);
  return section;
}

// The limits on result cards: each a card, ≥ or ≤ and a number as the card shows it.
function _optCardLimitSection() {
  const section = makeElement('fieldset', 'opt-section');
  section.appendChild(makeElement('legend', '', '结果限制'));
  const row = makeElement('div', 'opt-card-limit-add');
  const card = makeElement('select');
  card.id = 'opt-limit-card';
  card.setAttribute('aria-label', '限制的数值');
  for (const key of Object.keys(FOCUS_DEFINITIONS)) card.appendChild(new Option(focusCaption(key), key));
  const op = makeElement('select');
  op.id = 'opt-limit-op';
  op.setAttribute('aria-label', '不低于或不高于');
  op.appendChild(new Option('≥', 'min'));
  op.appendChild(new Option('≤', 'max'));
  const value = makeElement('input');
  value.type = 'number';
  value.step = 'any';
  value.id = 'opt-limit-value';
  value.setAttribute('aria-label', '限制值');
  const add = () => {
    const n = Number(value.value);
    if (value.value.trim() === '' || !Number.isFinite(n)) {
      showToast('请输入限制值', 'warning');
      return;
    }
    _optAddCardLimit(card.value, op.value, n);
    value.value = '';
  };
  value.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter') return;
    e.preventDefault();
    add();
  });
  const button = makeElement('button', 'opt-limit-add', '添加');
  button.type = 'button';
  button.addEventListener('click', add);
  row.append(card, op, value, button);
  section.appendChild(row);
  const list = makeElement('ul', 'opt-card-limits');
  list.id = 'opt-card-limits';
  section.appendChild(list);
  return section;
}

// A limit as the player typed it (the card's shown number); a second limit of the same card and
// direction takes the first's place.
function _optAddCardLimit(key, side, shown) {
  const list = getEl('opt-card-limits');
  const old = list.querySelector('[data-key="' + key + '"][data-side="' + side + '"]');
  if (old) old.remove();
  const text = focusCaption(key) + (side === 'min' ? ' ≥ ' : ' ≤ ') + shown;
  list.appendChild(_optChip(text, '移除限制 ' + text, { key, side, shown: String(shown) }));
}

// A chip of a list the player builds: its text, its data and a remove button named `removeLabel`.
function _optChip(text, removeLabel, data) {
  const chip = makeElement('li', 'opt-chip');
  Object.assign(chip.dataset, data);
  chip.appendChild(document.createTextNode(text));
  const remove = makeElement('button', 'opt-remove', '×');
  remove.type = 'button';
  remove.setAttribute('aria-label', removeLabel);
  remove.addEventListener('click', () => chip.remove());
  chip.appendChild(remove);
  return chip;
}

// The limits as the search takes them: { key, min, max } in the cells' own units (a card shown
// ×100 is typed ×100), one entry per card.
function readOptimiserLimits() {
  const byKey = new Map();
  for (const chip of document.querySelectorAll('#opt-card-limits .opt-chip')) {
    const key = chip.dataset.key;
    if (!byKey.has(key)) byKey.set(key, { key, min: null, max: null });
    byKey.get(key)[chip.dataset.side] = Number(chip.dataset.shown) / focusDefinition(key).scale;
  }
  return Array.from(byKey.values());
}

// Highest tier and the items left out (typed with the item list's suggestions).
function _optLimitSection() {
  const section = makeElement('fieldset', 'opt-section');
  section.appendChild(makeElement('legend', '', '限制'));
  const tierLabel = makeElement('label', 'opt-limit', '最高阶级 ');
  const tier = makeElement('select');
  tier.id = 'opt-max-tier';
  for (let t = OPTIMISER_TIER_MAX; t >= OPTIMISER_TIER_MIN; t--) tier.appendChild(new Option('T' + t, String(t)));
  tierLabel.appendChild(tier);
  section.appendChild(tierLabel);
  const excludeLabel = makeElement('label', 'opt-limit', '排除装备 ');
  const exclude = makeElement('input');
  exclude.id = 'opt-exclude';
  exclude.setAttribute('list', 'opt-item-names');
  exclude.placeholder = '输入装备名后回车';
  exclude.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter') return;
    e.preventDefault();
    _optAddExcluded(exclude.value.trim());
  });
  const names = makeElement('datalist');
  names.id = 'opt-item-names';
  for (const name of Object.keys(EQUIPMENT)) names.appendChild(new Option(name));
  excludeLabel.appendChild(exclude);
  section.appendChild(excludeLabel);
  section.appendChild(names);
  const chips = makeElement('ul', 'opt-excluded');
  chips.id = 'opt-excluded';
  section.appendChild(chips);
  return section;
}

function _optAddExcluded(name) {
  const input = getEl('opt-exclude');
  if (!name) return;
  if (!getEquipRecord(name)) {
    showToast(OPTIMISER_MESSAGES.unknownItem(name), 'warning');
    return;
  }
  const chips = getEl('opt-excluded');
  if (!chips.querySelector('[data-item="' + CSS.escape(name) + '"]')) chips.appendChild(_optChip(name, '不再排除 ' + name, { item: name }));
  if (input) input.value = '';
}

// The form read back as the hook's goal and options.
function readOptimiserForm() {
  const kind = getEl('opt-goal').value;
  let goal = kind;
  if (kind === 'skills') {
    goal = { skills: Array.from(document.querySelectorAll('#opt-skills .opt-skill'), (item) =>
      [item.dataset.cell, Number(item.querySelector('input').value)]) };
  }
  const slots = {};
  EQUIP_SLOTS.forEach((slot, i) => {
    slots[slot.slot] = {};
    for (const s of OPTIMISER_SLOT_SWITCHES) slots[slot.slot][s.key] = getEl('opt-slot-' + i + '-' + s.key).checked;
  });
  const options = { slots, maxTier: Number(getEl('opt-max-tier').value) };
  for (const group of OPTIMISER_GROUPS) options[group.key] = getEl('opt-group-' + group.key).checked;
  options.exclude = Array.from(document.querySelectorAll('#opt-excluded .opt-chip'), (chip) => chip.dataset.item);
  const limits = readOptimiserLimits();
  if (limits.length) options.limits = limits;
  if (getEl('opt-owned-only').checked) options.owned = ownedForSearch();
  return { goal, options };
}

// The focus caption of the goal list follows the pinned focus.
function refreshOptimiserGoalCaptions() {
  const goal = getEl('opt-goal');
  if (!goal) return;
  OPTIMISER_GOAL_CHOICES.forEach((choice, i) => {
    goal.options[i].textContent = choice.text();
  });
}
