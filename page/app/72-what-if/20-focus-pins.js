// Choosing the focus from the result cards and the damage table: each card with a number and each
// skill's damage carries a small pin button (shown on hover and while the card has the keyboard
// focus, always on the pinned one), and one line at the top of the sidebar says what the focus is
// and its number now ("关注：受到的BOSS技能伤害 816"), read out when the focus changes. The cards
// are the keyboard's stops (one per group, arrow keys inside), so a card's pin is no stop of its
// own: P on a focused card presses its pin. The table's pins are buttons of their own.

var FOCUS_PIN_KEY = 'p';

// The focus number as its card or the damage table shows it: a skill as the what-if measures it
// (in the damage tab's dungeon), times the combat effects the table multiplies by.
function _focusNumberText(key) {
  const skill = skillOfFocus(key);
  const value = skill ? applyCombatEffects(liveFocusValue(key), damageTableEffects(), skill) : focusValue(reg, key);
  return formatDisplayValue(value * focusDefinition(key).scale);
}

// "关注：受到的BOSS技能伤害 816（越低越好）", or what the focus waits for.
function _focusLineText(key) {
  const waits = focusWaitReason(key);
  if (waits) return '关注：' + focusCaption(key) + '（' + waits + '）';
  const lower = focusDefinition(key).lower;
  return '关注：' + focusCaption(key) + ' ' + _focusNumberText(key) + (lower ? '（越低越好）' : '（越高越好）');
}

// A pin's markup for a skill's damage in the damage table, drawn as the focus stands now.
function skillFocusPinHtml(cell) {
  const key = skillFocusKey(cell);
  const pinned = currentFocusKey() === key;
  return '<button type="button" class="focus-pin" tabindex="-1" data-focus="' + key + '" aria-pressed="' + pinned + '" aria-label="' +
    escapeHtml(_pinLabel(key, pinned)) + '"></button>';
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
    const card = pin.closest('.stat-card');
    pin.title = (pinned ? '取消关注（回到' + BOSS_SKILL_FOCUS_CAPTION + '）' : '设为关注') + '，聚焦' + (card ? '卡片' : '数值') + '时按 P';
    pin.parentElement.setAttribute('aria-description', _pinLabel(pin.dataset.focus, pinned) + '（按 P）');
  }
  drawFocusLine();
}

function drawFocusLine() {
  const line = getEl('focus-line');
  if (!line) return;
  const text = _focusLineText(currentFocusKey());
  if (line.textContent !== text) line.textContent = text;
}

// One listener for every pin, in the sidebar and the bottom block alike.
function _onFocusPinClick(e) {
  const pin = e.target.closest && e.target.closest('.focus-pin');
  if (!pin) return;
  e.stopPropagation();
  toggleFocusKey(pin.dataset.focus);
}

// P on a focused card or damage value with a pin presses that pin; the change is read out by the
// focus line.
function _onFocusPinKey(e) {
  if (e.ctrlKey || e.altKey || e.metaKey || keyLetter(e) !== FOCUS_PIN_KEY) return;
  const number = e.target;
  const pin = number && number.querySelector ? number.querySelector(':scope > .focus-pin') : null;
  if (!pin) return;
  e.preventDefault();
  if (!e.repeat) toggleFocusKey(pin.dataset.focus);
}

document.addEventListener('click', _onFocusPinClick);
document.addEventListener('keydown', _onFocusPinKey);
addFocusListener(() => drawFocusPins());
// The cards exist once start-up has built the controls; its commit is the first the cycle reports.
addUpdateListener(() => {
  if (!document.querySelector('.stat-card .focus-pin')) addFocusPins();
  else drawFocusLine(); // the focus number follows every change of the build or the target
});
