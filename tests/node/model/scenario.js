// Scenario runner for the damage-model tests: one start-up model per test file, put back to its
// start state before each scenario, so a table of cases runs without reloading the page's data.
'use strict';
const { startModel } = require('../../helpers/model-start');

// evaluate(cells) writes the scenario's cells over the start state (a value of undefined makes
// the cell empty, as if never written), runs a full evaluation and returns a reader of cell ids.
function scenarioModel() {
  const ctx = startModel();
  const start = new Map(ctx.reg.cells);
  function evaluate(cells = {}) {
    ctx.reg.cells = new Map(start);
    for (const [id, value] of Object.entries(cells)) {
      if (value === undefined) ctx.reg.cells.delete(id);
      else ctx.reg.set(id, value);
    }
    ctx.evaluateAllFull();
    return (id) => ctx.reg.get(id);
  }
  return { ctx, evaluate };
}

// Runs one formula alone on a registry holding just `cells`.
function evaluateFormula(ctx, id, cells) {
  const record = ctx.ALL_FORMULAS.find((f) => f.id === id);
  if (!record) throw new Error('no formula ' + id);
  const registry = new ctx.CellRegistry();
  registry.init(cells);
  return record.eval(registry);
}

// The first row of a workbook table (LOOKUP_TABLES) whose cell in `column` holds `key`, as
// stored: column letters → text.
function tableRow(ctx, tableKey, column, key) {
  const rows = ctx.LOOKUP_TABLES[tableKey].rows;
  const number = Object.keys(rows).sort((a, b) => a - b).find((n) => rows[n][column] === key);
  return number === undefined ? undefined : rows[number];
}

// A stored table content as a number, as the lookups convert it (absent counts 0 here).
function num(text) {
  return text === undefined || text === '' ? 0 : Number(text);
}

module.exports = { scenarioModel, evaluateFormula, tableRow, num };
