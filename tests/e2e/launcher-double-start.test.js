// Two starts in the same instant show exactly one calculator, every time: with a session bus the
// other start brings that window forward and ends; without one it says in a message box that the
// calculator runs.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('../helpers/launcher');

const CALCULATOR_TITLE = /^砾晶计算器\d/; // the window's title carries the version
const BOX_TITLE = '砾晶计算器';

// Every shown window of the two runs as { run, id, title }.
async function windowsOf(runs) {
  const found = [];
  for (const run of runs) {
    if (!h.isRunning(run.pid)) continue;
    for (const id of await h.findWindows(run.pid).catch(() => [])) {
      const info = await h.windowInfo(id).catch(() => null);
      if (info) found.push({ run, id, title: info.title });
    }
  }
  return found;
}

async function doubleStart(t, profile, bus) {
  const runs = [h.startLauncher(t, profile), h.startLauncher(t, profile)];
  // The start that does not show the calculator has ended (with a bus) or shows its box (without).
  const settled = await h.waitFor('one calculator and the other start settled', async () => {
    const windows = await windowsOf(runs);
    const calculators = windows.filter((w) => CALCULATOR_TITLE.test(w.title));
    if (calculators.length !== 1) return null;
    const other = runs.find((r) => r !== calculators[0].run);
    const box = windows.find((w) => w.run === other && w.title === BOX_TITLE);
    if (bus ? h.isRunning(other.pid) : !box) return null;
    return { calculator: calculators[0], other, box };
  }, 90000, 100);
  const windows = await windowsOf(runs);
  assert.equal(windows.filter((w) => CALCULATOR_TITLE.test(w.title)).length, 1, 'exactly one calculator');
  if (settled.box) await h.closeWindow(settled.box.id);
  const otherEnd = await settled.other.exited;
  assert.deepEqual(otherEnd, { code: 0, signal: null });
  assert.match(settled.other.stderr, /^Already running: .+$/m);
  assert.deepEqual(await h.closeAndWait(settled.calculator.run, settled.calculator.id), { code: 0, signal: null });
}

for (const [bus, trials] of [[true, 30], [false, 10]]) {
  test(`${trials} double starts at the same instant ${bus ? 'with' : 'without'} a session bus show exactly one calculator each`, async (t) => {
    const profile = h.makeProfile({ bus });
    t.after(profile.remove);
    for (let i = 0; i < trials; i++) {
      await t.test(`start ${i + 1}`, () => doubleStart(t, profile, bus));
    }
  });
}
