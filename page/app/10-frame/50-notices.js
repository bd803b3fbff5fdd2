// Short notices at the bottom of the window. At most four stay: the fifth pushes out the oldest.
// The message is always shown as text, never read as markup.

var TOAST_SHOW_MS = 2500;
var TOAST_FADE_MS = 350; // a little longer than the 0.3 s fade-out
var TOAST_MAX_VISIBLE = 4;
var TOAST_ICONS = { info: 'ℹ️', success: '✅', warning: '⚠️' };

function _dismissToast(item) {
  item.dataset.leaving = '1';
  item.classList.remove('show');
  setTimeout(() => item.remove(), TOAST_FADE_MS);
}

function showToast(msg, type) {
  type = type || 'info';
  let container = getEl('toast-container');
  if (!container) {
    container = document.createElement('div');
    container.id = 'toast-container';
    container.className = 'toast-container';
    document.body.appendChild(container);
  }
  const item = document.createElement('div');
  item.className = 'toast-item ' + type;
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
  const bar = document.createElement('div');
  bar.className = 'toast-bar';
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
  setTimeout(() => {
    if (!item.dataset.leaving) _dismissToast(item);
  }, TOAST_SHOW_MS);
}
