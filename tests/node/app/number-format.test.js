// Display format of result numbers: the page's own grouping of whole numbers gives exactly what the
// Chinese-locale format gives, and the locale format is only made when a number needs it.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { loadPage } = require('../../helpers/page-context');

// The format file alone, with an Intl whose NumberFormat counts how often one is made.
function loadFormat() {
  const made = [];
  const CountingIntl = {
    NumberFormat: function NumberFormat(locale, options) {
      made.push([locale, options]);
      return new Intl.NumberFormat(locale, options);
    },
  };
  const ctx = loadPage({ blocks: [], globals: { Intl: CountingIntl }, scripts: [{ file: 'page/app/60-results/00-format.js' }] });
  return { ctx, made };
}

const LOCALE = new Intl.NumberFormat('zh-CN', { maximumFractionDigits: 0 });

test('whole numbers are grouped by threes exactly as the locale format groups them', () => {
  const { ctx } = loadFormat();
  const cases = [
    0, 7, -7, 12, 999, 1000, -1000, 1001, 12345, 123456, 1234567, -1234567, 100000000, 987654321012,
    -9876543210, 2 ** 53 - 1, -(2 ** 53 - 1),
  ];
  for (const n of cases) assert.strictEqual(ctx.formatGroupedInteger(n), LOCALE.format(n), `for ${n}`);
});

test('numbers outside the whole range still read as the locale writes them', () => {
  const { ctx } = loadFormat();
  for (const n of [2 ** 53, -(2 ** 53), 1e21, -1e25, 1.5, -2.5, 0.4, 1234.5678, -0, Infinity, -Infinity, NaN]) {
    assert.strictEqual(ctx.formatGroupedInteger(n), LOCALE.format(n), `for ${n}`);
  }
});

test('no locale format is made at load, nor for whole numbers; one is made for the first other number and kept', () => {
  const { ctx, made } = loadFormat();
  assert.strictEqual(made.length, 0, 'loading the format makes none');
  assert.deepStrictEqual([ctx.formatDisplayValue(1234567.4), ctx.formatDisplayValue(-2.5), ctx.formatDisplayValue('3层')], ['1,234,567', '-2', '3层']);
  assert.strictEqual(made.length, 0, 'rounded display values are whole');
  assert.strictEqual(ctx.formatGroupedInteger(0.5), LOCALE.format(0.5));
  assert.strictEqual(ctx.formatGroupedInteger(2 ** 60), LOCALE.format(2 ** 60));
  assert.deepStrictEqual(made.map((m) => m[0]), ['zh-CN'], 'one format, made once');
  const lazy = ctx.lazyNumberFormat({ maximumFractionDigits: 3 });
  assert.strictEqual(lazy.format(1234.56789), '1,234.568');
  assert.deepStrictEqual(made[1], ['zh-CN', { maximumFractionDigits: 3 }]);
});
