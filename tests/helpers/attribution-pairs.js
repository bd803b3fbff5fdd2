// Pairs of saved-build records for the attribution of a difference: a random build A (over the
// build-code table, page/data/build-code/v1.json) and a B that differs from it in exactly `count`
// of the parts a player changes (a slot's item, enchantment or type, the ring, the spirit, the
// gems, a buff or potion, the pets, the blessings), or in anything at all.
'use strict';
const { randomRecord } = require('./random-builds');
const { loadBuildModel } = require('./build-model');

const TABLE = require('../../page/data/build-code/v1.json');
const ITEM_CELLS = ['0_H4', '0_H5', '0_H6', '0_H7', '0_H8', '0_H9'];
const TARGET_CELLS = ['0_E2', '0_F2', '0_G2'];
const TARGET = { cells: { '0_E2': '穿透8', '0_F2': '尼奥尔德', '0_G2': '尼奥尔德_持斧普攻' }, world: '尼伯龙根', dungeon: '海拉',
  holdPenetration: true };

// The model with every cell of the table saved, as the page hands them over.
function attributionModel() {
  return loadBuildModel(TABLE.cells.map(([id]) => id), []);
}

function randomBuild(random) {
  return randomRecord(TABLE, random, { builds: true, itemCells: ITEM_CELLS });
}

// The cell groups a part covers, as the model groups them (pets and blessings by their lists).
function partGroups(ctx) {
  const ids = TABLE.cells.map(([id]) => id).filter((id) => !TARGET_CELLS.includes(id));
  return ctx.attributionCellGroups(ids).map((group) => Array.from(group.cells))
    .filter((cells) => cells.every((id) => TABLE.cells.some(([cell, values]) => cell === id && values.length > 1)))
    .concat([['__selectedPets'], ['__blessedSlots']]);
}

// A different value for one cell or list of `record`.
function changedValue(record, key, random) {
  if (key === '__selectedPets' || key === '__blessedSlots') {
    const names = key === '__selectedPets' ? TABLE.pets : TABLE.blessings;
    const was = record[key] || [];
    const flip = random.pick(names);
    return was.includes(flip) ? was.filter((name) => name !== flip) : was.concat([flip]);
  }
  const values = [''].concat(TABLE.cells.find(([cell]) => cell === key)[1]).filter((v) => v !== (record[key] === undefined ? '' : record[key]));
  return random.pick(values);
}

function withValue(record, key, value) {
  const next = { ...record };
  if (value === '') delete next[key];
  else next[key] = value;
  return next;
}

// A build B that differs from A in exactly `count` parts (each part changed in one of its cells).
function pairWithParts(ctx, random, count) {
  const a = randomBuild(random);
  let b = a;
  const groups = partGroups(ctx).sort(() => random() - 0.5).slice(0, count);
  for (const cells of groups) {
    const key = random.pick(cells);
    b = withValue(b, key, changedValue(b, key, random));
  }
  return [a, b];
}

module.exports = { attributionModel, randomBuild, pairWithParts, partGroups, TARGET };
