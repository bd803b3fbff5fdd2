// The decoding tables of build codes: one frozen file per code version in page/data/build-code/
// (vN.json), the page script made from them, and the table the page's lists give today.
//
// A version's table lists, in order, the cells a code carries with the values each cell's
// control can put there, the pets in catalogue order and the blessable item cells. A code's
// numbers index these lists, so a frozen file never changes: when a catalogue grows, the grown
// lists become the next version (node tools/data/build-code/freeze.js), and every list of a
// version must begin with the whole list of the version before it.
'use strict';
const fs = require('fs');
const path = require('path');

const TABLE_DIR = path.resolve(__dirname, '..', '..', '..', 'page', 'data', 'build-code');
const FILE_PATTERN = /^v([1-9][0-9]*)\.json$/;

// Every frozen table, oldest version first.
function readFrozenTables(dir = TABLE_DIR) {
  if (!fs.existsSync(dir)) return [];
  return fs.readdirSync(dir)
    .map((name) => [name, FILE_PATTERN.exec(name)])
    .filter(([, match]) => match)
    .map(([name, match]) => ({ ...JSON.parse(fs.readFileSync(path.join(dir, name), 'utf8')), file: name, fileVersion: Number(match[1]) }))
    .sort((a, b) => a.fileVersion - b.fileVersion);
}

// The page script: BUILD_CODE_TABLES, oldest version first.
function buildCodeTablesScript(tables = readFrozenTables()) {
  const plain = tables.map(({ version, cells, pets, blessings }) => ({ version, cells, pets, blessings }));
  return '// Generated from page/data/build-code/*.json by tools/gen-data.js; do not edit.\n'
    + `var BUILD_CODE_TABLES = ${JSON.stringify(plain).replace(/<\//g, '<\\/')};\n`;
}

// The table the page's lists give now, from a loaded page (tools/data/build-code/page-app.js):
// every saved cell that no formula computes, with the values its control offers (a cell without
// control: its workbook value), the pets of the compendium and the blessable slots.
function currentBuildCodeTable(page) {
  const own = (map, key) => Object.prototype.hasOwnProperty.call(map, key);
  const cells = page.PERSIST_CELLS.filter((cell) => !own(page.FORMULA_DEPS, cell)).map((cell) => {
    if (page.boundControlOfCell(cell)) return [cell, page.cellChoiceValues(cell)];
    const stored = own(page.INITIAL_VALUES, cell) ? page.INITIAL_VALUES[cell] : undefined;
    return [cell, stored !== undefined && stored !== '' && stored !== 0 ? [stored] : []];
  });
  const pets = Array.from(new Set(page.PET_TIERS.flatMap((tier) => (page.PET_COMPENDIUM[tier] || []).map((pet) => pet.name))));
  const blessings = page.EQUIP_SLOTS.filter((slot) => slot.blessBox).map((slot) => slot.itemCell);
  // Plain copies: the page's arrays belong to another realm.
  return JSON.parse(JSON.stringify({ cells, pets, blessings }));
}

// A table as its file holds it: one cell per line, so a new version's diff shows what grew.
function formatTable(table) {
  const line = (value) => JSON.stringify(value);
  return [
    '{',
    `  "version": ${table.version},`,
    '  "cells": [',
    table.cells.map((entry) => `    ${line(entry)}`).join(',\n'),
    '  ],',
    `  "pets": ${line(table.pets)},`,
    `  "blessings": ${line(table.blessings)}`,
    '}',
    '',
  ].join('\n');
}

const sameValues = (a, b) => a.length === b.length && a.every((v, i) => Object.is(v, b[i]));
const startsWith = (list, head) => head.length <= list.length && sameValues(list.slice(0, head.length), head);

// Why `later` would change what a code of `earlier` means, as texts (none when it only appends).
function appendProblems(earlier, later, laterName) {
  const problems = [];
  const laterCells = new Map(later.cells.map(([cell, values]) => [cell, values]));
  earlier.cells.forEach(([cell, values], place) => {
    if (!later.cells[place] || later.cells[place][0] !== cell) {
      problems.push(`${laterName}: cell ${place + 1} is ${later.cells[place] ? later.cells[place][0] : 'missing'}, version ${earlier.version} has ${cell} there`);
      return;
    }
    if (!startsWith(laterCells.get(cell), values)) {
      problems.push(`${laterName}: the values of ${cell} do not begin with those of version ${earlier.version}`);
    }
  });
  if (!startsWith(later.pets, earlier.pets)) problems.push(`${laterName}: the pets do not begin with those of version ${earlier.version}`);
  if (!startsWith(later.blessings, earlier.blessings)) {
    problems.push(`${laterName}: the blessed slots do not begin with those of version ${earlier.version}`);
  }
  return problems;
}

function sameTable(a, b) {
  return JSON.stringify([a.cells, a.pets, a.blessings]) === JSON.stringify([b.cells, b.pets, b.blessings]);
}

// Every problem of the frozen tables and of the page's lists against the newest one.
function buildCodeTableProblems(frozen, current) {
  const problems = [];
  if (!frozen.length) return ['page/data/build-code/ holds no table: run node tools/data/build-code/freeze.js'];
  frozen.forEach((table, i) => {
    if (table.version !== i + 1 || table.fileVersion !== i + 1) problems.push(`${table.file}: expected version ${i + 1}`);
    if (i > 0) problems.push(...appendProblems(frozen[i - 1], table, table.file));
  });
  const newest = frozen[frozen.length - 1];
  const changed = appendProblems(newest, current, 'the page\'s lists');
  if (changed.length) {
    problems.push(...changed.map((p) => `${p} (a catalogue may only grow at its end: older codes would change meaning)`));
  } else if (!sameTable(newest, current)) {
    problems.push(`the page's lists grew beyond version ${newest.version}: run node tools/data/build-code/freeze.js`);
  }
  return problems;
}

module.exports = {
  TABLE_DIR, readFrozenTables, buildCodeTablesScript, currentBuildCodeTable, formatTable, appendProblems, buildCodeTableProblems, sameTable,
};
