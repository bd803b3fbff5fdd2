// Choosing the focus from the result cards: each card with a number carries a small pin button
// (shown on hover and while the card has the keyboard focus, always on the pinned card), and one
// line at the top of the sidebar says what the focus is ("关注：…"), read out when it changes. The
// cards are the keyboard's stops (one per group, arrow keys inside), so the pin is no stop of its
// own: P on a focused card presses its pin.

var FOCUS_PIN_KEY = 'p';

function _focusLineText(key) {
  const lower = focusDefinition(key).lower;
  return '关注：' + focusCaption(key) + (lower ? '（越低越好）' : '（越高越好）');
}

function _pinLabel(key, pinned) {
  return pinned ? '取消关注' + focusCaption(key) : '设为关注：' + focusCaption(key);
}

function _makeFocusPin(key) {
  const pin = document.createElement('button');
  pin.type = 'button';
  pin.className = 'focus-pin';
  pin.dataset.focus = key;
  pin.textContent = '📌';
  pin.tabIndex = -1;
  return pin;
}

// The pins (in both copies of the cards) and the focus line; nothing when the cards are not built.
function addFocusPins() {
  const cards = document.querySelectorAll('.stat-card');
  if (cards.length === 0) return;
  for (const card of cards) {
    const key = card.id.slice('card-'.length);
    if (!isFocusKey(key) || card.querySelector('.focus-pin')) continue;
    card.appendChild(_makeFocusPin(key));
    card.setAttribute('aria-keyshortcuts', FOCUS_PIN_KEY.toUpperCase());
  }
  const sidebar = getEl('sidebar');
  if (sidebar && !getEl('focus-line')) {
    const line = document.createElement('div');
    line.id = 'focus-line';
    line.className = 'focus-line';
    line.setAttribute('role', 'status');
    line.setAttribute('aria-live', 'polite');
    sidebar.insertBefore(line, sidebar.firstChild);
  }
  drawFocusPins();
}

// Marks the pinned card's pins and writes the focus line.
function drawFocusPins() {
  const focus = currentFocusKey();
  for (const pin of document.querySelectorAll('.focus-pin')) {
    const pinned = pin.dataset.focus === focus;
    pin.setAttribute('aria-pressed', pinned ? 'true' : 'false');
    pin.setAttribute('aria-label', _pinLabel(pin.dataset.focus, pinned));
    pin.title = (pinned ? '取消关注（回到' + BOSS_SKILL_FOCUS_CAPTION + '）' : '设为关注') + '，聚焦卡片时按 P';
    pin.closest('.stat-card').setAttribute('aria-description', _pinLabel(pin.dataset.focus, pinned) + '（按 P）');
  }
  const line = getEl('focus-line');
  if (line) {
    const text = _focusLineText(focus);
    if (line.textContent !== text) line.textContent = text;
  }
}

// One listener for every pin, in the sidebar and the bottom block alike.
function _onFocusPinClick(e) {
  const pin = e.target.closest && e.target.closest('.focus-pin');
  if (!pin) return;
  e.stopPropagation();
  toggleFocusKey(pin.dataset.focus);
}

// P on a focused card with a pin presses that pin; the change is read out by the focus line.
function _onFocusPinKey(e) {
  if (e.ctrlKey || e.altKey || e.metaKey || keyLetter(e) !== FOCUS_PIN_KEY) return;
  const card = e.target;
  const pin = card && card.classList && card.classList.contains('stat-card') ? card.querySelector('.focus-pin') : null;
  if (!pin) return;
  e.preventDefault();
  if (!e.repeat) toggleFocusKey(pin.dataset.focus);
}

document.addEventListener('click', _onFocusPinClick);
document.addEventListener('keydown', _onFocusPinKey);
addFocusListener(() => drawFocusPins());
// The cards exist once start-up has built the controls; its commit is the first the cycle reports.
addUpdateListener(() => {
  if (!document.querySelector('.focus-pin')) addFocusPins();
});
