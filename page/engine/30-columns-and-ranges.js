// Column letters ⇄ zero-based column numbers (A = 0, Z = 25, AA = 26) and rectangular ranges of
// cell ids ('0_G51' … '0_G64'), shared by the lookups, the range sum and the formula read sets.

// Range id lists by 'first,last'; filled on first use by rangeSum or expandRangeKeys. The object
// is never replaced, so the lexical alias stays the same cache.
var RANGESUM_KEY_CACHE = Object.create(null);
const _rangeCache = RANGESUM_KEY_CACHE;

// Sheet digits, "_", column letters, row digits.
const CELL_ID_PARTS = /^(\d+)_([A-Z]+)(\d+)$/;

const _colLetterToNum = (letters) => {
  let n = 0;
  for (let i = 0; i < letters.length; i++) n = n * 26 + (letters.charCodeAt(i) - 64);
  return n - 1;
};

const _numToColLetter = (num) => {
  let letters = '';
  for (let n = num + 1; n > 0; n = Math.floor((n - 1) / 26)) {
    letters = String.fromCharCode(65 + ((n - 1) % 26)) + letters;
  }
  return letters;
};

function colLetterToNum(letters) {
  return _colLetterToNum(letters);
}

function numToColLetter(num) {
  return _numToColLetter(num);
}

// Ids of the range, row by row and in each row column by column, on the first id's sheet; the
// empty list when either id does not parse. The list is shared: callers must not change it.
const _expandRange = (startKey, endKey) => {
  const cacheKey = startKey + ',' + endKey;
  const cached = _rangeCache[cacheKey];
  if (cached) return cached;
  const first = CELL_ID_PARTS.exec(startKey);
  const last = CELL_ID_PARTS.exec(endKey);
  if (!first || !last) return [];
  const sheet = first[1];
  const col0 = _colLetterToNum(first[2]);
  const col1 = _colLetterToNum(last[2]);
  const row0 = Number(first[3]);
  const row1 = Number(last[3]);
  const ids = [];
  for (let row = row0; row <= row1; row++) {
    for (let col = col0; col <= col1; col++) ids.push(sheet + '_' + _numToColLetter(col) + row);
  }
  _rangeCache[cacheKey] = ids;
  return ids;
};

function expandRangeKeys(startKey, endKey) {
  return _expandRange(startKey, endKey);
}

// The registry an evaluation is running over, or null outside one; rangeSum reads it, so a formula
// evaluated over another registry (a build beside the live one) sums that registry's cells.
let _evaluationRegistry = null;

// Sum of a range of the registry being evaluated (the main registry outside an evaluation); an
// empty cell, a text that is not a number and NaN add 0.
function rangeSum(startKey, endKey) {
  const ids = _expandRange(startKey, endKey);
  const registry = _evaluationRegistry || reg;
  let sum = 0;
  for (let i = 0; i < ids.length; i++) {
    const n = _toNumber(registry.get(ids[i]));
    if (n) sum += n;
  }
  return sum;
}
