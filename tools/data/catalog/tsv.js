// Reads and writes the catalogue's tab-separated source tables (page/data/catalog/*.tsv).
// Lines starting with "#" are comments; the first other line names the columns; an empty field
// is an absent value. Fields are never trimmed: spaces inside names are part of the name.
'use strict';
const fs = require('fs');

// Parses TSV text into { columns, rows }, each row an object keyed by column name holding only
// the non-empty fields, plus `line` (1-based) for error messages.
function parseTsv(text, fileName = 'tsv') {
  const lines = text.replace(/^\uFEFF/, '').split(/\r?\n/);
  let columns = null;
  const rows = [];
  lines.forEach((raw, i) => {
    if (raw === '' || raw.startsWith('#')) return;
    const fields = raw.split('\t');
    if (!columns) {
      columns = fields;
      return;
    }
    if (fields.length > columns.length) {
      throw new Error(`${fileName}:${i + 1}: ${fields.length} fields, the header names ${columns.length}`);
    }
    const row = {};
    Object.defineProperty(row, 'line', { value: i + 1, enumerable: false });
    fields.forEach((f, k) => {
      if (f !== '') row[columns[k]] = f;
    });
    rows.push(row);
  });
  if (!columns) throw new Error(`${fileName}: no header line`);
  return { columns, rows };
}

function readTsv(file) {
  return parseTsv(fs.readFileSync(file, 'utf8'), file);
}

// Formats rows (objects) as TSV under `columns`, after the given comment lines.
function formatTsv(columns, rows, comments = []) {
  const out = comments.map((c) => `# ${c}`);
  out.push(columns.join('\t'));
  for (const row of rows) {
    out.push(columns.map((c) => (row[c] === undefined || row[c] === null ? '' : String(row[c]))).join('\t'));
  }
  return out.join('\n') + '\n';
}

module.exports = { parseTsv, readTsv, formatTsv };
