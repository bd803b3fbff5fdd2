// Untrusted input: stored records, slot texts, imported files and preset names that are broken,
// oversized or crafted, and storage that throws. Each gets its notice or is ignored, never
// pollutes an object prototype, never raises a script error and on failure changes nothing.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { launchBrowser } = require('../helpers/browser');
const { cell } = require('../helpers/panel-controls');
const {
  STORAGE_KEY, PRESET_PREFIX, PRESET_NAME_KEY,
  openWithStorage, storageItem, notices, lastNotice, presetBar,
} = require('../helpers/saved-build');

let browser;
test.before(async () => {
  browser = await launchBrowser();
});
test.after(async () => {
  await browser.close();
});

const BAD_FILE = ['导入失败：文件格式不正确', 'info'];
const OVER_ONE_MIB = '{"0_E3": "' + 'x'.repeat(1024 * 1024) + '"}';

// What a crafted input could have reached: the prototypes of plain objects and the selections.
async function pollution(page) {
  return page.evaluate(() => ({
    plain: ({}).polluted,
    objectProto: Object.prototype.hasOwnProperty('polluted'),
    petsProto: Object.getPrototypeOf(selectedPets) === Object.prototype,
    blessedProto: Object.getPrototypeOf(blessedSlots) === Object.prototype,
    petsHasOwn: typeof selectedPets.hasOwnProperty,
    injected: window.__injected,
  }));
}
const CLEAN = { plain: undefined, objectProto: false, petsProto: true, blessedProto: true, petsHasOwn: 'function', injected: undefined };

async function assertNoScriptError(page) {
  assert.deepStrictEqual(page.pageErrors.map((e) => e.message), []);
  assert.strictEqual(await page.evaluate(() => document.getElementById('js-errors').textContent), '');
}

// Chooses `text` as the import file; answers a slot prompt with `answer`. Resolves with whether a
// prompt was shown once the import has shown its notice.
async function importFile(page, text, answer = '1') {
  let prompted = false;
  const onDialog = async (dialog) => {
    prompted = true;
    await dialog.accept(answer);
  };
  page.on('dialog', onDialog);
  const before = (await notices(page)).length;
  await page.setInputFiles('#preset-import-file', { name: 'x.txt', mimeType: 'text/plain', buffer: Buffer.from(text, 'utf8') });
  await page.waitForFunction((n) => window.__noticeLog.length > n, before);
  page.off('dialog', onDialog);
  return prompted;
}

const HOSTILE_FILES = [
  // [what, file text, notice, slot 1 afterwards (null: unchanged)]
  ['not JSON', 'not json {', BAD_FILE, null],
  ['an empty file', '', BAD_FILE, null],
  ['a JSON list', '[{"0_E3": "锋利Ⅴ"}]', BAD_FILE, null],
  ['JSON null', 'null', BAD_FILE, null],
  ['a JSON number', '42', BAD_FILE, null],
  ['a JSON text', '"锋利Ⅴ"', BAD_FILE, null],
  ['a file over 1 MiB', OVER_ONE_MIB, BAD_FILE, null],
  ['a __proto__ key', '{"__proto__": {"polluted": "yes"}, "0_E3": "锋利Ⅴ"}', ['已导入到预设 1', 'info'], { '0_E3': '锋利Ⅴ' }],
  ['constructor and prototype keys', '{"constructor": {"prototype": {"polluted": "yes"}}, "prototype": {"polluted": "yes"}, "0_K9": "虚弱Ⅰ"}',
    ['已导入到预设 1', 'info'], { '0_K9': '虚弱Ⅰ' }],
  ['lists that are not lists of texts', '{"__selectedPets": "小火灵", "__blessedSlots": [{"0_H4": true}], "0_K9": "虚弱Ⅰ"}',
    ['已导入到预设 1', 'info'], { '0_K9': '虚弱Ⅰ' }],
  ['values that are objects, lists, booleans or null', '{"0_E3": {"toString": "x"}, "0_E4": [1], "0_E5": true, "0_E6": null, "0_K9": "虚弱Ⅰ"}',
    ['已导入到预设 1', 'info'], { '0_K9': '虚弱Ⅰ' }],
  ['pet names an object already answers to', '{"__selectedPets": ["__proto__", "constructor", "hasOwnProperty", "小火灵"]}',
    ['已导入到预设 1', 'info'], { __selectedPets: ['小火灵'] }],
  ['unknown double-underscore keys and a crafted __meta', '{"__evil": 1, "__meta": {"preset": {"toString": 1}}, "0_K9": "虚弱Ⅱ"}',
    ['已导入到预设 1', 'info'], { '0_K9': '虚弱Ⅱ' }],
];

test('hostile import files get their notice, leave the live build and never pollute a prototype', async () => {
  const original = JSON.stringify({ '0_E3': '锋利Ⅲ', __selectedPets: [], __blessedSlots: [] });
  const page = await openWithStorage(browser.context, { [PRESET_PREFIX + '1']: original });
  try {
    for (const [what, text, notice, slotAfter] of HOSTILE_FILES) {
      await page.evaluate((p) => localStorage.setItem(p + '1', '{"0_E3":"锋利Ⅲ","__selectedPets":[],"__blessedSlots":[]}'), PRESET_PREFIX);
      const prompted = await importFile(page, text);
      assert.deepStrictEqual(await lastNotice(page), notice, what);
      assert.strictEqual(prompted, slotAfter !== null, what + ': a prompt only for a usable file');
      const slot = JSON.parse(await storageItem(page, PRESET_PREFIX + '1'));
      assert.deepStrictEqual(slot, slotAfter || JSON.parse(original), what);
      assert.deepStrictEqual(await pollution(page), CLEAN, what);
      assert.strictEqual(await cell(page, '0_E3'), '', what + ': the live build is untouched');
    }
    await assertNoScriptError(page);
  } finally {
    await page.close();
  }
});

test('a crafted slot applies only its clean cells and lists', async () => {
  const crafted = '{"__proto__": {"polluted": 1}, "constructor": {"prototype": {"polluted": 1}}, "0_E3": "锋利Ⅴ",' +
    ' "0_E4": {"a": 1}, "__selectedPets": ["__proto__", "hasOwnProperty", "小火灵"], "__blessedSlots": ["0_H4", 7]}';
  const page = await openWithStorage(browser.context, { [PRESET_PREFIX + '1']: crafted });
  try {
    await page.evaluate(() => applyPreset(1));
    assert.deepStrictEqual(await lastNotice(page), ['已加载预设 1', 'success']);
    const view = await page.evaluate(() => ({ e3: reg.get('0_E3'), e4: reg.get('0_E4'), pets: Object.keys(selectedPets), blessed: Object.keys(blessedSlots) }));
    // The blessed list holds a number, so it is ignored whole and the blessings stay as they were.
    assert.deepStrictEqual(view, { e3: '锋利Ⅴ', e4: '', pets: ['小火灵'], blessed: [] });
    assert.deepStrictEqual(await pollution(page), CLEAN);
    await assertNoScriptError(page);
  } finally {
    await page.close();
  }
});

test('a crafted saved build restores only its clean cells at start-up', async () => {
  const crafted = '{"__proto__": {"polluted": 1}, "0_K9": "虚弱Ⅰ", "0_H8": "<img src=x onerror=\\"window.__injected=1\\">", "0_E8": 1e999}';
  const page = await openWithStorage(browser.context, { [STORAGE_KEY]: crafted });
  try {
    assert.strictEqual(await cell(page, '0_K9'), '虚弱Ⅰ');
    assert.strictEqual(await page.evaluate(() => document.querySelectorAll('#sel_H8 img, .preset-bar img').length), 0);
    assert.deepStrictEqual(await pollution(page), CLEAN);
    await assertNoScriptError(page);
  } finally {
    await page.close();
  }
});

test('an oversized slot is reported as damaged and an oversized saved build is ignored', async () => {
  const page = await openWithStorage(browser.context, { [PRESET_PREFIX + '2']: OVER_ONE_MIB, [STORAGE_KEY]: OVER_ONE_MIB });
  try {
    assert.strictEqual(await cell(page, '0_E3'), '');
    await page.evaluate(() => applyPreset(2));
    assert.deepStrictEqual(await lastNotice(page), ['预设数据损坏', 'warning']);
    assert.strictEqual(await cell(page, '0_E3'), '');
    await assertNoScriptError(page);
  } finally {
    await page.close();
  }
});

test('preset names holding markup are shown as text and broken name data leaves the default names', async () => {
  const cases = [
    [JSON.stringify({ 1: '<img src=x onerror="window.__injected=1">', 2: '<b>粗</b>' }), ['<img src=x onerror="window.__injected=1">', '<b>粗</b>', '预设3']],
    ['[1, 2]', ['预设1', '预设2', '预设3']],
    ['not json', ['预设1', '预设2', '预设3']],
    [JSON.stringify({ 1: { name: 'x' }, 3: 7 }), ['预设1', '预设2', '预设3']],
    ['{"__proto__": {"polluted": 1}, "2": "好名字"}', ['预设1', '好名字', '预设3']],
  ];
  for (const [text, names] of cases) {
    const page = await openWithStorage(browser.context, { [PRESET_NAME_KEY]: text });
    try {
      assert.deepStrictEqual((await presetBar(page)).map((s) => s.name), names, text);
      assert.strictEqual(await page.evaluate(() => document.querySelectorAll('.preset-bar img, .preset-bar b').length), 0);
      assert.deepStrictEqual(await pollution(page), CLEAN, text);
      await assertNoScriptError(page);
    } finally {
      await page.close();
    }
  }
});

test('a name typed with markup while renaming stays text', async () => {
  const page = await openWithStorage(browser.context, {});
  try {
    await page.dblclick('.preset-group:nth-of-type(1) .preset-name');
    await page.keyboard.type('<i>斜</i>');
    await page.keyboard.press('Enter');
    assert.deepStrictEqual(await lastNotice(page), ['预设 1 已改名为 "<i>斜</i>"', 'info']);
    assert.strictEqual((await presetBar(page))[0].name, '<i>斜</i>');
    assert.strictEqual(await page.evaluate(() => document.querySelectorAll('.preset-bar i, .toast-item i').length), 0);
  } finally {
    await page.close();
  }
});

test('markup pasted into a name being edited adds only its text', async () => {
  const page = await openWithStorage(browser.context, {});
  try {
    await page.dblclick('.preset-group:nth-of-type(2) .preset-name');
    // What a paste of copied markup inserts (the editing command a paste runs).
    const during = await page.evaluate(() => {
      document.execCommand('insertHTML', false, '<b>粗</b><i>斜</i>');
      return document.querySelectorAll('.preset-bar b, .preset-bar i').length;
    });
    assert.strictEqual(during, 0);
    await page.keyboard.press('Enter');
    assert.strictEqual((await presetBar(page))[1].name, '粗斜');
  } finally {
    await page.close();
  }
});
// The slot prompt reads the whole number at the start of the answer (what follows its digits is
// ignored); no number there, or one other than 1, 2 or 3, names no slot and leaves every slot as it was.
test('the import prompt takes the whole number at the start of the answer, and only 1, 2 or 3', async () => {
  const page = await openWithStorage(browser.context, {});
  const file = '{"0_E3": "锋利Ⅴ"}';
  try {
    for (const [answer, slot] of [['1.5', 1], ['3abc', 3], ['0', null], ['4', null], ['', null], ['12', null], ['abc3', null], ['-1', null], [' 2 ', 2], ['3', 3]]) {
      await page.evaluate((p) => [1, 2, 3].forEach((n) => localStorage.removeItem(p + n)), PRESET_PREFIX);
      assert.strictEqual(await importFile(page, file, answer), true, answer);
      const filled = [];
      for (const n of [1, 2, 3]) if (await storageItem(page, PRESET_PREFIX + n) !== null) filled.push(n);
      assert.deepStrictEqual(filled, slot === null ? [] : [slot], JSON.stringify(answer));
      assert.deepStrictEqual(await lastNotice(page), slot === null ? ['无效的预设编号，请输入 1、2 或 3', 'info'] : [`已导入到预设 ${slot}`, 'info'], JSON.stringify(answer));
    }
    await assertNoScriptError(page);
  } finally {
    await page.close();
  }
});

const FULL_STORAGE = () => {
  Storage.prototype.setItem = function () {
    throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
  };
};
const NO_STORAGE = () => {
  Object.defineProperty(window, 'localStorage', {
    get() {
      throw new DOMException('Access is denied for this document.', 'SecurityError');
    },
  });
};

for (const [what, init, problem] of [['full', FULL_STORAGE, '本地存储空间已满'], ['disabled', NO_STORAGE, '本地存储不可用']]) {
  test(`with storage ${what} the calculator works, saving a preset reports its failure and an import or rename says why it changed nothing`, async () => {
    const seeded = JSON.stringify({ '0_E3': '锋利Ⅲ', __selectedPets: [], __blessedSlots: [] });
    const page = await openWithStorage(browser.context, { [PRESET_PREFIX + '1']: seeded }, { init });
    try {
      await page.evaluate(() => {
        const sel = document.getElementById('sel_E3');
        sel.value = '锋利Ⅴ';
        sel.dispatchEvent(new Event('change'));
      });
      await page.waitForTimeout(500); // recalculation and auto-save attempt
      assert.strictEqual(await cell(page, '0_E3'), '锋利Ⅴ');

      await page.click('.preset-group:nth-of-type(2) .preset-save');
      assert.deepStrictEqual(await lastNotice(page), [`保存预设失败：${problem}`, 'warning'], 'the reason is given');
      assert.strictEqual((await presetBar(page))[1].dot, 'preset-dot empty');

      const prompted = await importFile(page, '{"0_E3": "锋利Ⅸ"}', '1');
      assert.strictEqual(prompted, true);
      assert.deepStrictEqual(await lastNotice(page), [`导入失败：${problem}，预设 1 未改变`, 'warning'], 'the file is not blamed');
      if (what === 'full') {
        // Reading still works: slot 1 keeps its content and applies as before.
        assert.strictEqual(await page.evaluate((k) => localStorage.getItem(k), PRESET_PREFIX + '1'), seeded);
        assert.strictEqual((await presetBar(page))[0].dot, 'preset-dot saved');
      } else {
        assert.deepStrictEqual((await presetBar(page)).map((s) => s.dot), ['preset-dot empty', 'preset-dot empty', 'preset-dot empty']);
        await page.evaluate(() => applyPreset(1));
        assert.deepStrictEqual(await lastNotice(page), ['预设 1 为空，请先保存配置', 'warning']);
      }

      await page.click('.preset-group:nth-of-type(1) .preset-clear');
      await page.dblclick('.preset-group:nth-of-type(3) .preset-name');
      await page.keyboard.type('名');
      await page.keyboard.press('Enter');
      assert.deepStrictEqual(await lastNotice(page), [`预设 3 改名失败：${problem}`, 'warning']);
      assert.strictEqual((await presetBar(page))[2].name, '预设3', 'a name that cannot be stored is not shown as if it were');
      const file = await Promise.all([page.waitForEvent('download'), page.click('.preset-export-current')]);
      assert.match(file[0].suggestedFilename(), /^砾晶计算器_当前配置_\d{4}-\d{2}-\d{2}\.txt$/);
      assert.strictEqual(await cell(page, '0_E3'), '锋利Ⅴ', 'the live build is kept');
      await assertNoScriptError(page);
    } finally {
      await page.close();
    }
  });
}
