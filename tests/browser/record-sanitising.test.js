// Records from files, slots and storage are read through one reader that keeps only the saved
// cells their controls can hold: a file without a build is refused and changes nothing, a crafted
// record can neither write game data nor grow the registry or the saved record, and every record
// the page writes itself reads back unchanged.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { fileBrowser } = require('../helpers/page-runner');
const { seededRandom } = require('../helpers/seeded-random');
const {
  STORAGE_KEY, PRESET_PREFIX, PRESET_NAME_KEY,
  openWithStorage, reopen, notices, lastNotice,
} = require('../helpers/saved-build');

const browser = fileBrowser(test);

const BAD_FILE = ['导入失败：文件格式不正确', 'info'];
const BUILD = {
  '0_G4': '骑士头', '0_H4': '断浪头盔', '0_I4': '抗性Ⅴ', '0_G8': '剑盾主', '0_H8': '断浪短剑', '0_E3': '锋利Ⅴ', '0_E7': '嫦娥',
  '0_E8': 12, '0_K3': 2, '0_E70': '攻击类型', __selectedPets: ['小水灵'], __blessedSlots: ['0_H4'],
};
const json = (o) => JSON.stringify(o);

// Everything a refused file must leave as it was: every storage entry, the registry (ids, values,
// order), the selections and the basic tab's controls.
async function pageState(page) {
  return page.evaluate(() => ({
    storage: JSON.stringify(Object.entries(localStorage).sort()),
    cells: JSON.stringify(Array.from(reg.cells)),
    selections: JSON.stringify([Object.keys(selectedPets), Object.keys(blessedSlots)]),
    controls: JSON.stringify(Array.from(document.querySelectorAll('#tab-basic select, #tab-basic input'), (el) => [el.id, el.value, el.checked])),
  }));
}

// Chooses `text` as the file of an import input; resolves with whether a slot prompt came, once
// the import has shown its notice.
async function importInto(page, inputId, text) {
  let prompted = false;
  const onDialog = async (dialog) => {
    prompted = true;
    await dialog.accept('1');
  };
  page.on('dialog', onDialog);
  const before = (await notices(page)).length;
  await page.setInputFiles('#' + inputId, { name: 'build.txt', mimeType: 'text/plain', buffer: Buffer.from(text, 'utf8') });
  await page.waitForFunction((n) => window.__noticeLog.length > n, before);
  page.off('dialog', onDialog);
  return prompted;
}

const NO_BUILD_FILES = [
  ['an empty object', '{}'],
  ['only unknown keys', '{"foo": 1, "bar": "x", "__evil": [1], "__meta": {"preset": 2}}'],
  ['a build nested under another key', json({ build: BUILD })],
  ['a build in a list', json([BUILD])],
  ['wrong types in every field',
    '{"0_E3": 5, "0_E8": "五十", "0_K3": "3", "0_H8": 12, "__selectedPets": "小火灵", "__blessedSlots": {"0_H4": true}}'],
  ['only values no control holds', '{"0_E3": "锋利Ⅹ", "0_E8": 51, "0_K3": "1000", "0_E2": "穿透9"}'],
  ['only game data and formula cells', '{"2_C10": 424242, "0_C3": 99999, "1_D1": 5, "0_PET_HP": 7}'],
  ['empty lists alone', '{"__selectedPets": [], "__blessedSlots": []}'],
  ['a list of unknown blessings alone', '{"__selectedPets": [], "__blessedSlots": ["0_H8"]}'],
  ['very deep nesting', '{"a":'.repeat(50000) + '1' + '}'.repeat(50000)],
  ['a deeply nested list', '['.repeat(100000) + ']'.repeat(100000)],
];

test('a file that holds no build is refused with the format notice and leaves every slot, the live build and the record as they were', async () => {
  const page = await openWithStorage(await browser.context(), {
    [STORAGE_KEY]: json(BUILD),
    [PRESET_PREFIX + '1']: json({ ...BUILD, '0_E3': '锋利Ⅲ' }),
    [PRESET_PREFIX + '2']: json({ '0_K9': '虚弱Ⅰ', __selectedPets: [], __blessedSlots: [] }),
    [PRESET_NAME_KEY]: json({ 1: '主力' }),
  });
  try {
    await page.waitForTimeout(500); // the start batch and its save have settled
    for (const [what, text] of NO_BUILD_FILES) {
      const before = await pageState(page);
      assert.strictEqual(await importInto(page, 'preset-import-file', text), false, what + ': no slot is asked for');
      assert.deepStrictEqual(await lastNotice(page), BAD_FILE, what);
      assert.strictEqual(await importInto(page, 'cmp-import-file', text), false, what);
      assert.deepStrictEqual(await lastNotice(page), BAD_FILE, what + ': into a comparison side');
      assert.deepStrictEqual(await page.evaluate(() => [_cmpImportA, document.getElementById('cmp-opt-import-a').hidden]), [null, true], what);
      await page.waitForTimeout(400); // a save the refusal might have requested
      assert.deepStrictEqual(await pageState(page), before, what);
    }
    assert.deepStrictEqual(page.pageErrors.map(String), []);
  } finally {
    await page.close();
  }
});

// Game data, formula results, cells of the other sheets, bonus cells, thousands of junk cell ids
// and values no control can hold, beside one real choice.
const CRAFTED = {
  '2_C10': 424242, '3_AF15': 9, '0_C3': 1, '0_C65': 5, '1_D1': 7, '0_F3': 3, '0_K12': '精英', '3_H59': 2, '0_PET_HP': 500,
  '0_BLESS_ARMOR': 50, '0_E8': 51, '0_K3': '12', '0_E3': '锋利Ⅹ', '0_H8': '长'.repeat(200), '0_E2': '穿透4', '0_F2': '黑龙',
  '0_E4': '力量Ⅲ', __selectedPets: ['小火灵', '不存在的宠物'], __blessedSlots: ['0_H8'],
};
for (let i = 1; i <= 40000; i++) CRAFTED['0_ZZ' + i] = i;
const CRAFTED_CLEAN = { '0_E2': '穿透4', '0_E4': '力量Ⅲ', __selectedPets: ['小火灵', '不存在的宠物'], __blessedSlots: [] };

async function registryOf(page) {
  return page.evaluate(() => JSON.stringify(Array.from(reg.cells)));
}

test('a crafted record changes no game data, formula or other cell and does not grow the registry, however it arrives', async () => {
  const craftedText = json(CRAFTED);
  assert.ok(Buffer.byteLength(craftedText) < 1024 * 1024, 'within the size limit, so only its content can refuse it');
  const reference = await openWithStorage(await browser.context(), { [STORAGE_KEY]: json(CRAFTED_CLEAN) });
  const crafted = await openWithStorage(await browser.context(), {
    [STORAGE_KEY]: craftedText, [PRESET_PREFIX + '1']: craftedText, [PRESET_PREFIX + '2']: json(CRAFTED_CLEAN),
  });
  try {
    const expected = await registryOf(reference);
    assert.strictEqual(await registryOf(crafted), expected, 'restored at start');
    assert.deepStrictEqual(await crafted.evaluate(() => [reg.get('2_C10'), reg.get('0_F2'), reg.cells.has('0_ZZ1')]), [8, undefined, false]);

    await crafted.evaluate(() => applyPreset(1));
    assert.deepStrictEqual(await lastNotice(crafted), ['已加载预设 1', 'success']);
    assert.strictEqual(await registryOf(crafted), expected, 'applied from a slot');

    await crafted.evaluate(() => {
      switchTab('compare');
      document.getElementById('cmp-sel-world').value = '尼伯龙根';
      onCmpWorldChange();
      document.getElementById('cmp-sel-dungeon').value = '海拉';
      document.getElementById('cmp-preset-a').value = '1';
      document.getElementById('cmp-preset-b').value = '2';
      runCompare();
    });
    const result = await crafted.evaluate(() => ({
      damage: document.querySelector('#compare-result .compare-section-title').textContent,
      stats: Array.from(document.querySelectorAll('#compare-result table.compare-table tbody tr'), (tr) => tr.lastElementChild.textContent),
    }));
    assert.deepStrictEqual(result, { damage: '伤害对比：无差异', stats: Array(15).fill('-') }, 'compared beside its clean self');
    assert.strictEqual(await registryOf(crafted), expected, 'the comparison put the live build back');
    await crafted.waitForFunction(([key, pets]) => JSON.parse(localStorage.getItem(key)).__selectedPets.length === pets,
      [STORAGE_KEY, CRAFTED_CLEAN.__selectedPets.length]);
    assert.ok((await crafted.evaluate((key) => localStorage.getItem(key).length, STORAGE_KEY)) < 300, 'the saved record holds the clean build only');
    assert.deepStrictEqual(crafted.pageErrors.map(String), []);
  } finally {
    await reference.close();
    await crafted.close();
  }
});

test('a model worker reads a record exactly as the page does', async () => {
  const page = await openWithStorage(await browser.context(), { [STORAGE_KEY]: json(BUILD) });
  try {
    const records = [CRAFTED, BUILD, { build: BUILD }, { '0_E2': '穿透4', '0_F2': '巨龙', '0_E8': '12', '0_I4': '抗性Ⅴ' }];
    const result = await page.evaluate(async (list) => {
      list.push(collectCurrentState());
      const worker = startModelWorker();
      try {
        const read = await Promise.all(list.map((record) => worker.call('readStateRecord', record)));
        return { page: JSON.stringify(list.map((record) => sanitizeStateRecord(record))), worker: JSON.stringify(read) };
      } finally {
        worker.terminate();
      }
    }, records);
    assert.strictEqual(result.worker, result.page);
    const pageRead = JSON.parse(result.page);
    assert.deepStrictEqual([pageRead[0], pageRead[2]], [CRAFTED_CLEAN, null], 'what the page reads is the clean record');
    assert.deepStrictEqual(page.pageErrors.map(String), []);
  } finally {
    await page.close();
  }
});

test('a valid file just under 1 MiB applied and changed leaves a small record that the next start restores', async () => {
  const padded = { ...BUILD };
  for (let i = 0; Buffer.byteLength(json(padded)) < 1024 * 1024 - 2048; i++) padded['note' + i] = 'x'.repeat(1000);
  padded.last = '';
  padded.last = 'x'.repeat(1024 * 1024 - 16 - Buffer.byteLength(json(padded)));
  const text = json(padded);
  assert.ok(Buffer.byteLength(text) <= 1024 * 1024 && Buffer.byteLength(text) > 1024 * 1024 - 32, 'just under 1 MiB');
  const page = await openWithStorage(await browser.context(), {});
  try {
    assert.strictEqual(await importInto(page, 'preset-import-file', text), true);
    assert.deepStrictEqual(await lastNotice(page), ['已导入到预设 1', 'info']);
    await page.evaluate(() => applyPreset(1));
    await page.evaluate(() => {
      const sel = document.getElementById('sel_E4');
      sel.value = '力量Ⅳ';
      sel.dispatchEvent(new Event('change'));
    });
    await page.waitForFunction((key) => (JSON.parse(localStorage.getItem(key) || '{}')['0_E4'] || '') === '力量Ⅳ', STORAGE_KEY);
    const stored = await page.evaluate((key) => localStorage.getItem(key), STORAGE_KEY);
    assert.ok(stored.length < 1000, 'the live record is a few hundred characters, not ' + stored.length);
    assert.ok((await page.evaluate((key) => localStorage.getItem(key).length, PRESET_PREFIX + '1')) < 1000, 'so is the slot');
    await reopen(page);
    assert.deepStrictEqual(await page.evaluate(() => ['0_E4', '0_E3', '0_H4', '0_E8'].map((id) => reg.get(id))), ['力量Ⅳ', '锋利Ⅴ', '断浪头盔', 12]);
    assert.deepStrictEqual(await page.evaluate(() => [Object.keys(selectedPets), Object.keys(blessedSlots)]), [['小水灵'], ['0_H4']]);
  } finally {
    await page.close();
  }
});

// Random builds made through the panels' own controls, as a player makes them: choices in every
// select (the current options of dependent lists included), numbers typed into the number input,
// blessing switches shown for the item, pets and panel clears; every tenth
// step the formulas run.
function randomChoicesInPage(seed, steps) {
  const random = seededRandom(seed);
  const fire = (el, type) => el.dispatchEvent(new Event(type, { bubbles: true }));
  const controls = () => Array.from(document.querySelectorAll('#tab-basic select[id^="sel_"], #tab-basic input[type="number"]'));
  const visibleBlessings = () => Array.from(document.querySelectorAll('input[id^="bless_"]'))
    .filter((box) => document.getElementById('lbl_' + box.id).style.display !== 'none');
  const pets = Array.from(document.querySelectorAll('#pet-grid input[data-pet]'));
  const mismatches = [];
  const keys = new Set();
  for (let step = 0; step < steps; step++) {
    const roll = random();
    if (roll < 0.7) {
      const el = random.pick(controls());
      if (el.tagName === 'SELECT') el.selectedIndex = random.int(el.options.length);
      else el.value = String(Math.round((random() * 120 - 60) * 4) / 4);
      fire(el, 'change');
    } else if (roll < 0.8) {
      const boxes = visibleBlessings();
      if (boxes.length) {
        const box = random.pick(boxes);
        box.checked = !box.checked;
        fire(box, 'change');
      }
    } else if (roll < 0.95) {
      const box = random.pick(pets);
      box.checked = !box.checked;
      fire(box, 'change');
    } else {
      clearPanel(random.pick(['monster', 'equipment', 'spirit', 'buffs', 'ring', 'pets']));
    }
    // Now and then the formulas run, so derived cells (0_G14, 0_E71, …) hold what they compute.
    if (step % 10 === 9) evaluateAllFull();
    const record = collectCurrentState();
    for (const key of Object.keys(record)) keys.add(key);
    const text = JSON.stringify(record);
    if (JSON.stringify(sanitizeStateRecord(record)) !== text) mismatches.push([step, text, JSON.stringify(sanitizeStateRecord(record))]);
  }
  return { mismatches: mismatches.slice(0, 3), count: mismatches.length, keys: Array.from(keys) };
}

test('every record the page writes for random builds reads back unchanged', async () => {
  const page = await openWithStorage(await browser.context(), {});
  try {
    await page.addScriptTag({ content: seededRandom.toString() });
    let cellsSeen = new Set();
    for (const seed of [1, 2, 3, 4, 5, 6]) {
      const result = await page.evaluate(`(${randomChoicesInPage.toString()})(${seed}, 400)`);
      assert.deepStrictEqual(result.mismatches, [], 'seed ' + seed + ': ' + result.count + ' records changed');
      cellsSeen = new Set([...cellsSeen, ...result.keys]);
    }
    assert.ok(cellsSeen.size > 50, 'the random builds reach most saved cells: ' + cellsSeen.size);
    assert.deepStrictEqual(page.pageErrors.map(String), []);
  } finally {
    await page.close();
  }
});
