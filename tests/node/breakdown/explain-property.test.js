// The breakdown cannot lie: on random builds, for every formula cell, the inputs it lists are
// exactly the cells its formula read in this evaluation (checked against an independent record of
// the reads), and its formula run over those listed values alone gives the value shown.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startModel, formulaErrors } = require('../../helpers/model-start');
const { seededRandom } = require('../../helpers/seeded-random');
const { inputOptions } = require('../model/input-options');
const { writeRandomBuild } = require('../../helpers/random-build');

const BUILDS = 150;

// Random builds over the start state, each settled by a full evaluation.
function randomBuilds(ctx, count, seed) {
  const options = inputOptions(ctx);
  const start = new Map(ctx.reg.cells);
  const random = seededRandom(seed);
  return function* builds() {
    for (let n = 0; n < count; n++) {
      ctx.reg.cells = new Map(start);
      writeRandomBuild(ctx, options, random);
      ctx.evaluateAllFull();
      yield n;
    }
  };
}

// The cells a formula reads when run over the live registry, recorded here and not by the
// breakdown: range sums read through the same recorder since they read the registry evaluated.
function recordedReads(ctx, formula) {
  const reads = new Set();
  const recorder = { get: (id) => (reads.add(id), ctx.reg.get(id)) };
  const value = ctx.evaluateFormulaOn(formula, recorder);
  return { reads, value };
}

test('on random builds every formula cell lists exactly the cells read, and those values alone give its value', () => {
  const ctx = startModel();
  const formulaIds = new Set(ctx.ALL_FORMULAS.map((f) => f.id));
  let checked = 0;
  for (const n of randomBuilds(ctx, BUILDS, 16)()) {
    for (const formula of ctx.ALL_FORMULAS) {
      const shown = ctx.reg.get(formula.id);
      const explained = ctx.explainCell(formula.id);
      const where = `build ${n}, ${formula.id}`;
      assert.ok(Object.is(explained.value, shown), `${where}: value`);
      const cells = explained.inputs.filter((i) => i.kind === 'formula' || i.kind === 'input');
      const listed = cells.map((i) => i.id);
      assert.equal(new Set(listed).size, listed.length, `${where}: an input listed twice`);
      const { reads, value } = recordedReads(ctx, formula);
      assert.ok(Object.is(value, shown), `${where}: the registry is settled`);
      assert.deepEqual(new Set(listed), reads, `${where}: inputs are the cells read`);
      for (const input of cells) {
        assert.ok(ctx.FORMULA_DEPS[formula.id].has(input.id), `${where}: ${input.id} is in the read set`);
        assert.equal(input.kind, formulaIds.has(input.id) ? 'formula' : 'input', `${where}: kind of ${input.id}`);
      }
      const only = new ctx.CellRegistry();
      for (const input of cells) if (input.value !== undefined) only.set(input.id, input.value);
      assert.ok(Object.is(ctx.evaluateFormulaOn(formula, only), shown), `${where}: the listed values give ${String(shown)}`);
      checked++;
    }
  }
  assert.equal(checked, BUILDS * 328);
  assert.deepEqual(formulaErrors(ctx), []);
});

test('the table inputs are the lookups made, each with the row and column its value stands in', () => {
  const ctx = startModel();
  const kinds = new Set();
  for (const n of randomBuilds(ctx, 20, 3)()) {
    for (const formula of ctx.ALL_FORMULAS) {
      for (const input of ctx.explainCell(formula.id).inputs) {
        kinds.add(input.kind);
        if (input.kind !== 'table') continue;
        const where = `build ${n}, ${formula.id}, ${input.id}`;
        const m = /^(.+)!([A-Z]+)(\d*)$/.exec(input.id);
        assert.ok(m, `${where}: table, column and row`);
        const rows = ctx.LOOKUP_TABLES[m[1]].rows;
        if (m[3] === '') {
          assert.equal(input.value, undefined, `${where}: no row matched, no value`);
          continue;
        }
        const stored = rows[m[3]][m[2]];
        const expected = stored === '' ? 0 : Number.isNaN(ctx.toNum(stored)) ? stored : ctx.toNum(stored);
        assert.ok(Object.is(input.value, expected), `${where}: ${String(input.value)} is the table's ${stored}`);
      }
    }
  }
  assert.deepEqual([...kinds].sort(), ['constant', 'formula', 'input', 'table']);
});
