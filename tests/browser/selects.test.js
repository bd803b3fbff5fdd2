// Workbook-driven selects: the column index, column and table option lists, the bound-control
// builders and the two generic change handlers.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { sharedPage } = require('../helpers/page-runner');

const page = sharedPage(test, { storage: {}, clock: true });
test.before(async () => {
  // A scratch container for controls built by the tests, and small fixture tables.
  await page.evaluate(() => {
    const box = document.createElement('div');
    box.id = 'scratch';
    document.getElementById('tab-basic').appendChild(box);
    LOOKUP_TABLES['测试_A1:AB9'] = {
      rows: {
        10: { A: '第十行' },
        9: { B: '第九行' },
        2: { AA: '双字母列', AB: 'x' },
        1: { B: '表头B', A: '  表头A  ' },
        3: { A: '请选择' },
        4: { A: '无戒指默认值' },
        5: { A: '长'.repeat(50) },
        6: { A: '长'.repeat(49) },
        7: {},
      },
    };
    LOOKUP_TABLES['测试_C1:D3'] = { rows: { 1: { C: '第九行' }, 2: { C: '新项' } } };
    LOOKUP_TABLES['测试_戒指'] = { rows: { 1: { W: '请选择' }, 2: { W: '无精灵戒指' }, 3: { W: '物理防御+15' }, 4: { W: '物理防御+33' } } };
    LOOKUP_TABLES['测试_发饰'] = { rows: { 1: { Y: '无戒指默认值' }, 2: { Y: '生命+4' }, 3: { Y: '生命+8' } } };
  });
});

async function options(id) {
  return page.evaluate((selId) => Array.from(document.getElementById(selId).options, (o) => [o.value, o.textContent]), id);
}

test('the column index keys whole runs of column letters and keeps the stored order and trimmed texts', async () => {
  const index = await page.evaluate(() => buildInitialValuesIndex({ '2_A10': ' 嫦娥 ', '2_AA3': 'x', '2_A2': 12, '3_BC58': '不开心', bad: 'y' }));
  assert.deepStrictEqual(index, {
    '2_A': [{ key: '2_A10', val: '嫦娥' }, { key: '2_A2', val: '12' }],
    '2_AA': [{ key: '2_AA3', val: 'x' }],
    '3_BC': [{ key: '3_BC58', val: '不开心' }],
  });
});

test('column options skip headers, zeros, duplicates, "请选择" and over-long notes, and cut shown texts at 25', async () => {
  const long = '很长的说明文字'.repeat(5); // 35 characters: offered for a range (limit 40), cut when shown
  await page.evaluate((longText) => {
    INITIAL_VALUES_INDEX['3_ZZ'] = [
      { key: '3_ZZ1', val: '#id' },
      { key: '3_ZZ10', val: '甲' },
      { key: '3_ZZ2', val: '0' },
      { key: '3_ZZ3', val: '' },
      { key: '3_ZZ4', val: '甲' },
      { key: '3_ZZ5', val: '请选择BOSS' },
      { key: '3_ZZ6', val: longText },
      { key: '3_ZZ7', val: '乙' },
      { key: '3_ZZ8', val: '超'.repeat(40) },
      { key: '3_ZZ90', val: '范围外' },
    ];
    INITIAL_VALUES_INDEX['2_ZZ'] = [{ key: '2_ZZ1', val: longText }, { key: '2_ZZ2', val: '丙' }];
    const s = document.createElement('select');
    s.id = 'col-test';
    document.getElementById('scratch').appendChild(s);
  }, long);
  await page.evaluate(() => populateFromRange('col-test', 1, 10, 'ZZ'));
  assert.deepStrictEqual(await options('col-test'), [
    ['', '请选择'],
    ['甲', '甲'],
    [long, long.slice(0, 25) + '...'],
    ['乙', '乙'],
  ]);
  await page.evaluate(() => populateFromSheet('col-test', 'ZZ'));
  assert.deepStrictEqual(await options('col-test'), [['', '请选择'], ['丙', '丙']], 'a whole column allows texts shorter than 30 only');
  await page.evaluate(() => populateFromSheet('col-test', 'NOCOLUMN'));
  assert.deepStrictEqual(await options('col-test'), [['', '请选择']]);
});

test('static options replace the list with the placeholder and the texts; a missing select is skipped', async () => {
  await page.evaluate(() => {
    populateStaticOptions('col-test', ['1', '2']);
    populateStaticOptions('no-such-select', ['x']);
  });
  assert.deepStrictEqual(await options('col-test'), [['', '请选择'], ['1', '1'], ['2', '2']]);
});

test('a table dropdown lists each row key text once, by the first present cell, in row order', async () => {
  await page.evaluate(() => addTableDropdown('scratch', '测试表', 'sel_T1', '0_T1', '测试_A1:AB9'));
  assert.deepStrictEqual(await options('sel_T1'), [
    ['', '请选择'],
    ['表头A', '表头A'],
    ['双字母列', '双字母列'],
    ['无戒指默认值', '无戒指默认值'],
    ['长'.repeat(49), '长'.repeat(49)],
    ['第九行', '第九行'],
    ['第十行', '第十行'],
  ]);
  const group = await page.evaluate(() => {
    const sel = document.getElementById('sel_T1');
    return [sel.parentElement.className, sel.previousElementSibling.tagName, sel.previousElementSibling.textContent];
  });
  assert.deepStrictEqual(group, ['input-group', 'LABEL', '测试表']);
});

test('a multi-table dropdown keeps a text at its first place and leaves out "无戒指默认值"', async () => {
  await page.evaluate(() => addMultiTableDropdown('scratch', '多表', 'sel_T2', '0_T2', ['测试_A1:AB9', '测试_C1:D3', '没有的表']));
  const values = (await options('sel_T2')).map((o) => o[0]);
  assert.deepStrictEqual(values, ['', '表头A', '双字母列', '长'.repeat(49), '第九行', '第十行', '新项']);
});

test('a table that does not exist gives a control with the placeholder only', async () => {
  await page.evaluate(() => addTableDropdown('scratch', '无表', 'sel_T3', '0_T3', '数据代码_不存在'));
  assert.deepStrictEqual(await options('sel_T3'), [['', '请选择']]);
});

test('the real 新职业主手 table begins with "刺击", the key of a header row without its first column', async () => {
  await page.evaluate(() => addTableDropdown('scratch', '新职业主手', 'sel_T4', '0_T4', '数据代码_AO130:AU154'));
  assert.deepStrictEqual((await options('sel_T4')).slice(0, 2), [['', '请选择'], ['刺击', '刺击']]);
});

test('spirit equipment lists keep real base rows plain and prefix level rows from 0 in each table', async () => {
  await page.evaluate(() =>
    addSpiritEquipDropdown('scratch', '戒指', 'sel_T5', '0_T5', [
      ['测试_戒指', 2],
      ['测试_发饰', 1],
    ])
  );
  assert.deepStrictEqual(await options('sel_T5'), [
    ['', '请选择'],
    ['无精灵戒指', '无精灵戒指'],
    ['物理防御+15', '0级-物理防御+15'],
    ['物理防御+33', '1级-物理防御+33'],
    ['生命+4', '0级-生命+4'],
    ['生命+8', '1级-生命+8'],
  ]);
});

test('a bound select writes "" for its placeholder, numbers for numeric text and text otherwise', async () => {
  await page.evaluate(() => addSelect('scratch', '混合', 'sel_T6', '0_T6', ['', '0', '12', '10层', '穿透4']));
  const written = [];
  for (const value of ['12', '0', '10层', '穿透4', '']) {
    written.push(
      await page.evaluate((v) => {
        const sel = document.getElementById('sel_T6');
        sel.value = v;
        sel.dispatchEvent(new Event('change', { bubbles: true }));
        return reg.get('0_T6');
      }, value)
    );
  }
  assert.deepStrictEqual(written, [12, 0, '10层', '穿透4', '']);
  assert.deepStrictEqual((await options('sel_T6'))[0], ['', '请选择']);
});

test('a number input writes the entered number, decimals included, or 0 for an empty or unreadable entry', async () => {
  await page.evaluate(() => {
    addNumberInput('scratch', 'T级添加', 'sel_T7', '0_T7', 0);
    // The shared change handler of bound controls is the one that writes the cell.
    window.__handled = [];
    window.__sharedOnInputChange = onInputChange;
    window.onInputChange = (cellId, value) => {
      window.__handled.push([cellId, value]);
      window.__sharedOnInputChange(cellId, value);
    };
  });
  const written = [];
  for (const value of ['1.5', '', '3']) {
    await page.fill('#sel_T7', value);
    await page.dispatchEvent('#sel_T7', 'change');
    written.push(await page.evaluate(() => reg.get('0_T7')));
  }
  const handled = await page.evaluate(() => {
    window.onInputChange = window.__sharedOnInputChange;
    return window.__handled;
  });
  assert.deepStrictEqual(written, [1.5, 0, 3]);
  assert.deepStrictEqual(handled, [['0_T7', 1.5], ['0_T7', 0], ['0_T7', 3]]);
  assert.deepStrictEqual(await page.evaluate(() => [document.getElementById('sel_T7').type, document.getElementById('sel_T7').style.width]), ['number', '100px']);
});

test('three changes less than 50 ms apart are recomputed, redrawn and saved once', async () => {
  await page.clock.runFor(1000);
  const flushes = await page.evaluate(() => {
    window.__flushes = 0;
    window.__saves = 0;
    const original = updateDisplay;
    window.updateDisplay = () => {
      window.__flushes++;
      original();
    };
    window._saveCalcState = () => window.__saves++;
    return window.__flushes;
  });
  assert.strictEqual(flushes, 0);
  for (const v of ['0', '12', '10层']) {
    await page.evaluate((value) => {
      const sel = document.getElementById('sel_T6');
      sel.value = value;
      sel.dispatchEvent(new Event('change', { bubbles: true }));
    }, v);
    await page.clock.runFor(30);
  }
  assert.strictEqual(await page.evaluate(() => window.__flushes), 0);
  await page.clock.runFor(30);
  assert.deepStrictEqual(await page.evaluate(() => [window.__flushes, window.__saves]), [1, 1]);
});

test('spirit names are appended to the shown text while the values stay plain', async () => {
  await page.evaluate(() => {
    addSelect('scratch', '防御精灵技能', 'sel_T8', '0_T8', ['', '月读被动', '忍耐', '其他']);
    applySpiritNames('sel_T8', { 月读被动: '辉夜姬', 忍耐: '伊莲娜' });
  });
  assert.deepStrictEqual(await options('sel_T8'), [
    ['', '请选择'],
    ['月读被动', '月读被动-辉夜姬'],
    ['忍耐', '忍耐-伊莲娜'],
    ['其他', '其他'],
  ]);
});

test('relative "灵咒" levels are stored as absolute levels while the select keeps the choice', async () => {
  await page.evaluate(() => {
    addSelect('scratch', '属性', 'sel_T9', '0_T9', ['', '灵咒Ⅰ', '灵咒Ⅲ', '灵咒Ⅶ', '灵咒Ⅷ', '抗性Ⅲ']);
  });
  const cases = [
    ['t7', '灵咒Ⅲ', '灵咒Ⅶ'],
    ['t8', '灵咒Ⅲ', '灵咒Ⅷ'],
    ['t2', '灵咒Ⅰ', '灵咒Ⅰ'], // level 0 is outside 1 to 10: stored as chosen
    [null, '灵咒Ⅲ', '灵咒Ⅲ'], // no item in the slot
    ['t7', '抗性Ⅲ', '抗性Ⅲ'],
  ];
  for (const [tier, chosen, stored] of cases) {
    const result = await page.evaluate(
      ([t, c]) => {
        attrCellTierMap['0_T9'] = t;
        const sel = document.getElementById('sel_T9');
        sel.value = c;
        onAttrChange('0_T9', 'sel_T9', c);
        return [reg.get('0_T9'), sel.value];
      },
      [tier, chosen]
    );
    assert.deepStrictEqual(result, [stored, chosen], `${tier} ${chosen}`);
  }
});

test('the start-up lists: attack levels, spirit names from the spirit sheet, levels 1 to 50 and the five moods', async () => {
  const lists = await page.evaluate(() => ({
    e2: Array.from(document.getElementById('sel_E2').options, (o) => o.value),
    levels: Object.keys(BOSS_LEVELS),
    e7: Array.from(document.getElementById('sel_E7').options, (o) => o.value),
    e8: Array.from(document.getElementById('sel_E8').options, (o) => o.textContent),
    e9: Array.from(document.getElementById('sel_E9').options, (o) => o.value),
  }));
  assert.deepStrictEqual(lists.e2, [''].concat(lists.levels));
  assert.strictEqual(lists.e7[0], '');
  assert.strictEqual(lists.e7.length, 19, 'the eighteen spirits');
  assert.deepStrictEqual(lists.e8, ['请选择'].concat(Array.from({ length: 50 }, (_, i) => String(i + 1))));
  assert.deepStrictEqual(lists.e9, ['', '不开心', '忧愁', '普通', '愉悦', '兴奋']);
});
