// Reads back everything a build change can touch on the page, for tests that take changes back:
// the saved record, every registry cell (inputs and results, by id), every control of the basic tab
// (value, checked state, options), the pet and blessing selections in order, what the panels
// remember, the shown result cards and the floating-panel captions.
'use strict';

async function pageBuildState(page) {
  return page.evaluate(() => {
    const controls = Array.from(document.querySelectorAll('#tab-basic select, #tab-basic input'), (el) => [
      el.id || el.getAttribute('data-pet'),
      el.type === 'checkbox' ? el.checked : el.value,
      el.tagName === 'SELECT' ? Array.from(el.options, (o) => o.value + '=' + o.textContent).join('|') : '',
      el.closest('label') && el.type === 'checkbox' ? el.closest('label').style.display + el.closest('label').className : '',
    ]);
    return JSON.stringify({
      record: collectCurrentState(),
      // By id: the order the registry first met its cells is no part of the build.
      cells: Array.from(reg.cells.entries(), ([id, value]) => [id, value === undefined ? '<absent>' : value])
        .sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)),
      controls,
      pets: Object.keys(selectedPets),
      blessings: Object.keys(blessedSlots),
      memory: { panelMemory, attrCellTierMap },
      cards: Array.from(document.querySelectorAll('[id^="val-"]'), (el) => el.id + '=' + el.textContent),
      captions: Array.from(document.querySelectorAll('.cs-btn'), (el) => el.textContent),
      tiers: [document.getElementById('total-tier').textContent, document.getElementById('def-tier').textContent],
      summary: document.getElementById('pet-summary').textContent + document.getElementById('collection-bonuses').textContent,
    });
  });
}

// The build alone: the saved cells as the registry holds them and the two selections.
async function pageBuildInputs(page) {
  return page.evaluate(() => JSON.stringify({
    cells: Array.from(new Set(PERSIST_CELLS.concat(Object.values(PANEL_BINDINGS).flat().map((row) => row.cell).filter(Boolean))),
      (id) => [id, reg.get(id) === undefined ? '<absent>' : reg.get(id)]),
    pets: Object.keys(selectedPets),
    blessings: Object.keys(blessedSlots),
  }));
}

// One random change through the page's own controls (a select, an equipment slot, T级添加, a pet,
// a blessing, a collection, a panel's clear, clear-all, the last filled preset, a build code); returns what it did.
async function randomChange(page, random) {
  const kinds = ['select', 'select', 'select', 'equipment', 'equipment', 'number', 'pet', 'blessing', 'collection',
    'clear', 'clearAll', 'preset', 'code'];
  const kind = random.pick(kinds);
  return page.evaluate(([what, r1, r2]) => {
    const pick = (list, r) => list[Math.floor(r * list.length)];
    const change = (el, value) => {
      el.value = value;
      el.dispatchEvent(new Event('change', { bubbles: true }));
      return what + ' ' + el.id + '=' + value;
    };
    const selectOf = (ids) => {
      const el = document.getElementById(pick(ids, r1));
      const values = Array.from(el.options, (o) => o.value).filter((v) => v !== el.value);
      return values.length ? change(el, pick(values, r2)) : what + ' none';
    };
    if (what === 'select') {
      return selectOf(Object.values(PANEL_BINDINGS).flat().filter((row) => row.control && row.cell && !row.slot
        && row.options.kind !== 'number').map((row) => row.control));
    }
    if (what === 'equipment') return selectOf(EQUIP_SLOTS.flatMap((s) => [s.typeSel, s.itemSel, s.itemSel, s.attrSel]));
    if (what === 'number') return change(document.getElementById('sel_K3'), String(Math.floor(r2 * 20) - 5));
    if (what === 'pet') {
      const box = pick(Array.from(document.querySelectorAll('input[data-pet]')), r1);
      box.click();
      return what + ' ' + box.getAttribute('data-pet');
    }
    if (what === 'blessing') {
      const boxes = Array.from(document.querySelectorAll('.bless-switch')).filter((l) => l.style.display !== 'none');
      if (!boxes.length) return what + ' none';
      pick(boxes, r1).querySelector('input').click();
      return what;
    }
    if (what === 'collection') {
      pick(Array.from(document.querySelectorAll('.collection-quick-btn')), r1).click();
      return what;
    }
    if (what === 'clear') {
      pick(Array.from(document.querySelectorAll('.legend-clear')), r1).click();
      return what;
    }
    if (what === 'clearAll') {
      clearAllSelections();
      return what;
    }
    if (what === 'preset') {
      applyPreset(PRESET_SLOTS.filter((n) => readPresetSlot(n) !== '').pop() || 1);
      return what;
    }
    const table = newestBuildCodeTable();
    const record = { __selectedPets: [pick(table.pets, r1)], __blessedSlots: [] };
    const [cell, value] = pick([['0_E3', '锋利Ⅸ'], ['0_E4', '力量Ⅸ'], ['0_E5', '魔咒Ⅸ']], r2);
    record[cell] = value;
    record['0_K13'] = pick(['琳的祝福Ⅰ', '琳的祝福Ⅲ'], r1);
    applyBuildCode(encodeBuildCode(record));
    return what;
  }, [kind, random(), random()]);
}

module.exports = { pageBuildState, pageBuildInputs, randomChange };
