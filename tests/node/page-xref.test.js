// The page's cross-reference of global names, derived from its sources: nothing is used at load
// before the block that defines it, underscore names stay in their folder, and the model (the
// workbook data, the catalogue, the formulas, the engine) names no function of the app but the hook
// the engine calls after a recalculation, and nothing of the document.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {
  buildXref, isModelFile, useBeforeDefinition, underscoreNamesOutsideFolder, appNamesBelowApp, documentNamesInModel,
} = require('../../tools/page-xref');

// The one app name the engine may call: the update cycle's hook after the input flush.
const ENGINE_CALLS_INTO_APP = [['page/engine/70-input.js', 'onInputsRecalculated']];

const unique = (problems, key) => Array.from(new Set(problems.map(key))).sort();
const pairKey = (p) => p.file + ' → ' + p.name;
const allowed = (list) => list.map(([file, name]) => file + ' → ' + name).sort();

// Page files of a fixture: [block, file, text] in load order.
function fixtureXref(files) {
  const blocks = [];
  return buildXref(files.map(([block, file, text], order) => {
    if (!blocks.includes(block)) blocks.push(block);
    const folder = file.startsWith('generated:') ? file : file.slice(0, file.lastIndexOf('/'));
    return { block, blockIndex: blocks.indexOf(block), order, file, folder, text };
  }));
}

const xref = buildXref();

test('the cross-reference sees every block of the page and the globals each file defines', () => {
  const blocks = Array.from(new Set(xref.files.map((f) => f.block)));
  assert.deepStrictEqual(blocks, ['game-data', 'boss-data', 'pet-data', 'formulas', 'engine', 'app']);
  const definer = (name) => xref.defsByName.get(name).map((d) => d.file.file);
  const cases = [
    ['reg', 'page/engine/90-load.js'],
    ['setInput', 'page/engine/70-input.js'],
    ['lookupPenetration', 'page/catalog/30-penetration.js'],
    ['DAMAGE_CELLS', 'page/app/90-compare/00-compare-tables.js'],
    ['_loadingState', 'page/engine/70-input.js'],
    // Globals the stored workbook data makes when first read, and the data and read sets the build writes.
    ['INITIAL_VALUES', 'page/workbook/10-stored-data.js'],
    ['LOOKUP_TABLES', 'page/workbook/10-stored-data.js'],
    ['INITIAL_VALUES_INDEX', 'page/app/20-selects/00-initial-values-index.js'],
    ['_STORED_CELL_IDS', 'generated:game-data'],
    ['_BUILT_READ_SETS', 'generated:read-sets'],
    ['APP_VERSION', 'generated:version'],
  ];
  for (const [name, file] of cases) assert.deepStrictEqual(definer(name), [file], name);
});

test('no global name is used while the page loads before the block that defines it', () => {
  assert.deepStrictEqual(unique(useBeforeDefinition(xref), (p) => [p.file, ...p.via, p.name].join(' → ')), []);
});

test('underscore names are used only in the folder that defines them', () => {
  assert.deepStrictEqual(unique(underscoreNamesOutsideFolder(xref), pairKey), []);
});

test('the model is exactly what the model worker loads: every block but the app', () => {
  const misplaced = xref.files.filter((f) => isModelFile(f) !== (f.block !== 'app')).map((f) => f.block + ': ' + f.file);
  assert.deepStrictEqual(misplaced, []);
  assert.ok(xref.files.some((f) => f.folder === 'page/workbook' && isModelFile(f)), 'the workbook loader is model');
});

test('the model names no app function but the hook', () => {
  assert.deepStrictEqual(unique(appNamesBelowApp(xref), pairKey), allowed(ENGINE_CALLS_INTO_APP));
});

test('the model names nothing of the document', () => {
  assert.deepStrictEqual(unique(documentNamesInModel(xref), pairKey), []);
});

// Each fixture holds one fault the checks must find, or the same code without it.
const FIXTURES = [
  {
    what: 'a function called at load from a later block',
    files: [['engine', 'page/engine/a.js', 'var A = later();'], ['app', 'page/app/10-x/b.js', 'function later() { return 1; }']],
    before: ['page/engine/a.js → later'],
  },
  {
    what: 'a later block named only inside a function that runs later',
    files: [['engine', 'page/engine/a.js', 'function f() { return later(); }\nsetTimeout(() => later(), 0);'], ['app', 'page/app/10-x/b.js', 'function later() {}']],
    before: [],
    below: ['page/engine/a.js → later'],
  },
  {
    what: 'a function of the same block, hoisted, and a typeof guard',
    files: [['app', 'page/app/10-x/a.js', 'var A = f();\nvar T = typeof LATE;'], ['app', 'page/app/20-y/b.js', 'function f() { return 1; }'], ['app', 'page/app/30-z/c.js', 'var LATE = {};']],
    before: [],
  },
  {
    what: 'a variable of a later file of the same block, read by an array walk at load',
    files: [['app', 'page/app/10-x/a.js', 'var A = [1].map((n) => n + B);'], ['app', 'page/app/20-y/b.js', 'var B = 2;']],
    before: ['page/app/10-x/a.js → B'],
  },
  {
    what: 'a load-time call whose body reads a variable defined later',
    files: [['app', 'page/app/10-x/a.js', 'function f() { return B; }\nvar A = f();'], ['app', 'page/app/20-y/b.js', 'var B = 2;']],
    before: ['page/app/10-x/a.js → f → B'],
  },
  {
    what: 'an underscore name and a window property read from another folder',
    files: [['engine', 'page/engine/a.js', 'var _x = 1;\nwindow._flag = false;'], ['app', 'page/app/10-x/b.js', 'function g() { return _x + (window._flag ? 1 : 0); }']],
    underscore: ['page/app/10-x/b.js → _flag', 'page/app/10-x/b.js → _x'],
  },
  {
    what: 'locals that shadow globals are not uses of them',
    files: [['engine', 'page/engine/a.js', 'var _x = 1;'], ['app', 'page/app/10-x/b.js', 'function g(_x) { const { _y = _x } = {}; try { return _y; } catch (_x) { return _x; } }\nconst h = (_x) => _x;']],
    underscore: [],
  },
  {
    what: 'the catalogue naming an app function',
    files: [['pet-data', 'page/catalog/a.js', 'function c() { return appThing(); }'], ['app', 'page/app/10-x/b.js', 'function appThing() {}']],
    below: ['page/catalog/a.js → appThing'],
  },
  {
    what: 'the workbook loader naming an app function, and the document',
    files: [
      ['game-data', 'page/workbook/a.js', 'function w() { return appThing() + document.title + (typeof navigator === "undefined" ? 0 : 1); }'],
      ['app', 'page/app/10-x/b.js', 'function appThing() { return document.title + localStorage.length; }'],
    ],
    below: ['page/workbook/a.js → appThing'],
    document: ['page/workbook/a.js → document'],
  },
  {
    what: 'globals defined by Object.defineProperty, by a function handed their name, and in either branch of an if',
    files: [
      ['game-data', 'page/workbook/a.js', "function defineLater(n, make) { Object.defineProperty(globalThis, n, { get: make, configurable: true }); }\nvar _s = defineLater('TABLES', () => ({}));\nObject.defineProperty(window, 'VALUES', { value: 1 });"],
      ['app', 'page/app/10-x/b.js', "var A = TABLES.x + VALUES + INDEX;\nif (A) defineLater('INDEX', () => 1); else { globalThis.INDEX = 2; }"],
      ['app', 'page/app/20-y/c.js', 'var B = INDEX + LATER;'],
      ['app', 'page/app/30-z/d.js', "defineLater('LATER', () => 3);"],
    ],
    before: ['page/app/10-x/b.js → INDEX', 'page/app/20-y/c.js → LATER'],
    defines: [['TABLES', 'page/workbook/a.js'], ['VALUES', 'page/workbook/a.js'], ['INDEX', 'page/app/10-x/b.js'], ['LATER', 'page/app/30-z/d.js']],
  },
  {
    what: 'a generated part\'s underscore names read by its one loader and by another folder',
    files: [
      ['game-data', 'generated:game-data', 'var _ROWS = [1];'],
      ['game-data', 'page/workbook/a.js', 'function rows() { return _ROWS; }'],
      ['engine', 'page/engine/b.js', 'function n() { return _ROWS.length + rows().length; }'],
      ['formulas', 'generated:read-sets', 'var _SETS = [];'],
      ['engine', 'page/engine/c.js', 'var S = _SETS;'],
    ],
    underscore: ['page/engine/b.js → _ROWS'],
  },
];

for (const f of FIXTURES) {
  test(`the checks find ${f.what}`, () => {
    const x = fixtureXref(f.files);
    if (f.before) assert.deepStrictEqual(unique(useBeforeDefinition(x), (p) => [p.file, ...p.via, p.name].join(' → ')), f.before);
    if (f.underscore) assert.deepStrictEqual(unique(underscoreNamesOutsideFolder(x), pairKey), f.underscore);
    if (f.below) assert.deepStrictEqual(unique(appNamesBelowApp(x), pairKey), f.below);
    if (f.document) assert.deepStrictEqual(unique(documentNamesInModel(x), pairKey), f.document);
    for (const [name, file] of f.defines || []) assert.deepStrictEqual(x.defsByName.get(name).map((d) => d.file.file), [file], name);
  });
}
