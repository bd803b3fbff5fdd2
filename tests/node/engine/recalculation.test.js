// Full and dirty evaluation of the main registry, and the full evaluation with a formula held out.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../../helpers/page-context');
const { checkDirtyMatchesFull, inputPoolsFromGraph } = require('../../helpers/dirty-full-property');
const { loadEngine, FIXTURE_INPUT_POOLS } = require('./fixture');

const formulaErrors = (ctx) => ctx.__console.filter((c) => c[0] === 'warn' && c[1] === 'Formula error:');
const noConvergence = (ctx) =>
  ctx.__console.filter((c) => c[1] === 'evaluateAllFull: max iterations reached without convergence');

// Three formulas registered against their dependency order plus one that always throws, so the
// number of passes shows as the number of "Formula error:" warnings.
const REVERSED_CHAIN = `
  F(0, 'A1', (r) => toNum(r.get('0_B1')) + 1);
  F(0, 'B1', (r) => toNum(r.get('0_C1')) + 1);
  F(0, 'C1', (r) => toNum(r.get('0_D1')));
  F(0, 'Z1', (r) => { throw new Error('broken'); });
`;

test('a full evaluation repeats passes until nothing changes and stores each result at once', () => {
  const ctx = loadEngine({ formulas: REVERSED_CHAIN, initialValues: { '0_D1': 5 } });
  assert.equal(ctx.evaluateAllFull(), ctx.reg);
  assert.equal(ctx.run("reg.get('0_A1')"), 7);
  assert.equal(formulaErrors(ctx).length, 4, 'three passes to settle and one to confirm');
  const [, , id, error] = formulaErrors(ctx)[0];
  assert.equal(id, '0_Z1');
  assert.match(String(error), /broken/);
  assert.equal(ctx.run("reg.get('0_Z1')"), 0);
  ctx.__console.length = 0;
  ctx.evaluateAllFull();
  assert.equal(formulaErrors(ctx).length, 1, 'a settled registry takes one pass');
  assert.equal(noConvergence(ctx).length, 0);
});

test('empty and NaN results are stored as 0; texts and infinities as they are', () => {
  const ctx = loadEngine({
    formulas: `
      F(0, 'A1', (r) => undefined);
      F(0, 'A2', (r) => toNum(r.get('0_E2')) * 2);
      F(0, 'A3', (r) => 1 / toNum(r.get('0_K3')));
      F(0, 'A4', (r) => joinText(47, '~', 52));
      F(0, 'A5', (r) => '');
      F(0, 'A6', (r) => null);
    `,
  });
  ctx.evaluateAllFull();
  assert.deepEqual([...ctx.run("['0_A1', '0_A2', '0_A3', '0_A4', '0_A5', '0_A6'].map((id) => reg.get(id))")], [0, 0, Infinity, '47~52', '', 0]);
  ctx.__console.length = 0;
  ctx.run("reg.set('0_Z1', 'x')");
  assert.equal(ctx.run("(evaluateAllFull(), reg.get('0_A4'))"), '47~52');
});

test('without convergence a full evaluation stops after 10 passes with one warning', () => {
  const ctx = loadEngine({ formulas: "F(0, 'A1', (r) => toNum(r.get('0_A1')) + 1);", initialValues: { '0_A1': 0 } });
  ctx.evaluateAllFull();
  assert.equal(ctx.run("reg.get('0_A1')"), 10);
  assert.equal(noConvergence(ctx).length, 1);
  assert.equal(ctx.__console.length, 1);
});

test('a full pass ignores numeric changes below 1e-9, the dirty evaluation does not', () => {
  const formulas = "F(0, 'A1', (r) => toNum(r.get('0_A1')) + 1e-12); F(0, 'Z1', (r) => { throw 1; });";
  const ctx = loadEngine({ formulas, initialValues: { '0_A1': 0 } });
  ctx.evaluateAllFull();
  // Pass 1 changes 0_Z1 from empty to 0; pass 2 sees only a change of 1e-12 and stops.
  assert.equal(formulaErrors(ctx).length, 2);
  assert.equal(ctx.NUMERIC_EPSILON, 1e-9);
  ctx.__console.length = 0;
  ctx.evaluateAllDirtyMulti(['0_A1']);
  let expected = 0;
  for (let pass = 0; pass < 2 + 10; pass++) expected += 1e-12; // two full passes, ten dirty ones
  assert.equal(ctx.run("reg.get('0_A1')"), expected);
  assert.equal(ctx.__console.length, 0, 'the dirty evaluation stops silently after 10 passes');
});

// A1 reads B1, which comes after it and moves by a millionth of the tolerance when 0_D1 changes:
// the first pass runs A1 on B1's old value, so a pass that stops on the tolerance leaves A1 stale.
test('without a cycle a full evaluation ends on the values the inputs give, however little a cell moved', () => {
  const formulas = "F(0, 'A1', (r) => toNum(r.get('0_B1')) * 1e12); F(0, 'B1', (r) => toNum(r.get('0_D1')) * 1e-12);";
  const ctx = loadEngine({ formulas, initialValues: { '0_D1': 1 } });
  assert.equal(ctx.formulaGraphIsAcyclic(), true);
  for (const d1 of [2, 3, 1, 1.5]) {
    ctx.run(`reg.set('0_D1', ${d1})`);
    ctx.evaluateAllFull();
    assert.equal(ctx.run("reg.get('0_A1')"), d1 * 1e-12 * 1e12, `0_D1 = ${d1}`);
    const fresh = loadEngine({ formulas, initialValues: { '0_D1': d1 } });
    fresh.evaluateAllFull();
    assert.equal(ctx.run("reg.get('0_A1')"), fresh.run("reg.get('0_A1')"), 'the same as from empty cells');
  }
  assert.equal(noConvergence(ctx).length, 0);
  // A cycle is what the tolerance is for.
  assert.equal(loadEngine({ formulas: "F(0, 'A1', (r) => toNum(r.get('0_A1')) + 1);" }).formulaGraphIsAcyclic(), false);
  assert.equal(loadEngine({ formulas: "F(0, 'A1', (r) => toNum(r.get('0_B1'))); F(0, 'B1', (r) => toNum(r.get('0_A1')));" }).formulaGraphIsAcyclic(), false);
});

test('a dirty evaluation runs only the formulas downstream of the changed cells', () => {
  const ctx = loadEngine();
  ctx.evaluateAllFull();
  // Sentinels in formula cells show which formulas ran: a formula that runs overwrites its own.
  const sentinel = () => ctx.run("for (const f of ALL_FORMULAS) reg.set(f.id, 'untouched')");
  const untouched = () => ctx.run("ALL_FORMULAS.filter((f) => reg.get(f.id) === 'untouched').map((f) => f.id).join()");
  sentinel();
  ctx.run("reg.set('0_E51', '皮甲'); evaluateAllDirtyMulti(['0_E51'])");
  assert.equal(untouched(), '3_AE9,3_AF15,0_G65,0_X1');
  assert.equal(ctx.run("reg.get('0_C3')"), 120);
  sentinel();
  ctx.run("evaluateAllDirtyMulti(['0_B4', '0_NOBODY'])");
  assert.equal(untouched(), ctx.run("ALL_FORMULAS.map((f) => f.id).join()"), 'a cell no formula reads runs nothing');
  ctx.run('evaluateAllDirtyMulti([])');
  assert.equal(untouched(), '', 'no triggers means a full evaluation');
  sentinel();
  ctx.run('evaluateAllDirtyMulti()');
  assert.equal(untouched(), '');
  sentinel();
  ctx.run("evaluateAllDirtyMulti(new Set(['0_K15']))");
  assert.equal(untouched(), '3_AE9,3_AF15,0_F81,0_G65,0_X1', 'a set of ids works as a list');
});

test('with an empty dependency graph a dirty evaluation runs every formula', () => {
  // Formulas that read no cell leave the reverse index without entries.
  const constants = loadEngine({ formulas: "F(0, 'A1', (r) => 5); F(3, 'A2', () => 'x');" });
  constants.run("evaluateAllDirtyMulti(['0_B4'])");
  assert.deepEqual([...constants.run("['0_A1', '3_A2'].map((id) => reg.get(id))")], [5, 'x']);
  // A graph emptied after load (not built) also falls back to the full evaluation.
  const ctx = loadEngine();
  ctx.run("REVERSE_DEPS = {}; reg.set('0_E51', '皮甲'); evaluateAllDirtyMulti(['0_NOBODY'])");
  assert.equal(ctx.run("reg.get('0_C3')"), 120);
  assert.equal(ctx.run("reg.get('0_G65')"), 13);
});

test('a cell read only on a branch not taken so far still triggers its formula', () => {
  const ctx = loadEngine();
  ctx.evaluateAllFull();
  ctx.run("reg.set('0_K15', '镇守Ⅰ'); evaluateAllDirtyMulti(['0_K15'])");
  assert.equal(ctx.run("reg.get('0_F83')"), 0);
  ctx.run("reg.set('0_E51', '皮甲'); evaluateAllDirtyMulti(['0_E51'])");
  assert.equal(ctx.run("reg.get('0_F83')"), 12);
  assert.equal(ctx.run("reg.get('0_C3')"), 132);
  assert.equal(ctx.run("reg.get('0_L4')"), '118~146');
  const dirty = ctx.run('JSON.stringify([...reg.cells])');
  ctx.evaluateAllFull();
  assert.equal(ctx.run('JSON.stringify([...reg.cells])'), dirty);
});

test('a full evaluation with 3_AF15 held out keeps the stored value and puts the formula back', () => {
  const ctx = loadEngine({ initialValues: { '0_E51': '皮甲' } });
  ctx.evaluateAllFull();
  assert.equal(ctx.run("reg.get('1_D11')"), 120);
  const order = ctx.run("ALL_FORMULAS.map((f) => f.id).join()");
  assert.equal(ctx.run("evaluateAllFullHolding('3_AF15', 0.5)"), ctx.reg);
  assert.equal(ctx.run("reg.get('3_AF15')"), 0.5);
  assert.equal(ctx.run("reg.get('1_D11')"), 60);
  assert.equal(ctx.run("ALL_FORMULAS.map((f) => f.id).join()"), order);
  ctx.evaluateAllFull();
  assert.equal(ctx.run("reg.get('3_AF15')"), 1);
  assert.equal(ctx.run("reg.get('1_D11')"), 120);
});

test('after any sequence of input writes the dirty evaluation equals a full evaluation', () => {
  const ctx = loadEngine();
  const mismatches = checkDirtyMatchesFull(ctx, {
    inputs: FIXTURE_INPUT_POOLS,
    sequences: 200,
    seed: 7,
  });
  assert.deepEqual(mismatches, []);
});

test('the property check reports a formula whose read set misses a cell', () => {
  // The hidden read through a helper escapes the graph, so the dirty evaluation misses it.
  const ctx = loadEngine({
    formulas: `
      function hiddenLevel() { return toNum(reg.get('0_K16')); }
      F(0, 'Z1', (r) => orZero(r.get('0_A1')) + hiddenLevel());
    `,
  });
  const mismatches = checkDirtyMatchesFull(ctx, { inputs: { '0_K16': [1, 2, 3] }, sequences: 5 });
  assert.ok(mismatches.some((m) => m.cell === '0_Z1'));
});

test('on the real formulas the dirty evaluation equals a full evaluation after random writes', () => {
  const ctx = loadPage({ blocks: ['game-data', 'formulas', 'engine'] });
  const mismatches = checkDirtyMatchesFull(ctx, { inputs: inputPoolsFromGraph(ctx), sequences: 60, seed: 3 });
  assert.deepEqual(mismatches.slice(0, 5), []);
});

test('an evaluation over another registry writes only that registry, and its range sums read it', () => {
  const ctx = loadEngine();
  ctx.evaluateAllFull();
  const liveBefore = JSON.stringify([...ctx.reg.cells]);
  const other = ctx.run(`(() => {
    const other = snapshotReg(reg);
    other.set('0_G51', 100);
    other.set('0_K15', '镇守Ⅰ');
    return other;
  })()`);
  assert.equal(ctx.evaluateAllFull(other), other);
  assert.equal(other.get('0_G65'), 108, 'the range sum reads the evaluated registry');
  assert.equal(ctx.run("reg.get('0_G65')"), 13);
  assert.equal(JSON.stringify([...ctx.reg.cells]), liveBefore, 'the main registry is untouched');

  other.set('0_G64', 2);
  ctx.evaluateAllDirtyMulti(['0_G64'], other);
  assert.equal(other.get('0_G65'), 109);
  assert.equal(JSON.stringify([...ctx.reg.cells]), liveBefore);
  assert.equal(ctx.run("rangeSum('0_G51', '0_G64')"), 13, 'outside an evaluation rangeSum reads the main registry');
});

test('evaluateFormulaOn gives the stored value of one formula over any registry, without storing it', () => {
  const ctx = loadEngine();
  const cases = [
    ['0_G65', { '0_G51': 1, '0_G52': '2', '0_G64': 3 }, 6],
    ['0_X1', {}, 0],
    ['0_M12', { '0_C3': 5, '0_K3': 'x' }, 0],
    ['0_L4', { '0_C3': 10 }, '9~11'],
  ];
  for (const [id, cells, expected] of cases) {
    const registry = ctx.run('new CellRegistry()');
    registry.init(cells);
    const formula = ctx.run('ALL_FORMULAS').find((f) => f.id === id);
    assert.equal(ctx.evaluateFormulaOn(formula, registry), expected, id);
    assert.equal(registry.get(id), undefined, `${id} is not stored`);
  }
});
