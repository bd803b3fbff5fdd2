// The preset bar: saving, applying and clearing slots, slot names and renaming, export files and
// the import of a file into a slot.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const { version: VERSION } = require('../../package.json');
const { launchBrowser } = require('../helpers/browser');
const { choose, cell, selectedValue } = require('../helpers/panel-controls');
const {
  STORAGE_KEY, PRESET_PREFIX, PRESET_NAME_KEY,
  openWithStorage, reopen, storageItem, storedRecord, notices, lastNotice, presetBar,
} = require('../helpers/saved-build');

let browser;
test.before(async () => {
  browser = await launchBrowser();
});
test.after(async () => {
  await browser.close();
});

const slotRecord = (fields) => JSON.stringify({ ...fields, __selectedPets: [], __blessedSlots: [] });

test('the preset bar holds the label, three slot groups with their buttons, undo and redo, build codes, clear-all, export and import', async () => {
  const page = await openWithStorage(browser.context, {});
  try {
    const bar = await page.evaluate(() => {
      const el = document.querySelector('.preset-bar');
      return {
        label: el.firstElementChild.textContent,
        groups: Array.from(el.querySelectorAll('.preset-group'), (g) => ({
          name: g.querySelector('.preset-name').textContent,
          buttons: Array.from(g.querySelectorAll('.preset-actions button'), (b) => [b.className, b.textContent, b.title]),
        })),
        tail: Array.from(el.children).slice(4).map((c) => [c.tagName, c.textContent, c.title || c.id]),
        input: (({ type, accept, id }) => ({ type, accept, id }))(document.getElementById('preset-import-file')),
        nameTip: document.querySelector('.preset-name').title,
      };
    });
    assert.strictEqual(bar.label, '预设：');
    assert.deepStrictEqual(bar.groups.map((g) => g.name), ['预设1', '预设2', '预设3']);
    assert.deepStrictEqual(bar.groups[1].buttons, [
      ['preset-btn preset-save', '💾 保存', '保存当前配置到预设2'],
      ['preset-btn preset-apply', '📂 应用', '应用预设2配置'],
      ['preset-btn preset-export', '📤', '导出预设2到文件'],
      ['preset-btn preset-clear', '🗑️', '清除预设2'],
    ]);
    assert.deepStrictEqual(bar.tail, [
      ['DIV', '↶ 撤销↷ 重做', ''],
      ['DIV', '📋 复制配置码📋 粘贴配置码', ''],
      ['BUTTON', '🪪 生成配置卡', '把当前配置画成一张带二维码的图片，发给好友即可分享'],
      ['SPAN', '🏆 最优配装', ''],
      ['BUTTON', '清除所有', '清除所有选择（不影响预设保存）'],
      ['BUTTON', '📤 导出当前', '导出当前配置到文件'],
      ['INPUT', '', 'preset-import-file'],
      ['BUTTON', '📥 导入', '从文件导入预设'],
    ]);
    assert.deepStrictEqual(bar.input, { type: 'file', accept: '.txt,.json', id: 'preset-import-file' });
    assert.strictEqual(bar.nameTip, '双击改名');
    assert.deepStrictEqual((await presetBar(page)).map((s) => [s.dot, s.hasData]), [
      ['preset-dot empty', false], ['preset-dot empty', false], ['preset-dot empty', false],
    ]);
  } finally {
    await page.close();
  }
});

test('saving stores the current record compactly, marks the slot and replaces a filled slot silently', async () => {
  const page = await openWithStorage(browser.context, {
    [PRESET_PREFIX + '2']: slotRecord({ '0_E3': '锋利Ⅲ' }),
    [PRESET_NAME_KEY]: JSON.stringify({ 2: '副本用' }),
  });
  try {
    await choose(page, 'sel_E3', '锋利Ⅴ');
    await page.click('.preset-group:nth-of-type(2) .preset-save');
    assert.deepStrictEqual(await lastNotice(page), ['预设 2 已保存', 'info']);
    const text = await storageItem(page, PRESET_PREFIX + '2');
    assert.strictEqual(text, await page.evaluate(() => JSON.stringify(collectCurrentState())));
    assert.strictEqual(JSON.parse(text)['0_E3'], '锋利Ⅴ');
    const bar = await presetBar(page);
    assert.deepStrictEqual(bar[1], { dot: 'preset-dot saved', hasData: true, name: '副本用' });
    assert.strictEqual(bar[0].dot, 'preset-dot empty');
  } finally {
    await page.close();
  }
});

test('applying a preset saved without a ring over a build with a ring clears the ring: the preset is the build it saved', async () => {
  const page = await openWithStorage(browser.context, { [PRESET_PREFIX + '1']: slotRecord({ '0_E3': '锋利Ⅳ', '0_K9': '虚弱Ⅰ' }) });
  try {
    await choose(page, 'sel_H10', '生命Ⅱ');
    await choose(page, 'sel_E3', '锋利Ⅴ');
    await page.click('.preset-group:nth-of-type(1) .preset-apply');
    assert.deepStrictEqual(await lastNotice(page), ['已加载预设 1', 'success']);
    assert.deepStrictEqual(
      await page.evaluate(() => ['0_E3', '0_K9', '0_H10'].map((id) => [reg.get(id), document.getElementById('sel_' + id.slice(2)).value])),
      [['锋利Ⅳ', '锋利Ⅳ'], ['虚弱Ⅰ', '虚弱Ⅰ'], ['', '']]
    );
    // The applied build becomes the current one and is saved.
    await page.waitForFunction((key) => JSON.parse(localStorage.getItem(key) || '{}')['0_K9'] === '虚弱Ⅰ', STORAGE_KEY);
    assert.strictEqual((await storedRecord(page))['0_H10'], undefined);
  } finally {
    await page.close();
  }
});

test('applying a preset restores its pets and blessings and the bonuses count at once', async () => {
  const record = JSON.stringify({
    '0_G4': '骑士头', '0_H4': '断浪头盔', __selectedPets: ['小火灵'], __blessedSlots: ['0_H4'],
  });
  const page = await openWithStorage(browser.context, { [PRESET_PREFIX + '3']: record });
  try {
    await page.evaluate(() => applyPreset(3));
    const view = await page.evaluate(() => ({
      pets: Object.keys(selectedPets),
      ticked: document.querySelector('#pet-grid input[data-pet="小火灵"]').checked,
      bless: document.getElementById('bless_H4').checked,
      armour: reg.get('0_BLESS_ARMOR'),
      loading: window._loadingState,
    }));
    assert.deepStrictEqual(view.pets, ['小火灵']);
    assert.strictEqual(view.ticked, true);
    assert.strictEqual(view.bless, true);
    assert.ok(view.armour > 0);
    assert.strictEqual(view.loading, false);
  } finally {
    await page.close();
  }
});

test('the apply button applies once per 500 ms however often it is pressed', async () => {
  const page = await openWithStorage(browser.context, { [PRESET_PREFIX + '1']: slotRecord({ '0_K9': '虚弱Ⅰ' }) }, { clock: true });
  try {
    const applied = async () => (await notices(page)).filter(([text]) => text === '已加载预设 1').length;
    await page.click('.preset-group:nth-of-type(1) .preset-apply');
    await page.clock.runFor(100);
    await page.click('.preset-group:nth-of-type(1) .preset-apply');
    assert.strictEqual(await applied(), 1);
    await page.clock.runFor(450);
    await page.click('.preset-group:nth-of-type(1) .preset-apply');
    assert.strictEqual(await applied(), 2);
  } finally {
    await page.close();
  }
});

test('applying an empty or unreadable slot warns and changes nothing', async () => {
  const cases = [
    [1, null, '预设 1 为空，请先保存配置'],
    [2, '{broken', '预设数据损坏'],
    [3, '[1,2,3]', '预设数据损坏'],
  ];
  const seed = {};
  for (const [n, text] of cases) if (text !== null) seed[PRESET_PREFIX + n] = text;
  const page = await openWithStorage(browser.context, seed);
  try {
    await choose(page, 'sel_E3', '锋利Ⅴ');
    for (const [n, , message] of cases) {
      await page.evaluate((slot) => applyPreset(slot), n);
      assert.deepStrictEqual(await lastNotice(page), [message, 'warning']);
      assert.strictEqual(await cell(page, '0_E3'), '锋利Ⅴ');
    }
  } finally {
    await page.close();
  }
});

test('clearing a named slot empties its dot, keeps its name and says so with an offer to take it back', async () => {
  const page = await openWithStorage(browser.context, {
    [PRESET_PREFIX + '1']: slotRecord({ '0_E3': '锋利Ⅳ' }),
    [PRESET_NAME_KEY]: JSON.stringify({ 1: '主力' }),
  });
  try {
    assert.deepStrictEqual((await presetBar(page))[0], { dot: 'preset-dot saved', hasData: true, name: '主力' });
    const before = await notices(page);
    await page.click('.preset-group:nth-of-type(1) .preset-clear');
    assert.deepStrictEqual((await presetBar(page))[0], { dot: 'preset-dot empty', hasData: false, name: '主力' });
    assert.strictEqual(await storageItem(page, PRESET_PREFIX + '1'), null);
    assert.deepStrictEqual((await notices(page)).slice(before.length), [['预设 1 已清除', 'info']]);
    assert.strictEqual(await page.evaluate(() => document.querySelector('.toast-item:last-child .toast-action').textContent), '撤销');
  } finally {
    await page.close();
  }
});

async function startRename(page, n) {
  await page.dblclick(`.preset-group:nth-of-type(${n}) .preset-name`);
}

test('renaming with Enter shows the notice and the name is back after a restart', async () => {
  const page = await openWithStorage(browser.context, {});
  try {
    await startRename(page, 2);
    assert.strictEqual(await page.evaluate(() => document.activeElement.isContentEditable), true);
    await page.keyboard.type('打野1st');
    await page.keyboard.press('Enter');
    assert.deepStrictEqual(await lastNotice(page), ['预设 2 已改名为 "打野1st"', 'info']);
    const bar = await presetBar(page);
    assert.strictEqual(bar[1].name, '打野1st');
    assert.strictEqual(await page.evaluate(() => document.getElementById('preset-dot-2').parentElement.isContentEditable), false);
    assert.deepStrictEqual(JSON.parse(await storageItem(page, PRESET_NAME_KEY)), { 2: '打野1st' });
    assert.strictEqual(await cell(page, '0_E3'), '', 'typing the digit 1 applied no preset');
    await reopen(page);
    assert.strictEqual((await presetBar(page))[1].name, '打野1st');
    assert.ok((await presetBar(page))[1].dot.startsWith('preset-dot'), 'the dot is still in place');
  } finally {
    await page.close();
  }
});

test('Escape, an unchanged name or an emptied name put the old name back without a notice', async () => {
  const page = await openWithStorage(browser.context, { [PRESET_NAME_KEY]: JSON.stringify({ 3: '老名字' }) });
  try {
    const finishes = [
      async () => { await page.keyboard.type('新'); await page.keyboard.press('Escape'); },
      async () => { await page.keyboard.press('Enter'); },
      async () => { await page.keyboard.press('Backspace'); await page.keyboard.press('Enter'); },
      async () => { await page.keyboard.type('  '); await page.click('h1'); },
    ];
    const before = await notices(page);
    for (const finish of finishes) {
      await startRename(page, 3);
      await finish();
      const bar = await presetBar(page);
      assert.strictEqual(bar[2].name, '老名字');
      assert.strictEqual(await page.evaluate(() => document.querySelectorAll('#preset-dot-3').length), 1);
    }
    assert.deepStrictEqual(await notices(page), before);
    assert.deepStrictEqual(JSON.parse(await storageItem(page, PRESET_NAME_KEY)), { 3: '老名字' });
  } finally {
    await page.close();
  }
});

test('a name is a Tab stop after the theme button; F2 or Enter on it starts the rename, and the focus stays on it after', async () => {
  const page = await openWithStorage(browser.context, {});
  try {
    await page.focus('#theme-toggle');
    await page.keyboard.press('Tab');
    const focusedName = () => page.evaluate(() => {
      const el = document.activeElement;
      return el.classList.contains('preset-name') ? [el.querySelector('.preset-dot').id, el.isContentEditable] : [el.id || el.className, false];
    });
    assert.deepStrictEqual(await focusedName(), ['preset-dot-1', false]);
    const renames = [['F2', '主力'], ['Enter', '副本']];
    for (const [key, name] of renames) {
      await page.keyboard.press(key);
      assert.deepStrictEqual(await focusedName(), ['preset-dot-1', true], key);
      await page.keyboard.type(name);
      await page.keyboard.press('Enter');
      assert.deepStrictEqual(await lastNotice(page), ['预设 1 已改名为 "' + name + '"', 'info']);
      assert.deepStrictEqual(await focusedName(), ['preset-dot-1', false], 'Enter finished the rename and did not start another');
    }
    // Escape cancels a rename started by F2; the Tab order goes on to the slot's buttons.
    await page.keyboard.press('F2');
    await page.keyboard.type('不要');
    await page.keyboard.press('Escape');
    assert.strictEqual((await presetBar(page))[0].name, '副本');
    await page.keyboard.press('Tab');
    assert.strictEqual(await page.evaluate(() => document.activeElement.className), 'preset-btn preset-save');
    assert.deepStrictEqual(JSON.parse(await storageItem(page, PRESET_NAME_KEY)), { 1: '副本' });
  } finally {
    await page.close();
  }
});

test('losing the focus finishes a rename like Enter', async () => {
  const page = await openWithStorage(browser.context, {});
  try {
    await startRename(page, 1);
    await page.keyboard.type('攻城');
    await page.click('h1');
    assert.deepStrictEqual(await lastNotice(page), ['预设 1 已改名为 "攻城"', 'info']);
    assert.strictEqual((await presetBar(page))[0].name, '攻城');
  } finally {
    await page.close();
  }
});

// Exports are dated 23:00 UTC on 4 March 2026, which is 07:00 on 5 March in UTC+8.
const EXPORT_MOMENT = Date.UTC(2026, 2, 4, 23, 0, 0);

async function openForExport(seed) {
  const page = await openWithStorage(browser.context, seed, { clock: { time: EXPORT_MOMENT - 1000 } });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setTimezoneOverride', { timezoneId: 'Asia/Shanghai' });
  return page;
}

async function downloadOf(page, click) {
  const [download] = await Promise.all([page.waitForEvent('download'), click()]);
  const text = fs.readFileSync(await download.path(), 'utf8');
  return { name: download.suggestedFilename(), text };
}

test('a slot export made at 07:00 in UTC+8 is named and dated by the UTC day, pretty-printed with __meta last', async () => {
  const stored = JSON.stringify({ '0_E3': '锋利Ⅳ', '0_K3': 0, '0_K9': '', '0_E8': 30, __selectedPets: ['小火灵'], __blessedSlots: [] });
  const page = await openForExport({ [PRESET_PREFIX + '2']: stored });
  try {
    assert.deepStrictEqual(await page.evaluate(() => [new Date().getDate(), new Date().getHours()]), [5, 7]);
    const file = await downloadOf(page, () => page.click('.preset-group:nth-of-type(2) .preset-export'));
    assert.strictEqual(file.name, '砾晶计算器_预设2_2026-03-04.txt');
    const expected = {
      '0_E3': '锋利Ⅳ', '0_E8': 30, __selectedPets: ['小火灵'], __blessedSlots: [],
      __meta: { version: VERSION, preset: 2, date: '2026-03-04' },
    };
    assert.strictEqual(file.text, JSON.stringify(expected, null, 2));
    assert.deepStrictEqual(Object.keys(JSON.parse(file.text)).pop(), '__meta');
    assert.deepStrictEqual(await lastNotice(page), ['预设 2 已导出', 'info']);
  } finally {
    await page.close();
  }
});

test('exporting the current build writes type "current" and preset 0', async () => {
  const page = await openForExport({ [STORAGE_KEY]: slotRecord({ '0_K5': '烟雾20' }) });
  try {
    const file = await downloadOf(page, () => page.click('.preset-export-current'));
    assert.strictEqual(file.name, '砾晶计算器_当前配置_2026-03-04.txt');
    const body = JSON.parse(file.text);
    assert.deepStrictEqual(body.__meta, { version: VERSION, preset: 0, date: '2026-03-04', type: 'current' });
    assert.deepStrictEqual(Object.keys(body.__meta), ['version', 'preset', 'date', 'type']);
    assert.strictEqual(body['0_K5'], '烟雾20');
    assert.deepStrictEqual(Object.keys(body).slice(-3), ['__selectedPets', '__blessedSlots', '__meta']);
    assert.ok(Object.values(body).every((v) => v !== 0 && v !== ''), 'no 0 and no empty text');
    assert.ok(file.text.startsWith('{\n  "'), 'indented by two spaces');
    assert.deepStrictEqual(await lastNotice(page), ['当前配置已导出', 'info']);
  } finally {
    await page.close();
  }
});

test('exporting an empty slot shows its notice and starts no download', async () => {
  const page = await openWithStorage(browser.context, {});
  try {
    let downloads = 0;
    page.on('download', () => downloads++);
    await page.click('.preset-group:nth-of-type(3) .preset-export');
    assert.deepStrictEqual(await lastNotice(page), ['预设 3 为空，请先保存配置', 'info']);
    await page.waitForTimeout(300);
    assert.strictEqual(downloads, 0);
  } finally {
    await page.close();
  }
});

// Chooses a file in the hidden import input and answers the slot prompt with `answer` (null
// cancels). Waits for the notice that ends the import (or, on cancel, for the prompt to close);
// resolves with the prompt's type, message and default, or null when none was shown.
async function importFile(page, text, answer, name = 'build.txt') {
  let prompt = null;
  let answered;
  const promptClosed = new Promise((resolve) => (answered = resolve));
  const onDialog = async (dialog) => {
    prompt = { type: dialog.type(), message: dialog.message(), value: dialog.defaultValue() };
    if (answer === null) await dialog.dismiss();
    else await dialog.accept(answer);
    answered();
  };
  page.once('dialog', onDialog);
  const before = (await notices(page)).length;
  await page.setInputFiles('#preset-import-file', { name, mimeType: 'text/plain', buffer: Buffer.from(text, 'utf8') });
  if (answer === null) {
    await promptClosed;
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
  } else {
    await page.waitForFunction((n) => window.__noticeLog.length > n, before);
  }
  page.off('dialog', onDialog);
  return prompt;
}

test('an import suggests the slot named in its file and writes the record without __meta', async () => {
  const page = await openWithStorage(browser.context, {});
  try {
    const fromSlot3 = JSON.stringify({ '0_E3': '锋利Ⅳ', __selectedPets: [], __blessedSlots: [], __meta: { version: VERSION, preset: 3, date: '2026-03-04' } }, null, 2);
    const prompt = await importFile(page, fromSlot3, '3');
    assert.deepStrictEqual(prompt, { type: 'prompt', message: '导入到预设（1/2/3）', value: '3' });
    assert.deepStrictEqual(await lastNotice(page), ['已导入到预设 3', 'info']);
    assert.strictEqual(await storageItem(page, PRESET_PREFIX + '3'), JSON.stringify({ '0_E3': '锋利Ⅳ', __selectedPets: [], __blessedSlots: [] }));
    assert.deepStrictEqual((await presetBar(page))[2], { dot: 'preset-dot saved', hasData: true, name: '预设3' });
    assert.strictEqual(await cell(page, '0_E3'), '', 'an imported slot is not applied');

    const current = JSON.stringify({ '0_K9': '虚弱Ⅰ', __selectedPets: [], __blessedSlots: [], __meta: { version: VERSION, preset: 0, date: '2026-03-04', type: 'current' } });
    assert.strictEqual((await importFile(page, current, '1')).value, '1', 'a current-build export suggests slot 1');
    const bare = JSON.stringify({ '0_K9': '虚弱Ⅱ' });
    assert.strictEqual((await importFile(page, bare, ' 2xyz')).value, '1', 'no __meta suggests slot 1');
    assert.deepStrictEqual(await lastNotice(page), ['已导入到预设 2', 'info']);
    assert.strictEqual(await storageItem(page, PRESET_PREFIX + '2'), bare);
  } finally {
    await page.close();
  }
});

test('an invalid slot answer or a cancelled prompt changes no slot', async () => {
  const page = await openWithStorage(browser.context, { [PRESET_PREFIX + '1']: slotRecord({ '0_E3': '锋利Ⅲ' }) });
  try {
    const file = JSON.stringify({ '0_E3': '锋利Ⅸ', __meta: { preset: 1 } });
    for (const answer of ['4', '0', 'abc', '', '-1', '+2', '１']) {
      await importFile(page, file, answer);
      assert.deepStrictEqual(await lastNotice(page), ['无效的预设编号，请输入 1、2 或 3', 'info'], JSON.stringify(answer));
    }
    const shown = (await notices(page)).length;
    assert.strictEqual((await importFile(page, file, null)).value, '1');
    assert.strictEqual((await notices(page)).length, shown, 'cancel shows nothing');
    const slots = await page.evaluate((p) => [1, 2, 3].map((n) => localStorage.getItem(p + n)), PRESET_PREFIX);
    assert.deepStrictEqual(slots, [slotRecord({ '0_E3': '锋利Ⅲ' }), null, null]);
  } finally {
    await page.close();
  }
});

test('choosing the same file twice imports it twice', async () => {
  const page = await openWithStorage(browser.context, {});
  try {
    const file = JSON.stringify({ '0_K9': '虚弱Ⅰ' });
    await importFile(page, file, '1');
    assert.strictEqual(await page.evaluate(() => document.getElementById('preset-import-file').value), '');
    await page.evaluate((p) => localStorage.removeItem(p + '1'), PRESET_PREFIX);
    await importFile(page, file, '1');
    assert.strictEqual(await storageItem(page, PRESET_PREFIX + '1'), file);
  } finally {
    await page.close();
  }
});
