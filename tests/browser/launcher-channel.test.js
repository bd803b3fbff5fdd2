// The page's side of the launcher's message channel, in Chromium with a stand-in for the launcher's
// handler: the page reports its backdrop (at start and after a theme switch) and its zoom, keeps the
// zoom the launcher sets, and its export notices wait for the save dialog's outcome. Without the
// handler (a plain browser) exports download and notify at once, as before.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser } = require('../helpers/browser');
const { openWithStorage, PRESET_PREFIX, notices, lastNotice } = require('../helpers/saved-build');

let browser;
test.before(async () => {
  browser = await launchBrowser();
});
test.after(() => browser.close());

// Stands in for the launcher: records every message; a "save-file" message waits until the test
// answers it through window.__answerSave(answer).
function fakeLauncher() {
  window.__posted = [];
  const pending = [];
  window.__answerSave = (answer) => pending.shift()(answer);
  window.webkit = {
    messageHandlers: {
      brimle: {
        postMessage(message) {
          window.__posted.push(JSON.parse(JSON.stringify(message)));
          return message.kind === 'save-file' ? new Promise((resolve) => pending.push(resolve)) : Promise.resolve(undefined);
        },
      },
    },
  };
}

const posted = (page, kind) => page.evaluate((k) => window.__posted.filter((m) => m.kind === k), kind);
const SLOT_1 = { [PRESET_PREFIX + '1']: JSON.stringify({ '0_E2': '穿透4', __selectedPets: [], __blessedSlots: [] }) };

test('at start the page reports the backdrop of its theme and the zoom level it keeps', async () => {
  const cases = [
    { storage: {}, backdrop: 'rgb(26, 26, 46)', zoom: '1' },
    { storage: { theme: 'light', zoom: '1.25' }, backdrop: 'rgb(240, 242, 245)', zoom: '1.25' },
  ];
  for (const c of cases) {
    const page = await openWithStorage(browser.context, c.storage, { init: fakeLauncher });
    try {
      assert.deepEqual(await posted(page, 'backdrop'), [{ kind: 'backdrop', colour: c.backdrop }]);
      assert.deepEqual(await posted(page, 'zoom'), [{ kind: 'zoom', level: c.zoom }]);
    } finally {
      await page.close();
    }
  }
});

test('a theme switch reports the new backdrop, and a zoom the launcher sets is kept in storage', async () => {
  const page = await openWithStorage(browser.context, {}, { init: fakeLauncher });
  try {
    await page.click('#theme-toggle');
    await page.waitForFunction(() => window.__posted.filter((m) => m.kind === 'backdrop').length === 2);
    assert.deepEqual((await posted(page, 'backdrop')).map((m) => m.colour), ['rgb(26, 26, 46)', 'rgb(240, 242, 245)']);
    await page.evaluate(() => onLauncherZoomChange('1.5'));
    assert.equal(await page.evaluate(() => localStorage.getItem('zoom')), '1.5');
    // The level is shown; the next change replaces the notice instead of stacking another.
    const shownNotices = () => page.evaluate(() => Array.from(document.querySelectorAll('.toast-item:not([data-leaving]) .toast-text'), (n) => n.textContent));
    assert.deepEqual(await shownNotices(), ['页面缩放 150%（Ctrl+0 恢复 100%）']);
    await page.evaluate(() => onLauncherZoomChange('1'));
    assert.deepEqual(await shownNotices(), ['页面缩放 100%']);
  } finally {
    await page.close();
  }
});

test('in the launcher an export notice waits for the save dialog and says what came of it', async () => {
  const cases = [
    { answer: { outcome: 'saved', reason: '' }, notice: ['预设 1 已导出', 'info'] },
    { answer: { outcome: 'cancelled', reason: '' }, notice: ['已取消导出', 'info'] },
    { answer: { outcome: 'failed', reason: '磁盘已满' }, notice: ['导出失败：磁盘已满', 'warning'] },
    { answer: { outcome: 'failed', reason: '' }, notice: ['导出失败', 'warning'] },
    { answer: undefined, notice: ['导出失败', 'warning'] },
  ];
  const page = await openWithStorage(browser.context, SLOT_1, { init: fakeLauncher });
  try {
    let downloads = 0;
    page.on('download', () => downloads++);
    for (const c of cases) {
      const before = (await notices(page)).length;
      await page.click('.preset-group:nth-of-type(1) .preset-export');
      const [message] = (await posted(page, 'save-file')).slice(-1);
      assert.match(message.fileName, /^砾晶计算器_预设1_\d{4}-\d{2}-\d{2}\.txt$/);
      assert.equal(JSON.parse(message.text)['0_E2'], '穿透4');
      assert.deepEqual(Object.keys(JSON.parse(message.text)).pop(), '__meta');
      assert.equal((await notices(page)).length, before, 'nothing is said before the dialog is answered');
      await page.evaluate((answer) => window.__answerSave(answer), c.answer);
      await page.waitForFunction((n) => window.__noticeLog.length > n, before);
      assert.deepEqual(await lastNotice(page), c.notice, JSON.stringify(c.answer));
    }
    assert.equal(downloads, 0, 'the launcher saves the file: no download');
  } finally {
    await page.close();
  }
});

test('in a plain browser the page posts nothing and an export downloads with its notice at once', async () => {
  const page = await openWithStorage(browser.context, SLOT_1);
  try {
    assert.equal(await page.evaluate(() => inLauncher()), false);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('.preset-export-current')]);
    assert.match(download.suggestedFilename(), /^砾晶计算器_当前配置_/);
    assert.deepEqual(await lastNotice(page), ['当前配置已导出', 'info']);
  } finally {
    await page.close();
  }
});

// The launcher has no F5 to reload with; the help leaves that sentence out there only.
test('the help offers F5 in a browser and not in the launcher', async () => {
  for (const [init, offered] of [[fakeLauncher, false], [undefined, true]]) {
    const page = await openWithStorage(browser.context, {}, init ? { init } : {});
    try {
      const text = await page.evaluate(() => document.getElementById('help-modal').textContent);
      assert.equal(text.includes('F5'), offered);
      assert.ok(text.includes('修改后页面会在 50 毫秒后自动刷新'));
    } finally {
      await page.close();
    }
  }
});
