#!/usr/bin/env node
// Start-up of the real launcher under X, beside the barest WebKitGTK view (build/bare-webview)
// measured in the same run: from process start to the first pixels of the page on screen (the
// window shows more than one colour) and the resident memory of the program and every process it
// started, once the page has settled. Each subject runs with a fresh profile (empty shader and web
// caches, as a first start) and with a warm one (the same profile again, as every later start);
// rounds alternate the subjects so a busy machine weighs on all of them alike. Medians of N runs.
//
// References: the bare view showing a tiny page, and showing a static page of the calculator's size
// (its markup and style sheets, scripts inert, visible at once). The bare view also shows the
// calculator page itself with WebKit's default acceleration and with acceleration off: the figures
// behind the launcher's compositing policy (src/gtk/rendering.cpp), with the processor time each
// spends while the page sits idle (its starfield keeps drawing). A second series runs the
// automation build under WebKitWebDriver and reads the page's own milestones against process start.
// The Chromium half of start-up is bench/startup.js.
//
// Usage (build first with tools/test.sh, or cmake with -DBRIMLE_BUILD_TESTS=ON):
//   node bench/launcher-startup.js [--runs N] [--launcher PATH]... [--no-milestones]
// `--launcher` may be given more than once (e.g. an older build beside this one); without DISPLAY
// the script starts itself under xvfb-run.
'use strict';
const { median } = require('./stats');
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const h = require('../tests/helpers/launcher');

const BARE_VIEW = path.join(h.ROOT, 'build', 'bare-webview');
const SETTLE_MS = 2000; // memory is read after the page has settled
const IDLE_MS = 5000; // then the processor time the tree spends while nobody touches the page
const CLOCK_TICKS_PER_S = 100;
const PAINT_POLL_MS = 100; // each look copies the whole window: looking more often slows the page

function options(argv) {
  const o = { runs: 5, launchers: [], milestones: true };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--runs') o.runs = Number(argv[++i]);
    else if (argv[i] === '--launcher') o.launchers.push(path.resolve(argv[++i]));
    else if (argv[i] === '--no-milestones') o.milestones = false;
  }
  if (!o.launchers.length) o.launchers.push(h.LAUNCHER);
  return o;
}
const OPTIONS = options(process.argv.slice(2));

if (!process.env.DISPLAY) {
  const result = spawnSync('xvfb-run', ['-a', '-s', '-noreset -screen 0 1920x1080x24', process.execPath, __filename, ...process.argv.slice(2)], { stdio: 'inherit' });
  process.exit(result.status === null ? 1 : result.status);
}

function residentKiB(pid) {
  try {
    const rss = /^VmRSS:\s+(\d+) kB$/m.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
    return rss ? Number(rss[1]) : 0;
  } catch {
    return 0;
  }
}

const treeResidentKiB = (root) => h.processTree(root).reduce((sum, pid) => sum + residentKiB(pid), 0);


// The pages the bare view shows, written once into a folder of their own.
function referencePages() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'brimle-bench-pages-'));
  const calculator = fs.readFileSync(h.ASSEMBLED_PAGE, 'utf8');
  // Scripts inert, the body shown at once (it fades in only when the start-up script runs).
  const staticPage = calculator
    .replace(/<script( id="[^"]*")?>/g, '<script$1 type="text/plain">')
    .replace('</head>', '<style>body{opacity:1!important}</style></head>');
  const pages = {
    tiny: '<!DOCTYPE html><html><head><meta charset="UTF-8"><title>tiny</title></head><body><p>砾晶</p></body></html>',
    static: staticPage,
    calculator,
  };
  const urls = {};
  for (const [name, text] of Object.entries(pages)) {
    const file = path.join(dir, `${name}.html`);
    fs.writeFileSync(file, text);
    urls[name] = { url: pathToFileURL(file).href, kib: Buffer.byteLength(text) / 1024 };
  }
  return { dir, urls };
}

// One start: process start -> window -> first painted pixels -> settled memory -> polite close.
async function oneRun(subject, profile) {
  const started = process.hrtime.bigint();
  const run = h.startProcess(subject.executable, subject.args, profile.env);
  try {
    const ms = () => Number(process.hrtime.bigint() - started) / 1e6;
    const windowId = await h.waitFor('the window', async () => {
      if (!h.isRunning(run.pid)) throw new Error(`${subject.label} ended: ${run.stderr}`);
      return h.findWindow(run.pid);
    }, 120000, 20);
    const windowMs = ms();
    await h.waitFor('the first pixels', async () => (await h.windowInfo(windowId)).colours > 1, 180000, PAINT_POLL_MS);
    const paintMs = ms();
    await h.sleep(SETTLE_MS);
    const kib = treeResidentKiB(run.pid);
    const ticksBefore = h.treeCpuTicks(run.pid);
    await h.sleep(IDLE_MS);
    const idlePercent = ((h.treeCpuTicks(run.pid) - ticksBefore) / CLOCK_TICKS_PER_S / (IDLE_MS / 1000)) * 100;
    await h.closeAndWait(run, windowId);
    return { windowMs, paintMs, kib, idlePercent };
  } finally {
    h.killIfRunning(run.pid);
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

function subjects(urls) {
  const bare = (label, page, acceleration = 'default') => ({
    label, executable: BARE_VIEW, args: [urls[page].url, `--acceleration=${acceleration}`],
  });
  return [
    ...OPTIONS.launchers.map((executable) => {
      const relative = path.relative(h.ROOT, executable);
      return { label: `launcher ${relative.startsWith('..') ? executable : relative}`, executable, args: [] };
    }),
    bare('bare view, tiny page', 'tiny'),
    bare(`bare view, static page (${urls.static.kib.toFixed(0)} KiB)`, 'static'),
    bare('bare view, calculator page, default acceleration', 'calculator'),
    bare('bare view, calculator page, acceleration off', 'calculator', 'never'),
  ];
}

function table(title, list, results, reference) {
  const ref = results.get(reference);
  const refPaint = median(ref.map((r) => r.paintMs));
  const refKib = median(ref.map((r) => r.kib));
  console.log(`\n${title}, median of ${OPTIONS.runs} runs; × = against the ${reference}`);
  console.log(`  ${'subject'.padEnd(52)} ${'window'.padStart(8)} ${'first pixels'.padStart(13)} ${'×'.padStart(6)} ${'memory'.padStart(10)} ${'×'.padStart(6)} ${'idle CPU'.padStart(9)}`);
  for (const s of list) {
    const r = results.get(s.label);
    const paint = median(r.map((x) => x.paintMs));
    const kib = median(r.map((x) => x.kib));
    const idle = median(r.map((x) => x.idlePercent));
    console.log(`  ${s.label.padEnd(52)} ${(median(r.map((x) => x.windowMs)).toFixed(0) + ' ms').padStart(8)} ${(paint.toFixed(0) + ' ms').padStart(13)} ${(paint / refPaint).toFixed(2).padStart(6)} ${((kib / 1024).toFixed(0) + ' MiB').padStart(10)} ${(kib / refKib).toFixed(2).padStart(6)} ${(idle.toFixed(0) + ' %').padStart(9)}`);
  }
}

async function main() {
  for (const file of [...OPTIONS.launchers, BARE_VIEW, h.ASSEMBLED_PAGE])
    if (!fs.existsSync(file)) throw new Error(`${file} is missing: build first (cmake -DBRIMLE_BUILD_TESTS=ON)`);
  const pages = referencePages();
  const list = subjects(pages.urls);
  const fresh = new Map(list.map((s) => [s.label, []]));
  const warm = new Map(list.map((s) => [s.label, []]));
  // A warm profile per subject, warmed by one start that is not counted.
  const warmProfiles = new Map(list.map((s) => [s.label, h.makeProfile()]));
  try {
    for (const s of list) await oneRun(s, warmProfiles.get(s.label));
    for (let round = 1; round <= OPTIONS.runs; round++) {
      for (const s of list) {
        const profile = h.makeProfile();
        try {
          fresh.get(s.label).push(await oneRun(s, profile));
        } finally {
          await profile.remove();
        }
        warm.get(s.label).push(await oneRun(s, warmProfiles.get(s.label)));
      }
      console.log(`round ${round}/${OPTIONS.runs} done (load average ${os.loadavg()[0].toFixed(1)})`);
    }
  } finally {
    for (const profile of warmProfiles.values()) await profile.remove();
    fs.rmSync(pages.dir, { recursive: true, force: true });
  }
  console.log(`\npage ${pages.urls.calculator.kib.toFixed(0)} KiB; first pixels = process start to a window showing more than one colour;`);
  console.log(`memory = resident, every process of the tree, ${SETTLE_MS / 1000} s after; idle CPU = share of one core over the next ${IDLE_MS / 1000} s`);
  table('fresh profile (first start: empty shader and web caches)', list, fresh, 'bare view, tiny page');
  table('warm profile (a later start)', list, warm, 'bare view, tiny page');

  if (!OPTIONS.milestones) return;
  const driven = [];
  for (let i = 0; i < OPTIONS.runs; i++) driven.push(await oneDrivenRun());
  console.log(`\npage milestones from process start (automation build, fresh profile), median of ${OPTIONS.runs} runs`);
  for (const [label, key] of [['navigation start', 'navigationMs'], ['document parsed', 'parsedMs'], ['first contentful paint', 'fcpMs'], ['page faded in', 'shownMs']])
    console.log(`  ${label.padEnd(32)} ${median(driven.map((r) => r[key])).toFixed(0)} ms`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
