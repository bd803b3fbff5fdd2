// The search's bounds hold every completion: on random spaces over the workbook's inputs, for
// random partial builds (some parts decided, the others open), the bound of each kind of goal the
// optimiser offers contains the true value of random completions; and a bound with every part
// decided is the build's own value.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../../helpers/page-context');
const { seededRandom } = require('../../helpers/seeded-random');
const { randomSpace } = require('./random-spaces');

const PARTIAL_BUILDS = Number(process.env.BOUNDS_PARTIAL_BUILDS) || 10000;
const PER_SPACE = 100;
const COMPLETIONS = 2;

const ctx = loadPage();
const plain = (value) => JSON.parse(JSON.stringify(value)); // out of the page's realm
const FOCUS_KEYS = ctx.run('Object.keys(FOCUS_DEFINITIONS)');
const SKILL_CELLS = ctx.run("ALL_FORMULAS.filter((f) => f.sheet === 1).map((f) => f.id)");

// Goal kinds as the panel offers them: a result card, the damage taken, a weighted skill sum.
const GOAL_KINDS = [
  ['a result card', (random) => ({ cells: ctx.run(`FOCUS_DEFINITIONS['${random.pick(FOCUS_KEYS)}'].cells`).map((id) => [id, 1]) })],
  ['the damage taken', () => ({ cells: [['0_M12', 1], ['0_M13', 1], ['0_M14', 1]] })],
  ['weighted skills', (random) => ({ cells: [0, 1, 2].map(() => [random.pick(SKILL_CELLS), random.pick([0.5, 1, 2.5, -1])]) })],
];

for (const [kind, makeGoal] of GOAL_KINDS) {
  test(`bounds of ${kind} contain every completion of ${PARTIAL_BUILDS} random partial builds`, () => {
    const random = seededRandom(kind.length * 7919);
    let partial = 0;
    let checked = 0;
    while (partial < PARTIAL_BUILDS) {
      const { build, target, space } = randomSpace(ctx, random);
      if (!space.parts.length) continue;
      const goal = makeGoal(random);
      const base = ctx.evaluateBuildOf(build, target);
      const bounds = ctx.makeBuildBounds(space, goal.cells.map(([id]) => id), base);
      assert.ok(bounds, 'the page carries the formulas\' trees');
      for (let k = 0; k < PER_SPACE && partial < PARTIAL_BUILDS; k++, partial++) {
        let node = base;
        const open = [];
        space.parts.forEach((part, p) => {
          node = ctx.evaluateBuildChange(node, random.pick(part.options).change);
          if (random() < 0.5) open.push(p);
        });
        const bound = ctx.boundWeightedCells(ctx.abstractBuildCells(bounds, node, open), goal.cells);
        for (let c = 0; c < COMPLETIONS; c++) {
          let leaf = node;
          for (const p of open) leaf = ctx.evaluateBuildChange(leaf, random.pick(space.parts[p].options).change);
          const value = ctx.goalValue(leaf, goal);
          assert.ok(value >= bound.lo && value <= bound.hi,
            `${value} outside [${bound.lo}, ${bound.hi}] for ${JSON.stringify({ target, open, space }).slice(0, 400)}`);
          checked++;
        }
        if (open.length === 0) assert.deepEqual(plain(bound), { lo: ctx.goalValue(node, goal), hi: ctx.goalValue(node, goal) });
      }
    }
    assert.equal(checked, PARTIAL_BUILDS * COMPLETIONS);
  });
}

test('a part left open widens the bound to its options\' values, a lookup to the rows it may reach', () => {
  const target = { cells: { '0_E2': '穿透4', '0_F2': '女武神', '0_G2': '武神普通攻击' }, world: '', dungeon: '' };
  const build = { cells: [['0_G4', '骑士头'], ['0_H4', '毁灭头盔'], ['0_I4', '抗性Ⅴ'], ['0_K3', 0]], pets: [], blessed: [] };
  const space = { parts: [{ options: [0, 1, 3].map((n) => ({ change: { cells: [['0_K3', n]], blessings: [], pets: [] } })) }] };
  const base = ctx.evaluateBuildOf(build, target);
  const bounds = ctx.makeBuildBounds(space, ['0_D71'], base);
  const get = ctx.abstractBuildCells(bounds, base, [0]);
  const values = [0, 1, 3].map((n) => ctx.evaluateBuildOf({ ...build, cells: build.cells.concat([['0_K3', n]]) }, target).get('0_D71'));
  assert.deepEqual(plain(get('0_K3').s), [0, 1, 3]);
  assert.deepEqual(plain(get('0_D71').s).sort(), [...new Set(values)].sort(), 'the tier gap\'s factor takes exactly its rows');
});
