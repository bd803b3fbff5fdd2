// A temporary directory on a disk too small for the page (a 200 kB tmpfs): the page goes to the
// runtime folder as for a refused folder, or, with nowhere else to go, the launcher stops with
// "Failed to write HTML to temp file" in a message box. Never is a cut page left behind. Needs root
// to mount the small disk; skipped otherwise.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const h = require('../helpers/launcher');

// Mounts a tmpfs of `size` on `dir`; false where this process may not mount.
function mountSmallDisk(dir, size) {
  try {
    execFileSync('mount', ['-t', 'tmpfs', '-o', `size=${size},mode=0700`, 'tmpfs', dir], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

function filesUnder(dir) {
  const found = [];
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) found.push(...filesUnder(full));
    else found.push(path.relative(dir, full));
  }
  return found;
}

// A profile whose temporary directory is the small disk, unmounted before the profile goes; null
// (the test skipped) where no disk can be mounted.
function profileOnSmallDisk(t) {
  const profile = h.makeProfile();
  const mounted = mountSmallDisk(profile.tmp, '200k');
  t.after(async () => {
    if (mounted) execFileSync('umount', ['-l', profile.tmp]);
    await profile.remove();
  });
  if (!mounted) t.skip('cannot mount a small disk here (needs root)');
  return mounted ? profile : null;
}

test('a temporary disk too small for the page sends it to the runtime folder and leaves nothing cut behind', async (t) => {
  const profile = profileOnSmallDisk(t);
  if (!profile) return;
  profile.env.XDG_RUNTIME_DIR = path.join(profile.root, 'run');
  fs.mkdirSync(profile.env.XDG_RUNTIME_DIR, { mode: 0o700 });
  const run = h.startLauncher(t, profile);
  const windowId = await h.waitForWindow(run.pid);

  const note = await h.waitFor('the note on standard error', () => /^Page folder refused \((.+)\); using (.+) instead$/m.exec(run.stderr));
  assert.match(note[1], /No space left on device/);
  const fallback = path.join(profile.env.XDG_RUNTIME_DIR, 'brimle_calculator');
  assert.equal(note[2], fallback);
  assert.deepEqual(fs.readdirSync(fallback), [`app_${run.pid}.html`]);
  assert.deepEqual(filesUnder(profile.tmp), [], 'no cut page on the small disk');
  await h.waitForPaint(windowId);
  assert.equal((await h.windowInfo(windowId)).title, '砾晶计算器1.1.0', 'no message box: the calculator runs');

  assert.deepEqual(await h.closeAndWait(run, windowId), { code: 0, signal: null });
  assert.equal(fs.existsSync(fallback), false, 'the fallback folder goes at exit');
});

test('a temporary disk too small for the page with no runtime folder stops with the reason in a message box', async (t) => {
  const profile = profileOnSmallDisk(t);
  if (!profile) return;
  const run = h.startLauncher(t, profile);

  const box = await h.waitForWindow(run.pid);
  assert.equal((await h.windowInfo(box)).title, '砾晶计算器');
  assert.match(run.stderr, /^Failed to write HTML to temp file: .+No space left on device.*$/m);
  assert.deepEqual(filesUnder(profile.tmp), [], 'no cut page, no part file');
  assert.deepEqual(
    fs.readdirSync(profile.tmp).filter((name) => name.startsWith('brimle_calculator-')),
    [],
    'the fresh folder that had no room either is gone'
  );
  await h.closeWindow(box);
  const { code } = await run.exited;
  assert.notEqual(code, 0);
});
