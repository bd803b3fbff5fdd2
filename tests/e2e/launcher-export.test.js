// Exports: downloads of generated text make the launcher ask where to save each one, and the page's
// own exports wait for that dialog: the notice says saved only once the file is written, and a
// quiet notice follows a cancelled dialog.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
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

const notices = (session) => session.execute('return [...document.querySelectorAll(".toast-text")].map((e) => e.textContent)');

test('the page\'s export notice waits for the save dialog: saved once written, a quiet notice when cancelled', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  await h.withSession(profile, async (session, pid) => {
    await h.waitForStartedPage(session);
    const main = await h.findWindow(pid);
    const dialogOf = (what) => h.waitFor(`the save dialog of ${what}`, async () => (await h.findWindows(pid)).find((w) => w !== main), 20000);
    const closed = () => h.waitFor('the dialog to close', async () => (await h.findWindows(pid)).length === 1, 20000);

    await session.execute('localStorage.setItem("brimle_calc_v107_preset_1", JSON.stringify({ "0_E2": "穿透4", __selectedPets: [], __blessedSlots: [] }))');
    await session.execute('setTimeout(() => exportPreset(1), 50)');
    const cancelled = await dialogOf('slot 1');
    assert.equal((await h.windowInfo(cancelled)).title, '保存');
    await h.sleep(500);
    assert.deepEqual(await notices(session), [], 'nothing is said while the dialog is open');
    await h.closeWindow(cancelled);
    await closed();
    await h.waitFor('the cancel notice', async () => (await notices(session)).includes('已取消导出'), 20000);
    assert.equal((await notices(session)).includes('预设 1 已导出'), false);

    await session.execute('setTimeout(() => exportCurrent(), 50)');
    const saving = await dialogOf('the current build');
    await h.sleep(500);
    assert.equal((await notices(session)).includes('当前配置已导出'), false, 'not before the file is saved');
    await h.pressKey(saving, 'Return'); // the suggested name in the suggested folder
    await closed();
    await h.waitFor('the saved notice', async () => (await notices(session)).includes('当前配置已导出'), 20000);
    const saved = execFileSync('find', [profile.root, '-name', '砾晶计算器_当前配置_*.txt']).toString().trim().split('\n');
    assert.equal(saved.length, 1);
    const body = JSON.parse(fs.readFileSync(saved[0], 'utf8'));
    assert.equal(body.__meta.type, 'current');
  });
});
