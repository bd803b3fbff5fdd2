// Invariants of the workbook data: the 86 tables with their shapes and known rows, the four
// sheets of INITIAL_VALUES with their counts and order, sheet 3 agreeing with every table, the
// spirit sheet, and the generated script. Each check returns problems as texts; none is fatal
// alone, so one run lists everything that is broken.
'use strict';
const vm = require('vm');
const { TABLE_ROW_COUNTS, TABLE_ROW_SPANS, SHEET_COUNTS } = require('./inventory');
const { WHOLE_TABLES, TELLING_ROWS, SKILL_ROWS } = require('./known-rows');
const { parseTableKey, parseCellId, colLetterToNum, numToColLetter, isDecimalText, compareText, tableContent } = require('./cells');
const { STAT_COLUMNS, LEVELS, FIRST_SPIRIT_ROW } = require('./spirit-sheet');


const SPIRIT_NAMES = [
  '希尔芙', '凯兰崔尔', '诺姆', '阿尔温', '欧若拉', '沙拉曼德', '温蒂妮', '伊莲娜', '黛丽拉',
  '菲黛尔', '露莎法斯', '辉夜姬', '妲己', '嫦娥', '敖烈', '伊登', '哈弗古法', '蜃',
];
const SPIRIT_CAPTIONS = [
  '等级', '近物攻NPA', '远物攻FPA', '物防PDF', '近魔攻NMA', '远魔攻FMA', '魔防MDF',
  '近程物理攻击', '远程物理攻击', '近程魔法攻击', '远程魔法攻击', '物防百分比', '魔防百分比',
];

// Cells whose stored value is fixed: the zeros formulas read, the attribute defaults, the mood
// list and a few captions named with their cell.
const FIXED_CELLS = {
  '0_K3': 0, '0_L51': 0, '0_L52': 0, '0_L53': 0, '0_L54': 0, '0_M69': 0, '0_M71': 0, '3_H59': 0,
  '0_I4': '无主要属性', '0_I6': '无主要属性', '0_I9': '无主要属性',
  '0_B4': '锋利', '0_L12': '受到物理伤害', '0_B65': '面板累计',
  '1_C1': '龙1', '1_C11': '猎魔刺剑普攻', '1_E8': '怪物等级',
  '3_BC58': '不开心', '3_BC59': '忧愁', '3_BC60': '普通', '3_BC61': '愉悦', '3_BC62': '兴奋',
  '3_BD58': 0, '3_BD59': 0.3, '3_BD60': 0.6, '3_BD61': 1, '3_BD62': 1.5,
  '2_A1': '#id', '2_C2': '请选择',
};
const TEXT_CELLS = ['0_B1', '3_N167']; // the contact lines: any text

// Cells the build's controls write (and the saved build holds): a caption stored there would be
// taken for a choice, so only the fixed start values above may stand in them.
const CONTROL_CELLS = [
  ...['E', 'H', 'I'].flatMap((col) => Array.from({ length: 15 }, (_, i) => `0_${col}${i + 2}`)),
  ...Array.from({ length: 23 }, (_, i) => `0_K${i + 2}`),
  '0_F2', '0_G2', '0_F3', '0_G4', '0_G5', '0_G6', '0_G7', '0_G8', '0_G9', '0_G12', '0_G13',
].filter((id) => !['0_H2', '0_H3', '0_I2', '0_I3', '0_I11', '0_H12', '0_H13', '0_H14', '0_H15', '0_H16', '0_I13', '0_I14', '0_I15', '0_I16'].includes(id));

function rowNumbers(table) {
  return Object.keys(table.rows).map(Number).sort((a, b) => a - b);
}

// Every key, the shipped row count, rows and columns inside the range, contents non-empty texts.
function checkTableShapes(tables) {
  const problems = [];
  for (const key of Object.keys(TABLE_ROW_COUNTS)) {
    if (!tables[key]) problems.push(`table ${key} is missing`);
  }
  for (const [key, table] of Object.entries(tables)) {
    if (!(key in TABLE_ROW_COUNTS)) {
      problems.push(`table ${key} is not one of the workbook's tables`);
      continue;
    }
    if (!table || typeof table.rows !== 'object') {
      problems.push(`table ${key} has no rows map`);
      continue;
    }
    const range = parseTableKey(key);
    const [firstRow, lastRow] = TABLE_ROW_SPANS[key] || [range.firstRow, range.lastRow];
    const firstCol = colLetterToNum(range.firstCol);
    const lastCol = colLetterToNum(range.lastCol);
    const rows = rowNumbers(table);
    if (rows.length !== TABLE_ROW_COUNTS[key]) problems.push(`table ${key} holds ${rows.length} rows, not ${TABLE_ROW_COUNTS[key]}`);
    for (const rowNo of rows) {
      if (!/^[1-9][0-9]*$/.test(String(rowNo))) problems.push(`table ${key} has a bad row number ${rowNo}`);
      if (firstRow !== null && (rowNo < firstRow || rowNo > lastRow)) problems.push(`table ${key} row ${rowNo} lies outside rows ${firstRow} to ${lastRow}`);
      const row = table.rows[rowNo];
      if (!Object.keys(row).length) problems.push(`table ${key} row ${rowNo} has no cells`);
      for (const [col, content] of Object.entries(row)) {
        const c = /^[A-Z]+$/.test(col) ? colLetterToNum(col) : -1;
        if (c < firstCol || c > lastCol) problems.push(`table ${key} row ${rowNo} has a cell in column ${col}, outside ${range.firstCol} to ${range.lastCol}`);
        if (typeof content !== 'string') problems.push(`table ${key} ${col}${rowNo} is not a text: ${JSON.stringify(content)}`);
        else if (content === '') problems.push(`table ${key} ${col}${rowNo} is the empty text`);
        else if (/^\s*-?[0-9.]+\s*$/.test(content) && !isDecimalText(content)) problems.push(`table ${key} ${col}${rowNo} "${content}" is not a number's shortest decimal text`);
      }
    }
  }
  return problems;
}

// A row's key: its leftmost present cell.
function rowKey(row) {
  const cols = Object.keys(row).sort((a, b) => colLetterToNum(a) - colLetterToNum(b));
  return cols.length ? row[cols[0]] : undefined;
}
function firstRowKeyed(table, key) {
  for (const rowNo of rowNumbers(table)) if (rowKey(table.rows[rowNo]) === key) return table.rows[rowNo];
  return null;
}

function checkKnownRows(tables) {
  const problems = [];
  for (const [key, expected] of Object.entries(WHOLE_TABLES)) {
    const table = tables[key];
    if (!table) continue; // reported by the shape check
    const range = parseTableKey(key);
    const first = colLetterToNum(range.firstCol);
    const rows = rowNumbers(table);
    if (rows.length !== expected.rows.length) problems.push(`table ${key} holds ${rows.length} rows; the game gives ${expected.rows.length}`);
    if (expected.first !== null && rows[0] !== expected.first) problems.push(`table ${key} starts at row ${rows[0]}, not ${expected.first}`);
    expected.rows.forEach((cells, i) => {
      const rowNo = rows[i];
      const actual = rowNo === undefined ? {} : table.rows[rowNo];
      const want = {};
      cells.forEach((text, j) => {
        if (text !== null) want[numToColLetter(first + j)] = text;
      });
      const a = JSON.stringify(Object.entries(actual).sort());
      const w = JSON.stringify(Object.entries(want).sort());
      if (a !== w) problems.push(`table ${key} row ${rowNo === undefined ? '(missing)' : rowNo} is ${a}; the game gives ${w}`);
    });
  }
  const checkRow = (key, rowKeyText, cells) => {
    const table = tables[key];
    if (!table) return;
    const row = firstRowKeyed(table, rowKeyText);
    if (!row) return problems.push(`table ${key} has no row keyed "${rowKeyText}"`);
    const range = parseTableKey(key);
    for (const [col, text] of Object.entries(cells)) {
      const c = colLetterToNum(col);
      if (c < colLetterToNum(range.firstCol) || c > colLetterToNum(range.lastCol)) continue;
      if ((text === null ? undefined : text) !== row[col]) problems.push(`table ${key} row "${rowKeyText}" ${col} is ${JSON.stringify(row[col])}; the game gives ${JSON.stringify(text)}`);
    }
  };
  for (const [key, rows] of Object.entries(TELLING_ROWS)) for (const [k, cells] of Object.entries(rows)) checkRow(key, k, cells);
  for (const key of ['数据代码_B107:E502', '数据代码_B107:E504']) for (const [k, cells] of Object.entries(SKILL_ROWS)) checkRow(key, k, cells);
  for (const key of ['数据代码_B107:E340', '数据代码_B107:E350', '数据代码_B107:F288', '数据代码_B107:G331']) {
    const table = tables[key];
    if (!table) continue;
    for (const [k, cells] of Object.entries(SKILL_ROWS)) if (firstRowKeyed(table, k)) checkRow(key, k, cells);
  }
  return problems;
}

// The five groups and plain text order; values numbers or non-empty texts.
function checkInitialValues(values) {
  const problems = [];
  const ids = Object.keys(values);
  const groupOf = (p) => (p.sheet === 2 && p.col === 'B' ? 4 : p.sheet);
  let last = null;
  const counts = { 0: [0, 0, 0, 0], 1: [0, 0, 0, 0], 2: [0, 0, 0, 0], 3: [0, 0, 0, 0] }; // cells, texts, integers, fractions
  for (const id of ids) {
    const p = parseCellId(id);
    if (!p) {
      problems.push(`INITIAL_VALUES id "${id}" is not a cell id`);
      continue;
    }
    const v = values[id];
    if (typeof v === 'string') {
      if (v === '') problems.push(`INITIAL_VALUES ${id} is the empty text`);
    } else if (typeof v !== 'number' || !Number.isFinite(v)) problems.push(`INITIAL_VALUES ${id} is neither a text nor a finite number`);
    const c = counts[p.sheet];
    c[0]++;
    if (typeof v === 'string') c[1]++;
    else if (Number.isInteger(v)) c[2]++;
    else c[3]++;
    const here = { group: groupOf(p), id };
    if (last && (here.group < last.group || (here.group === last.group && compareText(last.id, id) >= 0))) {
      problems.push(`INITIAL_VALUES ${id} stands after ${last.id}, out of group or plain text order`);
    }
    last = here;
  }
  for (const sheet of [0, 1, 2, 3]) {
    const [cells, texts, ints, fracs] = counts[sheet];
    const want = SHEET_COUNTS[sheet];
    const got = `${cells} cells (${texts} texts, ${ints + fracs} numbers)`;
    const splitHeld = want.texts !== undefined;
    if (cells !== want.cells || (splitHeld && (texts !== want.texts || ints + fracs !== want.numbers))) {
      const split = splitHeld ? ` (${want.texts} texts, ${want.numbers} numbers)` : '';
      problems.push(`sheet ${sheet} holds ${got}; the workbook holds ${want.cells}${split}`);
    }
    if (want.fractions !== undefined && fracs !== want.fractions) {
      problems.push(`sheet ${sheet} holds ${fracs} fractions; the workbook holds ${want.fractions}`);
    }
  }
  for (const [id, v] of Object.entries(FIXED_CELLS)) {
    if (values[id] !== v) problems.push(`INITIAL_VALUES ${id} is ${JSON.stringify(values[id])}, not ${JSON.stringify(v)}`);
  }
  for (const id of TEXT_CELLS) if (typeof values[id] !== 'string') problems.push(`INITIAL_VALUES ${id} holds no text`);
  for (const id of CONTROL_CELLS) {
    if (id in values && !(id in FIXED_CELLS)) problems.push(`INITIAL_VALUES ${id} is a control's cell but stores ${JSON.stringify(values[id])}`);
  }
  return problems;
}

// Sheet 3 agrees with every data-sheet table: each table cell is the sheet's cell (as text), and
// each sheet cell inside a table's rows and columns is in the table. The spirit table likewise
// copies columns B to O of sheet 2.
function checkSheetsAgainstTables(values, tables) {
  const problems = [];
  const bySheet = { 2: [], 3: [] };
  for (const id of Object.keys(values)) {
    const p = parseCellId(id);
    if (p && bySheet[p.sheet]) bySheet[p.sheet].push(p);
  }
  for (const [key, table] of Object.entries(tables)) {
    const range = parseTableKey(key);
    if (!range || !table || !table.rows) continue;
    const [firstRow, lastRow] = TABLE_ROW_SPANS[key] || [range.firstRow, range.lastRow];
    for (const rowNo of rowNumbers(table)) {
      for (const [col, content] of Object.entries(table.rows[rowNo])) {
        const id = `${range.sheet}_${col}${rowNo}`;
        if (!(id in values)) problems.push(`table ${key} holds ${col}${rowNo} "${content}" but ${id} is not stored`);
        else if (tableContent(values[id]) !== content) problems.push(`table ${key} holds ${col}${rowNo} "${content}" but ${id} stores ${JSON.stringify(values[id])}`);
      }
    }
    const first = colLetterToNum(range.firstCol);
    const last = colLetterToNum(range.lastCol);
    for (const p of bySheet[range.sheet]) {
      const c = colLetterToNum(p.col);
      if (c < first || c > last || (firstRow !== null && (p.row < firstRow || p.row > lastRow))) continue;
      if (!table.rows[p.row] || table.rows[p.row][p.col] === undefined) problems.push(`${p.sheet}_${p.col}${p.row} lies in ${key} but the table lacks it`);
    }
  }
  return problems;
}

function checkSpiritSheet(values) {
  const problems = [];
  const expect = (id, v) => {
    if (values[id] !== v) problems.push(`spirit sheet ${id} is ${JSON.stringify(values[id])}, not ${JSON.stringify(v)}`);
  };
  ['C', ...STAT_COLUMNS].forEach((col, i) => expect(`2_${col}1`, SPIRIT_CAPTIONS[i]));
  SPIRIT_NAMES.forEach((name, i) => {
    expect(`2_R${4 + i}`, name);
    for (let level = 1; level <= LEVELS; level++) {
      const row = FIRST_SPIRIT_ROW + i * LEVELS + level - 1;
      expect(`2_A${row}`, name);
      expect(`2_B${row}`, name + level);
      expect(`2_C${row}`, level);
      for (const col of STAT_COLUMNS) {
        const v = values[`2_${col}${row}`];
        if (v !== undefined && typeof v !== 'number') problems.push(`spirit sheet 2_${col}${row} is not a number`);
      }
    }
  });
  // The names offered for the spirit select: distinct column-A texts in INITIAL_VALUES order.
  const offered = [];
  for (const id of Object.keys(values)) {
    const p = parseCellId(id);
    if (!p || p.sheet !== 2 || p.col !== 'A') continue;
    const v = String(values[id]);
    if (v.startsWith('#') || offered.includes(v)) continue;
    offered.push(v);
  }
  if (JSON.stringify(offered) !== JSON.stringify(SPIRIT_NAMES)) problems.push(`column A of the spirit sheet offers ${offered.join(', ')}`);
  for (const id of Object.keys(values)) {
    const p = parseCellId(id);
    if (!p || p.sheet !== 2) continue;
    const known =
      (p.row === 1 && ['A', 'C', ...STAT_COLUMNS].includes(p.col)) ||
      (p.row === 2 && p.col === 'C') ||
      (p.row >= FIRST_SPIRIT_ROW && p.row < FIRST_SPIRIT_ROW + SPIRIT_NAMES.length * LEVELS && ['A', 'B', 'C', ...STAT_COLUMNS].includes(p.col)) ||
      (p.col === 'R' && p.row >= 4 && p.row < 4 + SPIRIT_NAMES.length) ||
      (['W', 'Y', 'AA'].includes(p.col) && p.row >= 912 && p.row <= 942 && typeof values[id] === 'string');
    if (!known) problems.push(`spirit sheet ${id} lies outside the sheet's layout`);
  }
  return problems;
}

// The script declares both globals, opens with the generated-file comment, carries nothing that
// ends a script element, and evaluates to the very values.
function checkScript(text, workbook) {
  const problems = [];
  if (!/^\/\/ Generated by tools\/gen-data\.js; do not edit\./.test(text)) problems.push('game-data does not open with its generated-file comment');
  if (!/^var INITIAL_VALUES = \{/m.test(text) || !/^var LOOKUP_TABLES = \{/m.test(text)) problems.push('game-data does not declare var INITIAL_VALUES and var LOOKUP_TABLES');
  if (/<\/script/i.test(text)) problems.push('game-data contains "</script"');
  try {
    const ctx = vm.createContext({});
    vm.runInContext(text, ctx);
    if (JSON.stringify(ctx.INITIAL_VALUES) !== JSON.stringify(workbook.initialValues)) problems.push('game-data INITIAL_VALUES differ from the built values');
    if (JSON.stringify(ctx.LOOKUP_TABLES) !== JSON.stringify(workbook.lookupTables)) problems.push('game-data LOOKUP_TABLES differ from the built tables');
  } catch (err) {
    problems.push(`game-data does not run: ${err.message}`);
  }
  return problems;
}

function validateWorkbook(workbook, scriptText) {
  const { initialValues: values, lookupTables: tables } = workbook;
  const problems = [
    ...workbook.conflicts.map((c) => `${c.cell}: "${c.kept}" from ${c.keptFrom} but "${c.other}" in ${c.otherFrom}`),
    ...checkTableShapes(tables),
    ...checkKnownRows(tables),
    ...checkInitialValues(values),
    ...checkSheetsAgainstTables(values, tables),
    ...checkSpiritSheet(values),
  ];
  if (scriptText !== undefined) problems.push(...checkScript(scriptText, workbook));
  return problems;
}

module.exports = {
  validateWorkbook,
  checkTableShapes,
  checkKnownRows,
  checkInitialValues,
  checkSheetsAgainstTables,
  checkSpiritSheet,
  checkScript,
  SHEET_COUNTS,
  SPIRIT_NAMES,
};
