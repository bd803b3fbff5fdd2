// The best-build search on the real workbook: a space small enough to search whole gives exactly
// the best builds that evaluating every build afresh gives, for goals of either direction; a large
// space's best found holds true values of distinct builds; a stop request ends it.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../../helpers/page-context');

const TARGET = { cells: { '0_E2': '穿透4', '0_F2': '女武神', '0_G2': '武神普通攻击' }, world: '', dungeon: '' };
const BASE = [['0_G4', '骑士头'], ['0_H4', '毁灭头盔'], ['0_I4', '抗性Ⅴ'], ['0_G8', '剑盾主'], ['0_H8', '毁灭长剑'],
  ['0_I8', '锋利Ⅵ'], ['0_E7', '嫦娥'], ['0_E8', 12], ['0_E3', ''], ['0_K7', '']];

const cellsOption = (cells, blessings = []) => ({ change: { cells, blessings, pets: [] } });
// Parts as the page describes them: option 0 writes the base's own values, every option sets its
// part whole (the helmet's blessing included).
const SPACE = {
  parts: [
    { options: [
      cellsOption([['0_G8', '剑盾主'], ['0_H8', '毁灭长剑'], ['0_I8', '锋利Ⅵ']]),
      cellsOption([['0_G8', '剑盾主'], ['0_H8', '断浪短剑'], ['0_I8', '锋利Ⅸ']]),
      cellsOption([['0_G8', '剑盾主'], ['0_H8', '传说之剑Ⅴ阶'], ['0_I8', '锋利Ⅶ']]),
      cellsOption([['0_G8', '剑盾主'], ['0_H8', '亚玟长剑'], ['0_I8', '锋利Ⅶ']]),
      cellsOption([['0_G8', '龙骑主'], ['0_H8', '断浪龙枪'], ['0_I8', '锋利Ⅷ']]),
    ] },
    { options: [
      cellsOption([['0_G4', '骑士头'], ['0_H4', '毁灭头盔'], ['0_I4', '抗性Ⅴ']], [['0_H4', true]]),
      cellsOption([['0_G4', '骑士头'], ['0_H4', '毁灭头盔'], ['0_I4', '护甲Ⅷ']], [['0_H4', false]]),
      cellsOption([['0_G4', '骑士头'], ['0_H4', '断浪头盔'], ['0_I4', '抗性Ⅸ']], [['0_H4', true]]),
      cellsOption([['0_G4', '法师头'], ['0_H4', '唤潮兜帽'], ['0_I4', '抗性Ⅶ']], [['0_H4', false]]),
      cellsOption([['0_G4', '骑士头'], ['0_H4', '亚玟头盔'], ['0_I4', '护甲Ⅶ']], [['0_H4', false]]),
    ] },
    { options: ['', '锋利Ⅲ', '锋利Ⅵ', '锋利Ⅸ'].map((v) => cellsOption([['0_E3', v]])) },
    { options: [cellsOption([['0_E7', '嫦娥']]), cellsOption([['0_E7', '敖烈']]), cellsOption([['0_E7', '辉夜姬']])] },
  ],
};

const GOALS = [
  ['damage taken', { cells: [['0_M12', 1], ['0_M13', 1], ['0_M14', 1]], lower: true }],
  ['a weighted sum of skills', { cells: [['1_D1', 1], ['1_D4', 2.5], ['1_H1', 0.5]], lower: false }],
  ['an attribute', { cells: [['0_C3', 1]], lower: false }],
];

function model() {
  return loadPage();
}

function baseBuild(blessed = ['0_H4']) {
  return { cells: BASE, pets: ['小水灵'], blessed };
}

// Every build of the space evaluated afresh: [choice, value] in enumeration order.
function everyBuild(ctx, space, goal) {
  const out = [];
  const walk = (choice) => {
    if (choice.length === space.parts.length) {
      const cells = new Map(BASE);
      let blessed = new Set(['0_H4']);
      choice.forEach((i, p) => {
        const { change } = space.parts[p].options[i];
        for (const [id, v] of change.cells) cells.set(id, v);
        for (const [slot, on] of change.blessings) on ? blessed.add(slot) : blessed.delete(slot);
      });
      const evaluated = ctx.evaluateBuildOf({ cells: Array.from(cells), pets: ['小水灵'], blessed: Array.from(blessed) }, TARGET);
      out.push([choice, ctx.goalValue(evaluated, goal)]);
      return;
    }
    space.parts[choice.length].options.forEach((_, i) => walk(choice.concat(i)));
  };
  walk([]);
  return out;
}

test('a space searched whole gives the best builds evaluating every build afresh gives, for every goal', () => {
  const ctx = model();
  const base = ctx.evaluateBuildOf(baseBuild(), TARGET);
  for (const [name, goal] of GOALS) {
    const all = everyBuild(ctx, SPACE, goal);
    const byChoice = new Map(all.map(([choice, value]) => [choice.join(','), value]));
    const values = all.map(([, v]) => v).sort((a, b) => (goal.lower ? a - b : b - a));
    const found = ctx.searchBuilds(base, SPACE, goal);
    assert.equal(found.proven, true, name);
    assert.equal(found.size, all.length, name);
    assert.deepEqual(Array.from(found.results, (r) => r.value), values.slice(0, 10), name);
    for (const r of found.results) assert.equal(r.value, byChoice.get(r.choice.join(',')), `${name}: ${r.choice}`);
    assert.equal(new Set(found.results.map((r) => r.choice.join(','))).size, found.results.length, `${name}: distinct`);
    assert.ok(values[0] !== values[values.length - 1], `${name}: the space's builds differ in the goal`);
    assert.ok(found.searched <= found.size, name);
  }
});

test('options the goal cannot tell apart are tried once, and their builds still all come out', () => {
  const ctx = model();
  const base = ctx.evaluateBuildOf(baseBuild(), TARGET);
  // The melee food buff moves no damage the boss deals: for damage taken its four options are one.
  const goal = GOALS[0][1];
  const reduced = ctx.reduceSearchSpace(base, SPACE, goal);
  assert.deepEqual(JSON.parse(JSON.stringify(reduced.groups[2])), [[0, 1, 2, 3]]);
  const found = ctx.searchBuilds(base, SPACE, goal);
  assert.ok(found.searched * 4 <= found.size);
  // Each group's members share the goal value when evaluated afresh in every build of the others.
  const all = new Map(everyBuild(ctx, SPACE, goal).map(([choice, value]) => [choice.join(','), value]));
  for (const [choice, value] of all) {
    const [a, b, , d] = choice.split(',');
    const groupOf = (p, i) => reduced.groups[p].find((g) => g.includes(Number(i)))[0];
    const rep = [groupOf(0, a), groupOf(1, b), 0, groupOf(3, d)].join(',');
    assert.equal(value, all.get(rep), choice);
  }
  // For a skill's damage the melee buff counts, and its options stay apart.
  assert.equal(ctx.reduceSearchSpace(base, SPACE, GOALS[1][1]).groups[2].length, 4);
});

test('a space judged whole after a first local search gives the same best builds, proven', () => {
  const ctx = model();
  const base = ctx.evaluateBuildOf(baseBuild(), TARGET);
  for (const [name, goal] of GOALS) {
    const whole = ctx.searchBuilds(base, SPACE, goal);
    const warmed = ctx.searchBuilds(base, SPACE, goal, { exhaustiveLimit: 2 });
    assert.equal(warmed.exhaustive, false, name);
    assert.equal(warmed.proven, true, name);
    assert.deepEqual(Array.from(warmed.results, (r) => r.value), Array.from(whole.results, (r) => r.value), name);
    // A time limit that has run out leaves it unproven.
    const late = ctx.searchBuilds(base, SPACE, goal, { exhaustiveLimit: 2, timeLimitMs: 1e-9 });
    assert.equal(late.proven, false, name);
    assert.equal(late.settled, false, name);
  }
});

test('a space too large to search whole gives true values of distinct builds, best first, and says it is not proven', () => {
  const ctx = model();
  const base = ctx.evaluateBuildOf(baseBuild(), TARGET);
  for (const [name, goal] of GOALS) {
    const all = everyBuild(ctx, SPACE, goal);
    const byChoice = new Map(all.map(([choice, value]) => [choice.join(','), value]));
    const found = ctx.searchBuilds(base, SPACE, goal, { exhaustiveLimit: 2, proveLimit: 2, stallRestarts: 8, seed: 7 });
    assert.equal(found.proven, false, name);
    assert.equal(found.exhaustive, false, name);
    assert.equal(found.results.length, 10, name);
    assert.equal(new Set(found.results.map((r) => r.choice.join(','))).size, 10, `${name}: distinct`);
    for (const r of found.results) assert.equal(r.value, byChoice.get(r.choice.join(',')), `${name}: ${r.choice}`);
    for (let i = 1; i < found.results.length; i++) {
      assert.ok(!ctx.goalPrefers(found.results[i].value, found.results[i - 1].value, goal), `${name}: best first`);
    }
    assert.ok(!ctx.goalPrefers(byChoice.get('0,0,0,0'), found.results[0].value, goal), `${name}: never worse than the build as it is`);
  }
});

test('a large search stops when asked, with what it found so far, and reports progress on the way', () => {
  const ctx = model();
  const base = ctx.evaluateBuildOf(baseBuild(), TARGET);
  const goal = GOALS[1][1];
  let calls = 0;
  const reports = [];
  const found = ctx.searchBuilds(base, SPACE, goal, {
    exhaustiveLimit: 2, proveLimit: 2, stallRestarts: 1e9, progressMs: 0,
    shouldStop: () => ++calls > 40,
    onProgress: (p) => reports.push(p),
  });
  assert.equal(found.proven, false);
  assert.equal(found.settled, false);
  assert.ok(found.results.length > 0);
  assert.ok(reports.length > 1);
  const last = reports[reports.length - 1];
  assert.equal(last.evaluated, found.evaluated);
  assert.equal(last.best, found.results[0].value);
  assert.deepEqual(Array.from(last.results, (r) => r.value), Array.from(found.results, (r) => r.value));
  for (let i = 1; i < reports.length; i++) assert.ok(reports[i].evaluated >= reports[i - 1].evaluated);
});

test('a change rerunning only what the goal reads gives every cell the goal is computed from exactly', () => {
  const ctx = model();
  const base = ctx.evaluateBuildOf(baseBuild(), TARGET);
  for (const [name, goal] of GOALS) {
    const ids = goal.cells.map(([id]) => id);
    const only = ctx.formulaMaskOf(ids);
    // The mask is by position in the evaluation order.
    const covered = ctx.run('_formulaOrder().formulas').filter((f, p) => only[p] === 1).map((f) => f.id);
    for (const id of ids) assert.ok(covered.includes(id), `${name}: ${id} is computed`);
    assert.ok(covered.length > ids.length && covered.length < ctx.ALL_FORMULAS.length, `${name}: ${covered.length} formulas`);
    // Two steps, as the search takes them: a change of a narrowed evaluation.
    for (const first of SPACE.parts[0].options) {
      const narrowed = ctx.evaluateBuildChange(base, first.change, only);
      const full = ctx.evaluateBuildChange(base, first.change);
      for (const second of SPACE.parts[1].options) {
        const a = ctx.evaluateBuildChange(narrowed, second.change, only);
        const b = ctx.evaluateBuildChange(full, second.change);
        for (const id of covered) assert.ok(Object.is(a.get(id), b.get(id)), `${name}: ${id}`);
      }
    }
  }
});

test('the best list keeps distinct builds best first, the first of equal values ahead', () => {
  const ctx = model();
  const list = ctx.makeBestList(3, { lower: false });
  const offers = [[[0], 5, true], [[1], 7, true], [[0], 5, false], [[2], 5, true], [[3], 1, false], [[4], 9, true], [[5], 5, false]];
  for (const [choice, value, kept] of offers) assert.equal(list.offer(choice, value), kept, `${choice} ${value}`);
  assert.deepEqual(JSON.parse(JSON.stringify(list.entries.map((e) => [e.choice[0], e.value]))), [[4, 9], [1, 7], [0, 5]]);
  assert.throws(() => ctx.searchBuilds(null, { parts: [{ options: [] }] }, { cells: [], lower: false }), /no build/);
});
