// The saved-build record reader of the model: every record, wherever it comes from, keeps only
// the saved cells with values their controls can hold, its pets by name and the known blessings; a record
// of which nothing is left is no build. Rules here are a small fixture of each kind.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { loadPage } = require('../../helpers/page-context');

const RULES = {
  cells: [
    ['0_E2', { choices: ['穿透4', '穿透5'] }],
    ['0_F2', { choices: ['女武神', '巨龙', '矮人首领'], within: { cell: '0_E2', lists: { 穿透4: ['女武神'], 穿透5: ['巨龙'] } } }],
    ['0_E3', { choices: ['锋利Ⅲ', '锋利Ⅳ'] }],
    ['0_E8', { choices: [1, 2, 30] }],
    ['0_K3', { number: [-40, 40] }],
    ['0_H8', { text: 50 }],
    ['0_G14', { derived: true }],
    ['0_E70', { fixed: '攻击类型' }],
    ['0_F3', { fixed: null }],
  ],
  pets: ['小火灵', '小水灵'],
  blessings: ['0_H4', '0_H5'],
};

const ctx = loadPage({ globals: { TextEncoder } }); // the browser's, which a text near the size limit is measured with
ctx.defineSavedCellRules(JSON.parse(JSON.stringify(RULES)));
// Results cross the VM boundary as JSON, so deepStrictEqual compares plain values.
const sanitize = (record) => JSON.parse(JSON.stringify(ctx.sanitizeStateRecord(record)));
const parse = (text) => JSON.parse(JSON.stringify(ctx.parseStateRecord(text)));

const CASES = [
  // [what, record, clean record (null: no build)]
  ['a full record comes back unchanged, in its key order',
    { '0_E70': '攻击类型', '0_E2': '穿透5', '0_F2': '巨龙', '0_E3': '锋利Ⅳ', '0_E8': 30, '0_K3': -2.5, '0_H8': '旧剑', '0_G14': 12.5,
      __selectedPets: ['小水灵', '小火灵'], __blessedSlots: ['0_H5'] },
    { '0_E70': '攻击类型', '0_E2': '穿透5', '0_F2': '巨龙', '0_E3': '锋利Ⅳ', '0_E8': 30, '0_K3': -2.5, '0_H8': '旧剑', '0_G14': 12.5,
      __selectedPets: ['小水灵', '小火灵'], __blessedSlots: ['0_H5'] }],
  ['data-sheet, formula and other-sheet cells and bonus cells are dropped',
    { '2_C10': 424242, '0_C3': 1e6, '1_D1': 5, '3_AF15': 1, '0_PET_HP': 99, '0_BLESS_ARMOR': 9, '0_E3': '锋利Ⅲ' },
    { '0_E3': '锋利Ⅲ' }],
  ['a cell no control writes keeps only the workbook value',
    { '0_E70': '近战', '0_F3': 7, '0_E3': '锋利Ⅲ' }, { '0_E3': '锋利Ⅲ' }],
  ['choices not offered are dropped, a choice spelled as text reads as the choice',
    { '0_E3': '锋利Ⅹ', '0_E8': '30', '0_E2': '穿透9' }, { '0_E8': 30 }],
  ['numbers out of range, numeric texts and infinities are dropped from a number input',
    { '0_K3': 41, '0_E3': '锋利Ⅲ' }, { '0_E3': '锋利Ⅲ' }],
  ['a number input keeps a number at either end of its range', { '0_K3': -40 }, { '0_K3': -40 }],
  ['a number input takes no text', { '0_K3': '3' }, null],
  ['an item longer than a sane name is dropped, one at the limit stays',
    { '0_H8': 'x'.repeat(51), '0_G14': 'y'.repeat(51) }, null],
  ['an item of 50 characters stays', { '0_H8': 'x'.repeat(50) }, { '0_H8': 'x'.repeat(50) }],
  ['a boss of another attack level is dropped', { '0_E2': '穿透4', '0_F2': '巨龙' }, { '0_E2': '穿透4' }],
  ['a boss without a level may be any boss', { '0_F2': '矮人首领' }, { '0_F2': '矮人首领' }],
  ['a boss of a level that is itself dropped may be any boss', { '0_E2': '穿透9', '0_F2': '矮人首领' }, { '0_F2': '矮人首领' }],
  ['empty texts, zeros, null, objects, lists and booleans are dropped',
    { '0_E3': '', '0_E8': 0, '0_H8': null, '0_G14': { a: 1 }, '0_E2': ['穿透4'], '0_F2': true, '0_K3': 2 }, { '0_K3': 2 }],
  ['unknown pets stay as names; repeats, empty and over-long names, names objects answer to and unknown blessings are dropped',
    { __selectedPets: ['小火灵', 'constructor', '__proto__', '不存在', '小火灵', '', 'p'.repeat(51), 'q'.repeat(50), 'toString'],
      __blessedSlots: ['0_H4', '0_H8', '0_H4'] },
    { __selectedPets: ['小火灵', '不存在', 'q'.repeat(50)], __blessedSlots: ['0_H4'] }],
  ['a pet name is kept as plain text, markup and all', { __selectedPets: ['<img src=x onerror=alert(1)>'] },
    { __selectedPets: ['<img src=x onerror=alert(1)>'] }],
  ['a list holding anything but texts is dropped whole', { __selectedPets: ['小火灵', 7], '0_E3': '锋利Ⅲ' }, { '0_E3': '锋利Ⅲ' }],
  ['empty lists beside a cell stay', { '0_E70': '攻击类型', __selectedPets: [], __blessedSlots: [] },
    { '0_E70': '攻击类型', __selectedPets: [], __blessedSlots: [] }],
  ['"__meta" and unknown double-underscore keys are dropped', { __meta: { preset: 2 }, __evil: 1, '0_E3': '锋利Ⅲ' }, { '0_E3': '锋利Ⅲ' }],
  ['an empty object is no build', {}, null],
  ['only unknown keys are no build', { foo: 1, bar: 'x', __evil: [] }, null],
  ['a build nested under another key is no build', { build: { '0_E3': '锋利Ⅲ', __selectedPets: ['小火灵'] } }, null],
  ['wrong types in every field are no build',
    { '0_E3': 5, '0_E8': '五十', '0_K3': '3', '0_H8': 12, __selectedPets: '小火灵', __blessedSlots: { '0_H4': true } }, null],
  ['empty lists alone are no build', { __selectedPets: [], __blessedSlots: [] }, null],
  ['unknown blessings alone are no build', { __selectedPets: [], __blessedSlots: ['0_H9'] }, null],
  ['a pet the compendium does not know is a build of its own', { __selectedPets: ['新跟宠'], __blessedSlots: ['0_H9'] },
    { __selectedPets: ['新跟宠'], __blessedSlots: [] }],
  ['a list is no build', [{ '0_E3': '锋利Ⅲ' }], null],
  ['null is no build', null, null],
  ['a text is no build', '锋利Ⅲ', null],
];

test('a record keeps exactly the saved cells its controls can hold, its pet names and the known blessings', () => {
  for (const [what, record, expected] of CASES) {
    assert.deepStrictEqual(sanitize(record), expected, what);
    if (expected) assert.deepStrictEqual(Object.keys(sanitize(record)), Object.keys(expected), what + ': key order');
  }
});

test('a record cleaned once comes back unchanged', () => {
  for (const [what, record, expected] of CASES) {
    if (expected) assert.strictEqual(JSON.stringify(ctx.sanitizeStateRecord(expected)), JSON.stringify(expected), what);
  }
});

test('a key "__proto__" of a parsed text stays a key that is dropped; no prototype is touched', () => {
  const clean = parse('{"__proto__": {"polluted": 1}, "0_E3": "锋利Ⅲ", "constructor": {"prototype": {"polluted": 1}}}');
  assert.deepStrictEqual(clean, { '0_E3': '锋利Ⅲ' });
  assert.strictEqual(ctx.run('({}).polluted'), undefined);
});

test('texts that are no build, not JSON or too large are refused', () => {
  const deepObject = '{"a":'.repeat(20000) + '1' + '}'.repeat(20000);
  const deepList = '['.repeat(200000) + ']'.repeat(200000);
  const justUnder = '{"0_E3": "锋利Ⅲ", "pad": "' + 'x'.repeat(1024 * 1024 - 40) + '"}';
  const over = '{"0_E3": "锋利Ⅲ", "pad": "' + 'x'.repeat(1024 * 1024) + '"}';
  const cases = [
    ['', null], ['not json {', null], ['{"0_E3": "锋利Ⅲ"', null], [deepObject, null], [deepList, null], [over, null],
    [justUnder, { '0_E3': '锋利Ⅲ' }], ['{"0_E3": "锋利Ⅲ"}', { '0_E3': '锋利Ⅲ' }],
  ];
  assert.ok(Buffer.byteLength(justUnder) <= 1024 * 1024 && Buffer.byteLength(over) > 1024 * 1024);
  for (const [text, expected] of cases) assert.deepStrictEqual(parse(text), expected, text.slice(0, 40));
  assert.strictEqual(ctx.parseStateRecord(42), null);
});

test('reading a record before the page has said what its cells hold fails loudly', () => {
  const bare = loadPage();
  assert.throws(() => bare.sanitizeStateRecord({ '0_E3': '锋利Ⅲ' }), /saved cells are not defined/);
});
