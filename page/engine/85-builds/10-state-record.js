// The saved build record read back from storage or a file: every such text is untrusted, so it is
// parsed and copied into a clean record (cell values, the pet and blessing lists) or rejected.

// A sane bound for a build: a full record is a few kilobytes; larger texts are refused unread.
var STATE_RECORD_MAX_BYTES = 1024 * 1024;
// Keys of a record that are not cells; every other accepted key is a cell id.
var STATE_LIST_KEYS = ['__selectedPets', '__blessedSlots'];
// A cell id: sheet digit, "_", then column letters and row ('0_B69') or a bonus name ('0_PET_HP').
var STATE_CELL_ID_PATTERN = /^[0-9]_[A-Za-z0-9_]+$/;

// UTF-8 size of a text, without encoding texts that are plainly small or plainly too large.
function utf8ByteLength(text) {
  if (text.length * 3 <= STATE_RECORD_MAX_BYTES) return text.length;
  if (text.length > STATE_RECORD_MAX_BYTES) return text.length;
  return new TextEncoder().encode(text).length;
}

// A cell value a record may carry: a text or a finite number (never an object, list or boolean).
function _isStateCellValue(value) {
  return typeof value === 'string' || (typeof value === 'number' && Number.isFinite(value));
}

// A list of texts, or null when the value is anything else (a list holding any non-text included).
// Names that an ordinary object already answers to ("constructor", "__proto__") are left out, since
// the selections are plain objects keyed by these names.
function _sanitizeStateList(value) {
  if (!Array.isArray(value)) return null;
  const out = [];
  for (const item of value) {
    if (typeof item !== 'string') return null;
    if (item in Object.prototype) continue;
    out.push(item);
  }
  return out;
}

// A clean copy of an already parsed record, or null when it is not a JSON object. Only own keys
// are read; values that are not texts or finite numbers, keys that are not cell ids, unknown "__"
// keys and "__meta" are dropped; a list that is not a list of texts is dropped whole. Keys keep
// their order.
function sanitizeStateRecord(obj) {
  if (obj === null || typeof obj !== 'object' || Array.isArray(obj)) return null;
  const clean = {};
  for (const key of Object.keys(obj)) {
    const value = obj[key];
    if (key.startsWith('__')) {
      if (!STATE_LIST_KEYS.includes(key)) continue;
      const list = _sanitizeStateList(value);
      if (list) clean[key] = list;
      continue;
    }
    if (!STATE_CELL_ID_PATTERN.test(key) || !_isStateCellValue(value)) continue;
    clean[key] = value;
  }
  return clean;
}

// A clean record from a stored or imported text, or null when the text is not acceptable: not a
// text, over STATE_RECORD_MAX_BYTES, not JSON, or not a JSON object (a list, number, text or null).
function parseStateRecord(text) {
  if (typeof text !== 'string' || text === '') return null;
  if (utf8ByteLength(text) > STATE_RECORD_MAX_BYTES) return null;
  let parsed;
  try {
    parsed = JSON.parse(text);
  } catch (e) {
    return null;
  }
  return sanitizeStateRecord(parsed);
}
