// The real launcher's failure messages: "message: description" on standard error and, once there is
// a display, in a message box titled with the program's name; non-zero status. A page folder that
// another user has taken is no failure: the calculator starts from a private folder instead.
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

test('a temporary directory that is a file stops the launcher with "Failed to create temp directory", shown in a message box', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  const blocker = path.join(profile.root, 'blocker');
  fs.writeFileSync(blocker, 'not a folder');
  const run = h.startProcess(h.LAUNCHER, [], { ...profile.env, TMPDIR: blocker });
  t.after(() => h.killIfRunning(run.pid));

  const box = await h.waitForWindow(run.pid);
  assert.equal((await h.windowInfo(box)).title, '砾晶计算器');
  assert.match(run.stderr, /^Failed to create temp directory: .+$/m, 'standard error says it before the box shows');
  await h.closeWindow(box);
  const { code } = await run.exited;
  assert.notEqual(code, 0);
});

const PLANTED_LINK_CASES = [
  { what: 'without a runtime folder: a fresh folder in the temporary directory', runtime: false },
  { what: 'with a runtime folder: the same name there', runtime: true },
];

for (const c of PLANTED_LINK_CASES) {
  test(`a page folder planted as a link is left alone and the calculator starts from a private folder, ${c.what}`, async (t) => {
    const profile = h.makeProfile();
    t.after(profile.remove);
    const elsewhere = path.join(profile.root, 'elsewhere');
    fs.mkdirSync(elsewhere);
    fs.symlinkSync(elsewhere, profile.pageFolder);
    if (c.runtime) {
      profile.env.XDG_RUNTIME_DIR = path.join(profile.root, 'run');
      fs.mkdirSync(profile.env.XDG_RUNTIME_DIR, { mode: 0o700 });
    }
    const run = h.startLauncher(t, profile);
    const windowId = await h.waitForWindow(run.pid);

    const note = await h.waitFor('the note on standard error', () => /^Page folder refused \((.+)\); using (.+) instead$/m.exec(run.stderr));
    assert.equal(note[1], `${profile.pageFolder} is a symbolic link`);
    const fallback = note[2];
    if (c.runtime) assert.equal(fallback, path.join(profile.env.XDG_RUNTIME_DIR, 'brimle_calculator'));
    else assert.match(fallback, new RegExp(`^${profile.tmp}/brimle_calculator-\\w{6}$`));
    assert.deepEqual(fs.readdirSync(fallback), [`app_${run.pid}.html`]);
    assert.equal(fs.statSync(fallback).mode & 0o777, 0o700);
    assert.deepEqual(fs.readdirSync(elsewhere), [], 'nothing is written through the link');
    assert.equal((await h.windowInfo(windowId)).title, '砾晶计算器1.1.0', 'no message box: the calculator runs');

    assert.deepEqual(await h.closeAndWait(run, windowId), { code: 0, signal: null });
    assert.equal(fs.existsSync(fallback), false, 'the fallback folder goes at exit');
    assert.ok(fs.lstatSync(profile.pageFolder).isSymbolicLink(), 'the planted link stays as it was');
  });
}

// A temporary directory so deep that "brimle_calculator" still fits under the system's path limit
// but the fallback's "brimle_calculator-XXXXXX" does not: the refusal has nowhere to fall back to.
function tempDirWithNoRoomForAFallback(root) {
  const PATH_MAX = 4096; // bytes, with the terminating zero
  // From this length on the fallback's path is too long; the shared name's is 7 bytes shorter.
  const room = PATH_MAX - '/brimle_calculator-XXXXXX'.length;
  let dir = root;
  while (dir.length < room) dir = path.join(dir, 'd'.repeat(Math.max(1, Math.min(200, room - dir.length - 1))));
  fs.mkdirSync(dir, { recursive: true });
  return dir;
}

test('a refused page folder with no private folder to fall back on stops the launcher with the reason, shown in a message box', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  const tmp = tempDirWithNoRoomForAFallback(profile.root);
  const planted = path.join(tmp, 'brimle_calculator');
  fs.symlinkSync(profile.root, planted);
  const run = h.startProcess(h.LAUNCHER, [], { ...profile.env, TMPDIR: tmp });
  t.after(() => h.killIfRunning(run.pid));

  const box = await h.waitForWindow(run.pid);
  assert.equal((await h.windowInfo(box)).title, '砾晶计算器');
  const failure = /^Failed to create temp directory: (.+)$/m.exec(run.stderr);
  assert.ok(failure, run.stderr);
  assert.ok(failure[1].startsWith(`${planted} is a symbolic link; `), failure[1]);
  await h.closeWindow(box);
  const { code } = await run.exited;
  assert.notEqual(code, 0);
  assert.ok(fs.lstatSync(planted).isSymbolicLink(), 'the planted link stays as it was');
});
