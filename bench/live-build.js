// Live-build benchmark: what one change of the live build costs, each figure beside its reference
// measured in the same run.
//   Node, real model:
//     full evaluation of the live build (every formula once, dependency order)
//                                        vs the straight-line floor of the formulas    goal ≤ 3 ×
//     the engine's full evaluation (passes in registration order) beside both
//     one input changed: formulas run, and the most runs of any one formula       goal: each once
//   Chromium, the page's own handlers:
//     a control change: formulas run, most runs of one formula, result redraws     goal: once, 1
//     a preset applied, clear-all: evaluations of the whole build                   goal 1
// Prints figures; checks that the live evaluation gives the full evaluation's values.
'use strict';
const assert = require('node:assert/strict');
const { median, timed } = require('./stats');
const { loadPage } = require('../tests/helpers/page-context');
const { inputPoolsFromGraph } = require('../tests/helpers/dirty-full-property');
const { launchBrowser, openCalculator } = require('../tests/helpers/browser');
const { STORAGE_KEY, PRESET_PREFIX } = require('../tests/helpers/saved-build');
const { LIVE, PRESET } = require('./sample-builds');

const QUIET = { log() {}, info() {}, warn() {}, error() {} };
const stored = (v) => (v === undefined || v === null || Number.isNaN(v) ? 0 : v);

// Counts the runs of each formula while `body` runs: Map id → runs.
function countRuns(formulas, body) {
  const originals = formulas.map((f) => f.eval);
  const runs = new Map();
  formulas.forEach((f, i) => (f.eval = (r) => (runs.set(f.id, (runs.get(f.id) || 0) + 1), originals[i](r))));
  try {
    body();
  } finally {
    formulas.forEach((f, i) => (f.eval = originals[i]));
  }
  return runs;
}

function nodeFigures(rounds) {
  const ctx = loadPage({ console: QUIET });
  const reg = ctx.reg;
  const formulaIds = ctx.ALL_FORMULAS.map((f) => f.id);
  const inputs = inputPoolsFromGraph(ctx);
  const inputIds = Object.keys(inputs);
  ctx.evaluateAllFull();
  const settled = new Map(reg.cells);
  const order = ctx.run('_formulaOrder().formulas');
  const floorPass = () => {
    for (let i = 0; i < order.length; i++) reg.set(order[i].id, stored(order[i].eval(reg)));
  };
  const clearFormulaCells = () => formulaIds.forEach((id) => reg.cells.set(id, undefined));
  clearFormulaCells();
  ctx.evaluateInDependencyOrder(null);
  for (const id of formulaIds) assert.ok(Object.is(reg.get(id), settled.get(id)), `live value of ${id}`);

  // Rounds interleave the measurements, so load from other work hits them alike.
  const times = { floor: [], live: [], engine: [] };
  for (let i = 0; i < rounds; i++) {
    clearFormulaCells();
    times.floor.push(timed(floorPass));
    clearFormulaCells();
    times.live.push(timed(() => ctx.evaluateInDependencyOrder(null)));
    clearFormulaCells();
    times.engine.push(timed(() => ctx.evaluateAllFull()));
  }
  const ratio = (a) => median(times[a].map((t, i) => t / times.floor[i]));

  // One input at a time, every input cell and value: runs of the live walk and of the dirty passes.
  ctx.evaluateAllFull();
  let liveRuns = 0;
  let liveMost = 0;
  let dirtyRuns = 0;
  let dirtyMost = 0;
  let changes = 0;
  for (const id of inputIds) {
    for (const value of inputs[id].slice(0, 3)) {
      const before = reg.get(id);
      reg.set(id, value);
      const live = countRuns(ctx.ALL_FORMULAS, () => ctx.evaluateInDependencyOrder([id]));
      reg.set(id, before);
      ctx.evaluateInDependencyOrder([id]);
      reg.set(id, value);
      const dirty = countRuns(ctx.ALL_FORMULAS, () => ctx.evaluateAllDirtyMulti([id]));
      reg.set(id, before);
      ctx.evaluateAllDirtyMulti([id]);
      for (const n of live.values()) (liveRuns += n), (liveMost = Math.max(liveMost, n));
      for (const n of dirty.values()) (dirtyRuns += n), (dirtyMost = Math.max(dirtyMost, n));
      changes++;
    }
  }
  const us = (t) => `${(t * 1000).toFixed(1)} µs`;
  console.log(`Node, real model: ${formulaIds.length} formulas, ${rounds} rounds`);
  console.log(`  straight-line floor (reference)              ${us(median(times.floor))}`);
  console.log(`  live full evaluation (dependency order)      ${us(median(times.live))}  = ${ratio('live').toFixed(2)} × floor (goal ≤ 3)`);
  console.log(`  engine full evaluation (passes)              ${us(median(times.engine))}  = ${ratio('engine').toFixed(2)} × floor`);
  console.log(`  one input, ${changes} changes: live walk ${(liveRuns / changes).toFixed(1)} formulas per change, most runs of one formula ${liveMost}`);
  console.log(`                 reference, dirty passes ${(dirtyRuns / changes).toFixed(1)} formulas per change, most runs of one formula ${dirtyMost}`);
}

// Runs in the page: formula runs, redraws and whole-build evaluations of the page's own actions.
function pageFigures() {
  const counts = { runs: new Map(), redraws: 0, whole: 0, passes: 0 };
  const originals = ALL_FORMULAS.map((f) => f.eval);
  // Runs over the live registry only: the damage tab and the what-if evaluate builds of their own.
  ALL_FORMULAS.forEach((f, i) => (f.eval = (r) => (r === reg && counts.runs.set(f.id, (counts.runs.get(f.id) || 0) + 1), originals[i](r))));
  const redraw = updateDisplay;
  updateDisplay = () => (counts.redraws++, redraw());
  const inOrder = evaluateInDependencyOrder;
  evaluateInDependencyOrder = (ids, r) => (ids === null && (!r || r === reg) && counts.whole++, inOrder(ids, r));
  const full = evaluateAllFull;
  evaluateAllFull = (r) => ((!r || r === reg) && counts.passes++, full(r));
  const measure = (what, action) => {
    counts.runs.clear();
    counts.redraws = counts.whole = counts.passes = 0;
    action();
    _flushInput();
    const runs = Array.from(counts.runs.values());
    return { what, formulas: runs.length, most: Math.max(0, ...runs), redraws: counts.redraws, whole: counts.whole + counts.passes };
  };
  const choose = (id, value) => () => {
    const el = document.getElementById(id);
    el.value = value;
    el.dispatchEvent(new Event('change', { bubbles: true }));
  };
  const rows = [
    measure('control change (物理buff)', choose('sel_E3', '锋利Ⅳ')),
    measure('control change (攻击等级)', choose('sel_E2', Array.from(document.getElementById('sel_E2').options).pop().value)),
    measure('preset applied', () => applyPreset(1)),
    measure('clear-all', () => clearAllSelections()),
  ];
  ALL_FORMULAS.forEach((f, i) => (f.eval = originals[i]));
  return rows;
}

async function browserFigures() {
  const browser = await launchBrowser();
  try {
    const page = await openCalculator(browser.context, {
      storage: { [STORAGE_KEY]: JSON.stringify(LIVE), [PRESET_PREFIX + '1']: JSON.stringify(PRESET) },
    });
    await page.waitForTimeout(400);
    const rows = await page.evaluate(pageFigures);
    const formulas = await page.evaluate(() => ALL_FORMULAS.length);
    console.log(`Chromium, the page's handlers (${formulas} formulas):`);
    for (const r of rows) {
      console.log(`  ${r.what.padEnd(26)} formulas run ${String(r.formulas).padStart(3)}, most runs of one ${r.most}, ` +
        `redraws ${r.redraws}, whole-build evaluations ${r.whole}`);
    }
  } finally {
    await browser.close();
  }
}

(async () => {
  nodeFigures(Number(process.argv[2]) || 200);
  await browserFigures();
})();
