// Drives the calculator's input panels from browser tests: choose an option the way a select's
// own change does, read option lists, registry cells and shown texts.
'use strict';
const { launchBrowser } = require('./browser');
const { pageRunner } = require('./page-runner');

const ROMAN = ['', 'Ⅰ', 'Ⅱ', 'Ⅲ', 'Ⅳ', 'Ⅴ', 'Ⅵ', 'Ⅶ', 'Ⅷ', 'Ⅸ', 'Ⅹ'];
// Option texts of one kind from level `from` to `to`: romanLevels('锋利', 3, 5) → 锋利Ⅲ, 锋利Ⅳ, 锋利Ⅴ.
const romanLevels = (kind, from, to) => Array.from({ length: to - from + 1 }, (_, i) => kind + ROMAN[from + i]);

// Sets a select (or number input) to `value` and fires its change event, as a user choice does.
// Fails when a select does not offer the value.
async function choose(page, id, value) {
  await page.evaluate(([controlId, v]) => {
    const el = document.getElementById(controlId);
    if (!el) throw new Error('no control ' + controlId);
    el.value = v;
    if (el.value !== v) throw new Error(controlId + ' does not offer ' + JSON.stringify(v));
    el.dispatchEvent(new Event('change', { bubbles: true }));
  }, [id, value]);
}

// The options of a select as [value, shown text] pairs.
async function optionPairs(page, id) {
  return page.evaluate((selId) => {
    const sel = document.getElementById(selId);
    if (!sel) throw new Error('no select ' + selId);
    return Array.from(sel.options, (o) => [o.value, o.textContent]);
  }, id);
}

async function optionTexts(page, id) {
  return (await optionPairs(page, id)).map((p) => p[1]);
}

async function optionValues(page, id) {
  return (await optionPairs(page, id)).map((p) => p[0]);
}

// The registry value of a cell (undefined when absent).
async function cell(page, id) {
  return page.evaluate((cellId) => reg.get(cellId), id);
}

async function selectedValue(page, id) {
  return page.evaluate((selId) => document.getElementById(selId).value, id);
}

async function textOf(page, id) {
  return page.evaluate((elId) => document.getElementById(elId).textContent, id);
}

// Waits until the pending input batch has been recomputed: the flush follows 50 ms after the last
// change, so a value that depends on it is polled for rather than slept for.
async function waitForCell(page, id, expected) {
  await page.waitForFunction(([cellId, want]) => reg.get(cellId) === want, [id, expected]);
}

// Waits until a result card shows `value` (cards count up to a new value over a few frames).
async function waitForCardText(page, cellId, value) {
  const want = Math.round(value).toLocaleString('zh-CN');
  await page.waitForFunction(([id, text]) => document.getElementById('val-' + id).textContent === text, [cellId, want]);
}

module.exports = {
  romanLevels, freshPageRunner: pageRunner, launchBrowser, choose, optionPairs, optionTexts, optionValues, cell,
  selectedValue, textOf, waitForCell, waitForCardText,
};
