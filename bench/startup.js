#!/usr/bin/env node
// Start-up of the page in headless Chromium, side by side in one run: navigation start → first
// painted frame of the calculator (fresh storage and with a saved build), checked to be interactive
// at that frame, against the static skeleton (the same document with every script inert, visible
// at once) and a static page of the same size. Goal: the calculator's first frame ≤ 1.2× the
// skeleton's. Then the evaluations and redraws run before the page is shown (goal with a saved
// build: one of each), and where the time goes, from traced loads.
// Usage: node bench/startup.js [loads per variant, default 7] [--earlier PAGE.html]
//   --earlier: an assembled page of an earlier version, timed in the same run beside this one.
// Prints figures; checks only that what it timed did its work.
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const { median } = require('./stats');
const { launchBrowser } = require('../tests/helpers/browser');
const { assemblePage } = require('../tools/assemble-page');
const { startRecording, scriptBlockLines, traceBreakdown, functionTimes } = require('./startup-trace');

const ARGS = process.argv.slice(2);
const EARLIER_PAGE = ARGS.includes('--earlier') ? path.resolve(ARGS[ARGS.indexOf('--earlier') + 1]) : null;
const LOADS = Math.max(5, Number(ARGS.find((a) => /^\d+$/.test(a))) || 7);
const TRACED_LOADS = 3;
const STORAGE_KEY = 'brimle_calc_v107';
const GOAL_RATIO = 1.2;
const FAKE_CLOCK_START = Date.UTC(2026, 0, 1);

// Page functions whose time the traced loads report (callees included), in start-up order.
const NAMED_STEPS = [
  ['init', 'registry fill from INITIAL_VALUES'],
  ['_fillRegistryAtLoad', 'registry fill'],
  ['syncEquipmentToLookupTables', 'equipment catalogue into the tables'],
  ['buildVlookupCache', 'lookup index over LOOKUP_TABLES'],
  ['_indexTablesAtLoad', 'lookup index'],
  ['buildDependencyGraph', 'dependency graph (read sets)'],
  ['buildInitialValuesIndex', 'column index over INITIAL_VALUES'],
  ['initTheme', 'saved theme (first storage read)'],
  ['initStarfield', 'starfield at load'],
  ['setUp', 'starfield set-up'],
  ['onPageReady', 'start-up handler'],
  ['populateDropdowns', '  basic tab controls'],
  ['buildEquipmentDropdowns', '    equipment row'],
  ['buildSpiritDropdowns', '    spirit row'],
  ['buildBuffDropdowns', '    buff row'],
  ['buildRingDropdowns', '    ring row'],
  ['buildStatCards', '    result cards'],
  ['buildPetGrid', '    pet grid'],
  ['initCs', '  floating-panel buttons'],
  ['initDungeonSelectors', '  damage tab selects'],
  ['updatePetBonuses', '  pet bonuses'],
  ['evaluateAllFull', '  full evaluations'],
  ['updateDisplay', '  redraws'],
  ['loadCalcState', '  saved-build restore'],
  ['_flushInput', 'start-value batch'],
  ['drawStarfieldFrame', 'starfield frames'],
];
// Functions counted before the page is shown.
const COUNTED = ['evaluateAllFull', 'evaluateAllDirtyMulti', 'updateDisplay'];

const ms = (v) => (v === undefined ? '-' : v.toFixed(1)).padStart(8) + ' ms';

// The three documents: the calculator, its skeleton with every script inert and the body shown at
// once, and a static page of the calculator's size (one line of text and a comment).
function writeVariants(dir) {
  const html = assemblePage().toString('utf8');
  const skeleton = html
    .replace(/<script(?=[\s>])/g, '<script type="text/plain"')
    .replace('</head>', '<style>body{opacity:1!important;transition:none!important}</style></head>');
  const head = '\ufeff<!DOCTYPE html><html lang="zh-CN"><head><meta charset="UTF-8"><title>砾晶计算器</title></head><body><p>砾晶计算器</p><!--';
  const tail = '--></body></html>';
  const filler = Buffer.byteLength(html) - Buffer.byteLength(head + tail);
  const equal = head + 'x'.repeat(Math.max(0, filler)) + tail;
  const files = {};
  const documents = { app: html, skeleton, equal };
  if (EARLIER_PAGE) documents.earlier = fs.readFileSync(EARLIER_PAGE, 'utf8');
  for (const [name, text] of Object.entries(documents)) {
    files[name] = path.join(dir, name + '.html');
    fs.writeFileSync(files[name], text);
  }
  return { files, html, earlierHtml: documents.earlier };
}

// Before the page's scripts: the local storage to start with, the root marked as drawn in software
// when asked (as the launcher marks it), the paint entries, and the moment start-up sets the body's
// opacity (with the number of controls built by then).
function instrumentLoad({ storage, software }) {
  if (location.protocol !== 'file:') return;
  if (software) {
    // At document start the root element may not exist yet: mark it as soon as it is inserted.
    const mark = () => document.documentElement && document.documentElement.setAttribute('data-render', 'software');
    if (!mark()) {
      new MutationObserver((_, observer) => {
        if (document.documentElement) {
          mark();
          observer.disconnect();
        }
      }).observe(document, { childList: true });
    }
  }
  if (storage) {
    localStorage.clear();
    for (const [k, v] of Object.entries(storage)) localStorage.setItem(k, v);
  }
  window.__paints = {};
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.__paints[e.name] = e.startTime;
  }).observe({ type: 'paint', buffered: true });
  new MutationObserver((_, observer) => {
    if (document.body && document.body.style.opacity === '1') {
      window.__shownAt = performance.now();
      window.__controlsAtShown = document.querySelectorAll('select, input').length;
      observer.disconnect();
    }
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ['style'] });
}

async function timedLoad(context, file, storage, software) {
  const page = await context.newPage();
  try {
    await page.addInitScript(instrumentLoad, { storage, software });
    await page.goto(pathToFileURL(file).href);
    await page
      .waitForFunction(() => window.__paints && window.__paints['first-contentful-paint'] > 0, null, { timeout: 30000 })
      .catch(async (e) => {
        const state = await page.evaluate(() => ({ paints: window.__paints, shownAt: window.__shownAt }));
        throw new Error(`no first contentful paint of ${path.basename(file)}: ${JSON.stringify(state)} (${e.message})`);
      });
    return await page.evaluate(() => ({
      firstFrame: window.__paints['first-contentful-paint'],
      shownAt: window.__shownAt,
      controls: window.__controlsAtShown,
    }));
  } finally {
    await page.close();
  }
}

// A saved build with every basic-tab select chosen (the second or third entry, cascades followed),
// a few pets ticked and the armour blessed: what the auto-save writes for it.
async function makeSavedBuild(context, file) {
  const page = await context.newPage();
  try {
    await page.addInitScript(instrumentLoad, { storage: {} });
    await page.goto(pathToFileURL(file).href);
    await page.waitForFunction(() => window.__shownAt > 0);
    await page.evaluate(async () => {
      const pause = (t) => new Promise((resolve) => setTimeout(resolve, t));
      for (let i = 0; ; i++) {
        const selects = Array.from(document.querySelectorAll('#tab-basic select'));
        if (i >= selects.length) break;
        const sel = selects[i];
        const values = Array.from(sel.options, (o) => o.value).filter(Boolean);
        if (!values.length) continue;
        sel.value = values[Math.min(1, values.length - 1)];
        sel.dispatchEvent(new Event('change', { bubbles: true }));
        await pause(0);
      }
      for (const box of Array.from(document.querySelectorAll('#pet-grid input[type=checkbox]')).slice(0, 6)) box.click();
      for (const box of document.querySelectorAll('#equipment-row input[type=checkbox]')) if (!box.disabled) box.click();
      await pause(800); // the input batch and the auto-save after it
    });
    const text = await page.evaluate((key) => localStorage.getItem(key), STORAGE_KEY);
    assert.ok(text && Object.keys(JSON.parse(text)).length > 20, 'the saved build holds the chosen cells');
    return text;
  } finally {
    await page.close();
  }
}

// Calls of COUNTED functions from navigation until the page is shown, under a paused fake clock
// (so the start-value batch, 50 ms later, has not run yet). The clock stays with the browser
// context, so these loads come last.
let clockInstalled = false;
async function countedCalls(context, file, storage) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  try {
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.startPreciseCoverage', { callCount: true, detailed: false });
    if (!clockInstalled) {
      await page.clock.install({ time: FAKE_CLOCK_START });
      await page.clock.pauseAt(FAKE_CLOCK_START + 1000);
      clockInstalled = true;
    }
    await page.addInitScript(instrumentLoad, { storage });
    await page.goto(pathToFileURL(file).href);
    await page.waitForFunction(() => window.__shownAt !== undefined);
    const { result } = await cdp.send('Profiler.takePreciseCoverage');
    const counts = Object.fromEntries(COUNTED.map((n) => [n, 0]));
    for (const script of result) {
      if (!script.url.startsWith('file:')) continue;
      for (const f of script.functions) if (f.functionName in counts) counts[f.functionName] += f.ranges[0].count;
    }
    return counts;
  } finally {
    await cdp.detach();
    await page.close();
  }
}

async function tracedLoad(context, file, storage, blocks) {
  const page = await context.newPage();
  try {
    await page.addInitScript(instrumentLoad, { storage });
    const recording = await startRecording(context, page);
    await page.goto(pathToFileURL(file).href);
    await page.waitForFunction(() => window.__paints && window.__paints['first-contentful-paint'] > 0, null, { timeout: 30000 });
    await page.waitForTimeout(300);
    const { events, profile } = await recording.finish();
    const breakdown = traceBreakdown(events, pathToFileURL(file).href, blocks);
    breakdown.functions = functionTimes(profile, NAMED_STEPS.map(([name]) => name), breakdown.fcpTs);
    return breakdown;
  } finally {
    await page.close();
  }
}

function medianOf(runs, pick) {
  const values = runs.map(pick).filter((v) => v !== undefined && !Number.isNaN(v));
  return values.length ? median(values) : undefined;
}

// One column per set of traced loads ([title, runs]), each the median of its loads.
function printBreakdown(columns) {
  const row = (label, pick, count) => {
    const cells = columns.map(([, runs]) => ms(medianOf(runs, pick)) + (count ? ` (${String(medianOf(runs, count)).padStart(2)})` : '     '));
    console.log(`  ${label.padEnd(40)}${cells.join('   ')}`);
  };
  const blockNames = [...new Set(columns.flatMap(([, runs]) => runs.flatMap((r) => [...r.blocks.keys()])))];
  console.log(`\nwhere the time goes before the first painted frame (median of ${columns[0][1].length} traced loads each, fresh storage;`);
  console.log(`(n) counts passes or frames)              ${columns.map(([title]) => title.padStart(16).padEnd(21)).join('')}`);
  row('first painted frame (traced)', (r) => r.firstFrame);
  row('document parsed (DOMContentLoaded)', (r) => r.parsed);
  row('HTML parsing', (r) => r.parse);
  row('style sheet parsing', (r) => r.styleSheets);
  for (const name of blockNames) {
    row(`script ${name}: compile`, (r) => (r.blocks.get(name) || {}).compile);
    row(`script ${name}: run`, (r) => (r.blocks.get(name) || {}).run);
  }
  row('DOMContentLoaded handler', (r) => r.handler);
  row('timers (scripts)', (r) => r.timers);
  row('animation frames (scripts)', (r) => r.animationFrames);
  row('style recalculation', (r) => r.style.ms, (r) => r.style.count);
  row('layout', (r) => r.layout.ms, (r) => r.layout.count);
  row('pre-paint and paint', (r) => r.paint.ms, (r) => r.paint.count);
  row('commit to the compositor', (r) => r.commit);
  row('garbage collection', (r) => r.gc);
  row('raster (worker threads)', (r) => r.raster);
  row('display compositor (GPU process)', (r) => r.display.ms, (r) => r.display.count);
  console.log('  page functions (sampled, callees included):');
  for (const [name, label] of NAMED_STEPS) {
    const values = columns.map(([, runs]) => medianOf(runs, (r) => r.functions[name]));
    if (values.some((v) => v)) console.log(`    ${label.padEnd(38)}${values.map((v) => ms(v || undefined) + '     ').join('   ')}`);
  }
}

async function main() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'brimle-startup-'));
  const browser = await launchBrowser();
  try {
    const { files, html, earlierHtml } = writeVariants(dir);
    const saved = { [STORAGE_KEY]: await makeSavedBuild(browser.context, files.app) };
    // The calculator's rows first (each set beside the skeleton), then the references.
    const loads = [
      { label: 'calculator, fresh storage', file: files.app, storage: {} },
      { label: 'calculator, saved build', file: files.app, storage: saved },
      { label: 'calculator, software look', file: files.app, storage: {}, software: true },
    ];
    if (files.earlier) {
      loads.push({ label: 'earlier page, fresh storage', file: files.earlier, storage: {} });
      loads.push({ label: 'earlier page, saved build', file: files.earlier, storage: saved });
    }
    for (const load of loads) load.calculator = true;
    const skeletonLoad = { label: 'static skeleton (scripts inert)', file: files.skeleton, storage: {} };
    loads.push(skeletonLoad);
    loads.push({ label: 'static skeleton, software look', file: files.skeleton, storage: {}, software: true });
    loads.push({ label: 'static page of equal size', file: files.equal, storage: {} });
    const results = new Map(loads.map((load) => [load, []]));
    // One warm-up round, then the variants in turn, so a busy moment of the machine hits them alike.
    for (let round = 0; round <= LOADS; round++) {
      for (const load of loads) {
        const r = await timedLoad(browser.context, load.file, load.storage, load.software);
        if (round > 0) results.get(load).push(r);
      }
    }
    for (const load of loads.filter((l) => l.calculator)) {
      for (const r of results.get(load)) {
        assert.ok(r.shownAt > 0 && r.shownAt <= r.firstFrame, 'start-up had ended when the first frame was painted');
        assert.ok(r.controls > 50, 'the controls were built before the page was shown');
      }
    }
    const skeleton = median(results.get(skeletonLoad).map((r) => r.firstFrame));
    console.log(`start-up benchmark (headless Chromium, median of ${LOADS} loads each, interleaved)`);
    console.log('                                     first painted frame            start-up handler done');
    for (const load of loads) {
      const runs = results.get(load);
      const frame = median(runs.map((r) => r.firstFrame));
      const ratio = load.calculator ? `${(frame / skeleton).toFixed(2)}× skeleton, goal ≤ ${GOAL_RATIO}×` : '';
      const shown = load.calculator ? ms(median(runs.map((r) => r.shownAt))) : '';
      console.log(`  ${load.label.padEnd(34)}${ms(frame)}  ${ratio.padEnd(27)}${shown}`);
    }

    const pages = [['calculator', files.app, scriptBlockLines(html)]];
    if (files.earlier) pages.push(['earlier page', files.earlier, scriptBlockLines(earlierHtml)]);
    const traced = new Map([...pages.map(([title]) => [title, []]), ['static skeleton', []]]);
    for (let i = 0; i < TRACED_LOADS; i++) {
      for (const [title, file, blocks] of pages) traced.get(title).push(await tracedLoad(browser.context, file, {}, blocks));
      traced.get('static skeleton').push(await tracedLoad(browser.context, files.skeleton, {}, []));
    }
    printBreakdown([...traced]);

    console.log('');
    for (const [title, file] of pages) {
      for (const [label, storage] of [['fresh storage', {}], ['saved build', saved]]) {
        const c = await countedCalls(browser.context, file, storage);
        console.log(
          `  ${title}, before shown, ${label.padEnd(14)}: full evaluations ${c.evaluateAllFull}, dirty ${c.evaluateAllDirtyMulti}, ` +
            `redraws ${c.updateDisplay}` + (label === 'saved build' ? '   (goal: 1 full evaluation, 1 redraw)' : '')
        );
      }
    }
  } finally {
    await browser.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
