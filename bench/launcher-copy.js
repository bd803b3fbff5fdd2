#!/usr/bin/env node
// The launcher's copy of the player's data, in the real launcher under X (automation build):
// 1. A change and its save, per change, with the copy handed to the launcher beside the same change
//    and save with the hand-over switched off in the same page (the reference); rounds alternate.
//    Also the round trip of one hand-over (the launcher's write, flushed to the disk, and its answer).
// 2. From a killed web process to the recovered page started again (it hands its data over at the
//    end of its start-up, which the copy's file shows), beside a start of the launcher measured the
//    same way in the same run (the reference).
//
// Usage (build first with cmake -DBRIMLE_BUILD_TESTS=ON): node bench/launcher-copy.js [--changes N] [--crashes N]
// Without DISPLAY the script starts itself under xvfb-run.
'use strict';
const { median } = require('./stats');
const { spawnSync } = require('child_process');
const h = require('../tests/helpers/launcher');

function options(argv) {
  const o = { changes: 200, crashes: 3 };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--changes') o.changes = Number(argv[++i]);
    else if (argv[i] === '--crashes') o.crashes = Number(argv[++i]);
  }
  return o;
}
const OPTIONS = options(process.argv.slice(2));

if (!process.env.DISPLAY) {
  const result = spawnSync('xvfb-run', ['-a', '-s', '-noreset -screen 0 1920x1080x24', process.execPath, __filename, ...process.argv.slice(2)], { stdio: 'inherit' });
  process.exit(result.status === null ? 1 : result.status);
}

// In the page: `count` changes of the attack level, each in a task of its own and written at once
// as the page writes a pending save; milliseconds per change, the hand-over at the task's end
// included. `handOver` switches the launcher's copy on or off.
const CHANGES = `
  const [count, handOver] = arguments;
  const done = arguments[arguments.length - 1];
  const was = _launcherCopyReady;
  _launcherCopyReady = handOver;
  const select = document.getElementById('sel_E2');
  const levels = [...select.options].map((o) => o.value).filter(Boolean);
  (async () => {
    let spent = 0;
    for (let i = 0; i < count; i++) {
      const start = performance.now();
      select.value = levels[i % levels.length];
      select.dispatchEvent(new Event('change'));
      writePendingCalcState();
      await Promise.resolve(); // the task's queued hand-over has run
      spent += performance.now() - start;
      await new Promise((resolve) => setTimeout(resolve, 0));
    }
    _launcherCopyReady = was;
    done(spent / count);
  })();`;

// In the page: milliseconds from posting one hand-over to the launcher's answer.
const ROUND_TRIP = `
  const done = arguments[arguments.length - 1];
  const start = performance.now();
  postToLauncher({ kind: 'data-copy', generation: String(_nextDataGeneration()), text: JSON.stringify({ bench: 'x'.repeat(4096) }) })
    .then((answer) => done([performance.now() - start, answer && answer.outcome]));`;


// Milliseconds from `act` until the page has started and handed its data over (its start-up saves),
// read from the copy's generation every 5 ms.
async function timeUntilHandedOver(profile, act) {
  const before = h.launcherCopyGeneration(profile);
  const start = process.hrtime.bigint();
  await act();
  await h.waitFor('the page started again', () => h.launcherCopyGeneration(profile) !== before, 120000, 5);
  return Number(process.hrtime.bigint() - start) / 1e6;
}

// In the plain launcher: a start (the reference) and a killed web process, each until the page has
// started and handed its data over.
async function crashRecoveries(count) {
  const profile = h.makeProfile();
  const starts = [];
  const recoveries = [];
  try {
    for (let i = 0; i < count; i++) {
      let run = null;
      starts.push(await timeUntilHandedOver(profile, async () => {
        run = h.startLauncher(null, profile);
      }));
      await h.sleep(2000); // the start-up's later saves
      recoveries.push(await timeUntilHandedOver(profile, async () => {
        for (const p of h.webProcessesOf(run.pid)) process.kill(p, 'SIGKILL');
      }));
      await h.sleep(2000);
      await h.closeAndWait(run, await h.findWindow(run.pid));
    }
  } finally {
    await profile.remove();
  }
  return { starts, recoveries };
}

async function main() {
  const profile = h.makeProfile();
  const launcher = await h.openDrivenLauncher(profile);
  try {
    await h.waitForStartedPage(launcher.session);
    const session = launcher.session;
    const withCopy = [];
    const without = [];
    for (let round = 0; round < 5; round++) {
      without.push(await executeAsync(session, CHANGES, [OPTIONS.changes, false]));
      withCopy.push(await executeAsync(session, CHANGES, [OPTIONS.changes, true]));
    }
    const trips = [];
    for (let i = 0; i < 20; i++) {
      const [ms, outcome] = await executeAsync(session, ROUND_TRIP);
      if (outcome !== 'saved') throw new Error(`the launcher answered ${outcome}`);
      trips.push(ms);
    }
    const ratio = median(withCopy) / median(without);
    console.log(`change and save, per change: with the launcher's copy ${median(withCopy).toFixed(3)} ms, ` +
      `without (reference) ${median(without).toFixed(3)} ms, ratio ${ratio.toFixed(2)} (goal <= 1.2)`);
    console.log(`one hand-over answered by the launcher (written and flushed): median ${median(trips).toFixed(2)} ms`);

    await launcher.close();
  } finally {
    await launcher.stop();
    await profile.remove();
  }
  const { starts, recoveries } = await crashRecoveries(OPTIONS.crashes);
  const list = (values) => values.map((v) => v.toFixed(0)).join(', ');
  console.log(`web process killed to the page started again: median ${median(recoveries).toFixed(0)} ms (${list(recoveries)}); ` +
    `a start of the launcher to its page started (reference) median ${median(starts).toFixed(0)} ms (${list(starts)})`);
}

// The helper's session offers synchronous calls only: the script's answer is passed through a
// global that is polled (every 5 ms, so the round trip reads up to 5 ms long).
async function executeAsync(session, script, args = []) {
  const body = script.replace('arguments[arguments.length - 1]', '(v) => { window.__benchAnswer = v; }');
  await session.execute(`window.__benchAnswer = undefined; (function () { ${body} }).apply(null, arguments);`, args);
  return h.waitFor('the answer', () => session.execute('return window.__benchAnswer || null'), 20000, 5);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
