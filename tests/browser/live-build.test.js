// The live build is one value: however the player reached it, the live registry holds what a
// restart of its saved record shows, cell for cell. A select taken back to its empty option and a
// cell never chosen are the same build.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { pageRunner } = require('../helpers/page-runner');
const { STORAGE_KEY, reopen } = require('../helpers/saved-build');
const { installRandomChooser } = require('../helpers/random-choices');

const withPage = pageRunner(test);

// Runs in the page: helpers the checks below share, defined once per page.
function installLiveChecks() {
  window.liveChecks = {
    // Every cell a build is made of or shows: formulas, input and target cells, bonus cells.
    checkedIds() {
      handOverBuildInputCells();
      const bonus = [...PET_BONUS_CELLS, ...BLESSING_BONUS_CELLS].map(([id]) => id);
      return [...ALL_FORMULAS.map((f) => f.id), ...buildInputCells().map(([id]) => id), ...BUILD_TARGET_CELLS, ...bonus];
    },
    // Cells where the live registry and `read` differ: [id, live, other] as text.
    differences(read) {
      return this.checkedIds().filter((id) => !Object.is(reg.get(id), read(id)))
        .map((id) => [id, JSON.stringify(reg.get(id)), JSON.stringify(read(id))]);
    },
    // The live registry against the record the page saves for it.
    againstSavedRecord() {
      writePendingCalcState();
      const evaluated = evaluateBuild(JSON.parse(localStorage.getItem(STORAGE_KEY)));
      return this.differences((id) => evaluated.get(id));
    },
    // A control's change as the player makes it: its value set and its change event fired.
    choose(controlId, value) {
      const el = document.getElementById(controlId);
      if (el.type === 'checkbox') el.checked = value;
      else el.value = value;
      el.dispatchEvent(new Event('change', { bubbles: true }));
      _flushInput();
    },
  };
}

async function openChecked(page) {
  await page.evaluate(installLiveChecks);
  await page.waitForTimeout(400); // the start-up batch and save are over
}

test('every select taken back to its empty option leaves the build its saved record gives', () => withPage(async (page) => {
  await openChecked(page);
  const result = await page.evaluate(() => {
    const selects = Object.values(PANEL_BINDINGS).flat()
      .filter((row) => row.control && row.cell && document.getElementById(row.control).tagName === 'SELECT');
    const mismatches = [];
    let chosen = 0;
    // Every select takes a choice (in panel order, so a dependent list has its source by then)…
    for (const row of selects) {
      const values = Array.from(document.getElementById(row.control).options, (o) => o.value).filter((v) => v !== '');
      if (!values.length) continue;
      liveChecks.choose(row.control, values[values.length - 1]);
      chosen++;
    }
    // …then goes back to its empty option, the last first: after each, the live build is the saved one.
    for (const row of selects.slice().reverse()) {
      liveChecks.choose(row.control, '');
      for (const difference of liveChecks.againstSavedRecord()) mismatches.push([row.control, ...difference]);
    }
    return { chosen, selects: selects.length, mismatches: mismatches.slice(0, 20) };
  });
  assert.ok(result.chosen >= result.selects - 2, `${result.chosen} of ${result.selects} selects offered a choice`);
  assert.deepStrictEqual(result.mismatches, []);
}));

// The issue's own case: an attack spirit skill chosen and cleared shows the 灵魂助力 factor and the
// damage a fresh page shows, live and after a restart.
test('an attack spirit skill chosen then cleared: the fresh numbers live and after a restart', () => withPage(async (page) => {
  await openChecked(page);
  const shown = ['0_J82', ...await page.evaluate(() => ALL_FORMULAS.filter((f) => f.id.startsWith('1_')).slice(0, 20).map((f) => f.id))];
  const fresh = await page.evaluate((ids) => ids.map((id) => reg.get(id)), shown);
  const cleared = await page.evaluate((ids) => {
    const options = Array.from(document.getElementById('sel_E13').options, (o) => o.value).filter((v) => v !== '');
    liveChecks.choose('sel_E13', options[options.length - 1]);
    const skill = reg.get('0_E13');
    liveChecks.choose('sel_E13', '');
    return { skill, values: ids.map((id) => reg.get(id)) };
  }, shown);
  assert.ok(cleared.skill, 'a skill was chosen');
  assert.deepStrictEqual(cleared.values, fresh);
  await page.evaluate(() => writePendingCalcState());
  await reopen(page);
  assert.deepStrictEqual(await page.evaluate((ids) => ids.map((id) => reg.get(id)), shown), fresh);
}));

// Choices and clears of every kind, then a restart: the reloaded page holds the live cells.
test('a build made of choices and clears is the same build after a restart', () => withPage(async (page) => {
  await openChecked(page);
  const before = await page.evaluate(() => {
    liveChecks.choose('sel_E2', Array.from(document.getElementById('sel_E2').options).pop().value);
    liveChecks.choose('sel_E8', '30');
    liveChecks.choose('sel_E8', '');
    liveChecks.choose('sel_K3', '2');
    liveChecks.choose('sel_K3', '');
    clearPanel('equipment');
    clearPanel('spirit');
    clearPanel('monster');
    _flushInput();
    writePendingCalcState();
    return liveChecks.checkedIds().map((id) => [id, JSON.stringify(reg.get(id))]);
  });
  await reopen(page);
  await page.evaluate(installLiveChecks);
  const after = await page.evaluate((ids) => ids.map((id) => [id, JSON.stringify(reg.get(id))]), before.map(([id]) => id));
  assert.deepStrictEqual(after.filter((pair, i) => pair[1] !== before[i][1]), []);
}));

// Runs in the page: random player actions through the page's own handlers. Returns { act(), random }:
// act() makes one action (a select or input including its empty option, a blessing switch, a pet,
// a collection's quick select, a panel's clear, clear-all, undo, redo, saving and applying a
// preset, applying an earlier build code) and names it.
function installRandomActions(seed) {
  const { pick, random } = randomChooser(seed);
  const codes = [];
  const panels = Object.keys(PANEL_CAPTIONS);
  const choose = ([controlId, value]) => {
    const el = controlId.startsWith('pet:')
      ? document.querySelector(`#pet-grid input[data-pet="${controlId.slice(4)}"]`)
      : document.getElementById(controlId);
    if (!el) return controlId + ' (not shown)';
    if (el.type === 'checkbox') el.checked = value;
    else el.value = value;
    el.dispatchEvent(new Event('change', { bubbles: true }));
    return controlId + '=' + value;
  };
  const actions = [
    [12, () => choose(pick())],
    [1, () => {
      const buttons = document.querySelectorAll('.collection-quick-btn');
      buttons[random.int(buttons.length)].click();
      return 'collection';
    }],
    [1, () => (clearPanel(random.pick(panels)), 'clear panel')],
    [1, () => (clearAllSelections(), 'clear all')],
    [2, () => (undoBuild(), 'undo')],
    [1, () => (redoBuild(), 'redo')],
    [1, () => {
      const n = 1 + random.int(3);
      if (random.int(2)) savePreset(n);
      applyPreset(n);
      return 'preset ' + n;
    }],
    [1, () => {
      codes.push(buildCode());
      applyBuildCode(random.pick(codes));
      return 'code';
    }],
  ];
  const total = actions.reduce((sum, [weight]) => sum + weight, 0);
  const act = () => {
    let at = random.int(total);
    for (const [weight, action] of actions) {
      if (at < weight) return action();
      at -= weight;
    }
    return null;
  };
  return { act, random };
}

// Must show: over 1,000 random sequences of actions, the live registry equals evaluateBuild of the
// saved record after each; every 100th sequence ends with an optimiser result applied.
test('over 1,000 random action sequences the live build is evaluateBuild of its saved record', () => withPage(async (page) => {
  await openChecked(page);
  await installActions(page);
  // Thousands of redraws in one run would pile up burst particles; they play no part here.
  await page.evaluate(() => { spawnParticles = () => {}; });
  const result = await page.evaluate(async (sequences) => {
    const { act, random } = installRandomActions(26);
    const mismatches = [];
    const kinds = new Map();
    for (let s = 0; s < sequences; s++) {
      const steps = [];
      for (let n = 1 + random.int(4); n > 0; n--) steps.push(act());
      if (s % 100 === 99) {
        const slots = {};
        for (const slot of EQUIP_SLOTS) slots[slot.slot] = { item: false, enchantment: false };
        slots[EQUIP_SLOTS[random.int(EQUIP_SLOTS.length)].slot].enchantment = true;
        // The boss skill's damage cannot be searched before a boss skill is chosen: then life is the goal.
        const found = await optimise(focusWaitReason(DEFAULT_FOCUS) ? '0_C3' : null, { slots, gems: true, timeLimitMs: 2000 });
        steps.push('optimise ' + (found.results.length ? applyOptimiserResult(0) : 'no result'));
      }
      for (const step of steps) {
        const kind = String(step).split(/[ =]/)[0];
        kinds.set(kind, (kinds.get(kind) || 0) + 1);
      }
      _flushInput();
      const differences = liveChecks.againstSavedRecord();
      if (differences.length && mismatches.length < 5) mismatches.push({ sequence: s, steps, differences: differences.slice(0, 5) });
    }
    return { mismatches, kinds: Array.from(kinds) };
  }, 1000);
  assert.deepStrictEqual(result.mismatches, []);
  const kinds = new Map(result.kinds);
  for (const kind of ['collection', 'clear', 'undo', 'redo', 'preset', 'code', 'optimise']) assert.ok(kinds.get(kind) > 0, kind + ' was made');
}));

// A sample of random sequences, each followed by a restart: the reloaded page holds the live cells.
test('random action sequences followed by a restart show the same build, cell for cell', () => withPage(async (page) => {
  await openChecked(page);
  for (let sample = 0; sample < 6; sample++) {
    await installActions(page);
    const before = await page.evaluate((seed) => {
      const { act } = installRandomActions(seed);
      for (let n = 0; n < 12; n++) act();
      _flushInput();
      writePendingCalcState();
      return liveChecks.checkedIds().map((id) => [id, JSON.stringify(reg.get(id))]);
    }, 100 + sample);
    await reopen(page);
    await page.evaluate(installLiveChecks);
    const after = await page.evaluate((ids) => ids.map((id) => [id, JSON.stringify(reg.get(id))]), before.map(([id]) => id));
    assert.deepStrictEqual(after.filter((pair, i) => pair[1] !== before[i][1]), [], `sample ${sample}`);
  }
}));

async function installActions(page) {
  await installRandomChooser(page);
  await page.evaluate(`window.installRandomActions = ${installRandomActions};`);
}
