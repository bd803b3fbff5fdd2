// Bar lengths shared by the charts and the small change bar of a choice: a value's share of its
// scale's longest bar, the direction of a change, and the markup of the small bar.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { loadPage } = require('../../helpers/page-context');

const page = loadPage({ blocks: [], scripts: [{ file: 'page/app/92-charts/00-bar-scale.js' }] });

test('a value\'s share of the longest bar, taken by size and never past the whole', () => {
  // [value, longest, share]
  const cases = [
    [50, 200, 0.25], [200, 200, 1], [-50, 200, 0.25], [50, -200, 0.25], [0, 200, 0],
    [300, 200, 1], // a value beyond its scale fills the bar, not more
    [5, 0, 0], [NaN, 10, 0], [Infinity, 10, 0], [5, Infinity, 0], [5, NaN, 0],
  ];
  for (const [value, max, share] of cases) assert.strictEqual(page.barFraction(value, max), share, `${value} of ${max}`);
});

test('the longest bar of a list counts finite values by size', () => {
  const cases = [[[3, -7, 5], 7], [[], 0], [[NaN, Infinity, -Infinity], 0], [[-2, NaN, 1], 2], [[0, 0], 0]];
  for (const [values, max] of cases) assert.strictEqual(page.barScaleMax(values), max, JSON.stringify(values));
});

test('a change points up, down or nowhere', () => {
  const cases = [[0.01, 'up'], [-3, 'down'], [0, 'flat'], [-0, 'flat'], [NaN, 'flat']];
  for (const [value, direction] of cases) assert.strictEqual(page.barDirection(value), direction, String(value));
});

test('the small bar of a tile grows by its change on the scale of its neighbours', () => {
  const changes = [120, -30, 0, 60];
  const max = page.barScaleMax(changes);
  const bars = changes.map((c) => page.barPieceHtml(c, max));
  const parse = (html) => {
    const m = /^<span class="bar-piece (\w+)" style="--f:([0-9.]+)" aria-hidden="true"><span class="bar-piece-fill"><\/span><\/span>$/.exec(html);
    assert.ok(m, html);
    return [m[1], Number(m[2])];
  };
  assert.deepStrictEqual(bars.map(parse), [['up', 1], ['down', 0.25], ['flat', 0], ['up', 0.5]]);
  // A fraction is written with four decimals at most.
  assert.deepStrictEqual(parse(page.barPieceHtml(1, 3)), ['up', 0.3333]);
});
