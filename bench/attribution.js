// Attribution and build-card benchmark: each figure beside its reference, measured in the same run.
//   explaining one number (a focus, a skill, an attribute) for 2 … 10 changed parts, every part
//   evaluated (2^n incremental evaluations), median over pairs  goal ≤ 50 ms at 10 parts
//     reference: one fresh evaluation of a build, and one incremental change of it (Node)
//   drawing the build card (content and canvas, as the window shows it)  goal ≤ 200 ms
//   encoding it as PNG (once, when it is first saved or copied)
//   reading a pasted card (decode, scale, QR, code checks)       goal ≤ 300 ms
//     reference: one fresh evaluation of the live build (Chromium)
// On a machine shared with other work the load average is printed beside the figures.
'use strict';
const os = require('os');
const { launchBrowser, openCalculator } = require('../tests/helpers/browser');
const { STORAGE_KEY } = require('../tests/helpers/saved-build');
const { attributionModel, pairWithParts, TARGET } = require('../tests/helpers/attribution-pairs');
const { seededRandom } = require('../tests/helpers/seeded-random');
const { median, timed } = require('./stats');
const { LIVE } = require('./sample-builds');

const PAIRS = Number(process.env.BENCH_PAIRS) || 5;
const CARD_RUNS = Number(process.env.BENCH_RUNS) || 10;
const MEASURES = ['bossSkill', '1_D4', '0_C4'];

const ms = (value) => value.toFixed(2).padStart(8) + ' ms';

function modelFigures() {
  const ctx = attributionModel();
  const random = seededRandom(7);
  // References: a fresh evaluation and one incremental change of it.
  const [a, b] = pairWithParts(ctx, random, 1);
  const fresh = [];
  const change = [];
  for (let i = 0; i < 40; i++) {
    let evaluated = null;
    fresh.push(timed(() => { evaluated = ctx.evaluateBuildRecord(a, TARGET); }));
    change.push(timed(() => ctx.evaluateBuildChange(evaluated, { cells: [['0_E3', i % 2 ? '锋利Ⅸ' : '']] })));
  }
  console.log(`reference: one fresh build evaluation ${ms(median(fresh))}, one incremental change ${ms(median(change))}`);
  ctx.explainRecordDifference(a, b, 'bossSkill', { target: TARGET, keepIdle: true }); // warm up
  for (const parts of [2, 4, 6, 8, 10]) {
    const times = [];
    let evaluations = 0;
    for (let p = 0; p < PAIRS; p++) {
      const [x, y] = pairWithParts(ctx, random, parts);
      for (const measure of MEASURES) {
        let result = null;
        times.push(timed(() => { result = ctx.explainRecordDifference(x, y, measure, { target: TARGET, keepIdle: true }); }));
        evaluations = Math.max(evaluations, result.evaluations);
      }
    }
    const goal = parts === 10 ? '  (goal ≤ 50 ms)' : '';
    console.log(`explaining one number, ${String(parts).padStart(2)} changed parts (${evaluations} evaluations): median ${ms(median(times))}, ` +
      `worst ${ms(Math.max(...times))}${goal}`);
  }
}

async function cardFigures() {
  const browser = await launchBrowser();
  try {
    const page = await openCalculator(browser.context, { storage: { [STORAGE_KEY]: JSON.stringify(LIVE) } });
    await page.waitForTimeout(500);
    const out = await page.evaluate(async (runs) => {
      const figures = { reference: [], draw: [], png: [], read: [] };
      let found = null;
      for (let i = 0; i < runs; i++) {
        let t0 = performance.now();
        evaluateLiveBuild();
        figures.reference.push(performance.now() - t0);
        t0 = performance.now();
        const canvas = drawBuildCard(buildCardContent());
        figures.draw.push(performance.now() - t0);
        t0 = performance.now();
        const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
        figures.png.push(performance.now() - t0);
        const file = new File([blob], 'card.png', { type: 'image/png' });
        t0 = performance.now();
        found = await readBuildCard(file);
        figures.read.push(performance.now() - t0);
      }
      const mid = (list) => list.slice().sort((a, b) => a - b)[list.length >> 1];
      return { reference: mid(figures.reference), draw: mid(figures.draw), png: mid(figures.png), read: mid(figures.read),
        ok: found.ok && found.code === buildCode() };
    }, CARD_RUNS);
    console.log(`reference: one fresh evaluation of the live build in Chromium ${ms(out.reference)}`);
    console.log(`drawing the build card (content, canvas):     median ${ms(out.draw)}  (goal ≤ 200 ms)`);
    console.log(`encoding it as PNG (first save or copy):     median ${ms(out.png)}`);
    console.log(`reading a pasted card back to its code:       median ${ms(out.read)}  (goal ≤ 300 ms)` +
      (out.ok ? '' : '  — the card did NOT read back as its code'));
  } finally {
    await browser.close();
  }
}

(async () => {
  console.log(`load average ${os.loadavg().map((l) => l.toFixed(1)).join(' ')} on ${os.cpus().length} cores`);
  modelFigures();
  await cardFigures();
})();
