// What start-up leaves undone until something needs it: the data objects built from the page's
// compact arrays, the column index, the locale number format, the starfield's frames; and the flat
// look of the frosted glass when the launcher marks the root as drawn in software.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { pathToFileURL } = require('url');
const { launchBrowser, openCalculator, assembledPagePath } = require('../helpers/browser');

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

test('a saved build is read at start without building the data objects or the column index', async () => {
  const saved = { '0_G4': '骑士头', '0_H4': '断浪头盔', '0_I4': '抗性Ⅴ', '0_E3': '锋利Ⅴ', '0_E2': '穿透4', '0_F2': '女武神',
    '0_E70': '攻击类型', __selectedPets: ['小水灵'], __blessedSlots: [] };
  const page = await openCalculator(browser.context, { storage: { brimle_calc_v107: JSON.stringify(saved) } });
  try {
    const state = await page.evaluate(() => ({
      restored: ['0_H4', '0_I4', '0_E3', '0_F2'].map((id) => reg.get(id)),
      initialValues: _storedInitialValues.isBuilt(),
      lookupTables: _storedLookupTables.isBuilt(),
      columnIndex: _initialValuesIndexState.isBuilt(),
    }));
    assert.deepStrictEqual(state, {
      restored: ['断浪头盔', '抗性Ⅴ', '锋利Ⅴ', '女武神'],
      initialValues: false,
      lookupTables: false,
      columnIndex: false,
    });
    assert.deepStrictEqual(page.pageErrors.map(String), []);
  } finally {
    await page.close();
  }
});

test('with data-render="software" on the root the glass is a flat fill without any backdrop blur, in both themes', async () => {
  const page = await openCalculator(browser.context, { storage: {} });
  try {
    // The breakdown window's backdrop is made when a breakdown first opens; one stands in for it here.
    await page.evaluate(() => {
      const overlay = document.createElement('div');
      overlay.className = 'breakdown-overlay';
      document.body.appendChild(overlay);
    });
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
        breakdownOverlay: [style('.breakdown-overlay').backdropFilter, style('.breakdown-overlay').backgroundColor],
      };
    }, [theme, software]);
    assert.deepStrictEqual(await look('dark', true), {
      fieldset: ['none', 'rgba(24, 30, 54, 0.9)'],
      select: 'none',
      overlay: ['none', 'rgba(0, 0, 0, 0.7)'],
      breakdownOverlay: ['none', 'rgba(0, 0, 0, 0.7)'],
    });
    assert.deepStrictEqual(await look('light', true), {
      fieldset: ['none', 'rgba(255, 255, 255, 0.4)'],
      select: 'none',
      overlay: ['none', 'rgba(0, 0, 0, 0.7)'],
      breakdownOverlay: ['none', 'rgba(0, 0, 0, 0.7)'],
    });
    assert.deepStrictEqual(await look('dark', false), {
      fieldset: ['blur(8px)', 'rgba(15, 52, 96, 0.15)'],
      select: 'blur(12px) saturate(1.4)',
      overlay: ['blur(4px)', 'rgba(0, 0, 0, 0.6)'],
      breakdownOverlay: ['blur(4px)', 'rgba(0, 0, 0, 0.6)'],
    });
  } finally {
    await page.close();
  }
});

// Calls of the evaluations and the redraw from navigation until start-up has shown the page,
// counted by the browser's own coverage (the fake clock would keep any batch pending).
const COUNTED = ['evaluateInDependencyOrder', 'evaluateAllFull', 'evaluateAllDirtyMulti', 'updateDisplay'];

test('with a saved build start-up evaluates once and redraws once before showing it, and throws no particles', async () => {
  const saved = {
    '0_E2': '穿透5', '0_K3': 2, '0_E3': '锋利Ⅴ', '0_E7': '希尔芙', '0_E8': 30,
    __selectedPets: [], __blessedSlots: [],
  };
  const cases = [
    ['fresh storage', {}],
    ['saved build', { brimle_calc_v107: JSON.stringify(saved) }],
  ];
  for (const [what, storage] of cases) {
    const page = await browser.context.newPage();
    const cdp = await browser.context.newCDPSession(page);
    try {
      await cdp.send('Profiler.enable');
      await cdp.send('Profiler.startPreciseCoverage', { callCount: true, detailed: false });
      await page.clock.install({ time: Date.UTC(2026, 0, 1) });
      await page.clock.pauseAt(Date.UTC(2026, 0, 1) + 1000);
      await page.addInitScript((entries) => {
        if (location.protocol !== 'file:') return;
        localStorage.clear();
        for (const [k, v] of Object.entries(entries)) localStorage.setItem(k, v);
      }, storage);
      await page.goto(pathToFileURL(assembledPagePath()).href);
      await page.waitForFunction(() => document.body.style.opacity === '1');
      const { result } = await cdp.send('Profiler.takePreciseCoverage');
      const calls = Object.fromEntries(COUNTED.map((name) => [name, 0]));
      for (const script of result) {
        if (!script.url.startsWith('file:')) continue;
        for (const f of script.functions) if (COUNTED.includes(f.functionName)) calls[f.functionName] += f.ranges[0].count;
      }
      assert.deepStrictEqual(calls, { evaluateInDependencyOrder: 1, evaluateAllFull: 0, evaluateAllDirtyMulti: 0, updateDisplay: 1 }, what);
      const shown = await page.evaluate(() => ({
        particles: document.querySelectorAll('.damage-particle').length,
        pending: hasPendingInput(),
        e3: reg.get('0_E3'),
        cardsMatch: getStatCardEls().every((el) => {
          const id = el.id.slice(4);
          const v = reg.get(id);
          return typeof v !== 'number' || el.classList.contains('counting-active') || el.textContent === formatDisplayValue(_PCT_CELLS.has(id) ? v * 100 : v);
        }),
      }));
      assert.strictEqual(shown.particles, 0, `${what}: no burst from a change nobody saw`);
      assert.strictEqual(shown.pending, false, `${what}: the one evaluation took in the start values, no batch follows`);
      assert.strictEqual(shown.e3, what === 'saved build' ? '锋利Ⅴ' : '', `${what}: the build shown`);
      assert.ok(shown.cardsMatch, `${what}: every card shows its registry value or counts toward it`);
    } finally {
      await cdp.detach();
      await page.close();
    }
  }
});
