// Random saved-build records over a build-code table (page/data/build-code/vN.json): each cell held
// or not, most values from the cell's list, some no list holds (numbers, texts, an item no longer
// in the catalogue), the pet and blessing lists in any order. `builds` keeps to what a player's
// build can hold, so that applying it through the page keeps every value.
'use strict';

const NOT_LISTED_TEXTS = ['旧版传说之剑', 'Ω', '带 空格 的名字', '"引号"<b>', '12abc'];
const NOT_LISTED_NUMBERS = [1, -1, 7, 2 ** 31, -(2 ** 31) - 5, 0.5, 1e-7, 123456.789, 1e21, -3.25];

function shuffled(list, random) {
  const out = list.slice();
  for (let i = out.length - 1; i > 0; i--) {
    const j = random.int(i + 1);
    [out[i], out[j]] = [out[j], out[i]];
  }
  return out;
}

// Some names of `list` (and, when `strangers`, names it lacks) in random order.
function randomNames(list, random, strangers) {
  const names = shuffled(list, random).slice(0, random.int(list.length + 1));
  if (strangers && random() < 0.2) names.splice(random.int(names.length + 1), 0, random.pick(NOT_LISTED_TEXTS));
  return random() < 0.3 ? list.filter((name) => names.includes(name)) : names;
}

// A record in table order. Options:
//   builds     only what a build can hold: listed values, a number in T级添加, an unlisted item
//   numberCell the cell of the number input (any number), itemCells the cells of the slots' items
function randomRecord(table, random, { builds = false, numberCell = '0_K3', itemCells = [] } = {}) {
  const record = {};
  for (const [cell, values] of table.cells) {
    if (random() < 0.45) continue;
    if (cell === numberCell) {
      record[cell] = random.pick(NOT_LISTED_NUMBERS);
    } else if (values.length && (random() < 0.9 || (builds && !itemCells.includes(cell)))) {
      record[cell] = random.pick(values);
    } else if (!builds) {
      record[cell] = random() < 0.5 ? random.pick(NOT_LISTED_NUMBERS) : random.pick(NOT_LISTED_TEXTS);
    } else if (itemCells.includes(cell)) {
      record[cell] = random.pick(NOT_LISTED_TEXTS);
    }
  }
  if (builds || random() < 0.9) record.__selectedPets = randomNames(table.pets, random, !builds);
  if (builds || random() < 0.9) record.__blessedSlots = randomNames(table.blessings, random, !builds);
  return record;
}

module.exports = { randomRecord, NOT_LISTED_TEXTS, NOT_LISTED_NUMBERS };
