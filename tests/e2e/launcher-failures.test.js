// The real launcher's failure messages: "message: description" on standard error, non-zero status.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const h = require('../helpers/launcher');

test('without a display the launcher stops with "Failed to create event loop"', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  const env = { ...profile.env };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  const run = h.startProcess(h.LAUNCHER, [], env);
  const { code } = await run.exited;
  assert.notEqual(code, 0);
  assert.match(run.stderr, /^Failed to create event loop: .+$/m);
  assert.equal(fs.existsSync(profile.pageFolder), false);
});

test('a temporary directory that is a file stops the launcher with "Failed to create temp directory"', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  const blocker = path.join(profile.root, 'blocker');
  fs.writeFileSync(blocker, 'not a folder');
  const run = h.startProcess(h.LAUNCHER, [], { ...profile.env, TMPDIR: blocker });
  const { code } = await run.exited;
  assert.notEqual(code, 0);
  assert.match(run.stderr, /^Failed to create temp directory: .+$/m);
});

test('a page folder planted as a link to another folder is refused and nothing is written there', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  const elsewhere = path.join(profile.root, 'elsewhere');
  fs.mkdirSync(elsewhere);
  fs.symlinkSync(elsewhere, profile.pageFolder);
  const run = h.startLauncher(t, profile);
  const { code } = await run.exited;
  assert.notEqual(code, 0);
  assert.match(run.stderr, /^Failed to create temp directory: .*symbolic link$/m);
  assert.deepEqual(fs.readdirSync(elsewhere), []);
});
