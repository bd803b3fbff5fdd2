// Storage that cannot be read or written: an unreadable saved build is kept aside and reported, a
// failed save stays pending and is retried until it lands (told once, and when it works again),
// and no notice or page text ever shows "NaN", "undefined" or "null" whatever the storage holds.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { fileBrowser } = require('../helpers/page-runner');
const { choose, cell } = require('../helpers/panel-controls');
const {
  STORAGE_KEY, PRESET_PREFIX, PRESET_NAME_KEY,
  openWithStorage, storageItem, storedRecord, notices,
} = require('../helpers/saved-build');

const browser = fileBrowser(test);

const BACKUP_PREFIX = STORAGE_KEY + '_unreadable_';
const KEPT = ['已保存的配置无法读取，已改用默认配置（原内容已另存备份）', 'warning'];
const SAVE_FAILS = ['无法保存配置：本地存储空间已满，请导出当前配置以免丢失', 'warning'];
const SAVE_WORKS_AGAIN = ['配置已恢复保存', 'success'];

// Writes to local storage fail as window.__writesFail says: "always", "once" (the next write
// only) or not at all; the test switches it with writesFail(page, mode).
function failingWrites() {
  const realSetItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function (key, value) {
    if (this === window.localStorage) {
      const mode = window.__writesFail;
      if (mode === 'once') window.__writesFail = null;
      if (mode === 'once' || mode === 'always') throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    }
    return realSetItem.call(this, key, value);
  };
}
// The same, failing from the first write of the page on.
const FAILING_FROM_START = `(${failingWrites})(); window.__writesFail = 'always';`;

async function writesFail(page, mode) {
  await page.evaluate((m) => (window.__writesFail = m), mode);
}

async function backups(page) {
  return page.evaluate((prefix) => Object.keys(localStorage).filter((k) => k.startsWith(prefix)).sort()
    .map((k) => [k.slice(prefix.length), localStorage.getItem(k)]), BACKUP_PREFIX);
}

const OVER_ONE_MIB = '{"0_E3": "锋利Ⅴ", "pad": "' + 'x'.repeat(1024 * 1024) + '"}';
const UNREADABLE = [
  // [what, stored text]
  ['cut short', '{"0_E3": "锋利Ⅴ", "0_E7": "嫦娥", "__selectedPets": ["小火'],
  ['not JSON', 'brimle build'],
  ['a JSON list', '[{"0_E3": "锋利Ⅴ"}]'],
  ['a JSON number', '42'],
  ['JSON null', 'null'],
  ['an object without a build', '{"build": {"0_E3": "锋利Ⅴ"}}'],
  ['over the size limit', OVER_ONE_MIB],
];

test('an unreadable saved build is kept under a new backup key, the page starts from the default build and says so', async () => {
  for (const [what, text] of UNREADABLE) {
    const page = await openWithStorage(await browser.context(), { [STORAGE_KEY]: text, [BACKUP_PREFIX + '1']: 'an earlier backup' }, { clock: true });
    try {
      assert.deepStrictEqual(await notices(page), [KEPT], what);
      assert.deepStrictEqual(await backups(page), [['1', 'an earlier backup'], ['2', text]], what + ': the earlier backup stays');
      assert.strictEqual(await cell(page, '0_E3'), '', what + ': the default build');
      await page.clock.runFor(400);
      assert.deepStrictEqual(await storedRecord(page), { '0_E70': '攻击类型', __selectedPets: [], __blessedSlots: [] }, what);
      assert.deepStrictEqual(await notices(page), [KEPT], what + ': the save after it says nothing more');
      assert.deepStrictEqual(await backups(page), [['1', 'an earlier backup'], ['2', text]], what);
      assert.deepStrictEqual(page.pageErrors.map(String), [], what);
    } finally {
      await page.close();
    }
  }
});

test('an unreadable text already kept is not kept twice', async () => {
  const text = 'brimle build';
  const page = await openWithStorage(await browser.context(), { [STORAGE_KEY]: text, [BACKUP_PREFIX + '1']: text });
  try {
    assert.deepStrictEqual(await notices(page), [KEPT]);
    assert.deepStrictEqual(await backups(page), [['1', text]]);
  } finally {
    await page.close();
  }
});

test('an unreadable build that cannot be kept yet is not overwritten until it is kept', async () => {
  const text = '{"0_E3": "锋利Ⅴ"';
  const page = await openWithStorage(await browser.context(), { [STORAGE_KEY]: text }, { clock: true, init: FAILING_FROM_START });
  try {
    assert.deepStrictEqual(await notices(page), [['已保存的配置无法读取，已改用默认配置（原内容暂未能备份：本地存储空间已满）', 'warning']]);
    await page.clock.runFor(400);
    assert.deepStrictEqual((await notices(page)).slice(1), [SAVE_FAILS], 'the save that would overwrite it waits');
    assert.strictEqual(await storageItem(page, STORAGE_KEY), text);
    await writesFail(page, null);
    await page.clock.runFor(2000);
    assert.deepStrictEqual(await backups(page), [['1', text]]);
    assert.deepStrictEqual(await storedRecord(page), { '0_E70': '攻击类型', __selectedPets: [], __blessedSlots: [] });
    assert.deepStrictEqual((await notices(page)).slice(2), [SAVE_WORKS_AGAIN]);
  } finally {
    await page.close();
  }
});

// A page whose start-up save has landed, with writes failing as `mode` says from then on.
async function openSaved(mode) {
  const page = await openWithStorage(await browser.context(), {}, { clock: true, init: failingWrites });
  await page.clock.runFor(400);
  await writesFail(page, mode);
  return page;
}

test('a save that fails once is tried again after a short back-off, told once and told again when it works', async () => {
  const page = await openSaved('once');
  try {
    await choose(page, 'sel_E3', '锋利Ⅴ');
    // The choice is committed at once and its save is written 300 ms later, where it fails.
    await page.clock.runFor(300);
    assert.deepStrictEqual(await notices(page), [SAVE_FAILS]);
    assert.strictEqual((await storedRecord(page))['0_E3'], undefined);
    await page.clock.runFor(1999);
    assert.strictEqual((await storedRecord(page))['0_E3'], undefined, 'the retry waits its back-off');
    await page.clock.runFor(1);
    assert.strictEqual((await storedRecord(page))['0_E3'], '锋利Ⅴ');
    assert.deepStrictEqual(await notices(page), [SAVE_FAILS, SAVE_WORKS_AGAIN]);
  } finally {
    await page.close();
  }
});

test('while saving always fails it is retried ever less often and the player is told once; the next change after recovery saves', async () => {
  const page = await openSaved('always');
  try {
    const attempts = () => page.evaluate(() => window.__attempts);
    await page.evaluate(() => {
      window.__attempts = 0;
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (this === window.localStorage && key === STORAGE_KEY) window.__attempts++;
        return setItem.call(this, key, value);
      };
    });
    await choose(page, 'sel_E3', '锋利Ⅴ');
    await page.clock.runFor(350);
    assert.strictEqual(await attempts(), 1);
    // Retries after 2, 4, 8, 16 and then every 30 seconds.
    for (const [wait, total] of [[2000, 2], [4000, 3], [8000, 4], [16000, 5], [30000, 6], [30000, 7]]) {
      await page.clock.runFor(wait);
      assert.strictEqual(await attempts(), total, 'after another ' + wait + ' ms');
    }
    await choose(page, 'sel_E4', '力量Ⅲ');
    await page.clock.runFor(350);
    assert.strictEqual(await attempts(), 8, 'a change tries again at once');
    assert.deepStrictEqual(await notices(page), [SAVE_FAILS], 'told once');
    assert.strictEqual((await storedRecord(page))['0_E3'], undefined);

    await writesFail(page, null);
    await choose(page, 'sel_E5', '魔咒Ⅲ');
    await page.clock.runFor(350);
    const record = await storedRecord(page);
    assert.deepStrictEqual([record['0_E3'], record['0_E4'], record['0_E5']], ['锋利Ⅴ', '力量Ⅲ', '魔咒Ⅲ']);
    assert.deepStrictEqual(await notices(page), [SAVE_FAILS, SAVE_WORKS_AGAIN]);
  } finally {
    await page.close();
  }
});

test('a failed save is written when the page is left, before its back-off ends', async () => {
  const page = await openSaved('once');
  try {
    await choose(page, 'sel_K9', '虚弱Ⅱ');
    await page.clock.runFor(350);
    assert.deepStrictEqual(await notices(page), [SAVE_FAILS]);
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    assert.strictEqual((await storedRecord(page))['0_K9'], '虚弱Ⅱ');
    assert.deepStrictEqual(await notices(page), [SAVE_FAILS, SAVE_WORKS_AGAIN]);
  } finally {
    await page.close();
  }
});

const FAULTY_STORAGES = [
  // [what, storage entries]
  ['names stored as a list', { [PRESET_NAME_KEY]: '[1, 2, 3]', [PRESET_PREFIX + '1']: '{"0_E3": "锋利Ⅲ"}' }],
  ['names of other types', { [PRESET_NAME_KEY]: '{"1": null, "2": 5, "3": {"a": 1}}', [PRESET_PREFIX + '2']: '{"0_E3": "锋利Ⅲ"}' }],
  ['names as a text', { [PRESET_NAME_KEY]: '"预设"' }],
  ['slots that are no build', { [PRESET_PREFIX + '1']: '[]', [PRESET_PREFIX + '2']: 'null', [PRESET_PREFIX + '3']: '{}' }],
  ['slots holding words', { [PRESET_PREFIX + '1']: 'undefined', [PRESET_PREFIX + '2']: 'NaN', [PRESET_PREFIX + '3']: 'null' }],
  ['a saved build holding the words', { [STORAGE_KEY]: '{"0_E3": null, "0_E8": "NaN", "0_K9": "undefined", "0_K3": "NaN"}' }],
];
const FAULTY_WRITES = [
  ['storage full', () => {
    Storage.prototype.setItem = () => {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  }],
  ['storage disabled', () => {
    Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('denied', 'SecurityError'); } });
  }],
];

// Every text the player can see, as [where, text]: notices (however soon they fade), the page's
// text, option texts, tooltips and the values shown in inputs.
async function shownTexts(page) {
  return page.evaluate(() => [
    ...window.__noticeLog.map(([text]) => ['notice', text]),
    ['page', document.body.innerText],
    ...Array.from(document.querySelectorAll('option'), (o) => ['option of ' + o.parentElement.id, o.textContent]),
    ...Array.from(document.querySelectorAll('[title]'), (el) => ['tooltip of ' + (el.id || el.className), el.title]),
    ...Array.from(document.querySelectorAll('input, select'), (el) => ['value of ' + (el.id || el.className), el.value]),
  ]);
}

// What a player does with the slots: apply each (keys 1 to 3), export each, save and clear one,
// rename one, look at the comparison of two slots.
async function useEverySlot(page) {
  for (const key of ['1', '2', '3']) {
    await page.keyboard.press(key);
    await page.waitForTimeout(550); // the apply lock
  }
  for (const n of [1, 2, 3]) await page.evaluate((slot) => exportPreset(slot), n);
  await page.evaluate(() => {
    savePreset(3);
    clearPreset(2);
    switchTab('compare');
    document.getElementById('cmp-sel-world').value = '尼伯龙根';
    onCmpWorldChange();
    document.getElementById('cmp-sel-dungeon').value = '海拉';
    document.getElementById('cmp-preset-a').value = '1';
    document.getElementById('cmp-preset-b').value = '2';
    runCompare();
  });
  await page.evaluate(() => switchTab('basic'));
  await page.dblclick('.preset-group:nth-of-type(1) .preset-name');
  await page.keyboard.type('新');
  await page.keyboard.press('Enter');
}

test('no notice or shown text says "NaN", "undefined" or "null", whatever storage holds or refuses', async () => {
  const cases = FAULTY_STORAGES.map(([what, entries]) => [what, entries, null])
    .concat(FAULTY_WRITES.map(([what, init]) => [what, { [PRESET_NAME_KEY]: '[1]', [PRESET_PREFIX + '1']: '{"0_E3": "锋利Ⅲ"}' }, init]));
  for (const [what, entries, init] of cases) {
    const page = await openWithStorage(await browser.context(), entries, init ? { init } : {});
    try {
      await useEverySlot(page);
      const bad = (await shownTexts(page)).flatMap(([where, text]) =>
        Array.from(text.matchAll(/.{0,30}(?:NaN|undefined|null).{0,30}/g), (m) => where + ': ' + m[0]));
      assert.deepStrictEqual(bad, [], what);
      assert.deepStrictEqual(page.pageErrors.map(String), [], what);
    } finally {
      await page.close();
    }
  }
});
