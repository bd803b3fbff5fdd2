#!/usr/bin/env node
// Start-up time and memory of the real launcher: from process start to the window, and to the first
// painted frame of the page (the window shows more than one colour), then the resident memory of the
// launcher and of each web process it started. A second series runs the automation build under
// WebKitWebDriver and reads the page's own timings (parsed, first contentful paint, faded in) against
// the process start. Median of several runs, each with a fresh profile.
// Usage (builds first with tools/test.sh or cmake): xvfb-run -a -s '-screen 0 1920x1080x24' node bench/launcher-startup.js [runs]
// Without DISPLAY it starts itself under xvfb-run.
'use strict';
const { median } = require('./stats');
const { spawnSync } = require('child_process');
const fs = require('fs');
const h = require('../tests/helpers/launcher');

const RUNS = Number(process.argv[2]) || 5;
const SETTLE_MS = 2000; // memory is read after the page has settled

if (!process.env.DISPLAY) {
  const result = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1920x1080x24', process.execPath, __filename, String(RUNS)], { stdio: 'inherit' });
  process.exit(result.status === null ? 1 : result.status);
}

// Every process below `root`, by reading each process's parent from /proc.
function descendants(root) {
  const parentOf = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      parentOf.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // ended meanwhile
    }
  }
  const found = [root];
  for (let i = 0; i < found.length; i++) for (const [pid, parent] of parentOf) if (parent === found[i]) found.push(pid);
  return found;
}

function residentKiB(pid) {
  try {
    const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
    const name = /^Name:\s+(.*)$/m.exec(status)[1];
    const rss = /^VmRSS:\s+(\d+) kB$/m.exec(status);
    return { name, kib: rss ? Number(rss[1]) : 0 };
  } catch {
    return null;
  }
}

// Resident memory summed by process name (bwrap wrappers are counted under their own name).
function memoryByName(root) {
  const byName = {};
  for (const pid of descendants(root)) {
    const m = residentKiB(pid);
    if (m) byName[m.name] = (byName[m.name] || 0) + m.kib;
  }
  return byName;
}

async function oneRun() {
  const profile = h.makeProfile();
  try {
    const started = process.hrtime.bigint();
    const run = h.startLauncher(null, profile);
    const ms = () => Number(process.hrtime.bigint() - started) / 1e6;
    const windowId = await h.waitForWindow(run.pid);
    const windowMs = ms();
    await h.waitForPaint(windowId);
    const paintMs = ms();
    await h.sleep(SETTLE_MS);
    const memory = memoryByName(run.pid);
    const { code } = await h.closeAndWait(run, windowId);
    if (code !== 0) throw new Error(`launcher ended with status ${code}: ${run.stderr}`);
    return { windowMs, paintMs, memory };
  } finally {
    await profile.remove();
  }
}

// Process start as epoch milliseconds, from /proc (clock ticks since boot; 100 per second on Linux).
function processStartEpochMs(pid) {
  const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
  const ticks = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[19]);
  const uptimeMs = Number(fs.readFileSync('/proc/uptime', 'utf8').split(' ')[0]) * 1000;
  return Date.now() - uptimeMs + ticks * 10;
}

// The page's own milestones, measured from the launcher's process start.
async function oneDrivenRun() {
  const profile = h.makeProfile();
  const driver = await h.startDriver(profile);
  let pid = null;
  try {
    const session = await driver.newSession();
    pid = await h.waitFor('the launcher process', () => h.browserPidOf(driver.pid), 20000);
    const startMs = processStartEpochMs(pid);
    await h.waitFor('the faded-in page', () =>
      session.execute('return getComputedStyle(document.body).opacity === "1"').catch(() => false), 180000, 100);
    const shownMs = Date.now() - startMs;
    const page = await session.execute(`const nav = performance.getEntriesByType('navigation')[0];
      const fcp = performance.getEntriesByType('paint').find((p) => p.name === 'first-contentful-paint');
      return { origin: performance.timeOrigin, parsed: nav.domContentLoadedEventStart, fcp: fcp ? fcp.startTime : null };`);
    await h.closeWindow(await h.findWindow(pid));
    await h.waitFor('the launcher to end', () => !h.isRunning(pid), 30000);
    await session.end();
    const since = (t) => page.origin + t - startMs;
    return { navigationMs: since(0), parsedMs: since(page.parsed), fcpMs: page.fcp === null ? NaN : since(page.fcp), shownMs };
  } finally {
    h.killIfRunning(pid);
    await driver.stop();
    await profile.remove();
  }
}


async function main() {
  for (const file of [h.LAUNCHER, h.ASSEMBLED_PAGE]) if (!fs.existsSync(file)) throw new Error(`${file} is missing: build first`);
  const runs = [];
  for (let i = 0; i < RUNS; i++) {
    const r = await oneRun();
    runs.push(r);
    const total = Object.values(r.memory).reduce((a, b) => a + b, 0);
    console.log(`run ${i + 1}/${RUNS}: window ${r.windowMs.toFixed(0)} ms, first paint ${r.paintMs.toFixed(0)} ms, resident ${(total / 1024).toFixed(1)} MiB`);
  }
  const names = [...new Set(runs.flatMap((r) => Object.keys(r.memory)))].sort();
  console.log(`\nlauncher start-up, median of ${RUNS} runs (page ${(fs.statSync(h.ASSEMBLED_PAGE).size / 1024).toFixed(0)} KiB)`);
  console.log(`  process start -> window shown      ${median(runs.map((r) => r.windowMs)).toFixed(0)} ms`);
  console.log(`  process start -> page first paint  ${median(runs.map((r) => r.paintMs)).toFixed(0)} ms`);
  console.log('resident memory after start-up, median');
  for (const name of names) console.log(`  ${name.padEnd(32)} ${(median(runs.map((r) => r.memory[name] || 0)) / 1024).toFixed(1)} MiB`);
  const totals = runs.map((r) => Object.values(r.memory).reduce((a, b) => a + b, 0));
  console.log(`  ${'total'.padEnd(32)} ${(median(totals) / 1024).toFixed(1)} MiB`);

  const driven = [];
  for (let i = 0; i < RUNS; i++) driven.push(await oneDrivenRun());
  console.log(`\npage milestones from process start (automation build), median of ${RUNS} runs`);
  for (const [label, key] of [['navigation start', 'navigationMs'], ['document parsed', 'parsedMs'], ['first contentful paint', 'fcpMs'], ['page faded in', 'shownMs']])
    console.log(`  ${label.padEnd(32)} ${median(driven.map((r) => r[key])).toFixed(0)} ms`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
