// Notices (showToast) and the error banner: at most four notices, the oldest pushed out at once,
// texts shown literally, every uncaught script error one "LINE n: message" line.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { sharedPage } = require('../helpers/page-runner');

const page = sharedPage(test, { storage: {}, clock: true });
test.before(async () => {
  // An uncaught error of its own script element, as a faulty page script would raise it.
  await page.evaluate(() => {
    window.throwInScript = (code) => {
      const s = document.createElement('script');
      s.textContent = code;
      document.body.appendChild(s);
    };
  });
});

// Each notice as [its text, shown?], oldest first.
async function notices() {
  return page.evaluate(() => {
    const c = document.getElementById('toast-container');
    return c ? Array.from(c.children, (el) => [el.querySelector('.toast-text').textContent, el.classList.contains('show')]) : [];
  });
}

async function clearNotices() {
  await page.clock.runFor(5000);
  assert.deepStrictEqual(await notices(), []);
}

test('a notice fades in two frames later, carries its icon and countdown bar, and is gone after 2.5 s plus its fade', async () => {
  await page.evaluate(() => showToast('已保存', 'success'));
  const item = await page.evaluate(() => {
    const el = document.querySelector('.toast-item');
    return { cls: el.className, icon: el.querySelector('.toast-icon').textContent, bar: Boolean(el.querySelector('.toast-bar')), container: el.parentElement.className };
  });
  assert.deepStrictEqual(item, { cls: 'toast-item success', icon: '✅', bar: true, container: 'toast-container' });
  await page.clock.runFor(50);
  assert.deepStrictEqual(await notices(), [['已保存', true]]);
  await page.clock.runFor(2460);
  assert.deepStrictEqual(await notices(), [['已保存', false]], 'fading after 2.5 s');
  await page.clock.runFor(360);
  assert.deepStrictEqual(await notices(), []);
});

test('each type has its icon; the default type is info and an unknown type has none', async () => {
  const icons = await page.evaluate(() => {
    showToast('a');
    showToast('b', 'info');
    showToast('c', 'warning');
    showToast('d', 'other');
    return Array.from(document.querySelectorAll('.toast-item'), (el) => [el.className, el.querySelector('.toast-icon') ? el.querySelector('.toast-icon').textContent : null]);
  });
  assert.deepStrictEqual(icons, [
    ['toast-item info', 'ℹ️'],
    ['toast-item info', 'ℹ️'],
    ['toast-item warning', '⚠️'],
    ['toast-item other', null],
  ]);
  await clearNotices();
});

test('the fifth notice makes the first fade at once; it is removed 350 ms later', async () => {
  await page.evaluate(() => {
    for (const n of [1, 2, 3, 4, 5]) showToast('n' + n);
  });
  const tops = await page.evaluate(() => Array.from(document.querySelectorAll('.toast-item'), (el) => el.getBoundingClientRect().top));
  assert.ok(tops.every((t, i) => i === 0 || t < tops[i - 1]), 'the oldest notice lowest, each newer one above');
  await page.clock.runFor(50);
  assert.deepStrictEqual(await notices(), [['n1', false], ['n2', true], ['n3', true], ['n4', true], ['n5', true]]);
  await page.clock.runFor(310);
  assert.deepStrictEqual(await notices(), [['n2', true], ['n3', true], ['n4', true], ['n5', true]]);
  await clearNotices();
});

test('a sixth notice within 350 ms picks the fading first again, leaving notices two to six until their own time', async () => {
  await page.evaluate(() => {
    for (const n of [1, 2, 3, 4, 5]) showToast('n' + n);
  });
  await page.clock.runFor(100);
  await page.evaluate(() => showToast('n6'));
  await page.clock.runFor(300);
  assert.deepStrictEqual(await notices(), [['n2', true], ['n3', true], ['n4', true], ['n5', true], ['n6', true]]);
  await page.clock.runFor(2150);
  const left = (await notices()).filter(([, shown]) => shown).map(([t]) => t);
  assert.deepStrictEqual(left, ['n6'], 'n2 to n5 ran out 2.5 s after they came; n6 came 100 ms later');
  await clearNotices();
});

test('notices spaced more than 350 ms apart never exceed four on screen', async () => {
  let most = 0;
  for (let n = 0; n < 8; n++) {
    await page.evaluate((i) => showToast('s' + i), n);
    await page.clock.runFor(400);
    const shown = (await notices()).filter(([, s]) => s).length;
    most = Math.max(most, (await notices()).length, shown);
  }
  assert.strictEqual(most, 4);
  await clearNotices();
});

test('a notice text with markup characters is shown literally', async () => {
  const text = '<img src=x onerror="window.__hit=1"><b>粗体</b> & "引号"';
  const shown = await page.evaluate((t) => {
    showToast(t, 'warning');
    const el = document.querySelector('.toast-item .toast-text');
    return { text: el.textContent, elements: el.children.length, hit: window.__hit || 0 };
  }, text);
  assert.deepStrictEqual(shown, { text, elements: 0, hit: 0 });
  await clearNotices();
});

test('two script errors give two banner lines beginning with "LINE ", in the order of the errors', async () => {
  const before = await page.evaluate(() => document.getElementById('js-errors').textContent);
  await page.evaluate(() => {
    throwInScript('throw new Error("first fault")');
    throwInScript('\n\nnull.property');
  });
  const banner = await page.evaluate(() => {
    const el = document.getElementById('js-errors');
    return { text: el.textContent, display: getComputedStyle(el).display, children: el.children.length };
  });
  assert.strictEqual(banner.display, 'block');
  assert.strictEqual(banner.children, 0, 'the messages are text, not markup');
  const added = banner.text.slice(before.length).split('\n');
  assert.strictEqual(added.length, 3);
  assert.strictEqual(added[2], '');
  assert.match(added[0], /^LINE \d+: .*first fault$/);
  assert.match(added[1], /^LINE 3: .*TypeError: .*null/);
});

test('an error message with markup characters is shown literally in the banner', async () => {
  await page.evaluate(() => throwInScript('throw new Error("<b>bold</b>")'));
  const banner = await page.evaluate(() => ({ text: document.getElementById('js-errors').textContent, bold: document.querySelectorAll('#js-errors b').length }));
  assert.match(banner.text, /: .*<b>bold<\/b>\n$/);
  assert.strictEqual(banner.bold, 0);
});
