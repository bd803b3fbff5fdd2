// Opens the assembled page in Debian's Chromium through playwright-core (never a downloaded browser).
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const { assemblePage } = require('../../tools/assemble-page');

const CHROMIUM = process.env.CHROMIUM_PATH || '/usr/bin/chromium';
const CHROMIUM_ARGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// Fake clock start of tests that drive time themselves (any fixed moment will do).
const FAKE_CLOCK_START = Date.UTC(2026, 0, 1);

let _pagePath = null;
// The assembled document, written once per test process into a temporary folder. The test command
// names the page its build has just assembled from the same sources (BRIMLE_ASSEMBLED_PAGE), so
// the test files running at once do not each assemble it again.
function assembledPagePath() {
  if (!_pagePath && process.env.BRIMLE_ASSEMBLED_PAGE) _pagePath = path.resolve(process.env.BRIMLE_ASSEMBLED_PAGE);
  if (!_pagePath) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'brimle-page-'));
    _pagePath = path.join(dir, 'index.html');
    fs.writeFileSync(_pagePath, assemblePage());
  }
  return _pagePath;
}

// The assembled page served from a loopback address, started once per test process. Chromium does
// not keep local storage of file:// pages reliably across a reload: now and then the reloaded page
// starts with an empty or an older local storage (and session storage), which would read as a
// restart that lost the saved build. A page of a real origin keeps its storage like any site.
let _pageUrl = null;
function pageUrl() {
  if (!_pageUrl) {
    _pageUrl = new Promise((resolve, reject) => {
      const page = fs.readFileSync(assembledPagePath());
      const server = http.createServer((req, res) => {
        if (req.url !== '/index.html') {
          res.writeHead(404).end();
          return;
        }
        res.writeHead(200, { 'content-type': 'text/html; charset=utf-8', 'cache-control': 'no-store' }).end(page);
      });
      server.on('error', reject);
      server.listen(0, '127.0.0.1', () => {
        server.unref(); // the test process may end while the server still listens
        resolve(`http://127.0.0.1:${server.address().port}/index.html`);
      });
    });
  }
  return _pageUrl;
}

// A browser with its own empty profile, so local storage starts empty for each test file.
async function launchBrowser() {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'brimle-profile-'));
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: CHROMIUM,
    headless: true,
    args: CHROMIUM_ARGS,
    viewport: { width: 1120, height: 770 },
  });
  return {
    context,
    async close() {
      await context.close();
      fs.rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}

// Opens the calculator and waits until start-up has made the body visible.
// `storage`: the local storage the page starts with (key → text; {} for an empty one). It is
// written by a script that runs before the page's own scripts on the first load only and is then
// removed, so a reload keeps what the page saved since.
// `init`: a function, or a list of them, run in the page before any of its scripts on every load
// (e.g. to replace localStorage), each given `initArg`.
// `clock`: install Playwright's fake clock, paused, before loading (true, or the options of
// clock.install): the page's timers and animation frames run only as the test advances the clock
// (page.clock.runFor), so the start-up batch is still pending when the page is open.
// `viewport`: the page's size, e.g. { width: 700, height: 770 } for a narrow window.
// Uncaught script errors of the page are collected in `page.pageErrors`.
async function openCalculator(context, { init, initArg, waitVisible = true, storage, clock, viewport } = {}) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  if (viewport) await page.setViewportSize(viewport);
  if (clock) {
    const options = { time: FAKE_CLOCK_START, ...(clock === true ? {} : clock) };
    await page.clock.install(options);
    await page.clock.pauseAt(new Date(options.time).getTime() + 1000);
  }
  const seed = storage ? await page.addInitScript(seedLocalStorage, storage) : null;
  for (const script of [].concat(init || [])) await page.addInitScript(script, initArg);
  await page.goto(await pageUrl());
  if (seed) await seed.dispose();
  if (waitVisible) await page.waitForFunction(() => getComputedStyle(document.body).opacity === '1' || document.body.style.opacity === '1');
  page.pageErrors = errors;
  return page;
}

// Runs in the page: a cleared local storage holding `entries`.
function seedLocalStorage(entries) {
  if (location.protocol === 'about:') return; // a blank document has no storage of its own
  localStorage.clear();
  for (const [k, v] of Object.entries(entries)) localStorage.setItem(k, v);
}

module.exports = { CHROMIUM, CHROMIUM_ARGS, assembledPagePath, pageUrl, launchBrowser, openCalculator };
