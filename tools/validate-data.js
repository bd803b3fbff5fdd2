#!/usr/bin/env node
// Checks the generated game data: every invariant of the workbook's values and tables, that two
// generator runs give the same bytes, (when present) the catalogue's own checks, and that the
// build-code tables still fit the catalogues. Prints each problem and exits with status 1 when
// there is any.
'use strict';
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const vm = require('vm');
const { collectBlocks } = require('./page-blocks');
const catalog = require('./data/catalog');
const { buildWorkbook, gameDataScript } = require('./data/workbook');
const { validateWorkbook } = require('./data/workbook/validate');
const { generateScripts } = require('./gen-data');
const { validateBuildCodeTables } = require('./data/build-code/validate');

const CATALOG_VALIDATOR = path.join(__dirname, 'data', 'validate-catalog.js');

// The catalogue's own checks, handed the merged tables; a validator without the exported
// function is run as a program and judged by its exit status.
function catalogueProblems(lookupTables) {
  if (!fs.existsSync(CATALOG_VALIDATOR)) return [];
  const validator = require(CATALOG_VALIDATOR);
  if (typeof validator.validateCatalog === 'function') {
    return validator.validateCatalog({ lookupTables }).map((p) => `catalogue: ${p}`);
  }
  const run = spawnSync(process.execPath, [CATALOG_VALIDATOR], { encoding: 'utf8' });
  if (run.status === 0) return [];
  const output = `${run.stdout || ''}${run.stderr || ''}`.trim();
  return [`tools/data/validate-catalog.js failed (status ${run.status}): ${output}`];
}

// Formula cells get their values from evaluation; a stored value for one would be a stale copy.
function storedFormulaCells(values) {
  const ctx = vm.createContext({});
  for (const block of collectBlocks(['formulas'])) vm.runInContext(block.source, ctx, { filename: `page:${block.name}` });
  const ids = [].concat(ctx.FORMULAS.sheet0, ctx.FORMULAS.sheet1, ctx.FORMULAS.sheet3).map((f) => f.id);
  return ids.filter((id) => id in values).map((id) => `INITIAL_VALUES stores ${id}, a formula cell`);
}

// Counts of provisional cells per sheet, for the summary line.
function provisionalCounts(workbook) {
  return [0, 1, 2, 3].map((sheet) => [...workbook.sheets[sheet].values()].filter((c) => c.provisional).length);
}

function validateData() {
  const workbook = buildWorkbook(catalog.catalogLookupTables());
  const problems = validateWorkbook(workbook, gameDataScript(workbook));
  problems.push(...storedFormulaCells(workbook.initialValues));
  const first = generateScripts();
  const second = generateScripts();
  for (const name of Object.keys(first)) {
    if (first[name] !== second[name]) problems.push(`generating ${name} twice gives different text`);
  }
  problems.push(...catalogueProblems(workbook.lookupTables));
  problems.push(...validateBuildCodeTables());
  return problems;
}

if (require.main === module) {
  const problems = validateData();
  for (const p of problems) console.error(`data: ${p}`);
  if (problems.length) {
    console.error(`${problems.length} data problem(s)`);
    process.exit(1);
  }
  const counts = provisionalCounts(buildWorkbook(catalog.catalogLookupTables()));
  console.log(`game data: all checks pass (provisional workbook cells by sheet 0 to 3: ${counts.join(', ')}; see page/data/README.md)`);
}

module.exports = { validateData };
