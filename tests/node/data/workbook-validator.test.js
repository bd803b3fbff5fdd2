// The data validator: it passes on the shipped data and names each kind of broken invariant
// when one is introduced into a copy of the built workbook.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const catalog = require('../../../tools/data/catalog');
const { validateData } = require('../../../tools/validate-data');
const { buildWorkbook, gameDataScript } = require('../../../tools/data/workbook');
const { validateWorkbook } = require('../../../tools/data/workbook/validate');

const BUILT = buildWorkbook(catalog.catalogLookupTables());

// A deep copy with its INITIAL_VALUES order kept, for one mutation per case.
function copyWorkbook() {
  return { ...BUILT, initialValues: JSON.parse(JSON.stringify(BUILT.initialValues)), lookupTables: JSON.parse(JSON.stringify(BUILT.lookupTables)), conflicts: [] };
}
function problemsAfter(mutate) {
  const w = copyWorkbook();
  mutate(w);
  return validateWorkbook(w);
}
// Rebuilds INITIAL_VALUES with `id` moved to the end (breaking the order).
function moveToEnd(values, id) {
  const v = values[id];
  delete values[id];
  values[id] = v;
}

test('the shipped data passes every check, including the catalogue\'s and reproducibility', () => {
  assert.deepStrictEqual(validateData(), []);
});

test('each broken invariant is reported with the table or cell it concerns', () => {
  const cases = [
    ['a missing table', (w) => delete w.lookupTables['数据代码_AG63:AH66'], /table 数据代码_AG63:AH66 is missing/],
    ['an unknown table', (w) => (w.lookupTables['数据代码_A1:B2'] = { rows: {} }), /数据代码_A1:B2 is not one of/],
    ['a changed game value', (w) => (w.lookupTables['数据代码_U102:V112'].rows['106'].V = '17'), /数据代码_U102:V112 row 106 .*"V","17".*the game gives/],
    ['a value cell added to a row that has none', (w) => (w.lookupTables['数据代码_E83:G89'].rows['84'].F = '1'), /数据代码_E83:G89 row 84/],
    ['a number instead of a text', (w) => (w.lookupTables['数据代码_AI8:AJ16'].rows['9'].AJ = 138), /AJ9 is not a text/],
    ['an empty text', (w) => (w.lookupTables['数据代码_AI8:AJ16'].rows['9'].AJ = ''), /AJ9 is the empty text/],
    ['a long decimal form', (w) => (w.lookupTables['数据代码_AD58:AE61'].rows['60'].AE = '1.10'), /"1.10" is not a number's shortest decimal text/],
    ['a cell outside the columns', (w) => (w.lookupTables['数据代码_AD58:AE61'].rows['60'].AF = '1'), /column AF, outside AD to AE/],
    ['a row outside the range', (w) => (w.lookupTables['数据代码_S78:T80'].rows['81'] = { S: 'x' }), /row 81 lies outside rows 78 to 80/],
    ['a table row the sheet does not store', (w) => (w.lookupTables['数据代码_AG58:AH61'].rows['59'].AH = '1'), /holds AH59 "1" but 3_AH59 is not stored/],
    ['a sheet cell the table lacks', (w) => (w.initialValues['3_AH60'] = 2), /3_AH60 lies in 数据代码_AG58:AH61 but the table lacks it/],
    ['a stored zero gone', (w) => delete w.initialValues['3_H59'], /3_H59 is undefined, not 0/],
    ['an entry out of order', (w) => moveToEnd(w.initialValues, '0_B4'), /0_B4 stands after 2_B99/],
    ['an empty stored text', (w) => (w.initialValues['0_B1'] = ''), /0_B1 is the empty text/],
    ['a sheet count', (w) => (w.initialValues['1_Z99'] = 'x'), /sheet 1 holds 103 cells/],
    ['a spirit name order', (w) => (w.initialValues['2_R5'] = '诺姆'), /2_R5 is "诺姆", not "凯兰崔尔"/],
    ['a spirit key', (w) => (w.initialValues['2_B10'] = '希尔芙8x'), /2_B10 is "希尔芙8x", not "希尔芙8"/],
    ['a caption in an equipment type cell', (w) => (w.initialValues['0_G4'] = '头'), /0_G4 is a control's cell but stores "头"/],
    ['a telling spirit row', (w) => (w.lookupTables['精灵代码_B:O'].rows['902'].E = '119'), /row "蜃50" E is "119"; the game gives "120"/],
  ];
  for (const [what, mutate, pattern] of cases) {
    const problems = problemsAfter(mutate);
    assert.ok(problems.some((p) => pattern.test(p)), `${what}: ${problems.join(' | ') || 'no problem reported'}`);
  }
});

test('a disagreement between two sources of one data-sheet cell is reported', () => {
  const w = copyWorkbook();
  w.conflicts = [{ cell: '3_U3', kept: '10', keptFrom: 'a', other: '11', otherFrom: '数据代码_U2:W19' }];
  assert.match(validateWorkbook(w).join('\n'), /3_U3: "10" from a but "11" in 数据代码_U2:W19/);
});

test('the script check catches a script that is not the built data', () => {
  const text = gameDataScript(BUILT);
  assert.deepStrictEqual(validateWorkbook(BUILT, text), []);
  const broken = [
    [text.replace('// Generated', '// Written'), /generated-file comment/],
    [text.replace('"0_B4": "锋利"', '"0_B4": "锋"'), /INITIAL_VALUES differ/],
    [text.replace('"0_B1": "', '"0_B1": "</script>'), /contains "<\/script"/],
    [text.replace('var LOOKUP_TABLES = {', 'var LOOKUP_TABLES = {{'), /does not run/],
  ];
  for (const [script, pattern] of broken) assert.match(validateWorkbook(BUILT, script).join('\n'), pattern);
});
