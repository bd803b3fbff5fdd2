// Loads the page's script blocks into a fresh Node VM context, as the browser would run them
// in document order, so engine, data and model tests run the very code the page ships.
'use strict';
const vm = require('vm');
const fs = require('fs');
const path = require('path');
const { collectBlocks, BLOCK_NAMES, ROOT } = require('../../tools/page-blocks');

// The blocks every non-UI test needs: data, formulas and the engine (not the app block).
const MODEL_BLOCKS = BLOCK_NAMES.filter((n) => n !== 'app');

// Options:
//   blocks   names of blocks to load (default: every block but app)
//   globals  extra properties of the global object (e.g. a fake setTimeout)
//   console  object receiving warn/log/error (default: a recorder kept on ctx.__console)
//   scripts  scripts run in order before the blocks: { file } (a path from the repository root,
//            e.g. 'page/formulas/00-registry.js') or { code, name } (a fixture's own source)
// The returned context is the page's global object: `var` and function declarations are its
// properties; `run(code)` evaluates an expression inside it (reaches const/let bindings too).
function loadPage({ blocks = MODEL_BLOCKS, globals = {}, console: sink, scripts = [] } = {}) {
  const records = [];
  const recorder = {
    log: (...a) => records.push(['log', ...a]),
    info: (...a) => records.push(['info', ...a]),
    warn: (...a) => records.push(['warn', ...a]),
    error: (...a) => records.push(['error', ...a]),
  };
  const sandbox = {
    console: sink || recorder,
    setTimeout,
    clearTimeout,
    setInterval,
    clearInterval,
    performance,
    ...globals,
  };
  sandbox.window = sandbox;
  sandbox.globalThis = sandbox;
  const ctx = vm.createContext(sandbox);
  for (const script of scripts) {
    const source = script.file ? fs.readFileSync(path.join(ROOT, script.file), 'utf8') : script.code;
    vm.runInContext(source, ctx, { filename: script.file || script.name || 'fixture' });
  }
  for (const block of collectBlocks(blocks)) {
    vm.runInContext(block.source, ctx, { filename: `page:${block.name}` });
  }
  Object.defineProperty(ctx, '__console', { value: records, enumerable: false });
  Object.defineProperty(ctx, 'run', { value: (code) => vm.runInContext(code, ctx), enumerable: false });
  return ctx;
}

module.exports = { loadPage, MODEL_BLOCKS };
