// The build model (records, evaluations, the focus) loaded in a VM as the page's blocks are, with
// a few saved cells handed over as the page hands over its own: every saved cell takes any value a
// record may carry, and every pet and armour blessing is known.
'use strict';
const { loadPage } = require('./page-context');

// `saved`: the saved cells in record order; `starts`: [cell, value] of those the page writes at start.
function loadBuildModel(saved, starts) {
  const ctx = loadPage();
  ctx.defineSavedCellRules({
    cells: saved.map((id) => [id, { derived: true }]),
    pets: ctx.run('PET_TIERS.flatMap((tier) => (PET_COMPENDIUM[tier] || []).map((pet) => pet.name))'),
    blessings: ['0_H4', '0_H5', '0_H6', '0_H7'],
  });
  ctx.defineBuildInputCells(saved, starts);
  return ctx;
}

module.exports = { loadBuildModel };
