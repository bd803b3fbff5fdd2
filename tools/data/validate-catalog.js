#!/usr/bin/env node
// Checks every invariant the catalogues promise (counts, order, stat rules, legendaries, boss and
// skill coverage of the workbook tables, cuts of the skill block, penetration table, dungeons,
// pets) on the very scripts and tables the generator ships. Run alone it exits 1 on any fault.
'use strict';
const vm = require('vm');
const catalog = require('./catalog');
const { readSources } = require('./catalog/sources');
const { loadCatalogContext } = require('./catalog/page-context');
const bosses = require('./catalog/check-bosses');
const equipment = require('./catalog/check-equipment');
const { checkDungeons, checkPenTable, checkPets } = require('./catalog/check-dungeons-pets');

const GLOBALS = [
  'BOSS_LEVELS', 'BOSS_SKILLS', 'DUNGEON_DATA', 'MOB_TYPE_LABEL', 'PEN_TABLE', 'EQUIPMENT', 'PET_TIERS',
  'PET_ELEMENTS', 'PET_COMPENDIUM', 'COLLECTION_BONUSES', 'BLESSING_BONUSES', 'TIER_VISIBLE_LEVELS',
];

// Everything the checks read: the page's catalogue globals (plain copies), the shipped tables,
// the tables after the start-up rewrite, and the source model (for the provisional rules).
function catalogData({ lookupTables } = {}) {
  const ctx = loadCatalogContext(catalog.bossDataScript(), catalog.petDataScript());
  const data = {};
  for (const name of GLOBALS) data[name] = JSON.parse(JSON.stringify(ctx[name]));
  data.tables = catalog.catalogLookupTables();
  data.lookupTables = lookupTables || null;
  const syncCtx = loadCatalogContext(catalog.bossDataScript(), catalog.petDataScript(), {
    LOOKUP_TABLES: JSON.parse(JSON.stringify(data.tables)),
  });
  vm.runInContext('syncEquipmentToLookupTables()', syncCtx);
  data.synced = JSON.parse(JSON.stringify(syncCtx.LOOKUP_TABLES));
  data.model = readSources();
  return data;
}

// Every table content must be a non-empty text, numbers in shortest decimal form.
function checkTableTexts(tables, errors) {
  for (const [key, table] of Object.entries(tables)) {
    for (const [n, row] of Object.entries(table.rows)) {
      if (!/^\d+$/.test(n)) errors.push(`${key} has row key "${n}"`);
      for (const [col, v] of Object.entries(row)) {
        if (typeof v !== 'string' || v === '') errors.push(`${key} row ${n} ${col} is not a non-empty text`);
        else if (/^-?\d+(\.\d+)?$/.test(v) && String(Number(v)) !== v) errors.push(`${key} row ${n} ${col} "${v}" is not in decimal form`);
      }
    }
  }
}

// Runs every check over `data` (see catalogData) and returns the list of faults found.
function validateCatalogData(data) {
  const errors = [];
  const run = (label, fn) => {
    try {
      fn();
    } catch (err) {
      errors.push(`${label}: check failed to run: ${err.message}`);
    }
  };
  run('bosses', () => bosses.checkBossCatalogue(data, errors));
  run('attack table', () => bosses.checkAttackTable(data, errors));
  run('skill block', () => bosses.checkSkillBlock(data, errors));
  run('provisional skills', () => bosses.checkProvisionalSkills(data.model, errors));
  run('dungeons', () => checkDungeons(data, errors));
  run('penetration', () => checkPenTable(data, errors));
  run('equipment', () => equipment.checkEquipmentCatalogue(data, errors));
  run('tier tables', () => equipment.checkTierTables(data, errors));
  run('equipment tables', () => equipment.checkEquipmentTables(data, errors));
  run('provisional weapons', () => equipment.checkProvisionalWeapons(data, data.model, errors));
  run('pets', () => checkPets(data, data.model, errors));
  run('table texts', () => checkTableTexts(data.tables, errors));
  return errors;
}

// The page's merged LOOKUP_TABLES, as the generator writes them into the game-data block.
function generatedLookupTables() {
  const { generateScripts } = require('../gen-data');
  const ctx = vm.createContext({});
  vm.runInContext(generateScripts()['game-data'], ctx, { filename: 'generated:game-data' });
  return JSON.parse(JSON.stringify(ctx.LOOKUP_TABLES));
}

// The catalogue's tables must reach the page unchanged, and the workbook's attack-level table
// must know every attack level.
function checkMergedTables(data, errors) {
  if (!data.lookupTables) return;
  for (const [key, table] of Object.entries(data.tables)) {
    if (JSON.stringify(data.lookupTables[key]) !== JSON.stringify(table)) errors.push(`LOOKUP_TABLES ${key} differs from the catalogue's table`);
  }
  if (!data.lookupTables['数据代码_F73:H77']) errors.push('LOOKUP_TABLES has no 数据代码_F73:H77 for the attack levels');
}

// The faults of the shipped catalogues. `lookupTables` is the page's merged LOOKUP_TABLES (by
// default the generator's); it adds the checks against the workbook tables (attack levels of
// F73:H77, the catalogue's tables merged unchanged). Pass null to check the catalogue alone.
function validateCatalog({ lookupTables } = {}) {
  const errors = [];
  let merged = lookupTables;
  if (merged === undefined) {
    try {
      merged = generatedLookupTables();
    } catch (err) {
      errors.push(`the generated LOOKUP_TABLES could not be loaded: ${err.message}`);
      merged = null;
    }
  }
  const data = catalogData({ lookupTables: merged });
  errors.push(...validateCatalogData(data));
  checkMergedTables(data, errors);
  return errors;
}

if (require.main === module) {
  const errors = validateCatalog();
  for (const e of errors) console.error(`catalogue: ${e}`);
  if (errors.length) {
    console.error(`catalogue: ${errors.length} fault(s)`);
    process.exit(1);
  }
  console.log('catalogue: all invariants hold');
}

module.exports = { validateCatalog, validateCatalogData, catalogData };
