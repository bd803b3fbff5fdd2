// The breakdown window: a number as its view shows it with each display factor on a line, its
// formula written with captions, and its inputs, each of which opens its own breakdown, down to
// the control that set it, the table row it came from or the game constant. In the comparison
// every value stands for side A and side B next to each other, differing inputs marked.

// State of the open window: the number it was opened on ({ cellId, view }), the path of what was
// opened since (root first: { type: 'cell', id } | { type: 'lookup', id } | { type: 'constant',
// id }), and the element focus goes back to when it closes.
var _bdRoot = null;
var _bdPath = [];
var _bdOpener = null; // { element, container }

const _BD_NUMBER = lazyNumberFormat({ maximumFractionDigits: 6 }); // made when a breakdown first opens
const _BD_KIND_TEXT = { formula: '公式', input: '输入', table: '查表', constant: '常量' };

// A number with up to six decimals, or all of its digits where six would round it across the half
// that the shown whole number turns on: 816.4999999999999 is written so, never 816.5 beside a
// shown 816.
function breakdownNumberText(v) {
  const text = _BD_NUMBER.format(v);
  if (roundHalfUp(Number(text.replace(/,/g, ''))) === roundHalfUp(v)) return text;
  const digits = String(v);
  const point = digits.indexOf('.');
  return point < 0 ? text : formatGroupedInteger(Math.trunc(v)) + digits.slice(point);
}

// A value as the breakdown writes it; the exact value stays in the element's tooltip.
function breakdownValueText(v) {
  if (v === undefined || v === null) return '（空）';
  if (v === '') return '（空文本）';
  if (typeof v === 'number') {
    if (Number.isNaN(v)) return 'NaN';
    if (!Number.isFinite(v)) return v > 0 ? '∞' : '-∞';
    return breakdownNumberText(v);
  }
  return '“' + String(v) + '”';
}

function _bdEl(tag, className, text) {
  const el = document.createElement(tag);
  if (className) el.className = className;
  if (text !== undefined && text !== null) el.textContent = text;
  return el;
}

function _bdValueEl(v, className) {
  const el = _bdEl('span', 'bd-value' + (className ? ' ' + className : ''), breakdownValueText(v));
  el.title = v === undefined ? '（空）' : typeof v === 'string' ? JSON.stringify(v) : String(v);
  return el;
}

function _bdButton(className, text, onClick) {
  const b = _bdEl('button', className, text);
  b.type = 'button';
  b.addEventListener('click', onClick);
  return b;
}

// The sides every value is shown for: the registries of the view opened (the comparison's two,
// the damage tab's own evaluation, the live one for a card), or the live one.
function _bdSides() {
  if (_bdRoot && _bdRoot.view && _bdRoot.view.sides.length) {
    return _bdRoot.view.sides.map((s) => ({ label: s.label, registry: s.registry }));
  }
  return [{ label: '', registry: reg }];
}

function _bdSection(title) {
  const section = _bdEl('section', 'bd-section');
  section.appendChild(_bdEl('h3', null, title));
  return section;
}

// A grid with one value column per side: [caption, …values] rows.
function _bdSideGrid(sides, rows, className) {
  const table = _bdEl('table', 'bd-grid' + (className ? ' ' + className : ''));
  if (sides.length > 1) {
    const head = table.createTHead().insertRow();
    head.appendChild(_bdEl('th'));
    for (const side of sides) head.appendChild(_bdEl('th', null, side.label));
  }
  const body = table.createTBody();
  for (const row of rows) body.appendChild(row);
  return table;
}

function _bdOpen(node) {
  _bdPath.push(node);
  renderBreakdown();
}

// ---- the value block ----

function _factorText(line) {
  const factor = line.factor === 100 ? '100' : breakdownValueText(line.factor);
  return '× ' + factor + (line.note ? '（' + line.note + '）' : '');
}

// The root: the cell's value, each display factor of the view, and the number shown.
function _bdRootValueRows(view, traces) {
  const rows = [];
  const sides = view.sides;
  const addRow = (caption, cells, className, cellId) => {
    const tr = _bdEl('tr', className);
    const head = _bdEl('th', null, caption);
    if (cellId) {
      head.textContent = '';
      head.appendChild(_bdButton('bd-link', caption, () => _bdOpen({ type: 'cell', id: cellId })));
    }
    tr.appendChild(head);
    for (const cell of cells) {
      const td = _bdEl('td');
      td.appendChild(cell);
      tr.appendChild(td);
    }
    rows.push(tr);
  };
  addRow('单元格值', traces.map((t) => _bdValueEl(t.value)));
  // Lines stand per side; a factor one side lacks shows as "×1" there.
  const captions = [];
  for (const side of sides) for (const line of side.lines) if (!captions.some((c) => c.caption === line.caption)) captions.push(line);
  for (const line of captions) {
    addRow(line.caption, sides.map((side) => {
      const own = side.lines.find((l) => l.caption === line.caption);
      return _bdEl('span', 'bd-factor', own ? _factorText(own) : '× 1');
    }), 'bd-factor-row', line.cell);
  }
  addRow('显示', sides.map((side) => _bdEl('span', 'bd-shown', side.shown)), 'bd-shown-row');
  return rows;
}

function _bdValueRows(traces) {
  const tr = _bdEl('tr');
  tr.appendChild(_bdEl('th', null, '单元格值'));
  for (const t of traces) {
    const td = _bdEl('td');
    td.appendChild(_bdValueEl(t.value));
    tr.appendChild(td);
  }
  return [tr];
}

// A value that its formula does not give: the dungeon's penetration rate that the damage tab and
// the comparison put in place of the formula, or a change still waiting for its recalculation.
function _bdDiffersNote(trace) {
  if (!trace.differs) return null;
  const viewKind = _bdRoot && _bdRoot.view ? _bdRoot.view.kind : '';
  let why = '此值尚未按最新输入重算，公式结果为 ';
  if (trace.id === '3_AF15' && viewKind === 'compare') why = '对比时此值为所选副本的穿透率，代替公式结果 ';
  else if (trace.id === '3_AF15' && viewKind === 'damage') why = '伤害分析中此值为所选副本的穿透率，代替公式结果 ';
  const note = _bdEl('p', 'bd-note', why);
  note.appendChild(_bdValueEl(trace.computed));
  return note;
}

// ---- the formula ----

function _bdFormulaEl(segments) {
  const box = _bdEl('div', 'bd-formula');
  const captions = typeof GAME_CONSTANT_CAPTIONS !== 'undefined' ? GAME_CONSTANT_CAPTIONS : {};
  for (const s of segments) {
    if (s.kind === 'text') box.appendChild(document.createTextNode(s.text));
    else if (s.kind === 'cell') box.appendChild(_bdButton('bd-chip', cellCaption(s.id).text, () => _bdOpen({ type: 'cell', id: s.id })));
    else if (s.kind === 'range') box.appendChild(_bdEl('span', 'bd-chip bd-chip-range', cellCaption(s.from).text + ' … ' + cellCaption(s.to).text));
    else if (s.kind === 'table') box.appendChild(_bdEl('span', 'bd-chip bd-chip-table', s.table));
    else if (s.kind === 'constant') {
      box.appendChild(_bdButton('bd-chip bd-chip-constant', (captions[s.name] || s.name) + ' ' + String(globalThis[s.name]),
        () => _bdOpen({ type: 'constant', id: s.name })));
    }
  }
  return box;
}

// ---- the inputs ----

// Inputs of all sides in reading order, each { id, kind, caption, values: per side (absent when
// that side did not use it) }.
function _bdInputs(traces) {
  const byId = new Map();
  traces.forEach((t, side) => {
    for (const input of t.inputs.concat(t.constants)) {
      if (!byId.has(input.id)) byId.set(input.id, { id: input.id, kind: input.kind, caption: input.caption, values: [], used: [] });
      const entry = byId.get(input.id);
      entry.values[side] = input.value;
      entry.used[side] = true;
    }
  });
  return [...byId.values()];
}

function _bdInputsTable(inputs, sides) {
  const rows = inputs.map((input) => {
    const differs = sides.length > 1 && (input.used[0] !== input.used[1] || !Object.is(input.values[0], input.values[1]));
    const tr = _bdEl('tr', 'bd-input bd-kind-' + input.kind + (differs ? ' bd-diff' : ''));
    const head = _bdEl('th');
    const caption = typeof input.caption === 'string' ? input.caption : input.caption.text;
    const type = input.kind === 'table' ? 'lookup' : input.kind === 'constant' ? 'constant' : 'cell';
    const button = _bdButton('bd-link', '', () => _bdOpen({ type, id: input.id, caption }));
    button.appendChild(_bdEl('span', 'bd-kind', _BD_KIND_TEXT[input.kind]));
    button.appendChild(_bdEl('span', 'bd-caption', caption));
    button.appendChild(_bdEl('small', 'bd-id', input.kind === 'table' ? input.id.replace(/^[^_]+_/, '') : input.id));
    if (differs) {
      const mark = _bdEl('span', 'bd-diff-mark', '≠');
      mark.title = '两侧不同';
      button.appendChild(mark);
      button.setAttribute('aria-description', '两侧不同');
    }
    head.appendChild(button);
    tr.appendChild(head);
    sides.forEach((side, i) => {
      const td = _bdEl('td');
      td.appendChild(input.used[i] ? _bdValueEl(input.values[i]) : _bdEl('span', 'bd-unused', '未用到'));
      tr.appendChild(td);
    });
    return tr;
  });
  return _bdSideGrid(sides, rows, 'bd-inputs');
}

// ---- what set an input cell ----

function _bdSetterSection(cellId, sideCount) {
  const section = _bdSection('设置来源');
  const setters = cellSetters(cellId);
  section.appendChild(_bdEl('p', 'bd-note', setters.note + (sideCount > 1 && setters.controls.length ? '；对比中为各侧配置的值' : '')));
  const list = _bdEl('div', 'bd-controls');
  for (const { element, caption } of setters.controls) {
    list.appendChild(_bdButton('bd-control', '前往：' + caption, () => {
      closeBreakdown(false);
      focusCellControl(element);
    }));
  }
  if (setters.controls.length) section.appendChild(list);
  return section;
}

// ---- the nodes ----

function _bdHeader(caption, id, kind) {
  const head = _bdEl('div', 'bd-head');
  const title = _bdEl('h2', null, caption);
  title.id = 'breakdown-title';
  title.tabIndex = -1;
  head.appendChild(title);
  if (id) head.appendChild(_bdEl('small', 'bd-id', id));
  if (kind) head.appendChild(_bdEl('span', 'bd-kind', _BD_KIND_TEXT[kind]));
  return head;
}

function _bdRenderCell(body, node, isRoot) {
  const sides = _bdSides();
  const traces = sides.map((side) => traceCell(node.id, side.registry));
  const first = traces[0];
  // The number opened is titled as its view shows it, with the workbook's caption beside.
  const viewLabel = isRoot ? _bdRoot.view.place[_bdRoot.view.place.length - 1] : '';
  const title = viewLabel || first.caption.text;
  body.appendChild(_bdHeader(title, node.id, first.kind));
  if (isRoot) {
    const place = _bdEl('p', 'bd-place', _bdRoot.view.place.join(' › '));
    if (title !== first.caption.text) place.textContent += '（工作簿：' + first.caption.text + '）';
    body.appendChild(place);
  }
  const valueSection = _bdSection('数值');
  const rows = isRoot ? _bdRootValueRows(_bdRoot.view, traces) : _bdValueRows(traces);
  valueSection.appendChild(_bdSideGrid(sides, rows, 'bd-values'));
  for (const t of traces) {
    const note = _bdDiffersNote(t);
    if (note) {
      if (sides.length > 1) note.prepend(sides[traces.indexOf(t)].label + '：');
      valueSection.appendChild(note);
    }
  }
  body.appendChild(valueSection);
  if (first.kind === 'formula') {
    const formulaSection = _bdSection('公式');
    formulaSection.appendChild(_bdFormulaEl(first.segments));
    body.appendChild(formulaSection);
    const inputs = _bdInputs(traces);
    const inputSection = _bdSection('输入（本次计算读取）');
    if (inputs.length) inputSection.appendChild(_bdInputsTable(inputs, sides));
    else inputSection.appendChild(_bdEl('p', 'bd-note', '不读取任何单元格'));
    body.appendChild(inputSection);
  } else {
    body.appendChild(_bdSetterSection(node.id, sides.length));
  }
}

// A table lookup: which table, row and column, with the key used; per side in the comparison.
function _bdRenderLookup(body, node) {
  const sides = _bdSides();
  const parent = _bdPath[_bdPath.length - 2];
  const found = sides.map((side) => {
    const trace = traceCell(parent.id, side.registry);
    return trace.lookups.find((l) => l.id === node.id) || null;
  });
  const any = found.find(Boolean);
  if (!any) {
    body.appendChild(_bdHeader(_bdNodeCaption(node), null, 'table'));
    body.appendChild(_bdEl('p', 'bd-note', '当前配置的计算不再用到这次查表。'));
    return;
  }
  const report = any.lookup;
  body.appendChild(_bdHeader(any.caption, report.table, 'table'));
  const section = _bdSection('查表');
  const line = (caption, pick) => {
    const tr = _bdEl('tr');
    tr.appendChild(_bdEl('th', null, caption));
    for (const f of found) {
      const td = _bdEl('td');
      td.appendChild(f ? pick(f.lookup) : _bdEl('span', 'bd-unused', '未用到'));
      tr.appendChild(td);
    }
    return tr;
  };
  const text = (t) => _bdEl('span', null, t);
  const columnText = (l) => {
    const header = l.column ? lookupColumnCaption(l.table, l.column) : null;
    return text(header ? header + '（第' + l.columnIndex + '列）' : '第' + l.columnIndex + '列');
  };
  section.appendChild(_bdSideGrid(sides, [
    line('查表键', (l) => _bdValueEl(l.key)),
    line('表', (l) => text(l.table)),
    line('行', (l) => text(l.row === null ? '无匹配行' : l.row + (l.fallback ? '（空键取“请选择”行）' : ''))),
    line('列', columnText),
    line('结果', (l) => _bdValueEl(l.value)),
  ], 'bd-values'));
  if (any.lookup.row === null) section.appendChild(_bdEl('p', 'bd-note', '没有找到匹配的行：公式按自己的缺省值计算（查表（无则0）取0，查表（无则1）取1）。'));
  body.appendChild(section);
  const rowSection = _bdSection('该行内容');
  const rows = typeof LOOKUP_TABLES !== 'undefined' && LOOKUP_TABLES[report.table] ? LOOKUP_TABLES[report.table].rows : {};
  const row = report.row !== null ? rows[String(report.row)] : null;
  if (row) {
    const list = _bdEl('div', 'bd-row-cells');
    for (const [column, content] of Object.entries(row)) {
      const cell = _bdEl('span', 'bd-row-cell' + (column === report.column ? ' bd-row-cell-used' : ''));
      cell.appendChild(_bdEl('small', 'bd-id', column));
      cell.appendChild(document.createTextNode(' ' + content));
      list.appendChild(cell);
    }
    rowSection.appendChild(list);
    body.appendChild(rowSection);
  }
}

function _bdRenderConstant(body, node) {
  const captions = typeof GAME_CONSTANT_CAPTIONS !== 'undefined' ? GAME_CONSTANT_CAPTIONS : {};
  body.appendChild(_bdHeader(captions[node.id] || node.id, node.id, 'constant'));
  const section = _bdSection('数值');
  section.appendChild(_bdValueEl(globalThis[node.id]));
  section.appendChild(_bdEl('p', 'bd-note', '游戏常量：写在公式中，不随配置改变。'));
  body.appendChild(section);
}

function _bdNodeCaption(node) {
  if (node.type === 'cell') return cellCaption(node.id).text;
  if (node.type === 'constant') return (typeof GAME_CONSTANT_CAPTIONS !== 'undefined' && GAME_CONSTANT_CAPTIONS[node.id]) || node.id;
  return '查表' + (node.caption || node.id.replace(/^[^_]+_/, ''));
}

function _bdRenderCrumbs(nav) {
  nav.textContent = '';
  _bdPath.forEach((node, i) => {
    if (i > 0) nav.appendChild(_bdEl('span', 'bd-crumb-sep', '›'));
    // The number opened goes by the name its view gives it.
    const caption = i === 0 && _bdRoot ? _bdRoot.view.place[_bdRoot.view.place.length - 1] || _bdNodeCaption(node) : _bdNodeCaption(node);
    if (i === _bdPath.length - 1) {
      const here = _bdEl('span', 'bd-crumb bd-crumb-here', caption);
      here.setAttribute('aria-current', 'page');
      nav.appendChild(here);
    } else {
      nav.appendChild(_bdButton('bd-crumb', caption, () => {
        _bdPath = _bdPath.slice(0, i + 1);
        renderBreakdown();
      }));
    }
  });
}
