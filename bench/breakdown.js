// Breakdown benchmark: what opening the breakdown of a number costs (explainCell of every formula
// cell on a random build, and the trace alone), beside a full evaluation of the same build measured
// in the same rounds; and a full evaluation with the lookup watcher off (as always outside a
// breakdown) against one with a watcher on (what the watcher costs while a breakdown traces).
// Goal: one breakdown ≤ 0.25 × a full evaluation. Prints figures; checks the values it explains.
'use strict';
const assert = require('node:assert/strict');
const { median, timed } = require('./stats');
const { startModel } = require('../tests/helpers/model-start');
const { seededRandom } = require('../tests/helpers/seeded-random');
const { inputOptions } = require('../tests/node/model/input-options');
const { writeRandomBuild } = require('../tests/helpers/random-build');

const QUIET = { log() {}, info() {}, warn() {}, error() {} };
const rounds = Number(process.argv[2]) || 60;

const ctx = startModel({ console: QUIET });
writeRandomBuild(ctx, inputOptions(ctx), seededRandom(5));
ctx.evaluateAllFull();
const formulas = ctx.ALL_FORMULAS;
const formulaIds = formulas.map((f) => f.id);
for (const id of formulaIds) assert.ok(Object.is(ctx.explainCell(id).value, ctx.reg.get(id)), `explained value of ${id}`);

const perRound = { full: [], fullWatched: [], explain: [], trace: [], p95: [], mean: [] };
for (let r = 0; r < rounds; r++) {
  perRound.full.push(timed(() => ctx.evaluateAllFull()));
  const outer = ctx.watchLookups(() => {});
  perRound.fullWatched.push(timed(() => ctx.evaluateAllFull()));
  ctx.watchLookups(outer);
  const cellTimes = [];
  perRound.mean.push(timed(() => {
    for (const id of formulaIds) cellTimes.push(timed(() => ctx.explainCell(id)));
  }) / formulaIds.length);
  perRound.explain.push(median(cellTimes));
  perRound.p95.push(cellTimes.sort((a, b) => a - b)[Math.floor(cellTimes.length * 0.95)]);
  perRound.trace.push(timed(() => {
    for (const f of formulas) ctx.traceFormula(f, ctx.reg);
  }) / formulas.length);
}
const ratio = (a, b) => median(perRound[a].map((t, i) => t / perRound[b][i]));
const us = (t) => `${(t * 1000).toFixed(1)} µs`;
console.log(`breakdown: ${formulaIds.length} formula cells, one random build, ${rounds} rounds`);
console.log(`  full evaluation (reference)              ${us(median(perRound.full))}`);
console.log(`  full evaluation, lookup watcher on       ${us(median(perRound.fullWatched))}  = ${ratio('fullWatched', 'full').toFixed(2)} × watcher off`);
console.log(`  explainCell, median cell                 ${us(median(perRound.explain))}  = ${ratio('explain', 'full').toFixed(3)} × full evaluation (goal ≤ 0.25)`);
console.log(`  explainCell, 95th percentile of cells    ${us(median(perRound.p95))}  = ${ratio('p95', 'full').toFixed(3)} × full evaluation`);
console.log(`  explainCell, mean (garbage collection in) ${us(median(perRound.mean))}  = ${ratio('mean', 'full').toFixed(3)} × full evaluation`);
console.log(`  trace alone, mean                        ${us(median(perRound.trace))}  = ${ratio('trace', 'full').toFixed(3)} × full evaluation`);
