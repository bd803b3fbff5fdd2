#!/usr/bin/env node
// Writes the next build-code version's table (page/data/build-code/vN.json) when the page's lists
// have grown since the newest frozen one; does nothing when they are the same, and refuses (status
// 1) when a list changed other than at its end, since older codes would then change meaning.
'use strict';
const fs = require('fs');
const path = require('path');
const { loadPageApp } = require('./page-app');
const { TABLE_DIR, readFrozenTables, currentBuildCodeTable, formatTable, appendProblems, sameTable } = require('./tables');

function freeze() {
  const frozen = readFrozenTables();
  const current = currentBuildCodeTable(loadPageApp());
  const newest = frozen[frozen.length - 1];
  if (newest) {
    const problems = appendProblems(newest, current, 'the page\'s lists');
    if (problems.length) {
      for (const p of problems) console.error(p);
      return 1;
    }
    if (sameTable(newest, current)) {
      console.log(`build codes: the page's lists are version ${newest.version}; nothing to write`);
      return 0;
    }
  }
  const version = newest ? newest.version + 1 : 1;
  const file = path.join(TABLE_DIR, `v${version}.json`);
  fs.mkdirSync(TABLE_DIR, { recursive: true });
  fs.writeFileSync(file, formatTable({ version, ...current }));
  console.log(`build codes: wrote ${path.relative(process.cwd(), file)}; add a fixture code of version ${version} to the tests`);
  return 0;
}

if (require.main === module) process.exit(freeze());

module.exports = { freeze };
