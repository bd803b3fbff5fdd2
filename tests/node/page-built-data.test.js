// What the build embeds in the page (the workbook data in compact arrays, the formulas' read sets)
// against what the page computes at run time from the readable sources: the page loaded with its
// built blocks must hold exactly what it holds when loaded from the one-entry-per-line game-data
// script, whose tables and index the engine builds itself.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { generateScripts } = require('../../tools/gen-data');
const { collectBlocks, ROOT } = require('../../tools/page-blocks');
const { loadPage } = require('../helpers/page-context');

const MODEL_AFTER_DATA = ['boss-data', 'pet-data', 'formulas', 'engine'];
const READABLE = generateScripts()['game-data'];
const COLUMN_INDEX_FILE = fs.readFileSync(path.join(ROOT, 'page/app/20-selects/00-initial-values-index.js'), 'utf8');

// The page as shipped, and the same page with the readable game-data script in place of the built one.
const built = () => loadPage();
const fromSources = () => loadPage({ blocks: MODEL_AFTER_DATA, scripts: [{ code: READABLE, name: 'readable game-data' }] });
const json = (ctx, expr) => JSON.parse(ctx.run(`JSON.stringify(${expr})`));

test('the built page takes the compact data and the built read sets, not the slow paths', () => {
  const ctx = built();
  assert.equal(ctx.run('typeof _STORED_CELL_IDS'), 'string');
  assert.notEqual(ctx.run('_builtReadParts(ALL_FORMULAS, _BUILT_READ_SETS)'), null, 'the read sets describe the formulas');
  assert.equal(ctx.run('_storedInitialValues.isBuilt()'), false, 'INITIAL_VALUES is not built at load');
  assert.equal(ctx.run('_storedLookupTables.isBuilt()'), false, 'LOOKUP_TABLES is not built at load');
  ctx.evaluateAllFull();
  assert.equal(ctx.run('_storedLookupTables.isBuilt()'), false, 'nor by an evaluation');
  const readable = fromSources();
  assert.equal(readable.run('typeof _STORED_CELL_IDS'), 'undefined');
});

test('INITIAL_VALUES, the registry and LOOKUP_TABLES read the same, in the same order, as from the readable sources', () => {
  const [a, b] = [built(), fromSources()];
  assert.deepEqual(Object.keys(a.INITIAL_VALUES), Object.keys(b.INITIAL_VALUES));
  assert.deepEqual(json(a, 'INITIAL_VALUES'), json(b, 'INITIAL_VALUES'));
  assert.deepEqual(json(a, '[...reg.cells]'), json(b, '[...reg.cells]'));
  // Read after the engine's start: the equipment catalogue's rewrite is applied, as it was at load.
  assert.deepEqual(json(a, 'LOOKUP_TABLES'), json(b, 'LOOKUP_TABLES'));
  const armourRows = "Object.keys(LOOKUP_TABLES['数据代码_AL53:AS114'].rows)";
  assert.deepEqual(json(a, armourRows), json(b, armourRows));
  assert.notDeepEqual(json(a, armourRows), json(loadPage({ blocks: ['game-data'] }), armourRows), 'rows rewritten from the catalogue');
});

test('the game-data block alone gives the shipped tables, without the catalogue rewrite', () => {
  const a = loadPage({ blocks: ['game-data'] });
  const b = loadPage({ blocks: [], scripts: [{ code: READABLE, name: 'readable game-data' }] });
  assert.deepEqual(json(a, 'LOOKUP_TABLES'), json(b, 'LOOKUP_TABLES'));
  assert.deepEqual(json(a, 'INITIAL_VALUES'), json(b, 'INITIAL_VALUES'));
});

test('the lookup index built from the compact tables equals the one built from LOOKUP_TABLES', () => {
  const [a, b] = [built(), fromSources()];
  assert.deepEqual(json(a, 'VLOOKUP_START_COL'), json(b, 'VLOOKUP_START_COL'));
  assert.deepEqual(json(a, 'VLOOKUP_CACHE'), json(b, 'VLOOKUP_CACHE'));
  const keys = b.run('Object.keys(LOOKUP_TABLES)');
  for (const key of keys) {
    const expr = `indexedRowKeys(${JSON.stringify(key)})`;
    assert.deepEqual(json(a, expr), json(b, `rowKeysOfTable(LOOKUP_TABLES[${JSON.stringify(key)}].rows)`), key);
    assert.deepEqual(json(a, expr), json(b, expr), key);
  }
  // Without the catalogue (no pet-data block) nothing is rewritten, as before.
  const bare = loadPage({ blocks: ['game-data', 'engine'] });
  const bareFromSources = loadPage({ blocks: ['engine'], scripts: [{ code: READABLE, name: 'readable game-data' }] });
  assert.deepEqual(json(bare, 'VLOOKUP_CACHE'), json(bareFromSources, 'VLOOKUP_CACHE'));
  assert.notDeepEqual(json(bare, "VLOOKUP_CACHE['数据代码_AL53:AS114']"), json(a, "VLOOKUP_CACHE['数据代码_AL53:AS114']"));
  // Every lookup the formulas make gives the same: a full evaluation of both ends alike.
  a.evaluateAllFull();
  b.evaluateAllFull();
  assert.deepEqual(json(a, '[...reg.cells]'), json(b, '[...reg.cells]'));
});

test('the built read sets are what the engine reads from the formula texts, ranges expanded in the shared cache', () => {
  const [a, b] = [built(), fromSources()];
  assert.deepEqual(json(a, '_BUILT_READ_SETS'), json(a, 'ALL_FORMULAS.map(builtReadSetEntry)'));
  const graph = (ctx) => json(ctx, 'Object.fromEntries(ALL_FORMULAS.map((f) => [f.id, [...FORMULA_DEPS[f.id]]]))');
  assert.deepEqual(graph(a), graph(b));
  assert.deepEqual(
    json(a, 'Object.fromEntries(Object.entries(REVERSE_DEPS).map(([k, v]) => [k, [...v]]))'),
    json(b, 'Object.fromEntries(Object.entries(REVERSE_DEPS).map(([k, v]) => [k, [...v]]))')
  );
  assert.deepEqual(json(a, 'RANGESUM_KEY_CACHE'), json(b, 'RANGESUM_KEY_CACHE'));
  assert.deepEqual(json(a, 'ALL_FORMULAS.map((f) => f.id)'), json(b, 'ALL_FORMULAS.map((f) => f.id)'));
});

test('read sets that do not describe the formulas are not used: the texts are read instead', () => {
  const ctx = built();
  const derived = json(ctx, 'Object.fromEntries(ALL_FORMULAS.map((f) => [f.id, [...deriveReadSet(f)]]))');
  const cases = [
    ['a formula whose text changed length', 'b[5][1] += 1'],
    ['formulas in another order', '[b[0], b[1]] = [b[1], b[0]]'],
    ['a formula missing', 'b.pop()'],
    ['read sets of other formulas', 'b[7][0] = "0_ZZ1"'],
  ];
  for (const [what, change] of cases) {
    ctx.run(`(() => { const b = JSON.parse(JSON.stringify(_BUILT_READ_SETS)); b[3][2] = ['0_A1']; ${change}; buildDependencyGraph(b); })()`);
    const graph = json(ctx, 'Object.fromEntries(ALL_FORMULAS.map((f) => [f.id, [...FORMULA_DEPS[f.id]]]))');
    assert.deepEqual(graph, derived, what);
  }
});

test('the column index cut from the stored column runs equals the index over INITIAL_VALUES', () => {
  const ctx = built();
  ctx.run(COLUMN_INDEX_FILE);
  const prefixes = ['2_A', '3_BC', '0_B', '2_B', '3_AL', '2_AA'];
  const byColumn = json(ctx, `Object.fromEntries(${JSON.stringify(prefixes)}.map((p) => [p, initialValuesColumn(p)]))`);
  assert.equal(ctx.run('_initialValuesIndexState.isBuilt()'), false, 'one column does not build the whole index');
  const expected = json(ctx, 'buildInitialValuesIndex(INITIAL_VALUES)');
  for (const p of prefixes) assert.deepEqual(byColumn[p], expected[p], p);
  assert.deepEqual(json(ctx, 'INITIAL_VALUES_INDEX'), expected);
  assert.deepEqual(Object.keys(json(ctx, 'INITIAL_VALUES_INDEX')), Object.keys(expected), 'prefixes in the same order');
  assert.equal(ctx.run("initialValuesColumn('9_ZZ')"), undefined);
});

test('the built blocks are made again from the sources on every build', () => {
  const formulas = collectBlocks(['formulas'])[0];
  assert.equal(formulas.files[formulas.files.length - 1], 'generated:read-sets');
  assert.match(formulas.source, /^var _BUILT_READ_SETS = \[\["3_/m);
  const data = collectBlocks(['game-data'])[0];
  assert.deepEqual(data.files, ['generated:game-data', 'page/workbook/10-stored-data.js']);
  assert.doesNotMatch(data.source, /^var INITIAL_VALUES = \{/m, 'the page embeds the compact form only');
});

test('assigning INITIAL_VALUES or LOOKUP_TABLES replaces them like a plain global', () => {
  const ctx = loadPage({ blocks: ['game-data'] });
  ctx.run("INITIAL_VALUES = { '0_B4': 'x' }; LOOKUP_TABLES = {}");
  assert.deepEqual(json(ctx, 'INITIAL_VALUES'), { '0_B4': 'x' });
  assert.deepEqual(json(ctx, 'LOOKUP_TABLES'), {});
  assert.equal(ctx.run('_storedInitialValues.isReplaced() && _storedLookupTables.isReplaced()'), true);
});
