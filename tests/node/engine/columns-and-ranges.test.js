// Column letters and numbers, range expansion and the range sum.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadEngine } = require('./fixture');

const ctx = loadEngine();

test('column letters convert to zero-based numbers and back', () => {
  const cases = [['A', 0], ['B', 1], ['Z', 25], ['AA', 26], ['AL', 37], ['AZ', 51], ['BA', 52], ['ZZ', 701], ['AAA', 702]];
  for (const [letters, num] of cases) {
    ctx.l = letters;
    ctx.n = num;
    assert.equal(ctx.run('colLetterToNum(l)'), num, letters);
    assert.equal(ctx.run('numToColLetter(n)'), letters, String(num));
  }
  for (let n = 0; n < 1000; n++) {
    ctx.n = n;
    assert.equal(ctx.run('colLetterToNum(numToColLetter(n))'), n);
  }
});

test('a range expands row by row, crossing from Z to AA in column order', () => {
  assert.equal(ctx.run("expandRangeKeys('3_Y1', '3_AB2').join()"), '3_Y1,3_Z1,3_AA1,3_AB1,3_Y2,3_Z2,3_AA2,3_AB2');
  assert.equal(ctx.run("expandRangeKeys('0_G51', '0_G64').length"), 14);
  assert.equal(ctx.run("expandRangeKeys('0_G9', '0_G11').join()"), '0_G9,0_G10,0_G11');
});

test('range expansions are cached under "first,last" and shared with the range sum', () => {
  const c = loadEngine({ formulas: '' });
  assert.equal(c.run("RANGESUM_KEY_CACHE['0_G51,0_G64']"), undefined);
  c.run("rangeSum('0_G51', '0_G64')");
  assert.equal(c.run("RANGESUM_KEY_CACHE['0_G51,0_G64'] === expandRangeKeys('0_G51', '0_G64')"), true);
});

test('ids that do not parse give an empty range and a sum of 0', () => {
  for (const [a, b] of [['0_PET_HP', '0_G2'], ['0_g1', '0_G2'], ['G1', 'G2'], ['0_G1', '']]) {
    ctx.a = a;
    ctx.b = b;
    assert.equal(ctx.run('expandRangeKeys(a, b).length'), 0, `${a}:${b}`);
    assert.equal(ctx.run('rangeSum(a, b)'), 0, `${a}:${b}`);
  }
});

test('the range sum adds numbers and numeric text; empty, other text and NaN add 0', () => {
  // 0_G51 = 5, 0_G52 = '7', 0_G53 = 'abc', 0_G64 = 1, the rest empty.
  assert.equal(ctx.run("rangeSum('0_G51', '0_G64')"), 13);
  ctx.run("reg.set('0_G54', NaN); reg.set('0_G55', ''); reg.set('0_G56', ' 2 ')");
  assert.equal(ctx.run("rangeSum('0_G51', '0_G64')"), 15);
});

test('the range sum always reads the main registry', () => {
  const c = loadEngine({ formulas: '' });
  c.run("globalThis.other = new CellRegistry(); other.set('0_G51', 1000)");
  assert.equal(c.run("rangeSum('0_G51', '0_G64')"), 13);
});
