// Builds evaluated beside the main registry on the real workbook: over a thousand random builds,
// a build of the same input cells equals the main registry after a full evaluation (whatever it
// held before), and a change of a few inputs equals the fresh evaluation of the changed build.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { startModel, formulaErrors } = require('../../helpers/model-start');
const { seededRandom } = require('../../helpers/seeded-random');
const { inputOptions } = require('./input-options');

test('over 1,000 random builds a build layer equals the main registry\'s full evaluation, and a change equals a fresh build', () => {
  const ctx = startModel();
  const options = inputOptions(ctx);
  const ids = Object.keys(options);
  const formulaIds = ctx.ALL_FORMULAS.map((f) => f.id);
  const random = seededRandom(21);
  let previous = null;
  let changedSince = [];
  for (let build = 0; build < 1000; build++) {
    // The main registry goes from one build to the next, as a player's changes take it.
    const writes = [];
    for (let w = 1 + random.int(build % 10 === 0 ? 40 : 4); w > 0; w--) {
      const id = random.pick(ids);
      writes.push([id, random.pick(options[id])]);
    }
    for (const [id, value] of writes) ctx.reg.set(id, value);
    ctx.evaluateAllFull();
    const inputs = ids.map((id) => [id, ctx.reg.get(id)]);
    const fresh = ctx.evaluateBuildCells(inputs);
    changedSince = changedSince.concat(writes);
    const changed = previous && ctx.evaluateBuildCellsChange(previous, changedSince);
    for (const id of formulaIds) {
      const live = ctx.reg.get(id);
      if (!Object.is(fresh.get(id), live)) assert.fail(`build ${build}: ${id} is ${fresh.get(id)}, the main registry holds ${live}`);
      if (changed && !Object.is(changed.get(id), live)) assert.fail(`build ${build}: ${id} after the change is ${changed.get(id)}, not ${live}`);
    }
    // Every third build the next change starts from this one, the others from an older build.
    if (build % 3 === 0) {
      previous = fresh;
      changedSince = [];
    }
  }
  assert.deepStrictEqual(formulaErrors(ctx), []);
});
