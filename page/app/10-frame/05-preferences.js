// The player's preferences of this computer (theme, zoom, damage class, focus, chart views, the
// stars): each under its own local-storage key, never part of a build, a preset or an export.
// Storage is read once per key and guarded; a refused write still holds for the run, since the
// value in memory is what every reader gets.

var _preferences = new Map(); // storage key → text, or null for nothing kept

// The text kept under `key`, or null (nothing kept, or a storage that cannot be read).
function readPreference(key) {
  if (!_preferences.has(key)) {
    let stored = null;
    try {
      stored = localStorage.getItem(key);
    } catch (e) {
      stored = null;
    }
    _preferences.set(key, typeof stored === 'string' ? stored : null);
  }
  return _preferences.get(key);
}

// Keeps `value` (a text) under `key`; null forgets the key, so the default applies again.
function writePreference(key, value) {
  const text = value === null || value === undefined ? null : String(value);
  _preferences.set(key, text);
  try {
    if (text === null) localStorage.removeItem(key);
    else localStorage.setItem(key, text);
  } catch (e) {
    // storage refused: the preference holds for this run
  }
}
