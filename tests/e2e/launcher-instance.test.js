// One running copy per user: a second start brings the first window forward and ends, leaving the
// first copy's page file alone. Without a session bus the second start can only say so.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const h = require('../helpers/launcher');

// Starts the first copy and returns it with its window and its page file's bytes.
async function startFirst(t, profile) {
  const first = h.startLauncher(t, profile);
  const windowId = await h.waitForWindow(first.pid);
  const pageFile = path.join(profile.pageFolder, `app_${first.pid}.html`);
  return { first, windowId, pageFile, page: fs.readFileSync(pageFile) };
}

test('a second start brings the first window forward and ends, leaving the first page file alone', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  const { first, windowId, pageFile, page } = await startFirst(t, profile);
  await h.focusWindow(0);
  assert.equal(await h.focusedWindow(), '0');

  const second = h.startLauncher(t, profile);
  const { code } = await second.exited;

  assert.equal(code, 0);
  assert.match(second.stderr, /^Already running: .+$/m);
  assert.equal(await h.waitFor('the focus', async () => ((await h.focusedWindow()) === windowId ? windowId : null), 10000), windowId);
  assert.deepEqual(fs.readdirSync(profile.pageFolder), [`app_${first.pid}.html`]);
  assert.ok(fs.readFileSync(pageFile).equals(page), 'the first copy\'s page is untouched');
  assert.deepEqual(await h.findWindows(first.pid), [windowId], 'still one window');

  assert.deepEqual(await h.closeAndWait(first, windowId), { code: 0, signal: null });
});

test('without a session bus a second start says in a message box that the calculator runs and ends', async (t) => {
  const profile = h.makeProfile({ bus: false });
  t.after(profile.remove);
  const { first, windowId, pageFile, page } = await startFirst(t, profile);
  assert.match(first.stderr, /^No session bus: .+$/m);

  const second = h.startLauncher(t, profile);
  const box = await h.waitForWindow(second.pid);
  assert.equal((await h.windowInfo(box)).title, '砾晶计算器');
  await h.closeWindow(box);
  const { code } = await second.exited;

  assert.equal(code, 0);
  assert.match(second.stderr, /^Already running: .+$/m);
  assert.deepEqual(fs.readdirSync(profile.pageFolder), [`app_${first.pid}.html`]);
  assert.ok(fs.readFileSync(pageFile).equals(page), 'the first copy\'s page is untouched');

  assert.deepEqual(await h.closeAndWait(first, windowId), { code: 0, signal: null });
});
