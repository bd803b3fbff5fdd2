// Best-build search benchmark in headless Chromium: each figure beside its reference, measured in
// the same run.
//   builds evaluated per second in the search's warmed worker, first search   goal ≥ 0.9× the page
//     reference: the same incremental evaluations on the page's thread
//   time to the proven ten best, items and enchantments free in all six slots  goal ≤ 2 s (≤ 3 s
//     for the ten best), for the focus (damage taken) and a weighted skill goal, from the button's
//     press to the answer; reference: starting a model worker alone
//   the same with ring, buffs and potions, gems free, for damage taken, a weighted skill goal and
//     a result card (生命)                                                    goal ≤ 10 s each
//   longest main-thread task while searching (a message ping-pong's longest wait)  goal ≤ 16 ms
//     reference: the same ping-pong on the idle page
'use strict';
const os = require('os');
const { launchBrowser, openCalculator } = require('../tests/helpers/browser');
const { STORAGE_KEY } = require('../tests/helpers/saved-build');
const { LIVE } = require('./sample-builds');
const { installLongestWait } = require('./main-thread-wait');

const TIME_LIMIT_MS = Number(process.env.BENCH_OPTIMISER_LIMIT_MS) || 12000;

// Runs in the page: every figure.
async function figures(timeLimitMs) {
  OPTIMISER_TIME_LIMIT_MS = timeLimitMs;
  const longestWait = benchLongestWait;
  const run = (goal, options) => new Promise((resolve, reject) => {
    const t0 = performance.now();
    let search;
    try {
      search = startOptimiserSearch(goal, options);
    } catch (e) {
      reject(e);
      return;
    }
    search.done.then((s) => resolve({ s, wall: performance.now() - t0 }), reject);
  });
  const out = {};

  // Worker start alone (the reference of the time to the best).
  let t0 = performance.now();
  const worker = startModelWorker();
  await worker.ready;
  out.workerStart = performance.now() - t0;
  worker.terminate();

  // Evaluations per second in the first search of a warmed worker (as the panel warms it when it
  // opens): a space too large to finish, searched for 4 s.
  await warmOptimiserWorkers();
  const rate = await run(null, { buffs: true, ring: true, gems: true, timeLimitMs: 4000 });
  out.workerRate = (rate.s.progress.evaluated * 1000) / rate.s.progress.elapsedMs;
  // The same kind of work on the page's thread: each option of every part of that space as a
  // change of the live build, rerunning what the goal reads, for about a second.
  const space = searchSpaceForWorker(describeOptimiserSpace(optimiserSettings({ buffs: true, ring: true, gems: true }), liveBuildView()));
  const base = evaluateLiveBuild();
  const only = formulaMaskOf(optimiserGoal(null).cells.map(([id]) => id));
  let count = 0;
  t0 = performance.now();
  while (performance.now() - t0 < 1000) {
    for (const part of space.parts) {
      for (const option of part.options) {
        evaluateBuildChange(base, option.change, only);
        count++;
      }
    }
  }
  out.pageRate = (count * 1000) / (performance.now() - t0);

  // Time to the proven best with the default settings (items and enchantments free in all six
  // slots), for two goals, run from the panel as a player runs it; meanwhile the main thread's
  // longest wait, and the search's own main-thread work: the start (the button's click) and each
  // drawing of its progress and results.
  out.goals = [];
  out.free = [];
  // With ring, buffs and potions, gems free, as the hook runs it (a warmed worker each time).
  for (const goal of ['damageTaken', { skills: { '1_D1': 1, '1_D2': 1, '1_D3': 1, '1_D4': 1 } }, '0_C3']) {
    await warmOptimiserWorkers();
    const r = await run(goal, { buffs: true, ring: true, gems: true, timeLimitMs: timeLimitMs });
    out.free.push({ goal: r.s.goal.caption, wall: r.wall, proven: r.s.proven, provenShare: r.s.progress.provenShare, gap: r.s.progress.gap,
      size: r.s.size, searched: r.s.searched, evaluated: r.s.evaluated });
  }
  const draw = drawOptimiserSearch;
  for (const goal of ['focus', 'skills']) {
    openOptimiser();
    await warmOptimiserWorkers();
    getEl('opt-goal').value = goal;
    getEl('opt-goal').dispatchEvent(new Event('change'));
    if (goal === 'skills') for (const cell of ['1_D1', '1_D2', '1_D3', '1_D4']) _optAddSkill(cell, 1);
    const slices = [];
    drawOptimiserSearch = (search) => {
      const start = performance.now();
      draw(search);
      slices.push(performance.now() - start);
    };
    let click = 0;
    const { longest, result } = await longestWait(async () => {
      const started = performance.now();
      getEl('opt-start').click();
      click = performance.now() - started;
      const search = _optSearch;
      const s = await search.done;
      return { s, wall: performance.now() - started };
    });
    drawOptimiserSearch = draw;
    closeOptimiser();
    out.goals.push({
      goal: result.s.goal.caption, wall: result.wall, proven: result.s.proven, stopped: result.s.stopped,
      size: result.s.size, searched: result.s.searched, evaluated: result.s.evaluated, longest,
      provenShare: result.s.progress.provenShare, gap: result.s.progress.gap,
      click, drawLongest: Math.max(0, ...slices), draws: slices.length,
      gain: result.s.results.length ? result.s.results[0].gain : null,
    });
  }
  out.idle = (await longestWait(() => new Promise((resolve) => setTimeout(resolve, 2000)))).longest;
  return out;
}

async function main() {
  const browser = await launchBrowser();
  try {
    const page = await openCalculator(browser.context, { storage: { [STORAGE_KEY]: JSON.stringify(LIVE) } });
    await page.waitForTimeout(400);
    await installLongestWait(page);
    await page.evaluate(() => { spawnParticles = () => {}; });
    const f = await page.evaluate(figures, TIME_LIMIT_MS);
    const n = (v) => Math.round(v).toLocaleString('en-US');
    const ms = (v) => `${v.toFixed(1)} ms`;
    const verdict = (ok) => (ok ? 'met' : 'NOT met');
    console.log('best-build search benchmark in Chromium (the sample build: T8 sword, blessed T8 knight helmet, spirit, pet, boss)');
    console.log(`  builds evaluated per second in the warmed worker, first search   ${n(f.workerRate)}/s   goal ≥ 0.9× the page: ${verdict(f.workerRate >= 0.9 * f.pageRate)} (${(f.workerRate / f.pageRate).toFixed(2)}×)`);
    console.log(`  the same evaluations on the page's thread    ${n(f.pageRate)}/s (reference)`);
    const share = (g) => `${(100 * (g.provenShare || 0)).toPrecision(3)} % of the tree proven, gap to the best bound ${g.gap === null || g.gap === undefined ? 'unknown' : g.gap}`;
    for (const g of f.goals) {
      const what = g.proven ? 'proven ten best' : g.stopped ? 'best found when the time limit stopped it' : 'best found, not proven';
      console.log(`  ${g.goal}: ${what} after ${ms(g.wall)}   goal ≤ 2 s (ten best ≤ 3 s) proven: ${verdict(g.proven && g.wall <= 2000)}`);
      console.log(`    ${n(g.size)} builds, ${n(g.searched)} after grouping options the goal cannot tell apart, ${n(g.evaluated)} evaluated; ${share(g)}; best gain ${g.gain}`);
      console.log(`    longest main-thread task while searching  ${ms(g.longest)}   goal ≤ 16 ms: ${verdict(g.longest <= 16)}`);
      console.log(`    the search's own main-thread work: its start ${ms(g.click)}, longest of ${g.draws} drawings ${ms(g.drawLongest)}`);
    }
    console.log('  ring, buffs and potions, gems free:');
    for (const g of f.free) {
      console.log(`  ${g.goal}: ${g.proven ? 'proven ten best' : 'not proven'} after ${ms(g.wall)}   goal ≤ 10 s proven: ${verdict(g.proven && g.wall <= 10000)}`);
      console.log(`    ${n(g.size)} builds, ${n(g.searched)} after grouping, ${n(g.evaluated)} evaluated; ${share(g)}`);
    }
    console.log(`  starting a model worker alone (reference)   ${ms(f.workerStart)}`);
    console.log(`  longest wait on the idle page (reference)   ${ms(f.idle)}`);
    console.log(`  machine load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores (other developers share it: times run long)`);
  } finally {
    await browser.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exitCode = 1;
});
