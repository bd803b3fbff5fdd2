// Taking back a change of a filled preset slot: saving over it, importing over it and clearing it
// act at once, and their notice offers "撤销" for a few seconds, which puts the slot's build and
// name back exactly; the earlier content stays stored until the slot changes again.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { fileBrowser } = require('../helpers/page-runner');
const { choose } = require('../helpers/panel-controls');
const {
  STORAGE_KEY, PRESET_PREFIX, PRESET_NAME_KEY,
  openWithStorage, storageItem, notices, lastNotice, presetBar,
} = require('../helpers/saved-build');

const browser = fileBrowser(test);

const SLOTS = {
  1: '{"0_E3":"锋利Ⅲ","0_E70":"攻击类型","__selectedPets":["小火灵"],"__blessedSlots":[]}',
  2: '{"0_K9":"虚弱Ⅰ","__selectedPets":[],"__blessedSlots":[]}',
  3: '{"0_G4":"骑士头","0_H4":"断浪头盔","__selectedPets":[],"__blessedSlots":["0_H4"]}',
};
const NAMES = '{"1":"主力","3":"打野"}';
const previousKey = (n) => PRESET_PREFIX + n + '_previous';

function seed() {
  const entries = { [PRESET_NAME_KEY]: NAMES };
  for (const [n, text] of Object.entries(SLOTS)) entries[PRESET_PREFIX + n] = text;
  return entries;
}

// Answers the import's slot prompt with `n` and waits for the import's notice.
async function importInto(page, n, record) {
  const before = (await notices(page)).length;
  page.once('dialog', (dialog) => dialog.accept(String(n)));
  await page.setInputFiles('#preset-import-file', { name: 'b.txt', mimeType: 'text/plain', buffer: Buffer.from(JSON.stringify(record)) });
  await page.waitForFunction((count) => window.__noticeLog.length > count, before);
}

async function slotState(page) {
  return page.evaluate((p) => ({
    slots: [1, 2, 3].map((n) => localStorage.getItem(p + n)),
    names: localStorage.getItem(p + 'names'),
    bar: [1, 2, 3].map((n) => [document.getElementById('preset-dot-' + n).className, document.getElementById('preset-dot-' + n).parentElement.textContent]),
    live: localStorage.getItem('brimle_calc_v107'),
    cells: JSON.stringify(Array.from(reg.cells)),
  }), PRESET_PREFIX);
}

const CHANGES = [
  // [what, slot, the change, its notice]
  ['saving over a filled slot', 2, (page) => page.click('.preset-group:nth-of-type(2) .preset-save'), '预设 2 已保存'],
  ['importing over a filled slot', 1, (page) => importInto(page, 1, { '0_K9': '虚弱Ⅱ' }), '已导入到预设 1'],
  ['clearing a filled slot', 3, (page) => page.click('.preset-group:nth-of-type(3) .preset-clear'), '预设 3 已清除'],
];

test('each change of a filled slot offers "撤销", which puts its build and name back exactly', async () => {
  for (const [what, n, change, message] of CHANGES) {
    const page = await openWithStorage(await browser.context(), seed());
    try {
      await choose(page, 'sel_E5', '魔咒Ⅳ');
      await page.waitForFunction((key) => JSON.parse(localStorage.getItem(key) || '{}')['0_E5'] === '魔咒Ⅳ', STORAGE_KEY);
      const before = await slotState(page);
      await change(page);
      assert.deepStrictEqual(await lastNotice(page), [message, 'info'], what);
      const changed = await slotState(page);
      assert.notStrictEqual(changed.slots[n - 1], before.slots[n - 1], what + ': the change acts at once');
      assert.deepStrictEqual(JSON.parse(await storageItem(page, previousKey(n))),
        { build: SLOTS[n], name: JSON.parse(NAMES)[n] || null }, what + ': the earlier content is kept');
      // A rename after the change is taken back with it: the slot gets its name as it was.
      await page.dblclick(`.preset-group:nth-of-type(${n}) .preset-name`);
      await page.keyboard.type('临时');
      await page.keyboard.press('Enter');

      await page.click('.toast-item .toast-action');
      assert.deepStrictEqual(await lastNotice(page), ['已撤销，预设 ' + n + ' 已恢复', 'success'], what);
      const after = await slotState(page);
      assert.deepStrictEqual({ ...after, names: JSON.parse(after.names) }, { ...before, names: JSON.parse(before.names) }, what);
      assert.strictEqual(await storageItem(page, previousKey(n)), null, what + ': nothing left to take back');
      assert.deepStrictEqual(page.pageErrors.map(String), [], what);
    } finally {
      await page.close();
    }
  }
});

test('a second change of a slot withdraws the first offer; the one left puts back the build between them', async () => {
  const page = await openWithStorage(await browser.context(), seed());
  try {
    await choose(page, 'sel_E5', '魔咒Ⅳ');
    await page.click('.preset-group:nth-of-type(2) .preset-save');
    const between = await storageItem(page, PRESET_PREFIX + '2');
    await choose(page, 'sel_E5', '魔咒Ⅲ');
    await page.click('.preset-group:nth-of-type(2) .preset-save');
    assert.notStrictEqual(await storageItem(page, PRESET_PREFIX + '2'), between);
    const offers = () => page.evaluate(() => Array.from(document.querySelectorAll('.toast-item'))
      .filter((el) => el.querySelector('.toast-action') && !el.dataset.leaving).length);
    assert.strictEqual(await offers(), 1, 'only the last change can be taken back');
    await page.click('.toast-item:not([data-leaving]) .toast-action');
    assert.strictEqual(await storageItem(page, PRESET_PREFIX + '2'), between);
    assert.strictEqual(await offers(), 0);
  } finally {
    await page.close();
  }
});

test('a change of an empty slot offers nothing to take back', async () => {
  const page = await openWithStorage(await browser.context(), {});
  try {
    await page.click('.preset-group:nth-of-type(1) .preset-save');
    await importInto(page, 2, { '0_K9': '虚弱Ⅱ' });
    await page.click('.preset-group:nth-of-type(3) .preset-clear');
    assert.deepStrictEqual(await notices(page), [['预设 1 已保存', 'info'], ['已导入到预设 2', 'info']], 'clearing an empty slot says nothing');
    assert.strictEqual(await page.evaluate(() => document.querySelectorAll('.toast-action').length), 0);
    assert.deepStrictEqual(await page.evaluate((p) => [1, 2, 3].map((n) => localStorage.getItem(p + n + '_previous')), PRESET_PREFIX), [null, null, null]);
  } finally {
    await page.close();
  }
});

test('the offer is reached with Tab from the button that made the change, and the focus comes back after it', async () => {
  const page = await openWithStorage(await browser.context(), seed());
  try {
    await page.focus('.preset-group:nth-of-type(3) .preset-clear');
    await page.keyboard.press('Enter');
    assert.deepStrictEqual((await presetBar(page))[2].dot, 'preset-dot empty');
    await page.keyboard.press('Tab');
    assert.strictEqual(await page.evaluate(() => document.activeElement.className + ':' + document.activeElement.textContent), 'toast-action:撤销');
    await page.keyboard.press('Enter');
    assert.deepStrictEqual(await presetBar(page).then((bar) => bar[2]), { dot: 'preset-dot saved', hasData: true, name: '打野' });
    assert.strictEqual(await storageItem(page, PRESET_PREFIX + '3'), SLOTS[3]);
    assert.strictEqual(await page.evaluate(() => document.activeElement.title), '清除预设3');
  } finally {
    await page.close();
  }
});

test('the offer lasts six seconds, longer while pointed at; the kept content stays until the slot changes again', async () => {
  const page = await openWithStorage(await browser.context(), seed(), { clock: true });
  try {
    await page.clock.runFor(400);
    await page.click('.preset-group:nth-of-type(1) .preset-clear');
    const offered = () => page.evaluate(() => Array.from(document.querySelectorAll('.toast-item'))
      .filter((el) => el.querySelector('.toast-action') && !el.dataset.leaving).length);
    await page.clock.runFor(5900);
    assert.strictEqual(await offered(), 1);
    await page.hover('.toast-action');
    await page.clock.runFor(5000);
    assert.strictEqual(await offered(), 1, 'held while pointed at');
    await page.mouse.move(0, 0);
    await page.clock.runFor(200);
    assert.strictEqual(await offered(), 0, 'the rest of its time, then gone');
    assert.deepStrictEqual(JSON.parse(await storageItem(page, previousKey(1))), { build: SLOTS[1], name: '主力' });

    await page.click('.preset-group:nth-of-type(1) .preset-save');
    const saved = await storageItem(page, PRESET_PREFIX + '1');
    assert.strictEqual(await storageItem(page, previousKey(1)), null, 'saved into an empty slot: nothing earlier to keep');
    await page.click('.preset-group:nth-of-type(1) .preset-save');
    assert.deepStrictEqual(JSON.parse(await storageItem(page, previousKey(1))), { build: saved, name: '主力' }, 'the next change keeps its own');
  } finally {
    await page.close();
  }
});
