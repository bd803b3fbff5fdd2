// Dependency graph of the formulas. Each formula's read set is derived from its own text: the
// literal ids of its r.get('…') reads and every cell of its rangeSum('…', '…') ranges, on every
// branch. A formula that reads cells in any way the text does not show is refused at build time.

var ALL_FORMULAS = []; // evaluation order: sheet 3, then 0, then 1, each in registration order
var FORMULA_DEPS = {}; // formula id → Set of the cell ids it can read
var REVERSE_DEPS = {}; // cell id → Set of the formula ids reading it
// The same graph by position, for the dirty walk: the evaluation list as built, and for each cell
// the positions in it of the formulas reading the cell (REVERSE_DEPS as list indexes).
let _graphFormulas = [];
let _readerPositions = new Map();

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

// Read set of a formula record, in order of first appearance. Throws when the text reads the
// registry in a form whose cells cannot be seen: a computed id, the registry handed to a helper,
// the main registry `reg` itself, or a range sum or lookup id that is not a literal pair.
function deriveReadSet(record) {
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
  const reads = new Set();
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
      reads.add(readId(m[1]));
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
    const ids = expandRangeKeys(readId(m[1]), readId(m[2]));
    if (ids.length === 0) fail('range ' + strings[m[1]] + ':' + strings[m[2]] + ' is empty');
    for (const id of ids) reads.add(id);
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
  return reads;
}

// Builds ALL_FORMULAS, FORMULA_DEPS and REVERSE_DEPS from FORMULAS; read sets never change later.
function buildDependencyGraph() {
  const formulas = typeof FORMULAS !== 'undefined' && FORMULAS ? FORMULAS : {};
  ALL_FORMULAS = [].concat(formulas.sheet3 || [], formulas.sheet0 || [], formulas.sheet1 || []);
  FORMULA_DEPS = {};
  REVERSE_DEPS = {};
  _graphFormulas = ALL_FORMULAS.slice();
  _readerPositions = new Map();
  _graphFormulas.forEach((f, position) => {
    const reads = deriveReadSet(f);
    FORMULA_DEPS[f.id] = reads;
    for (const id of reads) {
      if (!REVERSE_DEPS[id]) REVERSE_DEPS[id] = new Set();
      REVERSE_DEPS[id].add(f.id);
      if (!_readerPositions.has(id)) _readerPositions.set(id, []);
      _readerPositions.get(id).push(position);
    }
  });
}
