#!/usr/bin/env node
// Generates the page's three data scripts (game-data, boss-data, pet-data, which ends with the
// build-code tables): the workbook's values and lookup tables from page/data/workbook/, the
// catalogues through tools/data/catalog.js, the frozen build-code tables from page/data/build-code/.
// Output is a pure function of the sources, so two runs give the same bytes.
'use strict';
const fs = require('fs');
const path = require('path');
const catalog = require('./data/catalog');
const { buildWorkbook, gameDataScript, pageGameDataScript } = require('./data/workbook');
const { buildCodeTablesScript } = require('./data/build-code/tables');

// The three data scripts. `form`: "readable" writes game-data one entry per line (what the
// validator and the tests read; the default), "page" in the compact form the page embeds.
function generateScripts({ form = 'readable' } = {}) {
  const workbook = buildWorkbook(catalog.catalogLookupTables());
  return {
    'game-data':
      form === 'page' ? pageGameDataScript(workbook, catalog.catalogTableRewrites(workbook.lookupTables)) : gameDataScript(workbook),
    'boss-data': catalog.bossDataScript(),
    // The build-code tables index the catalogues' lists, so they travel with them.
    'pet-data': catalog.petDataScript() + buildCodeTablesScript(),
  };
}

if (require.main === module) {
  const outDir = process.argv[2] || path.join(__dirname, '..', 'build', 'gen');
  fs.mkdirSync(outDir, { recursive: true });
  for (const [name, text] of Object.entries(generateScripts())) fs.writeFileSync(path.join(outDir, `${name}.js`), text);
}

module.exports = { generateScripts };
