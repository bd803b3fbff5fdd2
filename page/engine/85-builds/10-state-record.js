// The saved build record read back from storage or a file: every such text is untrusted, so it is
// parsed and copied into a clean record (the saved cells their controls can hold, the pet and
// blessing lists) or refused. The one way in for stored builds, slots, files and build codes.

// A sane bound for a build: a full record is a few kilobytes; larger texts are refused unread.
var STATE_RECORD_MAX_BYTES = 1024 * 1024;
// Keys of a record that are not cells.
var STATE_LIST_KEYS = ['__selectedPets', '__blessedSlots'];

// UTF-8 size of a text, without encoding texts that are plainly small or plainly too large.
function utf8ByteLength(text) {
  if (text.length * 3 <= STATE_RECORD_MAX_BYTES) return text.length;
  if (text.length > STATE_RECORD_MAX_BYTES) return text.length;
  return new TextEncoder().encode(text).length;
}

// A clean copy of an already parsed record, or null when it holds no build. The copy keeps the
// record's key order and holds only:
// - saved cells (savedCellIds) with a value their control can hold (acceptedSavedCells), so a
//   record can neither write a workbook constant or formula nor grow the registry or itself;
// - "__selectedPets" as a list of pet names, each once (names the compendium does not know stay,
//   as names only), and "__blessedSlots" as a list of the item cells with a blessing switch.
// Everything else is dropped ("__meta", unknown keys, objects, lists of other things). A record
// left without a cell and without a selected pet or blessing ("{}", only unknown keys, a build
// nested under another key, wrong types everywhere, no object at all) is no build: null. (A record
// the page writes always holds the attack-type text 0_E70, so an empty build is still a build.)
// Every record the page writes comes back unchanged.
function sanitizeStateRecord(obj) {
  if (obj === null || typeof obj !== 'object' || Array.isArray(obj)) return null;
  const own = (key) => (Object.prototype.hasOwnProperty.call(obj, key) ? obj[key] : undefined);
  const cells = acceptedSavedCells(own);
  const clean = {};
  let holdsBuild = cells.size > 0;
  for (const key of Object.keys(obj)) {
    if (cells.has(key)) {
      clean[key] = cells.get(key);
    } else if (STATE_LIST_KEYS.includes(key)) {
      const list = acceptedSelectionList(key, obj[key]);
      if (!list) continue;
      clean[key] = list;
      if (list.length > 0) holdsBuild = true;
    }
  }
  return holdsBuild ? clean : null;
}

// The JSON value of a stored or imported text, or undefined when it is not a text, is empty or
// over STATE_RECORD_MAX_BYTES, or is not JSON.
function parseStateJson(text) {
  if (typeof text !== 'string' || text === '') return undefined;
  if (utf8ByteLength(text) > STATE_RECORD_MAX_BYTES) return undefined;
  try {
    return JSON.parse(text);
  } catch (e) {
    return undefined;
  }
}

// A clean record from a stored or imported text, or null when the text is not acceptable (see
// parseStateJson) or holds no build (see sanitizeStateRecord).
function parseStateRecord(text) {
  const parsed = parseStateJson(text);
  return parsed === undefined ? null : sanitizeStateRecord(parsed);
}
