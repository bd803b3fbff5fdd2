// The page's cross-reference of global names, derived from its sources: nothing is used at load
// before the block that defines it, underscore names stay in their folder, and the engine, the
// catalogue, the formulas and the generated data name no function of the app but the hook the
// engine calls after a recalculation.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { buildXref, useBeforeDefinition, underscoreNamesOutsideFolder, appNamesBelowApp } = require('../../tools/page-xref');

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
    return { block, blockIndex: blocks.indexOf(block), order, file, folder: file.slice(0, file.lastIndexOf('/')), text };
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
    ['INITIAL_VALUES', 'generated:game-data'],
  ];
  for (const [name, file] of cases) assert.deepStrictEqual(definer(name), [file], name);
});

test('no global name is used while the page loads before the block that defines it', () => {
  assert.deepStrictEqual(unique(useBeforeDefinition(xref), (p) => [p.file, ...p.via, p.name].join(' → ')), []);
});

test('underscore names are used only in the folder that defines them', () => {
  assert.deepStrictEqual(unique(underscoreNamesOutsideFolder(xref), pairKey), []);
});

test('the engine, the catalogue, the formulas and the data name no app function but the hook', () => {
  assert.deepStrictEqual(unique(appNamesBelowApp(xref), pairKey), allowed(ENGINE_CALLS_INTO_APP));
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
];

for (const f of FIXTURES) {
  test(`the checks find ${f.what}`, () => {
    const x = fixtureXref(f.files);
    if (f.before) assert.deepStrictEqual(unique(useBeforeDefinition(x), (p) => [p.file, ...p.via, p.name].join(' → ')), f.before);
    if (f.underscore) assert.deepStrictEqual(unique(underscoreNamesOutsideFolder(x), pairKey), f.underscore);
    if (f.below) assert.deepStrictEqual(unique(appNamesBelowApp(x), pairKey), f.below);
  });
}
