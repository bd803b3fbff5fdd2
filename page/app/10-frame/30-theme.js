// Dark and light theme: the root's data-theme attribute, kept as the preference "theme".

var THEME_STORAGE_KEY = 'theme';

// The labels after a switch differ from the labels at load (initTheme); both sets are the page's own.
function _applyTheme(theme) {
  document.documentElement.setAttribute('data-theme', theme);
  const btn = getEl('theme-toggle');
  if (btn) {
    btn.textContent = theme === 'dark' ? '☀️ 主题' : '🌙 主题';
    btn.title = theme === 'dark' ? '切换到白天模式' : '切换到黑夜模式';
  }
  writePreference(THEME_STORAGE_KEY, theme);
}

// The cross-fade needs the engine's view transitions and a composited view: drawn in software
// (the launcher without a GPU) the snapshots never give way and the window stays blank, and a
// player who asked for less motion gets the switch at once.
function _themeCrossFadeAllowed() {
  if (typeof document.startViewTransition !== 'function') return false;
  if (document.documentElement.getAttribute('data-render') === 'software') return false;
  return !(window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches);
}

function toggleTheme() {
  // The next theme is read when the switch is applied, so two quick presses inside one view
  // transition still alternate.
  const flip = () => _applyTheme(document.documentElement.getAttribute('data-theme') === 'light' ? 'dark' : 'light');
  // A second switch during the cross-fade skips the first one's animation (its switch still
  // happens), which rejects that transition's `ready`: expected, so it is not left unhandled.
  if (_themeCrossFadeAllowed()) document.startViewTransition(flip).ready.catch(() => {});
  else flip();
}

function initTheme() {
  if (readPreference(THEME_STORAGE_KEY) !== 'light') return;
  document.documentElement.setAttribute('data-theme', 'light');
  const btn = getEl('theme-toggle');
  if (btn) {
    btn.textContent = '☀️';
    btn.title = '切换到黑夜模式';
  }
}

initTheme();
