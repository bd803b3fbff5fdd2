// The workbook data in the form the page embeds: the same values and tables as the readable
// game-data script, written as a few long arrays that a browser compiles many times faster than
// one object literal of 19,000 keys. page/workbook/ turns them back into INITIAL_VALUES and
// LOOKUP_TABLES when something reads those, and the engine reads the arrays directly.
'use strict';
const { colLetterToNum, numToColLetter } = require('./cells');

// JSON that is safe inside a <script> element.
function scriptJson(value) {
  return JSON.stringify(value).replace(/</g, '\\u003c');
}

// Column runs of the stored cells: column prefix ("2_A", "3_BC") → [first, end, first, end, …]
// positions in the id list, in list order. Cells of one column stand together in the workbook's
// order, so each prefix has one run; a prefix split over several runs lists each of them.
function columnRuns(ids) {
  const runs = {};
  let prefix = null;
  ids.forEach((id, i) => {
    const m = /^(\d+_[A-Z]+)\d+$/.exec(id);
    const p = m ? m[1] : null;
    if (p !== prefix) {
      if (prefix !== null) runs[prefix].push(i);
      if (p !== null) (runs[p] = runs[p] || []).push(i);
      prefix = p;
    }
  });
  if (prefix !== null) runs[prefix].push(ids.length);
  return runs;
}

// A table as [first column number, column letters, row numbers, cells]: the cells of each row, in
// row order, one per column from the first column on, null where the row has no cell.
function compactTable(table) {
  const rowNumbers = Object.keys(table.rows).map(Number).sort((a, b) => a - b);
  let first = Infinity;
  let last = -1;
  for (const n of rowNumbers) {
    for (const col of Object.keys(table.rows[n])) {
      const c = colLetterToNum(col);
      first = Math.min(first, c);
      last = Math.max(last, c);
    }
  }
  if (last < 0) return [0, [], rowNumbers, []];
  const letters = [];
  for (let c = first; c <= last; c++) letters.push(numToColLetter(c));
  const cells = [];
  for (const n of rowNumbers) {
    const row = new Array(letters.length).fill(null);
    for (const [col, content] of Object.entries(table.rows[n])) row[colLetterToNum(col) - first] = content;
    cells.push(...row);
  }
  return [first, letters, rowNumbers, cells];
}

function compactTables(tables) {
  const out = {};
  for (const [key, table] of Object.entries(tables)) out[key] = compactTable(table);
  return out;
}

function pageGameDataScript(workbook, rewrittenTables, headerLines) {
  const ids = Object.keys(workbook.initialValues);
  return [
    ...headerLines,
    '// The page form: the stored cells as one id text and one value list, their column runs, and each',
    '// lookup table as [first column number, column letters, row numbers, cells row by row, null where empty].',
    `var _STORED_CELL_IDS = ${scriptJson(ids.join(','))};`,
    `var _STORED_CELL_VALUES = ${scriptJson(ids.map((id) => workbook.initialValues[id]))};`,
    `var _STORED_COLUMN_RUNS = ${scriptJson(columnRuns(ids))};`,
    `var _STORED_TABLES = ${scriptJson(compactTables(workbook.lookupTables))};`,
    '// The equipment tables as the engine\'s start rewrites them from the catalogue (pet-data), in the',
    '// same form: the engine indexes these when the catalogue is loaded.',
    `var _STORED_TABLE_REWRITES = ${scriptJson(compactTables(rewrittenTables))};`,
    '// Captions of the cells the workbook leaves without one (page/data/workbook/captions.tsv).',
    `var CELL_CAPTIONS = ${scriptJson(workbook.cellCaptions)};`,
    '',
  ].join('\n');
}

module.exports = { pageGameDataScript, compactTable, columnRuns };
