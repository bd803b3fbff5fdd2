// Opens the calculator over a chosen local storage (seeded on the first load only, so a reload
// keeps what the page itself saved) and reads back what the saved-build and preset code leave:
// storage entries, notices and the preset bar.
'use strict';
const { openCalculator } = require('./browser');

const STORAGE_KEY = 'brimle_calc_v107';
const PRESET_PREFIX = STORAGE_KEY + '_preset_';
const PRESET_NAME_KEY = STORAGE_KEY + '_preset_names';

// Runs in the page on every load: every notice shown, as [text, type], however soon it fades.
function logNotices() {
  window.__noticeLog = [];
  new MutationObserver((records) => {
    for (const r of records) {
      for (const node of r.addedNodes) {
        if (node.nodeType !== 1 || !node.classList.contains('toast-item')) continue;
        const type = ['info', 'success', 'warning'].find((t) => node.classList.contains(t));
        window.__noticeLog.push([node.querySelector('.toast-text').textContent, type]);
      }
    }
  }).observe(document, { childList: true, subtree: true });
}

// `entries`: key → text written into a cleared local storage before the page's scripts run, on the
// first load only. `clock`, `init` (an extra init script, run on every load) as for openCalculator.
// Playwright's fake clock belongs to the browser context and stays installed for later pages;
// a page opened without `clock` lets the context's time run again.
const _contextsWithClock = new WeakSet();

async function openWithStorage(context, entries = {}, { clock, init } = {}) {
  if (clock) _contextsWithClock.add(context);
  else if (_contextsWithClock.has(context)) await context.clock.resume();
  return openCalculator(context, { clock, storage: entries, init: [logNotices, init].filter(Boolean) });
}

// Leaves the page (firing pagehide) and opens the calculator again in the same tab, as a restart
// does; waits until start-up has made it visible. A reload keeps the new page in the renderer of
// the old one, so what pagehide wrote to local storage is there at once; leaving for another
// origin first would let the new page read storage before the old renderer's last write arrives.
async function reopen(page) {
  await page.reload();
  await page.waitForFunction(() => document.body.style.opacity === '1');
}

async function storageItem(page, key) {
  return page.evaluate((k) => localStorage.getItem(k), key);
}

async function storedRecord(page, key = STORAGE_KEY) {
  const text = await storageItem(page, key);
  return text === null ? null : JSON.parse(text);
}

// Every notice shown since the page loaded, as [text, type], oldest first.
async function notices(page) {
  return page.evaluate(() => window.__noticeLog.slice());
}

async function lastNotice(page) {
  const all = await notices(page);
  return all.length ? all[all.length - 1] : null;
}

// The dot class and group mark of each slot, and the shown names.
async function presetBar(page) {
  return page.evaluate(() =>
    [1, 2, 3].map((n) => {
      const dot = document.getElementById('preset-dot-' + n);
      return {
        dot: dot.className,
        hasData: dot.closest('.preset-group').classList.contains('has-data'),
        name: dot.parentElement.textContent,
      };
    })
  );
}

module.exports = {
  STORAGE_KEY, PRESET_PREFIX, PRESET_NAME_KEY,
  openWithStorage, reopen, storageItem, storedRecord, notices, lastNotice, presetBar,
};
