// Value rules of workbook formulas: how a cell value (number, text, or empty = undefined) takes part
// in arithmetic, in a sum that joins text, and in the "x or 0" / "x or ''" reads.

// A text that reads as a decimal number: optional sign, digits with an optional point (or a point
// and digits), an optional decimal exponent, optional white space around. Hexadecimal, binary and
// octal forms, "Infinity", "NaN" and separators such as "1,000" are not decimal numbers.
const DECIMAL_TEXT = /^\s*[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?\s*$/;

// The engine's own hot paths (lookups, range sums, recalculation) call the lexical forms below;
// formulas and page code call the global names. Global names are properties of the page's global
// object, which costs a lookup per call (many times more inside a Node VM context, where the tests
// and benchmarks run), so the engine keeps that cost out of its inner loops.

// Number of a text, or NaN; the empty text counts as 0, as a blank cell does in a workbook sum.
const _decimalTextToNum = (text) => {
  if (text === '') return 0;
  return DECIMAL_TEXT.test(text) ? Number(text) : NaN;
};

const _toNumber = (v) => {
  if (typeof v === 'number') return v;
  if (typeof v === 'string') return _decimalTextToNum(v);
  if (typeof v === 'boolean') return v ? 1 : 0;
  return NaN;
};

// Arithmetic conversion: numbers unchanged, empty → NaN, "" → 0, decimal text → its number,
// any other text → NaN.
function toNum(v) {
  return _toNumber(v);
}

// One operand of a text join: numbers in their shortest decimal form (47 → "47", 0.5 → "0.5");
// an empty cell joins as nothing, as a blank cell does in the workbook.
const _joinPart = (v) => (v === undefined || v === null ? '' : String(v));

// The workbook's sum when an operand may be text: with a text operand the operands join as text,
// otherwise it is the arithmetic sum. More operands fold left to right: joinText(a, '~', b).
function joinText(a, b) {
  let acc = a;
  for (let i = 1; i < arguments.length; i++) {
    const next = arguments[i];
    acc = typeof acc === 'string' || typeof next === 'string'
      ? _joinPart(acc) + _joinPart(next)
      : _toNumber(acc) + _toNumber(next);
  }
  return acc;
}

// "x or 0": 0 when x is empty, 0, NaN or ""; otherwise x itself.
function orZero(v) {
  return v ? v : 0;
}

// "x or ''": "" when x is empty, 0, NaN or ""; otherwise x itself.
function orEmpty(v) {
  return v ? v : '';
}
