// A formula written out for its breakdown, straight from its own source text: the cells it reads
// become captions, sheet functions and arithmetic become words and signs. The result is a list of
// segments, so a view can make each cell a link: { kind: 'text', text }, { kind: 'cell', id },
// { kind: 'range', from, to }, { kind: 'table', table }, { kind: 'constant', name }.

// Signs as a breakdown writes them; any other punctuation stays as written.
const _FORMULA_SIGNS = { ';': '', '!': '非', '*': '×', '/': '÷', '===': '=', '!==': '≠', '&&': '且', '||': '或', '<=': '≤', '>=': '≥' };
const _FORMULA_KEYWORDS = { return: '结果 =', if: '若', else: '否则', const: '', let: '', true: '是', false: '否' };
// Sheet functions whose first argument is a table key.
const _TABLE_FUNCTIONS = new Set(['vlookup', 'safeLookup', 'safeLookup0', 'safeLookup1']);
// Tokens of a formula's source: strings, numbers, names, operators, white space, line ends.
const _FORMULA_TOKEN = /\/\/[^\n]*|'(?:[^'\\\n]|\\.)*'|"(?:[^"\\\n]|\\.)*"|\d+(?:\.\d+)?(?:[eE][+-]?\d+)?|[A-Za-z_$][\w$]*|===|!==|==|!=|<=|>=|&&|\|\||=>|\n|[ \t]+|[^\s]/g;
const _formulaSegmentsCache = new Map(); // formula id → segments

function _formulaTokens(source) {
  const tokens = [];
  for (const m of source.matchAll(_FORMULA_TOKEN)) {
    const text = m[0];
    if (text.startsWith('//')) continue;
    let kind = 'sign';
    if (text === '\n') kind = 'line';
    else if (/^[ \t]+$/.test(text)) kind = 'space';
    else if (text[0] === "'" || text[0] === '"') kind = 'string';
    else if (/^\d/.test(text)) kind = 'number';
    else if (/^[A-Za-z_$]/.test(text)) kind = 'name';
    tokens.push({ kind, text });
  }
  return tokens;
}

// The text inside a string token, its escapes undone.
function _stringTokenText(token) {
  return token.text.slice(1, -1).replace(/\\(.)/g, '$1');
}

// The body of `(r) => …` or `function (r) { … }` without the head and the outer braces; also the
// registry parameter's name.
function _formulaBody(tokens) {
  const arrow = tokens.findIndex((t) => t.text === '=>');
  let param = null;
  let start = 0;
  if (arrow >= 0) {
    const names = tokens.slice(0, arrow).filter((t) => t.kind === 'name' && t.text !== 'async');
    param = names.length ? names[0].text : null;
    start = arrow + 1;
  } else {
    const open = tokens.findIndex((t) => t.text === '(');
    const close = tokens.findIndex((t) => t.text === ')');
    const names = tokens.slice(open + 1, close).filter((t) => t.kind === 'name');
    param = names.length ? names[0].text : null;
    start = close + 1;
  }
  let body = tokens.slice(start);
  const solid = body.filter((t) => t.kind !== 'space' && t.kind !== 'line');
  if (solid.length >= 2 && solid[0].text === '{' && solid[solid.length - 1].text === '}') {
    body = body.slice(body.indexOf(solid[0]) + 1, body.lastIndexOf(solid[solid.length - 1]));
  }
  return { body, param };
}

// Lines without the body's common indent, and without blank first and last lines.
function _dedentedText(text) {
  const lines = text.split('\n');
  while (lines.length && lines[0].trim() === '') lines.shift();
  while (lines.length && lines[lines.length - 1].trim() === '') lines.pop();
  const indent = Math.min(...lines.filter((l) => l.trim() !== '').map((l) => l.length - l.trimStart().length));
  return lines.map((l) => l.slice(Number.isFinite(indent) ? indent : 0).trimEnd()).join('\n');
}

// Joins neighbouring text segments and removes the body's indentation.
function _tidySegments(segments) {
  const out = [];
  for (const s of segments) {
    const last = out[out.length - 1];
    if (s.kind === 'text' && last && last.kind === 'text') last.text += s.text;
    else out.push(s.kind === 'text' ? { kind: 'text', text: s.text } : s);
  }
  // Indentation lives in text segments at line starts; dedent them as one text with markers.
  const MARK = '\u0000';
  const flat = out.map((s) => (s.kind === 'text' ? s.text : MARK)).join('');
  const parts = _dedentedText(flat).split(MARK);
  const result = [];
  let part = 0;
  for (const s of out) {
    if (s.kind === 'text') continue;
    if (parts[part]) result.push({ kind: 'text', text: parts[part] });
    part++;
    result.push(s);
  }
  if (parts[part]) result.push({ kind: 'text', text: parts[part] });
  return result;
}

// The segments of one formula record, remembered per formula.
function formulaSegments(formula) {
  const cached = _formulaSegmentsCache.get(formula.id);
  if (cached) return cached;
  const { body, param } = _formulaBody(_formulaTokens(String(formula.eval)));
  const words = typeof FORMULA_WORDS !== 'undefined' ? FORMULA_WORDS : {};
  const segments = [];
  const text = (t) => segments.push({ kind: 'text', text: t });
  const at = (i) => body[i] || { kind: 'end', text: '' };
  for (let i = 0; i < body.length; i++) {
    const t = body[i];
    // r.get('0_B69')
    if (t.kind === 'name' && t.text === param && at(i + 1).text === '.' && at(i + 2).text === 'get' && at(i + 3).text === '(' &&
      at(i + 4).kind === 'string' && at(i + 5).text === ')') {
      segments.push({ kind: 'cell', id: _stringTokenText(at(i + 4)) });
      i += 5;
      continue;
    }
    // rangeSum('0_G51', '0_G64')
    if (t.text === 'rangeSum' && at(i + 1).text === '(' && at(i + 2).kind === 'string' && at(i + 3).text === ',') {
      let j = i + 4;
      while (at(j).kind === 'space') j++;
      if (at(j).kind === 'string' && at(j + 1).text === ')') {
        text(words.rangeSum || 'rangeSum');
        text('(');
        segments.push({ kind: 'range', from: _stringTokenText(at(i + 2)), to: _stringTokenText(at(j)) });
        text(')');
        i = j + 1;
        continue;
      }
    }
    // safeLookup0('数据代码_…', …): the table becomes a segment of its own.
    if (_TABLE_FUNCTIONS.has(t.text) && at(i + 1).text === '(' && at(i + 2).kind === 'string') {
      text(words[t.text] || t.text);
      text('(');
      segments.push({ kind: 'table', table: _stringTokenText(at(i + 2)) });
      i += 2;
      continue;
    }
    if (t.kind === 'name' && t.text === 'Math' && at(i + 1).text === '.' && at(i + 2).kind === 'name') {
      const name = 'Math.' + at(i + 2).text;
      text(words[name] || name);
      i += 2;
      continue;
    }
    if (t.kind === 'name') {
      const previous = at(i - 1).text;
      if (previous !== '.' && /^[A-Z][A-Z0-9_]+$/.test(t.text) && typeof globalThis[t.text] === 'number') {
        segments.push({ kind: 'constant', name: t.text });
      } else if (previous !== '.' && Object.prototype.hasOwnProperty.call(words, t.text)) {
        text(words[t.text]);
      } else if (previous !== '.' && Object.prototype.hasOwnProperty.call(_FORMULA_KEYWORDS, t.text)) {
        text(_FORMULA_KEYWORDS[t.text]);
        if (_FORMULA_KEYWORDS[t.text] === '' && at(i + 1).kind === 'space') i++;
      } else {
        text(t.text);
      }
      continue;
    }
    if (t.kind === 'string') text('"' + _stringTokenText(t) + '"');
    else if (t.kind === 'space') text(' ');
    else if (t.kind === 'line') text('\n');
    else text(Object.prototype.hasOwnProperty.call(_FORMULA_SIGNS, t.text) ? _FORMULA_SIGNS[t.text] : t.text);
  }
  const tidy = _tidySegments(segments);
  _formulaSegmentsCache.set(formula.id, tidy);
  return tidy;
}

const _formulaConstantsCache = new Map(); // formula id → constant names

// Names of the game constants a formula uses, in its own text and in the text of the formula
// helpers it calls (the gem factor's layer counts, the share's floor of 20 %); remembered per formula.
function formulaConstants(formula) {
  const cached = _formulaConstantsCache.get(formula.id);
  if (cached) return cached;
  const names = new Set();
  const seen = new Set();
  const scan = (source) => {
    for (const m of source.matchAll(/(?<![\w$.])([A-Za-z_$][\w$]*)(?![\w$])/g)) {
      const name = m[1];
      if (/^[A-Z][A-Z0-9_]+$/.test(name) && typeof globalThis[name] === 'number') names.add(name);
      else if (!seen.has(name) && typeof globalThis[name] === 'function' && typeof FORMULA_WORDS !== 'undefined' &&
        Object.prototype.hasOwnProperty.call(FORMULA_WORDS, name)) {
        seen.add(name);
        scan(String(globalThis[name]));
      }
    }
  };
  scan(String(formula.eval));
  const list = [...names];
  _formulaConstantsCache.set(formula.id, list);
  return list;
}
