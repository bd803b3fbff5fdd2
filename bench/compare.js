// Comparison benchmark in headless Chromium: script time of one comparison (two sides, each a build
// evaluated beside the live one, then the two tables rendered), and of its parts.
// Goal: median ≤ 20 ms script time for the whole comparison. Each comparison runs synchronously in
// one call, so its script time is measured with the page's clock around the call; on a busy machine
// the median carries the wait for a core, so the minimum and the load average are printed beside it.
// Prints figures; checks the result it times.
'use strict';
const assert = require('node:assert/strict');
const os = require('os');
const { launchBrowser, openCalculator } = require('../tests/helpers/browser');
const { chooseCompareDungeon } = require('../tests/helpers/compare-tab');
const { STORAGE_KEY, PRESET_PREFIX } = require('../tests/helpers/saved-build');
const { LIVE, PRESET } = require('./sample-builds');

const WARMUP = 5;
const RUNS = Number(process.env.BENCH_RUNS) || 40;

async function main() {
  const browser = await launchBrowser();
  try {
    const page = await openCalculator(browser.context, {
      storage: { [STORAGE_KEY]: JSON.stringify(LIVE), [PRESET_PREFIX + '1']: JSON.stringify(PRESET) },
    });
    await chooseCompareDungeon(page, '尼伯龙根', '海拉');
    await page.evaluate(() => {
      document.getElementById('cmp-preset-a').value = '';
      document.getElementById('cmp-preset-b').value = '1';
    });
    await page.waitForTimeout(300); // the dungeon change's own delayed comparison has run
    const result = await page.evaluate(([warmup, runs]) => {
      const median = (list) => list.slice().sort((a, b) => a - b)[Math.floor(list.length / 2)];
      const time = (fn) => {
        const t0 = performance.now();
        fn();
        return performance.now() - t0;
      };
      const before = JSON.stringify(Array.from(reg.cells));
      const stateA = collectCurrentState();
      const stateB = resolveCompareState('1', 'B');
      const whole = [];
      const merged = [];
      const render = [];
      const full = [];
      for (let i = 0; i < warmup + runs; i++) {
        const t = time(runCompare);
        let snapA;
        let snapB;
        const m = time(() => { snapA = evaluateMerged(stateA); snapB = evaluateMerged(stateB); });
        const r = time(() => renderCompareTable(compareSnapshots(snapA, snapB), '当前配置', '预设1', renderStatCompare(snapA, snapB)));
        const f = time(evaluateAllFull);
        if (i >= warmup) {
          whole.push(t);
          merged.push(m);
          render.push(r);
          full.push(f);
        }
      }
      return {
        whole: median(whole), wholeMin: Math.min(...whole), wholeMax: Math.max(...whole),
        merged: median(merged), render: median(render), full: median(full),
        rows: document.querySelectorAll('#compare-result table.compare-table')[0].querySelectorAll('tbody tr').length,
        changes: Array.from(document.querySelectorAll('#compare-result td:last-child.diff-positive'), (td) => td.textContent),
        unchanged: JSON.stringify(Array.from(reg.cells)) === before,
        cells: reg.cells.size,
      };
    }, [WARMUP, RUNS]);
    assert.ok(result.unchanged, 'the live registry is unchanged after the runs');
    assert.ok(result.rows > 20, 'the timed comparison lists damage rows');
    assert.ok(result.changes.length > 0 && result.changes.every((c) => c.endsWith('%')));

    const ms = (v) => v.toFixed(2).padStart(8) + ' ms';
    console.log(`comparison benchmark, ${RUNS} runs after ${WARMUP} warm-up runs, registry of ${result.cells} cells`);
    console.log(`  runCompare (2 build evaluations + rendering) median ${ms(result.whole)}  min ${ms(result.wholeMin)}  max ${ms(result.wholeMax)}`);
    console.log(`  two sides evaluated (evaluateMerged)         median ${ms(result.merged)}`);
    console.log(`  rows and rendering                           median ${ms(result.render)}`);
    console.log(`  one plain full evaluation (reference)        median ${ms(result.full)}`);
    console.log(`  machine load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores`);
    console.log(`  goal ≤ 20 ms median: ${result.whole <= 20 ? 'met' : 'NOT met'}`);
  } finally {
    await browser.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exitCode = 1;
});
