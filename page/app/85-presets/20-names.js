// Display names of the preset slots, kept under PRESET_NAME_KEY, and renaming a slot in place by
// double-clicking its name, or by F2 or Enter on the focused name (each name is a Tab stop).
// A name is outside text: it is only ever shown as text.

var PRESET_NAME_KEY = STORAGE_KEY + '_preset_names';

// The stored names object (slot number text → name); an empty one when absent or unreadable.
function readPresetNames() {
  try {
    const text = localStorage.getItem(PRESET_NAME_KEY);
    if (!text || text.length > STATE_RECORD_MAX_BYTES) return {};
    const parsed = JSON.parse(text);
    if (parsed === null || typeof parsed !== 'object' || Array.isArray(parsed)) return {};
    // Only slot numbers with a text name are kept (the comparison also asks for slots 4 and 5).
    const names = {};
    for (const key of Object.keys(parsed)) {
      if (/^[0-9]+$/.test(key) && typeof parsed[key] === 'string') names[key] = parsed[key];
    }
    return names;
  } catch (e) {
    return {};
  }
}

var _presetNameEls = {}; // slot number → its name element, remembered while the dot is still inside

// The name element holds the status dot followed by the name text.
function _presetNameEl(n) {
  if (_presetNameEls[n]) return _presetNameEls[n];
  const dot = getEl('preset-dot-' + n);
  if (dot && dot.parentElement) _presetNameEls[n] = dot.parentElement;
  return _presetNameEls[n] || null;
}

// Puts the dot back (editing may have removed it) followed by `name` as a text node.
function _setPresetNameText(n, name) {
  const dot = getEl('preset-dot-' + n);
  const nameEl = _presetNameEl(n);
  if (!dot || !nameEl) return;
  nameEl.textContent = '';
  nameEl.appendChild(dot);
  nameEl.appendChild(document.createTextNode(name));
}

function loadPresetNames() {
  const names = readPresetNames();
  for (const n of PRESET_SLOTS) {
    const name = names[String(n)];
    if (name) _setPresetNameText(n, name);
  }
}

// Slot n's custom name, or null when it has none (or the names cannot be read).
function presetCustomName(n) {
  return readPresetNames()[String(n)] || null;
}

// Shows slot n's stored name on the bar, or its default name.
function showPresetName(n) {
  _setPresetNameText(n, presetCustomName(n) || '预设' + n);
}

// Stores `name` for slot n (null: the slot goes back to its default name). Returns null, or why
// storage refused it.
function savePresetName(n, name) {
  const names = readPresetNames();
  if (name) names[String(n)] = name;
  else delete names[String(n)];
  return tryStorage((storage) => storage.setItem(PRESET_NAME_KEY, JSON.stringify(names)));
}

// Edits the name in place; Enter or leaving the field finishes, Escape cancels.
function _startPresetRename(n, nameEl, dot) {
  if (nameEl.isContentEditable) return;
  const current = nameEl.textContent.trim();
  let finished = false;

  const finish = (keep) => {
    if (finished) return;
    finished = true;
    nameEl.removeEventListener('keydown', onKey);
    nameEl.removeEventListener('blur', onBlur);
    nameEl.removeAttribute('contenteditable');
    const next = keep ? nameEl.textContent.trim() : current;
    const problem = next && next !== current ? savePresetName(n, next) : null;
    if (next && next !== current && !problem) {
      _setPresetNameText(n, next);
      showToast('预设 ' + n + ' 已改名为 "' + next + '"', 'info');
      return;
    }
    // A name that cannot be stored would be gone after a restart: the stored one stays shown.
    _setPresetNameText(n, current);
    if (problem) showToast('预设 ' + n + ' 改名失败：' + problem, 'warning');
  };
  const onKey = (e) => {
    if (e.key === 'Enter') {
      e.preventDefault();
      finish(true);
    } else if (e.key === 'Escape') {
      e.preventDefault();
      finish(false);
    }
  };
  const onBlur = () => finish(true);

  // Plain text only where the engine offers it, so a pasted fragment never becomes markup.
  try {
    nameEl.contentEditable = 'plaintext-only';
  } catch (e) {
    nameEl.contentEditable = 'true';
  }
  nameEl.addEventListener('keydown', onKey);
  nameEl.addEventListener('blur', onBlur);
  nameEl.focus();
  // Select the name text only, so typing replaces it and the dot stays.
  const textNode = dot.nextSibling;
  const range = document.createRange();
  if (textNode && textNode.nodeType === Node.TEXT_NODE) range.selectNodeContents(textNode);
  else range.selectNodeContents(nameEl);
  const selection = window.getSelection();
  selection.removeAllRanges();
  selection.addRange(range);
}

function initPresetRename() {
  for (const n of PRESET_SLOTS) {
    const dot = getEl('preset-dot-' + n);
    const nameEl = _presetNameEl(n);
    if (!dot || !nameEl) continue;
    // The dot is drawn, never edited.
    dot.contentEditable = 'false';
    nameEl.style.cursor = 'pointer';
    nameEl.title = '双击改名';
    nameEl.tabIndex = 0;
    nameEl.addEventListener('dblclick', (e) => {
      e.stopPropagation();
      e.preventDefault();
      _startPresetRename(n, nameEl, dot);
    });
    // While the name is being edited its own keys (Enter finishes) are the rename's.
    nameEl.addEventListener('keydown', (e) => {
      if (nameEl.isContentEditable || e.repeat || e.ctrlKey || e.altKey || e.metaKey) return;
      if (e.key !== 'F2' && e.key !== 'Enter') return;
      e.preventDefault();
      _startPresetRename(n, nameEl, dot);
    });
  }
  loadPresetNames();
}
