// Dependency graph of the formulas. Each formula's read set is derived from its own text: the
// literal ids of its r.get('…') reads and every cell of its rangeSum('…', '…') ranges, on every
// branch. A formula that reads cells in any way the text does not show is refused at build time.

var ALL_FORMULAS = []; // evaluation order: sheet 3, then 0, then 1, each in registration order
var FORMULA_DEPS = {}; // formula id → Set of the cell ids it can read
var REVERSE_DEPS = {}; // cell id → Set of the formula ids reading it
// The evaluation list as built; the evaluation order of the build layers is derived from it.
let _graphFormulas = [];

// Workbook cell ids and the page's bonus and blessing cells.
const READ_CELL_ID = /^(?:[0-3]_[A-Z]+[0-9]+|0_PET_[A-Z_]+|0_BLESS_[A-Z_]+)$/;

// The formula's text with comments blanked and each string literal replaced by a placeholder
// '\u0000n\u0000' (its text kept in `strings`), so the code can be matched without tripping
// over quotes, parentheses or names inside texts.
function _maskFormulaText(text) {
  const strings = [];
  let code = '';
  let i = 0;
  while (i < text.length) {
    const ch = text[i];
    if (ch === '/' && text[i + 1] === '/') {
      while (i < text.length && text[i] !== '\n') i++;
    } else if (ch === '/' && text[i + 1] === '*') {
      const end = text.indexOf('*/', i + 2);
      i = end < 0 ? text.length : end + 2;
      code += ' ';
    } else if (ch === '/' && _regexCanStartAfter(code)) {
      i = _skipRegexLiteral(text, i);
      code += ' /re/ ';
    } else if (ch === "'" || ch === '"' || ch === '`') {
      let j = i + 1;
      let value = '';
      while (j < text.length && text[j] !== ch) {
        if (text[j] === '\\') {
          value += text[j + 1];
          j += 2;
        } else {
          if (ch === '`' && text[j] === '$' && text[j + 1] === '{') {
            throw new Error('template literal with ${…} (write the text with joinText)');
          }
          value += text[j++];
        }
      }
      code += '\u0000' + strings.length + '\u0000';
      strings.push(value);
      i = j + 1;
    } else {
      code += ch;
      i++;
    }
  }
  return { code: code, strings: strings };
}

// A '/' starts a regular expression (not a division) after an operator, an opening bracket, a
// separator or the keyword return, and at the very start.
function _regexCanStartAfter(code) {
  const before = code.trimEnd();
  return before === '' || /[(,=:[!&|?{};+\-*%<>~^]$/.test(before) || /(?<![\w$])return$/.test(before);
}

// Index just past the regular expression literal opening at `start` (and its flags).
function _skipRegexLiteral(text, start) {
  let i = start + 1;
  let inClass = false;
  while (i < text.length && text[i] !== '\n') {
    const ch = text[i];
    if (ch === '\\') i++;
    else if (ch === '[') inClass = true;
    else if (ch === ']') inClass = false;
    else if (ch === '/' && !inClass) break;
    i++;
  }
  i++;
  while (i < text.length && /[a-z]/.test(text[i])) i++;
  return i;
}

// Name of the formula's registry parameter: (r) => …, r => …, function (r) { … }; null for none.
function _registryParamName(code) {
  const m = /^\s*(?:async\s+)?(?:function\b[^(]*)?\(\s*([A-Za-z_$][\w$]*)?\s*[,)]/.exec(code)
    || /^\s*(?:async\s+)?([A-Za-z_$][\w$]*)\s*=>/.exec(code);
  return m && m[1] ? m[1] : null;
}

// What a formula record reads, from its text: { ids, ranges }, the ids of its r.get('…') reads and
// the [first, last] id pairs of its rangeSum('…', '…') calls, each in order of appearance. Throws
// when the text reads the registry in a form whose cells cannot be seen: a computed id, the
// registry handed to a helper, the main registry `reg` itself, or a range sum or lookup id that is
// not a literal pair.
function deriveReadParts(record) {
  const fail = (why) => {
    throw new Error('Formula ' + record.id + ': ' + why);
  };
  let masked;
  try {
    masked = _maskFormulaText(String(record.eval));
  } catch (e) {
    fail(e.message);
  }
  const { code, strings } = masked;
  if (/\[native code\]/.test(code)) fail('its text is not readable (a bound or built-in function)');
  const ids = [];
  const ranges = [];
  const consumed = new Set(); // placeholders of literals read through r.get or rangeSum
  const readId = (placeholder) => {
    consumed.add(placeholder);
    const id = strings[Number(placeholder)];
    if (!READ_CELL_ID.test(id)) fail("reads '" + id + "', which is not a cell id");
    return id;
  };
  const lit = '\\u0000(\\d+)\\u0000';
  const param = _registryParamName(code);
  const paramEscaped = param && param.replace(/\$/g, '\\$');
  const uses = [];
  // r.get('0_B69'): the only way a formula reads a single cell.
  if (param) {
    const getCall = new RegExp('(?<![\\w$.])' + paramEscaped + '\\s*\\.\\s*get\\s*\\(\\s*' + lit + '\\s*\\)', 'g');
    for (const m of code.matchAll(getCall)) {
      ids.push(readId(m[1]));
      uses.push(m.index);
    }
    const anyUse = new RegExp('(?<![\\w$.])' + paramEscaped + '(?![\\w$])', 'g');
    const declared = code.search(anyUse);
    for (const m of code.matchAll(anyUse)) {
      if (m.index !== declared && !uses.includes(m.index)) {
        fail('uses its registry "' + param + '" other than as ' + param + ".get('<cell id>')");
      }
    }
  }
  if (param !== 'reg' && /(?<![\w$])reg(?![\w$])/.test(code)) fail('reads the main registry reg directly');
  // rangeSum('0_G51', '0_G64'): every cell of the range is read.
  const rangeCall = new RegExp('\\brangeSum\\s*\\(\\s*' + lit + '\\s*,\\s*' + lit + '\\s*\\)', 'g');
  let rangeCount = 0;
  for (const m of code.matchAll(rangeCall)) {
    rangeCount++;
    const range = [readId(m[1]), readId(m[2])];
    if (expandRangeKeys(range[0], range[1]).length === 0) fail('range ' + range[0] + ':' + range[1] + ' is empty');
    ranges.push(range);
  }
  if ((code.match(/\brangeSum\b/g) || []).length !== rangeCount) {
    fail("calls rangeSum other than as rangeSum('<first id>', '<last id>')");
  }
  // A cell id written anywhere else in the text would be a read the graph cannot follow.
  for (const m of code.matchAll(new RegExp(lit, 'g'))) {
    const text = strings[Number(m[1])];
    if (READ_CELL_ID.test(text) && !consumed.has(m[1])) {
      fail("names the cell '" + text + "' outside " + (param || 'r') + ".get('…') and rangeSum('…', '…')");
    }
  }
  return { ids: ids, ranges: ranges };
}

// The read set of those parts: the read ids, then every cell of each range (ranges expand through
// the shared range cache), each id once, in order of first appearance.
function readSetOfParts(parts) {
  const reads = new Set(parts.ids);
  for (const [first, last] of parts.ranges) for (const id of expandRangeKeys(first, last)) reads.add(id);
  return reads;
}

// Read set of a formula record: every cell it can read, on every branch.
function deriveReadSet(record) {
  return readSetOfParts(deriveReadParts(record));
}

// Length of a formula's text, not counting carriage returns: the page is shipped with CR LF line
// ends, the sources have LF.
function _formulaTextLength(record) {
  const text = String(record.eval);
  let length = text.length;
  for (let i = text.indexOf('\r'); i >= 0; i = text.indexOf('\r', i + 1)) length--;
  return length;
}

// Read parts of a formula, as the page's build writes them beside the formulas (_BUILT_READ_SETS):
// [formula id, length of its text, read ids, range ids first and last in turn].
function builtReadSetEntry(record) {
  const parts = deriveReadParts(record);
  return [record.id, _formulaTextLength(record), [...new Set(parts.ids)], [].concat(...parts.ranges)];
}

// The built read parts by formula id, when they describe exactly these formulas (same ids in the
// same order, same text lengths); null otherwise, and the texts are read instead.
function _builtReadParts(formulas, built) {
  if (!Array.isArray(built) || built.length !== formulas.length) return null;
  const parts = new Map();
  for (let i = 0; i < formulas.length; i++) {
    const [id, textLength, ids, ends] = built[i];
    if (id !== formulas[i].id || textLength !== _formulaTextLength(formulas[i])) return null;
    const ranges = [];
    for (let j = 0; j < ends.length; j += 2) ranges.push([ends[j], ends[j + 1]]);
    parts.set(id, { ids: ids, ranges: ranges });
  }
  return parts;
}

// Builds ALL_FORMULAS, FORMULA_DEPS and REVERSE_DEPS from FORMULAS; read sets never change later.
// `built`: read parts written at build time (see builtReadSetEntry), used when they match.
function buildDependencyGraph(built) {
  const formulas = typeof FORMULAS !== 'undefined' && FORMULAS ? FORMULAS : {};
  ALL_FORMULAS = [].concat(formulas.sheet3 || [], formulas.sheet0 || [], formulas.sheet1 || []);
  FORMULA_DEPS = {};
  REVERSE_DEPS = {};
  _graphFormulas = ALL_FORMULAS.slice();
  const builtParts = built ? _builtReadParts(_graphFormulas, built) : null;
  for (const f of _graphFormulas) {
    const reads = builtParts ? readSetOfParts(builtParts.get(f.id)) : deriveReadSet(f);
    FORMULA_DEPS[f.id] = reads;
    for (const id of reads) {
      if (!REVERSE_DEPS[id]) REVERSE_DEPS[id] = new Set();
      REVERSE_DEPS[id].add(f.id);
    }
  }
}

// Every id reached from `ids` by following `next(id)` (ids, or nothing), `ids` included.
function graphClosure(ids, next) {
  const seen = new Set(ids);
  const queue = Array.from(seen);
  while (queue.length) {
    const more = next(queue.pop());
    if (!more) continue;
    for (const id of more) {
      if (seen.has(id)) continue;
      seen.add(id);
      queue.push(id);
    }
  }
  return seen;
}

// Every cell the cells `ids` are computed from, themselves included.
function cellsUpstream(ids) {
  return graphClosure(ids, (id) => FORMULA_DEPS[id]);
}

// Every formula reached from the cells `ids` through the cells they read.
function formulasDownstream(ids) {
  const readers = [];
  for (const id of ids) if (REVERSE_DEPS[id]) readers.push(...REVERSE_DEPS[id]);
  return graphClosure(readers, (id) => REVERSE_DEPS[id]);
}
