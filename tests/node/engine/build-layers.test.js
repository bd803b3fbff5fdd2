// Builds evaluated beside the main registry: a layer of the build's own cells over the workbook's
// constants, a fresh evaluation, a change that reruns only what it reaches, held formula cells.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { seededRandom } = require('../../helpers/seeded-random');
const { loadEngine, FIXTURE_INPUT_POOLS } = require('./fixture');

const formulaIds = (ctx) => ctx.run('ALL_FORMULAS').map((f) => f.id);
const liveCells = (ctx) => JSON.stringify([...ctx.reg.cells]);

// The main registry of a second engine given the same inputs and a full evaluation.
function fullEvaluationOf(inputs, options) {
  const ctx = loadEngine(options);
  for (const [id, value] of inputs) ctx.reg.set(id, value);
  ctx.evaluateAllFull();
  return ctx;
}

// Counts each formula's runs by id until the returned function is called.
function countRuns(ctx) {
  const runs = {};
  const formulas = ctx.run('ALL_FORMULAS');
  const originals = formulas.map((f) => f.eval);
  formulas.forEach((f, i) => {
    f.eval = (r) => ((runs[f.id] = (runs[f.id] || 0) + 1), originals[i](r));
  });
  return () => {
    formulas.forEach((f, i) => (f.eval = originals[i]));
    return runs;
  };
}

const INPUT_SETS = [
  [],
  [['0_E51', '皮甲']],
  [['0_E51', '皮甲'], ['0_K15', '镇守Ⅰ'], ['0_G51', 100], ['0_PET_HP', 7]],
  [['0_E51', ''], ['0_K3', 4], ['0_K4', '长剑'], ['3_Y1', 'x'], ['0_G52', '2']],
  [['0_E51', undefined], ['0_K3', ''], ['0_G64', -1]],
];

test('a build evaluated on its own gives what a full evaluation of the same inputs gives, and leaves the main registry alone', () => {
  const ctx = loadEngine();
  ctx.evaluateAllFull();
  const before = liveCells(ctx);
  for (const inputs of INPUT_SETS) {
    const evaluated = ctx.evaluateBuildCells(inputs);
    const reference = fullEvaluationOf(inputs);
    for (const id of formulaIds(ctx)) {
      assert.ok(Object.is(evaluated.get(id), reference.reg.get(id)), `${JSON.stringify(inputs)}: ${id}`);
    }
    // Inputs, untouched workbook cells and cells never written read as in the main registry.
    for (const id of ['0_E51', '0_G52', '0_B4', '3_BC58', '0_NOBODY', ...inputs.map(([cell]) => cell)]) {
      assert.ok(Object.is(evaluated.get(id), reference.reg.get(id)), id);
    }
    assert.equal(evaluated instanceof ctx.CellRegistry, true);
    assert.equal(liveCells(ctx), before, 'the main registry is untouched');
  }
  // A cell no formula reads is kept with the build too.
  assert.equal(ctx.evaluateBuildCells({ '0_K21': '已触发' }).get('0_K21'), '已触发');
});

test('a change reruns only the formulas that read a changed value, and the earlier build keeps its values', () => {
  const ctx = loadEngine();
  const start = ctx.evaluateBuildCells([['0_E51', '皮甲'], ['0_K15', '']]);
  const startValues = formulaIds(ctx).map((id) => start.get(id));
  const cases = [
    // [changes, formulas expected to run]
    [[['0_E51', '皮甲']], []],
    [[['0_K21', '已触发']], []],
    [[['0_K15', '镇守Ⅰ']], ['0_F83', '0_C3', '0_L4', '0_M12', '1_D11']],
    [[['0_K15', '镇守Ⅱ']], ['0_F83']], // still 0: nothing after it runs
    [[['0_E51', '无此甲']], ['0_F81', '0_F83', '0_C3', '0_L4', '0_M12', '1_D11']],
    [[['0_G51', 5]], []], // the value it already holds
    [[['0_G51', 6], ['3_Y1', 2]], ['3_AE9', '0_G65']],
  ];
  for (const [changes, expected] of cases) {
    const stop = countRuns(ctx);
    const changed = ctx.evaluateBuildCellsChange(start, changes);
    const runs = stop();
    assert.deepEqual(Object.keys(runs).sort(), expected.slice().sort(), JSON.stringify(changes));
    assert.ok(Object.values(runs).every((n) => n === 1), 'each formula runs once');
    const fresh = ctx.evaluateBuildCells([['0_E51', '皮甲'], ['0_K15', ''], ...changes]);
    for (const id of [...formulaIds(ctx), ...changes.map(([cell]) => cell)]) {
      assert.ok(Object.is(changed.get(id), fresh.get(id)), `${JSON.stringify(changes)}: ${id}`);
    }
    assert.deepEqual(formulaIds(ctx).map((id) => start.get(id)), startValues, 'the earlier build is unchanged');
  }
});

test('after any chain of changes an incremental evaluation equals a fresh one', () => {
  const ctx = loadEngine();
  // A cell no formula reads changes too.
  const pools = { ...FIXTURE_INPUT_POOLS, '0_K21': ['', '已触发'] };
  const ids = Object.keys(pools);
  const random = seededRandom(5);
  let inputs = new Map();
  let evaluated = ctx.evaluateBuildCells(inputs);
  for (let step = 0; step < 300; step++) {
    const changes = [];
    for (let i = 1 + random.int(3); i > 0; i--) {
      const id = random.pick(ids);
      changes.push([id, random.pick(pools[id])]);
    }
    evaluated = ctx.evaluateBuildCellsChange(evaluated, changes);
    inputs = new Map([...inputs, ...changes]);
    const fresh = ctx.evaluateBuildCells(inputs);
    for (const id of [...formulaIds(ctx), ...ids]) {
      assert.ok(Object.is(evaluated.get(id), fresh.get(id)), `step ${step}: ${id}`);
    }
  }
});

test('a held formula keeps its value and its readers use it; null lets it compute again', () => {
  const ctx = loadEngine();
  const inputs = [['0_E51', '皮甲']];
  const held = ctx.evaluateBuildCells(inputs, { '3_AF15': 0.5 });
  assert.deepEqual([held.get('3_AF15'), held.get('1_D11'), held.get('0_C3')], [0.5, 60, 120]);
  // The same as the main registry with the formula held out.
  const reference = fullEvaluationOf(inputs);
  reference.run("evaluateAllFullHolding('3_AF15', 0.5)");
  assert.equal(held.get('1_D11'), reference.run("reg.get('1_D11')"));

  const cases = [
    [{ '3_AF15': 0.25 }, [], 0.25, 30],
    [{ '3_AF15': 0.5 }, [['0_E51', '']], 0.5, 0],
    [{ '3_AF15': null }, [], 1, 120],
  ];
  for (const [hold, changes, af15, d11] of cases) {
    const changed = ctx.evaluateBuildCellsChange(held, changes, hold);
    assert.deepEqual([changed.get('3_AF15'), changed.get('1_D11')], [af15, d11], JSON.stringify(hold));
  }
  // A change that leaves the holds alone keeps them.
  assert.equal(ctx.evaluateBuildCellsChange(held, [['0_K4', '长剑']]).get('3_AF15'), 0.5);
});

test('an evaluated build is read-only; a formula cell cannot be written as an input nor an input held', () => {
  const ctx = loadEngine();
  const evaluated = ctx.evaluateBuildCells([['0_E51', '皮甲']]);
  for (const [what, act, message] of [
    ['set', () => evaluated.set('0_C3', 1), /read-only/],
    ['init', () => evaluated.init({ '0_E51': '' }), /read-only/],
    ['the constants', () => ctx.workbookConstants().set('0_B4', 'x'), /read-only/],
    ['a formula as input', () => ctx.evaluateBuildCells([['0_C3', 1]]), /0_C3 is a formula cell/],
    ['a formula changed as input', () => ctx.evaluateBuildCellsChange(evaluated, { '0_F81': 1 }), /0_F81 is a formula cell/],
    ['an input held', () => ctx.evaluateBuildCells([], { '0_E51': 1 }), /0_E51 is not a formula cell/],
    ['the main registry changed', () => ctx.evaluateBuildCellsChange(ctx.reg, []), /not an evaluated build/],
  ]) {
    assert.throws(act, message, what);
  }
  assert.equal(evaluated.get('0_C3'), 120);
  assert.equal(ctx.run("reg.get('0_E51')"), '');
});

test('range sums inside a build read the build\'s cells', () => {
  const ctx = loadEngine();
  ctx.evaluateAllFull();
  const evaluated = ctx.evaluateBuildCells({ '0_G51': 100, '0_G64': 2, '3_AB2': 1 });
  assert.deepEqual([evaluated.get('0_G65'), evaluated.get('3_AE9')], [109, 8]);
  assert.deepEqual([ctx.run("reg.get('0_G65')"), ctx.run("reg.get('3_AE9')")], [13, 15]);
  const changed = ctx.evaluateBuildCellsChange(evaluated, { '0_G52': 'abc' });
  assert.equal(changed.get('0_G65'), 102);
});

test('a workbook with a cycle is evaluated pass by pass, as the main registry is', () => {
  const formulas = `
    F(0, 'A1', (r) => Math.min(toNum(r.get('0_B1')) + 1, toNum(r.get('0_D1'))));
    F(0, 'B1', (r) => orZero(r.get('0_A1')));
    F(0, 'C1', (r) => toNum(r.get('0_A1')) * 2);
  `;
  const ctx = loadEngine({ formulas, initialValues: {} });
  assert.equal(ctx.formulaGraphIsAcyclic(), false);
  for (const d1 of [3, 8]) {
    const reference = fullEvaluationOf([['0_D1', d1]], { formulas, initialValues: {} });
    const evaluated = ctx.evaluateBuildCells({ '0_D1': d1 });
    for (const id of ['0_A1', '0_B1', '0_C1']) assert.equal(evaluated.get(id), reference.run(`reg.get('${id}')`), `${d1}: ${id}`);
    const changed = ctx.evaluateBuildCellsChange(evaluated, { '0_D1': 5 });
    assert.equal(changed.get('0_C1'), 10);
  }
});
