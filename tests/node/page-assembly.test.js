// The assembled document: encoding, line ends and the six script blocks in load order.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { assemblePage, expand } = require('../../tools/assemble-page');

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

test('directives in a skeleton saved with CR LF line ends are still expanded', () => {
  const blocks = new Map([['engine', { source: 'var reg = null;\n' }]]);
  const html = expand('<body>\r\n<!-- @script engine -->\r\n</body>\r\n', blocks);
  assert.strictEqual(html, '<body>\n<script id="engine">\nvar reg = null;\n</script>\n</body>\n');
});

test('a script block whose text would close its own element is refused', () => {
  const blocks = new Map([['app', { source: "const tail = '</SCRIPT>';\n" }]]);
  assert.throws(() => expand('<!-- @script app -->\n', blocks), /script block app contains "<\/script"/);
});

test('the version of package.json stands in the footer, the help and the app block, with no placeholder left', () => {
  const { version } = require('../../package.json');
  const text = assemblePage().toString('utf8');
  assert.match(version, /^\d+\.\d+\.\d+$/);
  assert.strictEqual(text.includes('@VERSION@'), false);
  assert.match(text, new RegExp('<footer>计算器' + version.replace(/\./g, '\\.') + ' · '));
  assert.ok(text.includes('开发：砾晶计算器维护组 · 计算器' + version), 'help');
  assert.ok(text.includes('var APP_VERSION = "' + version + '";'), 'app block');
  assert.strictEqual(expand('<p>v@VERSION@, @VERSION@</p>\n', new Map()), '<p>v' + version + ', ' + version + '</p>\n');
});
