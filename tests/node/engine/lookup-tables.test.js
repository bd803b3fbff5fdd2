// Lookup tables: start columns, the row-key index, exact-match lookups and their guarded forms.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadEngine, FIXTURE_LOOKUP_TABLES } = require('./fixture');

const ctx = loadEngine({ formulas: '' });
const look = (expr) => ctx.run(expr);

test('the start column of a table comes from the letters of its key', () => {
  assert.equal(look("VLOOKUP_START_COL['精灵代码_B:O']"), 1);
  assert.equal(look("VLOOKUP_START_COL['数据代码_AL53:AS114']"), 37);
  assert.equal(look("VLOOKUP_START_COL['数据代码_U2:AA61']"), 20);
  const c = loadEngine({ formulas: '', lookupTables: { 'odd': { rows: { 1: { C: 'x', D: '2' } } }, '数据代码_C1': { rows: {} } } });
  assert.equal(c.run("VLOOKUP_START_COL['odd']"), 0);
  assert.equal(c.run("VLOOKUP_START_COL['数据代码_C1']"), 0);
});

test('a row is keyed by its leftmost present cell, and the first row of a key is indexed', () => {
  assert.equal(look("VLOOKUP_CACHE['数据代码_AO130:AU154']['刺击'][42]"), '劈砍');
  assert.equal(look("Object.keys(VLOOKUP_CACHE['数据代码_A55:B100']).join()"), '普通,请选择BOSS');
  assert.equal(look("1 in VLOOKUP_CACHE['数据代码_A55:B100']['请选择BOSS']"), false, 'row 57 is the one indexed');
  // Row 10 of the weapon table holds AA before U in its object: U is still the key.
  assert.equal(look("Object.keys(VLOOKUP_CACHE['数据代码_U2:AA61']).join()"), '短剑');
});

test('lookups match exactly and convert numeric contents to numbers', () => {
  const cases = [
    ["safeLookup0('数据代码_U102:V112', '抗性Ⅲ', 2)", 16],
    ["safeLookup0('数据代码_U102:V112', '', 2)", 0],
    ["vlookup('数据代码_U102:V112', '', 1, false)", '请选择'],
    ["safeLookup0('数据代码_U102:V112', undefined, 2)", 0],
    ["vlookup('数据代码_U102:V112', undefined, 2, false)", undefined],
    ["vlookup('数据代码_U102:V112', '抗性', 2, false)", undefined],
    ["vlookup('数据代码_U102:V112', ' 抗性Ⅲ', 2, false)", undefined],
    ["vlookup('数据代码_E83:G89', '魔法易伤10（女仆）', 2, false)", undefined],
    ["vlookup('数据代码_E83:G89', '魔法易伤10（女仆）', 3, false)", 0.1],
    ["vlookup('数据代码_A55:B100', '请选择BOSS', 2, false)", 0],
    ["vlookup('数据代码_L147:M187', 3, 2, false)", 2.7],
    ["vlookup('数据代码_L147:M187', '3', 2, false)", 2.7],
    ["vlookup('数据代码_L147:M187', 3.0, 2, true)", 2.7],
    ["vlookup('数据代码_L147:M187', 4, 2, false)", undefined],
    ["safeLookup1('数据代码_AO130:AU154', '刺击', 2)", '刺击'],
    ["safeLookup1('数据代码_AO130:AU154', '刺击', 3)", '劈砍'],
    ["safeLookup1('数据代码_AO130:AU154', '刺击', 1)", 1],
    ["safeLookup1('数据代码_AO130:AU154', '长剑', 2)", 1.2],
    ["safeLookup1('数据代码_AO130:AU154', '斧', 2)", 1],
    ["vlookup('数据代码_U2:AA61', '短剑', 2, false)", 3],
    ["vlookup('数据代码_U2:AA61', '短剑', 7, false)", 9],
    ["vlookup('精灵代码_B:O', '希尔芙10', 2, false)", 10],
    ["vlookup('精灵代码_B:O', '希尔芙10', 3, false)", '0x10'],
    ["vlookup('精灵代码_B:O', '希尔芙10', 0, false)", undefined],
  ];
  for (const [expr, expected] of cases) assert.ok(Object.is(look(expr), expected), `${expr} should be ${expected}`);
});

test('the "请选择" fallback takes only the empty text, and only the first "请选择" row', () => {
  const c = loadEngine({
    formulas: '',
    lookupTables: {
      '数据代码_A1:C9': { rows: { 1: { A: '请选择', B: '1' }, 2: { A: '请选择', C: '5' }, 3: { A: 'x', B: '2' } } },
    },
  });
  assert.equal(c.run("vlookup('数据代码_A1:C9', '', 2)"), 1);
  assert.equal(c.run("vlookup('数据代码_A1:C9', '', 3)"), undefined);
  assert.equal(c.run("vlookup('数据代码_A1:C9', '请选择', 3)"), 5);
  assert.equal(c.run("vlookup('数据代码_A1:C9', 'y', 2)"), undefined);
});

test('a missing table warns "VLOOKUP table not found:" with its key and gives empty, 0 or 1', () => {
  const c = loadEngine({ formulas: '' });
  assert.equal(c.run("vlookup('数据代码_ZZ1:ZZ2', 'x', 1)"), undefined);
  assert.equal(c.run("safeLookup0('数据代码_ZZ1:ZZ2', 'x', 1)"), 0);
  assert.equal(c.run("safeLookup1('数据代码_ZZ1:ZZ2', 'x', 1)"), 1);
  assert.equal(c.__console.length, 3);
  assert.deepEqual([...c.__console[0]], ['warn', 'VLOOKUP table not found:', '数据代码_ZZ1:ZZ2']);
  assert.equal(c.run("vlookup('toString', 'x', 1)"), undefined, 'names of object properties are no tables');
});

test('the guards replace empty, null and NaN only', () => {
  const cases = [
    ['iferror(undefined, 7)', 7],
    ['iferror(null, 7)', 7],
    ['iferror(NaN, 7)', 7],
    ['iferror(0, 7)', 0],
    ["iferror('', 7)", ''],
    ["iferror('x', 7)", 'x'],
    ['iferror(Infinity, 7)', Infinity],
    ["safeLookup('数据代码_U102:V112', '抗性Ⅳ', 2, false, -1)", 22],
    ["safeLookup('数据代码_U102:V112', '抗性Ⅴ', 2, false, -1)", -1],
  ];
  for (const [expr, expected] of cases) assert.ok(Object.is(look(expr), expected), expr);
});

test('the catalogue rewrite of the equipment tables runs before the index is built', () => {
  const tables = structuredClone(FIXTURE_LOOKUP_TABLES);
  const c = loadEngine({
    formulas: '',
    lookupTables: tables,
    globals: {
      syncEquipmentToLookupTables() {
        tables['数据代码_AL53:AS114'].rows = { 53: { AL: '新甲', AS: '300' } };
      },
    },
  });
  assert.equal(c.run("vlookup('数据代码_AL53:AS114', '新甲', 8)"), 300);
  assert.equal(c.run("vlookup('数据代码_AL53:AS114', '皮甲', 8)"), undefined);
});

test('a lookup watcher is told the table, key, column, row and value of every lookup until it is removed', () => {
  const c = loadEngine({ formulas: '' });
  const reports = [];
  assert.equal(c.watchLookups((r) => reports.push({ ...r })), null, 'no watcher before');
  const cases = [
    ["safeLookup0('数据代码_U102:V112', '抗性Ⅲ', 2)", { table: '数据代码_U102:V112', key: '抗性Ⅲ', columnIndex: 2, column: 'V', row: 103, fallback: false, value: 16 }],
    ["safeLookup0('数据代码_U102:V112', '', 2)", { table: '数据代码_U102:V112', key: '', columnIndex: 2, column: 'V', row: 102, fallback: true, value: 0 }],
    ["vlookup('数据代码_A55:B100', '请选择BOSS', 2, false)", { table: '数据代码_A55:B100', key: '请选择BOSS', columnIndex: 2, column: 'B', row: 61, fallback: false, value: 0 }],
    ["vlookup('数据代码_L147:M187', 3, 2, false)", { table: '数据代码_L147:M187', key: 3, columnIndex: 2, column: 'M', row: 148, fallback: false, value: 2.7 }],
    ["safeLookup1('数据代码_U102:V112', '抗性', 2)", { table: '数据代码_U102:V112', key: '抗性', columnIndex: 2, column: 'V', row: null, fallback: false, value: undefined }],
    ["safeLookup1('数据代码_U102:V112', undefined, 2)", { table: '数据代码_U102:V112', key: undefined, columnIndex: 2, column: 'V', row: null, fallback: false, value: undefined }],
    ["safeLookup0('数据代码_NONE', 'x', 2)", { table: '数据代码_NONE', key: 'x', columnIndex: 2, column: '', row: null, fallback: false, value: undefined }],
  ];
  for (const [expr, report] of cases) {
    reports.length = 0;
    c.run(expr);
    assert.deepEqual(reports, [report], expr);
  }
  const watcher = c.watchLookups(null);
  assert.equal(typeof watcher, 'function', 'watchLookups hands back the watcher it replaces');
  reports.length = 0;
  c.run("safeLookup0('数据代码_U102:V112', '抗性Ⅲ', 2)");
  assert.deepEqual(reports, [], 'no reports once removed');
});
