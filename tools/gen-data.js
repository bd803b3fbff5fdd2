#!/usr/bin/env node
// Generates the page's three data scripts (game-data, boss-data, pet-data) from page/data/.
// Placeholder until the workbook sources exist: empty workbook tables, catalogue scripts as built.
'use strict';
const fs = require('fs');
const path = require('path');
const catalog = require('./data/catalog');

function generateScripts() {
  return {
    'game-data': `var INITIAL_VALUES = {};\nvar LOOKUP_TABLES = ${JSON.stringify(catalog.catalogLookupTables())};\n`,
    'boss-data': catalog.bossDataScript(),
    'pet-data': catalog.petDataScript(),
  };
}

if (require.main === module) {
  const outDir = process.argv[2] || path.join(__dirname, '..', 'build', 'gen');
  fs.mkdirSync(outDir, { recursive: true });
  for (const [name, text] of Object.entries(generateScripts())) fs.writeFileSync(path.join(outDir, `${name}.js`), text);
}

module.exports = { generateScripts };
