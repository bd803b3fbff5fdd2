// Random player choices on the live calculator page, for the build-evaluation properties: a random
// control of a panel (or a pet) and one of the values it offers right now, from a seeded generator.
// Runs in the page: installRandomChooser(page) defines randomChooser(seed) there.
'use strict';
const { seededRandom } = require('./seeded-random');

// Returns { pick(), random } where pick() gives [control, value] of a choice the page offers at
// that moment (a select's current option values, a number entry, a blessing switch that is shown,
// a pet box).
function randomChooser(seed) {
  const random = seededRandom(seed);
  const rows = Object.values(PANEL_BINDINGS).flat().filter((row) => row.control);
  const pets = Object.values(PET_COMPENDIUM).flat().map((pet) => pet.name);
  const optionsOf = (row) => {
    const el = document.getElementById(row.control);
    if (!el) return [];
    if (el.type === 'checkbox') {
      const label = document.getElementById('lbl_' + row.control);
      return label && label.style.display === 'none' ? [] : [true, false];
    }
    if (el.tagName === 'SELECT') return Array.from(el.options, (option) => option.value);
    return ['', '0', '1', '2', '5'];
  };
  const pick = () => {
    // One choice in eight is a pet, the others a panel control.
    if (random.int(8) === 0) return ['pet:' + random.pick(pets), random.int(3) > 0];
    for (;;) {
      const row = random.pick(rows);
      const values = optionsOf(row);
      if (values.length) return [row.control, random.pick(values)];
    }
  };
  return { pick, random };
}

async function installRandomChooser(page) {
  await page.evaluate(`window.seededRandom = ${seededRandom}; window.randomChooser = ${randomChooser};`);
}

module.exports = { installRandomChooser };
