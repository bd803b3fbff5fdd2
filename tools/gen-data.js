#!/usr/bin/env node
// Generates the page's three data scripts (game-data, boss-data, pet-data) from page/data/.
// Placeholder until the data sources exist: empty tables of the right names.
'use strict';
const fs = require('fs');
const path = require('path');

function generateScripts() {
  return {
    'game-data': 'var INITIAL_VALUES = {};\nvar LOOKUP_TABLES = {};\n',
    'boss-data': 'var BOSS_LEVELS = {};\nvar BOSS_SKILLS = {};\n',
    'pet-data': '',
  };
}

if (require.main === module) {
  const outDir = process.argv[2] || path.join(__dirname, '..', 'build', 'gen');
  fs.mkdirSync(outDir, { recursive: true });
  for (const [name, text] of Object.entries(generateScripts())) fs.writeFileSync(path.join(outDir, `${name}.js`), text);
}

module.exports = { generateScripts };
