// Checks the frozen build-code tables: versions numbered 1, 2, … without gap, each one only
// appending to the one before, and the page's lists today equal to the newest (they may only
// grow at their end, and once grown they need the next version: tools/data/build-code/freeze.js).
'use strict';
const { loadPageApp } = require('./page-app');
const { readFrozenTables, currentBuildCodeTable, buildCodeTableProblems } = require('./tables');

function validateBuildCodeTables() {
  let current;
  try {
    current = currentBuildCodeTable(loadPageApp());
  } catch (e) {
    return [`build codes: the page could not be run to read its lists: ${e.message}`];
  }
  return buildCodeTableProblems(readFrozenTables(), current).map((p) => `build codes: ${p}`);
}

module.exports = { validateBuildCodeTables };
