// Formula registry, registration order and the dependency graph derived from each formula's text.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../../helpers/page-context');
const { findUnlistedReads } = require('../../helpers/read-set-check');
const { loadEngine } = require('./fixture');

const ids = (set) => [...set].sort();

test('read sets hold every branch, every summed cell and the bonus cells', () => {
  const ctx = loadEngine();
  const deps = (id) => ids(ctx.FORMULA_DEPS[id]);
  assert.deepEqual(deps('0_F83'), ['0_F81', '0_K15']);
  assert.deepEqual(deps('0_C3'), ['0_F81', '0_F83', '0_PET_HP']);
  assert.deepEqual(deps('0_F81'), ['0_E51']);
  assert.equal(deps('0_G65').length, 14);
  assert.deepEqual([...ctx.FORMULA_DEPS['3_AE9']], ['3_Y1', '3_Z1', '3_AA1', '3_AB1', '3_Y2', '3_Z2', '3_AA2', '3_AB2']);
  assert.deepEqual(deps('0_X1'), []);
  assert.deepEqual(ids(ctx.REVERSE_DEPS['0_F81']), ['0_C3', '0_F83']);
  assert.deepEqual(ids(ctx.REVERSE_DEPS['0_G58']), ['0_G65']);
  assert.deepEqual(ids(ctx.REVERSE_DEPS['3_AA2']), ['3_AE9'], 'a summed range crossing from Z to AA');
  assert.equal(ctx.REVERSE_DEPS['0_B4'], undefined);
});

test('the evaluation list is sheet 3, then 0, then 1, each in registration order', () => {
  const ctx = loadEngine();
  assert.equal(ctx.run("ALL_FORMULAS.map((f) => f.id).join()"), '3_AE9,3_AF15,0_C3,0_F81,0_F83,0_G65,0_L4,0_M12,0_X1,1_D11');
  assert.deepEqual({ ...ctx.run('ALL_FORMULAS[0]'), eval: null }, { id: '3_AE9', cell: 'AE9', sheet: 3, eval: null });
});

test('registration order is plain text order, with J90 and J91 after C75 and N30 and N31 last', () => {
  const sheet0 = ['C51', 'J91', 'J90', 'C3', 'C17', 'C75', 'B1', 'K4'];
  const sheet1 = ['N31', 'A1', 'N30', 'Z9', 'D11'];
  const calls = [...sheet0.map((c) => `F(0, '${c}', () => 0);`), ...sheet1.map((c) => `F(1, '${c}', () => 0);`)];
  const ctx = loadEngine({ formulas: calls.join('\n') });
  assert.equal(ctx.run("FORMULAS.sheet0.map((f) => f.cell).join()"), 'B1,C17,C3,C51,C75,J90,J91,K4');
  assert.equal(ctx.run("FORMULAS.sheet1.map((f) => f.cell).join()"), 'A1,D11,Z9,N30,N31');
});

test('F refuses a sheet without formulas and a cell registered twice', () => {
  assert.throws(() => loadEngine({ formulas: "F(2, 'A1', () => 0);" }), /sheet 2/);
  assert.throws(() => loadEngine({ formulas: "F(0, 'A1', () => 0); F(0, 'A1', () => 1);" }), /0_A1 registered twice/);
});

test('formulas whose reads cannot be seen in their text are refused when the graph is built', () => {
  const refused = [
    "(r) => r.get('0_' + 'A1')",
    "(r) => { const id = '0_A1'; return r.get(id); }",
    '(r) => helper(r)',
    "(r) => r['get']('0_A1')",
    "(r) => { const g = r.get; return g('0_A1'); }",
    "(r) => reg.get('0_A1')",
    "(r) => window.reg.get('0_A1')",
    "(r) => rangeSum(first, '0_A9')",
    "(r) => rangeSum('0_A1', '0_PET_HP')",
    "(r) => r.get('0_a1')",
    "(r) => ['0_A1'].map((id) => 1)",
    '(r) => `${r.get(\'0_A1\')}`',
    "() => r.get('0_A1')",
    "function (r) { return r.get('0_B1'); }.bind(null)",
  ];
  for (const source of refused) {
    assert.throws(() => loadEngine({ formulas: `F(0, 'Z1', ${source});` }), /Formula 0_Z1/, source);
  }
});

test('literal reads in any spacing, quotes and parameter name are seen; comments and texts are not reads', () => {
  const accepted = [
    ["function (r) { return r.get(\"0_A1\") + r . get ( '0_B1' ); }", ['0_A1', '0_B1']],
    ["r => orZero(r.get('0_PET_HP')) + orZero(r.get('0_BLESS_ARMOR'))", ['0_BLESS_ARMOR', '0_PET_HP']],
    ["(registry) => registry.get('3_AF15')", ['3_AF15']],
    ["(reg) => toNum(reg.get('0_A1')) + toNum(reg.get('0_B1'))", ['0_A1', '0_B1']],
    ["(r) => /* r.get('0_Z8') */ r.get('0_A1') // r.get('0_Z9')\n", ['0_A1']],
    ["(r) => r.get('0_A1') === 'r.get(x)' ? 1 : 'reg'", ['0_A1']],
    ["(r) => safeLookup0('数据代码_U102:V112', r.get('0_E51'), 2) + rangeSum('0_G1', '0_G2')", ['0_E51', '0_G1', '0_G2']],
    ['() => 5', []],
    ["(r) => toNum(r.get('0_A1')) / toNum(r.get('0_B1')) / 2", ['0_A1', '0_B1']],
    ["(r) => (/['\"]/.test(r.get('0_A1')) ? r.get('0_B1') : 0)", ['0_A1', '0_B1']],
  ];
  for (const [source, expected] of accepted) {
    const ctx = loadEngine({ formulas: `F(0, 'Z1', ${source});` });
    assert.deepEqual(ids(ctx.FORMULA_DEPS['0_Z1']), expected, source);
  }
});

test('the read-set check finds no unlisted read among the fixture formulas', () => {
  assert.deepEqual(findUnlistedReads(loadEngine()), []);
});

test('the read-set check catches a read hidden in a helper function', () => {
  const ctx = loadEngine({
    formulas: `
      function guardBonus() { return toNum(reg.get('0_K16')); }
      F(0, 'Z1', (r) => toNum(r.get('0_A1')) + guardBonus());
      F(0, 'Z2', (r) => (r.get('0_A1') === '镇守Ⅲ' ? sumOfHidden() : 0));
      function sumOfHidden() { return rangeSum('0_H1', '0_H2'); }
    `,
  });
  const found = findUnlistedReads(ctx).map((u) => `${u.formula}:${u.cell}`).sort();
  assert.deepEqual(found, ['0_Z1:0_K16', '0_Z2:0_H1', '0_Z2:0_H2']);
  assert.equal(ctx.reg instanceof ctx.CellRegistry, true, 'the main registry is put back');
});

test('the real formulas read only cells of their read sets', () => {
  const ctx = loadPage({ blocks: ['game-data', 'formulas', 'engine'] });
  assert.deepEqual(findUnlistedReads(ctx, { trials: 100 }), []);
});
