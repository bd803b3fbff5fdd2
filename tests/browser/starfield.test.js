// Starfield background: drawn while the theme is dark and the page visible, stopped and cleared in
// the light theme or while hidden (no frame requested), resumed where the stars were, parallax on
// scrolling, shooting stars every 4 s at most, and a canvas that follows the window size; then still
// once settled (an idle page requests no frame), still only with reduced motion, and a switch that
// turns the stars off and is remembered.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { pageRunner } = require('../helpers/page-runner');

const runInstrumented = pageRunner(test, { clock: true });

// Runs before the page's scripts (after the fake clock is installed): a fresh storage holding the
// given entries (such as the theme), and spies on the starfield's frame requests, its circles and its shooting-star trails.
function instrument(kept) {
  localStorage.clear();
  for (const [key, value] of Object.entries(kept)) localStorage.setItem(key, value);
  const sf = { requests: 0, cancels: 0, pending: new Set(), frames: [], current: null, anyRequests: 0 };
  window.__sf = sf;
  const raf = window.requestAnimationFrame.bind(window);
  const caf = window.cancelAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => {
    sf.anyRequests++; // by anyone on the page
    if (cb.name !== 'drawStarfieldFrame') return raf(cb);
    sf.requests++;
    const id = raf((t) => {
      sf.pending.delete(id);
      sf.current = { t, arcs: [], trails: 0 };
      cb(t);
      sf.frames.push(sf.current);
      if (sf.frames.length > 1000) sf.frames.shift();
      sf.current = null;
    });
    sf.pending.add(id);
    return id;
  };
  window.cancelAnimationFrame = (id) => {
    if (sf.pending.delete(id)) sf.cancels++;
    return caf(id);
  };
  const proto = CanvasRenderingContext2D.prototype;
  const arc = proto.arc;
  proto.arc = function (x, y, r, a0, a1) {
    if (sf.current) sf.current.arcs.push([x, y, r]);
    return arc.call(this, x, y, r, a0, a1);
  };
  const gradient = proto.createLinearGradient;
  proto.createLinearGradient = function (...args) {
    if (sf.current) sf.current.trails++;
    return gradient.apply(this, args);
  };
}

function withPage(fn, theme = null, kept = {}) {
  return runInstrumented({ init: instrument, initArg: theme ? { ...kept, theme } : kept }, fn);
}

const spy = (page) => page.evaluate(() => ({
  requests: __sf.requests, cancels: __sf.cancels, pending: __sf.pending.size, frames: __sf.frames.length,
}));
// Number of pixels of the canvas that are not fully transparent.
const litPixels = (page) => page.evaluate(() => {
  const c = document.getElementById('starfield');
  const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let n = 0;
  for (let i = 3; i < data.length; i += 4) if (data[i] !== 0) n++;
  return n;
});
// The stars' circles of the last frame drawn (halos, three times a star's radius, left out).
const lastStars = (page) => page.evaluate(() => __sf.frames[__sf.frames.length - 1].arcs.filter((a) => a[2] <= 1.8));
// Theme changes reach the starfield through an attribute observer, whose callback runs right after.
const setTheme = (page, theme) => page.evaluate((t) => document.documentElement.setAttribute('data-theme', t), theme);
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

test('in the dark theme 150 stars are drawn on a canvas the size of the window, large ones with a halo', () => withPage(async (page) => {
  await page.clock.runFor(200);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('starfield');
    const style = getComputedStyle(c);
    return [c.width, c.height, innerWidth, innerHeight, style.position, style.pointerEvents, style.zIndex];
  });
  assert.deepStrictEqual(canvas, [1120, 770, 1120, 770, 'fixed', 'none', '0']);
  const frame = await page.evaluate(() => __sf.frames[__sf.frames.length - 1].arcs);
  const stars = frame.filter((a) => a[2] <= 1.8);
  const halos = frame.filter((a) => a[2] > 1.8);
  assert.strictEqual(stars.length, 150);
  assert.ok(stars.every(([x, y, r]) => x >= 0 && x <= 1120 && y >= 0 && y <= 770 && r >= 0.4 && r <= 1.8));
  const haloStarRadii = halos.map((h) => h[2] / 3).sort((a, b) => a - b);
  const largeStarRadii = stars.filter((a) => a[2] > 1.2).map((a) => a[2]).sort((a, b) => a - b);
  assert.strictEqual(haloStarRadii.length, largeStarRadii.length);
  assert.ok(haloStarRadii.every((r, i) => Math.abs(r - largeStarRadii[i]) < 1e-9));
  assert.ok(halos.length > 0);
  assert.ok((await litPixels(page)) > 150);
  assert.deepStrictEqual((await spy(page)).pending, 1);
}));

test('switching to light stops and clears at once with no frame requested; dark resumes where the stars were', () => withPage(async (page) => {
  await page.clock.runFor(200);
  const before = await lastStars(page);
  await setTheme(page, 'light');
  assert.strictEqual(await litPixels(page), 0, 'cleared at once');
  const stopped = await spy(page);
  assert.deepStrictEqual([stopped.pending, stopped.cancels], [0, 1]);
  await page.clock.runFor(3000);
  assert.deepStrictEqual(await spy(page), stopped, 'no frame requested or drawn while light');
  assert.strictEqual(await litPixels(page), 0);
  assert.strictEqual(await page.evaluate(() => getComputedStyle(document.getElementById('starfield')).transitionDuration), '0.8s');

  await setTheme(page, 'dark');
  assert.strictEqual((await spy(page)).pending, 1);
  await page.clock.runFor(17);
  const after = await lastStars(page);
  // A few frames of drift at most (0.05 px per axis and frame; a loaded machine may run more than one
  // frame in the step) from where each star was when the theme switched, not new random places.
  assert.strictEqual(after.length, 150);
  const near = (a, b, wrap) => Math.abs(a - b) <= 0.5 || Math.abs(Math.abs(a - b) - wrap) <= 0.5;
  after.forEach(([x, y], i) => {
    assert.ok(near(x, before[i][0], 1120), `star ${i} x`);
    assert.ok(near(y, before[i][1], 770), `star ${i} y`);
  });
  assert.ok((await litPixels(page)) > 150);
}));

test('a saved light theme never starts the starfield until the user switches to dark', () => withPage(async (page) => {
  await page.clock.runFor(3000);
  assert.deepStrictEqual(await spy(page), { requests: 0, cancels: 0, pending: 0, frames: 0 });
  assert.strictEqual(await litPixels(page), 0);
  assert.strictEqual(await page.evaluate(() => getComputedStyle(document.getElementById('starfield')).opacity), '0');
  await setTheme(page, 'dark');
  await page.clock.runFor(100);
  assert.ok((await spy(page)).frames > 0);
  assert.ok((await litPixels(page)) > 0);
}, 'light'));

test('a hidden page stops the starfield in either theme; shown again it resumes only when dark', () => withPage(async (page) => {
  await page.clock.runFor(100);
  await setHidden(page, true);
  assert.strictEqual(await litPixels(page), 0);
  const hidden = await spy(page);
  assert.strictEqual(hidden.pending, 0);
  await setTheme(page, 'dark'); // a theme change while hidden does not start it
  await page.clock.runFor(2000);
  assert.deepStrictEqual(await spy(page), hidden);
  await setHidden(page, false);
  await page.clock.runFor(100);
  assert.ok((await spy(page)).frames > hidden.frames, 'resumed in the dark theme');

  await setHidden(page, true);
  await setTheme(page, 'light');
  await setHidden(page, false);
  const light = await spy(page);
  await page.clock.runFor(2000);
  assert.deepStrictEqual(await spy(page), light);
  assert.strictEqual(light.pending, 0);
  assert.strictEqual(await litPixels(page), 0);
}));

test('scrolling the page down 1000 px draws the stars 50 px higher', () => withPage(async (page) => {
  await page.clock.runFor(100);
  const before = await lastStars(page);
  const framesBefore = (await spy(page)).frames;
  await page.evaluate(() => {
    window.scrollTo(0, 1000);
    window.dispatchEvent(new Event('scroll'));
  });
  assert.strictEqual(await page.evaluate(() => window.scrollY), 1000, 'the page is long enough to scroll');
  await page.clock.runFor(17);
  const after = await lastStars(page);
  // Each frame in between also lets a star drift by at most 0.05 px up or down.
  const frames = (await spy(page)).frames - framesBefore;
  assert.ok(frames >= 1, 'a frame was drawn after the scroll');
  const drift = 0.05 * frames + 1e-9;
  after.forEach(([, y], i) => {
    const moved = (before[i][1] - y + 770) % 770; // upward, wrapping at the top
    assert.ok(Math.abs(moved - 50) <= drift || Math.abs(moved - 50 - 770) <= drift, `star ${i} moved ${moved} in ${frames} frames`);
  });
}));

test('the first shooting star starts in the first frame after 4 s, the next one in the first frame 4 s after that', () => withPage(async (page) => {
  await page.clock.runFor(11000);
  const frames = await page.evaluate(() => __sf.frames.map((f) => [f.t, f.trails]));
  assert.ok(frames.length < 1000, 'every frame since load is kept');
  // Frame times are the page clock's (near 0 at load in a real window, later under the fake clock);
  // the rule is the same: more than 4000 ms after the last one, the first one counted from 0.
  // A shooting star lives under 1.6 s (alpha falls by at least 0.01 a frame), less than the 4 s
  // between two, so a new one shows as one more trail than in the frame before.
  const created = [];
  frames.forEach(([, trails], i) => { if (trails > (i ? frames[i - 1][1] : 0)) created.push(i); });
  const firstFrameAfter = (t) => frames.findIndex(([ft]) => ft > t);
  const first = firstFrameAfter(4000);
  const second = firstFrameAfter(frames[first][0] + 4000);
  assert.deepStrictEqual(created.slice(0, 2), [first, second]);
  assert.ok(frames.every(([, trails]) => trails <= 2), 'at most two shooting stars at once');
}));

test('the canvas follows the window size without recreating the stars', () => withPage(async (page) => {
  await page.clock.runFor(100);
  await page.setViewportSize({ width: 800, height: 600 });
  await page.waitForFunction(() => document.getElementById('starfield').width === 800, null, { polling: 50 });
  assert.deepStrictEqual(await page.evaluate(() => [document.getElementById('starfield').width, document.getElementById('starfield').height]), [800, 600]);
  await page.clock.runFor(100);
  assert.strictEqual((await lastStars(page)).length, 150);
}));

const starSwitchState = (page) => page.evaluate(() => {
  const b = document.getElementById('starfield-toggle');
  return [b.textContent, b.getAttribute('aria-pressed'), localStorage.getItem('starfield')];
});

// Past the first 12 s the sky holds still: the last frame stays drawn and nothing on the idle page
// asks for another frame; a scroll then draws one still frame with the parallax, and no more.
test('once settled the idle dark page requests no animation frame; a scroll draws one still frame', () => withPage(async (page) => {
  await page.clock.runFor(13000);
  const settled = await spy(page);
  assert.strictEqual(settled.pending, 0, 'the moving sky has settled');
  const lit = await litPixels(page);
  assert.ok(lit > 150, 'the stars stay on the canvas');
  const anyBefore = await page.evaluate(() => __sf.anyRequests);
  await page.clock.runFor(5000);
  assert.strictEqual(await page.evaluate(() => __sf.anyRequests), anyBefore, 'no frame requested by anyone while nothing moves');
  assert.strictEqual(await litPixels(page), lit);

  await page.evaluate(() => {
    window.scrollTo(0, 1000);
    window.dispatchEvent(new Event('scroll'));
  });
  await page.clock.runFor(1000);
  assert.strictEqual(await page.evaluate(() => __sf.anyRequests), anyBefore + 1, 'one still frame for the scroll');
  assert.deepStrictEqual(await spy(page), settled, 'the sky did not start moving again');
  assert.ok((await litPixels(page)) > 150);
}));

// Reduced motion asks for it; drawn in software (the launcher without a GPU) every frame of the
// full-window canvas would redraw the whole view.
for (const [what, prepare] of [
  ['with reduced motion', (page) => page.emulateMedia({ reducedMotion: 'reduce' })],
  ['drawn in software', (page) => page.evaluate(() => document.documentElement.setAttribute('data-render', 'software'))],
]) {
  test(`${what} the stars are drawn still, never as a moving sky`, () => withPage(async (page) => {
    await prepare(page);
    await setTheme(page, 'light');
    const moving = (await spy(page)).requests;
    await setTheme(page, 'dark');
    await page.clock.runFor(3000);
    assert.ok((await litPixels(page)) > 150, 'the stars are shown');
    assert.strictEqual((await spy(page)).requests, moving, 'no moving frame was asked for');
    const anyBefore = await page.evaluate(() => __sf.anyRequests);
    await page.clock.runFor(3000);
    assert.strictEqual(await page.evaluate(() => __sf.anyRequests), anyBefore);
  }));
}

test('the footer switch turns the stars off and on', () => withPage(async (page) => {
  await page.clock.runFor(100);
  assert.deepStrictEqual(await starSwitchState(page), ['✨ 星空：开', 'true', null]);
  await page.click('#starfield-toggle');
  assert.deepStrictEqual(await starSwitchState(page), ['✨ 星空：关', 'false', 'off']);
  assert.strictEqual(await litPixels(page), 0, 'cleared at once');
  const off = await spy(page);
  assert.strictEqual(off.pending, 0);
  await setTheme(page, 'light');
  await setTheme(page, 'dark');
  await page.clock.runFor(2000);
  assert.deepStrictEqual(await spy(page), off, 'a switch back to dark leaves the stars off');
  await page.click('#starfield-toggle');
  await page.clock.runFor(100);
  assert.deepStrictEqual(await starSwitchState(page), ['✨ 星空：开', 'true', null]);
  assert.ok((await litPixels(page)) > 150);
}));

test('stars turned off at the last run stay off until switched on', () => withPage(async (page) => {
  await page.clock.runFor(2000);
  assert.deepStrictEqual(await starSwitchState(page), ['✨ 星空：关', 'false', 'off']);
  assert.deepStrictEqual(await spy(page), { requests: 0, cancels: 0, pending: 0, frames: 0 });
  await page.click('#starfield-toggle');
  await page.clock.runFor(100);
  assert.ok((await litPixels(page)) > 150);
}, null, { starfield: 'off' }));
