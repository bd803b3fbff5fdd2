// A pet name the compendium does not know (a file written with a newer compendium) stays selected
// by name through restore, save, export, import, a preset and a build code: it ticks no box, adds
// no bonus and is never read as markup.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const { launchBrowser } = require('../helpers/browser');
const { choose } = require('../helpers/panel-controls');
const { STORAGE_KEY, PRESET_PREFIX, openWithStorage, reopen, storedRecord, lastNotice } = require('../helpers/saved-build');

let browser;
test.before(async () => {
  browser = await launchBrowser();
});
test.after(async () => {
  await browser.close();
});

const NEW_PET = '未来的跟宠';
const MARKUP_PET = '<img src=x onerror="window.__petMarkupRan=1">';
const PETS = ['小水灵', NEW_PET, MARKUP_PET];
const RECORD = { '0_E3': '锋利Ⅳ', __selectedPets: PETS, __blessedSlots: [] };
const PET_BONUS_CELLS = ['0_PET_HP', '0_PET_MELEE_ATK', '0_PET_RANGED_ATK', '0_PET_MAGIC_ATK', '0_PET_ARMOR', '0_PET_RESISTANCE'];

const selected = (page) => page.evaluate(() => selectedNames(selectedPets));
const bonuses = (page) => page.evaluate((ids) => ids.map((id) => reg.get(id)), PET_BONUS_CELLS);

test('a restored build keeps pets the compendium does not know, ticks no box for them and adds no bonus', async () => {
  const known = await openWithStorage(browser.context, { [STORAGE_KEY]: JSON.stringify({ ...RECORD, __selectedPets: ['小水灵'] }) });
  const page = await openWithStorage(browser.context, { [STORAGE_KEY]: JSON.stringify(RECORD) });
  try {
    assert.deepStrictEqual(await selected(page), PETS);
    assert.deepStrictEqual(await bonuses(page), await bonuses(known), 'only the known pet counts');
    assert.ok((await bonuses(page)).some((value) => value > 0), 'the known pet adds its bonus');
    const boxes = await page.evaluate(() => Array.from(document.querySelectorAll('#pet-grid input[data-pet]:checked'), (b) => b.getAttribute('data-pet')));
    assert.deepStrictEqual(boxes, ['小水灵']);
    assert.strictEqual(await page.evaluate(() => window.__petMarkupRan), undefined);

    // A change of the build saves the unknown names with it, and a restart keeps them.
    await choose(page, 'sel_E3', '锋利Ⅴ');
    await page.waitForFunction(() => JSON.parse(localStorage.getItem('brimle_calc_v107') || '{}')['0_E3'] === '锋利Ⅴ');
    assert.deepStrictEqual((await storedRecord(page)).__selectedPets, PETS);
    await reopen(page);
    assert.deepStrictEqual(await selected(page), PETS);
    assert.strictEqual(await page.evaluate(() => window.__petMarkupRan), undefined);
    assert.deepStrictEqual(page.pageErrors.map(String), []);
  } finally {
    await known.close();
    await page.close();
  }
});

test('export, import into a slot, applying the slot and a build code all carry the unknown pet names', async () => {
  const page = await openWithStorage(browser.context, { [STORAGE_KEY]: JSON.stringify(RECORD) });
  try {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('.preset-export-current')]);
    const exported = JSON.parse(fs.readFileSync(await download.path(), 'utf8'));
    assert.deepStrictEqual(exported.__selectedPets, PETS);

    page.once('dialog', (dialog) => dialog.accept('2'));
    await page.setInputFiles('#preset-import-file', { name: 'build.txt', mimeType: 'text/plain', buffer: Buffer.from(JSON.stringify(exported), 'utf8') });
    await page.waitForFunction((key) => localStorage.getItem(key) !== null, PRESET_PREFIX + '2');
    assert.deepStrictEqual((await storedRecord(page, PRESET_PREFIX + '2')).__selectedPets, PETS);

    await page.evaluate(() => clearAllSelections());
    assert.deepStrictEqual(await selected(page), []);
    await page.evaluate(() => applyPreset(2));
    assert.deepStrictEqual(await selected(page), PETS);

    const code = await page.evaluate(() => buildCode());
    await page.evaluate(() => clearAllSelections());
    const applied = await page.evaluate((text) => applyBuildCode(text), code);
    assert.strictEqual(applied.ok, true, JSON.stringify(await lastNotice(page)));
    assert.deepStrictEqual(await selected(page), PETS);
    assert.strictEqual(await page.evaluate(() => window.__petMarkupRan), undefined);
    assert.deepStrictEqual(page.pageErrors.map(String), []);
  } finally {
    await page.close();
  }
});
