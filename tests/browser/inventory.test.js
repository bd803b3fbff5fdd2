// 我的仓库 on the calculator page: kept under its own key apart from the build; filled from the
// build and the presets; every record from storage or a file cleaned (unknown slots, items,
// enchantments, controls and values dropped, the tier the catalogue's); exported and imported as a
// file; edited in its window from the keyboard; and a search limited to it lists only owned pieces.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const { launchBrowser } = require('../helpers/browser');
const { STORAGE_KEY, PRESET_PREFIX, openWithStorage, storageItem, lastNotice } = require('../helpers/saved-build');
const { LIVE } = require('../../bench/sample-builds');

const INVENTORY_KEY = 'brimle_inventory';

let browser;
test.before(async () => { browser = await launchBrowser(); });
test.after(async () => { if (browser) await browser.close(); });

async function withPage(storage, fn) {
  const page = await openWithStorage(browser.context, storage);
  try {
    await page.waitForTimeout(300); // the start-up batch is over
    await fn(page);
    assert.deepStrictEqual(page.pageErrors.map(String), []);
  } finally {
    await page.close();
  }
}

// Records of every kind of wrong beside one good piece of each list.
const HOSTILE = [
  ['not an object', '[1,2]', 0],
  ['no JSON', '{"slots":', 0],
  ['a build record, no inventory', JSON.stringify(LIVE), 0],
  ['good pieces among bad ones', JSON.stringify({
    slots: {
      头盔: [{ item: '断浪头盔', tier: 't2', enchant: '抗性Ⅴ' }, { item: '断浪头盔', enchant: '抗性Ⅴ' }, { item: '断浪头盔', enchant: '锋利Ⅶ' },
        { item: '断浪短剑', enchant: '' }, { item: { toString: 1 } }, null, 'x'],
      主手: [{ item: '断浪短剑' }],
      尾巴: [{ item: '断浪头盔' }],
      __proto__: [{ item: '断浪头盔' }],
    },
    spirit: [{ control: 'sel_E7', value: '嫦娥' }, { control: 'sel_E7', value: '不存在的精灵' }, { control: 'sel_F2', value: '女武神' }],
    ring: 'all',
    __meta: { type: 'inventory' },
  }), 3],
];

test('records from storage and files are cleaned: only catalogue pieces of their slot, with an enchantment their list offers', () => withPage({}, async (page) => {
  for (const [what, text, count] of HOSTILE) {
    const out = await page.evaluate((t) => {
      const parsed = parseStateJson(t);
      const clean = cleanInventory(parsed);
      return { count: inventoryPieceCount(clean), clean, again: JSON.stringify(cleanInventory(JSON.parse(JSON.stringify(clean)))) === JSON.stringify(clean) };
    }, text);
    assert.strictEqual(out.count, count, what);
    assert.ok(out.again, 'a clean record comes back unchanged: ' + what);
    if (count) {
      assert.deepStrictEqual(out.clean.slots.头盔, [{ item: '断浪头盔', tier: 't8', enchant: '抗性Ⅴ' }], what);
      assert.deepStrictEqual(out.clean.slots.主手, [{ item: '断浪短剑', tier: 't8', enchant: '' }], what);
      assert.deepStrictEqual(out.clean.spirit, [{ control: 'sel_E7', value: '嫦娥' }], what);
      assert.deepStrictEqual(out.clean.ring, [], what);
    }
  }
}));

test('filling from the build and the presets keeps every worn piece once, under its own key, never in the build', () => withPage({
  [STORAGE_KEY]: JSON.stringify(LIVE),
  [PRESET_PREFIX + '1']: JSON.stringify({ ...LIVE, '0_I4': '护甲Ⅸ' }),
}, async (page) => {
  const first = await page.evaluate(() => fillInventoryFromBuilds());
  const again = await page.evaluate(() => fillInventoryFromBuilds());
  const kept = JSON.parse(await storageItem(page, INVENTORY_KEY));
  assert.strictEqual(again, 0, 'a second fill adds nothing');
  assert.strictEqual(first, 4);
  assert.deepStrictEqual(kept.slots.头盔.map((p) => p.enchant), ['抗性Ⅴ', '护甲Ⅸ']);
  assert.deepStrictEqual(kept.slots.主手, [{ item: '断浪短剑', tier: 't8', enchant: '锋利Ⅶ' }]);
  await page.waitForTimeout(400); // an auto-save would be written by now
  const saved = await storageItem(page, STORAGE_KEY);
  const exported = await page.evaluate(() => JSON.stringify(collectCurrentState()));
  for (const text of [saved, exported]) assert.ok(!text.includes('inventory') && !text.includes('"slots"'), text);
  // Kept across a reload; clearing the build leaves it.
  await page.evaluate(() => clearAllSelections());
  await page.reload();
  await page.waitForFunction(() => document.body.style.opacity === '1');
  assert.strictEqual(await page.evaluate(() => inventoryPieceCount(currentInventory())), 4);
}));

test('export writes a file that imports back; a hostile or foreign file changes nothing and says so', () => withPage({
  [STORAGE_KEY]: JSON.stringify(LIVE),
}, async (page) => {
  await page.evaluate(() => fillInventoryFromBuilds());
  await page.evaluate(() => openInventory());
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#inventory-panel .inv-export')]);
  assert.match(download.suggestedFilename(), /^砾晶计算器_仓库_\d{4}-\d{2}-\d{2}\.txt$/);
  const text = fs.readFileSync(await download.path(), 'utf8');
  const file = JSON.parse(text);
  assert.deepStrictEqual(Object.keys(file).pop(), '__meta');
  assert.strictEqual(file.__meta.type, 'inventory');
  const before = await page.evaluate(() => JSON.stringify(currentInventory()));
  await page.evaluate(() => setInventory(emptyInventory()));
  await page.setInputFiles('#inventory-import-file', { name: 'x.txt', mimeType: 'text/plain', buffer: Buffer.from(text, 'utf8') });
  await page.waitForFunction(() => inventoryPieceCount(currentInventory()) > 0);
  assert.strictEqual(await page.evaluate(() => JSON.stringify(currentInventory())), before);
  for (const hostile of ['{"slots":', JSON.stringify(LIVE), 'x'.repeat(1024 * 1024 + 1)]) {
    await page.setInputFiles('#inventory-import-file', { name: 'x.txt', mimeType: 'text/plain', buffer: Buffer.from(hostile, 'utf8') });
    await page.waitForFunction(() => window.__noticeLog.length && window.__noticeLog[window.__noticeLog.length - 1][0].startsWith('导入失败'));
    await page.evaluate(() => window.__noticeLog.push(['-', '-']));
    assert.strictEqual(await page.evaluate(() => JSON.stringify(currentInventory())), before);
  }
}));

test('the window adds a piece from the keyboard, lists it with its tier, and removes it', () => withPage({}, async (page) => {
  await page.evaluate(() => openInventory());
  await page.selectOption('#inv-add-slot', '头盔');
  await page.fill('#inv-add-item', '断浪头盔');
  await page.dispatchEvent('#inv-add-item', 'input');
  await page.selectOption('#inv-add-enchant', '抗性Ⅴ');
  await page.focus('#inv-add-item');
  await page.keyboard.press('Enter');
  const listed = await page.evaluate(() => Array.from(document.querySelectorAll('#inventory-list .inv-piece'), (li) => li.textContent));
  assert.deepStrictEqual(listed, ['断浪头盔 · T8 · 抗性Ⅴ×']);
  // An item of another slot is refused with a notice.
  await page.fill('#inv-add-item', '断浪短剑');
  await page.keyboard.press('Enter');
  assert.deepStrictEqual(await lastNotice(page), ['头盔没有名为「断浪短剑」的装备', 'warning']);
  await page.click('#inventory-list .inv-piece .opt-remove');
  assert.strictEqual(await page.evaluate(() => inventoryPieceCount(currentInventory())), 0);
  assert.strictEqual(await storageItem(page, INVENTORY_KEY), null, 'an empty inventory leaves no key');
  await page.keyboard.press('Escape');
  assert.strictEqual(await page.evaluate(() => isInventoryOpen()), false);
}));

test('a search limited to owned pieces lists only owned items and enchantments, the worn ones counting as owned', () => withPage({
  [STORAGE_KEY]: JSON.stringify(LIVE),
}, async (page) => {
  const out = await page.evaluate(async () => {
    // Every enchantment of one chest piece, one other helmet enchantment beside the worn one.
    const chest = EQUIP_SLOTS.find((s) => s.slot === '胸甲');
    const chests = _pieceEnchantments(chest, '毁灭胸甲').map((enchant) => ({ item: '毁灭胸甲', enchant }));
    setInventory({ slots: { 胸甲: chests, 头盔: [{ item: '断浪头盔', enchant: '护甲Ⅸ' }] } });
    openOptimiser();
    for (const box of document.querySelectorAll('#optimiser-panel .opt-slots input')) box.checked = false;
    const row = (slot) => EQUIP_SLOTS.findIndex((s) => s.slot === slot);
    for (const slot of ['头盔', '胸甲']) for (const key of ['item', 'enchantment']) getEl('opt-slot-' + row(slot) + '-' + key).checked = true;
    getEl('opt-owned-only').checked = true;
    startOptimiserFromPanel();
    const search = _optSearch;
    await search.done;
    const owned = ownedForSearch();
    const shown = optimiserShownResults(search);
    return {
      shown: shown.map(({ result }) => result.choice),
      allOwned: shown.every(({ result }) => choiceUsesOwned(search.space, result.choice, owned)),
      pieces: shown.map(({ result }) => result.choice.map((option, p) => search.space.parts[p].options[option].text)),
      listed: document.querySelectorAll('#opt-results .opt-result').length,
    };
  });
  assert.ok(out.shown.length > 0, 'owned pieces give builds');
  assert.ok(out.allOwned);
  assert.strictEqual(out.listed, out.shown.length);
  const helmets = new Set(['断浪头盔 · 抗性Ⅴ · 赐福', '断浪头盔 · 护甲Ⅸ · 赐福']);
  for (const [helmet, chest] of out.pieces) {
    assert.ok(helmets.has(helmet), helmet);
    assert.ok(chest === '无装备' || chest.startsWith('毁灭胸甲'), chest);
  }
}));
