// Page benchmark in headless Chromium: median over several loads of the time from navigation start
// to the page made visible (goal ≤ 150 ms), the script time of one select change until the cards
// are redrawn after the input batch fires (goal ≤ 8 ms), and one damage-table build (goal ≤ 5 ms).
// Prints figures; checks that what it timed did its work.
'use strict';
const { median } = require('./stats');
const assert = require('node:assert/strict');
const { launchBrowser, openCalculator } = require('../tests/helpers/browser');

const LOADS = 7;
const CHANGES = 20;
const TABLE_BUILDS = 50;

const ms = (v) => v.toFixed(2).padStart(8) + ' ms';

// Records performance.now() (time since navigation start) when start-up sets the body's opacity.
function recordVisibleMoment() {
  new MutationObserver((_, observer) => {
    if (document.body && document.body.style.opacity === '1') {
      window.__visibleAt = performance.now();
      observer.disconnect();
    }
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ['style'] });
}

async function main() {
  const browser = await launchBrowser();
  try {
    // Warm-up load: the assembled page is written once and the browser caches are primed.
    await (await openCalculator(browser.context, { storage: {} })).close();

    const visible = [];
    const domReady = [];
    const startup = [];
    for (let i = 0; i < LOADS; i++) {
      const page = await openCalculator(browser.context, { init: recordVisibleMoment });
      const t = await page.evaluate(() => {
        const nav = performance.getEntriesByType('navigation')[0];
        return { visible: window.__visibleAt, dom: nav.domContentLoadedEventStart, handler: window.__visibleAt - nav.domContentLoadedEventStart };
      });
      assert.ok(t.visible > 0, 'start-up made the page visible');
      visible.push(t.visible);
      domReady.push(t.dom);
      startup.push(t.handler);
      await page.close();
    }

    const page = await openCalculator(browser.context, { storage: {} });
    await page.waitForTimeout(500); // the start batch and its save are over
    const change = await page.evaluate(
      async ([count]) => {
        // Times the change handler and the flush it schedules (evaluation, cards, buttons, save).
        const items = Array.from(document.getElementById('sel_H8').options, (o) => o.value).filter(Boolean);
        const original = _flushInput;
        const originalRedraw = updateDisplay;
        const times = [];
        const redraws = [];
        const handlers = [];
        let handlerTime = 0;
        window._flushInput = () => {
          const t0 = performance.now();
          original();
          times.push(handlerTime + performance.now() - t0);
        };
        window.updateDisplay = () => {
          const t0 = performance.now();
          originalRedraw();
          redraws.push(performance.now() - t0);
        };
        for (let i = 0; i < count; i++) {
          const sel = document.getElementById('sel_H8');
          sel.value = items[(i * 7) % items.length];
          const t0 = performance.now();
          sel.dispatchEvent(new Event('change', { bubbles: true }));
          handlerTime = performance.now() - t0;
          handlers.push(handlerTime);
          await new Promise((resolve) => setTimeout(resolve, 120));
        }
        window._flushInput = original;
        window.updateDisplay = originalRedraw;
        return { times, redraws, handlers, hp: document.getElementById('val-0_C3').textContent, item: reg.get('0_H8') };
      },
      [CHANGES]
    );
    assert.strictEqual(change.times.length, CHANGES, 'one flush per change');
    assert.notStrictEqual(change.hp, '-');

    // Every build with other values (flammable on and off), then rebuilds of an unchanged table.
    const table = await page.evaluate(
      ([count]) => {
        const times = [];
        const unchanged = [];
        for (let i = 0; i < count; i++) {
          reg.set('0_K21', i % 2 ? '已触发' : '');
          _damageTableDirty = true;
          const t0 = performance.now();
          updateDamageTable();
          times.push(performance.now() - t0);
        }
        for (let i = 0; i < count; i++) {
          _damageTableDirty = true;
          const t0 = performance.now();
          updateDamageTable();
          unchanged.push(performance.now() - t0);
        }
        reg.set('0_K21', '');
        return { times, unchanged, rows: document.querySelectorAll('#damage-tables tbody tr').length };
      },
      [TABLE_BUILDS]
    );
    assert.strictEqual(table.rows, 96);

    console.log(`page benchmark (headless Chromium, median)`);
    console.log(`  navigation start → page visible   ${ms(median(visible))}   goal ≤ 150 ms   (${LOADS} loads)`);
    console.log(`    of which scripts parsed and run  ${ms(median(domReady))}`);
    console.log(`    of which start-up handler        ${ms(median(startup))}`);
    console.log(`  select change → cards redrawn     ${ms(median(change.times))}   goal ≤   8 ms   (script time, ${CHANGES} changes of the main-hand item)`);
    console.log(`    of which change handler          ${ms(median(change.handlers))}`);
    console.log(`    of which card redraw             ${ms(median(change.redraws))}`);
    console.log(`  damage table build                ${ms(median(table.times))}   goal ≤   5 ms   (${TABLE_BUILDS} builds with changed values)`);
    console.log(`    rebuild with unchanged values    ${ms(median(table.unchanged))}`);
    await page.close();
  } finally {
    await browser.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
