// The page's six script blocks, in load order, each gathered from its source files.
// Files of a block are taken in name order (folders first-level sorted too), so a concern
// adds a file or a numbered folder instead of editing a shared list.
'use strict';
const fs = require('fs');
const path = require('path');

const ROOT = path.resolve(__dirname, '..');
const PAGE = path.join(ROOT, 'page');

// Load order of the document: data first, then formulas (which register with F), engine, app.
const BLOCK_SOURCES = [
  { name: 'game-data', generated: 'game-data' },
  { name: 'boss-data', generated: 'boss-data' },
  { name: 'pet-data', generated: 'pet-data', dir: 'catalog' },
  { name: 'formulas', dir: 'formulas' },
  { name: 'engine', dir: 'engine' },
  { name: 'app', dir: 'app' },
];
const BLOCK_NAMES = BLOCK_SOURCES.map((b) => b.name);

function listScripts(dir) {
  if (!fs.existsSync(dir)) return [];
  const out = [];
  for (const entry of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0))) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) out.push(...listScripts(full));
    else if (entry.name.endsWith('.js')) out.push(full);
  }
  return out;
}

let _generatedCache = null;
function generatedScripts() {
  if (!_generatedCache) _generatedCache = require('./gen-data').generateScripts();
  return _generatedCache;
}

// Returns [{ name, files, source }] in load order; `files` names each part for error messages.
function collectBlocks(names = BLOCK_NAMES) {
  return BLOCK_SOURCES.filter((b) => names.includes(b.name)).map((b) => {
    const parts = [];
    if (b.generated) parts.push({ file: `generated:${b.generated}`, text: generatedScripts()[b.generated] });
    if (b.dir) {
      for (const file of listScripts(path.join(PAGE, b.dir))) {
        parts.push({ file: path.relative(ROOT, file), text: fs.readFileSync(file, 'utf8') });
      }
    }
    const source = parts.map((p) => `// --- ${p.file}\n${p.text.replace(/\r\n/g, '\n').replace(/\n*$/, '\n')}`).join('');
    return { name: b.name, files: parts.map((p) => p.file), source };
  });
}

module.exports = { ROOT, PAGE, BLOCK_NAMES, collectBlocks, listScripts };
