// Undo and redo of the live build: every kind of change is one step named in the panels' words,
// random sequences taken back and made again restore every cell, control, selection, memory and
// result exactly, an undo recalculates and saves once, field entries within a second are one
// step, at least 100 steps are kept, what is not a build change is never a step, and the keys
// act outside text fields only.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { pageRunner } = require('../helpers/page-runner');
const { choose } = require('../helpers/panel-controls');
const { seededRandom } = require('../helpers/seeded-random');
const { pageBuildState, pageBuildInputs, randomChange } = require('../helpers/build-state');
const { STORAGE_KEY, PRESET_PREFIX } = require('../helpers/saved-build');

const PRESET_2 = {
  '0_G8': '剑盾主', '0_H8': '断浪短剑', '0_I8': '锋利Ⅶ', '0_G4': '骑士头', '0_H4': '断浪头盔', '0_E7': '嫦娥', '0_E8': 30,
  '0_K21': '已触发', '0_E70': '攻击类型', __selectedPets: ['小火狐', '小水灵'], __blessedSlots: ['0_H4'],
};

// Each test on its own page on the fake clock with preset 2 filled, settled after start-up.
const withPage = pageRunner(test, { storage: { [PRESET_PREFIX + '2']: JSON.stringify(PRESET_2) }, clock: true, settle: 1000 });

async function settle(page) {
  await page.clock.runFor(1100);
}

// The same page state to the byte; a difference is first shown part by part.
function assertSameState(actual, expected, message) {
  const [a, e] = [JSON.parse(actual), JSON.parse(expected)];
  for (const part of Object.keys(e)) assert.deepStrictEqual(a[part], e[part], `${message}: ${part}`);
  assert.strictEqual(actual, expected, message);
}

async function click(page, selector) {
  await page.evaluate((sel) => document.querySelector(sel).click(), selector);
}

async function historyButtons(page) {
  return page.evaluate(() => ['undo-btn', 'redo-btn'].map((id) => {
    const b = document.getElementById(id);
    return [b.disabled, b.title];
  }));
}

test('every kind of change is one step, named in the panels\' words on the undo button', () => withPage(async (page) => {
  assert.deepStrictEqual(await historyButtons(page), [[true, '没有可撤销的操作'], [true, '没有可重做的操作']]);
  const steps = [
    [() => choose(page, 'sel_E3', '锋利Ⅴ'), '物理buff → 锋利Ⅴ'],
    [() => choose(page, 'sel_G8', '剑盾主'), '主手 → 剑盾主'],
    [() => choose(page, 'sel_H8', '断浪短剑'), '主手 → 断浪短剑'],
    [() => choose(page, 'sel_I8', '锋利Ⅶ'), '主手 → 锋利Ⅶ'],
    [() => choose(page, 'sel_H5', '断浪胸甲'), '胸甲 → 断浪胸甲'],
    [() => click(page, '#bless_H5'), '胸甲赐福 → 开启'],
    [() => choose(page, 'sel_E2', '穿透4'), '攻击等级 → 穿透4'],
    [() => choose(page, 'sel_F2', '女武神'), 'BOSS → 女武神'],
    [() => choose(page, 'sel_E8', '12'), '精灵等级 → 12'],
    [() => choose(page, 'sel_K3', '3'), 'T级添加 → 3'],
    [() => click(page, 'input[data-pet="小水灵"]'), '勾选跟宠 小水灵'],
    [() => click(page, 'input[data-pet="小水灵"]'), '取消跟宠 小水灵'],
    [() => click(page, '.collection-quick-btn'), /^快速选择「.+」$/],
    [() => click(page, 'legend .legend-clear[onclick="clearSpirit()"]'), '清除「精灵」'],
    [() => click(page, 'legend .legend-clear[onclick="clearPets()"]'), '清除「跟宠图鉴」'],
    [() => page.evaluate(() => applyPreset(2)), '应用预设 2'],
    [() => page.evaluate(() => applyBuildCode(encodeBuildCode({ '0_E5': '魔咒Ⅳ', __selectedPets: [], __blessedSlots: [] }))), '应用配置码'],
    [() => click(page, '.preset-clear-all'), '清除所有'],
  ];
  let count = 0;
  for (const [act, label] of steps) {
    await act();
    await settle(page);
    count++;
    const [[undoDisabled, undoTitle], [redoDisabled]] = await historyButtons(page);
    assert.strictEqual(undoDisabled, false);
    assert.strictEqual(redoDisabled, true);
    if (label instanceof RegExp) assert.match(undoTitle, new RegExp('^撤销：' + label.source.slice(1)));
    else assert.strictEqual(undoTitle, '撤销：' + label);
    assert.strictEqual(await page.evaluate(() => buildHistory.entries.length - 1), count, undoTitle);
  }
  // Undo names what it takes back, and redo then names it.
  await page.evaluate(() => undoBuild());
  assert.deepStrictEqual(await historyButtons(page), [[false, '撤销：应用配置码'], [false, '重做：清除所有']]);
  const shown = await page.evaluate(() => Array.from(document.querySelectorAll('.toast-text'), (t) => t.textContent));
  assert.ok(shown.includes('已撤销：清除所有'), shown.join());
}));

// Each seed on a fresh page, so that its history begins where its changes begin.
test('random changes taken back one by one give the start exactly, and made again give the end exactly', async () => {
  for (const seed of [3, 11]) await withPage(async (page) => {
    const random = seededRandom(seed);
    const start = await pageBuildState(page);
    const storedAtStart = await page.evaluate((key) => localStorage.getItem(key), STORAGE_KEY);
    let changes = 0;
    const done = [];
    for (let i = 0; i < 30; i++) {
      const before = await pageBuildInputs(page);
      done.push(await randomChange(page, random));
      await settle(page);
      if ((await pageBuildInputs(page)) !== before) changes++;
    }
    assert.ok(changes >= 20, `${changes} of 30 changed the build`);
    const end = await pageBuildState(page);
    const storedAtEnd = await page.evaluate((key) => localStorage.getItem(key), STORAGE_KEY);
    for (let i = 0; i < changes; i++) await page.evaluate(() => undoBuild());
    await settle(page);
    assertSameState(await pageBuildState(page), start, `seed ${seed}: ${done.join(', ')}`);
    assert.strictEqual(await page.evaluate((key) => localStorage.getItem(key), STORAGE_KEY), storedAtStart);
    assert.strictEqual(await page.evaluate(() => undoBuild()), false, 'nothing left to undo');
    for (let i = 0; i < changes; i++) await page.evaluate(() => redoBuild());
    await settle(page);
    assertSameState(await pageBuildState(page), end, `seed ${seed}: ${done.join(', ')}`);
    assert.strictEqual(await page.evaluate((key) => localStorage.getItem(key), STORAGE_KEY), storedAtEnd);
    assert.strictEqual(await page.evaluate(() => redoBuild()), false, 'nothing left to redo');
  });
});

test('an undo or redo recalculates once and saves once, even right after a change', () => withPage(async (page) => {
  await choose(page, 'sel_E3', '锋利Ⅴ');
  await settle(page);
  await choose(page, 'sel_K13', '琳的祝福Ⅱ');
  await page.evaluate((key) => {
    window.__counts = { full: 0, dirty: 0, saves: 0 };
    // The live build's evaluation: every formula (null) or those the named cells reach.
    const evaluate = evaluateInDependencyOrder;
    evaluateInDependencyOrder = (ids, ...a) => (window.__counts[ids === null ? 'full' : 'dirty']++, evaluate(ids, ...a));
    const dirty = evaluateAllDirtyMulti;
    evaluateAllDirtyMulti = (...a) => (window.__counts.dirty++, dirty(...a));
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (k, v) {
      if (k === key) window.__counts.saves++;
      return setItem.call(this, k, v);
    };
  }, STORAGE_KEY);
  for (const [step, expected] of [['undoBuild', '{"0_E3":"锋利Ⅴ"'], ['redoBuild', '{"0_E3":"锋利Ⅴ","0_K13":"琳的祝福Ⅱ"']]) {
    // The choice's input batch is still pending at the first undo: it is not recalculated on top.
    await page.evaluate((name) => {
      window.__counts = { full: 0, dirty: 0, saves: 0 };
      window[name]();
    }, step);
    await settle(page);
    assert.deepStrictEqual(await page.evaluate(() => window.__counts), { full: 1, dirty: 0, saves: 1 }, step);
    const stored = await page.evaluate((key) => localStorage.getItem(key), STORAGE_KEY);
    assert.ok(stored.startsWith(expected), stored);
  }
}));

test('entries in one field within a second are one step; a pause makes the next a new one', () => withPage(async (page) => {
  for (const value of ['1', '12', '123']) {
    await choose(page, 'sel_K3', value);
    await page.clock.runFor(600);
  }
  await page.clock.runFor(1000);
  await choose(page, 'sel_K3', '7');
  await settle(page);
  assert.strictEqual(await page.evaluate(() => buildHistory.entries.length), 3);
  assert.deepStrictEqual((await historyButtons(page))[0], [false, '撤销：T级添加 → 7']);
  await page.evaluate(() => undoBuild());
  await settle(page);
  assert.deepStrictEqual([await page.evaluate(() => reg.get('0_K3')), await page.evaluate(() => document.getElementById('sel_K3').value)], [123, '123']);
  await page.evaluate(() => undoBuild());
  await settle(page);
  assert.deepStrictEqual(await page.evaluate(() => [reg.get('0_K3'), document.getElementById('sel_K3').value]), [0, '0']);
  // After an undo the field's next entry is a step of its own, even within the second.
  await choose(page, 'sel_K3', '4');
  await page.clock.runFor(200);
  await choose(page, 'sel_K3', '5');
  await settle(page);
  assert.strictEqual(await page.evaluate(() => buildHistory.entries.length), 2);
}));

test('120 steps are kept and all taken back; a new change after undoing drops the redo steps', () => withPage(async (page) => {
  const start = await pageBuildState(page);
  const values = ['锋利Ⅲ', '锋利Ⅳ', '锋利Ⅴ', '锋利Ⅵ'];
  for (let i = 0; i < 120; i++) await choose(page, 'sel_E3', values[i % values.length]);
  await settle(page);
  for (let i = 0; i < 120; i++) assert.strictEqual(await page.evaluate(() => undoBuild()), true, `undo ${i + 1}`);
  await settle(page);
  assertSameState(await pageBuildState(page), start, '120 undos');
  assert.strictEqual(await page.evaluate(() => undoBuild()), false);
  await page.evaluate(() => redoBuild());
  await page.evaluate(() => redoBuild());
  await choose(page, 'sel_E4', '力量Ⅴ');
  await settle(page);
  assert.deepStrictEqual(await historyButtons(page), [[false, '撤销：远程buff → 力量Ⅴ'], [true, '没有可重做的操作']]);
  assert.deepStrictEqual(await page.evaluate(() => [reg.get('0_E3'), reg.get('0_E4')]), ['锋利Ⅳ', '力量Ⅴ']);
}));

test('comparison, tabs, theme, tour, sidebar, help, dungeon, copying a code and a refused code are never steps', () => withPage(async (page) => {
  await choose(page, 'sel_E3', '锋利Ⅴ');
  await settle(page);
  const before = [await pageBuildInputs(page), await page.evaluate(() => buildHistory.entries.length), await historyButtons(page)];
  const doings = [
    () => page.evaluate(() => switchTab('damage')),
    () => page.evaluate(() => switchTab('compare')),
    () => page.evaluate(() => runCompare()),
    () => page.evaluate(() => switchTab('basic')),
    () => page.evaluate(() => toggleTheme()),
    () => page.evaluate(() => toggleSidebar()),
    () => page.evaluate(() => toggleHelp()),
    () => page.evaluate(() => toggleHelp()),
    () => page.evaluate(() => startTour()),
    () => page.evaluate(() => endTour()),
    () => page.evaluate(() => buildCode()),
    () => page.evaluate(() => applyBuildCode('LJ1-NOTACODE')),
    () => page.evaluate(() => savePreset(3)),
    async () => {
      const world = await page.evaluate(() => document.getElementById('sel_dungeon_world').options[1].value);
      await choose(page, 'sel_dungeon_world', world);
    },
  ];
  for (const doing of doings) {
    await doing();
    await settle(page);
  }
  assert.deepStrictEqual([await pageBuildInputs(page), await page.evaluate(() => buildHistory.entries.length), await historyButtons(page)], before);
}));

test('Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y act outside text fields; a text field keeps its own undo', () => withPage(async (page) => {
  await choose(page, 'sel_E3', '锋利Ⅴ');
  await settle(page);
  const e3 = () => page.evaluate(() => reg.get('0_E3'));
  const focus = (selector) => page.evaluate((sel) => {
    if (document.activeElement) document.activeElement.blur();
    if (sel) document.querySelector(sel).focus();
  }, selector);
  const cases = [
    // [focused element, keys, 0_E3 afterwards]
    [null, 'Control+z', ''],
    [null, 'Control+Shift+Z', '锋利Ⅴ'],
    ['#sel_E3', 'Control+z', ''],
    ['input[data-pet]', 'Control+y', '锋利Ⅴ'],
    ['#sel_K3', 'Control+z', '锋利Ⅴ'],
    ['#build-code-input', 'Control+z', '锋利Ⅴ'],
    [null, 'Meta+z', ''],
    ['#build-code-input', 'Control+y', ''],
    [null, 'Control+Alt+y', ''],
    [null, 'Control+y', '锋利Ⅴ'],
  ];
  for (const [target, keys, expected] of cases) {
    await focus(target);
    await page.keyboard.press(keys);
    await settle(page);
    assert.strictEqual(await e3(), expected, `${keys} on ${target || 'the page'}`);
  }
  // A preset name being renamed is edited text as well.
  await page.dblclick('.preset-group:nth-of-type(1) .preset-name');
  await page.keyboard.press('Control+z');
  await page.keyboard.press('Escape');
  await settle(page);
  assert.strictEqual(await e3(), '锋利Ⅴ');
  // The page's default of a handled key is suppressed.
  const prevented = await page.evaluate(() => {
    document.activeElement.blur();
    const e = new KeyboardEvent('keydown', { key: 'z', ctrlKey: true, bubbles: true, cancelable: true });
    document.body.dispatchEvent(e);
    return e.defaultPrevented;
  });
  assert.strictEqual(prevented, true);
}));
