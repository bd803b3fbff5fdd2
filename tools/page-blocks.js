// The page's six script blocks, in load order, each gathered from its source files.
// Files of a block are taken in name order (folders first-level sorted too), so a concern
// adds a file or a numbered folder instead of editing a shared list.
'use strict';
const fs = require('fs');
const path = require('path');
const vm = require('vm');
const { formulaTree, helperTrees } = require('./formula-trees');

const ROOT = path.resolve(__dirname, '..');
const PAGE = path.join(ROOT, 'page');
// The calculator's version, written once in package.json; the page shows it and exports carry it.
const VERSION = require(path.join(ROOT, 'package.json')).version;

// Load order of the document: data first, then formulas (which register with F), engine, app.
const BLOCK_SOURCES = [
  { name: 'game-data', generated: 'game-data', dir: 'workbook' },
  { name: 'boss-data', generated: 'boss-data' },
  { name: 'pet-data', generated: 'pet-data', dir: 'catalog' },
  { name: 'formulas', dir: 'formulas' },
  { name: 'engine', dir: 'engine' },
  { name: 'app', generated: ['version', 'qr-library'], dir: 'app' },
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
  if (!_generatedCache) {
    _generatedCache = {
      ...require('./gen-data').generateScripts({ form: 'page' }),
      version: `// The calculator's version, from package.json.\nvar APP_VERSION = ${JSON.stringify(VERSION)};\n`,
      'qr-library': require('./qr-library').qrLibraryScript(),
    };
  }
  return _generatedCache;
}

function blockSource(parts) {
  return parts.map((p) => `// --- ${p.file}\n${p.text.replace(/\r\n/g, '\n').replace(/\n*$/, '\n')}`).join('');
}

function sourceParts(b) {
  const parts = [];
  for (const name of [].concat(b.generated || [])) parts.push({ file: `generated:${name}`, text: generatedScripts()[name] });
  if (b.dir) {
    for (const file of listScripts(path.join(PAGE, b.dir))) {
      parts.push({ file: path.relative(ROOT, file), text: fs.readFileSync(file, 'utf8') });
    }
  }
  return parts;
}

// Written at build time after a block's own files: the formulas' read sets, found by the engine's
// own reading of the formula texts, so the page does not read 371 texts at every start.
// After the engine's own files: the formulas' syntax trees, which the best-build search bounds
// builds with (tools/formula-trees.js).
const BUILT_PARTS = {
  formulas: (sourceOf) => ({ file: 'generated:read-sets', text: readSetsScript(sourceOf('formulas'), sourceOf('engine')) }),
  engine: (sourceOf) => ({ file: 'generated:formula-trees', text: formulaTreesScript(sourceOf('formulas'), sourceOf('engine')) }),
};

// The formulas block and the engine run in a sandbox of their own, as the page would run them;
// one sandbox and one script of each kind per text of those blocks.
const _builtCache = new Map();
function cachedBuilt(kind, formulasSource, engineSource, make) {
  const key = kind + '\u0000' + formulasSource + '\u0000' + engineSource;
  if (!_builtCache.has(key)) _builtCache.set(key, make());
  return _builtCache.get(key);
}

function formulasContext(formulasSource, engineSource) {
  return cachedBuilt('context', formulasSource, engineSource, () => newFormulasContext(formulasSource, engineSource));
}

function newFormulasContext(formulasSource, engineSource) {
  const sandbox = { INITIAL_VALUES: {}, LOOKUP_TABLES: {}, console: { log() {}, warn() {}, error() {} } };
  sandbox.window = sandbox;
  sandbox.globalThis = sandbox;
  const ctx = vm.createContext(sandbox);
  vm.runInContext(formulasSource, ctx, { filename: 'page:formulas' });
  vm.runInContext(engineSource, ctx, { filename: 'page:engine' });
  return ctx;
}

function formulaTreesScript(formulasSource, engineSource) {
  return cachedBuilt('trees', formulasSource, engineSource, () => newFormulaTreesScript(formulasSource, engineSource));
}

function newFormulaTreesScript(formulasSource, engineSource) {
  const ctx = formulasContext(formulasSource, engineSource);
  const texts = vm.runInContext('ALL_FORMULAS.map((f) => [f.id, String(f.eval)])', ctx);
  const formulas = {};
  for (const [id, text] of texts) formulas[id] = [text.replace(/\r/g, '').length, formulaTree(text)];
  return generatedVariable('BUILT_FORMULA_TREES', { formulas, helpers: calledHelpers(formulas, helperTrees(formulasSource)) }, [
    'from the formulas block on every build; do not edit.',
    'Per formula: [length of its text, its syntax tree]; the helpers the formulas call (tools/formula-trees.js).',
  ]);
}

// A generated part: its two comment lines and one variable holding `value` as JSON.
function generatedVariable(name, value, [source, what]) {
  const json = JSON.stringify(value).replace(/</g, '\\u003c');
  return [`// Generated by tools/page-blocks.js ${source}`, `// ${what}`, `var ${name} = ${json};`, ''].join('\n');
}

// Only the helpers a formula calls, directly or through another helper.
function calledHelpers(formulas, helpers) {
  const kept = {};
  let text = JSON.stringify(formulas);
  for (let grew = true; grew;) {
    grew = false;
    for (const [name, tree] of Object.entries(helpers)) {
      if (kept[name] || !text.includes(JSON.stringify(['id', name]))) continue;
      kept[name] = tree;
      text += JSON.stringify(tree);
      grew = true;
    }
  }
  return kept;
}

function readSetsScript(formulasSource, engineSource) {
  return cachedBuilt('read-sets', formulasSource, engineSource, () => newReadSetsScript(formulasSource, engineSource));
}

function newReadSetsScript(formulasSource, engineSource) {
  const ctx = formulasContext(formulasSource, engineSource);
  return generatedVariable('_BUILT_READ_SETS', vm.runInContext('ALL_FORMULAS.map(builtReadSetEntry)', ctx), [
    'from the formulas above on every build; do not edit.',
    'Per formula: [id, length of its text, cells it reads, first and last cell of each range it sums].',
  ]);
}

// Returns [{ name, files, parts, source }] in load order; `files` names each part for error
// messages, `parts` holds each part's own text ({ file, text }).
function collectBlocks(names = BLOCK_NAMES) {
  const ownSources = new Map();
  const sourceOf = (name) => {
    if (!ownSources.has(name)) ownSources.set(name, blockSource(sourceParts(BLOCK_SOURCES.find((b) => b.name === name))));
    return ownSources.get(name);
  };
  return BLOCK_SOURCES.filter((b) => names.includes(b.name)).map((b) => {
    const parts = sourceParts(b);
    if (BUILT_PARTS[b.name]) parts.push(BUILT_PARTS[b.name](sourceOf));
    return { name: b.name, files: parts.map((p) => p.file), parts, source: blockSource(parts) };
  });
}

module.exports = { ROOT, PAGE, VERSION, BLOCK_NAMES, collectBlocks, listScripts };
