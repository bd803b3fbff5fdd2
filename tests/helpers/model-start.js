// The damage model as the page has it after start-up, for model tests: the page's data, formulas
// and engine in a VM context, bonus cells at 0, the start values of the input cells written and
// every formula evaluated. Helpers to write cells and read them back.
'use strict';
const { loadPage } = require('./page-context');

// Input cells the page's start-up writes: "" for every select listed, 0 for the extra tier.
const START_VALUES = [
  ['0_E3', ''], ['0_E4', ''], ['0_E5', ''], ['0_E6', ''], ['0_G12', ''], ['0_G13', ''],
  ['0_H10', ''], ['0_H11', ''], ['0_I10', ''], ['0_I12', ''], ['0_K2', ''], ['0_K3', 0],
  ['0_K6', ''], ['0_K7', ''], ['0_K13', ''], ['0_E15', ''],
  ['0_I4', ''], ['0_I5', ''], ['0_I6', ''], ['0_I7', ''], ['0_I8', ''], ['0_I9', ''],
];

// Pet bonus cells (written 0 with no pet selected) and blessing cells (written 0 at start).
const BONUS_CELLS = [
  '0_PET_HP', '0_PET_MELEE_ATK', '0_PET_RANGED_ATK', '0_PET_MAGIC_ATK', '0_PET_ARMOR', '0_PET_RESISTANCE',
  '0_PET_PHYS_DMG_REDUCE', '0_PET_MAGIC_DMG_REDUCE', '0_PET_PHYS_DMG_DEALT', '0_PET_MAGIC_DMG_DEALT',
  '0_PET_COLL_ALL_DMG', '0_PET_COLL_MELEE_ATK_PCT', '0_PET_COLL_MAGIC_ATK_PCT', '0_PET_COLL_CRIT_DMG',
  '0_BLESS_HP', '0_BLESS_MELEE_ATK', '0_BLESS_RANGED_ATK', '0_BLESS_MAGIC_ATK', '0_BLESS_ARMOR',
  '0_BLESS_RESISTANCE',
];

// Writes cells straight into the page's registry (no input batch); an `undefined` value is
// skipped, so a scenario can leave a cell empty.
function setCells(ctx, cells) {
  for (const [id, value] of Object.entries(cells)) {
    if (value !== undefined) ctx.reg.set(id, value);
  }
}

function getCell(ctx, id) {
  return ctx.reg.get(id);
}

// Loads the page, evaluates once, writes the bonus cells and the start values, evaluates again.
function startModel(options) {
  const ctx = loadPage(options);
  ctx.evaluateAllFull();
  setCells(ctx, Object.fromEntries(BONUS_CELLS.map((id) => [id, 0])));
  setCells(ctx, Object.fromEntries(START_VALUES));
  ctx.evaluateAllFull();
  return ctx;
}

// "Formula error:" warnings recorded by the context's console.
function formulaErrors(ctx) {
  return ctx.__console.filter((rec) => rec[0] === 'warn' && rec[1] === 'Formula error:');
}

module.exports = { startModel, setCells, getCell, formulaErrors, START_VALUES, BONUS_CELLS };
