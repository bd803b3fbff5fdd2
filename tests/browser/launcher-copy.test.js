// The page's side of the launcher's copy of the player's data, in Chromium with a stand-in for the
// launcher: every save is handed over with the live build and a generation, the copy fills a page
// whose storage is empty, unreadable or older (never newer storage), a copy the launcher cannot
// write is told and handed over again, and a plain browser hands nothing over.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser } = require('../helpers/browser');
const { openWithStorage, STORAGE_KEY, PRESET_PREFIX, storageItem, notices } = require('../helpers/saved-build');

let browser;
test.before(async () => {
  browser = await launchBrowser();
});
test.after(() => browser.close());

const GENERATION_KEY = 'brimle_data_generation';
const RESTORED = ['本地存储中的配置已丢失，已从启动器保存的副本恢复', 'info'];
const RECOVERED = ['页面已恢复', 'success'];

// Stands in for the launcher: what it gives the page at load (its copy, the copy's generation, why
// the page loads), and a recorder of the page's messages answering "data-copy" with
// window.__copyAnswer.
function launcher({ copy, generation, load = 'start', answer = { outcome: 'saved' } } = {}) {
  const copyGlobals = copy === undefined ? ''
    : `window.brimleLauncherCopy = ${JSON.stringify(JSON.stringify(copy))};
       window.brimleLauncherCopyGeneration = ${JSON.stringify(String(generation))};`;
  return `(() => {
    window.__posted = [];
    window.__copyAnswer = ${JSON.stringify(answer)};
    ${copyGlobals}
    window.brimleLauncherLoad = ${JSON.stringify(load)};
    window.webkit = { messageHandlers: { brimle: { postMessage(m) {
      window.__posted.push(Object.assign(JSON.parse(JSON.stringify(m)), { storedThen: (() => { try { return localStorage.getItem('brimle_calc_v107'); } catch (e) { return null; } })() }));
      return Promise.resolve(m.kind === 'data-copy' ? window.__copyAnswer : undefined);
    } } } };
  })();`;
}

const NO_STORAGE = `Object.defineProperty(window, 'localStorage', { get() {
  throw new DOMException('Access is denied for this document.', 'SecurityError'); } });`;

const build = (level) => JSON.stringify({ '0_E2': level, __selectedPets: [], __blessedSlots: [] });
const copies = (page) => page.evaluate(() => window.__posted.filter((m) => m.kind === 'data-copy'));
const shownLevel = (page) => page.evaluate(() => document.getElementById('sel_E2').value);
const restoreNotices = async (page) => (await notices(page)).filter(([text]) => text === RESTORED[0] || text === RECOVERED[0]);

async function chooseLevel(page) {
  return page.evaluate(() => {
    const select = document.getElementById('sel_E2');
    select.value = [...select.options].map((o) => o.value).find((v) => v !== '' && v !== select.value);
    select.dispatchEvent(new Event('change'));
    return select.value;
  });
}

test('every save is handed to the launcher at once with the live build, then with the generation storage holds', async () => {
  const page = await openWithStorage(browser.context, { theme: 'light' }, { init: launcher() });
  try {
    const before = (await copies(page)).length;
    const level = await chooseLevel(page);
    // Handed over with the save request, before the auto-save has written local storage.
    await page.waitForFunction((n) => window.__posted.filter((m) => m.kind === 'data-copy').length > n, before);
    const first = (await copies(page))[before];
    assert.equal(JSON.parse(JSON.parse(first.text)[STORAGE_KEY])['0_E2'], level);
    assert.notEqual(JSON.parse(first.storedThen || '{}')['0_E2'], level, 'handed over before the auto-save wrote it');

    await page.waitForFunction((l) => JSON.parse(localStorage.getItem('brimle_calc_v107') || '{}')['0_E2'] === l, level);
    const last = (await copies(page)).at(-1);
    const entries = JSON.parse(last.text);
    assert.equal(entries.theme, 'light', 'the whole of local storage goes with it');
    assert.equal(JSON.parse(entries[STORAGE_KEY])['0_E2'], level);
    assert.equal(entries[GENERATION_KEY], last.generation);
    assert.equal(await storageItem(page, GENERATION_KEY), last.generation, 'storage holds the generation it was saved with');
    const generations = (await copies(page)).map((m) => Number(m.generation));
    assert.deepEqual(generations, [...generations].sort((a, b) => a - b), 'generations only grow');
    assert.equal(new Set(generations).size, generations.length);
  } finally {
    await page.close();
  }
});

// [what, local storage at load (null: unreadable), the launcher's copy and its generation, load reason,
//  level shown, notices]
const LOADS = [
  ['empty storage and a copy', {}, { [STORAGE_KEY]: build('穿透4'), [PRESET_PREFIX + '1']: build('穿透5'), theme: 'light' }, 50, 'start',
    '穿透4', [RESTORED]],
  ['unreadable storage and a copy', null, { [STORAGE_KEY]: build('穿透4') }, 50, 'start', '穿透4', [RESTORED]],
  ['storage older than the copy', { [STORAGE_KEY]: build('穿透6'), [GENERATION_KEY]: '40' }, { [STORAGE_KEY]: build('穿透4') }, 50, 'start',
    '穿透4', [RESTORED]],
  ['storage newer than the copy', { [STORAGE_KEY]: build('穿透6'), [GENERATION_KEY]: '60' }, { [STORAGE_KEY]: build('穿透4') }, 50, 'start',
    '穿透6', []],
  ['storage of the same generation', { [STORAGE_KEY]: build('穿透6'), [GENERATION_KEY]: '50' }, { [STORAGE_KEY]: build('穿透4') }, 50, 'start',
    '穿透6', []],
  ['storage of unknown age', { [STORAGE_KEY]: build('穿透6') }, { [STORAGE_KEY]: build('穿透4') }, 50, 'start', '穿透6', []],
  ['a damaged copy', {}, '{not json', 50, 'start', '', []],
  ['a recovered page with a newer copy', { [STORAGE_KEY]: build('穿透6'), [GENERATION_KEY]: '40' }, { [STORAGE_KEY]: build('穿透4') }, 50,
    'recovered', '穿透4', [RECOVERED]],
  ['a recovered page whose storage is current', { [STORAGE_KEY]: build('穿透6'), [GENERATION_KEY]: '50' }, { [STORAGE_KEY]: build('穿透4') }, 50,
    'recovered', '穿透6', [RECOVERED]],
];

for (const [what, storage, copy, generation, load, level, told] of LOADS) {
  test(`at load with ${what}`, async () => {
    const copyGiven = typeof copy === 'string' ? undefined : copy;
    let init = launcher({ copy: copyGiven, generation, load });
    if (typeof copy === 'string') init = init.replace('window.brimleLauncherLoad', `window.brimleLauncherCopy = ${JSON.stringify(copy)}; window.brimleLauncherCopyGeneration = '50'; window.brimleLauncherLoad`);
    const page = await openWithStorage(browser.context, storage || {}, { init: storage === null ? [init, NO_STORAGE].join('\n') : init });
    try {
      assert.equal(await shownLevel(page), level);
      assert.deepEqual(await restoreNotices(page), told);
      if (storage !== null && told.length && level === '穿透4') {
        assert.equal(JSON.parse(await storageItem(page, STORAGE_KEY))['0_E2'], '穿透4', 'local storage is filled again');
        for (const key of Object.keys(copy)) if (key !== STORAGE_KEY) assert.equal(await storageItem(page, key), copy[key], key);
      }
      assert.deepEqual(page.pageErrors.map((e) => e.message), []);
    } finally {
      await page.close();
    }
  });
}

test('a copy the launcher cannot write is told as a failed save, handed over again, and its return told', async () => {
  const page = await openWithStorage(browser.context, {}, { init: launcher({ answer: { outcome: 'failed', reason: '磁盘空间已满' } }) });
  try {
    await chooseLevel(page);
    await page.waitForFunction(() => window.__noticeLog.some(([text]) => text.startsWith('无法保存配置')));
    const failed = (await notices(page)).filter(([text]) => text.startsWith('无法保存配置'));
    assert.deepEqual(failed, [['无法保存配置：磁盘空间已满，请导出当前配置以免丢失', 'warning']], 'told once per spell');
    const handed = (await copies(page)).length;
    await page.evaluate(() => (window.__copyAnswer = { outcome: 'saved' }));
    // The back-off's first retry comes after 2 s.
    await page.waitForFunction(() => window.__noticeLog.some(([text]) => text === '配置已恢复保存'), null, { timeout: 10000 });
    assert.ok((await copies(page)).length > handed, 'handed over again');
    assert.deepEqual((await notices(page)).at(-1), ['配置已恢复保存', 'success']);
  } finally {
    await page.close();
  }
});

test('in a plain browser nothing is handed over and storage gets no generation', async () => {
  const page = await openWithStorage(browser.context, {});
  try {
    const level = await chooseLevel(page);
    await page.waitForFunction((l) => JSON.parse(localStorage.getItem('brimle_calc_v107') || '{}')['0_E2'] === l, level);
    assert.equal(await storageItem(page, GENERATION_KEY), null);
    assert.equal(await page.evaluate(() => typeof window.__posted), 'undefined');
  } finally {
    await page.close();
  }
});
