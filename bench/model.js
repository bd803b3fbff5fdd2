// Damage-model benchmark: for every input cell of the workbook, the dirty evaluation of one write
// against a full evaluation after the same write (with the size of its dirty set), the passes a
// full evaluation takes on random builds, and the engine benchmark's straight-line floor figures
// for the real model (bench/engine.js measures the floor; this file does not measure it again).
// Goals: dirty ≤ 1/10 of full, full ≤ 8 × floor, a full evaluation settles in at most 7 passes.
// Prints figures; checks that every dirty evaluation leaves the values a full evaluation gives.
'use strict';
const { median, timed } = require('./stats');
const assert = require('node:assert/strict');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { startModel } = require('../tests/helpers/model-start');
const { seededRandom } = require('../tests/helpers/seeded-random');
const { fullEvaluationPasses } = require('../tests/helpers/evaluation-passes');
const { inputOptions } = require('../tests/node/model/input-options');

const QUIET = { log() {}, info() {}, warn() {}, error() {} };
const runs = Number(process.argv[2]) || 40;

// Per input cell: median dirty and full times over `runs` writes cycling through its options.
function perInputFigures(ctx, options) {
  const rows = [];
  for (const [id, values] of Object.entries(options)) {
    const dirty = [];
    const full = [];
    for (let i = 0; i < runs; i++) {
      ctx.reg.set(id, values[i % values.length]);
      dirty.push(timed(() => ctx.evaluateAllDirtyMulti([id])));
      const afterDirty = ctx.ALL_FORMULAS.map((f) => ctx.reg.get(f.id));
      ctx.reg.set(id, values[(i + 1) % values.length]);
      full.push(timed(() => ctx.evaluateAllFull()));
      ctx.reg.set(id, values[i % values.length]);
      ctx.evaluateAllFull();
      ctx.ALL_FORMULAS.forEach((f, k) => assert.ok(Object.is(ctx.reg.get(f.id), afterDirty[k]), `dirty value of ${f.id} after ${id}`));
    }
    rows.push({ id, formulas: ctx.formulasDownstream([id]).size, dirty: median(dirty), full: median(full) });
  }
  return rows;
}

// Most passes of a full evaluation from empty formula cells over random builds.
function mostPasses(ctx, options, builds) {
  const random = seededRandom(11);
  const ids = Object.keys(options);
  let most = 0;
  for (let b = 0; b < builds; b++) {
    for (let w = 0; w < 20; w++) {
      const id = random.pick(ids);
      ctx.reg.set(id, random.pick(options[id]));
    }
    for (const f of ctx.ALL_FORMULAS) ctx.reg.cells.set(f.id, undefined);
    most = Math.max(most, fullEvaluationPasses(ctx));
  }
  return most;
}

// The real-model figures of the engine benchmark, whose floor is the straight-line pass.
function engineFloorFigures() {
  const out = execFileSync(process.execPath, [path.join(__dirname, 'engine.js'), String(runs * 5)], { encoding: 'utf8' });
  const at = out.indexOf('real model');
  return at < 0 ? out : out.slice(at);
}

const ctx = startModel({ console: QUIET });
const options = inputOptions(ctx);
ctx.evaluateAllFull();
const rows = perInputFigures(ctx, options);
const ratios = rows.map((r) => r.dirty / r.full);
const worst = rows.slice().sort((a, b) => b.dirty / b.full - a.dirty / a.full).slice(0, 5);
const us = (t) => `${(t * 1000).toFixed(1)} µs`;

console.log(`damage model: ${ctx.ALL_FORMULAS.length} formulas, ${rows.length} input cells, ${runs} writes each`);
console.log(`  dirty evaluation of one input, median over cells   ${us(median(rows.map((r) => r.dirty)))}`);
console.log(`  full evaluation after one input, median over cells ${us(median(rows.map((r) => r.full)))}`);
console.log(`  dirty / full: median ${median(ratios).toFixed(3)}, worst ${Math.max(...ratios).toFixed(3)}`);
for (const r of worst) {
  console.log(`    ${r.id.padEnd(22)} ${String(r.formulas).padStart(3)} formulas downstream  ${us(r.dirty)} / ${us(r.full)} = ${(r.dirty / r.full).toFixed(3)}`);
}
const passes = mostPasses(ctx, options, 200);
console.log(`  full evaluation from empty formula cells: at most ${passes} passes over 200 random builds (goal ≤ 7)`);
console.log('engine benchmark, straight-line floor of the same formulas:');
console.log(engineFloorFigures().replace(/^/gm, '  ').trimEnd());
