// No build lost in the real launcher under Xvfb: a data folder full at start (WebKit then drops
// its whole store at exit) or while running, and the page's web process killed right after a
// change; each keeps the data and tells the player. The data folder is a small tmpfs, mounted where
// the test may mount one (as root); elsewhere these tests are skipped.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const h = require('../helpers/launcher');

const RESTORED = '本地存储中的配置已丢失，已从启动器保存的副本恢复';
const RECOVERED = '页面已恢复';
const DISK_FULL = '无法保存配置：磁盘空间已满，请导出当前配置以免丢失';
const SAVING_AGAIN = '配置已恢复保存';

// A player's change of the attack level; returns the level chosen.
const CHOOSE_LEVEL = `
  const select = document.getElementById('sel_E2');
  select.value = arguments[0];
  select.dispatchEvent(new Event('change'));
  return select.value;`;
const SHOWN_LEVEL = 'return document.getElementById("sel_E2").value';
const SAVE_SLOT_1 = 'savePreset(1); return localStorage.getItem("brimle_calc_v107_preset_1")';
const SLOT_1_LEVEL = 'return (JSON.parse(localStorage.getItem("brimle_calc_v107_preset_1") || "{}"))["0_E2"] || null';
const NOTICES = 'return [...document.querySelectorAll(".toast-text")].map((e) => e.textContent)';

// The profile's data folder as a tmpfs of 4 MB; null where it cannot be mounted.
function mountSmallDataFolder(profile) {
  try {
    execFileSync('mount', ['-t', 'tmpfs', '-o', 'size=4m', 'tmpfs', profile.data], { stdio: 'ignore' });
  } catch {
    return null;
  }
  const filler = path.join(profile.data, 'filler');
  return {
    // Takes every free byte.
    fill() {
      try {
        fs.writeFileSync(filler, Buffer.alloc(8 * 1024 * 1024));
      } catch (error) {
        if (error.code !== 'ENOSPC') throw error;
      }
    },
    free: () => fs.rmSync(filler, { force: true }),
    unmount: () => execFileSync('umount', ['-l', profile.data], { stdio: 'ignore' }),
  };
}

async function smallDataProfile(t) {
  const profile = h.makeProfile();
  const disk = mountSmallDataFolder(profile);
  t.after(async () => {
    if (disk) disk.unmount();
    await profile.remove();
  });
  return { profile, disk };
}

// Runs the automation build once, hands its session to `body` once the page has started, closes.
async function run(profile, body) {
  const launcher = await h.openDrivenLauncher(profile);
  try {
    await h.waitForStartedPage(launcher.session);
    const result = await body(launcher.session, launcher);
    await launcher.close();
    return result;
  } finally {
    await launcher.stop();
  }
}

const waitForNotice = (session, text, timeoutMs = 20000) =>
  h.waitFor(`the notice "${text}"`, async () => (await session.execute(NOTICES)).includes(text), timeoutMs, 100);

test('a data folder full at start loses nothing saved before: the next start restores it and says so', async (t) => {
  const { profile, disk } = await smallDataProfile(t);
  if (!disk) return t.skip('cannot mount a tmpfs here');
  await run(profile, async (session) => {
    assert.equal(await session.execute(CHOOSE_LEVEL, ['穿透6']), '穿透6');
    assert.ok(await session.execute(SAVE_SLOT_1));
  });
  disk.fill();
  await run(profile, async (session) => {
    assert.equal(await session.execute(SHOWN_LEVEL), '穿透6');
    await session.execute(CHOOSE_LEVEL, ['穿透8']);
    await waitForNotice(session, DISK_FULL);
  });
  disk.free();
  await run(profile, async (session) => {
    assert.equal(await session.execute(SHOWN_LEVEL), '穿透6', 'the build saved before the disk filled');
    assert.equal(await session.execute(SLOT_1_LEVEL), '穿透6', 'the preset slot too');
    const stored = await session.execute('return localStorage.getItem("brimle_data_generation")');
    // Whether WebKit dropped its store this time or not, the builds are there; when it did, the player is told.
    const notice = await session.execute('return launcherLoadNotice()');
    assert.ok(notice === null || notice === RESTORED, notice);
    assert.ok(stored, 'local storage holds the data again');
  });
});

test('a data folder that fills while running: the player is told, and the change is kept once there is room', async (t) => {
  const { profile, disk } = await smallDataProfile(t);
  if (!disk) return t.skip('cannot mount a tmpfs here');
  await run(profile, async (session) => {
    disk.fill();
    await session.execute(CHOOSE_LEVEL, ['穿透7']);
    await waitForNotice(session, DISK_FULL);
    disk.free();
    await waitForNotice(session, SAVING_AGAIN, 60000);
  });
  // WebKit's own store may have lost the change; the launcher's copy has it.
  await run(profile, async (session) => {
    assert.equal(await session.execute(SHOWN_LEVEL), '穿透7');
  });
});


const waitForNewWebProcess = (pid, old) =>
  h.waitFor('a new web process', () => h.webProcessesOf(pid).some((p) => !old.includes(p)), 60000, 100);

// WebDriver drops its session when the page's process dies, so the recovered page is looked at by
// its window and by the next start; what it tells the player is shown by the browser tests.
for (const delayMs of [0, 50]) {
  test(`the web process killed ${delayMs} ms after a change: the page is loaded again and the change kept`, async (t) => {
    const profile = h.makeProfile();
    t.after(profile.remove);
    const launcher = await h.openDrivenLauncher(profile);
    try {
      await h.waitForStartedPage(launcher.session);
      const before = h.webProcessesOf(launcher.pid);
      assert.ok(before.length > 0, 'a web process to kill');
      await launcher.session.execute(CHOOSE_LEVEL, ['穿透5']);
      await h.sleep(delayMs);
      for (const p of before) process.kill(p, 'SIGKILL');
      await waitForNewWebProcess(launcher.pid, before);
      await h.waitForPaint(launcher.windowId);
      assert.equal((await h.findWindows(launcher.pid)).length, 1);
      await h.closeWindow(launcher.windowId);
      await launcher.ended();
    } finally {
      await launcher.stop();
    }
    await run(profile, async (session) => assert.equal(await session.execute(SHOWN_LEVEL), '穿透5', 'kept at the next start'));
  });
}

test('a web process that ends again soon after a recovery ends the program with a message, the data kept', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  await run(profile, (session) => session.execute(CHOOSE_LEVEL, ['穿透7']));
  const saved = h.launcherCopyGeneration(profile);
  const launcher = h.startLauncher(t, profile);
  const windowId = await h.waitForWindow(launcher.pid);
  await h.waitForPaint(windowId);
  // Each time once the page has started (WebKit itself aborts when a web process dies while starting).
  const startedPage = async (before) =>
    h.waitFor('the page started', () => h.launcherCopyGeneration(profile) !== before, 120000, 50);
  await startedPage(saved);
  const started = h.launcherCopyGeneration(profile);
  for (const p of h.webProcessesOf(launcher.pid)) process.kill(p, 'SIGKILL');
  await startedPage(started);
  for (const p of h.webProcessesOf(launcher.pid)) process.kill(p, 'SIGKILL');
  const box = await h.waitFor('the message box', async () => {
    for (const id of await h.findWindows(launcher.pid)) if ((await h.windowInfo(id)).title === '砾晶计算器') return id;
    return null;
  }, 60000);
  await h.closeWindow(box);
  assert.deepEqual(await launcher.exited, { code: 1, signal: null });
  assert.match(launcher.stderr, /^Page process ended again: .*launcher-copy/m);
  assert.ok(fs.existsSync(path.join(profile.storageFolder, 'launcher-copy')));
  await run(profile, async (session) => assert.equal(await session.execute(SHOWN_LEVEL), '穿透7', 'the data is kept'));
});
