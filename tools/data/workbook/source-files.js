// Readers of the workbook's editable sources in page/data/workbook/: tab-separated text with '#'
// comment lines. Every reader reports the file and line of a malformed entry and stops.
'use strict';
const fs = require('fs');
const path = require('path');
const { parseCell } = require('./cells');

const WORKBOOK_DIR = path.resolve(__dirname, '..', '..', '..', 'page', 'data', 'workbook');

function fail(file, lineNo, message) {
  throw new Error(`${path.relative(process.cwd(), file)}:${lineNo}: ${message}`);
}

// Lines with their numbers, without comments and blank lines; CR LF tolerated.
function contentLines(file) {
  const text = fs.readFileSync(file, 'utf8').replace(/^\uFEFF/, '');
  return text
    .split('\n')
    .map((line, i) => ({ line: line.replace(/\r$/, ''), no: i + 1 }))
    .filter(({ line }) => line.trim() !== '' && !line.startsWith('#'));
}

// A header line followed by records: [{ no, fields: { name: text } }]. Missing trailing fields
// are empty texts; more fields than the header names is an error.
function readRecords(file, header) {
  const lines = contentLines(file);
  if (!lines.length || lines[0].line !== header.join('\t')) {
    fail(file, lines.length ? lines[0].no : 1, `expected the header "${header.join('\\t')}"`);
  }
  return lines.slice(1).map(({ line, no }) => {
    const parts = line.split('\t');
    if (parts.length > header.length) fail(file, no, `more than ${header.length} fields`);
    const fields = {};
    header.forEach((name, i) => (fields[name] = parts[i] === undefined ? '' : parts[i]));
    return { no, fields };
  });
}

// Sheet blocks: "[title]", a "row<TAB>COL…" line, then "rowNumber<TAB>field…" lines. Returns the
// present cells as [{ ref: 'AB12', text, file, no, block }] in file order; blank fields are absent.
function readBlocks(file) {
  const cells = [];
  let block = null;
  let columns = null;
  for (const { line, no } of contentLines(file)) {
    const title = /^\[(.+)\]/.exec(line);
    if (title) {
      block = title[1];
      columns = null;
      continue;
    }
    if (!block) fail(file, no, 'a line outside any [block]');
    const parts = line.split('\t');
    if (!columns) {
      if (parts[0] !== 'row' || parts.length < 2 || parts.slice(1).some((c) => !/^[A-Z]+$/.test(c))) {
        fail(file, no, 'a block starts with "row" and its column letters');
      }
      columns = parts.slice(1);
      continue;
    }
    if (!/^[1-9][0-9]*$/.test(parts[0])) fail(file, no, `bad row number "${parts[0]}"`);
    if (parts.length - 1 > columns.length) fail(file, no, 'more fields than the block has columns');
    parts.slice(1).forEach((text, i) => {
      if (text === '') return;
      if (text !== text.trim()) fail(file, no, `surrounding white space in "${text}"`);
      cells.push({ ref: columns[i] + parts[0], text, file, no, block });
    });
  }
  return cells;
}

// Cell lists: "cell<TAB>value<TAB>status" with status "" or "provisional".
function readCellList(file) {
  return readRecords(file, ['cell', 'value', 'status']).map(({ no, fields }) => {
    if (!parseCell(fields.cell)) fail(file, no, `bad cell "${fields.cell}"`);
    if (fields.value === '') fail(file, no, 'empty value');
    if (fields.status !== '' && fields.status !== 'provisional') fail(file, no, `bad status "${fields.status}"`);
    return { ref: fields.cell, text: fields.value, provisional: fields.status === 'provisional', file, no };
  });
}

function sourceFiles(dir) {
  return fs
    .readdirSync(dir)
    .filter((name) => name.endsWith('.tsv'))
    .sort()
    .map((name) => path.join(dir, name));
}

module.exports = { WORKBOOK_DIR, fail, readRecords, readBlocks, readCellList, sourceFiles };
