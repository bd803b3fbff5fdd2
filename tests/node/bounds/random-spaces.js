// Random search spaces over the workbook's input cells, for the bounds' and the search's property
// checks: a base build, a target, and parts each writing a few cells (an equipment slot's type,
// item and enchantment with the helmet's blessing, or a few other inputs) with a few options, the
// first of which the base build holds.
'use strict';
const { inputOptions } = require('../model/input-options');
const { BONUS_CELLS } = require('../../helpers/model-start');

const TARGET_CELLS = ['0_E2', '0_F2', '0_G2'];
const SLOT_CELLS = [['0_G4', '0_H4', '0_I4'], ['0_G5', '0_H5', '0_I5'], ['0_G8', '0_H8', '0_I8'], ['0_G9', '0_H9', '0_I9']];

const _optionsOf = new WeakMap();

// Options: parts (how many), optionsPerPart (most per part), seed-driven `random`.
function randomSpace(ctx, random, { parts = 4, optionsPerPart = 5 } = {}) {
  if (!_optionsOf.has(ctx)) _optionsOf.set(ctx, inputOptions(ctx));
  const options = _optionsOf.get(ctx);
  const free = Object.keys(options).filter((id) => !TARGET_CELLS.includes(id) && !BONUS_CELLS.includes(id)
    && !SLOT_CELLS.flat().includes(id));
  const pick = (id) => random.pick(options[id]);
  const target = {
    cells: Object.fromEntries(TARGET_CELLS.map((id) => [id, random() < 0.9 ? random.pick(options[id].filter(Boolean)) : ''])),
    world: '', dungeon: '', holdPenetration: random() < 0.3,
  };
  if (target.holdPenetration) {
    const worlds = Object.keys(ctx.run('DUNGEON_DATA') || {});
    if (worlds.length) {
      target.world = random.pick(worlds);
      const entries = ctx.run('DUNGEON_DATA')[target.world];
      target.dungeon = entries.length ? random.pick(entries).name : '';
    }
  }
  const cells = [];
  for (const id of Object.keys(options)) if (!TARGET_CELLS.includes(id) && !BONUS_CELLS.includes(id) && random() < 0.6) cells.push([id, pick(id)]);
  const blessed = random() < 0.5 ? ['0_H4'] : [];
  const slots = SLOT_CELLS.slice().sort(() => random() - 0.5);
  const used = new Set();
  const made = [];
  for (let p = 0; p < parts; p++) {
    let written;
    if (p < slots.length && random() < 0.5) written = slots[p];
    else {
      written = [];
      for (let k = 1 + random.int(3); k > 0; k--) {
        const id = random.pick(free);
        if (!used.has(id)) written.push(id);
      }
    }
    written = written.filter((id) => !used.has(id) && options[id]);
    if (!written.length) continue;
    written.forEach((id) => used.add(id));
    const count = 2 + random.int(optionsPerPart - 1);
    const partOptions = [];
    for (let i = 0; i < count; i++) {
      const change = { cells: written.map((id) => [id, pick(id)]), blessings: [], pets: [] };
      if (written.includes('0_H4')) change.blessings.push(['0_H4', random() < 0.5]);
      partOptions.push({ change });
    }
    made.push({ options: partOptions });
  }
  // Option 0 of every part is the build as it is.
  const own = new Map(cells);
  for (const part of made) {
    for (const [id, value] of part.options[0].change.cells) own.set(id, value);
    for (const [slot, on] of part.options[0].change.blessings) {
      if (on && !blessed.includes(slot)) blessed.push(slot);
      if (!on && blessed.includes(slot)) blessed.splice(blessed.indexOf(slot), 1);
    }
  }
  return { build: { cells: Array.from(own), pets: [], blessed }, target, space: { parts: made } };
}

module.exports = { randomSpace };
