// Build-evaluation benchmark in headless Chromium: each figure beside its reference, measured in
// the same run.
//   evaluateBuild of the live build's record          vs  the live full evaluation   goal ≤ 1.5 ×
//   evaluateBuildChange of one input (median over every input cell and its values)
//                                                       vs  evaluateBuild             goal ≤ 0.3 ×
//   a comparison's script time (runCompare)            beside the live full evaluation  goal ≤ 3 ms
//   whole-registry copies in those comparisons and evaluations                          goal 0
//   memory per retained evaluation                     vs  one copy of the live registry  goal ≤ 64 KiB
//   changes evaluated per second in a worker           vs  on the page's thread      goal ≥ 20,000/s
// Timings below the browser's clock resolution are taken over batches (a comparison, well above
// it, call by call); on a machine shared with other work the load average is printed beside them,
// and the CPU time of the same evaluations in Node, which waiting for a core does not stretch.
// Checks what it times: the evaluated builds equal the live registry, in the page and the worker.
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const { CHROMIUM, CHROMIUM_ARGS, pageUrl } = require('../tests/helpers/browser');
const { STORAGE_KEY, PRESET_PREFIX } = require('../tests/helpers/saved-build');
const { LIVE, PRESET } = require('./sample-builds');
const { chooseCompareDungeon } = require('../tests/helpers/compare-tab');
const { startModel } = require('../tests/helpers/model-start');
const { inputOptions } = require('../tests/node/model/input-options');

const RUNS = Number(process.env.BENCH_RUNS) || 30;

// Runs in the page and in the worker: { median, best } of a figure measured in `windows` windows.
// In each, the mean time of one call of `body` over a batch long enough for the coarse clock.
const TIMING_SOURCE = `
  const timedWindows = (windows, minMs, body) => {
    const times = [];
    for (let w = 0; w < windows; w++) {
      let count = 0;
      const t0 = performance.now();
      let t = t0;
      while (t - t0 < minMs) {
        body(count++);
        t = performance.now();
      }
      times.push((t - t0) / count);
    }
    times.sort((a, b) => a - b);
    return { median: times[Math.floor(times.length / 2)], best: times[0] };
  };`;

// Runs in the page: the figures of the main thread.
async function pageFigures([options, runs]) {
  const inputIds = Object.keys(options);
  const formulaIds = ALL_FORMULAS.map((f) => f.id);
  const record = collectCurrentState();
  const target = makeBuildTarget({ cells: liveTargetCells() });
  const sameAsLive = (evaluated) => formulaIds.every((id) => Object.is(evaluated.get(id), reg.get(id)));
  const oneCell = (id, value) => ({ cells: [[id, value]], pets: [], blessings: [] });

  let copies = 0;
  const originalSnapshot = snapshotReg;
  snapshotReg = (source) => {
    copies++;
    return originalSnapshot(source);
  };

  // Live full evaluation after one input, as after a pet change; a fresh build of the live record.
  let level = 0;
  const live = timedWindows(runs, 20, () => {
    reg.set('0_E8', 1 + (level++ % 50));
    evaluateAllFull();
  });
  reg.set('0_E8', record['0_E8'] || '');
  evaluateAllFull();
  const fresh = timedWindows(runs, 20, () => evaluateBuild(record, target));
  const checked = sameAsLive(evaluateBuild(record, target));
  // One changed input from a fresh build, every value of the cell in turn; median over the cells.
  const base = evaluateBuild(record, target);
  const perInput = inputIds.map((id) => {
    const values = options[id];
    return timedWindows(3, 4, (k) => evaluateBuildChange(base, oneCell(id, values[k % values.length]))).best;
  }).sort((a, b) => a - b);
  const changes = inputIds.flatMap((id) => options[id].map((v) => oneCell(id, v)));
  const pageChange = timedWindows(9, 100, (k) => evaluateBuildChange(base, changes[k % changes.length]));

  // A comparison's script time, with the whole-registry copies it makes.
  runCompare();
  const copiesBefore = copies;
  // Each comparison timed on its own, as a player's one comparison runs (milliseconds, well above
  // the clock's grain): a batch of them back to back would also time the garbage of the tables
  // each one replaces. Ten comparisons a round, `runs` rounds.
  const compareTimes = [];
  for (let i = 0; i < runs * 10; i++) {
    const t0 = performance.now();
    runCompare();
    compareTimes.push(performance.now() - t0);
  }
  compareTimes.sort((a, b) => a - b);
  const compare = { median: compareTimes[Math.floor(compareTimes.length / 2)], best: compareTimes[0] };
  const compareCopies = copies - copiesBefore;
  const buildCopiesBefore = copies;
  for (let k = 0; k < 200; k++) evaluateBuildChange(base, changes[k % changes.length]);
  evaluateBuild(record, target);
  const buildCopies = copies - buildCopiesBefore;
  snapshotReg = originalSnapshot;

  // Memory: retained evaluations against retained copies of the live registry.
  const heap = () => {
    gc();
    gc();
    return performance.memory.usedJSHeapSize;
  };
  const retain = (count, make) => {
    const kept = [];
    const before = heap();
    for (let k = 0; k < count; k++) kept.push(make(k));
    const bytes = (heap() - before) / count;
    kept.length = 0;
    return bytes;
  };
  const changedBytes = retain(2000, (k) => evaluateBuildChange(base, changes[k % changes.length]));
  const freshBytes = retain(500, () => evaluateBuild(record, target));
  const copyBytes = retain(20, () => originalSnapshot(reg));

  return {
    live, fresh, checked,
    change: perInput[Math.floor(perInput.length / 2)], changeMax: perInput[perInput.length - 1], pageChange,
    compare, compareCopies, compareRuns: compareTimes.length, buildCopies,
    changedBytes, freshBytes, copyBytes, cells: reg.cells.size, inputs: inputIds.length,
    changes: changes.length, record, target,
  };
}

// Runs in the page: the same changes evaluated in a worker made from the page's model scripts,
// with a timing operation added for this benchmark only.
async function workerFigures([options, record, target, timingSource]) {
  const timing = timingSource + `
    MODEL_WORKER_OPERATIONS.timeChanges = (record, target, changes) => {
      const base = evaluateBuildRecord(record, target);
      // Warmed up as the page's thread is before its own figure: every change once.
      for (const change of changes) evaluateBuildChange(base, change);
      return timedWindows(9, 100, (k) => evaluateBuildChange(base, changes[k % changes.length]));
    };`;
  const t0 = performance.now();
  const worker = startModelWorker(modelWorkerSource() + '\n' + timing);
  await worker.ready;
  const loadMs = performance.now() - t0;
  const formulaIds = ALL_FORMULAS.map((f) => f.id);
  const answer = await worker.call('evaluateBuild', record, target, formulaIds);
  const same = formulaIds.every((id, i) => Object.is(answer.cells[i], reg.get(id)));
  const changes = Object.keys(options).flatMap((id) => options[id].map((v) => ({ cells: [[id, v]], pets: [], blessings: [] })));
  const change = await worker.call('timeChanges', record, target, changes);
  // Round trips: one message per change, in sequence.
  let trips = 0;
  const r0 = performance.now();
  while (performance.now() - r0 < 300) {
    await worker.call('evaluateBuildChange', answer.handle, changes[trips % changes.length], ['1_D1']);
    trips++;
  }
  const tripMs = (performance.now() - r0) / trips;
  worker.terminate();
  return { loadMs, same, change, tripMs };
}

// In Node, on the same model: CPU time (process.cpuUsage) per call, which waiting for a core on a
// busy machine does not stretch as it stretches the browser's wall-clock figures. Microseconds.
function cpuFigures(model, options) {
  const perCall = (count, body) => {
    const c0 = process.cpuUsage();
    for (let i = 0; i < count; i++) body(i);
    const c = process.cpuUsage(c0);
    return (c.user + c.system) / count;
  };
  model.defineBuildInputCells(Object.keys(options), []);
  const target = model.makeBuildTarget({});
  const base = model.evaluateBuildRecord({}, target);
  const changes = Object.keys(options).flatMap((id) => options[id].map((v) => ({ cells: [[id, v]], pets: [], blessings: [] })));
  for (const change of changes) model.evaluateBuildChange(base, change); // warm-up
  return {
    live: perCall(300, (i) => {
      model.reg.set('0_E8', 1 + (i % 50));
      model.evaluateAllFull();
    }),
    fresh: perCall(300, () => model.evaluateBuildRecord({}, target)),
    change: perCall(changes.length * 5, (i) => model.evaluateBuildChange(base, changes[i % changes.length])),
  };
}

async function main() {
  // Input cells with the values a player can give them, from the model in Node.
  const model = startModel({ console: { log() {}, info() {}, warn() {}, error() {} } });
  const options = inputOptions(model);
  const cpu = cpuFigures(model, options);
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'brimle-bench-'));
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: CHROMIUM,
    headless: true,
    args: [...CHROMIUM_ARGS, '--enable-precise-memory-info', '--js-flags=--expose-gc'],
    viewport: { width: 1120, height: 770 },
  });
  try {
    const page = await context.newPage();
    await page.addInitScript(([key, live, presetKey, preset]) => {
      localStorage.clear();
      localStorage.setItem(key, live);
      localStorage.setItem(presetKey, preset);
    }, [STORAGE_KEY, JSON.stringify(LIVE), PRESET_PREFIX + '1', JSON.stringify(PRESET)]);
    await page.goto(await pageUrl());
    await page.waitForFunction(() => document.body.style.opacity === '1');
    await chooseCompareDungeon(page, '尼伯龙根', '海拉');
    await page.evaluate(() => {
      document.getElementById('cmp-preset-a').value = '';
      document.getElementById('cmp-preset-b').value = '1';
    });
    await page.waitForTimeout(500); // the start-up batch, its save and the dungeon's comparison are over
    await page.evaluate(`window.timedWindows = (() => { ${TIMING_SOURCE} return timedWindows; })()`);
    const p = await page.evaluate(pageFigures, [options, RUNS]);
    const w = await page.evaluate(workerFigures, [options, p.record, p.target, TIMING_SOURCE]);
    assert.ok(p.checked, 'the evaluated live record equals the live registry');
    assert.ok(w.same, 'the worker\'s build equals the live registry');

    const us = (v) => `${(v * 1000).toFixed(1).padStart(8)} µs`;
    const both = (f) => `median ${us(f.median)}, best ${us(f.best)}`;
    const kib = (v) => `${(v / 1024).toFixed(1).padStart(8)} KiB`;
    const perSecond = (f) => `median ${Math.round(1000 / f.median).toLocaleString('en').padStart(9)} /s, best ${Math.round(1000 / f.best).toLocaleString('en').padStart(9)} /s`;
    const verdict = (ok) => (ok ? 'met' : 'NOT met');
    console.log(`build evaluation benchmark in Chromium, ${RUNS} windows a figure, registry of ${p.cells} cells, ${p.inputs} input cells (${p.changes} one-cell changes)`);
    console.log(`  live full evaluation (reference)          ${both(p.live)}`);
    console.log(`  evaluateBuild of the live record          ${both(p.fresh)}  = ${(p.fresh.median / p.live.median).toFixed(2)} × live full (best ${(p.fresh.best / p.live.best).toFixed(2)} ×)   goal ≤ 1.5 ×: ${verdict(p.fresh.median <= 1.5 * p.live.median)}`);
    console.log(`  one changed input, median over inputs     ${us(p.change)}  = ${(p.change / p.fresh.best).toFixed(3)} × fresh (best of each; slowest input ${us(p.changeMax).trim()})   goal ≤ 0.3 ×: ${verdict(p.change <= 0.3 * p.fresh.best)}`);
    console.log(`  comparison (runCompare)                   ${both(p.compare)}  = ${(p.compare.median / p.live.median).toFixed(1)} × live full   goal ≤ 3 ms median: ${verdict(p.compare.median <= 3)}`);
    console.log(`  whole-registry copies                     ${p.compareCopies} in ${p.compareRuns} comparisons, ${p.buildCopies} in 200 changed builds   goal 0: ${verdict(p.compareCopies + p.buildCopies === 0)}`);
    console.log(`  one copy of the live registry (reference) ${kib(p.copyBytes)}`);
    console.log(`  retained evaluation, one changed input    ${kib(p.changedBytes)}   goal ≤ 64 KiB: ${verdict(p.changedBytes <= 64 * 1024)}`);
    console.log(`  retained evaluation, fresh build          ${kib(p.freshBytes)}   goal ≤ 64 KiB: ${verdict(p.freshBytes <= 64 * 1024)}`);
    console.log(`  all ${p.changes} changes in turn, page's thread (ref.)  ${perSecond(p.pageChange)}`);
    console.log(`  all ${p.changes} changes in turn, in a worker          ${perSecond(w.change)}   goal ≥ 20,000/s median: ${verdict(1000 / w.change.median >= 20000)}`);
    console.log(`  worker: model loaded in ${w.loadMs.toFixed(0)} ms; one change per message round trip ${(w.tripMs * 1000).toFixed(0)} µs`);
    console.log(`  CPU time in Node, same model: live full evaluation (ref.) ${cpu.live.toFixed(1)} µs; evaluateBuild ${cpu.fresh.toFixed(1)} µs;` +
      ` all changes in turn ${cpu.change.toFixed(1)} µs = ${Math.round(1e6 / cpu.change).toLocaleString('en')} /s of one core`);
    console.log(`  machine load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores (other work on the machine stretches the medians; the best windows show less of it)`);
  } finally {
    await context.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(e);
  process.exitCode = 1;
});
