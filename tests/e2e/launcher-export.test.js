// Exports leave the page as downloads of generated text: the launcher asks where to save each one.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');
const h = require('../helpers/launcher');

// What the page's export does: a temporary link to an object URL, clicked.
const EXPORT = `
  const url = URL.createObjectURL(new Blob(['{"slot":1}'], { type: 'text/plain;charset=utf-8' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = '砾晶计算器_预设1_20261215.txt';
  document.body.appendChild(link);
  link.click();
  link.remove();`;

test('an export opens a save dialog, and closing the dialog writes no file', async (t) => {
  const profile = h.makeProfile();
  const driver = await h.startDriver(profile);
  let pid = null;
  t.after(async () => {
    h.killIfRunning(pid);
    await driver.stop();
    await profile.remove();
  });
  const session = await driver.newSession();
  pid = await h.waitFor('the launcher process', () => h.browserPidOf(driver.pid), 20000);
  const [main] = await h.waitFor('the window', async () => ((await h.findWindows(pid)).length ? h.findWindows(pid) : null));
  await h.waitFor('the loaded document', () => session.execute('return document.readyState === "complete"').catch(() => false));

  await session.execute(EXPORT);
  const dialog = await h.waitFor('the save dialog', async () => (await h.findWindows(pid)).find((w) => w !== main));
  assert.equal((await h.windowInfo(dialog)).title, '保存');

  await h.closeWindow(dialog);
  await h.waitFor('the dialog to close', async () => (await h.findWindows(pid)).length === 1);
  await h.sleep(500);
  const saved = execFileSync('find', [profile.root, '-name', '*.txt']).toString().trim();
  assert.equal(saved, '', 'nothing is written when the dialog is closed');

  await h.closeWindow(main);
  await h.waitFor('the launcher to end', () => !h.isRunning(pid), 30000);
  await session.end();
});
