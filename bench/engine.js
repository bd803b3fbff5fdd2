// Recalculation benchmark: median times of a full evaluation and of a one-input dirty evaluation,
// on the engine test fixture and on the real model, each also as a ratio to the floor (the same
// formulas run once, straight-line, in dependency order, with no engine around them).
// Goals on the real model: dirty ≤ 1/10 of full, full ≤ 8 × floor. Prints figures; checks values.
'use strict';
const { median, timed } = require('./stats');
const assert = require('node:assert/strict');
const { loadPage } = require('../tests/helpers/page-context');
const { loadEngine, FIXTURE_FORMULAS } = require('../tests/node/engine/fixture');
const { inputPoolsFromGraph } = require('../tests/helpers/dirty-full-property');

const QUIET = { log() {}, info() {}, warn() {}, error() {} };

// Formulas in an order where every formula comes after the formulas it reads.
function dependencyOrder(ctx) {
  const byId = new Map(ctx.ALL_FORMULAS.map((f) => [f.id, f]));
  const done = new Set();
  const order = [];
  const visit = (f) => {
    if (done.has(f.id)) return;
    done.add(f.id);
    for (const id of ctx.FORMULA_DEPS[f.id]) if (byId.has(id)) visit(byId.get(id));
    order.push(f);
  };
  ctx.ALL_FORMULAS.forEach(visit);
  return order;
}

const stored = (v) => (v === undefined || v === null || Number.isNaN(v) ? 0 : v);

function benchModel(name, ctx, runs) {
  const formulaIds = ctx.ALL_FORMULAS.map((f) => f.id);
  const inputs = inputPoolsFromGraph(ctx);
  const inputIds = Object.keys(inputs);
  const reg = ctx.reg;
  // Page start: no formula cell holds a value. The cells are set to empty rather than deleted:
  // reads are the same, and neither deleting Map entries in place (which slows later reads) nor
  // a fresh Map per run (whose garbage is collected inside the timed runs) skews the figures.
  const clearFormulaCells = () => formulaIds.forEach((id) => reg.cells.set(id, undefined));
  ctx.evaluateAllFull();

  // Floor: one straight pass in dependency order; it must give the full evaluation's values.
  const order = dependencyOrder(ctx);
  const floorPass = () => {
    for (let i = 0; i < order.length; i++) reg.set(order[i].id, stored(order[i].eval(reg)));
  };
  const settled = new Map(reg.cells);
  clearFormulaCells();
  floorPass();
  for (const id of formulaIds) assert.ok(Object.is(reg.get(id), settled.get(id)), `floor value of ${id}`);

  // Rounds interleave the four measurements, so load from other processes on the machine hits
  // them alike; ratios are the medians of the per-round ratios.
  const writeInput = (i) => {
    const id = inputIds[i % inputIds.length];
    const pool = inputs[id];
    reg.set(id, pool[Math.floor(i / inputIds.length) % pool.length]);
    return id;
  };
  const rounds = { floor: [], fullCold: [], fullAfterInput: [], dirty: [] };
  for (let i = 0; i < runs; i++) {
    clearFormulaCells();
    rounds.floor.push(timed(floorPass));
    clearFormulaCells();
    rounds.fullCold.push(timed(() => ctx.evaluateAllFull())); // page start: formula cells empty
    writeInput(2 * i);
    rounds.fullAfterInput.push(timed(() => ctx.evaluateAllFull())); // as after a pet change
    const trigger = [writeInput(2 * i + 1)];
    rounds.dirty.push(timed(() => ctx.evaluateAllDirtyMulti(trigger))); // as in an input flush
  }
  // The dirty evaluation left the registry as a full evaluation would.
  const check = new Map(reg.cells);
  ctx.evaluateAllFull();
  for (const id of formulaIds) assert.ok(Object.is(reg.get(id), check.get(id)), `dirty value of ${id}`);
  const ratio = (a, b) => median(rounds[a].map((t, i) => t / rounds[b][i]));
  const floor = median(rounds.floor);
  const fullCold = median(rounds.fullCold);
  const fullAfterInput = median(rounds.fullAfterInput);
  const dirty = median(rounds.dirty);

  // Passes of a full evaluation from empty cells, counted on wrapped formulas (untimed).
  const originals = ctx.ALL_FORMULAS.map((f) => f.eval);
  let evaluations = 0;
  ctx.ALL_FORMULAS.forEach((f, i) => (f.eval = (r) => (evaluations++, originals[i](r))));
  clearFormulaCells();
  ctx.evaluateAllFull();
  ctx.ALL_FORMULAS.forEach((f, i) => (f.eval = originals[i]));
  const coldPasses = evaluations / Math.max(1, formulaIds.length);

  const ms = (t) => `${(t * 1000).toFixed(1)} µs`;
  console.log(`${name}: ${formulaIds.length} formulas, ${inputIds.length} input cells, ${runs} runs each`);
  console.log(`  floor (one pass in dependency order)  ${ms(floor)}`);
  console.log(`  full evaluation, from empty cells      ${ms(fullCold)}  = ${ratio('fullCold', 'floor').toFixed(2)} × floor (${coldPasses} passes)`);
  console.log(`  full evaluation, after one input      ${ms(fullAfterInput)}  = ${ratio('fullAfterInput', 'floor').toFixed(2)} × floor`);
  console.log(`  dirty evaluation, one input           ${ms(dirty)}  = ${ratio('dirty', 'floor').toFixed(2)} × floor`);
  console.log(`    dirty / full: ${ratio('dirty', 'fullAfterInput').toFixed(3)} of a full evaluation after one input, ${ratio('dirty', 'fullCold').toFixed(3)} of one from empty cells`);
}

function loadRealModel() {
  try {
    return loadPage({ console: QUIET });
  } catch (e) {
    console.log(`(page data blocks do not load: ${e.message}; the real model runs without them)`);
    return loadPage({ blocks: ['game-data', 'formulas', 'engine'], console: QUIET });
  }
}

const runs = Number(process.argv[2]) || 400;
// The fixture without its deliberately throwing formula, which the floor has no guard for.
const fixtureFormulas = FIXTURE_FORMULAS.split('\n').filter((line) => !line.includes("'X1'")).join('\n');
benchModel('fixture', loadEngine({ formulas: fixtureFormulas }), runs);
benchModel('real model', loadRealModel(), runs);
