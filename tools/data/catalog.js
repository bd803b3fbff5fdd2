// Catalogue sources (bosses, dungeons, equipment, pets) turned into page scripts and lookup tables.
// Placeholder until the catalogue sources exist.
'use strict';

function bossDataScript() {
  return 'var BOSS_LEVELS = {};\nvar BOSS_SKILLS = {};\n';
}
function petDataScript() {
  return '';
}
// Lookup tables built from the catalogues: key -> { rows: { rowNumber: { COL: text } } }.
function catalogLookupTables() {
  return {};
}

module.exports = { bossDataScript, petDataScript, catalogLookupTables };
