// Undo/redo and build-code benchmark in headless Chromium: each figure beside its reference,
// measured in the same run on the same page.
//   an undo, a redo (median)                        vs  applying a preset (the same two builds)  goal ≤ 1.5 ×
//   a step recorded after a change (snapshot)     vs  applying a preset                        goal ≤ 0.1 ×
//   buildCode() and decoding a code                vs  the saved record as JSON and back        goal ≤ 1 ms
//   code length of the live build and of a full build                                          goal ≤ 200
// Checks what it times: each undo and redo lands on the build it should.
'use strict';
const assert = require('node:assert/strict');
const os = require('os');
const { launchBrowser, openCalculator } = require('../tests/helpers/browser');
const { STORAGE_KEY, PRESET_PREFIX } = require('../tests/helpers/saved-build');
const { LIVE, PRESET } = require('./sample-builds');

const RUNS = Number(process.env.BENCH_RUNS) || 40;

// Runs in the page: the figures.
function pageFigures(runs) {
  const median = (list) => list.slice().sort((a, b) => a - b)[Math.floor(list.length / 2)];
  const timed = (body) => {
    const start = performance.now();
    body();
    return performance.now() - start;
  };
  // Mean time of one call over a batch long enough for the page's coarse clock.
  const perCall = (body, minMs = 20) => {
    let calls = 0;
    const start = performance.now();
    while (performance.now() - start < minMs) {
      body();
      calls++;
    }
    return (performance.now() - start) / calls;
  };
  showToast = () => {}; // notices are not what is timed
  const record = () => JSON.stringify(collectCurrentState());
  const preset = [];
  const undo = [];
  const redo = [];
  for (let i = 0; i < runs; i++) {
    preset.push(timed(() => applyPreset(1)));
    const first = record();
    preset.push(timed(() => applyPreset(2)));
    const second = record();
    undo.push(timed(() => undoBuild()));
    if (record() !== first) throw new Error('an undo did not give the build before');
    redo.push(timed(() => redoBuild()));
    if (record() !== second) throw new Error('a redo did not give the build after');
  }
  const snapshot = perCall(() => sameBuild(takeBuildSnapshot(), buildHistory.entries[buildHistory.at].snapshot));
  const state = collectCurrentState();
  const code = buildCode();
  const json = perCall(() => parseStateRecord(JSON.stringify(collectCurrentState())));
  const encode = perCall(() => buildCode());
  const decode = perCall(() => decodeBuildCode(code));
  const table = newestBuildCodeTable();
  const fullRecord = {};
  for (const [cell, values] of table.cells) if (values.length) fullRecord[cell] = values[values.length - 1];
  fullRecord.__selectedPets = table.pets.slice().reverse();
  fullRecord.__blessedSlots = table.blessings.slice().reverse();
  return {
    preset: median(preset), undo: median(undo), redo: median(redo), snapshot, json, encode, decode,
    codeLength: code.length, fullLength: encodeBuildCode(fullRecord).length, recordLength: JSON.stringify(state).length,
    steps: buildHistory.entries.length - 1,
  };
}

async function main() {
  const browser = await launchBrowser();
  try {
    const storage = { [STORAGE_KEY]: JSON.stringify(LIVE), [PRESET_PREFIX + '1']: JSON.stringify(LIVE), [PRESET_PREFIX + '2']: JSON.stringify(PRESET) };
    const page = await openCalculator(browser.context, { storage });
    await page.waitForTimeout(500);
    const p = await page.evaluate(pageFigures, RUNS);
    assert.deepEqual(page.pageErrors.map(String), []);
    const ms = (v) => `${v.toFixed(3).padStart(8)} ms`;
    const verdict = (ok) => (ok ? 'met' : 'NOT MET');
    console.log(`undo/redo and build-code benchmark in Chromium, ${RUNS} rounds, ${p.steps} steps in the history`);
    console.log(`  applying a preset (reference)            ${ms(p.preset)}`);
    console.log(`  an undo, median                          ${ms(p.undo)}  = ${(p.undo / p.preset).toFixed(2)} × preset   goal ≤ 1.5 ×: ${verdict(p.undo <= 1.5 * p.preset)}`);
    console.log(`  a redo, median                           ${ms(p.redo)}  = ${(p.redo / p.preset).toFixed(2)} × preset   goal ≤ 1.5 ×: ${verdict(p.redo <= 1.5 * p.preset)}`);
    console.log(`  a step's snapshot and comparison         ${ms(p.snapshot)}  = ${(p.snapshot / p.preset).toFixed(3)} × preset   goal ≤ 0.1 ×: ${verdict(p.snapshot <= 0.1 * p.preset)}`);
    console.log(`  saved record as JSON and back (ref.)     ${ms(p.json)}   (${p.recordLength} characters)`);
    console.log(`  buildCode()                              ${ms(p.encode)}  = ${(p.encode / p.json).toFixed(2)} × JSON   goal ≤ 1 ms: ${verdict(p.encode <= 1)}`);
    console.log(`  decoding that code                       ${ms(p.decode)}  = ${(p.decode / p.json).toFixed(2)} × JSON   goal ≤ 1 ms: ${verdict(p.decode <= 1)}`);
    console.log(`  code of the live build ${p.codeLength} characters, of a full build ${p.fullLength}   goal ≤ 200: ${verdict(p.fullLength <= 200)}`);
    console.log(`  machine load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores`);
  } finally {
    await browser.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
