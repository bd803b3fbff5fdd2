// A formula run over abstract values (10-abstract-values.js) instead of one build's values: its
// syntax tree, written at build time (BUILT_FORMULA_TREES, tools/formula-trees.js), walked with
// every cell it reads holding what that cell may hold over the builds still open. A branch whose
// test may go either way runs both ways and their values join; lookups take every row a key may
// reach; a helper of the formulas runs as it is on small sets of values, or through its own tree.
// What the walk cannot follow makes the formula's value anything, which is loose but never wrong.

var ABSTRACT_HELPER_DEPTH = 6;

class _AbstractUnknown extends Error {}

function formulaTreesAvailable() {
  return typeof BUILT_FORMULA_TREES !== 'undefined' && BUILT_FORMULA_TREES !== null;
}

const _formulaTrees = new WeakMap(); // formula record → its tree, or null

// The tree of a formula record, or null when the built trees do not describe its text.
function formulaTreeOf(record) {
  if (_formulaTrees.has(record)) return _formulaTrees.get(record);
  let tree = null;
  const entry = formulaTreesAvailable() ? BUILT_FORMULA_TREES.formulas[record.id] : null;
  if (entry && entry[1] && entry[0] === String(record.eval).replace(/\r/g, '').length) tree = entry[1];
  _formulaTrees.set(record, tree);
  return tree;
}

function _globalValue(name) {
  return Object.prototype.hasOwnProperty.call(globalThis, name) || name in globalThis ? globalThis[name] : undefined;
}

// A value the formula uses without reading a cell (a constant of the workbook's formulas).
function _abstractGlobal(name) {
  if (!(name in globalThis)) throw new _AbstractUnknown(name);
  return abstractOne(_globalValue(name));
}

// Calls `f` on every combination of the operands' values; a call that throws makes the formula
// store 0, which `context.mayThrow` records.
function _eachCall(operands, f, context) {
  return abstractEach(operands, (...args) => {
    try {
      return f(...args);
    } catch (e) {
      context.mayThrow = true;
      return undefined;
    }
  });
}

// The stored value of each lookup over every row a key may reach. `table` and `column` are fixed.
function _abstractLookup(tableKey, key, column, context) {
  const exact = _eachCall([key], (k) => vlookup(tableKey, k, column), context);
  if (exact) return exact;
  const keys = indexedRowKeys(tableKey);
  if (!keys) return abstractOne(vlookup(tableKey, undefined, column));
  const range = key.any ? null : abstractNumbers(key);
  const values = [undefined];
  for (const text of keys) {
    if (text === null) continue;
    if (range) {
      const n = Number(text);
      if (!(String(n) === text && n >= range.lo && n <= range.hi)) continue;
    }
    values.push(vlookup(tableKey, range ? Number(text) : text, column));
  }
  if (!range) values.push(vlookup(tableKey, '', column));
  return abstractSetOf(values);
}

// iferror(value, fallback): an empty, null or NaN value gives the fallback.
function _abstractIfError(value, fallback) {
  if (value.any) return ABSTRACT_ANY;
  if (value.s) {
    const kept = value.s.filter((v) => !(v === undefined || v === null || v !== v));
    const out = kept.length ? { s: kept } : null;
    return kept.length === value.s.length ? value : abstractJoin(out, fallback);
  }
  return value.nan ? abstractJoin(value.lo <= value.hi ? abstractRange(value.lo, value.hi, false) : null, fallback) : value;
}

// "x or 0" over a range: a falsy number (0, NaN) becomes 0.
function _abstractOrZero(value) {
  if (value.s || value.any) return value.any ? ABSTRACT_ANY : null;
  const lo = value.lo > value.hi ? 0 : Math.min(value.lo, 0);
  const hi = value.lo > value.hi ? 0 : Math.max(value.hi, 0);
  return abstractRange(lo, hi, false);
}

function _literalOf(value) {
  if (!value.s || value.s.length !== 1) throw new _AbstractUnknown('a lookup over an unknown table or column');
  return value.s[0];
}

// The sheet functions and Math functions the formulas call, over abstract operands; null for one
// without an abstract form (then a call over small sets runs it as it is).
const _ABSTRACT_FUNCTIONS = {
  toNum: (args, c) => _eachCall(args, toNum, c) || abstractNumbers(args[0]) || abstractRange(-Infinity, Infinity, true),
  orZero: (args, c) => _eachCall(args, orZero, c) || _abstractOrZero(args[0]),
  iferror: (args) => _abstractIfError(args[0], args[1]),
  vlookup: (args, c) => _abstractLookup(_literalOf(args[0]), args[1], _literalOf(args[2]), c),
  safeLookup0: (args, c) => _abstractIfError(_abstractLookup(_literalOf(args[0]), args[1], _literalOf(args[2]), c), abstractOne(0)),
  safeLookup1: (args, c) => _abstractIfError(_abstractLookup(_literalOf(args[0]), args[1], _literalOf(args[2]), c), abstractOne(1)),
  safeLookup: (args, c) => _abstractIfError(_abstractLookup(_literalOf(args[0]), args[1], _literalOf(args[2]), c), args[4] || abstractOne(undefined)),
};

const _ABSTRACT_MATH = {
  floor: (args) => abstractMonotone(args[0], Math.floor),
  ceil: (args) => abstractMonotone(args[0], Math.ceil),
  round: (args) => abstractMonotone(args[0], Math.round),
  trunc: (args) => abstractMonotone(args[0], Math.trunc),
  min: (args) => abstractCorners(args, Math.min),
  max: (args) => abstractCorners(args, Math.max),
  pow: (args) => {
    const base = abstractNumbers(args[0]);
    return base && base.lo >= 0 ? abstractCorners(args, Math.pow) : ABSTRACT_ANY;
  },
};

function _abstractCall(node, env, context) {
  const [, callee, argTrees] = node;
  const args = argTrees.map((a) => abstractExpression(a, env, context));
  if (callee[0] === 'mem' && callee[1][0] === 'id' && callee[1][1] === 'Math') {
    const exact = _eachCall(args, Math[callee[2]], context);
    if (exact) return exact;
    return _ABSTRACT_MATH[callee[2]] ? _ABSTRACT_MATH[callee[2]](args) : ABSTRACT_ANY;
  }
  if (callee[0] === 'mem') {
    const receiver = abstractExpression(callee[1], env, context);
    const name = callee[2];
    return _eachCall([receiver].concat(args), (self, ...rest) => self[name](...rest), context) || ABSTRACT_ANY;
  }
  if (callee[0] !== 'id') return ABSTRACT_ANY;
  const name = callee[1];
  if (_ABSTRACT_FUNCTIONS[name]) {
    const value = _ABSTRACT_FUNCTIONS[name](args, context);
    if (value) return value;
  }
  const f = _globalValue(name);
  if (typeof f !== 'function') throw new _AbstractUnknown(name);
  const exact = _eachCall(args, f, context);
  if (exact) return exact;
  const helper = formulaTreesAvailable() ? BUILT_FORMULA_TREES.helpers[name] : null;
  if (!helper || context.depth >= ABSTRACT_HELPER_DEPTH) return ABSTRACT_ANY;
  const [params, body] = helper;
  const inner = new Map(params.map((p, i) => [p, args[i] || abstractOne(undefined)]));
  context.depth++;
  try {
    return _abstractFunction(body, inner, context);
  } finally {
    context.depth--;
  }
}

// The value of an expression tree over abstract cells (`context.get(id)`) and locals (`env`).
function abstractExpression(node, env, context) {
  switch (node[0]) {
    case 'n':
      return abstractOne(node[1]);
    case 'u':
      return abstractOne(undefined);
    case 'get':
      return context.narrow && context.narrow.has(node[1]) ? context.narrow.get(node[1]) : context.get(node[1]);
    case 'range':
      return _abstractRangeSum(node[1], node[2], context);
    case 'id':
      return env.has(node[1]) ? env.get(node[1]) : _abstractGlobal(node[1]);
    case 'bin':
      return abstractBinary(node[1], abstractExpression(node[2], env, context), abstractExpression(node[3], env, context));
    case 'un':
      return abstractUnary(node[1], abstractExpression(node[2], env, context));
    case 'log':
      return _abstractLogical(node, env, context);
    case '?': {
      const truth = abstractTruth(abstractExpression(node[1], env, context));
      const yes = truth.yes ? _narrowed(node[1], true, env, context, (e) => abstractExpression(node[2], e, context)) : null;
      const no = truth.no ? _narrowed(node[1], false, env, context, (e) => abstractExpression(node[3], e, context)) : null;
      return abstractJoin(yes, no);
    }
    case 'call':
      return _abstractCall(node, env, context);
    case 'mem': {
      const object = abstractExpression(node[1], env, context);
      return _eachCall([object], (o) => o[node[2]], context) || ABSTRACT_ANY;
    }
    case 'idx': {
      const object = abstractExpression(node[1], env, context);
      const key = abstractExpression(node[2], env, context);
      return _eachCall([object, key], (o, k) => o[k], context) || ABSTRACT_ANY;
    }
    case 'arr': {
      const items = node[1].map((item) => abstractExpression(item, env, context));
      return items.every((item) => item.s && item.s.length === 1) ? abstractOne(items.map((item) => item.s[0])) : ABSTRACT_ANY;
    }
    default:
      throw new _AbstractUnknown(node[0]);
  }
}

// a && b, a || b, a ?? b: the value of `a` where it decides, joined with `b` where it may not.
function _abstractLogical(node, env, context) {
  const [, op, left, right] = node;
  const a = abstractExpression(left, env, context);
  const keepsLeft = (v) => (op === '&&' ? !v : op === '||' ? Boolean(v) : v !== undefined && v !== null);
  if (a.s) {
    const kept = a.s.filter(keepsLeft);
    const goesOn = kept.length < a.s.length;
    return abstractJoin(kept.length ? abstractSetOf(kept) : null, goesOn ? abstractExpression(right, env, context) : null);
  }
  if (op === '??') return a.any ? abstractJoin(a, abstractExpression(right, env, context)) : a;
  return abstractJoin(a, abstractExpression(right, env, context));
}

// A range sum: each cell's number, an empty cell, a text that is no number and NaN adding 0.
function _abstractRangeSum(first, last, context) {
  let sum = abstractOne(0);
  for (const id of expandRangeKeys(first, last)) {
    const v = context.get(id);
    const n = v.s ? abstractSetOf(v.s.map((x) => toNum(x) || 0)) : _abstractOrZero(abstractNumbers(v) || abstractRange(-Infinity, Infinity, true));
    sum = abstractBinary('+', sum, n);
  }
  return sum;
}

const _FLIPPED = { '<': '>', '>': '<', '<=': '>=', '>=': '<=', '===': '===', '!==': '!==' };
const _NEGATED = { '<': '>=', '>': '<=', '<=': '>', '>=': '<', '===': '!==', '!==': '===' };

// The values of `value` for which `value op c` comes out `taken`, c being one number (NaN fails
// every comparison but !==, so it stays on the side where the test is false).
function _narrowValue(value, op, c, taken) {
  if (value.any) return value;
  if (value.s) {
    const test = _ABSTRACT_ARITHMETIC[op];
    const kept = value.s.filter((v) => test(v, c) === taken);
    return kept.length ? { s: kept } : value; // an unreachable branch keeps the value (never narrower than sound)
  }
  if (!taken) op = _NEGATED[op];
  if (op === '!==') return value;
  const nan = value.nan && !taken;
  let { lo, hi } = value;
  if (op === '<' || op === '<=') hi = Math.min(hi, c);
  if (op === '>' || op === '>=') lo = Math.max(lo, c);
  if (op === '===') lo = hi = c;
  return lo <= hi ? abstractRange(lo, hi, nan) : value;
}

// Runs `then(env)` with the local or cell compared in `test` (x op constant, or constant op x)
// narrowed to the values for which the test comes out `taken`.
function _narrowed(test, taken, env, context, then) {
  if (test[0] !== 'bin' || !_FLIPPED[test[1]]) return then(env);
  let [, op, subject, other] = test;
  const isSubject = (n) => n[0] === 'id' ? env.has(n[1]) : n[0] === 'get';
  if (!isSubject(subject)) {
    [subject, other] = [other, subject];
    op = _FLIPPED[op];
  }
  if (!isSubject(subject)) return then(env);
  const c = abstractExpression(other, env, context);
  if (!c.s || c.s.length !== 1 || typeof c.s[0] !== 'number' || c.s[0] !== c.s[0]) return then(env);
  const value = _narrowValue(abstractExpression(subject, env, context), op, c.s[0], taken);
  if (subject[0] === 'id') {
    const inner = new Map(env);
    inner.set(subject[1], value);
    return then(inner);
  }
  const outer = context.narrow;
  context.narrow = new Map(outer || []);
  context.narrow.set(subject[1], value);
  try {
    return then(env);
  } finally {
    context.narrow = outer;
  }
}

// Runs a function body: what its returns may give (falling off the end gives empty).
function _abstractFunction(body, env, context) {
  const run = { returned: null };
  const state = _abstractStatement(body, { env, alive: true }, context, run);
  return state.alive ? abstractJoin(run.returned, abstractOne(undefined)) : run.returned || abstractOne(undefined);
}

function _joinStates(a, b) {
  if (!a.alive) return b;
  if (!b.alive) return a;
  const env = new Map();
  for (const name of new Set([...a.env.keys(), ...b.env.keys()])) {
    env.set(name, abstractJoin(a.env.get(name) || abstractOne(undefined), b.env.get(name) || abstractOne(undefined)));
  }
  return { env, alive: true };
}

function _abstractStatement(node, state, context, run) {
  if (!state.alive) return state;
  switch (node[0]) {
    case 'block':
      for (const s of node[1]) state = _abstractStatement(s, state, context, run);
      return state;
    case 'let':
      for (const [name, init] of node[1]) state.env.set(name, abstractExpression(init, state.env, context));
      return state;
    case 'set': {
      const [, op, name, valueTree] = node;
      const value = abstractExpression(valueTree, state.env, context);
      state.env.set(name, op === '=' ? value : abstractBinary(op.slice(0, -1), state.env.get(name) || _abstractGlobal(name), value));
      return state;
    }
    case 'expr':
      abstractExpression(node[1], state.env, context);
      return state;
    case 'ret':
      run.returned = abstractJoin(run.returned, abstractExpression(node[1], state.env, context));
      return { env: state.env, alive: false };
    case 'if': {
      const truth = abstractTruth(abstractExpression(node[1], state.env, context));
      if (!truth.no) return _abstractStatement(node[2], state, context, run);
      if (!truth.yes) return _abstractStatement(node[3], state, context, run);
      const branch = (taken, body) => _narrowed(node[1], taken, state.env, context,
        (env) => _abstractStatement(body, { env: new Map(env), alive: true }, context, run));
      return _joinStates(branch(true, node[2]), branch(false, node[3]));
    }
    default:
      throw new _AbstractUnknown(node[0]);
  }
}

// What a formula cell may store: its tree run over `get(id)` (abstract values of the cells it
// reads), then the engine's rule that empty, NaN or a failure stores 0. Anything at all when the
// tree is missing or holds a form the walk does not follow.
function abstractFormulaValue(record, get) {
  const tree = formulaTreeOf(record);
  if (!tree) return ABSTRACT_ANY;
  const [param, body] = tree;
  const context = { get, depth: 0, mayThrow: false };
  let value;
  try {
    value = _abstractFunction(body, new Map(), context);
  } catch (e) {
    if (e instanceof _AbstractUnknown) return ABSTRACT_ANY;
    throw e;
  }
  if (param === null) return ABSTRACT_ANY;
  return _abstractStored(value, context.mayThrow);
}

function _abstractStored(value, mayThrow) {
  if (value.any) return value;
  if (value.s) {
    const stored = value.s.map((v) => (v === undefined || v === null || v !== v ? 0 : v));
    if (mayThrow) stored.push(0);
    return abstractSetOf(stored);
  }
  if (!value.nan && !mayThrow) return value;
  return abstractJoin(value.lo <= value.hi ? abstractRange(value.lo, value.hi, false) : null, abstractOne(0));
}
