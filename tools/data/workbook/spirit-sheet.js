// The spirit sheet (精灵代码, sheet 2) built from page/data/workbook/spirits.tsv: 50 rows per
// spirit in file order from row 3, the name list in R4 on, notes from row 912, and the captions
// of spirit-sheet.tsv. Levels between two known rows are interpolated column by column.
'use strict';
const path = require('path');
const { WORKBOOK_DIR, fail, readRecords, readBlocks } = require('./source-files');
const { isDecimalText } = require('./cells');

const SPIRIT_FILE = path.join(WORKBOOK_DIR, 'spirits.tsv');
const FIXED_CELLS_FILE = path.join(WORKBOOK_DIR, 'spirit-sheet.tsv');
const STAT_COLUMNS = ['D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O'];
const LEVELS = 50;
const FIRST_SPIRIT_ROW = 3;
const NAME_LIST_ROW = 4; // R4 down: the spirit names
const NOTES_ROW = 912; // W, Y, AA from here: one note row per spirit, then one per column

function decimals(text) {
  const dot = text.indexOf('.');
  return dot < 0 ? 0 : text.length - dot - 1;
}

// Linear interpolation between two known levels, rounded half up to the finer of their
// precisions; exact in integers so that the result does not depend on float rounding.
function interpolate(lo, hi, level) {
  const d = Math.max(decimals(lo.text), decimals(hi.text));
  const scale = 10 ** d;
  const a = Math.round(Number(lo.text) * scale);
  const b = Math.round(Number(hi.text) * scale);
  const span = hi.level - lo.level;
  const num = a * span + (b - a) * (level - lo.level); // value × scale × span
  const scaled = Math.floor((2 * num + span) / (2 * span)); // half up
  return String(scaled / scale);
}

function readSpirits() {
  const header = ['name', 'level', ...STAT_COLUMNS, 'given'];
  const spirits = [];
  const byName = new Map();
  for (const { no, fields } of readRecords(SPIRIT_FILE, header)) {
    if (!fields.name) fail(SPIRIT_FILE, no, 'missing spirit name');
    const level = Number(fields.level);
    if (!Number.isInteger(level) || level < 1 || level > LEVELS || String(level) !== fields.level) {
      fail(SPIRIT_FILE, no, `level "${fields.level}" is not 1 to ${LEVELS}`);
    }
    const given = fields.given ? fields.given.split(' ') : [];
    for (const col of given) if (!STAT_COLUMNS.includes(col)) fail(SPIRIT_FILE, no, `unknown column "${col}" in given`);
    for (const col of STAT_COLUMNS) {
      if (fields[col] !== '' && !isDecimalText(fields[col])) fail(SPIRIT_FILE, no, `${col} "${fields[col]}" is not a decimal number`);
    }
    let spirit = byName.get(fields.name);
    if (!spirit) {
      spirit = { name: fields.name, anchors: new Map() };
      byName.set(fields.name, spirit);
      spirits.push(spirit);
    }
    if (spirit.anchors.has(level)) fail(SPIRIT_FILE, no, `${fields.name} level ${level} listed twice`);
    spirit.anchors.set(level, { level, fields, given: new Set(given) });
  }
  return spirits;
}

// One stat of one spirit at one level: { text, provisional } or null for a blank cell.
function statAt(spirit, col, level) {
  const anchor = spirit.anchors.get(level);
  if (anchor) return anchor.fields[col] === '' ? null : { text: anchor.fields[col], provisional: !anchor.given.has(col) };
  let lo = null;
  let hi = null;
  for (const a of spirit.anchors.values()) {
    if (a.fields[col] === '') continue;
    const point = { level: a.level, text: a.fields[col] };
    if (a.level < level && (!lo || a.level > lo.level)) lo = point;
    if (a.level > level && (!hi || a.level < hi.level)) hi = point;
  }
  if (!lo && !hi) return null;
  const text = lo && hi ? interpolate(lo, hi, level) : (lo || hi).text;
  return { text, provisional: true };
}

function givenSummary(spirit) {
  const parts = [];
  for (const a of [...spirit.anchors.values()].sort((x, y) => x.level - y.level)) {
    if (!a.given.size) continue;
    const all = STAT_COLUMNS.every((c) => a.given.has(c));
    parts.push(`${a.level}级${all ? '' : '(' + STAT_COLUMNS.filter((c) => a.given.has(c)).join('') + ')'}`);
  }
  return parts.length ? `游戏数值：${parts.join('、')}` : '游戏数值：无';
}

// Returns { cells: Map ref → { text, provisional }, spirits: [{ name, anchors }] }.
function buildSpiritSheet() {
  const cells = new Map();
  const put = (ref, text, provisional = false) => cells.set(ref, { text, provisional });
  for (const c of readBlocks(FIXED_CELLS_FILE)) {
    if (cells.has(c.ref)) fail(c.file, c.no, `cell ${c.ref} given twice`);
    put(c.ref, c.text);
  }
  const spirits = readSpirits();
  spirits.forEach((spirit, i) => {
    spirit.provisionalCells = 0;
    for (let level = 1; level <= LEVELS; level++) {
      const row = FIRST_SPIRIT_ROW + i * LEVELS + level - 1;
      put(`A${row}`, spirit.name);
      put(`B${row}`, spirit.name + level);
      put(`C${row}`, String(level));
      for (const col of STAT_COLUMNS) {
        const stat = statAt(spirit, col, level);
        if (stat) put(`${col}${row}`, stat.text, stat.provisional);
        if (stat && stat.provisional) spirit.provisionalCells++;
      }
    }
    put(`R${NAME_LIST_ROW + i}`, spirit.name);
  });
  // Notes: where each spirit's values come from, then where each column stands in 精灵代码_B:O.
  let row = NOTES_ROW;
  for (const spirit of spirits) {
    put(`W${row}`, spirit.name);
    put(`Y${row}`, givenSummary(spirit));
    put(`AA${row}`, spirit.provisionalCells ? '其余数值为临时值，规则见 page/data/README.md' : '全部为游戏数值');
    row++;
  }
  for (const col of ['C', ...STAT_COLUMNS]) {
    const caption = cells.get(`${col}1`);
    put(`W${row}`, caption ? caption.text : col);
    put(`Y${row}`, `${col}列`);
    put(`AA${row}`, `精灵代码_B:O 第${col.charCodeAt(0) - 'A'.charCodeAt(0)}列`);
    row++;
  }
  return { cells, spirits };
}

module.exports = { buildSpiritSheet, interpolate, STAT_COLUMNS, LEVELS, FIRST_SPIRIT_ROW };
