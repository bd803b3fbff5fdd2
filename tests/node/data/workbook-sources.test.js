// Readers of the editable workbook sources and the interpolation rule of the spirit rows: a
// malformed line is reported with its file and line, provisional cells are marked as such.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { readBlocks, readCellList } = require('../../../tools/data/workbook/source-files');
const { buildSpiritSheet, interpolate } = require('../../../tools/data/workbook/spirit-sheet');
const { isDecimalText, workbookValue } = require('../../../tools/data/workbook/cells');

function withFile(text, fn) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'workbook-src-'));
  const file = path.join(dir, 'block.tsv');
  fs.writeFileSync(file, text);
  try {
    return fn(file);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

test('a block lists its present cells; empty fields are blank cells', () => {
  const cells = withFile('# note\n[E83:G84] debuffs\nrow\tE\tF\tG\n83\t请选择\t1\t1\n84\t魔法易伤10（女仆）\t\t1\n', readBlocks);
  assert.deepStrictEqual(cells.map((c) => [c.ref, c.text]), [['E83', '请选择'], ['F83', '1'], ['G83', '1'], ['E84', '魔法易伤10（女仆）'], ['G84', '1']]);
});

test('malformed blocks fail with the file and line', () => {
  const cases = [
    ['row\tA\n1\tx\n', /block\.tsv:1: a line outside any \[block\]/],
    ['[t]\nrow\ta\n', /block\.tsv:2: a block starts with "row"/],
    ['[t]\nrow\tA\n01\tx\n', /block\.tsv:3: bad row number "01"/],
    ['[t]\nrow\tA\n1\tx\ty\n', /block\.tsv:3: more fields than the block has columns/],
    ['[t]\nrow\tA\n1\t x\n', /block\.tsv:3: surrounding white space/],
  ];
  for (const [text, pattern] of cases) assert.throws(() => withFile(text, readBlocks), pattern);
});

test('cell lists accept only a cell, a value and an optional "provisional"', () => {
  const ok = withFile('cell\tvalue\tstatus\nB4\t锋利\nJ17\t尼伯龙根阵营\tprovisional\n', readCellList);
  assert.deepStrictEqual(ok.map((c) => [c.ref, c.text, c.provisional]), [['B4', '锋利', false], ['J17', '尼伯龙根阵营', true]]);
  assert.throws(() => withFile('cell\tvalue\n', readCellList), /expected the header/);
  assert.throws(() => withFile('cell\tvalue\tstatus\nb4\tx\n', readCellList), /:2: bad cell "b4"/);
  assert.throws(() => withFile('cell\tvalue\tstatus\nB4\t\n', readCellList), /:2: empty value/);
  assert.throws(() => withFile('cell\tvalue\tstatus\nB4\tx\tguess\n', readCellList), /:2: bad status "guess"/);
});

test('only shortest decimal texts become numbers', () => {
  const cases = [['16', 16], ['0.3', 0.3], ['-1.5', -1.5], ['0', 0], ['1.10', '1.10'], ['07', '07'], ['1e3', '1e3'], ['+2', '+2'], ['穿透4', '穿透4'], ['1.4', 1.4]];
  for (const [text, value] of cases) assert.strictEqual(workbookValue(text), value, text);
  assert.strictEqual(isDecimalText('-0'), false);
});

test('interpolation is linear between known levels and rounds halves up', () => {
  const lo = { level: 1, text: '5' };
  const hi = { level: 50, text: '50' };
  assert.strictEqual(interpolate(lo, hi, 1), '5');
  assert.strictEqual(interpolate(lo, hi, 50), '50');
  assert.strictEqual(interpolate(lo, hi, 27), '29'); // 5 + 45 × 26 / 49 = 28.88
  assert.strictEqual(interpolate({ level: 1, text: '0' }, { level: 3, text: '1' }, 2), '1'); // 0.5 rounds up
  assert.strictEqual(interpolate({ level: 1, text: '0.5' }, { level: 2, text: '1.25' }, 1), '0.5');
  assert.strictEqual(interpolate({ level: 10, text: '1' }, { level: 20, text: '2' }, 15), '2'); // 1.5 → 2
  assert.strictEqual(interpolate({ level: 1, text: '6' }, { level: 50, text: '40' }, 25), '23'); // 22.65
});

test('the spirit sheet marks given cells as game values and every other stat as provisional', () => {
  const { cells, spirits } = buildSpiritSheet();
  assert.strictEqual(spirits.length, 18);
  const cell = (ref) => cells.get(ref);
  assert.deepStrictEqual(cell('D3'), { text: '5', provisional: false }); // 希尔芙1
  assert.deepStrictEqual(cell('N52'), { text: '40', provisional: false }); // 希尔芙50
  assert.strictEqual(cell('G52').provisional, true); // not given at 希尔芙50
  assert.strictEqual(cell('D27').provisional, true); // 希尔芙25, interpolated
  assert.strictEqual(cell('D53').provisional, true); // 凯兰崔尔1
  assert.deepStrictEqual(cell('E902'), { text: '120', provisional: false }); // 蜃50
  assert.strictEqual(cell('G902'), undefined); // blank in the workbook
  assert.strictEqual(cell('G901').provisional, true);
});
