// The workbook part of the game data: INITIAL_VALUES (the four sheets' stored cells) and
// LOOKUP_TABLES, built from page/data/workbook/ and the catalogue's tables, and the game-data
// script text. Sheet 3 holds every cell any table copies, so sheet and tables always agree.
'use strict';
const path = require('path');
const { WORKBOOK_DIR, fail, readBlocks, readCellList, readRecords, sourceFiles } = require('./source-files');
const { workbookValue, tableContent, parseCell, compareText } = require('./cells');
const { buildSpiritSheet } = require('./spirit-sheet');
const { readTableList, buildLookupTables } = require('./tables');
const { fillUnknownDataCells } = require('./unknown-cells');
const pageForm = require('./page-form');

const ROOT = path.resolve(WORKBOOK_DIR, '..', '..', '..');
const DATA_SHEET_DIR = path.join(WORKBOOK_DIR, 'data-sheet');

function cellListSheet(fileName) {
  const file = path.join(WORKBOOK_DIR, fileName);
  const cells = new Map();
  for (const c of readCellList(file)) {
    if (cells.has(c.ref)) fail(file, c.no, `cell ${c.ref} given twice`);
    cells.set(c.ref, { text: c.text, provisional: c.provisional });
  }
  return cells;
}

// The data sheet: the cells of data-sheet/*.tsv, then those of the catalogue tables, then the
// placeholders for the cells outside every table that are not known here. Two sources of one
// cell must agree; a disagreement is kept in `conflicts` (first source wins) for the validator
// to report, since a catalogue table is not ours to correct.
function buildDataSheet(tableList, catalogTables) {
  const cells = new Map();
  const conflicts = [];
  for (const file of sourceFiles(DATA_SHEET_DIR)) {
    for (const c of readBlocks(file)) {
      if (cells.has(c.ref)) fail(file, c.no, `cell ${c.ref} already given in [${cells.get(c.ref).origin}]`);
      cells.set(c.ref, { text: c.text, provisional: false, origin: `${path.basename(file)} ${c.block}` });
    }
  }
  for (const def of tableList) {
    const table = def.from === 'catalogue' && catalogTables[def.key];
    if (!table) continue;
    for (const [rowNo, row] of Object.entries(table.rows || {})) {
      for (const [col, content] of Object.entries(row)) {
        const ref = col + rowNo;
        const text = tableContent(content);
        const known = cells.get(ref);
        if (!known) cells.set(ref, { text, provisional: false, origin: def.key });
        else if (known.text !== text) conflicts.push({ cell: `3_${ref}`, kept: known.text, keptFrom: known.origin, other: text, otherFrom: def.key });
      }
    }
  }
  fillUnknownDataCells(cells);
  return { cells, conflicts };
}

// Captions of the cells the workbook leaves without one (captions.tsv): cell id → caption, in
// file order. Workbook cell ids and the page's bonus cells ('0_PET_…', '0_BLESS_…') only.
const CAPTION_CELL_RE = /^(?:[0-3]_[A-Z]+[1-9][0-9]*|0_PET_[A-Z_]+|0_BLESS_[A-Z_]+)$/;
function readCellCaptions() {
  const file = path.join(WORKBOOK_DIR, 'captions.tsv');
  const captions = {};
  for (const { no, fields } of readRecords(file, ['cell', 'caption'])) {
    if (!CAPTION_CELL_RE.test(fields.cell)) fail(file, no, `bad cell "${fields.cell}"`);
    if (fields.caption.trim() === '') fail(file, no, 'empty caption');
    if (Object.prototype.hasOwnProperty.call(captions, fields.cell)) fail(file, no, `cell ${fields.cell} given twice`);
    captions[fields.cell] = fields.caption;
  }
  return captions;
}

// INITIAL_VALUES order: sheet 0, sheet 1, sheet 2 without column B, sheet 3, column B of sheet 2;
// plain text order of the id within each group.
function orderInitialValues(sheets) {
  const groups = [[], [], [], [], []];
  for (const sheet of [0, 1, 2, 3]) {
    for (const [ref, cell] of sheets[sheet]) {
      const id = `${sheet}_${ref}`;
      const group = sheet === 2 && parseCell(ref).col === 'B' ? 4 : sheet === 3 ? 3 : sheet;
      groups[group].push([id, workbookValue(cell.text)]);
    }
  }
  const out = {};
  for (const group of groups) {
    group.sort((a, b) => compareText(a[0], b[0]));
    for (const [id, value] of group) out[id] = value;
  }
  return out;
}

// Everything the generator, validator and tests need: the values, the tables, the sheets with
// their provisional marks, and the sources read.
function buildWorkbook(catalogTables = {}) {
  const tableList = readTableList();
  const spirit = buildSpiritSheet();
  const dataSheet = buildDataSheet(tableList, catalogTables);
  const sheets = {
    0: cellListSheet('basic-sheet.tsv'),
    1: cellListSheet('damage-sheet.tsv'),
    2: spirit.cells,
    3: dataSheet.cells,
  };
  return {
    initialValues: orderInitialValues(sheets),
    lookupTables: buildLookupTables(tableList, sheets, catalogTables),
    cellCaptions: readCellCaptions(),
    tableList,
    sheets,
    spirits: spirit.spirits,
    conflicts: dataSheet.conflicts,
  };
}

function sourceList() {
  const files = [...sourceFiles(WORKBOOK_DIR), ...sourceFiles(DATA_SHEET_DIR)];
  return files.map((f) => path.relative(ROOT, f).split(path.sep).join('/')).sort(compareText);
}

// JSON that is safe inside a <script> element: no "</script" can appear.
function scriptJson(value) {
  return JSON.stringify(value).replace(/</g, '\\u003c');
}

function headerLines() {
  return [
    '// Generated by tools/gen-data.js; do not edit. Edit the sources and run the generator again.',
    `// Sources: ${sourceList().join(', ')}; catalogue tables from tools/data/catalog.js.`,
  ];
}

// The readable script: one entry per line, the form the validator and the tests read.
function gameDataScript(workbook) {
  const lines = [...headerLines(), 'var INITIAL_VALUES = {'];
  const ids = Object.keys(workbook.initialValues);
  ids.forEach((id, i) => lines.push(`${scriptJson(id)}: ${scriptJson(workbook.initialValues[id])}${i < ids.length - 1 ? ',' : ''}`));
  lines.push('};', 'var LOOKUP_TABLES = {');
  const keys = Object.keys(workbook.lookupTables);
  keys.forEach((key, i) => lines.push(`${scriptJson(key)}: ${scriptJson(workbook.lookupTables[key])}${i < keys.length - 1 ? ',' : ''}`));
  lines.push('};', `var CELL_CAPTIONS = ${scriptJson(workbook.cellCaptions)};`, '');
  return lines.join('\n');
}

// The form the page embeds (tools/data/workbook/page-form.js); `rewrittenTables` are the equipment
// tables as the page's start rewrites them from the catalogue.
function pageGameDataScript(workbook, rewrittenTables) {
  return pageForm.pageGameDataScript(workbook, rewrittenTables, headerLines());
}

module.exports = { buildWorkbook, gameDataScript, pageGameDataScript, readCellCaptions, WORKBOOK_DIR };
