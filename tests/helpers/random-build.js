// A random build written over a model's registry: about half of the input cells get one of their
// option values (undefined leaves the cell empty), the others keep what they hold.
'use strict';

// `options`: cell id → values (tests/node/model/input-options.js); `random`: a seeded generator.
function writeRandomBuild(ctx, options, random) {
  for (const id of Object.keys(options)) {
    if (random() < 0.5) continue;
    const value = random.pick(options[id]);
    if (value === undefined) ctx.reg.cells.delete(id);
    else ctx.reg.set(id, value);
  }
}

module.exports = { writeRandomBuild };
