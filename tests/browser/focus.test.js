// Keyboard focus across the page: the Tab order of the header, the preset bar and the basic tab
// (the pet grid one stop among them), and a focus ring that is not the hover look.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { pageRunner } = require('../helpers/page-runner');

const withPage = pageRunner(test);

// A short name of the focused element: its id, else the preset dot it holds, its pet, or its text.
const focusedName = (page) => page.evaluate(() => {
  const el = document.activeElement;
  if (!el || el === document.body) return 'body';
  if (el.id) return '#' + el.id;
  if (el.classList.contains('preset-name')) return 'name ' + el.querySelector('.preset-dot').id.slice(-1);
  if (el.hasAttribute('data-pet')) return 'pet ' + el.getAttribute('data-pet');
  return el.tagName.toLowerCase() + ' ' + el.textContent.trim();
});

test('Tab goes through the header, then each preset slot: its name and its four buttons', () => withPage(async (page) => {
  const order = [];
  for (let i = 0; i < 22; i++) {
    await page.keyboard.press('Tab');
    order.push(await focusedName(page));
  }
  const slot = (n) => ['name ' + n, 'button 💾 保存', 'button 📂 应用', 'button 📤', 'button 🗑️'];
  assert.deepStrictEqual(order, [
    '#tour-btn', '#help-btn', '#tour-tab-basic', '#tour-tab-damage', '#tour-tab-compare', '#cs-toggle', '#theme-toggle',
    ...slot(1), ...slot(2), ...slot(3),
  ]);
}));

test('a whole round of Tab stops on the basic tab meets the pet grid once and every other stop once', () => withPage(async (page) => {
  const stops = [];
  // Round until the focus comes back to the first stop (the browser passes through the document).
  for (let i = 0; i < 400; i++) {
    await page.keyboard.press('Tab');
    const name = await focusedName(page);
    if (name === '#tour-btn' && stops.length) break;
    if (name !== 'body') stops.push(name + ' ' + (await page.evaluate(() => Math.round(document.activeElement.getBoundingClientRect().top))));
  }
  const pets = stops.filter((s) => s.startsWith('pet '));
  assert.deepStrictEqual(pets.map((s) => s.split(' ')[1]), ['小火灵']);
  const expected = await page.evaluate(() => {
    // Every control a player reaches: visible buttons, panel buttons, inputs (the pets count once).
    const all = Array.from(document.querySelectorAll('button, input, select, [tabindex="0"]')).filter((el) =>
      el.tabIndex >= 0 && el.checkVisibility({ checkVisibilityCSS: true }) && el.getClientRects().length && !el.disabled);
    return all.length;
  });
  assert.strictEqual(stops.length, expected, stops.join('\n'));
  // The pet grid's 57 boxes are one stop; the build-code, undo and focus-pin buttons are stops of their own.
  assert.ok(stops.length < 140, `${stops.length} stops`);
}));

// Controls of every kind, each with the state (hover or keyboard focus) read from its computed style.
const CONTROLS = ['#help-btn', '#tour-tab-damage', '.preset-save', '.preset-name', '.legend-clear', '.cs-btn', '#pet-grid input[data-pet]', '#toggleBtn'];

test('the keyboard focus ring is a 2 px ring outside the control in the accent colour, and hover draws none', () => withPage(async (page) => {
  for (const theme of ['dark', 'light']) {
    await page.evaluate((t) => document.documentElement.setAttribute('data-theme', t), theme);
    const accent = await page.evaluate(() => {
      const probe = document.createElement('div');
      probe.style.color = 'var(--accent)';
      document.body.appendChild(probe);
      const c = getComputedStyle(probe).color;
      probe.remove();
      return c;
    });
    const looks = [];
    for (const sel of CONTROLS) {
      // Read once the control's eased changes (buttons ease every property) have ended.
      const ring = async (s) => {
        await page.waitForFunction((q) => document.querySelector(q).getAnimations().length === 0, s);
        return page.evaluate((q) => {
          const st = getComputedStyle(document.querySelector(q));
          return [st.outlineStyle, st.outlineWidth, st.outlineColor, st.outlineOffset];
        }, s);
      };
      await page.evaluate(() => document.activeElement && document.activeElement.blur());
      await page.hover(sel, { force: true });
      const hovered = await ring(sel);
      await page.mouse.move(0, 0);
      // A key press first, so the focus that follows counts as keyboard focus.
      await page.keyboard.press('Shift');
      await page.evaluate((q) => document.querySelector(q).focus(), sel);
      const focused = await ring(sel);
      looks.push([sel, hovered[0], focused, await page.evaluate((q) => document.querySelector(q).matches(':focus-visible'), sel)]);
    }
    assert.deepStrictEqual(looks, CONTROLS.map((sel) => [sel, 'none', ['solid', '2px', accent, '2px'], true]), theme);
  }
}));
