// Start of the engine: the registry is filled first, the catalogue rewrites the tables next, then
// the tables are indexed and the graph is built; no formula has been evaluated yet.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadEngine, FIXTURE_FORMULAS } = require('./fixture');

test('the catalogue sync runs after the registry is filled and before the index and the graph', () => {
  const ctx = loadEngine({
    formulas: `${FIXTURE_FORMULAS}
      var seenAtSync = null;
      function syncEquipmentToLookupTables() {
        seenAtSync = {
          label: reg.get('0_B4'),
          indexed: Object.keys(VLOOKUP_CACHE).length,
          formulas: ALL_FORMULAS.length,
        };
      }
    `,
  });
  assert.equal(ctx.run('JSON.stringify(seenAtSync)'), '{"label":"锋利","indexed":0,"formulas":0}');
  assert.ok(ctx.run('Object.keys(VLOOKUP_CACHE).length') > 0);
  assert.equal(ctx.run('ALL_FORMULAS.length'), 10);
});

test('after loading, formula cells are still empty until the first full evaluation', () => {
  const ctx = loadEngine();
  assert.equal(ctx.run("ALL_FORMULAS.every((f) => !reg.cells.has(f.id))"), true);
  ctx.evaluateAllFull();
  assert.equal(ctx.run("ALL_FORMULAS.every((f) => reg.cells.has(f.id))"), true);
});

test('the engine loads without workbook data, formulas or catalogue', () => {
  const { loadPage } = require('../../helpers/page-context');
  const ctx = loadPage({ blocks: ['engine'] });
  assert.equal(ctx.run('reg.cells.size'), 0);
  assert.equal(ctx.run('ALL_FORMULAS.length'), 0);
  assert.equal(ctx.evaluateAllFull(), ctx.reg);
});
