// Property check of the recalculation: after any random sequence of input writes, the dirty
// evaluation leaves the registry exactly as a full evaluation would. Usable on the real model:
// checkDirtyMatchesFull(loadPage(), { inputs: { '0_K4': ['长剑', ''], … } }) must give [].
'use strict';
const { seededRandom } = require('./seeded-random');
const { literalValues, BASE_VALUES } = require('./read-set-check');

function cellsOf(ctx) {
  return new Map(ctx.reg.cells);
}

// Options: inputs (cell id → list of values to write), sequences (how many, 100), maxWrites (per
// sequence, 4), seed (1), evaluate (the incremental evaluation checked, given the written ids; the
// dirty evaluation by default). The registry is settled by a full evaluation first and after each
// check. Returns [{ writes, cell, dirty, full }] for every cell where the two evaluations differ.
function checkDirtyMatchesFull(ctx, { inputs, sequences = 100, maxWrites = 4, seed = 1, evaluate } = {}) {
  const incremental = evaluate || ((ids) => ctx.evaluateAllDirtyMulti(ids));
  const random = seededRandom(seed);
  const inputIds = Object.keys(inputs);
  const mismatches = [];
  ctx.evaluateAllFull();
  for (let s = 0; s < sequences; s++) {
    const writes = [];
    const count = 1 + random.int(maxWrites);
    for (let w = 0; w < count; w++) {
      const id = random.pick(inputIds);
      const value = random.pick(inputs[id]);
      ctx.reg.set(id, value);
      writes.push([id, value]);
    }
    incremental(writes.map(([id]) => id));
    const dirty = cellsOf(ctx);
    ctx.evaluateAllFull();
    const full = cellsOf(ctx);
    for (const [id, value] of full) {
      if (!Object.is(dirty.get(id), value)) mismatches.push({ writes, cell: id, dirty: dirty.get(id), full: value });
    }
  }
  return mismatches;
}

// Input pools read off the graph: every cell some formula reads that is not itself a formula,
// with the common values plus the texts and numbers written in the formulas that read it.
function inputPoolsFromGraph(ctx, extraValues = []) {
  const sources = new Map();
  for (const f of ctx.ALL_FORMULAS) sources.set(f.id, String(f.eval));
  const inputs = {};
  for (const id of Object.keys(ctx.REVERSE_DEPS)) {
    if (sources.has(id)) continue;
    const pool = new Set(BASE_VALUES.concat(extraValues));
    for (const reader of ctx.REVERSE_DEPS[id]) for (const v of literalValues(sources.get(reader))) pool.add(v);
    inputs[id] = [...pool];
  }
  return inputs;
}

module.exports = { checkDirtyMatchesFull, inputPoolsFromGraph };
