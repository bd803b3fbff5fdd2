// Checks that no formula can read a cell missing from its read set (FORMULA_DEPS): each formula
// runs many times against a recording registry that answers random values, and every id it reads
// (also through the range sum, which reads the main registry) must be in its read set.
// Usable on the real formulas: findUnlistedReads(loadPage()) must give [].
'use strict';
const { seededRandom } = require('./seeded-random');

// Values every cell may take: empty, the empty text, numbers of several signs and sizes, texts.
const BASE_VALUES = [undefined, '', 0, 1, -1, 2.5, 10, 30, 1000, 1e6, '1', '0.5', 'abc', '请选择', '无'];

// Texts and numbers written in a formula's own source: its comparisons are made against them,
// so answering them now and then takes the formula down its rarer branches.
function literalValues(source) {
  const out = [];
  for (const m of source.matchAll(/'((?:[^'\\\n]|\\.)*)'|"((?:[^"\\\n]|\\.)*)"/g)) out.push(m[1] !== undefined ? m[1] : m[2]);
  for (const m of source.matchAll(/(?<![\w$.])\d+(?:\.\d+)?(?![\w$])/g)) out.push(Number(m[0]));
  return out;
}

// Options: trials per formula (300), seed (1), values (more candidate values for every cell),
// formulas (ids to check; all of ALL_FORMULAS by default).
// Returns [{ formula, cell }] for every read outside the formula's read set.
function findUnlistedReads(ctx, { trials = 300, seed = 1, values = [], formulas = null } = {}) {
  const random = seededRandom(seed);
  const unlisted = [];
  const mainRegistry = ctx.reg;
  try {
    for (const f of ctx.ALL_FORMULAS) {
      if (formulas && !formulas.includes(f.id)) continue;
      const pool = BASE_VALUES.concat(values, literalValues(String(f.eval)));
      const deps = ctx.FORMULA_DEPS[f.id];
      const reported = new Set();
      for (let trial = 0; trial < trials; trial++) {
        const answers = new Map(); // one value per cell within a trial, as a registry would
        const recorder = {
          get(id) {
            if (!deps.has(id) && !reported.has(id)) {
              reported.add(id);
              unlisted.push({ formula: f.id, cell: id });
            }
            if (!answers.has(id)) answers.set(id, random.pick(pool));
            return answers.get(id);
          },
          set() {
            throw new Error('a formula wrote the registry');
          },
        };
        ctx.reg = recorder;
        try {
          f.eval(recorder);
        } catch (e) {
          if (/a formula wrote the registry/.test(e && e.message)) unlisted.push({ formula: f.id, cell: '(write)' });
        }
      }
    }
  } finally {
    ctx.reg = mainRegistry;
  }
  return unlisted;
}

module.exports = { findUnlistedReads, literalValues, BASE_VALUES };
