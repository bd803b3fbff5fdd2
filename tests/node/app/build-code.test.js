// Build codes over the page's own code and frozen tables: a record survives encoding exactly, a
// build survives code → restore → evaluation as the identical record, the committed fixture code of
// every version decodes to its build forever, every kind of bad code is told apart, and the
// frozen tables may only grow at their end.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadPageApp } = require('../../../tools/data/build-code/page-app');
const { readFrozenTables, buildCodeTableProblems } = require('../../../tools/data/build-code/tables');
const { seededRandom } = require('../../helpers/seeded-random');
const { randomRecord } = require('../../helpers/random-builds');
const FIXTURES = require('./build-code-fixtures.json');

const page = loadPageApp();
const TABLE = JSON.parse(JSON.stringify(page.newestBuildCodeTable()));
const ITEM_CELLS = ['0_H4', '0_H5', '0_H6', '0_H7', '0_H8', '0_H9'];
const plain = (value) => JSON.parse(JSON.stringify(value));
const decoded = (code) => plain(page.decodeBuildCode(code));

test('any record, listed values or not, comes back from its code identical, key order and types alike', () => {
  const random = seededRandom(17);
  for (let i = 0; i < 1500; i++) {
    const record = randomRecord(TABLE, random);
    const code = page.encodeBuildCode(record);
    assert.match(code, /^LJ1-[0-9A-HJKMNP-TV-Z]+$/, code);
    const back = page.decodeBuildCode(code);
    assert.equal(back.ok, true, code);
    // Compared as JSON text: the same keys in the same order, 12 and "12" told apart.
    assert.equal(JSON.stringify(back.record), JSON.stringify(record), code);
  }
});

// The model's build from a record: every saved cell emptied, the record's cells and lists written
// as a restore writes them, the bonus cells from the lists, one full evaluation; then the record
// the page would save.
function evaluatedRecord(record) {
  for (const cell of page.PERSIST_CELLS) page.reg.set(cell, '');
  page.restoreCellValues(record);
  page.restoreBlessedSlots(record);
  page.restorePetSelections(record);
  page.writeBlessingCells();
  page.writePetBonusCells();
  page.evaluateAllFull();
  return JSON.stringify(page.collectCurrentState());
}

test('1,000 random builds: build → code → build gives the identical saved record after evaluation', () => {
  const random = seededRandom(2024);
  const formulaCellsSeen = new Set();
  for (let i = 0; i < 1000; i++) {
    const before = evaluatedRecord(randomRecord(TABLE, random, { builds: true, itemCells: ITEM_CELLS }));
    for (const key of Object.keys(JSON.parse(before))) if (page.FORMULA_DEPS[key]) formulaCellsSeen.add(key);
    const code = page.buildCode();
    const back = page.decodeBuildCode(code);
    assert.equal(back.ok, true, code);
    assert.equal(evaluatedRecord(back.record), before, code);
  }
  // The code leaves out the cells formulas compute; the builds held some, and got them back.
  assert.ok(formulaCellsSeen.size > 0);
});

test('a full build fits in 200 characters and a typical one in far fewer', () => {
  const full = {};
  // Every cell at its last listed value (the widest places), every pet in reverse catalogue order.
  for (const [cell, values] of TABLE.cells) {
    if (values.length) full[cell] = values[values.length - 1];
    if (cell === '0_K3') full[cell] = 12.5;
  }
  full.__selectedPets = TABLE.pets.slice().reverse();
  full.__blessedSlots = TABLE.blessings.slice().reverse();
  const fullCode = page.encodeBuildCode(full);
  assert.ok(fullCode.length <= 200, `${fullCode.length} characters`);
  const typical = {
    '0_G8': '剑盾主', '0_H8': '断浪短剑', '0_I8': '锋利Ⅶ', '0_G4': '骑士头', '0_H4': '断浪头盔', '0_I4': '抗性Ⅴ',
    '0_E2': '穿透4', '0_F2': '女武神', '0_G2': '武神普通攻击', '0_E7': '嫦娥', '0_E8': 12, '0_E70': '攻击类型',
    __selectedPets: ['小水灵'], __blessedSlots: ['0_H4'],
  };
  const typicalCode = page.encodeBuildCode(typical);
  assert.ok(typicalCode.length <= 60, `${typicalCode.length} characters`);
  assert.equal(JSON.stringify(page.decodeBuildCode(fullCode).record), JSON.stringify(plain(full)));
});

test('the fixture code of every version decodes to its build, and the newest version still writes it', () => {
  const versions = plain(page.BUILD_CODE_TABLES.map((table) => table.version));
  assert.deepEqual(FIXTURES.map((f) => f.version), versions, 'one committed fixture code per version');
  for (const fixture of FIXTURES) {
    assert.deepEqual(decoded(fixture.code), { ok: true, record: fixture.record, version: fixture.version });
    assert.equal(JSON.stringify(decoded(fixture.code).record), JSON.stringify(fixture.record), 'key order');
  }
  const newest = FIXTURES[FIXTURES.length - 1];
  assert.equal(page.encodeBuildCode(newest.record), newest.code);
});

// A sound code's text with its payload bytes replaced: the checksum fits, the content does not.
function packed(payloadBits, version = 1) {
  const writer = page.newBitWriter();
  for (const [value, width] of payloadBits) page.writeBits(writer, value, width);
  return page.packBuildCode(version, page.writerBytes(writer));
}

test('each kind of bad code is refused with its own message', () => {
  const good = page.encodeBuildCode(FIXTURES[0].record);
  const body = good.slice('LJ1-'.length);
  const flip = (text, at) => text.slice(0, at) + (text[at] === 'A' ? 'B' : 'A') + text.slice(at + 1);
  const cells = TABLE.cells.length;
  const g2 = TABLE.cells.findIndex(([cell]) => cell === '0_G2');
  const g2Width = page.bitsFor(TABLE.cells[g2][1].length + 1);
  const maxLetters = page._maxCodeLetters();
  const cases = [
    ['', 'empty'],
    ['   \n ', 'empty'],
    ['你好，这是我的配装', 'garbage'],
    ['https://example.com/LJ1-ABC', 'garbage'],
    ['LJ1-' + body.slice(0, 10) + 'U' + body.slice(11), 'garbage'],
    ['LJ1' + body, 'garbage'],
    ['LJ9-' + body, 'version'],
    ['LJ0-' + body, 'version'],
    [good.slice(0, -1), 'short'],
    [good.slice(0, 20), 'short'],
    ['LJ1-', 'short'],
    [good + '0', 'padded'],
    [good + 'Q7', 'padded'],
    [good + good.slice(4), 'padded'],
    [flip(good, 30), 'checksum'],
    [flip(good, good.length - 1), 'checksum'],
    ['LJ1-' + body.slice(0, 12) + body.slice(13, 14) + body.slice(12, 13) + body.slice(14), 'checksum'],
    // Longer than the longest build's code: said to be too long, whatever its letters or length field.
    ['LJ1-' + 'A'.repeat(10 * 1024 * 1024), 'long'],
    ['LJ1-' + '0'.repeat(maxLetters + 1), 'long'],
    ['LJ1-' + '0'.repeat(maxLetters), 'padded'],
    // A length field beyond the longest payload (0x81 0x40: 8193 bytes), the code itself short.
    ['LJ1-' + 'G50' + body, 'long'],
    // A place past 0_G2's list (its width has room beyond the list and its escape).
    [packed([...Array.from({ length: g2 }, () => [0, 1]), [1, 1], [2 ** g2Width - 1, g2Width]]), 'unknown'],
    // A pet sequence naming a place past the compendium.
    [packed([...Array.from({ length: cells }, () => [0, 1]), [2, 2], [1, 4], [0, 1],
      [2 ** page.bitsFor(TABLE.pets.length + 1) - 1, page.bitsFor(TABLE.pets.length + 1)], [0, 2]]), 'unknown'],
    // A list mode this code never writes, and bits left over after the last field.
    [packed([...Array.from({ length: cells }, () => [0, 1]), [3, 2]]), 'garbage'],
    [packed([...Array.from({ length: cells }, () => [0, 1]), [0, 2], [0, 2], [255, 8]]), 'garbage'],
  ];
  assert.ok(2 ** g2Width - 1 > TABLE.cells[g2][1].length, '0_G2 leaves room for an unknown place');
  for (const [code, problem] of cases) {
    const result = decoded(code);
    assert.deepEqual(result, { ok: false, problem, message: page.BUILD_CODE_MESSAGES[problem] }, JSON.stringify(code));
  }
  const messages = Object.values(page.BUILD_CODE_MESSAGES);
  assert.equal(new Set(messages).size, messages.length, 'every kind has its own message');
});

test('a code survives what chat does to it: line breaks, spaces, lower case and look-alike letters', () => {
  const { code, record } = FIXTURES[0];
  const variants = [
    code.slice(0, 30) + '\n' + code.slice(30),
    '  ' + code + '  \r\n',
    code.toLowerCase(),
    'LJ1-' + code.slice(4).replace(/1/g, 'l').replace(/0/g, 'O'),
  ];
  for (const text of variants) assert.deepEqual(decoded(text), { ok: true, record, version: 1 }, text);
});

test('the frozen tables may only grow at their end, and a grown catalogue needs the next version', () => {
  const frozen = readFrozenTables();
  const v1 = frozen[0];
  const current = { cells: v1.cells, pets: v1.pets, blessings: v1.blessings };
  const edit = (fn) => {
    const copy = plain(current);
    fn(copy);
    return copy;
  };
  const grown = edit((t) => t.cells[6][1].push('新头盔'));
  const v2 = { ...plain(grown), version: 2, file: 'v2.json', fileVersion: 2 };
  const cases = [
    ['the page as frozen', frozen, current, []],
    ['an item appended', frozen, grown, [/grew beyond version 1: run node tools\/data\/build-code\/freeze\.js/]],
    ['an item appended and frozen as version 2', frozen.concat(v2), grown, []],
    ['an item put before others', frozen, edit((t) => t.cells[6][1].unshift('新头盔')), [/0_H4 do not begin with those of version 1/]],
    ['an item removed', frozen, edit((t) => t.cells[6][1].pop()), [/0_H4 do not begin with those of version 1/]],
    ['two bosses swapped', frozen, edit((t) => t.cells[19][1].reverse()), [/0_F2 do not begin/]],
    ['a pet removed', frozen, edit((t) => t.pets.shift()), [/the pets do not begin/]],
    ['a cell dropped', frozen, edit((t) => t.cells.splice(3, 1)), [/cell 4 is/]],
    ['a cell appended', frozen, edit((t) => t.cells.push(['0_K25', ['有']])), [/grew beyond version 1/]],
    ['version 2 rewriting version 1', frozen.concat({ ...v2, cells: edit((t) => t.cells[6][1].reverse()).cells }), grown,
      [/v2\.json: the values of 0_H4 do not begin/]],
    ['a version skipped', [v1, { ...v2, version: 3, file: 'v3.json', fileVersion: 3 }], grown, [/v3\.json: expected version 2/]],
    ['no table at all', [], current, [/holds no table/]],
  ];
  for (const [name, tables, lists, expected] of cases) {
    const problems = buildCodeTableProblems(tables, lists);
    if (!expected.length) assert.deepEqual(problems, [], name);
    for (const pattern of expected) assert.ok(problems.some((p) => pattern.test(p)), `${name}: ${problems.join('; ')}`);
  }
});
