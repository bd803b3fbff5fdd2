// The whole damage model on the page's real data: a fresh evaluation, the game constants,
// convergence within seven passes, dirty evaluation equal to full evaluation after any input
// writes, and formulas that read only the cells of their read sets.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { loadPage } = require('../../helpers/page-context');
const { startModel, formulaErrors } = require('../../helpers/model-start');
const { checkDirtyMatchesFull } = require('../../helpers/dirty-full-property');
const { findUnlistedReads } = require('../../helpers/read-set-check');
const { seededRandom } = require('../../helpers/seeded-random');
const { fullEvaluationPasses } = require('../../helpers/evaluation-passes');
const { inputOptions } = require('./input-options');

function assertEveryFormulaCellHoldsAValue(ctx, what) {
  for (const f of ctx.ALL_FORMULAS) {
    const value = ctx.reg.get(f.id);
    const ok = typeof value === 'string' || (typeof value === 'number' && !Number.isNaN(value));
    assert.ok(ok, `${what}: ${f.id} holds ${String(value)}`);
  }
}

test('a fresh evaluation with nothing chosen runs without formula errors and fills every formula cell', () => {
  const ctx = loadPage();
  const passes = fullEvaluationPasses(ctx);
  assert.deepStrictEqual(formulaErrors(ctx), []);
  assertEveryFormulaCellHoldsAValue(ctx, 'fresh');
  assert.ok(passes <= 7, `settled in ${passes} passes`);
  assert.strictEqual(ctx.ALL_FORMULAS.length, 328);
  const warnings = ctx.__console.filter((rec) => rec[0] === 'warn');
  assert.deepStrictEqual(warnings, [], 'no lookup of a missing table, no convergence warning');
});

test('after the start values every formula cell holds a number or a text and the texts are the ranges', () => {
  const ctx = startModel();
  assert.deepStrictEqual(formulaErrors(ctx), []);
  assertEveryFormulaCellHoldsAValue(ctx, 'start');
  const texts = ctx.ALL_FORMULAS.map((f) => f.id).filter((id) => typeof ctx.reg.get(id) === 'string');
  for (const id of ['0_L4', '0_L6', '0_L8', '0_M11']) assert.ok(texts.includes(id), `${id} is a text`);
  assert.strictEqual(ctx.reg.get('0_L4'), '0~0');
  assert.strictEqual(ctx.reg.get('0_M11'), '非子弹');
  assert.strictEqual(ctx.reg.get('0_G65'), 20);
  assert.strictEqual(ctx.reg.get('0_C3'), 20);
});

test('the game constants and storage keys have their values', () => {
  const ctx = loadPage();
  const expected = {
    MAX_LEVEL: 47, PER_LEVEL_RATE: 0.0008, GOLDEN_APPLE_MELEE: 100, GOLDEN_APPLE_RANGED: 150,
    GOLDEN_APPLE_DEFENSE: -75, BARRIER_REDUCTION: 0.997, PENETRATION_BOOST: 1.003, PENETRATION_LAYERS_10: 20,
    PENETRATION_LAYERS_20: 35, PENETRATION_LAYERS_30: 55, PLAYER_BASE_HP: 20, DAMAGE_REDUCTION_FLOOR: 0.2,
    SHIELD_WALL_T1: 0.85, SHIELD_WALL_T2: 0.75, SHIELD_WALL_T3: 0.5, SHIELD_WALL_DIVINE: 0.4, ARMOR_EXPAND: 0.7,
    GUARDIAN_DMG_REDUCTION: 6, PROTECTION_DMG_REDUCTION: 3,
    STORAGE_KEY: 'brimle_calc_v107', PRESET_PREFIX: 'brimle_calc_v107_preset_',
  };
  for (const [name, value] of Object.entries(expected)) assert.strictEqual(ctx[name], value, name);
});

test('dirty evaluation after any random input writes equals a full evaluation', () => {
  const ctx = startModel();
  const inputs = inputOptions(ctx);
  for (const seed of [1, 2]) {
    const mismatches = checkDirtyMatchesFull(ctx, { inputs, sequences: 120, maxWrites: 6, seed });
    assert.deepStrictEqual(mismatches.slice(0, 5), [], `seed ${seed}`);
  }
  assert.deepStrictEqual(formulaErrors(ctx), []);
});

// The live build's evaluation: each formula reached once, in dependency order, and every formula
// once for a whole build; both end where the full evaluation's repeated passes end.
test('the evaluation in dependency order equals a full evaluation, after random writes and whole', () => {
  const ctx = startModel();
  const inputs = inputOptions(ctx);
  const inOrder = (ids) => ctx.evaluateInDependencyOrder(ids);
  for (const seed of [3, 4]) {
    const mismatches = checkDirtyMatchesFull(ctx, { inputs, sequences: 120, maxWrites: 6, seed, evaluate: inOrder });
    assert.deepStrictEqual(mismatches.slice(0, 5), [], `seed ${seed}`);
  }
  // A whole build from cells holding another build's results: every formula once gives the full result.
  const wholeBuild = checkDirtyMatchesFull(ctx, { inputs, sequences: 40, maxWrites: 12, seed: 5, evaluate: () => ctx.evaluateInDependencyOrder(null) });
  assert.deepStrictEqual(wholeBuild.slice(0, 5), []);
  assert.deepStrictEqual(formulaErrors(ctx), []);
});

test('no formula reads a cell outside its read set', () => {
  const ctx = startModel();
  const values = [...new Set(Object.values(inputOptions(ctx)).flat())];
  assert.deepStrictEqual(findUnlistedReads(ctx, { values, trials: 200 }), []);
});

test('a full evaluation after random builds settles within seven passes without errors', () => {
  const ctx = startModel();
  const inputs = inputOptions(ctx);
  const ids = Object.keys(inputs);
  const random = seededRandom(7);
  let most = 0;
  for (let build = 0; build < 60; build++) {
    for (let w = 0; w < 25; w++) {
      const id = random.pick(ids);
      ctx.reg.set(id, random.pick(inputs[id]));
    }
    most = Math.max(most, fullEvaluationPasses(ctx));
    assertEveryFormulaCellHoldsAValue(ctx, `build ${build}`);
  }
  assert.ok(most <= 7, `took ${most} passes`);
  assert.deepStrictEqual(formulaErrors(ctx), []);
  assert.ok(!ctx.__console.some((rec) => rec[1] === 'evaluateAllFull: max iterations reached without convergence'));
});
