// What a cell may hold over many builds at once, for the best-build search's bounds: either the
// exact small set of values it may take, or a range of numbers (with whether it may be NaN), or
// anything at all. Every operation answers a value that holds every result the operation could
// give on values of its operands, so a bound computed with them is never wrong, only loose.
//   { s: [values] }        exactly these values (distinct; numbers, texts, empty, true/false)
//   { lo, hi, nan }        any number from lo to hi (±Infinity allowed), NaN too when `nan`
//   ABSTRACT_ANY           anything

var ABSTRACT_SET_LIMIT = 64; // a set grows into a range beyond this many values
var ABSTRACT_PAIR_LIMIT = 512; // operands combined value by value up to this many pairs
var ABSTRACT_ANY = Object.freeze({ any: true });
var ABSTRACT_BOOLEANS = Object.freeze({ s: [true, false] });

function abstractOne(value) {
  return { s: [value] };
}

function abstractRange(lo, hi, nan) {
  return { lo, hi, nan: Boolean(nan) };
}

// A set of the values given (duplicates dropped, NaN once), or its range when it is too large.
function abstractSetOf(values) {
  const out = [];
  let nan = false;
  const seen = values.length > 16 ? new Set() : null;
  for (const v of values) {
    if (v !== v) nan = true; // v !== v: NaN
    else if (seen === null ? !out.includes(v) : !seen.has(v)) {
      if (seen !== null) seen.add(v);
      out.push(v);
    }
  }
  if (nan) out.push(NaN);
  return out.length > ABSTRACT_SET_LIMIT ? abstractWiden({ s: out }) : { s: out };
}

// A set as a range of numbers; anything when it holds a value that is no number.
function abstractWiden(value) {
  if (!value.s) return value;
  let lo = Infinity;
  let hi = -Infinity;
  let nan = false;
  for (const v of value.s) {
    if (typeof v !== 'number') return ABSTRACT_ANY;
    if (v !== v) nan = true;
    else {
      if (v < lo) lo = v;
      if (v > hi) hi = v;
    }
  }
  return abstractRange(lo, hi, nan);
}

// The number JavaScript arithmetic makes of a value (empty → NaN, "" → 0, texts by their digits).
function _abstractToNumber(v) {
  return Number(v);
}

// As a range of the numbers arithmetic reads it as; anything stays anything (→ null).
function abstractNumbers(value) {
  if (value.any) return null;
  if (!value.s) return value;
  return abstractWiden({ s: value.s.map(_abstractToNumber) });
}

function abstractJoin(a, b) {
  if (a === null) return b;
  if (b === null) return a;
  if (a.any || b.any) return ABSTRACT_ANY;
  if (a.s && b.s) return abstractSetOf(a.s.concat(b.s));
  const x = abstractWiden(a);
  const y = abstractWiden(b);
  if (x.any || y.any) return ABSTRACT_ANY;
  return abstractRange(Math.min(x.lo, y.lo), Math.max(x.hi, y.hi), x.nan || y.nan);
}

// Which truth values a value may have: { yes, no }.
function abstractTruth(value) {
  if (value.any) return { yes: true, no: true };
  if (value.s) {
    let yes = false;
    let no = false;
    for (const v of value.s) {
      if (v) yes = true;
      else no = true;
    }
    return { yes, no };
  }
  const empty = value.lo > value.hi;
  return { yes: !empty && !(value.lo === 0 && value.hi === 0), no: value.nan || (value.lo <= 0 && value.hi >= 0) };
}

function abstractFromTruth(truth) {
  const s = [];
  if (truth.yes) s.push(true);
  if (truth.no) s.push(false);
  return { s };
}

// Every value of `f(x)` for a monotone (never decreasing) function of numbers.
function abstractMonotone(value, f) {
  if (value.any) return ABSTRACT_ANY;
  if (value.s) return abstractSetOf(value.s.map(f));
  const r = abstractNumbers(value);
  if (r.lo > r.hi) return abstractRange(Infinity, -Infinity, r.nan);
  return abstractRange(f(r.lo), f(r.hi), r.nan);
}

// Every value of a function of numbers that is monotone in each operand while the others stay
// put (the direction may depend on them): its extremes lie on the corners of the ranges.
function abstractCorners(operands, f) {
  const ranges = operands.map(abstractNumbers);
  if (ranges.some((r) => r === null)) return ABSTRACT_ANY;
  let nan = ranges.some((r) => r.nan);
  if (ranges.some((r) => r.lo > r.hi)) return abstractRange(Infinity, -Infinity, nan);
  let lo = Infinity;
  let hi = -Infinity;
  const corner = (i, args) => {
    if (i === ranges.length) {
      const v = f(...args);
      if (v !== v) nan = true;
      else {
        if (v < lo) lo = v;
        if (v > hi) hi = v;
      }
      return;
    }
    corner(i + 1, args.concat(ranges[i].lo));
    if (ranges[i].hi !== ranges[i].lo) corner(i + 1, args.concat(ranges[i].hi));
  };
  corner(0, []);
  return abstractRange(lo, hi, nan);
}

// Every value of `f` over every combination of the operands' values, when they are small sets;
// null when they are not (the caller then bounds it otherwise).
function abstractEach(operands, f) {
  let pairs = 1;
  for (const o of operands) {
    if (!o.s) return null;
    pairs *= o.s.length;
  }
  if (pairs > ABSTRACT_PAIR_LIMIT) return null;
  const out = [];
  if (operands.length === 1) {
    for (const v of operands[0].s) out.push(f(v));
    return abstractSetOf(out);
  }
  if (operands.length === 2) {
    for (const v of operands[0].s) for (const w of operands[1].s) out.push(f(v, w));
    return abstractSetOf(out);
  }
  const walk = (i, args) => {
    if (i === operands.length) {
      out.push(f(...args));
      return;
    }
    for (const v of operands[i].s) walk(i + 1, args.concat([v]));
  };
  walk(0, []);
  return abstractSetOf(out);
}

function _maybeText(value) {
  return value.any || (value.s && value.s.some((v) => typeof v === 'string'));
}

// Sum of ranges; ∞ − ∞ may give NaN.
function _rangeAdd(a, b) {
  const lo = a.lo + b.lo;
  const hi = a.hi + b.hi;
  return abstractRange(lo !== lo ? -Infinity : lo, hi !== hi ? Infinity : hi, a.nan || b.nan || lo !== lo || hi !== hi);
}

function _rangeMultiply(a, b) {
  let nan = a.nan || b.nan;
  let lo = Infinity;
  let hi = -Infinity;
  for (const x of [a.lo, a.hi]) {
    for (const y of [b.lo, b.hi]) {
      let v = x * y;
      if (v !== v) {
        nan = true; // 0 × ∞; the products near it run from 0 to ∞
        v = 0;
      }
      if (v < lo) lo = v;
      if (v > hi) hi = v;
    }
  }
  if (nan && (lo > 0 || hi < 0)) {
    lo = Math.min(lo, 0);
    hi = Math.max(hi, 0);
  }
  return abstractRange(lo, hi, nan);
}

function _rangeDivide(a, b) {
  if (b.lo <= 0 && b.hi >= 0) return abstractRange(-Infinity, Infinity, true);
  return _rangeMultiply(a, abstractRange(1 / b.hi, 1 / b.lo, b.nan || !Number.isFinite(b.lo) || !Number.isFinite(b.hi)));
}

const _ABSTRACT_ARITHMETIC = {
  '+': (x, y) => x + y,
  '-': (x, y) => x - y,
  '*': (x, y) => x * y,
  '/': (x, y) => x / y,
  '%': (x, y) => x % y,
  '<': (x, y) => x < y,
  '>': (x, y) => x > y,
  '<=': (x, y) => x <= y,
  '>=': (x, y) => x >= y,
  '===': (x, y) => x === y,
  '!==': (x, y) => x !== y,
  '==': (x, y) => x == y, // eslint-disable-line eqeqeq
  '!=': (x, y) => x != y, // eslint-disable-line eqeqeq
};

// Whether a value may equal a number of a range (or another range).
function _mayMeet(a, b) {
  if (a.s) return a.s.some((v) => typeof v === 'number' && v >= b.lo && v <= b.hi);
  return a.lo <= b.hi && b.lo <= a.hi;
}

function _abstractCompare(op, a, b) {
  if (op === '===' || op === '!==') {
    let meet = true;
    if (!a.any && !b.any && (!a.s || !b.s)) meet = !a.s ? _mayMeet(b, a) : _mayMeet(a, b);
    if (meet) return ABSTRACT_BOOLEANS;
    return abstractOne(op === '!==');
  }
  if (op === '==' || op === '!=' || (_maybeText(a) && _maybeText(b))) return ABSTRACT_BOOLEANS;
  const x = abstractNumbers(a);
  const y = abstractNumbers(b);
  if (x === null || y === null) return ABSTRACT_BOOLEANS;
  const [lo, hi] = op === '<' || op === '<=' ? [x, y] : [y, x];
  const strict = op === '<' || op === '>';
  // lo op hi: may be true when some value of `lo` lies below some value of `hi`.
  const yes = strict ? lo.lo < hi.hi : lo.lo <= hi.hi;
  const no = lo.nan || hi.nan || (strict ? lo.hi >= hi.lo : lo.hi > hi.lo);
  return abstractFromTruth({ yes, no });
}

// A binary operator of a formula over abstract operands.
function abstractBinary(op, a, b) {
  const f = _ABSTRACT_ARITHMETIC[op];
  if (!f) return ABSTRACT_ANY;
  const exact = abstractEach([a, b], f);
  if (exact) return exact;
  if (op in { '<': 1, '>': 1, '<=': 1, '>=': 1, '===': 1, '!==': 1, '==': 1, '!=': 1 }) return _abstractCompare(op, a, b);
  if (op === '+' && (_maybeText(a) || _maybeText(b))) return ABSTRACT_ANY; // a text joins
  const x = abstractNumbers(a);
  const y = abstractNumbers(b);
  if (x === null || y === null) return ABSTRACT_ANY;
  if (x.lo > x.hi || y.lo > y.hi) return abstractRange(Infinity, -Infinity, x.nan || y.nan);
  if (op === '+') return _rangeAdd(x, y);
  if (op === '-') return _rangeAdd(x, abstractRange(-y.hi, -y.lo, y.nan));
  if (op === '*') return _rangeMultiply(x, y);
  if (op === '/') return _rangeDivide(x, y);
  return abstractRange(-Infinity, Infinity, true);
}

function abstractUnary(op, a) {
  if (op === '!') {
    const t = abstractTruth(a);
    return abstractFromTruth({ yes: t.no, no: t.yes });
  }
  if (op === '-') {
    if (a.s) return abstractSetOf(a.s.map((x) => -x));
    const r = abstractNumbers(a);
    return r === null ? ABSTRACT_ANY : abstractRange(-r.hi, -r.lo, r.nan);
  }
  if (op === '+') return a.s ? abstractSetOf(a.s.map(_abstractToNumber)) : abstractNumbers(a) || ABSTRACT_ANY;
  return a.s ? abstractEach([a], (x) => (op === 'typeof' ? typeof x : undefined)) : ABSTRACT_ANY;
}

// The numbers a goal counts of a value: a finite number as it is, anything else as 0 ({ lo, hi }).
function abstractCountedNumber(value) {
  if (value.any) return { lo: -Infinity, hi: Infinity };
  let lo = Infinity;
  let hi = -Infinity;
  const take = (v) => {
    if (v < lo) lo = v;
    if (v > hi) hi = v;
  };
  if (value.s) {
    for (const v of value.s) take(typeof v === 'number' && Number.isFinite(v) ? v : 0);
  } else {
    if (value.lo <= value.hi) {
      take(value.lo);
      take(value.hi);
    }
    if (value.nan || !Number.isFinite(value.lo) || !Number.isFinite(value.hi)) take(0);
  }
  return { lo, hi };
}
