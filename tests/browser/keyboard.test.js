// Keyboard shortcuts: Escape first, typing targets left alone, digits by the character produced,
// 1 to 3 only without Ctrl, Alt and Meta, one action per key press.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { sharedPage } = require('../helpers/page-runner');

const page = sharedPage(test, { storage: {}, clock: true });
test.before(async () => {
  // Record what the shortcuts reach instead of applying presets or closing real panels.
  await page.evaluate(() => {
    window.__calls = [];
    window.applyPreset = (n) => window.__calls.push('preset ' + n);
    window.closeCsPanel = () => window.__calls.push('close panel');
  });
});

async function calls() {
  return page.evaluate(() => window.__calls.splice(0));
}
async function sidebarCollapsed() {
  return page.evaluate(() => document.getElementById('sidebar').classList.contains('collapsed'));
}
async function blurAll() {
  await page.evaluate(() => document.activeElement && document.activeElement.blur && document.activeElement.blur());
}

test('the digit keys apply presets 1 to 3, from the main row and the number pad', async () => {
  await blurAll();
  await page.clock.runFor(600);
  await page.keyboard.press('1');
  await page.clock.runFor(600);
  // The number pad with Num Lock on produces the digit itself, with its own key code.
  await page.evaluate(() => document.body.dispatchEvent(new KeyboardEvent('keydown', { key: '2', code: 'Numpad2', bubbles: true, cancelable: true })));
  await page.clock.runFor(600);
  await page.keyboard.press('3');
  await page.clock.runFor(600);
  await page.keyboard.press('4');
  assert.deepStrictEqual(await calls(), ['preset 1', 'preset 2', 'preset 3']);
});

test('Ctrl, Alt or Meta with a digit and a shifted digit do nothing', async () => {
  await page.clock.runFor(600);
  for (const combo of ['Control+1', 'Alt+2', 'Meta+3', 'Shift+Digit2', 'Shift+Digit1']) await page.keyboard.press(combo);
  assert.deepStrictEqual(await calls(), []);
});

test('pressing 2 twice within 500 ms applies preset 2 once; a press 600 ms after the first applies it again', async () => {
  await page.clock.runFor(600);
  await page.keyboard.press('2');
  await page.clock.runFor(200);
  await page.keyboard.press('2');
  await page.clock.runFor(400);
  await page.keyboard.press('2');
  assert.deepStrictEqual(await calls(), ['preset 2', 'preset 2']);
});

test('S and Ctrl+S each show or hide the sidebar once, and the browser default is suppressed', async () => {
  await blurAll();
  assert.strictEqual(await sidebarCollapsed(), false);
  await page.keyboard.press('s');
  assert.strictEqual(await sidebarCollapsed(), true);
  await page.keyboard.press('Control+s');
  assert.strictEqual(await sidebarCollapsed(), false);
  const prevented = await page.evaluate(() => {
    const e = new KeyboardEvent('keydown', { key: 'S', ctrlKey: true, bubbles: true, cancelable: true });
    document.body.dispatchEvent(e);
    return e.defaultPrevented;
  });
  assert.strictEqual(prevented, true);
  assert.strictEqual(await sidebarCollapsed(), true);
  await page.keyboard.press('S');
  assert.strictEqual(await sidebarCollapsed(), false);
});

test('a held key acts once per press, not on every auto-repeat', async () => {
  const collapsed = await page.evaluate(() => {
    for (const repeat of [false, true, true]) document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 's', repeat, bubbles: true, cancelable: true }));
    return document.getElementById('sidebar').classList.contains('collapsed');
  });
  assert.strictEqual(collapsed, true);
  await page.keyboard.press('s');
  assert.strictEqual(await sidebarCollapsed(), false);
});

test('H opens the help overlay and H again closes it', async () => {
  await blurAll();
  await page.keyboard.press('h');
  assert.strictEqual(await page.evaluate(() => document.getElementById('help-overlay').classList.contains('show')), true);
  await page.keyboard.press('H');
  assert.strictEqual(await page.evaluate(() => document.getElementById('help-overlay').classList.contains('show')), false);
});

test('Q, W and E switch to the basic, damage and compare tabs', async () => {
  await blurAll();
  const seen = [];
  for (const key of ['w', 'E', 'q']) {
    await page.keyboard.press(key);
    seen.push(await page.evaluate(() => [currentTab, document.querySelector('.tab-content.active').id, document.body.classList.contains('no-sidebar')]));
  }
  assert.deepStrictEqual(seen, [
    ['damage', 'tab-damage', false],
    ['compare', 'tab-compare', true],
    ['basic', 'tab-basic', false],
  ]);
});

test('keys typed into a number input, a select, a text area or a name being edited trigger nothing', async () => {
  await page.clock.runFor(600);
  await page.evaluate(() => {
    const box = document.createElement('div');
    box.id = 'typing-targets';
    box.innerHTML = '<input id="t-number" type="number"><select id="t-select"><option>a</option></select><textarea id="t-area"></textarea><span id="t-name" contenteditable="true">预设1</span>';
    document.getElementById('tab-basic').appendChild(box);
  });
  for (const id of ['t-number', 't-select', 't-area', 't-name']) {
    await page.focus('#' + id);
    for (const key of ['s', 't', 'h', '1', 'w']) await page.keyboard.press(key);
  }
  await blurAll();
  const state = await page.evaluate(() => ({
    collapsed: document.getElementById('sidebar').classList.contains('collapsed'),
    theme: document.documentElement.getAttribute('data-theme'),
    help: document.getElementById('help-overlay').classList.contains('show'),
    tab: currentTab,
    name: document.getElementById('t-name').textContent,
  }));
  assert.match(state.name, /sth1w/, 'the keys reach the name being edited');
  delete state.name;
  assert.deepStrictEqual(state, { collapsed: false, theme: null, help: false, tab: 'basic' });
  assert.deepStrictEqual(await calls(), []);
});

test('a focused checkbox or button is not typed into: the shortcuts work there', async () => {
  await page.clock.runFor(600);
  const seen = [];
  for (const target of ['#pet-grid input[data-pet]', '#tour-btn', '.preset-name']) {
    await page.focus(target);
    await page.keyboard.press('w');
    await page.keyboard.press('1');
    await page.clock.runFor(600);
    seen.push([target, await page.evaluate(() => currentTab), ...(await calls())]);
    await page.evaluate(() => switchTab('basic'));
  }
  assert.deepStrictEqual(seen, [
    ['#pet-grid input[data-pet]', 'damage', 'preset 1'],
    ['#tour-btn', 'damage', 'preset 1'],
    ['.preset-name', 'damage', 'preset 1'],
  ]);
});

test('Escape closes a floating panel even while typing in an input', async () => {
  await page.focus('#t-number');
  await page.keyboard.press('Escape');
  await blurAll();
  await page.keyboard.press('Escape');
  assert.deepStrictEqual(await calls(), ['close panel', 'close panel']);
});

// The best-build panel lies beside the page, so the focus may be anywhere when Escape is pressed:
// on the page's body, in a select of the build, in the build-code field.
test('Escape closes the best-build panel wherever the focus is, once the layers above it are gone', async () => {
  for (const where of [null, '#sel_F2', '#build-code-input']) {
    await page.evaluate(() => openOptimiser());
    if (where) await page.focus(where);
    else await blurAll();
    await page.keyboard.press('Escape');
    assert.strictEqual(await page.evaluate(() => isOptimiserOpen()), false, String(where));
  }
  await page.evaluate(() => {
    openOptimiser();
    toggleHelp();
  });
  await page.keyboard.press('Escape');
  assert.deepStrictEqual(await page.evaluate(() => [isHelpShown(), isOptimiserOpen()]), [false, true], 'the help window goes first');
  await page.keyboard.press('Escape');
  assert.strictEqual(await page.evaluate(() => isOptimiserOpen()), false);
  await calls();
});

test('the best-build button is reached with Tab from the preset bar, long before the build\'s selects', async () => {
  const order = await page.evaluate(() => {
    const stops = Array.from(document.querySelectorAll('button, select, input:not([type="hidden"]):not([type="file"])')).filter((el) => !el.disabled && el.getClientRects().length > 0 && el.tabIndex >= 0);
    const basicTab = document.getElementById('tab-basic');
    return [stops.findIndex((el) => el.classList.contains('optimiser-open')), stops.findIndex((el) => basicTab.contains(el))];
  });
  assert.ok(order[0] >= 0 && order[0] < order[1], JSON.stringify(order));
});
