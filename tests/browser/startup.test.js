// Start-up of the page: everything built, computed and restored before it fades in, and the
// start-value batch that follows keeps the restored build.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { pageRunner } = require('../helpers/page-runner');

const withPage = pageRunner(test);

test('a fresh start ends at opacity 1 with every result card filled and no script error', () => withPage({ storage: {} }, async (page) => {
  assert.deepStrictEqual(page.pageErrors.map((e) => e.message), []);
  const state = await page.evaluate(() => ({
    opacity: document.body.style.opacity,
    cards: Array.from(document.querySelectorAll('.stat-card .value'), (el) => el.textContent),
    banner: document.getElementById('js-errors').textContent,
    tab: currentTab,
    loading: window._loadingState,
  }));
  assert.strictEqual(state.opacity, '1');
  assert.strictEqual(state.cards.length, 38, 'nineteen cards in the sidebar and nineteen in the bottom block');
  assert.deepStrictEqual(state.cards.filter((t) => t === '-' || t === ''), []);
  assert.strictEqual(state.banner, '');
  assert.strictEqual(state.tab, 'basic');
  assert.strictEqual(state.loading, false);
}));

test('the style sheet starts the body transparent with a 0.3 s opacity fade', () => withPage({ storage: {} }, async (page) => {
  const rule = await page.evaluate(() => {
    for (const sheet of document.styleSheets) {
      if (sheet.href) continue; // the web font's sheet is another origin's
      for (const r of sheet.cssRules) {
        if (r.selectorText === 'body') return { opacity: r.style.opacity, transition: r.style.transition };
      }
    }
    return null;
  });
  assert.strictEqual(rule.opacity, '0');
  assert.match(rule.transition, /^opacity 0\.3s( ease)?$/, 'ease is the default timing and may be left out');
}));

test('the start values replace the workbook defaults once the start batch is flushed', () => withPage({ storage: {}, clock: true }, async (page) => {
  await page.clock.runFor(400);
  const cells = await page.evaluate(() =>
    ['0_I4', '0_I6', '0_I9', '0_E3', '0_K13', '0_E15', '0_K3', '0_BLESS_HP', '0_BLESS_RESISTANCE'].map((id) => reg.get(id))
  );
  assert.deepStrictEqual(cells, ['', '', '', '', '', '', 0, 0, 0]);
}));

test('a saved build is shown restored when the page becomes visible and the start batch keeps it', async () => {
  const saved = { '0_K3': 2, '0_E3': '锋利Ⅴ', __selectedPets: [], __blessedSlots: [] };
  await withPage({ storage: { brimle_calc_v107: JSON.stringify(saved) }, clock: true }, async (page) => {
    const atVisible = await page.evaluate(() => ({
      k3: reg.get('0_K3'),
      e3: reg.get('0_E3'),
      shown: getStatCardEls().map((el) => el.id),
    }));
    assert.strictEqual(atVisible.k3, 2);
    assert.strictEqual(atVisible.e3, '锋利Ⅴ');
    await page.clock.runFor(1000);
    const after = await page.evaluate(() => ({
      k3: reg.get('0_K3'),
      e3: reg.get('0_E3'),
      stored: JSON.parse(localStorage.getItem('brimle_calc_v107')),
      cardsMatch: getStatCardEls().every((el) => el.textContent === (_PCT_CELLS.has(el.id.slice(4)) && typeof reg.get(el.id.slice(4)) === 'number' ? formatDisplayValue(reg.get(el.id.slice(4)) * 100) : fmt(el.id.slice(4)))),
    }));
    assert.strictEqual(after.k3, 2);
    assert.strictEqual(after.e3, '锋利Ⅴ');
    assert.strictEqual(after.stored['0_K3'], 2);
    assert.strictEqual(after.stored['0_E3'], '锋利Ⅴ');
    assert.ok(after.cardsMatch, 'every card shows the settled registry value');
  });
});
