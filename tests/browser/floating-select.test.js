// Floating select panels: a tile choice acts as a native choice, captions follow rebuilt selects,
// highlighting, native mode, the damage and compare tabs' native lists, fading pairs, and keyboard use.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { pageRunner } = require('../helpers/page-runner');

// A fresh calculator (no saved build) on a paused fake clock, the start-up batch already flushed.
const withPage = pageRunner(test, { clock: true, settle: 1000 });

const buttonOf = (page, selectId) => page.locator('#' + selectId).locator('xpath=preceding-sibling::*[1]');

// Opens a select's panel by clicking its button and lets the fade-in frame run.
async function openPanel(page, selectId) {
  await buttonOf(page, selectId).click();
  await page.clock.runFor(20);
}

const panelState = (page) => page.evaluate(() => ({
  panels: document.querySelectorAll('.cs-panel').length,
  overlays: document.querySelectorAll('.cs-overlay').length,
  shown: document.querySelectorAll('.cs-panel.show').length,
}));

const tiles = (page) => page.evaluate(() => Array.from(document.querySelectorAll('#cs-panel .cs-opt'),
  (t) => ({ text: t.textContent, v: t.dataset.v, sel: t.classList.contains('sel') })));

// Records every call of the generic input handler the selects' own change handlers go through.
async function spyOnInputChange(page) {
  await page.evaluate(() => {
    window.__inputCalls = [];
    const original = window.onInputChange;
    window.onInputChange = (cellId, value) => {
      window.__inputCalls.push([cellId, value]);
      return original(cellId, value);
    };
  });
}
const inputCalls = (page) => page.evaluate(() => window.__inputCalls.splice(0));

// Every registry cell, for comparing two ways of reaching the same build.
const registrySnapshot = (page) => page.evaluate(() => JSON.stringify(Array.from(reg.cells.entries())));

test('choosing a tile runs the select\'s change handler once and recalculates exactly as a native choice', () => withPage(async (page) => {
  await spyOnInputChange(page);
  const before = await registrySnapshot(page);
  await openPanel(page, 'sel_E7');
  await page.evaluate(() => {
    window.__events = [];
    const sel = document.getElementById('sel_E7');
    for (const type of ['change', 'input']) sel.addEventListener(type, () => window.__events.push(type));
  });
  await page.locator('#cs-panel .cs-opt[data-v="希尔芙"]').click();
  assert.deepStrictEqual(await inputCalls(page), [['0_E7', '希尔芙']]);
  assert.deepStrictEqual(await page.evaluate(() => window.__events), ['change', 'input']);
  assert.strictEqual(await page.evaluate(() => document.getElementById('sel_E7').value), '希尔芙');
  assert.strictEqual(await buttonOf(page, 'sel_E7').textContent(), '希尔芙');
  await page.clock.runFor(400);
  const byTile = await registrySnapshot(page);
  assert.notStrictEqual(byTile, before, 'the spirit changes derived cells');
  assert.deepStrictEqual(await panelState(page), { panels: 0, overlays: 0, shown: 0 });

  // The same choice made in the native list, after going back, gives the same registry.
  await page.evaluate(() => toggleCsMode());
  await page.selectOption('#sel_E7', '');
  await page.clock.runFor(400);
  await page.selectOption('#sel_E7', '希尔芙');
  await page.clock.runFor(400);
  assert.deepStrictEqual(await inputCalls(page), [['0_E7', ''], ['0_E7', '希尔芙']]);
  assert.strictEqual(await registrySnapshot(page), byTile);
}));

test('a select rebuilt by a cascade shows its new caption on its button once the choice is committed', () => withPage(async (page) => {
  assert.strictEqual(await buttonOf(page, 'sel_F2').textContent(), '请选择');
  const level = await page.evaluate(() => document.getElementById('sel_E2').options[1].value);
  await openPanel(page, 'sel_E2');
  await page.locator(`#cs-panel .cs-opt[data-v="${level}"]`).click();
  // The boss list was rebuilt without a change event of its own: the choice's one commit draws
  // every panel caption, so the button says so at once and stays so after any batch.
  assert.strictEqual(await page.evaluate(() => document.getElementById('sel_F2').options[0].text), '请选择BOSS');
  assert.strictEqual(await buttonOf(page, 'sel_F2').textContent(), '请选择BOSS');
  await page.clock.runFor(60);
  assert.strictEqual(await buttonOf(page, 'sel_F2').textContent(), '请选择BOSS');
  assert.strictEqual(await buttonOf(page, 'sel_E2').textContent(), level);
}));

test('syncAllCsButtons captions every button from its select and leaves a select without a chosen option alone', () => withPage(async (page) => {
  const captions = await page.evaluate(() => {
    const mood = document.getElementById('sel_E9');
    mood.value = mood.options[2].value; // set as a restore does, without a change event
    const level = document.getElementById('sel_E8');
    level.value = 'no such option'; // nothing chosen
    syncAllCsButtons();
    return [mood.previousElementSibling.textContent, mood.options[2].text, level.previousElementSibling.textContent];
  });
  assert.strictEqual(captions[0], captions[1]);
  assert.strictEqual(captions[2], '请选择');
}));

test('the chosen tile is highlighted, the placeholder while nothing is chosen; tiles follow the options in order', () => withPage(async (page) => {
  const options = await page.evaluate(() => Array.from(document.getElementById('sel_E7').options, (o) => ({ text: o.text, v: o.value })));
  await openPanel(page, 'sel_E7');
  let shown = await tiles(page);
  assert.deepStrictEqual(shown.map(({ text, v }) => ({ text, v })), options);
  assert.deepStrictEqual(shown.filter((t) => t.sel).map((t) => t.v), ['']);
  assert.strictEqual(shown[0].text, '请选择');
  await page.locator('#cs-panel .cs-opt[data-v="诺姆"]').click();
  await page.clock.runFor(400);
  await openPanel(page, 'sel_E7');
  shown = await tiles(page);
  assert.deepStrictEqual(shown.filter((t) => t.sel).map((t) => t.v), ['诺姆']);
}));

test('option texts are shown as text, never read as markup', () => withPage(async (page) => {
  await page.evaluate(() => {
    const opt = document.createElement('option');
    opt.value = '<img src=x onerror="window.__injected=1">';
    opt.textContent = '<b>粗体</b><img src=x onerror="window.__injected=1">';
    document.getElementById('sel_E9').appendChild(opt);
  });
  await openPanel(page, 'sel_E9');
  const last = await page.evaluate(() => {
    const tile = document.querySelector('#cs-panel .cs-opt:last-child');
    // The tile's only element of its own is the what-if's change bar (made by the page, no text).
    const own = Array.from(tile.children).filter((el) => !(el.classList.contains('bar-piece') && el.textContent === ''));
    return { text: tile.textContent, children: own.length, markup: tile.querySelectorAll('b, img').length, v: tile.dataset.v };
  });
  assert.deepStrictEqual(last, { text: '<b>粗体</b><img src=x onerror="window.__injected=1">', children: 0, markup: 0, v: '<img src=x onerror="window.__injected=1">' });
  await page.clock.runFor(100);
  assert.strictEqual(await page.evaluate(() => window.__injected), undefined);
}));

test('every basic-tab select has a panel button and the damage and compare tabs keep native lists; a second initCs adds nothing', () => withPage(async (page) => {
  const layout = await page.evaluate(() => {
    initCs();
    const all = Array.from(document.querySelectorAll('select'));
    const inResultTabs = (s) => Boolean(s.closest('#tab-damage, #tab-compare'));
    const paired = (s) => Boolean(s.previousElementSibling && s.previousElementSibling.classList.contains('cs-btn'));
    return {
      initialized: window._csInitialized,
      buttons: document.querySelectorAll('.cs-btn').length,
      basic: all.filter((s) => !inResultTabs(s)).map((s) => [s.getAttribute('data-cs'), paired(s), getComputedStyle(s).display]),
      native: all.filter(inResultTabs).map((s) => [s.id, s.hasAttribute('data-cs'), paired(s)]),
    };
  });
  assert.strictEqual(layout.initialized, true);
  assert.ok(layout.basic.length > 40, 'the basic tab holds dozens of selects');
  assert.strictEqual(layout.buttons, layout.basic.length, 'one button per basic-tab select, none added twice');
  assert.ok(layout.basic.every(([cs, paired, display]) => cs === '1' && paired && display === 'none'));
  assert.deepStrictEqual(layout.native.map((n) => n[0]).sort(),
    ['cmp-preset-a', 'cmp-preset-b', 'cmp-sel-dungeon', 'cmp-sel-world', 'damage-class-filter', 'sel_dungeon_name', 'sel_dungeon_world']);
  assert.ok(layout.native.every(([, cs, paired]) => !cs && !paired));
}));

test('native mode shows the selects, keeps the hidden buttons up to date and switches back with the right captions', () => withPage(async (page) => {
  const toggle = page.locator('#cs-toggle');
  assert.deepStrictEqual([await toggle.textContent(), await toggle.getAttribute('title')], ['☰ 浮窗', '切换到原生下拉模式']);
  await toggle.click();
  assert.deepStrictEqual([await toggle.textContent(), await toggle.getAttribute('title')], ['▾ 下拉', '切换到浮窗模式']);
  assert.strictEqual(await page.evaluate(() => document.body.classList.contains('native-select')), true);
  assert.strictEqual(await buttonOf(page, 'sel_E9').isVisible(), false);
  await page.selectOption('#sel_E9', { index: 3 });
  const chosen = await page.evaluate(() => document.getElementById('sel_E9').selectedOptions[0].text);
  assert.strictEqual(await buttonOf(page, 'sel_E9').textContent(), chosen);
  await toggle.click();
  assert.deepStrictEqual([await toggle.textContent(), await toggle.getAttribute('title')], ['☰ 浮窗', '切换到原生下拉模式']);
  assert.strictEqual(await page.locator('#sel_E9').isVisible(), false);
  assert.strictEqual(await buttonOf(page, 'sel_E9').isVisible(), true);
  assert.strictEqual(await buttonOf(page, 'sel_E9').textContent(), chosen);
}));

test('opening, replacing and closing panels never leaves a dimmed layer behind', () => withPage(async (page) => {
  await openPanel(page, 'sel_E7');
  assert.deepStrictEqual(await panelState(page), { panels: 1, overlays: 1, shown: 1 });
  // Another select's panel replaces the open pair at once, without a fade.
  await page.evaluate(() => openCsPanel(document.getElementById('sel_E8'), document.getElementById('sel_E8').previousElementSibling));
  assert.deepStrictEqual(await panelState(page), { panels: 1, overlays: 1, shown: 0 });
  await page.clock.runFor(20);
  // Close, reopen within 300 ms, close that one at once: both fading pairs go.
  await page.evaluate(() => closeCsPanel());
  await page.clock.runFor(100);
  await openPanel(page, 'sel_E9');
  assert.deepStrictEqual(await panelState(page), { panels: 2, overlays: 2, shown: 1 });
  assert.strictEqual(await page.evaluate(() => document.getElementById('cs-panel') === _csPanel && document.getElementById('cs-overlay') === _csOverlay), true);
  await page.evaluate(() => closeCsPanel());
  await page.clock.runFor(299);
  assert.strictEqual((await panelState(page)).overlays, 1, 'the second pair is still fading out');
  await page.clock.runFor(10);
  assert.deepStrictEqual(await panelState(page), { panels: 0, overlays: 0, shown: 0 });
  // A panel closed before its fade-in frame stays faded out.
  await page.evaluate(() => {
    const sel = document.getElementById('sel_E7');
    openCsPanel(sel, sel.previousElementSibling);
    closeCsPanel();
  });
  await page.clock.runFor(20);
  assert.deepStrictEqual(await page.evaluate(() => [document.querySelector('.cs-overlay').style.opacity, document.querySelectorAll('.cs-panel.show').length]), ['0', 0]);
  await page.clock.runFor(400);
  assert.deepStrictEqual(await panelState(page), { panels: 0, overlays: 0, shown: 0 });
}));

test('a click on the backdrop, a second open of the same select and Escape close the panel; Escape with none open changes nothing', () => withPage(async (page) => {
  await spyOnInputChange(page);
  await openPanel(page, 'sel_E7');
  await page.mouse.click(5, 5);
  await page.clock.runFor(400);
  assert.deepStrictEqual(await panelState(page), { panels: 0, overlays: 0, shown: 0 });

  await openPanel(page, 'sel_E7');
  await page.evaluate(() => { const sel = document.getElementById('sel_E7'); openCsPanel(sel, sel.previousElementSibling); });
  await page.clock.runFor(400);
  assert.deepStrictEqual(await panelState(page), { panels: 0, overlays: 0, shown: 0 });

  await openPanel(page, 'sel_E7');
  await page.keyboard.press('Escape');
  await page.clock.runFor(400);
  assert.deepStrictEqual(await panelState(page), { panels: 0, overlays: 0, shown: 0 });
  assert.strictEqual(await page.evaluate(() => document.activeElement === document.getElementById('sel_E7').previousElementSibling), true);

  const before = await page.evaluate(() => document.body.innerHTML.length);
  await page.keyboard.press('Escape');
  assert.strictEqual(await page.evaluate(() => document.body.innerHTML.length), before);
  assert.deepStrictEqual(await inputCalls(page), []);
  assert.strictEqual(await page.evaluate(() => document.getElementById('sel_E7').value), '');
}));

test('the keyboard moves between tiles, types ahead, chooses with Enter and gives focus back to the button', () => withPage(async (page) => {
  await page.evaluate(() => {
    window.__changes = 0;
    document.getElementById('sel_E8').addEventListener('change', () => window.__changes++);
  });
  const changes = () => page.evaluate(() => window.__changes);
  const focused = () => page.evaluate(() => (document.activeElement.classList.contains('cs-opt') ? document.activeElement.textContent : document.activeElement.className));
  await buttonOf(page, 'sel_E8').focus();
  await page.keyboard.press('Enter');
  await page.clock.runFor(20);
  assert.strictEqual(await focused(), '请选择', 'the chosen tile has the focus first');
  // Typing "1" then "2" reaches "12"; page shortcuts (q, s, t) do nothing while the panel has the keys.
  await page.keyboard.type('12');
  assert.strictEqual(await focused(), '12');
  await page.keyboard.press('ArrowRight');
  assert.strictEqual(await focused(), '13');
  const columns = await page.evaluate(() => { const t = document.querySelectorAll('#cs-panel .cs-opt'); let n = 0; while (t[n].offsetTop === t[0].offsetTop) n++; return n; });
  await page.keyboard.press('ArrowDown');
  assert.strictEqual(await focused(), String(13 + columns));
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowLeft');
  assert.strictEqual(await focused(), '12');
  await page.keyboard.press('End');
  assert.strictEqual(await focused(), '50');
  await page.keyboard.press('ArrowRight');
  assert.strictEqual(await focused(), '50', 'the last tile stays');
  // After a pause a new search starts: "3" steps to the next tile beginning with 3, again to the one after.
  await page.clock.runFor(1100);
  await page.keyboard.press('Home');
  await page.keyboard.press('3');
  assert.strictEqual(await focused(), '3');
  await page.keyboard.press('3');
  assert.strictEqual(await focused(), '33', '"33" as typed');
  await page.clock.runFor(1100);
  await page.keyboard.press('3');
  assert.strictEqual(await focused(), '34', 'a single letter steps to the next match');
  for (const key of ['q', 's', 't', 'Tab']) await page.keyboard.press(key);
  assert.deepStrictEqual(await page.evaluate(() => [currentTab, document.getElementById('sidebar').classList.contains('collapsed'),
    document.documentElement.getAttribute('data-theme')]), ['basic', false, null]);
  assert.strictEqual(await page.evaluate(() => Boolean(document.activeElement.closest('#cs-panel'))), true, 'Tab keeps the focus in the panel');
  await page.clock.runFor(1100);
  await page.keyboard.press('Home');
  await page.keyboard.type('7');
  await page.keyboard.press('Enter');
  assert.strictEqual(await changes(), 1);
  assert.strictEqual(await page.evaluate(() => reg.get('0_E8')), 7);
  assert.strictEqual(await page.evaluate(() => document.getElementById('sel_E8').value), '7');
  assert.strictEqual(await buttonOf(page, 'sel_E8').textContent(), '7');
  assert.strictEqual(await page.evaluate(() => document.activeElement === document.getElementById('sel_E8').previousElementSibling), true);
  await page.clock.runFor(400);
  assert.deepStrictEqual(await panelState(page), { panels: 0, overlays: 0, shown: 0 });
  // Space chooses as Enter does when no search is being typed.
  await page.keyboard.press('Enter');
  await page.clock.runFor(1100);
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press(' ');
  assert.strictEqual(await changes(), 2);
  assert.strictEqual(await page.evaluate(() => reg.get('0_E8')), 8);
}));

test('the panel sits in the middle of the window over its backdrop, with narrower columns and larger tiles on small windows', () => withPage(async (page) => {
  // [window width, least column width, tile padding, tile font size in px, least and most panel width share]
  const cases = [
    [1120, 140, '8px 12px', 0.88 * 16, 0, 0.9],
    [700, 100, '10px 8px', 0.9 * 16, 0.9, 0.95],
    [400, 90, '12px 8px', 0.95 * 16, 0.9, 0.95],
  ];
  for (const [width, column, padding, fontSize, least, most] of cases) {
    await page.setViewportSize({ width, height: 770 });
    await page.evaluate(() => { const sel = document.getElementById('sel_H9'); openCsPanel(sel, sel.previousElementSibling); });
    await page.clock.runFor(20);
    const look = await page.evaluate(() => {
      const panel = document.getElementById('cs-panel');
      const tile = panel.querySelector('.cs-opt');
      const overlay = getComputedStyle(document.getElementById('cs-overlay'));
      const p = getComputedStyle(panel);
      const r = panel.getBoundingClientRect();
      return {
        columns: p.gridTemplateColumns.split(' ').map(parseFloat),
        padding: getComputedStyle(tile).padding,
        fontSize: parseFloat(getComputedStyle(tile).fontSize),
        centre: [r.left + r.width / 2 - innerWidth / 2, r.top + r.height / 2 - innerHeight / 2],
        width: r.width / innerWidth,
        height: r.height / innerHeight,
        layers: [overlay.zIndex, p.zIndex, overlay.position, p.position, overlay.backgroundColor],
      };
    });
    const label = `window ${width}`;
    assert.ok(look.columns.length > 1 && look.columns.every((c) => c >= column && c < column * 2), `${label}: ${look.columns}`);
    assert.strictEqual(look.padding, padding, label);
    assert.ok(Math.abs(look.fontSize - fontSize) < 0.05, `${label}: ${look.fontSize}`);
    assert.ok(look.centre.every((d) => Math.abs(d) < 1), `${label}: centred ${look.centre}`);
    assert.ok(look.width >= least - 0.001 && look.width <= most + 0.001, `${label}: width ${look.width}`);
    assert.ok(look.height <= 0.65 + 0.001, `${label}: height ${look.height}`);
    assert.deepStrictEqual(look.layers, ['10000', '10001', 'fixed', 'fixed', 'rgba(0, 0, 0, 0.3)']);
    await page.evaluate(() => closeCsPanel());
    await page.clock.runFor(400);
  }
}));
