// The one way browser tests get calculator pages: one browser per test file, started and closed by
// the file's hooks, and pages opened over a fresh local storage unless a test gives its own.
'use strict';
const assert = require('node:assert');
const { launchBrowser, openCalculator } = require('./browser');

// The browser of a test file: launched before its first test (or when first asked for), closed
// after its last.
function fileBrowser(test) {
  let launching = null;
  const launched = () => {
    if (!launching) launching = launchBrowser();
    return launching;
  };
  test.before(launched);
  test.after(async () => {
    if (launching) await (await launching).close();
  });
  return {
    async context() {
      return (await launched()).context;
    },
  };
}

// Opens a page with `defaults` overridden by `options` (those of openCalculator, with
// `storage: {}` unless given, plus `settle`: milliseconds the fake clock runs before the test
// starts, so the start-up batch and its counts are over).
async function openSettled(context, defaults, options) {
  const { settle, ...openOptions } = { storage: {}, ...defaults, ...options };
  const page = await openCalculator(context, openOptions);
  if (settle) await page.clock.runFor(settle);
  return page;
}

// A runner of tests that each get their own page: withPage([options,] fn) opens the page, hands it
// to `fn`, then checks that no uncaught script error occurred and closes it.
function pageRunner(test, defaults = {}) {
  const browser = fileBrowser(test);
  return async function withPage(options, fn) {
    if (typeof options === 'function') [options, fn] = [{}, options];
    const page = await openSettled(await browser.context(), defaults, options);
    try {
      await fn(page);
      assert.deepStrictEqual(page.pageErrors.map(String), []);
    } finally {
      await page.close();
    }
  };
}

// The one page that every test of a file shares, opened before the first test. It is returned at
// once, as a stand-in that forwards to the page; a method called before the page is open (from the
// file's own before hook, which may start first) waits for it.
function sharedPage(test, options = {}) {
  const browser = fileBrowser(test);
  let page = null;
  let opening = null;
  const open = () => {
    if (!opening) opening = browser.context().then((context) => openSettled(context, {}, options)).then((p) => (page = p));
    return opening;
  };
  test.before(open);
  return new Proxy({}, {
    get(target, name) {
      if (!page) return (...args) => open().then((p) => p[name](...args));
      const value = page[name];
      return typeof value === 'function' ? value.bind(page) : value;
    },
  });
}

module.exports = { fileBrowser, pageRunner, sharedPage };
