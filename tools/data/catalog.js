// Catalogue sources (bosses, dungeons, penetration, equipment, pets) turned into the page's
// boss-data script, the generated part of the pet-data script, and the lookup tables the
// catalogue owns. Sources: page/data/catalog/*.tsv; page helpers: page/catalog/*.js.
'use strict';
const { readSources } = require('./catalog/sources');
const { bossDataScriptFrom, petDataScriptFrom } = require('./catalog/scripts');
const { catalogLookupTablesFrom } = require('./catalog/tables');
const { loadCatalogContext } = require('./catalog/page-context');

let _model = null;
function model() {
  if (!_model) _model = readSources();
  return _model;
}

// Text of the boss-data script block: `var BOSS_LEVELS = …; var BOSS_SKILLS = …;`.
function bossDataScript() {
  return bossDataScriptFrom(model());
}

// Text of the generated part of the pet-data block (the helpers of page/catalog/ follow it).
function petDataScript() {
  return petDataScriptFrom(model());
}

// Lookup tables built from the catalogues: key -> { rows: { rowNumber: { COL: text } } }.
function catalogLookupTables() {
  const ctx = loadCatalogContext(bossDataScript(), petDataScript());
  return catalogLookupTablesFrom(model(), ctx);
}

// The equipment tables as the page's start rewrites them from the catalogue: the page's own
// equipmentTableRewrites over the given (shipped) tables, as { key: { rows } }.
function catalogTableRewrites(lookupTables) {
  const ctx = loadCatalogContext(bossDataScript(), petDataScript());
  const rowsOf = (key) => (Object.prototype.hasOwnProperty.call(lookupTables, key) ? lookupTables[key].rows : null);
  const rewritten = {};
  for (const [key, rows] of ctx.equipmentTableRewrites(rowsOf)) rewritten[key] = { rows: JSON.parse(JSON.stringify(rows)) };
  return rewritten;
}

module.exports = { bossDataScript, petDataScript, catalogLookupTables, catalogTableRewrites };
