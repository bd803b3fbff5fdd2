// Counts the passes of a full evaluation: the first formula of the evaluation order runs exactly
// once per pass, so a counting wrapper around it (put back afterwards) gives the number.
'use strict';

function fullEvaluationPasses(ctx) {
  const first = ctx.ALL_FORMULAS[0];
  const original = first.eval;
  let passes = 0;
  first.eval = (r) => {
    passes++;
    return original(r);
  };
  try {
    ctx.evaluateAllFull();
  } finally {
    first.eval = original;
  }
  return passes;
}

module.exports = { fullEvaluationPasses };
