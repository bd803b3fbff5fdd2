// What-if benchmark in headless Chromium: each figure beside its reference, measured in the same run.
//   time from opening a panel to every tile's change, median over the three largest panels of each
//   build and over the builds                          goal ≤ 100 ms
//   longest main-thread task while computing them, as the longest wait of a message ping-pong
//   running meanwhile                                  goal ≤ 16 ms
//     reference: the same ping-pong on the idle page; one fresh evaluation of the live build
//   the what-if's own slices of main-thread work: the longest and their sum per opening, timed
//   from each resumption to the next yield (less affected by other work on the machine)
//   opening a panel (the click's own task) with the what-if beside the same without it
// Every measurement starts from dropped what-if results, so each build's evaluation is included.
'use strict';
const os = require('os');
const { launchBrowser, openCalculator } = require('../tests/helpers/browser');
const { installRandomChooser } = require('../tests/helpers/random-choices');
const { STORAGE_KEY } = require('../tests/helpers/saved-build');
const { LIVE } = require('./sample-builds');
const { installLongestWait } = require('./main-thread-wait');

const BUILDS = Number(process.env.BENCH_BUILDS) || 6;

// Runs in the page: the figures of one build.
async function buildFigures() {
  const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));
  // The longest wait of a message answered as soon as the page's thread is free, while `work` runs.
  const longestWait = async (work) => (await benchLongestWait(work)).longest;
  // Slices: from each resumption of a what-if run to its next yield.
  const slices = [];
  const nextSlice = whatIfNextSlice;
  let resumedAt = null;
  whatIfNextSlice = () => {
    if (resumedAt !== null) slices.push(performance.now() - resumedAt);
    return nextSlice().then(() => { resumedAt = performance.now(); });
  };
  const panels = Array.from(document.querySelectorAll('select[data-cs]'))
    .filter((sel) => whatIfApplies(sel.id))
    .sort((a, b) => b.options.length - a.options.length)
    .slice(0, 3);
  const out = [];
  for (const sel of panels) {
    const btn = sel.previousElementSibling;
    // Opening without the what-if: the click's own task, the reference.
    const listeners = csPanelOpenListeners.splice(0);
    let t0 = performance.now();
    btn.click();
    const plainOpen = performance.now() - t0;
    closeCsPanel();
    csPanelOpenListeners.push(...listeners);
    await new Promise((resolve) => setTimeout(resolve, 350));

    dropWhatIfResults();
    slices.length = 0;
    resumedAt = null;
    let open = 0;
    let all = 0;
    const wait = await longestWait(async () => {
      t0 = performance.now();
      btn.click();
      open = performance.now() - t0;
      while (document.querySelector('#cs-panel .cs-opt[data-delta-verdict="pending"]')) await nextTask();
      all = performance.now() - t0;
    });
    const slice = Math.max(...slices);
    const work = slices.reduce((a, b) => a + b, 0);
    closeCsPanel();
    await new Promise((resolve) => setTimeout(resolve, 350));
    const idle = await longestWait(() => new Promise((resolve) => setTimeout(resolve, Math.max(all, 20))));
    dropWhatIfResults();
    t0 = performance.now();
    evaluateLiveBuild();
    const fresh = performance.now() - t0;
    out.push({ id: sel.id, options: sel.options.length, all, wait, idle, fresh, open, plainOpen, slice, work });
  }
  whatIfNextSlice = nextSlice;
  return out;
}

async function main() {
  const browser = await launchBrowser();
  try {
    const page = await openCalculator(browser.context, { storage: { [STORAGE_KEY]: JSON.stringify(LIVE) } });
    await page.waitForTimeout(400);
    await installRandomChooser(page);
    await installLongestWait(page);
    await page.evaluate(() => { spawnParticles = () => {}; });
    const rows = [];
    for (let b = 0; b < BUILDS; b++) {
      if (b > 0) {
        // The next build: a few random choices on the page.
        await page.evaluate((seed) => {
          const chooser = randomChooser(seed);
          for (let c = 0; c < 5; c++) onControlChoice(...chooser.pick());
          _flushInput();
        }, 100 + b);
        await page.waitForTimeout(400);
      }
      rows.push(...(await page.evaluate(buildFigures)));
    }
    const median = (key) => {
      const list = rows.map((r) => r[key]).sort((a, b) => a - b);
      return list[Math.floor(list.length / 2)];
    };
    const max = (key) => Math.max(...rows.map((r) => r[key]));
    const ms = (v) => `${v.toFixed(1).padStart(7)} ms`;
    const verdict = (ok) => (ok ? 'met' : 'NOT met');
    const panels = Array.from(new Set(rows.map((r) => `${r.id} (${r.options})`))).join(', ');
    console.log(`what-if benchmark in Chromium: ${BUILDS} builds × the three largest panels (${rows.length} openings): ${panels}`);
    console.log(`  opening to every tile's change, median    ${ms(median('all'))}  (slowest ${ms(max('all')).trim()})   goal ≤ 100 ms: ${verdict(median('all') <= 100)}`);
    console.log(`  one fresh evaluation of the build (ref.)   ${ms(median('fresh'))}  (slowest ${ms(max('fresh')).trim()})`);
    console.log(`  longest main-thread task while computing  ${ms(median('wait'))} median, ${ms(max('wait')).trim()} worst   goal ≤ 16 ms: ${verdict(max('wait') <= 16)}`);
    console.log(`  the what-if's longest slice of work        ${ms(median('slice'))} median, ${ms(max('slice')).trim()} worst   goal ≤ 16 ms: ${verdict(max('slice') <= 16)}`);
    console.log(`  the what-if's work per opening, summed     ${ms(median('work'))} median, ${ms(max('work')).trim()} worst`);
    console.log(`  longest wait on the idle page (reference)  ${ms(median('idle'))} median, ${ms(max('idle')).trim()} worst`);
    console.log(`  opening a panel (its click), with what-if ${ms(median('open'))}  beside without it (reference) ${ms(median('plainOpen')).trim()}`);
    console.log(`  machine load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores`);
  } finally {
    await browser.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exitCode = 1;
});
