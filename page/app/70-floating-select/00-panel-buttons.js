// Floating select panels, part 1: every select of the basic tab is shown as a button (class cs-btn)
// placed right before it; the hidden select keeps its value and change handler, so the rest of the
// page works on the selects alone. The pairing is positional: a select's previous sibling is its button.

var _csPanel = null; // the open panel, or null
var _csTarget = null; // the select whose panel is open, or null
var _csOverlay = null; // the backdrop created together with _csPanel (never one still fading out)
var _csButton = null; // the button of the open panel; focus goes back to it when the panel closes

// Text of the select's chosen option, or null when no option is chosen.
function _csChosenText(sel) {
  const opt = sel.selectedIndex >= 0 ? sel.options[sel.selectedIndex] : null;
  return opt ? opt.text : null;
}

function _csSetCaption(btn, text) {
  if (btn.textContent !== text) btn.textContent = text;
}

function _csIsPanelButton(el) {
  return Boolean(el) && el.classList.contains('cs-btn');
}

function initCs() {
  if (window._csInitialized) return;
  window._csInitialized = true;
  document.querySelectorAll('select').forEach((sel) => {
    if (sel.hasAttribute('data-cs')) return;
    // The damage and compare tabs keep native lists: their few selects sit beside the results.
    if (sel.closest('#tab-damage, #tab-compare')) return;
    sel.setAttribute('data-cs', '1');
    const btn = document.createElement('button');
    btn.type = 'button';
    btn.className = 'cs-btn';
    btn.setAttribute('aria-haspopup', 'listbox');
    const chosen = _csChosenText(sel);
    btn.textContent = chosen !== null ? chosen : sel.options.length ? sel.options[0].text : '';
    sel.parentNode.insertBefore(btn, sel);
    btn.addEventListener('click', (e) => {
      e.stopPropagation();
      openCsPanel(sel, btn);
    });
    // Also keeps the button right in native mode, so switching back shows the current choice.
    sel.addEventListener('change', () => _csSetCaption(btn, _csChosenText(sel) || ''));
  });
}

// Handlers and restores set select values without change events; this brings every caption up to date.
function syncAllCsButtons() {
  document.querySelectorAll('select').forEach((sel) => {
    const btn = sel.previousElementSibling;
    if (!_csIsPanelButton(btn)) return;
    const text = _csChosenText(sel);
    if (text !== null) _csSetCaption(btn, text);
  });
}

// Native mode shows the selects and hides the buttons (style sheet); it is not saved.
function toggleCsMode() {
  const native = document.body.classList.toggle('native-select');
  const toggle = getEl('cs-toggle');
  if (!toggle) return;
  toggle.textContent = native ? '▾ 下拉' : '☰ 浮窗';
  toggle.title = native ? '切换到浮窗模式' : '切换到原生下拉模式';
}
