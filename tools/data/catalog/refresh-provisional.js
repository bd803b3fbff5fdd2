#!/usr/bin/env node
// Rewrites the provisional rows of the catalogue sources from the rules of provisional.js (after a
// rule changes); exact rows, comments and layout are left as they are. Prints what changed.
'use strict';
const fs = require('fs');
const path = require('path');
const { provisionalSkillCells, provisionalWeaponLevel } = require('./provisional');
const { SOURCE_DIR } = require('./sources');

// Applies `update(row)` (returns the new cells, or null) to each provisional line of a TSV text.
function refreshText(text, update) {
  const lines = text.split('\n');
  let columns = null;
  let changed = 0;
  const out = lines.map((line) => {
    if (line === '' || line.startsWith('#')) return line;
    const fields = line.split('\t');
    if (!columns) {
      columns = fields;
      return line;
    }
    const row = {};
    columns.forEach((c, i) => (row[c] = fields[i] || ''));
    if (row.values !== 'provisional') return line;
    const cells = update(row);
    if (!cells) return line;
    const next = columns.map((c) => (Object.prototype.hasOwnProperty.call(cells, c) ? cells[c] : row[c])).join('\t');
    if (next !== fields.join('\t')) changed++;
    return next;
  });
  return { text: out.join('\n'), changed };
}

// Skill rows: C to G from the name. Main-hand rows: AA from the weapon's tier in the catalogue.
function refreshSources(dir = SOURCE_DIR) {
  const tiers = {};
  const equipment = fs.readFileSync(path.join(dir, 'equipment.tsv'), 'utf8');
  for (const line of equipment.split('\n')) {
    const f = line.split('\t');
    if (f.length > 3 && !line.startsWith('#')) tiers[f[0]] = f[3];
  }
  const jobs = [
    ['boss-skills.tsv', (row) => {
      if (row.kind !== 'skill') return null;
      const cells = provisionalSkillCells(row.B);
      return { C: cells.C || '', D: cells.D || '', E: cells.E || '', F: cells.F || '', G: cells.G || '' };
    }],
    ['main-hand-levels.tsv', (row) => (tiers[row.U] ? { AA: String(provisionalWeaponLevel(tiers[row.U])) } : null)],
  ];
  const report = {};
  for (const [file, update] of jobs) {
    const full = path.join(dir, file);
    const { text, changed } = refreshText(fs.readFileSync(full, 'utf8'), update);
    if (changed) fs.writeFileSync(full, text);
    report[file] = changed;
  }
  return report;
}

if (require.main === module) {
  for (const [file, changed] of Object.entries(refreshSources())) console.log(`${file}: ${changed} provisional row(s) rewritten`);
}

module.exports = { refreshSources, refreshText };
