// Branch and bound against brute force on random small spaces over the workbook's inputs: the ten
// best builds (values, and among equal values those changing fewer parts first), proven; limits on
// result cards never broken by a listed build and the same builds as brute force keeps; and a
// search paused and resumed many times ends on the very answer of an uninterrupted one.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../../helpers/page-context');
const { seededRandom } = require('../../helpers/seeded-random');
const { randomSpace } = require('./random-spaces');

const SPACES = Number(process.env.BNB_SPACES) || 12;
const ctx = loadPage();
const plain = (value) => JSON.parse(JSON.stringify(value));
const FOCUS_KEYS = ctx.run('Object.keys(FOCUS_DEFINITIONS)');
const SKILL_CELLS = ctx.run('ALL_FORMULAS.filter((f) => f.sheet === 1).map((f) => f.id)');

function randomGoal(random) {
  switch (random.int(3)) {
    case 0: {
      const key = random.pick(FOCUS_KEYS);
      return ctx.run(`({ cells: FOCUS_DEFINITIONS['${key}'].cells.map((id) => [id, 1]), lower: FOCUS_DEFINITIONS['${key}'].lower })`);
    }
    case 1:
      return { cells: [['0_M12', 1], ['0_M13', 1], ['0_M14', 1]], lower: true };
    default:
      return { cells: [0, 1].map(() => [random.pick(SKILL_CELLS), random.pick([1, 2.5])]), lower: false };
  }
}

// Every build of the space from the base, one incremental evaluation each: { choice, evaluated }.
function everyBuild(base, space) {
  const out = [];
  const walk = (evaluated, choice) => {
    if (choice.length === space.parts.length) {
      out.push({ choice, evaluated });
      return;
    }
    space.parts[choice.length].options.forEach((option, i) => {
      walk(i === 0 ? evaluated : ctx.evaluateBuildChange(evaluated, option.change), choice.concat(i));
    });
  };
  walk(base, []);
  return out;
}

// The best `count` values, then changes, of the builds brute force keeps.
function bruteBest(all, goal, keep, count = 10) {
  return all.filter(keep).map(({ choice, evaluated }) => ({ value: ctx.goalValue(evaluated, goal), changes: choice.filter((i) => i).length }))
    .sort((a, b) => (goal.lower ? a.value - b.value : b.value - a.value) || a.changes - b.changes).slice(0, count);
}

function randomCase(seed) {
  const random = seededRandom(seed);
  for (;;) {
    const made = randomSpace(ctx, random, { parts: 5, optionsPerPart: 5 });
    const size = made.space.parts.reduce((n, p) => n * p.options.length, 1);
    if (made.space.parts.length >= 3 && size >= 40) return { ...made, random, base: ctx.evaluateBuildOf(made.build, made.target), goal: randomGoal(random) };
  }
}

test('the ten best builds of branch and bound are those of brute force, proven', () => {
  for (let seed = 1; seed <= SPACES; seed++) {
    const { base, space, goal } = randomCase(seed);
    const all = everyBuild(base, space);
    const found = ctx.searchBuilds(base, space, goal, { exhaustiveLimit: 1 });
    assert.equal(found.exhaustive, false, `seed ${seed}: bounded, not judged build by build`);
    assert.equal(found.proven, true, `seed ${seed}`);
    assert.deepEqual(plain(found.results).map(({ value, changes }) => ({ value, changes })), bruteBest(all, goal, () => true), `seed ${seed}`);
    const byChoice = new Map(all.map(({ choice, evaluated }) => [choice.join(','), ctx.goalValue(evaluated, goal)]));
    for (const r of found.results) assert.equal(r.value, byChoice.get(r.choice.join(',')), `seed ${seed}: ${r.choice}`);
  }
});

test('limits on result cards hold for every listed build, and keep the builds brute force keeps', () => {
  for (let seed = 101; seed < 101 + SPACES; seed++) {
    const { base, space, goal, random } = randomCase(seed);
    const all = everyBuild(base, space);
    const key = random.pick(FOCUS_KEYS);
    const scale = ctx.run(`FOCUS_DEFINITIONS['${key}'].scale`);
    const shown = all.map(({ evaluated }) => ctx.focusValue(evaluated, key) * scale).sort((a, b) => a - b);
    const limit = { key, min: shown[Math.floor(shown.length * 0.3)], max: shown[Math.floor(shown.length * 0.8)] };
    if (random() < 0.3) delete limit.max;
    const holds = ({ evaluated }) => {
      const v = ctx.focusValue(evaluated, key) / 1;
      return v >= limit.min / scale && v <= (limit.max === undefined ? Infinity : limit.max / scale);
    };
    const found = ctx.searchBuilds(base, space, goal, { exhaustiveLimit: 1, limits: [limit] });
    assert.equal(found.proven, true, `seed ${seed}`);
    const byChoice = new Map(all.map((build) => [build.choice.join(','), build]));
    for (const r of found.results) assert.ok(holds(byChoice.get(r.choice.join(','))), `seed ${seed}: ${r.choice} breaks ${JSON.stringify(limit)}`);
    assert.deepEqual(plain(found.results).map(({ value, changes }) => ({ value, changes })), bruteBest(all, goal, holds), `seed ${seed}`);
  }
});

test('a search paused and resumed many times ends on the answer of an uninterrupted one', () => {
  for (let seed = 201; seed < 201 + Math.ceil(SPACES / 2); seed++) {
    const { base, space, goal } = randomCase(seed);
    const whole = ctx.searchBuilds(base, space, goal, { exhaustiveLimit: 1 });
    const search = ctx.startBuildSearch(base, space, goal, { exhaustiveLimit: 1, checkEvery: 1 });
    let pauses = 0;
    let calls = 0;
    while (!search.run(() => ++calls % 3 === 0)) pauses++;
    const resumed = search.outcome();
    assert.ok(pauses > 0, `seed ${seed}: it was paused`);
    assert.equal(resumed.proven, true);
    assert.deepEqual(plain(resumed.results), plain(whole.results), `seed ${seed}`);
    assert.equal(resumed.evaluated, whole.evaluated, `seed ${seed}: no build judged twice`);
  }
});

test('an estimate before the search tells the space, the rate and the worst-case time', () => {
  const { base, space, goal } = randomCase(301);
  const estimate = ctx.estimateBuildSearch(base, space, goal, { exhaustiveLimit: 1 });
  const found = ctx.searchBuilds(base, space, goal, { exhaustiveLimit: 1 });
  assert.equal(estimate.size, found.size);
  assert.equal(estimate.searched, found.searched);
  assert.ok(estimate.evaluationsPerSecond > 0);
  assert.ok(Math.abs(estimate.worstMs - (estimate.searched / estimate.evaluationsPerSecond) * 1000) < 1e-6 * estimate.worstMs + 1e-9);
  // A small space is finished within the measured stretch, and says so.
  if (estimate.proven) assert.equal(found.proven, true);
});
