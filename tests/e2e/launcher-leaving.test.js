// The way out of the launcher: a change made just before the window closes, or just before the
// session ends the program, is in the saved build at the next start, because the launcher lets the
// page write what it has pending first; and a page stuck in a script never keeps it from ending.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const h = require('../helpers/launcher');

// A player's change: the attack level select takes another value through its change handler, well
// within the page's 300 ms auto-save delay. Returns the value chosen.
const MAKE_CHANGE = `
  const select = document.getElementById('sel_E2');
  const others = [...select.options].map((o) => o.value).filter((v) => v !== '' && v !== select.value);
  select.value = others[arguments[0] % others.length];
  select.dispatchEvent(new Event('change'));
  return select.value;`;
const READ_SAVED_LEVEL = `return (JSON.parse(localStorage.getItem('brimle_calc_v107') || '{}'))['0_E2']`;

const ENDINGS = [
  { what: 'closing the window at once', end: (run) => h.closeWindow(run.windowId) },
  { what: 'closing the window 50 ms later', end: async (run) => { await h.sleep(50); await h.closeWindow(run.windowId); } },
  { what: 'closing the window 100 ms later', end: async (run) => { await h.sleep(100); await h.closeWindow(run.windowId); } },
  { what: 'SIGTERM at once', end: async (run) => process.kill(run.pid, 'SIGTERM') },
  { what: 'SIGINT at once', end: async (run) => process.kill(run.pid, 'SIGINT') },
  { what: 'SIGHUP at once', end: async (run) => process.kill(run.pid, 'SIGHUP') },
  // A logout signals every process of the session at once, Ctrl+C in a terminal the whole group.
  { what: 'SIGTERM to every process of the program at once', end: async (run) => signalTree(run.pid, 'SIGTERM') },
  { what: 'SIGINT to every process of the program at once', end: async (run) => signalTree(run.pid, 'SIGINT') },
];

function signalTree(pid, signal) {
  for (const p of h.processTree(pid)) {
    try {
      process.kill(p, signal);
    } catch {
      // ended meanwhile
    }
  }
}

// Each run checks the change the run before it made, then makes its own and ends as the table says.
test('a change made just before the window closes or the program is told to end is saved', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  let expected = null;
  for (let i = 0; i <= ENDINGS.length; i++) {
    const run = await h.openDrivenLauncher(profile);
    try {
      await h.waitForStartedPage(run.session);
      if (expected !== null) {
        const saved = await run.session.execute(READ_SAVED_LEVEL);
        assert.equal(String(saved), expected, `${ENDINGS[i - 1].what}: the change is in the saved build`);
      }
      if (i === ENDINGS.length) {
        await run.close();
        break;
      }
      expected = await run.session.execute(MAKE_CHANGE, [i]);
      await ENDINGS[i].end(run);
      await run.ended();
      assert.equal(fs.existsSync(profile.pageFolder), false, `${ENDINGS[i].what}: the page file goes as after a close`);
      await run.session.end();
    } finally {
      await run.stop();
    }
  }
});

test('a page stuck in a script never keeps the window from closing', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  const run = await h.openDrivenLauncher(profile);
  try {
    await h.waitForStartedPage(run.session);
    // Stuck only after the driver has had its answer; from then on the page answers nothing.
    await run.session.execute('setTimeout(() => { for (;;); }, 300)');
    await h.sleep(1500);
    await h.closeWindow(run.windowId);
    await run.ended();
    assert.equal(fs.existsSync(profile.pageFolder), false, 'the page file goes as after a close');
  } finally {
    await run.stop();
  }
});
