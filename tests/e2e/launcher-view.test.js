// What the launcher's view shows and refuses: the page's backdrop from the window's first frame
// (dark at a first start, light once the player chose it), the page again right after a theme
// switch, zoom with Ctrl + plus, minus and 0 kept across restarts, and no request that leaves the
// page's own file.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');
const h = require('../helpers/launcher');

const DARK_BACKDROP = '#1a1a2e';
const LIGHT_BACKDROP = '#f0f2f5';

// Looks at the window as often as the probe allows from the moment it exists until the page has
// drawn; returns what each look saw while the window still showed a single colour.
async function blankFrames(profile, t) {
  const run = h.startLauncher(t, profile);
  const windowId = await h.waitFor('the window', async () => {
    if (!h.isRunning(run.pid)) throw new Error('the launcher ended');
    return h.findWindow(run.pid);
  }, 60000, 10);
  const blank = [];
  for (;;) {
    const info = await h.windowInfo(windowId);
    if (info.colours > 1) break;
    blank.push(info.centre);
  }
  assert.deepEqual(await h.closeAndWait(run, windowId), { code: 0, signal: null });
  return blank;
}

test('the window shows the backdrop of the page\'s theme from its first frame, dark at first and light once chosen', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);

  const first = await blankFrames(profile, t);
  assert.ok(first.length > 0, 'the window was seen before the page drew');
  assert.deepEqual([...new Set(first)], [DARK_BACKDROP]);

  await h.withSession(profile, async (session) => {
    await h.waitForStartedPage(session);
    await session.execute('localStorage.setItem("theme", "light")');
    await h.reloadStartedPage(session);
    assert.equal(await session.execute('return getComputedStyle(document.body).backgroundColor'), 'rgb(240, 242, 245)');
  });

  const next = await blankFrames(profile, t);
  assert.ok(next.length > 0, 'the window was seen before the page drew');
  assert.deepEqual([...new Set(next)], [LIGHT_BACKDROP]);
});

// The theme switch as a player presses it (T), twice: within a second of each switch the window
// shows the page again in the new theme, not only its new backdrop. Drawn in software (no GPU, no
// compositing), the view transition's snapshots once left the window blank for good.
test('after each theme switch the window shows the page again within a second', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  await h.withSession(profile, async (session, pid) => {
    await h.waitForStartedPage(session);
    const windowId = await h.findWindow(pid);
    await h.waitForPaint(windowId);
    for (const theme of ['light', 'dark']) {
      const before = await h.windowInfo(windowId);
      await h.pressKey(windowId, 't');
      await h.waitFor(`the theme ${theme}`, () => session.execute(`return document.documentElement.getAttribute("data-theme") === "${theme}"`), 20000, 50);
      const shown = await h.waitFor(`the page drawn in the ${theme} theme`, async () => {
        const info = await h.windowInfo(windowId);
        return info.colours > 1 && info.centre !== before.centre ? info : null;
      }, 1000, 50);
      assert.ok(shown.colours > 1);
      await h.sleep(1500); // and it stays drawn
      assert.ok((await h.windowInfo(windowId)).colours > 1, `the page stays shown in the ${theme} theme`);
    }
  });
});

const innerWidth = (session) => session.execute('return window.innerWidth');
const storedZoom = (session) => session.execute('return localStorage.getItem("zoom")');

test('Ctrl + plus, minus and 0 (main keys and keypad) zoom the page, and the zoom is kept across restarts', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  const presses = [
    { key: 'equal', zoom: '1.1' },
    { key: 'KP_Add', zoom: '1.25' },
    { key: 'minus', zoom: '1.1' },
    { key: 'KP_Subtract', zoom: '1' },
    { key: 'minus', zoom: '0.9' },
    { key: '0', zoom: '1' },
    { key: 'equal', zoom: '1.1' },
  ];
  const fullWidth = await h.withSession(profile, async (session, pid) => {
    await h.waitForStartedPage(session);
    const full = await innerWidth(session);
    const windowId = await h.findWindow(pid);
    for (const press of presses) {
      await h.pressKey(windowId, press.key, { ctrl: true });
      await h.waitFor(`zoom ${press.zoom} after Ctrl+${press.key}`, async () => (await storedZoom(session)) === press.zoom, 20000);
      assert.equal(await innerWidth(session), Math.round(full / Number(press.zoom)), `Ctrl+${press.key}`);
    }
    await h.pressKey(windowId, 'equal');
    await h.sleep(300);
    assert.equal(await storedZoom(session), '1.1', 'the key without Ctrl does not zoom');
    return full;
  });

  await h.withSession(profile, async (session, pid) => {
    assert.equal(await innerWidth(session), Math.round(fullWidth / 1.1), 'the next start shows the page at 110 %');
    await h.pressKey(await h.findWindow(pid), 'KP_0', { ctrl: true });
    await h.waitFor('the zoom back at 100 %', async () => (await innerWidth(session)) === fullWidth, 20000);
    assert.equal(await storedZoom(session), '1');
  });
});

test('the view refuses every request that leaves the page\'s own file and keeps what the page makes in memory', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  const requests = [];
  const server = http.createServer((req, res) => {
    requests.push(req.url);
    res.end('body { color: red }');
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  t.after(() => server.close());
  const origin = `http://127.0.0.1:${server.address().port}`;

  const outcome = await h.withSession(profile, async (session) => {
    await session.execute(`
      const origin = arguments[0];
      const settle = (p) => p.then((r) => 'loaded ' + (r.status || ''), (e) => 'refused');
      window.__outcomes = {};
      settle(fetch(origin + '/fetch')).then((v) => (__outcomes.fetch = v));
      settle(fetch('file:///etc/hostname')).then((v) => (__outcomes.file = v));
      settle(fetch(URL.createObjectURL(new Blob(['in memory'])))).then((v) => (__outcomes.blob = v));
      settle(fetch('data:text/plain,in%20memory')).then((v) => (__outcomes.data = v));
      const img = new Image();
      img.onload = () => (__outcomes.image = 'loaded');
      img.onerror = () => (__outcomes.image = 'refused');
      img.src = origin + '/image.png';
      const link = document.createElement('link');
      link.rel = 'stylesheet';
      link.href = origin + '/font.css';
      link.onload = () => (__outcomes.style = 'loaded');
      link.onerror = () => (__outcomes.style = 'refused');
      document.head.appendChild(link);`, [origin]);
    return h.waitFor('every outcome', async () => {
      const o = await session.execute('return window.__outcomes');
      return Object.keys(o).length === 6 ? o : null;
    }, 30000);
  });

  assert.deepEqual(outcome, {
    fetch: 'refused', file: 'refused', image: 'refused', style: 'refused', blob: 'loaded 200', data: 'loaded 200',
  });
  assert.deepEqual(requests, [], 'nothing reached the server');
});

// A GPU render node the launcher could open, as the launcher itself looks for one.
function gpuRenderNode() {
  let names = [];
  try {
    names = fs.readdirSync('/dev/dri').filter((n) => n.startsWith('renderD'));
  } catch {
    return false;
  }
  return names.some((n) => {
    try {
      fs.accessSync(`/dev/dri/${n}`, fs.constants.R_OK | fs.constants.W_OK);
      return true;
    } catch {
      return false;
    }
  });
}

test('without a GPU the page is told that it is drawn in software, beside its theme', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  const seen = await h.withSession(profile, (session) =>
    session.execute('return [document.documentElement.getAttribute("data-render"), document.documentElement.getAttribute("data-theme")]'));
  assert.deepEqual(seen, [gpuRenderNode() ? null : 'software', null], 'the attribute stands beside the theme, never in its place');
});
