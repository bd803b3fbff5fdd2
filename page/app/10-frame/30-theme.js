// Dark and light theme: the root's data-theme attribute, saved under the local-storage key "theme".

var THEME_STORAGE_KEY = 'theme';

// The labels after a switch differ from the labels at load (initTheme); both sets are the page's own.
function _applyTheme(theme) {
  document.documentElement.setAttribute('data-theme', theme);
  const btn = getEl('theme-toggle');
  if (btn) {
    btn.textContent = theme === 'dark' ? '☀️ 主题' : '🌙 主题';
    btn.title = theme === 'dark' ? '切换到白天模式' : '切换到黑夜模式';
  }
  try {
    localStorage.setItem(THEME_STORAGE_KEY, theme);
  } catch (e) {
    // storage refused: the switch still holds for this run
  }
}

function toggleTheme() {
  // The next theme is read when the switch is applied, so two quick presses inside one view
  // transition still alternate.
  const flip = () => _applyTheme(document.documentElement.getAttribute('data-theme') === 'light' ? 'dark' : 'light');
  // A view transition cross-fades the old and new look where the web engine offers it. A second
  // switch during the cross-fade skips the first one's animation (its switch still happens), which
  // rejects that transition's `ready`: expected, so it is not left as an unhandled error.
  if (typeof document.startViewTransition === 'function') document.startViewTransition(flip).ready.catch(() => {});
  else flip();
}

function initTheme() {
  let saved = null;
  try {
    saved = localStorage.getItem(THEME_STORAGE_KEY);
  } catch (e) {
    saved = null;
  }
  if (saved !== 'light') return;
  document.documentElement.setAttribute('data-theme', 'light');
  const btn = getEl('theme-toggle');
  if (btn) {
    btn.textContent = '☀️';
    btn.title = '切换到黑夜模式';
  }
}

initTheme();
