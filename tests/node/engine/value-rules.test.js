// Value rules of formulas: arithmetic conversion, the text-joining sum, "x or 0" and "x or ''".
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadEngine } = require('./fixture');

const ctx = loadEngine();

test('arithmetic conversion tells empty, the empty text, numeric text and other text apart', () => {
  const cases = [
    [undefined, NaN],
    ['', 0],
    ['1', 1],
    [' 2.5 ', 2.5],
    ['\t-3\n', -3],
    ['+4', 4],
    ['.5', 0.5],
    ['5.', 5],
    ['1e3', 1000],
    ['1.5E-2', 0.015],
    ['0x10', NaN],
    ['0b1', NaN],
    ['Infinity', NaN],
    ['NaN', NaN],
    ['1,000', NaN],
    ['12abc', NaN],
    ['abc', NaN],
    [' ', NaN],
    ['.', NaN],
    ['-', NaN],
    [47, 47],
    [Infinity, Infinity],
    [-0.25, -0.25],
  ];
  for (const [value, expected] of cases) {
    ctx.v = value;
    assert.ok(Object.is(ctx.run('toNum(v)'), expected), `toNum(${JSON.stringify(value)}) should be ${expected}`);
  }
});

test('empty and the empty text behave differently in arithmetic', () => {
  assert.ok(Number.isNaN(ctx.run("toNum(reg.get('0_E2')) + 1")));
  assert.equal(ctx.run("toNum('') + 1"), 1);
});

test('a sum with a text operand joins texts, numbers in their shortest decimal form', () => {
  const cases = [
    [[47, '~', 52], '47~52'],
    [['嫦娥', 12], '嫦娥12'],
    [[0.5, 'x'], '0.5x'],
    [[0.1 + 0.2, ''], '0.30000000000000004'],
    [['', 3], '3'],
    [['希尔芙', undefined], '希尔芙'],
    [[1, 2], 3],
    [[1, '2'], '12'],
    [[undefined, 12], NaN],
  ];
  for (const [args, expected] of cases) {
    ctx.args = args;
    assert.ok(Object.is(ctx.run('joinText(...args)'), expected), `joinText(${JSON.stringify(args)}) should be ${expected}`);
  }
});

test('"x or 0" and "x or \'\'" replace empty, 0, NaN and the empty text only', () => {
  const cases = [
    [undefined, 0, ''],
    [0, 0, ''],
    [NaN, 0, ''],
    ['', 0, ''],
    [3, 3, 3],
    [-1, -1, -1],
    ['长剑', '长剑', '长剑'],
    ['0', '0', '0'],
  ];
  for (const [value, zero, empty] of cases) {
    ctx.v = value;
    assert.ok(Object.is(ctx.run('orZero(v)'), zero), `orZero(${value})`);
    assert.ok(Object.is(ctx.run('orEmpty(v)'), empty), `orEmpty(${value})`);
  }
});

test('equality against a literal is exact: the text "1" is not the number 1, but counts as 1 in arithmetic', () => {
  ctx.run("reg.set('0_Q1', '1')");
  assert.equal(ctx.run("reg.get('0_Q1') === 1"), false);
  assert.equal(ctx.run("toNum(reg.get('0_Q1')) * 3"), 3);
  assert.equal(ctx.run("reg.get('0_NEVER') === ''"), false);
});

test('rounding down goes toward negative infinity', () => {
  assert.equal(ctx.run('Math.floor(-2.5)'), -3);
  assert.equal(ctx.run('Math.floor(2.5)'), 2);
});
