// The compare tab in Chromium: placeholders, the damage and attribute tables, penetration labels,
// swapping, side imports of hostile files, and that a comparison leaves the live build untouched.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { pageRunner } = require('../helpers/page-runner');
const { choose, optionPairs, textOf } = require('../helpers/panel-controls');
const { STORAGE_KEY, PRESET_PREFIX, PRESET_NAME_KEY } = require('../helpers/saved-build');

// A live build with a T8 sword, a blessed T8 knight helmet, a spirit, a pet and a boss target.
const LIVE = {
  '0_G4': '骑士头', '0_H4': '断浪头盔', '0_I4': '抗性Ⅴ', '0_G8': '剑盾主', '0_H8': '断浪短剑', '0_I8': '锋利Ⅶ',
  '0_E2': '穿透4', '0_F2': '女武神', '0_G2': '武神普通攻击', '0_E7': '嫦娥', '0_E8': 12, '0_K18': '3层',
  '0_E70': '攻击类型', __selectedPets: ['小水灵'], __blessedSlots: ['0_H4'],
};
const withCells = (record, cells) => ({ ...record, ...cells });
const json = (o) => JSON.stringify(o);

// A page started from `storage` (key → text; empty storage when none), handed to `fn`; no page
// error may occur.
const withPage = pageRunner(test);

// Enters the compare tab and chooses its world and dungeon (the comparison runs 100 ms later).
async function openCompare(page, world = '尼伯龙根', dungeon = '海拉') {
  await page.evaluate(() => switchTab('compare'));
  if (!world) return;
  await choose(page, 'cmp-sel-world', world);
  await choose(page, 'cmp-sel-dungeon', dungeon);
}

// Sets both side selects and runs the comparison at once, as a side select's change does.
async function compareSides(page, a, b) {
  await page.evaluate(([va, vb]) => {
    document.getElementById('cmp-preset-a').value = va;
    document.getElementById('cmp-preset-b').value = vb;
    runCompare();
  }, [a, b]);
}

const resultText = (page) => textOf(page, 'compare-result');

// The damage table as { label: [A, B, diff, change] } and the header; the attribute table apart.
async function compareTables(page) {
  return page.evaluate(() => {
    const tables = document.querySelectorAll('#compare-result table.compare-table');
    const damage = tables.length === 2 ? tables[0] : null;
    const stats = tables[tables.length - 1];
    const rowsOf = (table) => Array.from(table.querySelectorAll('tbody tr'))
      .filter((tr) => !tr.querySelector('.compare-section-title'))
      .map((tr) => Array.from(tr.children, (td) => td.textContent));
    return {
      header: damage ? Array.from(damage.querySelectorAll('thead th'), (th) => th.textContent) : null,
      sections: damage ? Array.from(damage.querySelectorAll('td.compare-section-title'), (td) => td.textContent) : [],
      damage: damage ? Object.fromEntries(rowsOf(damage).map(([label, ...rest]) => [label, rest])) : null,
      stats: rowsOf(stats),
    };
  });
}

// Everything a comparison must leave as it was: registry (ids, values, order), selections, the
// tier map, every control's value and checked state (the compare tab's own controls aside), the
// result cards and the stored build.
async function liveState(page) {
  return page.evaluate(() => ({
    cells: Array.from(reg.cells),
    pets: JSON.stringify(Object.entries(selectedPets)),
    blessings: JSON.stringify(Object.entries(blessedSlots)),
    tiers: JSON.stringify(attrCellTierMap),
    controls: Array.from(document.querySelectorAll('select, input'), (el, i) => [i, el.id, el.value, el.checked])
      .filter(([, id]) => !id.startsWith('cmp-')),
    cards: Array.from(document.querySelectorAll('[id^="val-"]'), (el) => el.textContent).join('|'),
    stored: localStorage.getItem(STORAGE_KEY),
    slots: JSON.stringify(Object.entries(localStorage).filter(([k]) => k.includes('_preset_')).sort()),
    loading: window._loadingState,
  }));
}

// Compares two live states, naming the differing cells rather than printing 18,000 of them.
function assertSameLiveState(actual, expected, message) {
  const { cells: actualCells, controls: actualControls, ...actualRest } = actual;
  const { cells: expectedCells, controls: expectedControls, ...expectedRest } = expected;
  for (const [what, got, want] of [['registry cells', actualCells, expectedCells], ['controls', actualControls, expectedControls]]) {
    const differing = [];
    for (let i = 0; i < Math.max(got.length, want.length) && differing.length < 10; i++) {
      if (JSON.stringify(got[i]) !== JSON.stringify(want[i])) differing.push([i, got[i], want[i]]);
    }
    assert.deepStrictEqual(differing, [], `${message || ''}: ${what} differ (position, actual, expected)`);
  }
  assert.deepStrictEqual(actualRest, expectedRest, message);
}

test('the result area shows each placeholder in turn and slots 4 and 5 are offered empty', () => withPage({
  storage: { [PRESET_PREFIX + '1']: json(LIVE), [PRESET_PREFIX + '5']: '{not json', [PRESET_PREFIX + '3']: '[1,2]' },
}, async (page) => {
  assert.strictEqual(await resultText(page), '请选择世界、副本和两个预设');
  await openCompare(page, null);
  assert.strictEqual(await resultText(page), '请先选择世界和副本');
  assert.deepStrictEqual(await optionPairs(page, 'cmp-preset-a'), [
    ['', '当前配置'], ['1', '预设1'], ['2', '预设2（空）'], ['3', '预设3'], ['4', '预设4（空）'], ['5', '预设5'],
    ['__import__', '📥 已导入'],
  ]);
  assert.strictEqual(await page.evaluate(() => document.getElementById('cmp-opt-import-a').hidden), true);

  await choose(page, 'cmp-sel-world', '尼伯龙根');
  await choose(page, 'cmp-sel-dungeon', '海拉');
  await page.waitForFunction(() => document.getElementById('compare-result').textContent === '请至少选择一个已保存的预设进行对比');
  for (const [a, b, text] of [
    ['', '', '请至少选择一个已保存的预设进行对比'],
    ['', '2', '所选预设数据无效，请重新保存'], // empty slot
    ['4', '', '所选预设数据无效，请重新保存'], // slot 4: never filled by the preset bar
    ['', '5', '所选预设数据无效，请重新保存'], // not JSON
    ['3', '', '所选预设数据无效，请重新保存'], // JSON, but a list
    ['__import__', '', '所选预设数据无效，请重新保存'], // import option without an import
    ['1', '1', '伤害对比：无差异基础属性对比'],
  ]) {
    await compareSides(page, a, b);
    const shown = await resultText(page);
    assert.ok(shown.startsWith(text), `${a}/${b}: ${shown.slice(0, 60)}`);
  }
  await choose(page, 'cmp-sel-world', '暮色森林'); // the dungeon list starts again: no dungeon chosen
  await compareSides(page, '1', '');
  assert.strictEqual(await resultText(page), '请先选择世界和副本');
}));

test('comparing the current build with a preset of the same build shows no difference and "-" for every attribute', () => withPage({
  storage: { [STORAGE_KEY]: json(LIVE), [PRESET_PREFIX + '2']: json(LIVE) },
}, async (page) => {
  await openCompare(page);
  await compareSides(page, '', '2');
  const t = await compareTables(page);
  assert.strictEqual(t.damage, null);
  assert.ok((await resultText(page)).startsWith('伤害对比：无差异'));
  assert.strictEqual(t.stats.length, 15);
  assert.deepStrictEqual(t.stats.map((r) => r[0]), ['HP', '锋利(物攻)', '力量(远攻)', '法强', '灵攻', '物理防御', '魔法防御',
    '物防免伤', '魔防免伤', '物免伤', '魔免伤', '受到物理伤害', '受到魔法伤害', '精灵攻击', '增伤']);
  assert.ok(t.stats.every((r) => r[3] === '-' && r[1] === r[2]), JSON.stringify(t.stats));
  assert.deepStrictEqual(await page.evaluate(() => Array.from(document.querySelectorAll('#compare-result thead th'), (th) => th.textContent)),
    ['属性', '预设A', '预设B', '差值']);
}));

test('flammable in B only doubles every damage but the shelter and life-garland rows, each +100.0%', () => withPage({
  storage: { [STORAGE_KEY]: json(LIVE), [PRESET_PREFIX + '1']: json(withCells(LIVE, { '0_K21': '已触发' })) },
}, async (page) => {
  await openCompare(page);
  await compareSides(page, '', '1');
  const t = await compareTables(page);
  assert.deepStrictEqual(t.header, ['技能', '当前配置', '预设1', '差值', '变化']);
  const expected = await page.evaluate(() => {
    const snap = evaluateMerged(collectCurrentState());
    const rows = {};
    for (const { cell, label } of DAMAGE_CELLS) {
      const raw = snap.get(cell);
      if (typeof raw !== 'number' || raw === 0 || _FLAMMABLE_EXCLUDE.has(cell)) continue;
      rows[label] = raw * getDisplayMultiplier(snap, cell);
    }
    return rows;
  });
  assert.ok(Object.keys(expected).length > 20, 'the build deals damage in many rows');
  assert.deepStrictEqual(Object.keys(t.damage).sort(), Object.keys(expected).sort());
  for (const [label, [a, b, diff, change]] of Object.entries(t.damage)) {
    assert.strictEqual(change, '+100.0%', label);
    assert.strictEqual(a, Math.round(expected[label]).toLocaleString('zh-CN'), label);
    assert.strictEqual(b, Math.round(2 * expected[label]).toLocaleString('zh-CN'), label);
    assert.ok(diff.startsWith('+'), label);
  }
  for (const excluded of ['庇护Lv2', '庇护Lv3', '生命花环Lv2', '生命花环Lv3']) assert.ok(!(excluded in t.damage), excluded);
  assert.deepStrictEqual([await textOf(page, 'cmp-pen-a'), await textOf(page, 'cmp-pen-b')], ['穿透 28.8%', '穿透 28.8%']);
  // The steady stacks (3层) scale both sides alike; the classes mark the rise.
  assert.strictEqual(await page.evaluate(() => document.querySelectorAll('#compare-result td.diff-negative').length), 0);
}));

test('two presets that differ only in pets and blessings show their effect on attributes and damage', () => withPage({
  storage: {
    [STORAGE_KEY]: json(LIVE),
    [PRESET_PREFIX + '1']: json({ ...LIVE, __selectedPets: [], __blessedSlots: [] }),
    [PRESET_PREFIX + '2']: json({ ...LIVE, __selectedPets: ['小水灵', '小毒灵'], __blessedSlots: ['0_H4'] }),
  },
}, async (page) => {
  await openCompare(page);
  await compareSides(page, '1', '2');
  const t = await compareTables(page);
  const stat = Object.fromEntries(t.stats.map(([label, , , diff]) => [label, diff]));
  // 小水灵: resistance +3; the T8 knight helmet's blessing: armour and resistance +5 each.
  assert.strictEqual(stat['物理防御'], '+5');
  assert.strictEqual(stat['魔法防御'], '+8');
  assert.strictEqual(stat['HP'], '-');
  // 小毒灵 (physical damage dealt) lifts the sword rows, and nothing falls.
  assert.ok(t.damage && t.damage['龙1'], JSON.stringify(t.damage));
  for (const [label, [, , diff, change]] of Object.entries(t.damage)) {
    assert.ok(diff.startsWith('+') && /^\+\d+\.\d%$/.test(change), `${label}: ${diff} ${change}`);
  }
  // The selections went back to the live build's.
  assert.deepStrictEqual(await page.evaluate(() => [Object.keys(selectedPets), Object.keys(blessedSlots)]), [['小水灵'], ['0_H4']]);
}));

test('a side without a main-hand weapon has no penetration label and is evaluated without a weapon', () => withPage({
  storage: { [STORAGE_KEY]: json(LIVE), [PRESET_PREFIX + '1']: json(Object.fromEntries(Object.entries(LIVE).filter(([k]) => k !== '0_H8'))) },
}, async (page) => {
  await openCompare(page);
  await compareSides(page, '', '1');
  assert.deepStrictEqual([await textOf(page, 'cmp-pen-a'), await textOf(page, 'cmp-pen-b')], ['穿透 28.8%', '']);
  // The preset is the build it saved: the live sword does not stand in for the weapon it lacks, so
  // its damage differs, and without a weapon no penetration rate holds '3_AF15'.
  const t = await compareTables(page);
  assert.ok(t.damage && t.damage['龙1'], JSON.stringify(t.damage));
  const side = await page.evaluate(() => {
    const snap = evaluateMerged(JSON.parse(localStorage.getItem(PRESET_PREFIX + '1')));
    return [snap.get('0_H8'), snap.get('3_AF15'), reg.get('0_H8')];
  });
  assert.deepStrictEqual(side, [undefined, 1, '断浪短剑']);
  // No weapon at all on either side: no label, and the comparison still runs.
  await page.evaluate(() => { document.getElementById('sel_H8').value = ''; onInputChange('0_H8', ''); });
  await compareSides(page, '1', '');
  assert.deepStrictEqual([await textOf(page, 'cmp-pen-a'), await textOf(page, 'cmp-pen-b')], ['', '']);
  assert.ok((await resultText(page)).startsWith('伤害对比：无差异'));
}));

test('penetration enters each side through its own weapon and the compare tab\'s dungeon, not the damage tab\'s', () => withPage({
  storage: { [STORAGE_KEY]: json(LIVE), [PRESET_PREFIX + '1']: json(withCells(LIVE, { '0_H8': '传说之剑Ⅴ阶' })) },
}, async (page) => {
  await openCompare(page, '尼伯龙根', '海拉');
  await compareSides(page, '1', '');
  const before = await compareTables(page);
  // The damage tab follows the compare tab; changing it afterwards changes nothing here.
  assert.deepStrictEqual(await page.evaluate(() => [sel_dungeon_world.value, sel_dungeon_name.value]), ['尼伯龙根', '海拉']);
  await choose(page, 'sel_dungeon_world', '暮色森林');
  await compareSides(page, '1', '');
  assert.deepStrictEqual(await compareTables(page), before);
  assert.deepStrictEqual([await textOf(page, 'cmp-pen-a'), await textOf(page, 'cmp-pen-b')], ['穿透 28.8%', '穿透 28.8%']);
  const rates = await page.evaluate(() => {
    const snap = evaluateMerged(collectCurrentState());
    return [snap.get('3_AF15'), reg.get('3_AF15')];
  });
  assert.strictEqual(rates[0], 0.2879);
  assert.notStrictEqual(rates[1], 0.2879);
}));

test('the target bar takes over the damage tab\'s choice on the first visit and mirrors its own changes there', () => withPage({}, async (page) => {
  await choose(page, 'sel_dungeon_world', '遗忘之境');
  await choose(page, 'sel_dungeon_name', '普通小怪');
  await page.evaluate(() => switchTab('compare'));
  await page.waitForFunction(() => document.getElementById('cmp-sel-dungeon').value === '普通小怪');
  assert.strictEqual(await textOf(page, 'cmp-tier-badge'), '防御等级: T4 普通');
  assert.strictEqual(await page.evaluate(() => document.getElementById('cmp-sel-world').value), '遗忘之境');
  assert.ok((await optionPairs(page, 'cmp-sel-dungeon')).some(([v, t]) => v === '普通小怪' && t === '普通小怪 (T4普通)'));

  await choose(page, 'cmp-sel-world', '尼伯龙根');
  assert.strictEqual(await page.evaluate(() => getComputedStyle(document.getElementById('cmp-tier-badge')).display), 'none');
  await choose(page, 'cmp-sel-dungeon', '海拉');
  assert.deepStrictEqual(await page.evaluate(() => [sel_dungeon_world.value, sel_dungeon_name.value]), ['尼伯龙根', '海拉']);
  assert.strictEqual(await textOf(page, 'cmp-tier-badge'), '防御等级: T7 首领');
  await page.evaluate(() => switchTab('basic'));
  await choose(page, 'sel_dungeon_world', '暮色森林');
  await page.evaluate(() => switchTab('compare'));
  assert.deepStrictEqual(await page.evaluate(() => [document.getElementById('cmp-sel-world').value, document.getElementById('cmp-sel-dungeon').value]),
    ['尼伯龙根', '海拉']);
}));

// A file chosen through a side's "📥" button.
async function importFile(page, side, name, content) {
  const [chooser] = await Promise.all([
    page.waitForEvent('filechooser'),
    page.click(`button[title="导入预设文件到${side}"]`),
  ]);
  await chooser.setFiles({ name, mimeType: 'text/plain', buffer: Buffer.isBuffer(content) ? content : Buffer.from(content) });
}

// Waits for a notice with exactly this text.
async function waitForToast(page, text) {
  await page.waitForFunction((t) => Array.from(document.querySelectorAll('.toast-text')).some((el) => el.textContent === t), text);
}

test('the first visit chooses the damage tab\'s dungeon 50 ms after entering, and a dungeon change compares 100 ms later', () => withPage({
  clock: true,
}, async (page) => {
  await page.clock.runFor(1000);
  await choose(page, 'sel_dungeon_world', '遗忘之境');
  await choose(page, 'sel_dungeon_name', '普通小怪');
  await page.evaluate(() => switchTab('compare'));
  const dungeonAndResult = () => page.evaluate(() => [document.getElementById('cmp-sel-dungeon').value,
    document.getElementById('compare-result').textContent]);
  // Entering runs the comparison at once, while only the world has been taken over.
  assert.deepStrictEqual(await dungeonAndResult(), ['', '请先选择世界和副本']);
  await page.clock.runFor(49);
  assert.deepStrictEqual(await dungeonAndResult(), ['', '请先选择世界和副本']);
  await page.clock.runFor(1);
  assert.deepStrictEqual(await dungeonAndResult(), ['普通小怪', '请先选择世界和副本']);
  await page.clock.runFor(99);
  assert.deepStrictEqual(await dungeonAndResult(), ['普通小怪', '请先选择世界和副本']);
  await page.clock.runFor(1);
  assert.deepStrictEqual(await dungeonAndResult(), ['普通小怪', '请至少选择一个已保存的预设进行对比']);

  // A dungeon chosen by hand: the same 100 ms, then the comparison against it.
  await choose(page, 'cmp-sel-world', '尼伯龙根');
  await choose(page, 'cmp-sel-dungeon', '海拉');
  await page.evaluate(() => showComparePlaceholder('…'));
  await page.clock.runFor(99);
  assert.strictEqual(await resultText(page), '…');
  await page.clock.runFor(1);
  assert.strictEqual(await resultText(page), '请至少选择一个已保存的预设进行对比');
}));

test('an imported file\'s name loses only a final ".txt" or ".json", whatever its letter case', () => withPage({
  storage: { [STORAGE_KEY]: json(LIVE) },
}, async (page) => {
  await openCompare(page);
  for (const [fileName, shown] of [
    ['甲.TXT', '甲'], ['乙.Json', '乙'], ['丙.json.txt', '丙.json'], ['丁.txt.bak', '丁.txt.bak'], ['戊.js', '戊.js'], ['己', '己'],
  ]) {
    await importFile(page, 'B', fileName, json(withCells(LIVE, { '0_K21': '已触发' })));
    await waitForToast(page, '已导入：' + shown);
    assert.deepStrictEqual(await page.evaluate(() => [_cmpImportBName, document.getElementById('cmp-opt-import-b').textContent,
      document.getElementById('cmp-preset-b').value]), [shown, '📥 ' + shown, '__import__'], fileName);
    assert.strictEqual((await compareTables(page)).header[2], shown, fileName);
  }
}));

test('swapping after an import moves the file, its name and the whole comparison to the other side', () => withPage({
  storage: { [STORAGE_KEY]: json(LIVE), [PRESET_PREFIX + '1']: json(withCells(LIVE, { '0_K19': '已触发' })) },
}, async (page) => {
  await openCompare(page);
  await importFile(page, 'A', '对照.JSON', json({ ...withCells(LIVE, { '0_K21': '已触发' }), __meta: { version: '1.1.0', preset: 2 } }));
  await waitForToast(page, '已导入：对照');
  await page.evaluate(() => { document.getElementById('cmp-preset-b').value = '1'; runCompare(); });
  const before = await compareTables(page);
  assert.deepStrictEqual(before.header, ['技能', '对照', '预设1', '差值', '变化']);
  assert.strictEqual(await page.evaluate(() => 'cmp-opt-import-a:' + document.getElementById('cmp-opt-import-a').textContent), 'cmp-opt-import-a:📥 对照');

  await page.click('button[title="互换"]');
  const after = await compareTables(page);
  assert.deepStrictEqual(after.header, ['技能', '预设1', '对照', '差值', '变化']);
  assert.deepStrictEqual(await page.evaluate(() => [
    document.getElementById('cmp-preset-a').value, document.getElementById('cmp-preset-b').value,
    document.getElementById('cmp-opt-import-a').hidden, document.getElementById('cmp-opt-import-b').hidden,
    document.getElementById('cmp-opt-import-a').textContent, document.getElementById('cmp-opt-import-b').textContent,
    _cmpImportA, _cmpImportBName,
  ]), ['1', '__import__', true, false, '📥 已导入', '📥 对照', null, '对照']);
  // Mirrored: the same rows with the two sides exchanged.
  assert.deepStrictEqual(Object.keys(after.damage).sort(), Object.keys(before.damage).sort());
  for (const [label, [a, b]] of Object.entries(before.damage)) {
    assert.deepStrictEqual(after.damage[label].slice(0, 2), [b, a], label);
  }
  // Leaving the tab and coming back keeps the import.
  await page.evaluate(() => { switchTab('basic'); switchTab('compare'); });
  assert.strictEqual(await page.evaluate(() => document.getElementById('cmp-opt-import-b').textContent), '📥 对照');
}));

// Every comparison path, with and without a pending input batch, leaves the live build as it was.
test('a comparison leaves the registry, the selections, every control and the stored build exactly as they were', () => withPage({
  storage: {
    [STORAGE_KEY]: json(LIVE),
    [PRESET_PREFIX + '1']: json({ '0_H8': '传说之剑Ⅴ阶', '0_H5': '断浪胸甲', '0_E7': '敖烈', '0_K21': '已触发', '0_E2': '穿透8',
      '0_D25': 99, '0_F85': 7, '3_AF15': 0.9, '0_PET_HP': 500, __selectedPets: ['小火狐', '小水灵'], __blessedSlots: ['0_H5', '0_H6'] }),
  },
}, async (page) => {
  await page.waitForTimeout(500); // the start-up batch and its save are done
  await openCompare(page);
  await page.waitForTimeout(200);
  const start = await liveState(page);
  assert.strictEqual(JSON.parse(start.stored)['0_H8'], '断浪短剑');
  for (const [a, b] of [['', '__import__'], ['', '1'], ['1', ''], ['1', '1']]) {
    await compareSides(page, a, b);
    assertSameLiveState(await liveState(page), start, `${a}/${b}`);
  }
  assert.ok((await compareTables(page)).stats.length === 15);
  await page.waitForTimeout(400); // no save was requested: the stored build is still the same text
  assertSameLiveState(await liveState(page), start);

  // A step that throws half-way leaves everything as it was.
  const thrown = await page.evaluate(() => {
    const original = petBonusCellValues;
    petBonusCellValues = () => { throw new Error('broken pet totals'); };
    try {
      evaluateMerged(JSON.parse(localStorage.getItem(PRESET_PREFIX + '1')));
      return 'no error';
    } catch (e) {
      return e.message;
    } finally {
      petBonusCellValues = original;
    }
  });
  assert.strictEqual(thrown, 'broken pet totals');
  assertSameLiveState(await liveState(page), start);
  // The page still shows the live build's helmet blessing and pets.
  assert.deepStrictEqual(await page.evaluate(() => [bless_H4.checked, reg.get('0_BLESS_ARMOR'), reg.get('0_PET_RESISTANCE')]), [true, 5, 3]);
}));

test('an input batch pending when a comparison starts still reaches the registry, the display and the stored build', () => withPage({
  clock: true,
  storage: { [STORAGE_KEY]: json(LIVE), [PRESET_PREFIX + '1']: json(withCells(LIVE, { '0_K21': '已触发', '0_H8': '传说之剑Ⅴ阶' })) },
}, async (page) => {
  await page.clock.runFor(1000);
  await openCompare(page);
  await page.clock.runFor(200);
  // A write through the input batch (the path of a bound control outside the panels; a panel's
  // choice is evaluated at once): the batch is pending, its flush 50 ms away.
  await page.evaluate(() => setInput('0_K4', '盾墙2'));
  // Reference: the live registry as the flush will leave it (a full evaluation now; the pending
  // list stays, so the flush still comes).
  const reference = await page.evaluate(() => { evaluateAllFull(); return _pendingInputCells.slice(); });
  assert.deepStrictEqual(reference, ['0_K4']);
  const start = await liveState(page);
  await compareSides(page, '', '1');
  await compareSides(page, '1', '');
  assertSameLiveState(await liveState(page), start);
  assert.deepStrictEqual(await page.evaluate(() => _pendingInputCells.slice()), ['0_K4']);
  await page.clock.runFor(400); // the flush 50 ms on, its save 300 ms after that
  const after = await liveState(page);
  assertSameLiveState({ ...after, stored: null, cards: null }, { ...start, stored: null, cards: null });
  assert.strictEqual(JSON.parse(after.stored)['0_K4'], '盾墙2');
  assert.strictEqual(after.stored, await page.evaluate(() => JSON.stringify(collectCurrentState())));
  assert.deepStrictEqual(await page.evaluate(() => _pendingInputCells.length), 0);
}));

// Hostile files for a side import: each gets the failure notice (or has its bad parts ignored),
// pollutes no prototype, and changes neither the side's earlier import nor the live build.
test('hostile side-import files are refused or cleaned, and change neither the side nor the live build', () => withPage({
  storage: { [STORAGE_KEY]: json(LIVE), [PRESET_PREFIX + '2']: json(LIVE) },
}, async (page) => {
  await openCompare(page);
  await importFile(page, 'A', 'good.txt', json(withCells(LIVE, { '0_K20': '已触发' })));
  await waitForToast(page, '已导入：good');
  await page.evaluate(() => { document.getElementById('cmp-preset-b').value = '2'; runCompare(); });
  const start = await liveState(page);
  const goodSide = await page.evaluate(() => JSON.stringify([_cmpImportA, _cmpImportAName, document.getElementById('cmp-opt-import-a').textContent]));
  const shown = await resultText(page);

  const refused = [
    ['not-json.json', '{"0_H8": "断浪短剑",'],
    ['list.json', '[{"0_H8": "断浪短剑"}]'],
    ['number.txt', '42'],
    ['null.txt', 'null'],
    ['text.json', '"{}"'],
    ['empty.txt', ''],
    ['huge.json', Buffer.from('{"0_K21": "已触发", "pad": "' + 'x'.repeat(1024 * 1024) + '"}')],
  ];
  for (const [name, content] of refused) {
    await page.evaluate(() => document.querySelectorAll('.toast-item').forEach((t) => t.remove()));
    await importFile(page, 'A', name, content);
    await waitForToast(page, '导入失败：文件格式不正确');
    assertSameLiveState(await liveState(page), start, name);
    assert.strictEqual(await page.evaluate(() => JSON.stringify([_cmpImportA, _cmpImportAName, document.getElementById('cmp-opt-import-a').textContent])), goodSide, name);
    assert.strictEqual(await resultText(page), shown, name);
  }

  // Prototype keys, lists that are not lists of texts and object values are dropped; the rest counts.
  const liveCells = Object.fromEntries(Object.entries(LIVE).filter(([key]) => !key.startsWith('__')));
  const hostile = '{' + json(liveCells).slice(1, -1) + ', "__proto__": {"polluted": "yes"}, "constructor": {"prototype": {"polluted": "yes"}}, "prototype": {"polluted": 1},' +
    ' "0_H9": {"toString": "x"}, "0_K21": "已触发", "__selectedPets": ["小水灵", {"x": 1}], "__blessedSlots": ["0_H4"], "__meta": {"preset": "__proto__"}}';
  const markupName = '<img src=x onerror="window.__cmpXss=1">.json';
  await importFile(page, 'B', markupName, hostile);
  const label = '<img src=x onerror="window.__cmpXss=1">';
  await waitForToast(page, '已导入：' + label);
  assert.deepStrictEqual(await page.evaluate(() => [({}).polluted, Object.prototype.polluted, Array.prototype.polluted, Object.keys(_cmpImportB)]),
    [undefined, undefined, undefined, [...Object.keys(liveCells), '0_K21', '__blessedSlots']]);
  assertSameLiveState(await liveState(page), start);
  const t = await compareTables(page);
  assert.deepStrictEqual(t.header, ['技能', 'good', label, '差值', '变化']);
  assert.strictEqual(await page.evaluate(() => document.getElementById('cmp-opt-import-b').textContent), '📥 ' + label);
  assert.deepStrictEqual(await page.evaluate(() => [document.querySelectorAll('#compare-result img, #cmp-preset-b img').length, window.__cmpXss]), [0, undefined]);
  // B is the live build's cells and blessing plus flammable (its pet list was dropped: no pets)
  // against A's feedback: the sword rows only double on B's side.
  assert.strictEqual(t.damage['龙1'][3], '+100.0%');
}));

test('with storage that throws, the slots read as empty and the comparison of an import still runs', () => withPage({
  init: () => {
    Object.defineProperty(window, 'localStorage', { configurable: true, get() { throw new Error('storage disabled'); } });
  },
}, async (page) => {
  await openCompare(page);
  assert.deepStrictEqual((await optionPairs(page, 'cmp-preset-b')).map((p) => p[1]).slice(1, 6),
    ['预设1（空）', '预设2（空）', '预设3（空）', '预设4（空）', '预设5（空）']);
  await compareSides(page, '', '1');
  assert.strictEqual(await resultText(page), '所选预设数据无效，请重新保存');
  await importFile(page, 'B', 'b.txt', json({ '0_K21': '已触发', '0_H8': '断浪短剑' }));
  await waitForToast(page, '已导入：b');
  assert.ok((await resultText(page)).startsWith('伤害对比'));
  assert.strictEqual((await compareTables(page)).header[2], 'b');
}));

test('slot names are the custom names, shown as text in the options and the column labels', () => withPage({
  storage: {
    [PRESET_PREFIX + '1']: json(withCells(LIVE, { '0_K21': '已触发' })),
    [PRESET_PREFIX + '2']: json(LIVE),
    [PRESET_NAME_KEY]: json({ 1: '<b>主力</b>', 2: '', 3: '空槽名' }),
  },
}, async (page) => {
  assert.deepStrictEqual(await page.evaluate(() => [1, 2, 3, 4].map(getPresetDisplayName)), ['<b>主力</b>', '预设2', '预设3（空）', '预设4（空）']);
  await openCompare(page);
  assert.deepStrictEqual((await optionPairs(page, 'cmp-preset-a')).map((p) => p[1]).slice(1, 4), ['<b>主力</b>', '预设2', '预设3（空）']);
  await compareSides(page, '2', '1');
  assert.deepStrictEqual((await compareTables(page)).header, ['技能', '预设2', '<b>主力</b>', '差值', '变化']);
  assert.strictEqual(await page.evaluate(() => document.querySelectorAll('#compare-result b').length), 0);
  // A slot whose names record is not an object falls back to the default names.
  await page.evaluate((key) => { localStorage.setItem(key, '["x"]'); updatePresetCompareDropdowns(); }, PRESET_NAME_KEY);
  assert.deepStrictEqual((await optionPairs(page, 'cmp-preset-a')).map((p) => p[1]).slice(1, 3), ['预设1', '预设2']);
}));

test('display factors and row rules: faction outside its home world, steady stacks, effects, zero on one side, formatting', () => withPage({}, async (page) => {
  await openCompare(page, '尼伯龙根', '海拉');
  const r = await page.evaluate(() => {
    const snap = (cells) => { const s = new CellRegistry(); for (const [k, v] of Object.entries(cells)) s.set(k, v); return s; };
    const all = snap({ '0_K17': '虚无', '0_K18': '5层', '0_K19': '已触发', '0_K20': '已触发', '0_K21': '已触发' });
    const m = (s, cell) => Number(getDisplayMultiplier(s, cell).toFixed(6));
    const home = [m(all, '1_F1'), m(all, '1_D1'), m(all, '1_L1'), m(all, '1_T26'), m(snap({}), '1_D1')];
    document.getElementById('cmp-sel-world').value = '暮色森林';
    const away = [m(all, '1_T26'), m(snap({ '0_K17': '虚无' }), '1_D1')];
    const rows = compareSnapshots(snap({ '1_D1': 100, '1_D2': 0, '1_D3': 'x', '1_D4': 1000.4 }), snap({ '1_D1': 150.5, '1_D2': 40, '1_D3': 'y', '1_D4': 0 }));
    return { home, away, rows };
  });
  // In 尼伯龙根 the faction adds nothing: steady 1.1 × break armour 1.3 × feedback 1.3 × flammable 2.
  assert.deepStrictEqual(r.home, [3.718, 2.86, 2.86, 1.1, 1]);
  assert.deepStrictEqual(r.away, [1.155, 1.05]);
  // A text on both sides is skipped, a non-number on one side counts 0; A and B are rounded, diff is not.
  assert.deepStrictEqual(r.rows, [
    { cell: '1_D1', label: '龙1', section: '龙系技能', a: 100, b: 151, diff: 50.5, change: 50.5 },
    { cell: '1_D2', label: '龙2', section: '龙系技能', a: 0, b: 40, diff: 40, change: Infinity },
    { cell: '1_D4', label: 'T5及以上剑', section: '龙系技能', a: 1000, b: 0, diff: -1000.4, change: -100 },
  ]);
  const html = await page.evaluate(() => {
    renderCompareTable([
      { cell: '1_D1', label: '龙1', section: '龙系技能', a: 1000, b: 2235, diff: 1234.56789, change: 123.456 },
      { cell: '1_D2', label: '龙2', section: '龙系技能', a: 0, b: 40, diff: 40, change: Infinity },
      { cell: '1_F1', label: 'T5及以上单弓', section: '弓系技能', a: 2000, b: 1000, diff: -1000, change: -50 },
      { cell: '1_F2', label: '传说4弓', section: '弓系技能', a: 5, b: 5, diff: 0, change: 0 },
    ], 'A', 'B', '');
    return Array.from(document.querySelectorAll('#compare-result tbody tr'), (tr) => Array.from(tr.children, (td) => [td.textContent, td.className]));
  });
  assert.deepStrictEqual(html, [
    [['龙系技能', 'compare-section-title']],
    [['龙1', ''], ['1,000', ''], ['2,235', ''], ['+1,234.568', 'diff-positive'], ['+123.5%', 'diff-positive']],
    [['弓系技能', 'compare-section-title']],
    [['T5及以上单弓', ''], ['2,000', ''], ['1,000', ''], ['-1,000', 'diff-negative'], ['-50.0%', 'diff-negative']],
  ]);
}));

// The world and dungeon as the target bar shows them, with the number of worlds it offers.
const targetBar = (page) => page.evaluate(() => ({
  worlds: document.getElementById('cmp-sel-world').options.length - 1,
  world: document.getElementById('cmp-sel-world').value,
  dungeon: document.getElementById('cmp-sel-dungeon').value,
}));

// Opens the optimiser, searches over the main hand's enchantment alone and presses 对比 on the
// first result: the comparison of that build with the current one.
async function compareFromOptimiser(page) {
  await page.evaluate(() => switchTab('basic'));
  if (!(await page.isVisible('#opt-start'))) await page.click('#optimiser-btn');
  await page.evaluate(() => {
    for (const box of document.querySelectorAll('#optimiser-panel .opt-slots input')) box.checked = false;
    getEl('opt-slot-4-enchantment').checked = true;
  });
  await page.click('#opt-start');
  await page.waitForFunction(() => _optSearch && _optSearch.finished, null, { timeout: 60000 });
  await page.locator('#opt-results .opt-result').first().locator('.opt-compare').click();
  assert.strictEqual(await page.evaluate(() => currentTab), 'compare');
}

test('every way into the comparison offers the worlds and follows the damage tab\'s dungeon until one is picked here', () => withPage({
  storage: { [STORAGE_KEY]: json(LIVE) },
}, async (page) => {
  // An earlier test's fake clock stays with the browser context: let its time run here.
  await page.clock.resume();
  const worldCount = await page.evaluate(() => Object.keys(DUNGEON_DATA).length);
  // From the tab with no dungeon on the damage tab: every world offered, none chosen.
  await page.evaluate(() => switchTab('compare'));
  assert.deepStrictEqual(await targetBar(page), { worlds: worldCount, world: '', dungeon: '' });
  assert.strictEqual(await resultText(page), '请先选择世界和副本');

  // From the optimiser with still no dungeon: the same.
  await compareFromOptimiser(page);
  assert.deepStrictEqual(await targetBar(page), { worlds: worldCount, world: '', dungeon: '' });

  // A dungeon chosen on the damage tab afterwards is taken over by the next visit, here from the optimiser.
  await page.evaluate(() => switchTab('damage'));
  await choose(page, 'sel_dungeon_world', '遗忘之境');
  await choose(page, 'sel_dungeon_name', '普通小怪');
  await compareFromOptimiser(page);
  await page.waitForFunction(() => document.getElementById('cmp-sel-dungeon').value === '普通小怪');
  assert.deepStrictEqual(await targetBar(page), { worlds: worldCount, world: '遗忘之境', dungeon: '普通小怪' });
  await page.waitForFunction(() => document.getElementById('compare-result').textContent.startsWith('伤害对比'));
  assert.match(await page.evaluate(() => getEl('cmp-opt-import-b').textContent), /最优配装 #1/);

  // Another dungeon on the damage tab, then the tab: followed again.
  await page.evaluate(() => switchTab('damage'));
  await choose(page, 'sel_dungeon_world', '尼伯龙根');
  await choose(page, 'sel_dungeon_name', '海拉');
  await page.evaluate(() => switchTab('compare'));
  await page.waitForFunction(() => document.getElementById('cmp-sel-dungeon').value === '海拉');
  assert.deepStrictEqual(await targetBar(page), { worlds: worldCount, world: '尼伯龙根', dungeon: '海拉' });

  // Once the player picks here, the comparison keeps its own choice.
  await choose(page, 'cmp-sel-world', '暮色森林');
  await page.evaluate(() => switchTab('damage'));
  await choose(page, 'sel_dungeon_world', '遗忘之境');
  await choose(page, 'sel_dungeon_name', '普通小怪');
  await page.evaluate(() => switchTab('compare'));
  await page.waitForTimeout(100);
  assert.deepStrictEqual(await targetBar(page), { worlds: worldCount, world: '暮色森林', dungeon: '' });
}));
