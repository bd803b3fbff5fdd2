// The real launcher under X: its window, its page file in the temporary folder and the exit clean-up.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const h = require('../helpers/launcher');
const { version: VERSION } = require('../../package.json');

test('the window is titled, sized 1120 x 770 with the largest icon, and shows a painted page', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  const run = h.startLauncher(t, profile);
  const windowId = await h.waitForWindow(run.pid);

  const info = await h.waitForPaint(windowId);
  assert.equal(info.title, '砾晶计算器' + VERSION);
  assert.equal(info.width, 1120);
  assert.equal(info.height, 770);
  assert.equal(info.iconWidth, 256);

  assert.deepEqual(await h.closeAndWait(run, windowId), { code: 0, signal: null });
});

test('exactly one page file named after the process id holds the page while it runs, and closing removes it with the folder', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  const run = h.startLauncher(t, profile);
  const windowId = await h.waitForWindow(run.pid);

  assert.deepEqual(fs.readdirSync(profile.pageFolder), [`app_${run.pid}.html`]);
  const page = fs.readFileSync(path.join(profile.pageFolder, `app_${run.pid}.html`));
  assert.ok(page.equals(fs.readFileSync(h.ASSEMBLED_PAGE)), 'the page file holds the embedded page unchanged');
  assert.equal(fs.statSync(profile.pageFolder).mode & 0o777, 0o700);

  assert.deepEqual(await h.closeAndWait(run, windowId), { code: 0, signal: null });
  assert.equal(fs.existsSync(profile.pageFolder), false);
});

test('start-up deletes stale pages and closing keeps a folder that holds other files', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  fs.mkdirSync(profile.pageFolder, { mode: 0o700 });
  for (const name of ['app_17.html', 'app_.html', 'app_9.HTML', 'App_3.html', 'app_5.htm', 'notes.txt'])
    fs.writeFileSync(path.join(profile.pageFolder, name), 'old');
  const run = h.startLauncher(t, profile);
  const windowId = await h.waitForWindow(run.pid);

  assert.deepEqual(fs.readdirSync(profile.pageFolder).sort(), ['App_3.html', `app_${run.pid}.html`, 'app_5.htm', 'app_9.HTML', 'notes.txt'].sort());

  assert.deepEqual(await h.closeAndWait(run, windowId), { code: 0, signal: null });
  assert.deepEqual(fs.readdirSync(profile.pageFolder).sort(), ['App_3.html', 'app_5.htm', 'app_9.HTML', 'notes.txt'].sort());
  assert.equal(run.stderr.includes('Failed'), false);
});

test('an own page folder that others may use is made private before the page is written', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  fs.mkdirSync(profile.pageFolder);
  fs.chmodSync(profile.pageFolder, 0o777);
  const run = h.startLauncher(t, profile);
  const windowId = await h.waitForWindow(run.pid);

  assert.equal(fs.statSync(profile.pageFolder).mode & 0o777, 0o700);
  assert.deepEqual(fs.readdirSync(profile.pageFolder), [`app_${run.pid}.html`]);

  assert.deepEqual(await h.closeAndWait(run, windowId), { code: 0, signal: null });
});

test('a relative temporary directory is taken from the working folder and the page loads from it', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  profile.env.TMPDIR = 'reltmp';
  const run = await h.openDrivenLauncher(profile, { cwd: profile.root });
  try {
    const seen = await run.session.execute('return [document.title, decodeURI(location.href), typeof writePendingCalcState]');
    assert.deepEqual(seen, ['砾晶计算器', `file://${profile.root}/reltmp/brimle_calculator/app_${run.pid}.html`, 'function']);
    await run.close();
    assert.equal(fs.existsSync(path.join(profile.root, 'reltmp', 'brimle_calculator')), false);
  } finally {
    await run.stop();
  }
});
