// Cell ids, column letters and the value rules shared by the workbook generator and validator.
// A source field is text; one that reads as a decimal number is a number in the workbook.
'use strict';

// Zero-based column numbers: A is 0, Z 25, AA 26 (as the engine numbers them).
function colLetterToNum(letters) {
  let n = 0;
  for (const ch of letters) n = n * 26 + (ch.charCodeAt(0) - 64);
  return n - 1;
}

function numToColLetter(num) {
  let n = num + 1;
  let out = '';
  while (n > 0) {
    const rem = (n - 1) % 26;
    out = String.fromCharCode(65 + rem) + out;
    n = Math.floor((n - 1) / 26);
  }
  return out;
}

const CELL_RE = /^([A-Z]+)([1-9][0-9]*)$/;
const CELL_ID_RE = /^([0-3])_([A-Z]+)([1-9][0-9]*)$/;

// 'AB12' → { col: 'AB', row: 12 }, or null.
function parseCell(ref) {
  const m = CELL_RE.exec(ref);
  return m ? { col: m[1], row: Number(m[2]) } : null;
}

// '3_AB12' → { sheet: 3, col: 'AB', row: 12 }, or null.
function parseCellId(id) {
  const m = CELL_ID_RE.exec(id);
  return m ? { sheet: Number(m[1]), col: m[2], row: Number(m[3]) } : null;
}

// Decimal numbers exactly as the sources must write them: no exponent, no '+', no padding,
// and in the shortest form (String(Number(t)) === t), so a table's text and the cell's number
// always print the same.
const DECIMAL_RE = /^-?(0|[1-9][0-9]*)(\.[0-9]*[1-9])?$/;

function isDecimalText(text) {
  return DECIMAL_RE.test(text) && String(Number(text)) === text;
}

// The stored workbook value of a source text: a number for decimal text, the text otherwise.
function workbookValue(text) {
  return isDecimalText(text) ? Number(text) : text;
}

// A table's content for a stored value: texts as they are, numbers as their decimal text.
function tableContent(value) {
  return typeof value === 'number' ? String(value) : value;
}

// Plain text order (UTF-16 code units), the order of INITIAL_VALUES within a group.
function compareText(a, b) {
  return a < b ? -1 : a > b ? 1 : 0;
}

function compareColumns(a, b) {
  return colLetterToNum(a) - colLetterToNum(b);
}

// A table key's sheet and range: '数据代码_AL53:AS114' or '精灵代码_B:O'.
const TABLE_SHEETS = { 数据代码: 3, 精灵代码: 2 };
function parseTableKey(key) {
  const sep = key.indexOf('_');
  const sheet = TABLE_SHEETS[key.slice(0, sep)];
  const range = key.slice(sep + 1);
  let m = /^([A-Z]+)([1-9][0-9]*):([A-Z]+)([1-9][0-9]*)$/.exec(range);
  if (sheet !== undefined && m) {
    return { sheet, firstCol: m[1], firstRow: Number(m[2]), lastCol: m[3], lastRow: Number(m[4]) };
  }
  m = /^([A-Z]+):([A-Z]+)$/.exec(range);
  if (sheet !== undefined && m) return { sheet, firstCol: m[1], firstRow: null, lastCol: m[2], lastRow: null };
  return null;
}

module.exports = {
  colLetterToNum,
  numToColLetter,
  parseCell,
  parseCellId,
  isDecimalText,
  workbookValue,
  tableContent,
  compareText,
  compareColumns,
  parseTableKey,
};
