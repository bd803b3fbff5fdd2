// Runs the generated pet-data tables and the hand-written page/catalog helpers in a Node VM, so
// the tools build the shipped equipment tables with the very code the page runs at start.
'use strict';
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const HELPER_DIR = path.resolve(__dirname, '..', '..', '..', 'page', 'catalog');

function catalogHelperFiles() {
  if (!fs.existsSync(HELPER_DIR)) return [];
  return fs.readdirSync(HELPER_DIR).filter((f) => f.endsWith('.js')).sort().map((f) => path.join(HELPER_DIR, f));
}

// A context holding the boss-data and pet-data blocks as the page defines them.
function loadCatalogContext(bossScript, petScript, globals = {}) {
  const ctx = vm.createContext({ ...globals });
  vm.runInContext(bossScript, ctx, { filename: 'generated:boss-data' });
  vm.runInContext(petScript, ctx, { filename: 'generated:pet-data' });
  for (const file of catalogHelperFiles()) vm.runInContext(fs.readFileSync(file, 'utf8'), ctx, { filename: file });
  return ctx;
}

module.exports = { loadCatalogContext, catalogHelperFiles, HELPER_DIR };
