// The breakdown of one cell over a registry: its caption, its value, its formula written with
// captions, and every input this evaluation used (cells read, table lookups, game constants), each
// with its caption and value. explainCell(id) is the page's script hook over the live registry.

// "formula" for a cell a formula writes, else "input" (a player's choice, a bonus the page
// writes, or a value the workbook stores).
function cellKind(id) {
  return formulaOfCell(id) ? 'formula' : 'input';
}

// A lookup as an input: id "table!column row" of the cell it read (the table alone, or with the
// column, when no row matched); caption the key and the column's header or letters.
function _lookupInput(report) {
  let id = report.table;
  if (report.column) id += '!' + report.column + (report.row === null ? '' : report.row);
  const header = report.column ? lookupColumnCaption(report.table, report.column) : null;
  const key = report.key === undefined ? '（空）' : String(report.key);
  const column = header !== null ? header : report.column ? report.column + '列' : '第' + report.columnIndex + '列';
  return { id, caption: '「' + key + '」' + column, value: report.value, kind: 'table', lookup: report };
}

// The whole trace of a cell, as the breakdown view shows it. For a formula cell: `computed`, what
// its formula gives over these values, and `differs` when the registry holds something else (a
// value put in place of the formula, such as the comparison's penetration rate, or a change
// not yet recalculated).
function traceCell(id, registry) {
  const source = registry || reg;
  const formula = formulaOfCell(id);
  const value = source.get(id);
  const base = { id, caption: cellCaption(id), value, kind: formula ? 'formula' : 'input' };
  if (!formula) return Object.assign(base, { inputs: [], lookups: [], constants: [], segments: [] });
  const trace = traceFormula(formula, source);
  // Cells and lookups in the order the formula used them; a lookup repeated with the same key once.
  const inputs = [];
  const lookupIds = new Set();
  for (const step of trace.order) {
    if (step.cell !== undefined) {
      inputs.push({ id: step.cell, caption: cellCaption(step.cell), value: source.get(step.cell), kind: cellKind(step.cell) });
      continue;
    }
    const input = _lookupInput(step.lookup);
    if (lookupIds.has(input.id + '\u0000' + String(step.lookup.key))) continue;
    lookupIds.add(input.id + '\u0000' + String(step.lookup.key));
    inputs.push(input);
  }
  const captions = typeof GAME_CONSTANT_CAPTIONS !== 'undefined' ? GAME_CONSTANT_CAPTIONS : {};
  return Object.assign(base, {
    computed: trace.value,
    differs: !Object.is(trace.value, value),
    segments: formulaSegments(formula),
    inputs,
    lookups: inputs.filter((i) => i.kind === 'table'),
    constants: formulaConstants(formula).map((name) => ({
      id: name, caption: { text: captions[name] || name, source: 'data' }, value: globalThis[name], kind: 'constant',
    })),
  });
}

// A formula's segments as one line of text, each cell as 〔its caption〕.
function formulaSegmentsText(segments) {
  const captions = typeof GAME_CONSTANT_CAPTIONS !== 'undefined' ? GAME_CONSTANT_CAPTIONS : {};
  return segments.map((s) => {
    if (s.kind === 'cell') return '〔' + cellCaption(s.id).text + '〕';
    if (s.kind === 'range') return '〔' + cellCaption(s.from).text + ' … ' + cellCaption(s.to).text + '〕';
    if (s.kind === 'table') return '〔' + s.table + '〕';
    if (s.kind === 'constant') return '〔' + (captions[s.name] || s.name) + ' ' + String(globalThis[s.name]) + '〕';
    return s.text;
  }).join('');
}

const _formulaTextCache = new Map(); // formula id → { version, text }: captions change only with their sources

function _formulaText(trace) {
  const cached = _formulaTextCache.get(trace.id);
  if (cached && cached.version === _captionVersion) return cached.text;
  const text = formulaSegmentsText(trace.segments);
  // A place standing in for a caption is not kept: the page may caption the cell later.
  const placeOnly = trace.segments.some((s) => (s.kind === 'cell' && cellCaption(s.id).source === 'derived') ||
    (s.kind === 'range' && (cellCaption(s.from).source === 'derived' || cellCaption(s.to).source === 'derived')));
  if (!placeOnly) _formulaTextCache.set(trace.id, { version: _captionVersion, text });
  return text;
}

// { id, caption, value, text, inputs: [{ id, caption, value, kind }] } of a cell over `registry`;
// kind is "formula", "input", "table" or "constant". An id without a formula has no inputs.
function explainCellOn(registry, id) {
  // An array or object whose text reads as an id would mix one cell's caption with another's value.
  if (typeof id !== 'string') throw new TypeError('explainCell: a cell id is a text such as "0_C3"');
  const trace = traceCell(id, registry);
  const inputs = trace.inputs.concat(trace.constants)
    .map((input) => ({ id: input.id, caption: typeof input.caption === 'string' ? input.caption : input.caption.text, value: input.value, kind: input.kind }));
  return {
    id: trace.id,
    caption: trace.caption.text,
    value: trace.value,
    text: trace.kind === 'formula' ? _formulaText(trace) : '输入：不由公式计算',
    inputs,
  };
}

// Script hook: the breakdown of a cell of the live registry.
function explainCell(id) {
  return explainCellOn(reg, id);
}
