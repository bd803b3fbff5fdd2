// Result cards: sixteen attributes and three damage ranges, in the sidebar and copied into the bottom
// block. Each value element has the id "val-" + cell id (twice in the document: sidebar first).

var ATTRIBUTE_CARDS = [
  ['0_C3', 'HP'],
  ['0_C4', '锋利(物攻)'],
  ['0_C5', '力量(远攻)'],
  ['0_C6', '法强'],
  ['0_C7', '灵攻'],
  ['0_C8', '物理防御'],
  ['0_C9', '魔法防御'],
  ['0_C10', '物防免伤'],
  ['0_C11', '魔防免伤'],
  ['0_C12', '物免伤'],
  ['0_C13', '魔免伤'],
  ['0_B79', '受到物理伤害'],
  ['0_B81', '受到魔法伤害'],
  ['0_C15', '精灵攻击'],
  ['0_C16', '增伤'],
  ['0_J91', '穿刺/扩散'],
];
var RANGE_CARDS = [
  ['0_L4', '物理伤害浮动'],
  ['0_L6', '魔法伤害浮动'],
  ['0_L8', '真实伤害浮动'],
];
// Damage-reduction fractions, shown ×100 without a percent sign.
var _PCT_CELLS = new Set(['0_C10', '0_C11', '0_C12', '0_C13']);

// The number an attribute card shows for a value: ×100 for the four fractions, 0 for no number.
function statCardNumber(cellId, value) {
  const n = typeof value === 'number' ? value : 0;
  return _PCT_CELLS.has(cellId) ? n * 100 : n;
}

var _statCardCache = null; // value elements of all cards, document order; null until collected
var _prevStatValues = {}; // cell id → last displayed number, for the burst test
var _activeCounters = new Map(); // value element → pending animation frame of its count
var CARD_PULSE_MS = 150;

function _cardsFragment(cards, className) {
  const frag = document.createDocumentFragment();
  for (const [cellId, label] of cards) {
    const card = document.createElement('div');
    card.id = 'card-' + cellId;
    card.className = className;
    const labelEl = document.createElement('div');
    labelEl.className = 'label';
    labelEl.textContent = label;
    const valueEl = document.createElement('div');
    valueEl.className = 'value';
    valueEl.id = 'val-' + cellId;
    valueEl.textContent = '-';
    card.appendChild(labelEl);
    card.appendChild(valueEl);
    frag.appendChild(card);
  }
  return frag;
}

function buildStatCards() {
  const basic = getEl('basic-stats');
  const range = getEl('range-stats');
  if (!basic || !range) return;
  basic.appendChild(_cardsFragment(ATTRIBUTE_CARDS, 'stat-card highlight'));
  range.appendChild(_cardsFragment(RANGE_CARDS, 'stat-card'));
  const btBasic = getEl('bt-basic');
  const btRange = getEl('bt-range');
  if (btBasic) btBasic.innerHTML = basic.innerHTML;
  if (btRange) btRange.innerHTML = range.innerHTML;
  _statCardCache = null;
  addGuardTips();
}

function getStatCardEls() {
  if (!_statCardCache || _statCardCache.length === 0) {
    _statCardCache = Array.from(document.querySelectorAll('[id^="val-0_"]'));
  }
  return _statCardCache;
}

function _pulseValue(el) {
  el.style.transform = 'scale(1.15)';
  setTimeout(() => {
    el.style.transform = '';
  }, CARD_PULSE_MS);
}

function _redrawNumberCard(el, cellId, value) {
  if (Number.isNaN(value)) {
    stopCount(el);
    el.textContent = '-';
    return;
  }
  const shownValue = statCardNumber(cellId, value);
  const rounded = roundHalfUp(shownValue);
  const text = formatGroupedInteger(rounded);
  if (text === el.textContent) {
    stopCount(el); // a running count already shows its target: no need to finish it
    return;
  }
  const old = Number(el.textContent.replace(/,/g, ''));
  const from = Number.isNaN(old) ? 0 : old;
  if (Math.abs(rounded - from) > 1) {
    animateNumber(el, from, rounded);
  } else {
    stopCount(el);
    el.textContent = text;
  }
  checkDamageBurst(cellId, shownValue);
}

// Redraws every card from the registry, then marks the damage table stale (rebuilt if visible).
function updateDisplay() {
  for (const el of getStatCardEls()) {
    const cellId = el.id.slice('val-'.length);
    const value = reg.get(cellId);
    if (value === undefined || value === null) continue;
    if (typeof value === 'number') {
      _redrawNumberCard(el, cellId, value);
    } else {
      const text = String(value);
      stopCount(el); // a number that became text ends its count here
      if (text !== el.textContent) {
        _pulseValue(el);
        el.textContent = text;
      }
    }
  }
  updateGuardNotes();
  refreshDamageTable();
}
