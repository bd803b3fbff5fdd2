// The saved build: what a record holds, when it is written, and how a restart restores the
// registry, the selections and every control from it.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { launchBrowser } = require('../helpers/browser');
const { choose, cell, selectedValue } = require('../helpers/panel-controls');
const { STORAGE_KEY, PRESET_PREFIX, openWithStorage, reopen, storedRecord, storageItem, lastNotice, presetBar } =
  require('../helpers/saved-build');

let browser;
test.before(async () => {
  browser = await launchBrowser();
});
test.after(async () => {
  await browser.close();
});

const BLESSING_CELLS = ['0_BLESS_HP', '0_BLESS_MELEE_ATK', '0_BLESS_RANGED_ATK', '0_BLESS_MAGIC_ATK', '0_BLESS_ARMOR', '0_BLESS_RESISTANCE'];

async function tick(page, boxId) {
  await page.evaluate((id) => {
    const box = document.getElementById(id);
    box.checked = true;
    box.dispatchEvent(new Event('change', { bubbles: true }));
  }, boxId);
}

// Everything a player sees of a build with a spirit and two blessed pieces, plus its totals.
async function buildView(page) {
  return page.evaluate((blessCells) => ({
    selects: ['sel_E7', 'sel_E8', 'sel_G4', 'sel_H4', 'sel_G5', 'sel_H5', 'sel_E3'].map((id) => document.getElementById(id).value),
    ticks: ['bless_H4', 'bless_H5', 'bless_H6'].map((id) => document.getElementById(id).checked),
    switchesShown: ['lbl_bless_H4', 'lbl_bless_H5'].map((id) => document.getElementById(id).style.display),
    blessings: blessCells.map((id) => reg.get(id)),
    attributes: ['0_C3', '0_C8', '0_C9', '0_C15'].map((id) => reg.get(id)),
    level: reg.get('0_E8'),
  }), BLESSING_CELLS);
}

test('a build with a spirit at level 30 and two blessed T8 armour pieces comes back whole after a restart', async () => {
  const page = await openWithStorage(browser.context, {});
  try {
    await choose(page, 'sel_E7', '希尔芙');
    await choose(page, 'sel_E8', '30');
    await choose(page, 'sel_H4', '断浪头盔');
    await choose(page, 'sel_H5', '断浪胸甲');
    await tick(page, 'bless_H4');
    await tick(page, 'bless_H5');
    await choose(page, 'sel_E3', '锋利Ⅴ');
    await page.waitForFunction((key) => {
      const text = localStorage.getItem(key);
      return text && JSON.parse(text)['0_E3'] === '锋利Ⅴ';
    }, STORAGE_KEY);
    const before = await buildView(page);
    assert.deepStrictEqual(before.selects, ['希尔芙', '30', '骑士头', '断浪头盔', '骑士胸', '断浪胸甲', '锋利Ⅴ']);
    assert.ok(before.blessings.some((v) => v > 0), 'the blessings add to the totals');
    const record = await storedRecord(page);
    assert.deepStrictEqual(record.__blessedSlots, ['0_H4', '0_H5']);
    assert.strictEqual(record['0_E8'], 30);

    await reopen(page);
    const after = await buildView(page);
    assert.deepStrictEqual(after, before);
    assert.deepStrictEqual(after.ticks, [true, true, false]);
    assert.deepStrictEqual(after.switchesShown, ['inline', 'inline']);
    assert.deepStrictEqual(page.pageErrors.map((e) => e.message), []);
  } finally {
    await page.close();
  }
});

test('a first start without a record saves only the attack-type text and two empty lists', async () => {
  const page = await openWithStorage(browser.context, {}, { clock: true });
  try {
    assert.strictEqual(await storageItem(page, STORAGE_KEY), null, 'nothing is written before the start batch settles');
    await page.clock.runFor(400);
    assert.deepStrictEqual(await storedRecord(page), { '0_E70': '攻击类型', __selectedPets: [], __blessedSlots: [] });
  } finally {
    await page.close();
  }
});

test('the auto-save writes once, 300 ms after the last of a burst of changes', async () => {
  const page = await openWithStorage(browser.context, {}, { clock: true });
  try {
    await page.clock.runFor(400); // start batch and its save
    await choose(page, 'sel_E3', '锋利Ⅳ');
    await page.clock.runFor(30);
    await choose(page, 'sel_E3', '锋利Ⅴ');
    await page.clock.runFor(299); // the choice is evaluated at once; its save is due 300 ms after it
    assert.strictEqual((await storedRecord(page))['0_E3'], undefined);
    await page.clock.runFor(2);
    assert.strictEqual((await storedRecord(page))['0_E3'], '锋利Ⅴ');
  } finally {
    await page.close();
  }
});

for (const [when, ms] of [['while the save waits', 100], ['before the input batch is flushed', 10]]) {
  test(`a change followed by closing the page ${when} is saved`, async () => {
    const page = await openWithStorage(browser.context, {}, { clock: true });
    try {
      await page.clock.runFor(400);
      await choose(page, 'sel_K9', '虚弱Ⅱ');
      await page.clock.runFor(ms);
      assert.strictEqual((await storedRecord(page))['0_K9'], undefined, 'not yet saved by the timer');
      await reopen(page);
      assert.strictEqual(await cell(page, '0_K9'), '虚弱Ⅱ');
      assert.strictEqual(await selectedValue(page, 'sel_K9'), '虚弱Ⅱ');
    } finally {
      await page.close();
    }
  });
}

test('hiding the page writes a pending save at once and nothing when none is pending', async () => {
  const page = await openWithStorage(browser.context, {}, { clock: true });
  try {
    await page.clock.runFor(400);
    await page.evaluate(() => localStorage.setItem('brimle_calc_v107', 'marker'));
    const hide = () => page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await hide();
    assert.strictEqual(await storageItem(page, STORAGE_KEY), 'marker', 'no pending save, nothing written');
    await choose(page, 'sel_E4', '力量Ⅲ');
    await page.clock.runFor(60);
    await hide();
    assert.strictEqual((await storedRecord(page))['0_E4'], '力量Ⅲ');
  } finally {
    await page.close();
  }
});

test('屏障/烟雾, 姜饼/团子, 传说技能 and 镰普攻魔灵 survive a restart', async () => {
  const page = await openWithStorage(browser.context, {});
  try {
    const choices = { sel_K5: '屏障30', sel_K8: '有', sel_K16: '召唤2' };
    for (const [id, v] of Object.entries(choices)) await choose(page, id, v);
    const k11 = await page.evaluate(() => Array.from(document.getElementById('sel_K11').options, (o) => o.value).find((v) => v));
    await choose(page, 'sel_K11', k11);
    await page.waitForFunction((key) => (JSON.parse(localStorage.getItem(key) || '{}')['0_K11'] || '') !== '', STORAGE_KEY);
    const keys = Object.keys(await storedRecord(page));
    assert.deepStrictEqual(keys.slice(-6), ['0_K5', '0_K8', '0_K11', '0_K16', '__selectedPets', '__blessedSlots']);
    await reopen(page);
    for (const [id, v] of Object.entries(choices)) assert.strictEqual(await selectedValue(page, id), v);
    assert.strictEqual(await selectedValue(page, 'sel_K11'), k11);
    assert.deepStrictEqual(await page.evaluate(() => ['0_K5', '0_K8', '0_K16'].map((id) => reg.get(id))), ['屏障30', '有', '召唤2']);
  } finally {
    await page.close();
  }
});

test('a record written before those four cells were saved restores as before and keeps their start values', async () => {
  const old = { '0_E3': '锋利Ⅳ', '0_E70': '攻击类型', __selectedPets: ['小火灵'], __blessedSlots: [] };
  const page = await openWithStorage(browser.context, { [STORAGE_KEY]: JSON.stringify(old) });
  try {
    assert.strictEqual(await selectedValue(page, 'sel_E3'), '锋利Ⅳ');
    assert.deepStrictEqual(await page.evaluate(() => Object.keys(selectedPets)), ['小火灵']);
    assert.deepStrictEqual(await page.evaluate(() => ['sel_K5', 'sel_K8', 'sel_K11', 'sel_K16'].map((id) => document.getElementById(id).value)), ['', '', '', '']);
  } finally {
    await page.close();
  }
});

test('the persisted cell list holds the 69 cells in record order followed by the four added ones', async () => {
  const page = await openWithStorage(browser.context, {});
  try {
    const list = await page.evaluate(() => PERSIST_CELLS.slice());
    assert.strictEqual(list.length, 73);
    assert.strictEqual(new Set(list).size, 73);
    assert.deepStrictEqual(list.slice(0, 3), ['0_G4', '0_G5', '0_G6']);
    assert.deepStrictEqual(list.slice(18, 27), ['0_E2', '0_F2', '0_G2', '0_E3', '0_E4', '0_E5', '0_K6', '0_K7', '0_E6']);
    assert.deepStrictEqual(list.slice(64), ['0_K24', '0_E70', '0_E71', '3_M69', '3_M71', '0_K5', '0_K8', '0_K11', '0_K16']);
  } finally {
    await page.close();
  }
});

test('a saved item that is no longer offered is added to its select and chosen, as text', async () => {
  const oddName = '<img src=x onerror="window.__injected=1">旧剑';
  const record = { '0_H8': oddName, '0_H9': '消失的副手', __selectedPets: [], __blessedSlots: [] };
  const page = await openWithStorage(browser.context, { [STORAGE_KEY]: JSON.stringify(record) });
  try {
    const view = await page.evaluate(() => {
      const sel = document.getElementById('sel_H8');
      const last = sel.options[sel.options.length - 1];
      return { value: sel.value, text: last.textContent, images: sel.querySelectorAll('img').length, injected: window.__injected, h9: document.getElementById('sel_H9').value };
    });
    assert.deepStrictEqual(view, { value: oddName, text: oddName, images: 0, injected: undefined, h9: '消失的副手' });
  } finally {
    await page.close();
  }
});

test('a saved boss that its attack level does not offer is dropped: the boss select and its cell stay empty', async () => {
  const record = { '0_E2': '穿透4', '0_F2': '不存在的首领', __selectedPets: [], __blessedSlots: [] };
  const page = await openWithStorage(browser.context, { [STORAGE_KEY]: JSON.stringify(record) });
  try {
    assert.strictEqual(await selectedValue(page, 'sel_E2'), '穿透4');
    assert.strictEqual(await selectedValue(page, 'sel_F2'), '');
    const boss = await cell(page, '0_F2');
    assert.ok(boss === undefined || boss === '', 'no boss the select cannot show counts in the results: ' + boss);
    const firstBoss = await page.evaluate(() => document.getElementById('sel_F2').options[1].value);
    assert.strictEqual(firstBoss, '女武神', 'the boss list of the restored level is built');
  } finally {
    await page.close();
  }
});

test('a restored boss gets its skill list and a restored 灵咒 level shows relative to the item tier', async () => {
  const record = {
    '0_G4': '法师头', '0_H4': '唤潮兜帽', '0_I4': '灵咒Ⅶ',
    '0_E2': '穿透4', '0_F2': '女武神', __selectedPets: [], __blessedSlots: [],
  };
  const page = await openWithStorage(browser.context, { [STORAGE_KEY]: JSON.stringify(record) });
  try {
    const skills = await page.evaluate(() => Array.from(document.getElementById('sel_G2').options, (o) => o.value));
    assert.strictEqual(skills[0], '');
    assert.ok(skills.length > 1);
    assert.strictEqual(await selectedValue(page, 'sel_F2'), '女武神');
    // t8 item: absolute Ⅶ is the relative Ⅱ the player chose.
    assert.strictEqual(await selectedValue(page, 'sel_I4'), '灵咒Ⅱ');
    assert.strictEqual(await cell(page, '0_I4'), '灵咒Ⅶ');
    assert.strictEqual(await page.evaluate(() => attrCellTierMap['0_I4']), 't8');
  } finally {
    await page.close();
  }
});

test('a stored record that cannot be read is ignored and the next save replaces it', async () => {
  const unreadable = ['not json', '[1,2]', '42', 'null', '{"0_E3": "锋利Ⅴ"'];
  for (const text of unreadable) {
    const page = await openWithStorage(browser.context, { [STORAGE_KEY]: text }, { clock: true });
    try {
      assert.strictEqual(await cell(page, '0_E3'), '', text);
      await page.clock.runFor(400);
      assert.deepStrictEqual((await storedRecord(page)).__selectedPets, [], text);
      assert.deepStrictEqual(page.pageErrors.map((e) => e.message), [], text);
    } finally {
      await page.close();
    }
  }
});

test('with storage disabled every change still recalculates and nothing is remembered', async () => {
  const page = await openWithStorage(browser.context, {}, {
    init: () => {
      Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('denied', 'SecurityError'); } });
    },
  });
  try {
    const hpBefore = await cell(page, '0_C3');
    await choose(page, 'sel_H5', '断浪胸甲');
    await page.waitForFunction((hp) => reg.get('0_C3') !== hp, hpBefore);
    await page.waitForTimeout(400);
    assert.deepStrictEqual(page.pageErrors.map((e) => e.message), []);
    assert.strictEqual(await page.evaluate(() => document.getElementById('js-errors').textContent), '');
    await reopen(page);
    assert.strictEqual(await selectedValue(page, 'sel_H5'), '');
  } finally {
    await page.close();
  }
});

test('清除所有 clears every panel, pets and blessings, shows its notice and leaves the preset slots', async () => {
  const record = {
    '0_E2': '穿透4', '0_E3': '锋利Ⅴ', '0_H4': '断浪头盔', '0_G4': '骑士头', '0_K5': '屏障20',
    __selectedPets: ['小火灵'], __blessedSlots: ['0_H4'],
  };
  const page = await openWithStorage(browser.context, {
    [STORAGE_KEY]: JSON.stringify(record),
    [PRESET_PREFIX + '2']: JSON.stringify(record),
  });
  try {
    const barBefore = await presetBar(page);
    await page.click('.preset-clear-all');
    assert.deepStrictEqual(await lastNotice(page), ['已清除所有选择', 'info']);
    const view = await page.evaluate(() => ({
      pets: Object.keys(selectedPets),
      blessed: Object.keys(blessedSlots),
      // Never written (null here) or the start value, as a fresh page and a restart hold them.
      cells: ['0_E2', '0_E3', '0_H4', '0_G4'].map((id) => (reg.get(id) === undefined ? null : reg.get(id))),
      bless: reg.get('0_BLESS_ARMOR'),
    }));
    assert.deepStrictEqual(view, { pets: [], blessed: [], cells: [null, '', null, null], bless: 0 });
    assert.deepStrictEqual(await presetBar(page), barBefore);
    assert.strictEqual(barBefore[1].dot, 'preset-dot saved');
    await page.waitForFunction((key) => JSON.parse(localStorage.getItem(key)).__blessedSlots.length === 0, STORAGE_KEY);
    assert.strictEqual((await storedRecord(page))['0_E3'], undefined);
  } finally {
    await page.close();
  }
});

test('each restore step can run on its own and a restore leaves the loading flag cleared', async () => {
  const page = await openWithStorage(browser.context, {});
  try {
    const view = await page.evaluate(() => {
      restoreCellValues({ '0_K9': '虚弱Ⅰ', __selectedPets: ['小水灵'] });
      const afterCells = { k9: reg.get('0_K9'), pets: Object.keys(selectedPets), shown: document.getElementById('sel_K9').value };
      restorePetSelections({ __selectedPets: ['小水灵'] });
      restoreBlessedSlots({ __blessedSlots: ['0_H6'] });
      const afterLists = { pets: Object.keys(selectedPets), blessed: Object.keys(blessedSlots) };
      restorePetSelections({ '0_E3': '锋利Ⅲ' }); // no list: a build without pets
      const withoutList = Object.keys(selectedPets);
      restorePetSelections({ __selectedPets: ['小水灵'] });
      syncOtherSelects();
      syncPetCheckboxes();
      const box = document.querySelector('#pet-grid input[data-pet="小水灵"]');
      return { afterCells, afterLists, withoutList, shown: document.getElementById('sel_K9').value, ticked: box.checked, loading: window._loadingState };
    });
    assert.deepStrictEqual(view, {
      afterCells: { k9: '虚弱Ⅰ', pets: [], shown: '' },
      afterLists: { pets: ['小水灵'], blessed: ['0_H6'] },
      withoutList: [],
      shown: '虚弱Ⅰ',
      ticked: true,
      loading: false,
    });
  } finally {
    await page.close();
  }
});
