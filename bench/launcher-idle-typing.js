#!/usr/bin/env node
// The launcher left alone and typed into, dark theme beside light theme in the same run: the
// processor time of the launcher and every process it started while nobody touches the page (once
// while the dark sky still moves after start-up, once after it has settled), and the latency of
// one key typed into the build-code field (from the key's event to the first frame after it,
// measured by the page itself), median of the keys of a 43-letter code typed through X.
//
// Goals: settled dark idle ≤ 1.2 × light idle; a key ≤ 50 ms.
//
// Usage (build first with cmake -DBRIMLE_BUILD_TESTS=ON): node bench/launcher-idle-typing.js [--runs N]
// Without DISPLAY the script starts itself under xvfb-run.
'use strict';
const { median } = require('./stats');
const { spawnSync } = require('child_process');
const h = require('../tests/helpers/launcher');

const IDLE_MS = 5000;
const SETTLED_AFTER_MS = 13000; // the dark sky moves for 12 s after it comes into view
const CLOCK_TICKS_PER_S = 100;
const CODE = 'abcdefghijklmnopqrstuvwxyz0123456789abcdefg';

const RUNS = (() => {
  const i = process.argv.indexOf('--runs');
  return i > 0 ? Number(process.argv[i + 1]) : 3;
})();

if (!process.env.DISPLAY) {
  const result = spawnSync('xvfb-run', ['-a', '-s', '-noreset -screen 0 1920x1080x24', process.execPath, __filename, ...process.argv.slice(2)], { stdio: 'inherit' });
  process.exit(result.status === null ? 1 : result.status);
}

// Share of one core the launcher's tree uses over the next `ms`.
async function coresUsed(pid, ms) {
  const before = h.treeCpuTicks(pid);
  await h.sleep(ms);
  return (h.treeCpuTicks(pid) - before) / CLOCK_TICKS_PER_S / (ms / 1000);
}

// The page notes, for each key typed into the field, the time from the key's event to the first
// frame drawn after it.
const KEY_LATENCY_PROBE = `
  window.__keyLatencies = [];
  const field = document.getElementById('build-code-input');
  field.value = '';
  field.focus();
  field.addEventListener('keydown', (e) => {
    const pressed = e.timeStamp;
    requestAnimationFrame(() => setTimeout(() => window.__keyLatencies.push(performance.now() - pressed), 0));
  });`;

async function oneRun(theme) {
  const profile = h.makeProfile();
  try {
    return await h.withSession(profile, async (session, pid) => {
      await h.waitForStartedPage(session);
      if (theme === 'light') {
        await session.execute('localStorage.setItem("theme", "light")');
        await h.reloadStartedPage(session);
      }
      const awake = await coresUsed(pid, IDLE_MS);
      await h.sleep(Math.max(0, SETTLED_AFTER_MS - IDLE_MS));
      const settled = await coresUsed(pid, IDLE_MS);
      const windowId = await h.findWindow(pid);
      await session.execute(KEY_LATENCY_PROBE);
      for (const key of CODE) await h.pressKey(windowId, key);
      await h.waitFor('every key drawn', () => session.execute(`return window.__keyLatencies.length >= ${CODE.length}`), 60000);
      const typed = await session.execute('return document.getElementById("build-code-input").value');
      if (typed !== CODE) throw new Error(`the field holds ${JSON.stringify(typed)}`);
      const keys = await session.execute('return window.__keyLatencies');
      return { awake, settled, keyMs: median(keys) };
    });
  } finally {
    await profile.remove();
  }
}

async function main() {
  const results = { dark: [], light: [] };
  for (let run = 0; run < RUNS; run++) {
    for (const theme of ['dark', 'light']) results[theme].push(await oneRun(theme));
  }
  const figure = (theme, key) => median(results[theme].map((r) => r[key]));
  console.log(`launcher idle and typing, median of ${RUNS} runs each (light theme is the same-run reference)`);
  console.log('                                   dark      light     dark/light');
  for (const [key, label, unit, digits] of [
    ['awake', 'idle, first 5 s (sky moving)', 'cores', 3],
    ['settled', 'idle, from 13 s (sky settled)', 'cores', 3],
    ['keyMs', 'one key in the build-code field', 'ms', 1],
  ]) {
    const dark = figure('dark', key);
    const light = figure('light', key);
    console.log(`${label.padEnd(34)} ${dark.toFixed(digits).padStart(6)} ${light.toFixed(digits).padStart(9)} ${unit.padEnd(5)} ${(light > 0 ? (dark / light).toFixed(2) : '-').padStart(6)}`);
  }
  console.log('goals: settled dark ≤ 1.2 × light; a key ≤ 50 ms');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
