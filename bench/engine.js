// Recalculation benchmark: median times of a full evaluation and of a one-input dirty evaluation,
// on the engine test fixture and on the real model, each also as a ratio to the floor (the same
// formulas run once, straight-line, in dependency order, with no engine around them).
// Goals on the real model: dirty ≤ 1/10 of full, full ≤ 8 × floor. Prints figures; checks values.
'use strict';
const assert = require('node:assert/strict');
const { loadPage } = require('../tests/helpers/page-context');
const { loadEngine, FIXTURE_FORMULAS } = require('../tests/node/engine/fixture');
const { inputPoolsFromGraph } = require('../tests/helpers/dirty-full-property');

const QUIET = { log() {}, info() {}, warn() {}, error() {} };

function median(list) {
  const s = list.slice().sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

function timeRuns(runs, setup, body) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    setup(i);
    const t0 = performance.now();
    body(i);
    times.push(performance.now() - t0);
  }
  return median(times);
}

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
  const clearFormulaCells = () => formulaIds.forEach((id) => reg.cells.delete(id));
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
  const floor = timeRuns(runs, clearFormulaCells, floorPass);

  // Full evaluation from empty formula cells (page start) and after one input change.
  const fullCold = timeRuns(runs, clearFormulaCells, () => ctx.evaluateAllFull());
  const writeInput = (i) => {
    const id = inputIds[i % inputIds.length];
    const pool = inputs[id];
    reg.set(id, pool[Math.floor(i / inputIds.length) % pool.length]);
    return id;
  };
  ctx.evaluateAllFull();
  const fullAfterInput = timeRuns(runs, writeInput, () => ctx.evaluateAllFull());

  // Dirty evaluation of one changed input, over every input cell in turn.
  ctx.evaluateAllFull();
  let trigger = null;
  const dirty = timeRuns(runs, (i) => (trigger = [writeInput(i)]), () => ctx.evaluateAllDirtyMulti(trigger));
  const check = new Map(reg.cells);
  ctx.evaluateAllFull();
  for (const id of formulaIds) assert.ok(Object.is(reg.get(id), check.get(id)), `dirty value of ${id}`);

  const ms = (t) => `${(t * 1000).toFixed(1)} µs`;
  console.log(`${name}: ${formulaIds.length} formulas, ${inputIds.length} input cells, ${runs} runs each`);
  console.log(`  floor (one pass in dependency order)  ${ms(floor)}`);
  console.log(`  full evaluation, from empty cells      ${ms(fullCold)}  = ${(fullCold / floor).toFixed(2)} × floor`);
  console.log(`  full evaluation, after one input      ${ms(fullAfterInput)}  = ${(fullAfterInput / floor).toFixed(2)} × floor`);
  console.log(`  dirty evaluation, one input           ${ms(dirty)}  = ${(dirty / floor).toFixed(2)} × floor, ${(dirty / fullAfterInput).toFixed(3)} × full`);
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
