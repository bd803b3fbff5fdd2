// The page keeps to itself: loading it and using it asks for nothing outside its own file (no web
// font, no service), and its Chinese text is drawn with the system's CJK font.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { openCalculator, pageUrl } = require('../helpers/browser');
const { fileBrowser } = require('../helpers/page-runner');

const browser = fileBrowser(test);

// What a player does in the first minute: every tab, the theme, help, the tour, a floating panel,
// a choice, a comparison and a notice.
async function useALittle(page) {
  await page.evaluate(() => {
    switchTab('damage');
    const world = document.getElementById('sel_dungeon_world');
    world.value = world.options[1].value;
    world.dispatchEvent(new Event('change'));
    switchTab('compare');
    switchTab('basic');
    toggleTheme();
    toggleHelp();
    toggleHelp();
    document.querySelector('.cs-btn').click();
    closeCsPanel();
    startTour();
    showToast('预设 1 已保存', 'success');
  });
  await page.waitForSelector('#tour-tooltip');
  await page.evaluate(() => endTour());
}

test('loading and using the page requests nothing but its own file', async () => {
  const own = await pageUrl();
  const context = await browser.context();
  const requested = [];
  // Every request of the browser context, the page's own file and data: URIs aside.
  const record = (request) => {
    const url = request.url();
    if (url !== own && !url.startsWith('data:')) requested.push(url);
  };
  context.on('request', record);
  try {
    const page = await openCalculator(context, { storage: {} });
    await useALittle(page);
    // A late request (a font asked for by a style sheet that loaded after a swap) has time to start.
    await page.waitForLoadState('networkidle');
    assert.deepStrictEqual(page.pageErrors.map(String), []);
    await page.close();
  } finally {
    context.off('request', record);
  }
  assert.deepStrictEqual(requested, []);
});

test('the page names no address outside itself in its markup', async () => {
  const page = await openCalculator(await browser.context(), { storage: {} });
  const external = await page.evaluate(() =>
    Array.from(document.querySelectorAll('[href], [src]'), (el) => el.getAttribute('href') || el.getAttribute('src')).filter((u) => !/^(data:|#|$)/.test(u))
  );
  await page.close();
  assert.deepStrictEqual(external, []);
});

test('the title, a section legend and the tab buttons are drawn with the system Noto Sans CJK font', async () => {
  const page = await openCalculator(await browser.context(), { storage: {} });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('DOM.enable');
  await cdp.send('CSS.enable');
  const { root } = await cdp.send('DOM.getDocument');
  const fonts = {};
  for (const selector of ['.header h1', 'legend', '.tab-btn']) {
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
    const { fonts: used } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
    fonts[selector] = used.map((f) => f.familyName);
  }
  await page.close();
  for (const [selector, families] of Object.entries(fonts)) {
    assert.ok(families.length > 0 && families.every((f) => /^Noto Sans CJK/.test(f)), `${selector}: ${families}`);
  }
});
