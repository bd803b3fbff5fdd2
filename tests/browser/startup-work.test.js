// What start-up leaves undone until something needs it: the data objects built from the page's
// compact arrays, the column index, the locale number format, the starfield's frames; and the flat
// look of the frosted glass when the launcher marks the root as drawn in software.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { launchBrowser, openCalculator } = require('../helpers/browser');

let browser;
test.before(async () => {
  browser = await launchBrowser();
});
test.after(async () => {
  await browser.close();
});

// Before the page's scripts: counts locale number formats made, and notes when the first starfield
// frame runs and when start-up makes the page visible.
function watchStart() {
  window.__formatsMade = 0;
  const NumberFormat = Intl.NumberFormat;
  Intl.NumberFormat = function (...args) {
    window.__formatsMade++;
    return new NumberFormat(...args);
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => raf((t) => {
    if (cb.name === 'drawStarfieldFrame' && window.__firstStarFrame === undefined) window.__firstStarFrame = performance.now();
    cb(t);
  });
  new MutationObserver((_, observer) => {
    if (document.body && document.body.style.opacity === '1') {
      window.__shownAt = performance.now();
      observer.disconnect();
    }
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ['style'] });
}

test('start-up shows the page without building the data objects, the column index or a number format', async () => {
  const page = await openCalculator(browser.context, { storage: {}, init: watchStart });
  try {
    await page.waitForFunction(() => window.__firstStarFrame !== undefined);
    const state = await page.evaluate(() => ({
      builtReadSets: _builtReadParts(ALL_FORMULAS, _BUILT_READ_SETS) !== null,
      initialValues: _storedInitialValues.isBuilt(),
      lookupTables: _storedLookupTables.isBuilt(),
      columnIndex: _initialValuesIndexState.isBuilt(),
      formatsMade: window.__formatsMade,
      starsAfterShown: window.__firstStarFrame >= window.__shownAt,
      spiritNames: Array.from(document.getElementById('sel_E7').options).length,
      hp: document.getElementById('val-0_C3').textContent,
    }));
    const { hp, ...rest } = state;
    assert.deepStrictEqual(rest, {
      builtReadSets: true,
      initialValues: false,
      lookupTables: false,
      columnIndex: false,
      formatsMade: 0,
      starsAfterShown: true,
      spiritNames: 19,
    });
    assert.match(hp, /^\d[\d,]*$/, 'the cards show computed numbers');
    // Read later, each is built then and answers as the workbook stores it.
    const later = await page.evaluate(() => ({
      values: Object.keys(INITIAL_VALUES).length,
      k3: INITIAL_VALUES['0_K3'],
      armourRows: Object.keys(LOOKUP_TABLES['数据代码_AL53:AS114'].rows).length,
      index: INITIAL_VALUES_INDEX['3_BC'].filter((c) => /^3_BC(5[89]|6[0-2])$/.test(c.key)).map((c) => c.val),
    }));
    const { armourRows, ...read } = later;
    assert.deepStrictEqual(read, { values: 19032, k3: 0, index: ['不开心', '忧愁', '普通', '愉悦', '兴奋'] });
    assert.ok(armourRows > 59, 'the armour table holds the catalogue rows once read, not the 59 shipped');
    assert.deepStrictEqual(page.pageErrors.map(String), []);
  } finally {
    await page.close();
  }
});

test('with data-render="software" on the root the glass is a flat fill without any backdrop blur, in both themes', async () => {
  const page = await openCalculator(browser.context, { storage: {} });
  try {
    const look = (theme, software) => page.evaluate(([t, s]) => {
      const root = document.documentElement;
      root.setAttribute('data-theme', t);
      if (s) root.setAttribute('data-render', 'software');
      else root.removeAttribute('data-render');
      const style = (sel) => getComputedStyle(document.querySelector(sel));
      return {
        fieldset: [style('fieldset').backdropFilter, style('fieldset').backgroundColor],
        select: style('#sel_E2').backdropFilter,
        overlay: [style('.help-overlay').backdropFilter, style('.help-overlay').backgroundColor],
      };
    }, [theme, software]);
    assert.deepStrictEqual(await look('dark', true), {
      fieldset: ['none', 'rgba(24, 30, 54, 0.9)'],
      select: 'none',
      overlay: ['none', 'rgba(0, 0, 0, 0.7)'],
    });
    assert.deepStrictEqual(await look('light', true), {
      fieldset: ['none', 'rgba(255, 255, 255, 0.4)'],
      select: 'none',
      overlay: ['none', 'rgba(0, 0, 0, 0.7)'],
    });
    assert.deepStrictEqual(await look('dark', false), {
      fieldset: ['blur(8px)', 'rgba(15, 52, 96, 0.15)'],
      select: 'blur(12px) saturate(1.4)',
      overlay: ['blur(4px)', 'rgba(0, 0, 0, 0.6)'],
    });
  } finally {
    await page.close();
  }
});
