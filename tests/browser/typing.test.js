// Typing into a text field costs only the field: no key runs a recalculation, tells the update
// listeners, redraws anything outside the field or asks for an animation frame (a code of 43
// letters typed into the build-code field once took seconds in the launcher).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { pageRunner } = require('../helpers/page-runner');

const withPage = pageRunner(test);

// Before the page's scripts: counts animation-frame requests.
function countFrames() {
  window.__frames = 0;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => {
    window.__frames++;
    return raf(cb);
  };
}

// Wraps the recalculation and update entry points and watches the document outside `selector`.
function watchWork(selector) {
  const field = document.querySelector(selector);
  const work = { calls: {}, mutations: [] };
  for (const name of ['evaluateAllFull', 'evaluateAllDirtyMulti', '_flushInput', 'notifyUpdateListeners', 'updateDisplay', 'updateDamageTable', 'saveState']) {
    const own = window[name];
    if (typeof own !== 'function') continue;
    work.calls[name] = 0;
    window[name] = function (...args) {
      work.calls[name]++;
      return own.apply(this, args);
    };
  }
  new MutationObserver((records) => {
    for (const r of records) if (!field.contains(r.target)) work.mutations.push(r.target.id || r.target.className || r.target.nodeName);
  }).observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
  window.__work = work;
  window.__framesAtStart = window.__frames;
}

const TICK_DELTAS_START_MS = 400; // past the 200 ms the switches' changes wait after a first press
const CODE_43 = 'abcdefghijklmnopqrstuvwxyz0123456789ABCDEFG';

// The sky is turned off (the player's own switch): its first seconds of motion after a load are no
// work of the typing.
test('typing a 43-letter code into the build-code field runs no recalculation and redraws nothing else', () => withPage({ init: countFrames, storage: { starfield: 'off' } }, async (page) => {
  await page.click('#build-code-input');
  // The first press of the run has the pet and blessing switches marked with their changes: that
  // work is done (run to its end here) before the typing is watched.
  await page.waitForTimeout(TICK_DELTAS_START_MS);
  await page.evaluate(() => refreshTickDeltas());
  await page.evaluate(watchWork, '#build-code-input');
  await page.keyboard.type(CODE_43);
  await page.keyboard.press('Backspace');
  await page.waitForTimeout(600); // past the input batch and the auto-save delay
  const seen = await page.evaluate(() => ({
    value: document.getElementById('build-code-input').value,
    calls: window.__work.calls,
    mutations: window.__work.mutations,
    frames: window.__frames - window.__framesAtStart,
  }));
  assert.strictEqual(seen.value, CODE_43.slice(0, -1));
  assert.ok(Object.keys(seen.calls).length >= 4, 'the entry points exist under these names: ' + Object.keys(seen.calls));
  assert.deepStrictEqual(seen.calls, Object.fromEntries(Object.keys(seen.calls).map((name) => [name, 0])));
  assert.deepStrictEqual(seen.mutations, []);
  assert.strictEqual(seen.frames, 0);
}));
