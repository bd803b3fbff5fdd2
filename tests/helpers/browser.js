// Opens the assembled page in Debian's Chromium through playwright-core (never a downloaded browser).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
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
// The assembled document, written once per test process into a temporary folder.
function assembledPagePath() {
  if (!_pagePath) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'brimle-page-'));
    _pagePath = path.join(dir, 'index.html');
    fs.writeFileSync(_pagePath, assemblePage());
  }
  return _pagePath;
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
// `init` runs in the page before any of its scripts (e.g. to seed local storage).
// `storage`: the local storage the page starts with (key → text; {} for an empty one), put in
// place before the page's scripts run, once per page (a reload keeps what the page saved since).
// `clock`: install Playwright's fake clock, paused, before loading (true, or the options of
// clock.install): the page's timers and animation frames run only as the test advances the clock
// (page.clock.runFor), so the start-up batch is still pending when the page is open.
// `viewport`: the page's size, e.g. { width: 700, height: 770 } for a narrow window.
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
  if (storage) {
    await page.addInitScript((entries) => {
      if (sessionStorage.getItem('__storageSeeded')) return;
      sessionStorage.setItem('__storageSeeded', '1');
      localStorage.clear();
      for (const [k, v] of Object.entries(entries)) localStorage.setItem(k, v);
    }, storage);
  }
  if (init) await page.addInitScript(init, initArg);
  await page.goto(pathToFileURL(assembledPagePath()).href);
  if (waitVisible) await page.waitForFunction(() => getComputedStyle(document.body).opacity === '1' || document.body.style.opacity === '1');
  page.pageErrors = errors;
  return page;
}

module.exports = { CHROMIUM, CHROMIUM_ARGS, assembledPagePath, launchBrowser, openCalculator };
