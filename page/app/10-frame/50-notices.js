// Short notices at the bottom of the window. At most four stay: the fifth pushes out the oldest.
// The message is always shown as text, never read as markup. A notice may offer one action (such
// as "撤销"): a button that stays a few seconds longer and is reached with Tab from where the
// player was.

var TOAST_SHOW_MS = 2500;
var TOAST_ACTION_SHOW_MS = 6000; // time enough to read the notice and take its action
var TOAST_FADE_MS = 350; // a little longer than the 0.3 s fade-out
var TOAST_MAX_VISIBLE = 4;
var TOAST_ICONS = { info: 'ℹ️', success: '✅', warning: '⚠️' };

function _dismissToast(item) {
  if (item.dataset.leaving) return;
  item.dataset.leaving = '1';
  item.classList.remove('show');
  if (item._onLeave) item._onLeave();
  setTimeout(() => item.remove(), TOAST_FADE_MS);
}

// The notice's countdown: it stops while the pointer or the focus is on the notice and goes on
// with the time that was left.
function _startToastCountdown(item, ms) {
  let left = ms;
  let startedAt = 0;
  let timer = null;
  const run = () => {
    startedAt = Date.now();
    timer = setTimeout(() => _dismissToast(item), left);
  };
  const hold = () => {
    if (timer === null || item.dataset.leaving) return;
    clearTimeout(timer);
    timer = null;
    left = Math.max(0, left - (Date.now() - startedAt));
  };
  const resume = () => {
    if (timer !== null || item.dataset.leaving || item.matches(':hover') || item.contains(document.activeElement)) return;
    run();
  };
  item.addEventListener('pointerenter', hold);
  item.addEventListener('focusin', hold);
  item.addEventListener('pointerleave', resume);
  item.addEventListener('focusout', () => setTimeout(resume, 0));
  run();
}

// The action button of a notice: runs once, then the notice goes. Tab pressed on the element that
// had the focus when the notice came moves the focus onto the button; after the action (or when
// the notice goes while the button has the focus) the focus goes back there.
function _addToastAction(item, action) {
  const origin = document.activeElement && document.activeElement !== document.body ? document.activeElement : null;
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'toast-action';
  button.textContent = action.label;
  const giveFocusBack = () => {
    if (item.contains(document.activeElement) && origin && origin.isConnected) origin.focus();
  };
  const onKey = (e) => {
    if (e.key !== 'Tab' || e.shiftKey || !origin || document.activeElement !== origin) return;
    e.preventDefault();
    button.focus();
  };
  button.addEventListener('click', () => {
    if (item.dataset.leaving) return;
    giveFocusBack();
    _dismissToast(item);
    action.run();
  });
  document.addEventListener('keydown', onKey, true);
  item._onLeave = () => {
    document.removeEventListener('keydown', onKey, true);
    giveFocusBack();
  };
  item.appendChild(button);
}

// Takes a notice away before its time (an offer that no longer holds); a gone notice stays gone.
function dismissToast(item) {
  if (item && item.isConnected) _dismissToast(item);
}

// `options.action`: { label, run }, a button offering one action. Returns the notice's element.
function showToast(msg, type, options) {
  type = type || 'info';
  const action = options && options.action ? options.action : null;
  let container = getEl('toast-container');
  if (!container) {
    container = document.createElement('div');
    container.id = 'toast-container';
    container.className = 'toast-container';
    container.setAttribute('aria-live', 'polite');
    document.body.appendChild(container);
  }
  const item = document.createElement('div');
  item.className = 'toast-item ' + type + (action ? ' toast-with-action' : '');
  const icon = Object.prototype.hasOwnProperty.call(TOAST_ICONS, type) ? TOAST_ICONS[type] : '';
  if (icon) {
    const iconEl = document.createElement('span');
    iconEl.className = 'toast-icon';
    iconEl.textContent = icon;
    item.appendChild(iconEl);
  }
  const text = document.createElement('span');
  text.className = 'toast-text';
  text.textContent = String(msg);
  item.appendChild(text);
  if (action) _addToastAction(item, action);
  const bar = document.createElement('div');
  bar.className = 'toast-bar';
  const showMs = action ? TOAST_ACTION_SHOW_MS : TOAST_SHOW_MS;
  if (action) bar.style.animationDuration = showMs / 1000 + 's';
  item.appendChild(bar);
  container.appendChild(item);

  // The oldest notice (a fading one included) makes room at once.
  if (container.children.length > TOAST_MAX_VISIBLE) _dismissToast(container.firstElementChild);

  // Two frames later, so the start state is drawn once and the fade-in plays.
  requestAnimationFrame(() =>
    requestAnimationFrame(() => {
      if (!item.dataset.leaving) item.classList.add('show');
    })
  );
  if (action) {
    _startToastCountdown(item, showMs);
  } else {
    setTimeout(() => {
      if (!item.dataset.leaving) _dismissToast(item);
    }, showMs);
  }
  return item;
}
