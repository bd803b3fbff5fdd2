// Charts benchmark: the script time of each chart's redraw after a change, beside the redraw of the
// table it stands for, measured in the same run; and the bytes the charts add to the page (their
// scripts, style sheet and markup), raw and gzip-compressed, beside the whole page.
// Goal: median ≤ 8 ms script time for each chart's redraw. Each redraw runs synchronously in one
// call, timed with the page's clock around that call (the page's own drawChartIfShown and table
// functions are wrapped, so the redraw the page itself makes after the change is the one timed).
// Prints figures; checks that every timed redraw drew its chart.
'use strict';
const assert = require('node:assert/strict');
const os = require('os');
const zlib = require('zlib');
const fs = require('fs');
const path = require('path');
const { launchBrowser, openCalculator } = require('../tests/helpers/browser');
const { chooseCompareDungeon } = require('../tests/helpers/compare-tab');
const { STORAGE_KEY, PRESET_PREFIX } = require('../tests/helpers/saved-build');
const { assemblePage } = require('../tools/assemble-page');
const { collectBlocks, PAGE } = require('../tools/page-blocks');
const { LIVE, PRESET } = require('./sample-builds');

const WARMUP = 5;
const RUNS = Number(process.env.BENCH_RUNS) || 30;
const ENCHANTS = ['锋利Ⅶ', '锋利Ⅴ']; // the live weapon's enchant, flipped at every change

// Wraps the page's named functions so every call's script time is recorded under its name (and,
// for drawChartIfShown, the chart's name when the call drew).
async function wrapTimers(page) {
  await page.evaluate(() => {
    window.__times = {};
    const record = (key, ms) => (window.__times[key] = window.__times[key] || []).push(ms);
    const drawChart = window.drawChartIfShown;
    window.drawChartIfShown = (name) => {
      const t0 = performance.now();
      const drew = drawChart(name);
      if (drew) record(name, performance.now() - t0);
      return drew;
    };
    for (const fn of ['updateDamageTable', 'renderCompareTable']) {
      const original = window[fn];
      window[fn] = (...args) => {
        const t0 = performance.now();
        const out = original(...args);
        record(fn, performance.now() - t0);
        return out;
      };
    }
  });
}

const takeTimes = (page) => page.evaluate(() => {
  const times = window.__times;
  window.__times = {};
  return times;
});

// One change of the live build per run, each flushed and committed by the page as a player's
// choice is; the damage tab shows `view` meanwhile.
async function damageRuns(page, view) {
  await page.evaluate((v) => onChartViewChange('damage', v), view);
  for (let i = 0; i < WARMUP + RUNS; i++) {
    if (i === WARMUP) await takeTimes(page);
    await page.evaluate((enchant) => setInput('0_I8', enchant), ENCHANTS[(i + 1) % 2]);
    await page.waitForFunction(() => !hasPendingInput());
  }
  return takeTimes(page);
}

// One comparison per run of the live build (A) with a preset (B), B flipping between two presets.
async function compareRuns(page, view) {
  await page.evaluate((v) => onChartViewChange('compare', v), view);
  return page.evaluate(([warmup, runs]) => {
    for (let i = 0; i < warmup + runs; i++) {
      if (i === warmup) window.__times = {};
      document.getElementById('cmp-preset-b').value = i % 2 ? '2' : '1';
      runCompare();
    }
    const times = window.__times;
    window.__times = {};
    return times;
  }, [WARMUP, RUNS]);
}

// The page's bytes with and without the charts: their script files, style sheet and markup.
function pageBytes() {
  const page = assemblePage().toString('utf8').replace(/\r\n/g, '\n');
  const app = collectBlocks(['app'])[0];
  const pieces = app.parts.filter((p) => p.file.startsWith('page/app/92-charts/')).map((p) => p.text);
  pieces.push(fs.readFileSync(path.join(PAGE, 'style', '92-charts.css'), 'utf8'));
  pieces.push(...page.match(/<div class="view-switch"[\s\S]*?<\/div>\n|<div id="damage-chart" hidden><\/div>|<div id="compare-charts" hidden>.*?<\/div><\/div>/g));
  let without = page;
  for (const piece of pieces) {
    assert.ok(without.includes(piece.replace(/\r\n/g, '\n')), 'a chart piece is in the page as written');
    without = without.replace(piece.replace(/\r\n/g, '\n'), '');
  }
  const gz = (text) => zlib.gzipSync(Buffer.from(text, 'utf8'), { level: 9 }).length;
  return { page: Buffer.byteLength(page), without: Buffer.byteLength(without), gzPage: gz(page), gzWithout: gz(without), pieces: pieces.length };
}

async function main() {
  const browser = await launchBrowser();
  try {
    const page = await openCalculator(browser.context, {
      storage: {
        [STORAGE_KEY]: JSON.stringify(LIVE), [PRESET_PREFIX + '1']: JSON.stringify(PRESET),
        [PRESET_PREFIX + '2']: JSON.stringify({ ...LIVE, '0_K19': '已触发' }), damageClass: '全部',
      },
    });
    await page.evaluate(() => {
      switchTab('damage');
      const world = document.getElementById('sel_dungeon_world');
      world.value = '尼伯龙根';
      onWorldChange();
      const dungeon = document.getElementById('sel_dungeon_name');
      dungeon.value = '海拉';
      onDungeonChange();
    });
    await page.waitForFunction(() => !hasPendingInput());
    await wrapTimers(page);
    const damageChart = await damageRuns(page, 'chart');
    const bars = await page.evaluate(() => document.querySelectorAll('#damage-chart .chart-row').length);
    const damageTable = await damageRuns(page, 'table');

    await chooseCompareDungeon(page, '尼伯龙根', '海拉');
    await page.evaluate(() => {
      document.getElementById('cmp-preset-a').value = '';
    });
    await page.waitForTimeout(300); // the dungeon change's own delayed comparison has run
    const compareCharts = await compareRuns(page, 'chart');
    const changeBars = await page.evaluate(() => document.querySelectorAll('#compare-chart .chart-row').length);
    const compareTables = await compareRuns(page, 'table');

    for (const [what, list] of [['damage chart', damageChart.damage], ['change chart', compareCharts.compare],
      ['attribute chart', compareCharts['compare-stats']], ['damage table', damageTable.updateDamageTable],
      ['comparison tables', compareTables.renderCompareTable]]) {
      assert.ok(list && list.length >= RUNS, `${what}: drawn after every change (${list ? list.length : 0} of ${RUNS})`);
    }
    assert.ok(!damageTable.damage, 'the damage chart is not drawn while the table shows');
    assert.ok(bars > 20 && changeBars > 5, 'the timed charts have bars');

    const median = (list) => list.slice().sort((a, b) => a - b)[Math.floor(list.length / 2)];
    const ms = (v) => v.toFixed(2).padStart(7) + ' ms';
    const line = (label, list, reference) => console.log(`  ${label.padEnd(38)} median ${ms(median(list))}  max ${ms(Math.max(...list))}` +
      (reference ? `   reference: ${reference[0]} median ${ms(median(reference[1]))}` : ''));
    console.log(`charts benchmark, ${RUNS} changes after ${WARMUP} warm-up changes, each chart redrawn by the page after the change`);
    line(`damage chart (${bars} bars, class 全部)`, damageChart.damage, ['damage table', damageTable.updateDamageTable]);
    line(`comparison change chart (${changeBars} bars)`, compareCharts.compare, ['comparison tables', compareTables.renderCompareTable]);
    line('comparison attribute chart (15 pairs)', compareCharts['compare-stats'], ['comparison tables', compareTables.renderCompareTable]);
    const worst = Math.max(median(damageChart.damage), median(compareCharts.compare), median(compareCharts['compare-stats']));
    console.log(`  machine load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores`);
    console.log(`  goal ≤ 8 ms median script time per chart: ${worst <= 8 ? 'met' : 'NOT met'}`);

    const bytes = pageBytes();
    const kb = (n) => (n / 1024).toFixed(1).padStart(7) + ' KB';
    console.log(`bytes the charts add to the page (${bytes.pieces} pieces: scripts, style sheet, markup)`);
    console.log(`  raw   ${kb(bytes.page - bytes.without)}   reference: the whole page ${kb(bytes.page)}`);
    console.log(`  gzip  ${kb(bytes.gzPage - bytes.gzWithout)}   reference: the whole page ${kb(bytes.gzPage)}`);
  } finally {
    await browser.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exitCode = 1;
});
