// The panels' binding tables and the choices described as data: the saved record's cell order,
// the lists derived from the tables, a described change equal to what the control's handler does,
// rules that read nothing of the page, and the update listeners hearing one event per action.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { launchBrowser, openCalculator } = require('../helpers/browser');
const { freshPageRunner } = require('../helpers/panel-controls');

const withPage = freshPageRunner(test);

// The record order saved files rely on.
const RECORD_ORDER = [
  '0_G4', '0_G5', '0_G6', '0_G7', '0_G8', '0_G9', '0_H4', '0_H5', '0_H6', '0_H7', '0_H8', '0_H9',
  '0_I4', '0_I5', '0_I6', '0_I7', '0_I8', '0_I9', '0_E2', '0_F2', '0_G2', '0_E3', '0_E4', '0_E5', '0_K6', '0_K7',
  '0_E6', '0_E7', '0_E8', '0_E9', '0_E10', '0_E11', '0_E12', '0_E13', '0_E14', '0_E15', '0_E16', '0_F3',
  '0_G12', '0_G13', '0_G14', '0_G15', '0_H10', '0_H11', '0_H12', '0_H14', '0_I10', '0_I12',
  '0_K2', '0_K3', '0_K4', '0_K9', '0_K10', '0_K12', '0_K13', '0_K14', '0_K15',
  '0_K17', '0_K18', '0_K19', '0_K20', '0_K21', '0_K22', '0_K23', '0_K24', '0_E70', '0_E71', '3_M69', '3_M71',
  '0_K5', '0_K8', '0_K11', '0_K16',
];

test('the persisted cells keep the record order of saved files, derived from the panels\' tables', () => withPage(async (page) => {
  assert.deepStrictEqual(await page.evaluate(() => PERSIST_CELLS.slice()), RECORD_ORDER);
}));

test('the start batch, the restored selects, the clear lists and the slots come from the same tables', () => withPage(async (page) => {
  const lists = await page.evaluate(() => ({
    start: START_INPUT_VALUES.map((pair) => pair.slice()),
    restore: RESTORE_SELECT_PAIRS.slice(),
    spirit: SPIRIT_CLEAR_PAIRS.map((pair) => pair.join('>')),
    buffs: BUFF_CLEAR_PAIRS.map((pair) => pair.join('>')),
    ring: RING_CLEAR_PAIRS.map((pair) => pair.join('>')),
    slots: EQUIP_SLOTS.map((s) => [s.caption, s.slot, s.typeSel, s.itemSel, s.attrSel, s.blessBox, s.typeCell, s.itemCell, s.attrCell, s.types.length]),
  }));
  assert.deepStrictEqual(lists.start, [
    ['0_E3', ''], ['0_E4', ''], ['0_E5', ''], ['0_E6', ''], ['0_G12', ''], ['0_G13', ''], ['0_H10', ''], ['0_H11', ''],
    ['0_I10', ''], ['0_I12', ''], ['0_K2', ''], ['0_K3', 0], ['0_K6', ''], ['0_K7', ''], ['0_K13', ''], ['0_E15', ''],
    ['0_I4', ''], ['0_I5', ''], ['0_I6', ''], ['0_I7', ''], ['0_I8', ''], ['0_I9', ''],
  ]);
  assert.deepStrictEqual(lists.restore, ['E2', 'F2', 'G2', 'E3', 'E4', 'E5', 'E6', 'E7', 'E8', 'E9', 'E10', 'E11', 'E12', 'E13',
    'E14', 'E15', 'E16', 'G12', 'G13', 'H10', 'H11', 'I10', 'I12', 'K2', 'K3', 'K4', 'K5', 'K6', 'K7', 'K8', 'K9', 'K10', 'K11',
    'K13', 'K14', 'K15', 'K16', 'K17', 'K18', 'K19', 'K20', 'K21', 'K22', 'K23', 'K24']);
  const pairs = (ids) => ids.map((id) => 'sel_' + id + '>0_' + id);
  assert.deepStrictEqual(lists.spirit, pairs(['E7', 'E8', 'E9', 'I12', 'G12', 'G13', 'E10', 'E11', 'E12', 'E13', 'E14']));
  assert.deepStrictEqual(lists.buffs, pairs(['K2', 'K3', 'K5', 'E6', 'K9', 'K10', 'K11', 'K13', 'E15', 'E16', 'K17', 'K18',
    'K19', 'K20', 'K21', 'K22', 'K23', 'K24']));
  assert.deepStrictEqual(lists.ring, pairs(['E3', 'E4', 'E5', 'K6', 'K7', 'K8', 'I10']));
  assert.deepStrictEqual(lists.slots, [
    ['头', '头盔', 'sel_G4', 'sel_H4', 'sel_I4', 'bless_H4', '0_G4', '0_H4', '0_I4', 3],
    ['胸', '胸甲', 'sel_G5', 'sel_H5', 'sel_I5', 'bless_H5', '0_G5', '0_H5', '0_I5', 3],
    ['裤', '裤子', 'sel_G6', 'sel_H6', 'sel_I6', 'bless_H6', '0_G6', '0_H6', '0_I6', 3],
    ['鞋', '鞋子', 'sel_G7', 'sel_H7', 'sel_I7', 'bless_H7', '0_G7', '0_H7', '0_I7', 3],
    ['主手', '主手', 'sel_G8', 'sel_H8', 'sel_I8', null, '0_G8', '0_H8', '0_I8', 8],
    ['副手', '副手', 'sel_G9', 'sel_H9', 'sel_I9', null, '0_G9', '0_H9', '0_I9', 8],
  ]);
}));

test('every row of the built panels is on screen in table order, with its caption beside its control', () => withPage(async (page) => {
  const panels = await page.evaluate(() => ['spirit', 'buffs', 'ring'].map((panel) => {
    const rows = PANEL_BINDINGS[panel];
    return {
      shown: rows.map((row) => {
        const el = document.getElementById(row.control);
        return el ? [row.control, el.closest('.input-group').querySelector('label').textContent] : [row.control, null];
      }),
      table: rows.map((row) => [row.control, row.caption]),
      order: rows.map((row) => row.control).join() === Array.from(document.getElementById(row0(panel)).querySelectorAll('select, input'),
        (el) => el.id).filter((id) => rows.some((row) => row.control === id)).join(),
    };
    function row0(p) {
      return { spirit: 'spirit-row', buffs: 'buff-row', ring: 'ring-row' }[p];
    }
  }));
  for (const { shown, table, order } of panels) {
    assert.deepStrictEqual(shown, table);
    assert.strictEqual(order, true);
  }
}));

// Steps of choices made through the controls: [control, value] (a pet as "pet:" + name).
const CHOICE_STEPS = [
  ['sel_H4', '毁灭头盔'], ['bless_H4', true], ['sel_H4', '断浪头盔'], ['sel_H4', '亚玟头盔'], ['sel_G4', '法师头'],
  ['sel_H4', '唤潮兜帽'], ['sel_I4', '灵咒Ⅲ'], ['sel_H4', ''], ['sel_H4', '唤潮兜帽'], ['sel_G4', ''],
  ['sel_H5', '毁灭胸甲'], ['sel_I5', '护甲Ⅵ'], ['sel_H5', ''], ['sel_H5', '毁灭胸甲'], ['sel_H5', '断浪胸甲'],
  ['sel_H9', '传说之盾Ⅵ阶'], ['sel_H9', '断浪壁垒'], ['sel_G8', '射手主'], ['sel_H8', '传说之弓Ⅴ阶'], ['sel_H8', ''], ['sel_K4', '神转盾'],
  ['sel_E2', '穿透5'], ['sel_F2', '狗'], ['sel_G2', '加姆_普通攻击'], ['sel_E2', '穿透6'],
  ['sel_E7', '嫦娥'], ['sel_E8', '30'], ['sel_E8', ''], ['sel_K3', '1.5'], ['sel_K3', ''], ['sel_K19', '已触发'],
  ['pet:小水灵', true], ['pet:小火狐', true], ['pet:小水灵', false],
];

test('each choice changes the live build exactly as its described change says', () => withPage(async (page) => {
  const mismatches = await page.evaluate((steps) => {
    const boundCells = Object.values(PANEL_BINDINGS).flat().filter((row) => row.cell).map((row) => row.cell);
    // A frozen view of the live build as it is now.
    const frozenView = () => {
      const cells = new Map(reg.cells);
      return makeBuildView({
        cell: (id) => cells.get(id),
        blessedSlots: selectedNames(blessedSlots),
        selectedPets: selectedNames(selectedPets),
        previousItems: { ...panelMemory.previousItem },
        enchantTiers: { ...attrCellTierMap },
      });
    };
    const choose = (controlId, value) => {
      if (controlId.startsWith('pet:')) {
        const box = document.querySelector(`#pet-grid input[data-pet="${controlId.slice(4)}"]`);
        box.checked = value;
        box.dispatchEvent(new Event('change', { bubbles: true }));
        return;
      }
      const el = document.getElementById(controlId);
      if (el.type === 'checkbox') el.checked = value;
      else el.value = value;
      if (el.type !== 'checkbox' && el.value !== value) throw new Error(controlId + ' does not offer ' + value);
      el.dispatchEvent(new Event('change', { bubbles: true }));
    };
    const found = [];
    for (const [controlId, value] of steps) {
      const before = frozenView();
      const change = describeChoice(controlId, value, before);
      const expected = buildViewAfter(before, change);
      choose(controlId, value);
      const live = liveBuildView();
      const differs = (what, a, b) => {
        if (JSON.stringify(a) !== JSON.stringify(b)) found.push([controlId, value, what, a, b]);
      };
      for (const id of new Set(boundCells.concat(change.cells.map(([cellId]) => cellId)))) differs(id, live.cell(id), expected.cell(id));
      differs('blessed', live.blessedItemCells().sort(), expected.blessedItemCells().sort());
      differs('pets', live.selectedPetNames(), expected.selectedPetNames());
      for (const slot of EQUIP_SLOTS) {
        differs('previous ' + slot.itemCell, live.previousItem(slot.itemCell), expected.previousItem(slot.itemCell));
        differs('tier ' + slot.attrCell, live.enchantTier(slot.attrCell), expected.enchantTier(slot.attrCell));
      }
    }
    return found;
  }, CHOICE_STEPS);
  assert.deepStrictEqual(mismatches, []);
  assert.deepStrictEqual(page.pageErrors.map(String), []);
}));

test('describing any choice or clear reads nothing of the page and changes nothing', () => withPage(async (page) => {
  const result = await page.evaluate(() => {
    const state = () => JSON.stringify({
      cells: Array.from(reg.cells),
      pets: selectedNames(selectedPets),
      blessed: selectedNames(blessedSlots),
      memory: panelMemory,
      tiers: attrCellTierMap,
      controls: Array.from(document.querySelectorAll('select, input'), (el) => [el.id, el.value, el.checked, el.options ? el.options.length : 0]),
    });
    const selects = Object.values(PANEL_BINDINGS).flat().filter((row) => row.control && row.control.startsWith('sel_'))
      .map((row) => {
        const el = document.getElementById(row.control);
        return [row.control, el.tagName === 'SELECT' ? Array.from(el.options, (o) => o.value) : ['', '0', '2.5', 'x']];
      });
    const pets = Array.from(document.querySelectorAll('#pet-grid input[data-pet]'), (box) => box.getAttribute('data-pet'));
    const view = liveBuildView();
    const before = state();
    const saved = { getEl, setInput, byId: document.getElementById, query: document.querySelector, queryAll: document.querySelectorAll };
    const refuse = () => {
      throw new Error('a choice rule touched the page');
    };
    getEl = refuse;
    setInput = refuse;
    document.getElementById = refuse;
    document.querySelector = refuse;
    document.querySelectorAll = refuse;
    reg.set = refuse;
    let described = 0;
    try {
      for (const [controlId, values] of selects) {
        for (const value of values) {
          describeChoice(controlId, value, view);
          described++;
        }
      }
      for (const box of ['bless_H4', 'bless_H5', 'bless_H6', 'bless_H7']) for (const on of [true, false]) describeChoice(box, on, view), described++;
      for (const name of pets) describeChoice(petControlId(name), true, view), described++;
      for (const panel of ['monster', 'equipment', 'spirit', 'buffs', 'ring', 'pets']) describePanelClear(panel, view), described++;
      for (const coll of COLLECTION_BONUSES) describeCollectionChoice(coll.reqTier, coll.reqVariant, coll.reqCount, view), described++;
    } finally {
      getEl = saved.getEl;
      setInput = saved.setInput;
      document.getElementById = saved.byId;
      document.querySelector = saved.query;
      document.querySelectorAll = saved.queryAll;
      delete reg.set;
    }
    return { described, same: state() === before };
  });
  assert.ok(result.described > 500, `${result.described} choices described`);
  assert.strictEqual(result.same, true);
}));

test('a build that is not the live one is judged by its own cells, blessings and remembered items', () => withPage(async (page) => {
  const changes = await page.evaluate(() => {
    // The live build differs in every way from the builds the cases describe.
    onControlChoice('sel_H5', '唤潮法袍');
    const plainChange = (c) => JSON.parse(JSON.stringify(c));
    const view = (cells, extra = {}) => makeBuildView({ cell: (id) => cells[id], ...extra });
    return {
      typeFromItem: plainChange(describeChoice('sel_H5', '断浪胸甲', view({ '0_G5': '', '0_I5': '抗性Ⅴ' }))),
      sameItemKeeps: plainChange(describeChoice('sel_H5', '毁灭胸甲',
        view({ '0_G5': '骑士胸', '0_H5': '', '0_I5': '护甲Ⅵ' }, { previousItems: { '0_H5': '毁灭胸甲' } }))),
      notListedEmpties: plainChange(describeChoice('sel_H5', '毁灭胸甲',
        view({ '0_G5': '骑士胸', '0_H5': '', '0_I5': '护甲Ⅸ' }, { previousItems: { '0_H5': '毁灭胸甲' } }))),
      lowTierUnblesses: plainChange(describeChoice('sel_H5', '亚玟胸甲', view({ '0_G5': '骑士胸' }, { blessedSlots: ['0_H5'] }))),
      relativeLevel: plainChange(describeChoice('sel_I5', '灵咒Ⅲ', view({}, { enchantTiers: { '0_I5': 't7' } }))),
      spiritLevel: plainChange(describeChoice('sel_E8', '', view({}))),
      cascade: plainChange(describeChoice('sel_E2', '穿透7', view({ '0_F2': '狗', '0_G2': '加姆_普通攻击' }))),
    };
  });
  assert.deepStrictEqual(changes.typeFromItem.cells, [['0_H5', '断浪胸甲'], ['0_G5', '骑士胸'], ['0_I5', '']]);
  assert.deepStrictEqual(changes.typeFromItem.memory.filter(([kind]) => kind === 'previousItem' || kind === 'enchantTier'),
    [['enchantTier', '0_I5', 't8'], ['previousItem', '0_H5', '断浪胸甲']]);
  assert.deepStrictEqual(changes.typeFromItem.blessings, []);
  assert.deepStrictEqual(changes.sameItemKeeps.cells, [['0_H5', '毁灭胸甲']]);
  assert.deepStrictEqual(changes.notListedEmpties.cells, [['0_H5', '毁灭胸甲'], ['0_I5', '']]);
  assert.deepStrictEqual(changes.lowTierUnblesses.blessings, [['0_H5', false]]);
  assert.deepStrictEqual(changes.relativeLevel.cells, [['0_I5', '灵咒Ⅶ']]);
  assert.deepStrictEqual(changes.spiritLevel.cells, [['0_E8', 0]]);
  assert.deepStrictEqual(changes.cascade.cells, [['0_E2', '穿透7'], ['0_F2', ''], ['0_G2', '']]);
}));

test('listeners hear one event per player action, after the page has redrawn, and nothing after it', async () => {
  const browser = await launchBrowser();
  try {
    const preset = { '0_E3': '锋利Ⅴ', __selectedPets: ['小水灵'], __blessedSlots: [] };
    const page = await openCalculator(browser.context, { storage: { brimle_calc_v107_preset_1: JSON.stringify(preset) }, clock: true });
    await page.clock.runFor(1000);
    await page.evaluate(() => {
      window.__events = [];
      window.__redraws = 0;
      const redraw = updateDisplay;
      window.updateDisplay = () => {
        window.__redraws++;
        redraw();
      };
      addUpdateListener((e) => window.__events.push([e.kind, e.source, e.cells.join(), window.__redraws]));
    });
    const events = async () => page.evaluate(() => window.__events.splice(0));
    const redraws = async () => page.evaluate(() => window.__redraws);
    const pick = (id, value) => page.evaluate(([i, v]) => {
      const el = document.getElementById(i);
      el.value = v;
      el.dispatchEvent(new Event('change', { bubbles: true }));
    }, [id, value]);

    await pick('sel_K9', '虚弱Ⅰ');
    assert.deepStrictEqual(await events(), [['build', 'choice', '', 1]], 'a plain choice is evaluated within its action');
    assert.strictEqual(await page.evaluate(() => reg.get('0_K9')), '虚弱Ⅰ');
    await page.clock.runFor(60);
    assert.deepStrictEqual(await events(), [], 'no batch follows it');

    await pick('sel_H5', '断浪胸甲');
    assert.deepStrictEqual(await events(), [['build', 'choice', '', 2]], 'an armour piece with its blessing cells');
    await page.clock.runFor(60);
    assert.deepStrictEqual(await events(), []);

    await page.evaluate(() => applyPreset(1));
    const applied = await events();
    assert.deepStrictEqual(applied, [['build', 'preset', '', await redraws()]], 'one event, after the last redraw');
    assert.strictEqual(await page.evaluate(() => reg.get('0_PET_RESISTANCE')), 3);
    await page.evaluate(() => clearAllSelections());
    assert.deepStrictEqual((await events()).map((e) => e.slice(0, 2)), [['build', 'clear']]);
    await page.clock.runFor(60);
    assert.deepStrictEqual(await events(), [], 'one event for the whole clear');
    assert.deepStrictEqual(page.pageErrors.map(String), []);
  } finally {
    await browser.close();
  }
});
