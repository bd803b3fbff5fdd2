// Dark and light theme: the saved choice restored at load, the two label sets, the
// switch without a cross-fade where it cannot or should not play, the stored key and
// the colour variables of both themes.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { pageRunner } = require('../helpers/page-runner');

const withPage = pageRunner(test);

async function themeState(page) {
  return page.evaluate(() => {
    const btn = document.getElementById('theme-toggle');
    let saved = null;
    try {
      saved = localStorage.getItem('theme');
    } catch (e) {
      saved = 'unreadable';
    }
    return {
      theme: document.documentElement.getAttribute('data-theme'),
      label: btn.textContent,
      tooltip: btn.title,
      saved,
      bg: getComputedStyle(document.documentElement).getPropertyValue('--bg').trim(),
    };
  });
}

// The switch runs inside a view transition, whose update callback runs a frame later.
async function pressThemeKey(page, expectedTheme) {
  await page.keyboard.press('t');
  await page.waitForFunction((t) => document.documentElement.getAttribute('data-theme') === t, expectedTheme);
}

test('a saved light theme is shown at load with the icon alone, then two switches give both label sets', () => withPage({ storage: { theme: 'light' } }, async (page) => {
  assert.deepStrictEqual(await themeState(page), { theme: 'light', label: '☀️', tooltip: '切换到黑夜模式', saved: 'light', bg: '#f0f2f5' });
  await pressThemeKey(page, 'dark');
  assert.deepStrictEqual(await themeState(page), { theme: 'dark', label: '☀️ 主题', tooltip: '切换到白天模式', saved: 'dark', bg: '#1a1a2e' });
  await pressThemeKey(page, 'light');
  assert.deepStrictEqual(await themeState(page), { theme: 'light', label: '🌙 主题', tooltip: '切换到黑夜模式', saved: 'light', bg: '#f0f2f5' });
}));

test('with nothing saved the page starts dark and the first switch goes to light', () => withPage({ storage: {} }, async (page) => {
  await page.evaluate(() => localStorage.removeItem('theme'));
  await page.reload();
  await page.waitForFunction(() => document.body.style.opacity === '1');
  assert.deepStrictEqual(await themeState(page), { theme: null, label: '🌙 主题', tooltip: '切换白天/黑夜模式', saved: null, bg: '#1a1a2e' });
  await page.click('#theme-toggle');
  await page.waitForFunction(() => document.documentElement.getAttribute('data-theme') === 'light');
  assert.strictEqual((await themeState(page)).saved, 'light');
}));

test('two switches in quick succession go to light and back to dark', () => withPage({ storage: {} }, async (page) => {
  await page.evaluate(() => {
    localStorage.setItem('theme', 'light');
    document.documentElement.removeAttribute('data-theme');
    toggleTheme();
    toggleTheme();
  });
  await page.waitForFunction(() => localStorage.getItem('theme') === 'dark');
  assert.strictEqual(await page.evaluate(() => document.documentElement.getAttribute('data-theme')), 'dark');
}));

test('every theme variable has its dark and its light value', () => withPage({ storage: {} }, async (page) => {
  const names = ['--bg', '--bg2', '--bg3', '--text', '--text2', '--accent', '--green', '--gold', '--border', '--hover-row', '--panel', '--muted', '--danger'];
  const read = () => page.evaluate((list) => list.map((n) => getComputedStyle(document.documentElement).getPropertyValue(n).trim().replace(/\s+/g, '')), names);
  await page.evaluate(() => document.documentElement.removeAttribute('data-theme'));
  const dark = await read();
  await page.evaluate(() => document.documentElement.setAttribute('data-theme', 'light'));
  const light = await read();
  assert.deepStrictEqual(dark, ['#1a1a2e', '#16213e', '#0f3460', '#e0e0e0', '#a0a0c0', '#e94560', '#4ecca3', '#f0c040', '#2a2a4a', 'rgba(233,69,96,0.1)', '#0f3460', '#666688', '#e05555']);
  assert.deepStrictEqual(light, ['#f0f2f5', '#ffffff', '#e8ecf0', '#2c3e50', '#5a6c7d', '#c0392b', '#27ae60', '#b8860b', '#d5d8dc', 'rgba(192,57,43,0.08)', '#e8ecf0', '#8899aa', '#c0392b']);
}));

test('a storage that refuses writes still switches the theme for the run', () => withPage({
    init: () => {
      localStorage.removeItem('theme');
      Storage.prototype.setItem = () => {
        throw new Error('quota');
      };
    },
  }, async (page) => {
  await page.evaluate(() => toggleTheme());
  await page.waitForFunction(() => document.documentElement.getAttribute('data-theme') === 'light');
  assert.strictEqual(await page.evaluate(() => document.getElementById('theme-toggle').textContent), '🌙 主题');
}));

// One press of the theme switch with the root marked `render` (null: composited): whether the
// theme changed within the press, and how many view transitions it started.
function switchCountingTransitions(page, render) {
  return page.evaluate((mark) => {
    if (mark) document.documentElement.setAttribute('data-render', mark);
    else document.documentElement.removeAttribute('data-render');
    let transitions = 0;
    const own = document.startViewTransition;
    document.startViewTransition = function (update) {
      transitions++;
      return own.call(document, update);
    };
    const before = document.documentElement.getAttribute('data-theme');
    toggleTheme();
    const changed = document.documentElement.getAttribute('data-theme') !== before;
    document.startViewTransition = own;
    return { changed, transitions };
  }, render);
}

// Drawn in software the view transition's snapshots never give way (the launcher's window stayed
// blank), and reduced motion asks for no cross-fade: there the theme changes within the press.
test('drawn in software or with reduced motion the theme switches at once; composited it cross-fades', () => withPage({ storage: {} }, async (page) => {
  for (const [render, motion, expected] of [
    ['software', 'no-preference', { changed: true, transitions: 0 }],
    [null, 'reduce', { changed: true, transitions: 0 }],
    [null, 'no-preference', { changed: false, transitions: 1 }], // the switch runs in the transition's update, a frame later
  ]) {
    await page.emulateMedia({ reducedMotion: motion });
    assert.deepStrictEqual(await switchCountingTransitions(page, render), expected, `${render} / ${motion}`);
    await page.waitForFunction(() => !document.querySelector(':root:active-view-transition'));
  }
}));
