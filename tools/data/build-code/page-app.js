// Runs the whole page, its app block included, in a Node VM over an inert document: nothing is
// drawn and nothing is stored, but every table and pure function of the page is there to read.
'use strict';
const vm = require('vm');
const { collectBlocks, BLOCK_NAMES } = require('../../page-blocks');

// Just enough of a browser for the app block's load-time steps (listeners registered, elements
// looked up and found missing, the saved theme read): every lookup misses, every write is dropped.
function inertBrowserGlobals() {
  const noop = () => {};
  const none = () => null;
  const element = () => ({ style: {}, classList: { add: noop, remove: noop, toggle: noop }, setAttribute: noop, appendChild: noop, getContext: none });
  const document = {
    addEventListener: noop,
    removeEventListener: noop,
    getElementById: none,
    querySelector: none,
    querySelectorAll: () => [],
    createElement: element,
    createDocumentFragment: element,
    documentElement: { setAttribute: noop, getAttribute: none, removeAttribute: noop },
    body: element(),
  };
  return {
    document,
    addEventListener: noop,
    removeEventListener: noop,
    localStorage: { getItem: none, setItem: noop, removeItem: noop },
    requestAnimationFrame: noop,
    cancelAnimationFrame: noop,
    navigator: {},
  };
}

// The page's global object after every block ran (a fresh one per call).
function loadPageApp(extraGlobals = {}) {
  const sandbox = { console, setTimeout, clearTimeout, setInterval, clearInterval, performance, TextEncoder, TextDecoder,
    ...inertBrowserGlobals(), ...extraGlobals };
  sandbox.window = sandbox;
  sandbox.globalThis = sandbox;
  const ctx = vm.createContext(sandbox);
  for (const block of collectBlocks(BLOCK_NAMES)) vm.runInContext(block.source, ctx, { filename: `page:${block.name}` });
  return ctx;
}

module.exports = { loadPageApp, inertBrowserGlobals };
