// Why B differs from A, on the real workbook: the shares of the changed parts add up to B − A for
// random pairs and every focus and goal, exactly computed or sampled; swapping A and B negates
// every share; a part the number never reads gets 0; two parts that only work together share
// what they do together; the sampled shares stay within their stated bounds of the exact ones.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { attributionModel, pairWithParts, randomBuild, TARGET } = require('../../helpers/attribution-pairs');
const { seededRandom } = require('../../helpers/seeded-random');

const ctx = attributionModel();
const FOCUS_KEYS = Object.keys(ctx.FOCUS_DEFINITIONS);
const GOALS = [
  ['a weighted sum of skills', { cells: [['1_D1', 1], ['1_D4', 2.5], ['1_H1', 0.5]], lower: false }],
  ['a skill cell', '1_D4'],
];
const MEASURES = FOCUS_KEYS.map((key) => [key, key]).concat(GOALS);

const explain = (a, b, measure, options = {}) => ctx.explainRecordDifference(a, b, measure, { target: TARGET, ...options });
const measureOf = (record, measure) => ctx.attributionMeasure(measure).value(ctx.evaluateBuildRecord(record, TARGET));

// Rounding of sums of shares: a few ulps of the largest value the shares are made from.
function assertSums(result, what) {
  const sum = result.rows.reduce((s, row) => s + row.contribution, 0);
  const tolerance = 1e-9 * Math.max(1, Math.abs(result.from), Math.abs(result.to));
  assert.ok(Math.abs(sum - result.total) <= tolerance, `${what}: shares add to ${sum}, the difference is ${result.total}`);
}

function byKey(result) {
  return new Map(result.rows.map((row) => [row.key, row]));
}

test('shares add up to B − A for random pairs and every focus and goal, exact and sampled', () => {
  const random = seededRandom(30);
  for (let pair = 0; pair < 6; pair++) {
    const [a, b] = pair < 4 ? pairWithParts(ctx, random, 1 + random.int(7)) : [randomBuild(random), randomBuild(random)];
    for (const [name, measure] of MEASURES) {
      const result = explain(a, b, measure);
      const what = `pair ${pair}, ${name}`;
      // The ends are the two builds evaluated afresh.
      assert.equal(result.from, measureOf(a, measure), what);
      assert.equal(result.to, measureOf(b, measure), what);
      assert.equal(result.total, result.to - result.from, what);
      assertSums(result, what);
      for (let i = 1; i < result.rows.length; i++) {
        assert.ok(Math.abs(result.rows[i - 1].contribution) >= Math.abs(result.rows[i].contribution), `${what}: largest share first`);
      }
    }
  }
  // A pair differing in every part is sampled past the exact limit, and still adds up.
  const [a, b] = [randomBuild(random), randomBuild(random)];
  const sampled = explain(a, b, 'bossSkill', { keepIdle: true, sampleFlips: 1200 });
  assert.ok(sampled.rows.length > ctx.ATTRIBUTION_EXACT_LIMIT && sampled.exact === false, 'sampled past the limit');
  assertSums(sampled, 'sampled');
});

test('swapping A and B negates every share, exact and sampled', () => {
  const random = seededRandom(31);
  for (const [count, options] of [[5, {}], [9, { exactLimit: 3, sampleFlips: 600 }]]) {
    const [a, b] = pairWithParts(ctx, random, count);
    for (const measure of ['bossSkill', '0_C3', '1_D4']) {
      const there = explain(a, b, measure, { keepIdle: true, ...options });
      const back = byKey(explain(b, a, measure, { keepIdle: true, ...options }));
      assert.equal(back.size, there.rows.length);
      const tolerance = 1e-9 * Math.max(1, Math.abs(there.from), Math.abs(there.to));
      for (const row of there.rows) {
        const other = back.get(row.key);
        assert.ok(Math.abs(row.contribution + other.contribution) <= tolerance, `${measure} ${row.key}: ${row.contribution} vs ${other.contribution}`);
        assert.deepEqual([other.from, other.to], [row.to, row.from]);
      }
    }
  }
});

// The cells a measure can read, through the formulas, by the workbook's own read sets.
function readsOf(measureCells) {
  const reach = new Set(measureCells);
  const queue = measureCells.slice();
  while (queue.length) for (const id of ctx.FORMULA_DEPS[queue.pop()] || []) if (!reach.has(id)) reach.add(id) && queue.push(id);
  return reach;
}

test('a part that changes nothing the number reads contributes 0, when evaluated or settled unread', () => {
  const a = { '0_G8': '剑盾主', '0_H8': '断浪短剑', '0_I8': '锋利Ⅶ', '0_E70': '攻击类型' };
  // Flammable is a battle effect the damage table applies, and the potion and faction reach no
  // attribute: they differ, the HP card never reads them.
  const b = { ...a, '0_K21': '已触发', '0_K17': '虚无', '0_H8': '毁灭长剑' };
  const reach = readsOf(['0_C3']);
  for (const id of ['0_K21', '0_K17']) assert.ok(!reach.has(id), `${id} is read by HP`);
  for (const options of [{ keepIdle: true }, {}, { keepIdle: true, exactLimit: 1, sampleFlips: 300 }]) {
    const rows = byKey(explain(a, b, '0_C3', options));
    for (const key of ['cell:0_K21', 'cell:0_K17']) {
      assert.ok(rows.has(key), key);
      assert.ok(Object.is(rows.get(key).contribution, 0), `${key}: ${rows.get(key).contribution}`);
      assert.equal(rows.get(key).errorBound, 0);
    }
    assertSums(explain(a, b, '0_C3', options), 'dummy');
  }
  // Nothing changed: no part, no difference.
  const same = explain(a, { ...a }, 'bossSkill');
  assert.deepEqual([same.rows.length, same.total, same.evaluations], [0, 0, 1]);
});

test('two parts that work only together share what they do together, and a pair names it', () => {
  // The blessing counts only on a tier-7 or tier-8 armour: neither the item nor the blessing alone
  // gives the blessing's bonus.
  const a = { '0_G4': '骑士头', '0_H4': '骑士头盔', '0_I4': '抗性Ⅴ', '0_E70': '攻击类型' };
  const b = { ...a, '0_H4': '断浪头盔', __blessedSlots: ['0_H4'] };
  const result = explain(a, b, 'bossSkill');
  const rows = byKey(result);
  const item = rows.get('slot:头盔:item');
  const blessing = rows.get('blessings');
  assert.equal(blessing.alone, 0);
  assert.equal(result.interactions.length, 1);
  const [pair] = result.interactions;
  assert.deepEqual(Array.from(pair.parts).sort(), ['blessings', 'slot:头盔:item']);
  const withItem = measureOf({ ...a, '0_H4': '断浪头盔' }, 'bossSkill');
  const withBlessing = measureOf({ ...a, __blessedSlots: ['0_H4'] }, 'bossSkill');
  assert.equal(pair.share, result.to - withItem - withBlessing + result.from);
  assert.ok(pair.share !== 0);
  // Two parts: each gets what it does alone and half of what they do together.
  assert.equal(item.alone, withItem - result.from);
  assert.equal(item.contribution, item.alone + pair.share / 2);
  assert.equal(blessing.contribution, pair.share / 2);
  assert.equal(item.shared, pair.share / 2);
  assert.deepEqual([blessing.part, blessing.from, blessing.to], ['赐福', '无', '头盔']);
  assert.deepEqual([item.part, item.from, item.to], ['头盔装备', '骑士头盔 T2', '断浪头盔 T8']);
});

test('sampled shares lie within their error bounds of the exact shares', () => {
  const random = seededRandom(32);
  let checked = 0;
  for (let pair = 0; pair < 4; pair++) {
    const [a, b] = pairWithParts(ctx, random, 9);
    for (const measure of ['bossSkill', '0_C4', '1_D4']) {
      const exact = byKey(explain(a, b, measure, { keepIdle: true }));
      const sampled = explain(a, b, measure, { keepIdle: true, exactLimit: 4, sampleFlips: 2000 });
      assert.equal(sampled.exact, false);
      for (const row of sampled.rows) {
        const truth = exact.get(row.key).contribution;
        assert.ok(Number.isFinite(row.errorBound) && row.errorBound >= 0);
        assert.ok(Math.abs(row.contribution - truth) <= row.errorBound + 1e-9 * Math.max(1, Math.abs(sampled.from)),
          `${measure} ${row.key}: ${row.contribution} ± ${row.errorBound}, exact ${truth}`);
        checked++;
      }
    }
  }
  assert.ok(checked > 50);
});

test('a measure is a focus, a cell or a goal; anything else is refused', () => {
  assert.throws(() => ctx.attributionMeasure('no such'), { name: 'TypeError' });
  assert.throws(() => ctx.attributionMeasure(42), { name: 'TypeError' });
  assert.equal(ctx.attributionMeasure('bossSkill').lower, true);
  assert.deepEqual(Array.from(ctx.attributionMeasure({ cells: [['1_D1', 2]], lower: true }).cells), ['1_D1']);
});
