// The assembled document: encoding, line ends and the six script blocks in load order.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { assemblePage } = require('../../tools/assemble-page');

test('the page starts with the UTF-8 byte-order mark and ends with CR LF after </html>', () => {
  const bytes = assemblePage();
  assert.deepStrictEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
  assert.strictEqual(bytes.subarray(-9).toString('latin1'), '</html>\r\n');
});

test('every line ends with CR LF and no bare LF or CR remains', () => {
  const text = assemblePage().toString('utf8');
  assert.strictEqual(/\r(?!\n)/.test(text), false, 'bare CR');
  assert.strictEqual(/(?<!\r)\n/.test(text), false, 'bare LF');
});

test('the six script blocks stand in load order, each with its id', () => {
  const text = assemblePage().toString('utf8');
  const ids = [...text.matchAll(/<script id="([\w-]+)">/g)].map((m) => m[1]);
  assert.deepStrictEqual(ids, ['game-data', 'boss-data', 'pet-data', 'formulas', 'engine', 'app']);
});
