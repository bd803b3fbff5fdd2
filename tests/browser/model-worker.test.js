// The model worker in Chromium: made from the page's own script blocks, it evaluates builds and
// their changes exactly as the page does, refuses what the model refuses, and a worker that fails
// to load or is ended rejects its calls instead of leaving them open.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { sharedPage } = require('../helpers/page-runner');
const { workerRoundTrip, ROUND_TRIP_RECORDS, ROUND_TRIP_CHOICES } = require('../helpers/worker-round-trip');

const page = sharedPage(test, { storage: {} });

test('a worker made from the page evaluates saved builds and choices on them exactly as the page does', async () => {
  const result = await page.evaluate(workerRoundTrip, [ROUND_TRIP_RECORDS, ROUND_TRIP_CHOICES]);
  assert.deepEqual(result.differences, []);
  assert.ok(result.compared > 1000, `compared ${result.compared} cells`);
  assert.match(result.refused, /0_C3 is a formula cell/);
  // The worker's text is the page's model blocks and nothing of the page's own app.
  const source = await page.evaluate(() => modelWorkerSource());
  for (const id of ['game-data', 'boss-data', 'pet-data', 'formulas', 'engine']) {
    assert.ok(source.includes(await page.evaluate((b) => document.getElementById(b).textContent.slice(0, 200), id)), id);
  }
  assert.ok(!source.includes(await page.evaluate(() => document.getElementById('app').textContent.slice(0, 200))));
  assert.deepEqual(page.pageErrors.map(String), []);
});

test('a worker that fails to load, or is ended, rejects its calls', async () => {
  const outcomes = await page.evaluate(async () => {
    const settle = (promise) => promise.then((v) => 'resolved ' + JSON.stringify(v), (e) => 'rejected: ' + e.message);
    const broken = startModelWorker('throw new Error("no model here");');
    const brokenReady = await settle(broken.ready);
    const brokenCall = await settle(broken.call('evaluateBuildCells', []));
    const ended = startModelWorker();
    await ended.ready;
    const open = settle(ended.call('evaluateBuildCells', []));
    ended.terminate();
    return [brokenReady, brokenCall, await open, await settle(ended.call('release', 1)), await settle(ended.ready)];
  });
  assert.match(outcomes[0], /^rejected: model worker: .*no model here/);
  assert.equal(outcomes[1], outcomes[0]);
  assert.deepEqual(outcomes.slice(2, 4), ['rejected: model worker ended', 'rejected: model worker ended']);
  assert.match(outcomes[4], /^resolved/, 'a worker that had loaded stays loaded');
});
