// What-if on the calculator page: every option's predicted change of the focus is the change that
// choosing it makes (random builds × a table of controls, every option, through the controls' own
// handlers and through a tile); tiles sort best first; the focus is a preference that outlives a
// reload and never travels with a build; the pins work from the keyboard and say what they do.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { launchBrowser, openCalculator } = require('../helpers/browser');
const { installRandomChooser } = require('../helpers/random-choices');
const { STORAGE_KEY, PRESET_PREFIX } = require('../helpers/saved-build');
const { LIVE } = require('../../bench/sample-builds');

let browser;
test.before(async () => { browser = await launchBrowser(); });
test.after(async () => { if (browser) await browser.close(); });

async function withPage(storage, fn) {
  const page = await openCalculator(browser.context, { storage });
  try {
    await page.waitForTimeout(300); // the start-up batch is over
    await installRandomChooser(page);
    await page.evaluate(() => { spawnParticles = () => {}; });
    await fn(page);
    assert.deepStrictEqual(page.pageErrors.map(String), []);
  } finally {
    await page.close();
  }
}

// Controls whose every option is checked: the main hand (its penetration), an item, an enchantment, a type, a spirit and its level,
// two buffs, a blessing switch and two pet boxes.
const CONTROLS = ['sel_H8', 'sel_H5', 'sel_I4', 'sel_G6', 'sel_E7', 'sel_E8', 'sel_K13', 'sel_E3', 'bless_H4', 'pet:小水灵', 'pet:名将虎'];
// Each random build is judged against another focus: the default (damage taken, lower is better)
// and two attribute cards (higher is better).
const FOCI = ['bossSkill', '0_C4', '0_C8'];

test('over random builds, every option of a table of controls changes the focus by exactly what its what-if said', () => withPage({
  [STORAGE_KEY]: JSON.stringify(LIVE),
}, async (page) => {
  const result = await page.evaluate(async ([controls, foci, seed]) => {
    const chooser = randomChooser(seed);
    const mismatches = [];
    let checked = 0;
    let moved = 0;
    const restore = (record) => runUpdateAction('preset', () => {
      restoreState(record);
      updatePetBonuses();
      recalculateLive(UPDATE_REDRAW, 'preset');
    });
    // Chooses as the player does: the control's value set, its own change handler run.
    const choose = (control, value) => {
      const el = control.startsWith('pet:')
        ? document.querySelector(`#pet-grid input[data-pet="${control.slice(4)}"]`)
        : document.getElementById(control);
      if (el.type === 'checkbox') el.checked = value;
      else el.value = value;
      el.dispatchEvent(new Event('change', { bubbles: true }));
      _flushInput();
    };
    for (let b = 0; b < foci.length; b++) {
      setFocusKey(foci[b]);
      if (b === foci.length - 1) {
        // The last build's damage is counted in a dungeon: the weapon's penetration is held there.
        document.getElementById('sel_dungeon_world').value = '尼伯龙根';
        onWorldChange();
        document.getElementById('sel_dungeon_name').value = '海拉';
        onDungeonChange();
      }
      if (b > 0) {
        for (let c = 0; c < 4; c++) {
          const [control, value] = chooser.pick();
          onControlChoice(control, value);
          _flushInput();
        }
      }
      const record = collectCurrentState();
      for (const control of controls) {
        restore(record);
        // The prediction, and what the panels remember beside the build when it was made: each
        // choice below starts from exactly that build (the same what-if signature).
        const rows = await whatIfDeltas(control);
        const signature = liveWhatIfSignature();
        // The build the what-ifs start from, evaluated as a change of the one before, is the live
        // build evaluated afresh.
        const fresh = evaluateLiveBuild();
        for (const f of ALL_FORMULAS) {
          if (!Object.is(_whatIfBase.evaluated.get(f.id), fresh.get(f.id)) && mismatches.length < 10) mismatches.push([b, control, f.id, 'base']);
        }
        const memory = JSON.stringify([panelMemory, attrCellTierMap]);
        for (const predicted of rows) {
          restore(record);
          const [panels, tiers] = JSON.parse(memory);
          for (const [kept, saved] of [[panelMemory.previousItem, panels.previousItem], [attrCellTierMap, tiers]]) {
            for (const key of Object.keys(kept)) delete kept[key];
            Object.assign(kept, saved);
          }
          if (liveWhatIfSignature() !== signature) {
            mismatches.push([b, control, predicted.value, 'not the build the prediction was made on']);
            break;
          }
          const before = focusValue(reg, foci[b]);
          choose(control, predicted.value);
          const after = focusValue(reg, foci[b]);
          checked++;
          if (after !== before) moved++;
          if (!Object.is(predicted.focus, after) || !Object.is(predicted.delta, after - before) || !Object.is(liveFocusValue(), after)) {
            if (mismatches.length < 10) mismatches.push([b, control, predicted.value, predicted.focus, predicted.delta, after, after - before]);
          }
        }
      }
    }
    return { mismatches, checked, moved };
  }, [CONTROLS, FOCI, 31]);
  assert.deepStrictEqual(result.mismatches, []);
  assert.ok(result.checked > 300, `${result.checked} options checked`);
  assert.ok(result.moved > 50, `${result.moved} options moved the focus`);
}));

// The change a tile shows is what choosing that tile does; its percent is read off the focus before.
test('choosing a tile moves the focus by its data-delta, and its shown percent is that change', () => withPage({
  [STORAGE_KEY]: JSON.stringify(LIVE),
}, async (page) => {
  for (const [control, focus] of [['sel_H5', 'bossSkill'], ['sel_I8', '0_C4'], ['sel_E3', '0_C4']]) {
    await page.evaluate((key) => setFocusKey(key), focus);
    await page.locator(`#${control}`).evaluate((sel) => sel.previousElementSibling.click());
    await page.waitForFunction(() => document.querySelectorAll('#cs-panel .cs-opt[data-delta-verdict="pending"]').length === 0);
    const tile = await page.evaluate(() => {
      const tiles = Array.from(document.querySelectorAll('#cs-panel .cs-opt'));
      const moving = tiles.filter((t) => Number(t.dataset.delta) !== 0);
      const pick = moving[Math.floor(moving.length / 2)];
      return {
        count: tiles.length,
        marked: tiles.filter((t) => t.dataset.delta !== undefined).length,
        current: tiles.filter((t) => t.classList.contains('sel')).map((t) => getComputedStyle(t, '::before').content),
        index: tiles.indexOf(pick),
        delta: Number(pick.dataset.delta),
        text: pick.dataset.deltaText,
        verdict: pick.dataset.deltaVerdict,
        before: liveFocusValue(),
      };
    });
    assert.strictEqual(tile.marked, tile.count, control);
    assert.deepStrictEqual(tile.current, ['"当前"'], control);
    await page.locator('#cs-panel .cs-opt').nth(tile.index).dispatchEvent('mousedown', { button: 0 });
    const after = await page.evaluate(() => { _flushInput(); return liveFocusValue(); });
    assert.strictEqual(after - tile.before, tile.delta, control);
    const percent = Math.round(Math.abs((tile.delta / Math.abs(tile.before)) * 100) * 10) / 10;
    assert.strictEqual(tile.text, (tile.delta > 0 ? '+' : '-') + percent.toFixed(1) + '%', control);
    const better = focus === 'bossSkill' ? tile.delta < 0 : tile.delta > 0;
    assert.strictEqual(tile.verdict, better ? 'better' : 'worse', control);
    await page.waitForTimeout(350); // the closed panel has faded out
  }
}));

test('the target\'s selects show no changes; a build change drops the kept what-ifs through the update cycle', () => withPage({
  [STORAGE_KEY]: JSON.stringify(LIVE),
}, async (page) => {
  const state = await page.evaluate(async () => {
    const target = await Promise.all(['sel_E2', 'sel_F2', 'sel_G2'].map((id) => whatIfDeltas(id)));
    const focus = currentFocusKey();
    await whatIfDeltas('sel_H5');
    const keptBefore = keptWhatIf('sel_H5', focus) !== null;
    const heard = [];
    addUpdateListener((event) => heard.push(event.kind));
    onControlChoice('sel_K13', '琳的祝福Ⅲ');
    _flushInput();
    return { target, keptBefore, keptAfter: _whatIfKept.size, heard };
  });
  assert.deepStrictEqual(state.target, [[], [], []]);
  assert.deepStrictEqual(state, { ...state, keptBefore: true, keptAfter: 0 });
  assert.ok(state.heard.includes('build'));
  await page.locator('#sel_F2').evaluate((sel) => sel.previousElementSibling.click());
  await page.waitForTimeout(100);
  const panel = await page.evaluate(() => ({
    head: document.querySelectorAll('#cs-panel .wi-head').length,
    marked: document.querySelectorAll('#cs-panel .cs-opt[data-delta-verdict]').length,
  }));
  assert.deepStrictEqual(panel, { head: 0, marked: 0 });
}));

test('the sort toggle puts the tiles best first for either direction of focus, and back in option order', () => withPage({
  [STORAGE_KEY]: JSON.stringify(LIVE),
}, async (page) => {
  for (const focus of ['bossSkill', '0_C8']) {
    await page.evaluate((key) => setFocusKey(key), focus);
    await page.locator('#sel_H6').evaluate((sel) => sel.previousElementSibling.click());
    await page.waitForFunction(() => document.querySelectorAll('#cs-panel .cs-opt[data-delta-verdict="pending"]').length === 0);
    const read = () => page.evaluate(() => Array.from(document.querySelectorAll('#cs-panel .cs-opt'), (t) => [Number(t.dataset.opt), Number(t.dataset.delta)]));
    const unsorted = await read();
    // Each tile's small bar: right and green for a better focus, left and red for a worse one,
    // empty for none, its length the change's share of the panel's largest change.
    const bars = await page.evaluate(() => Array.from(document.querySelectorAll('#cs-panel .cs-opt'), (t) => {
      const bar = t.querySelectorAll('.bar-piece');
      return [Number(t.dataset.delta), t.dataset.deltaVerdict, bar.length, bar.length && bar[0].className, bar.length && Number(bar[0].style.getPropertyValue('--f')),
        bar.length && getComputedStyle(bar[0]).display, bar.length && bar[0].textContent === '' && bar[0].getAttribute('aria-hidden') === 'true'];
    }));
    const largest = Math.max(...bars.map(([delta]) => Math.abs(delta)));
    assert.ok(largest > 0, focus);
    for (const [delta, verdict, count, className, fraction, display, silent] of bars) {
      const direction = { better: 'up', worse: 'down', same: 'flat' }[verdict];
      assert.deepStrictEqual([count, className, fraction, display, silent],
        [1, 'bar-piece ' + direction, Math.round((Math.abs(delta) / largest) * 10000) / 10000, 'block', true], focus + ' ' + delta);
    }
    await page.click('#cs-panel .wi-sort');
    const sorted = await read();
    // Best first: falling deltas for a number that should rise, rising for damage taken; ties in option order.
    const sign = focus === 'bossSkill' ? 1 : -1;
    const expected = unsorted.slice().sort((a, b) => sign * (a[1] - b[1]) || a[0] - b[0]);
    assert.deepStrictEqual(sorted, expected, focus);
    assert.notDeepStrictEqual(sorted, unsorted, 'the items of the slot change the focus differently');
    assert.strictEqual(await page.getAttribute('#cs-panel .wi-sort', 'aria-pressed'), 'true');
    // From the keyboard, while a tile has the focus: Alt+S flips the order back (and the sidebar stays).
    await page.keyboard.press('Alt+s');
    assert.deepStrictEqual(await read(), unsorted.slice().sort((a, b) => a[0] - b[0]), focus);
    assert.strictEqual(await page.evaluate(() => document.getElementById('sidebar').classList.contains('collapsed')), false);
    await page.keyboard.press('Alt+s');
    assert.deepStrictEqual(await read(), sorted, focus);
    await page.click('#cs-panel .wi-sort');
    assert.deepStrictEqual(await read(), unsorted.slice().sort((a, b) => a[0] - b[0]), focus);
    await page.keyboard.press('Escape');
    await page.waitForTimeout(350);
  }
}));

test('the focus is kept across reloads, apart from the build: export, import, presets and clearing leave it', () => withPage({
  [STORAGE_KEY]: JSON.stringify(LIVE), [PRESET_PREFIX + '1']: JSON.stringify({ ...LIVE, '0_K13': '琳的祝福Ⅱ' }),
}, async (page) => {
  // The line says the focus number as the cards show it: the boss skill's hit is the three ranges' own numbers.
  const bossHit = await page.evaluate(() => formatDisplayValue(reg.get('0_M12') + reg.get('0_M13') + reg.get('0_M14')));
  assert.strictEqual(await page.textContent('#focus-line'), '关注：受到的BOSS技能伤害 ' + bossHit + '（越低越好）');
  await page.hover('#basic-stats #card-0_C6');
  await page.click('#basic-stats #card-0_C6 .focus-pin');
  const magic = await page.textContent('#basic-stats #card-0_C6 .value');
  assert.strictEqual(await page.textContent('#focus-line'), '关注：法强 ' + magic + '（越高越好）');
  assert.ok(!(await page.evaluate(() => document.querySelector('#breakdown-overlay.show') !== null)),
    'a click on the pin pins; it does not open the card\'s breakdown');
  const exported = await page.evaluate(() => JSON.stringify(collectCurrentState()));
  assert.ok(!exported.includes('0_C6') && !exported.includes('bossSkill'), exported);
  await page.evaluate(() => {
    savePreset(2);
    applyPreset(1);
    clearAllSelections();
    applyPreset(2);
  });
  await page.waitForTimeout(400); // the auto-save is written
  await page.reload();
  await page.waitForFunction(() => document.body.style.opacity === '1');
  const after = await page.evaluate(() => ({
    focus: currentFocusKey(),
    line: document.getElementById('focus-line').textContent,
    pressed: Array.from(document.querySelectorAll('.focus-pin[aria-pressed="true"]'), (p) => p.closest('.stat-card').id),
    saved: localStorage.getItem(STORAGE_KEY).includes('brimle_focus'),
  }));
  assert.deepStrictEqual(after, { focus: '0_C6', line: '关注：法强 ' + magic + '（越高越好）', pressed: ['card-0_C6', 'card-0_C6'], saved: false });
  // A record that carries a focus-looking key is read as a build; the focus stays.
  await page.evaluate(() => {
    restoreState(parseStateRecord(JSON.stringify({ ...collectCurrentState(), brimle_focus: '0_C3', __focus: '0_C3' })));
  });
  assert.strictEqual(await page.evaluate(() => currentFocusKey()), '0_C6');
  // Pinning the pinned card again goes back to the default.
  await page.click('#basic-stats #card-0_C6 .focus-pin');
  assert.strictEqual(await page.evaluate(() => [currentFocusKey(), localStorage.getItem('brimle_focus')].join()), 'bossSkill,');
}));

test('keyboard: P on a focused card presses its pin, shown while the card is focused and named on the card; the change is announced', () => withPage({
  [STORAGE_KEY]: JSON.stringify(LIVE),
}, async (page) => {
  const pins = await page.evaluate(() => Array.from(document.querySelectorAll('#basic-stats .focus-pin, #range-stats .focus-pin'), (p) => {
    const card = p.closest('.stat-card');
    return [card.id, p.tagName, p.tabIndex, p.getAttribute('aria-label'), card.getAttribute('aria-keyshortcuts')];
  }));
  // Every card with a number has a pin; the gem line (text) has none. The cards are the Tab stops,
  // so a pin is none of its own.
  assert.strictEqual(pins.length, 18);
  assert.ok(pins.every(([, tag, tab, , keys]) => tag === 'BUTTON' && tab === -1 && keys === 'P'));
  assert.deepStrictEqual(pins.find(([id]) => id === 'card-0_B79'), ['card-0_B79', 'BUTTON', -1, '设为关注：受到物理伤害', 'P']);
  // The keyboard reaches a card; its pin shows while the card has the focus.
  await page.focus('#basic-stats #card-0_C4');
  await page.keyboard.press('ArrowRight');
  const focused = await page.evaluate(async () => {
    const card = document.activeElement;
    const pin = card.querySelector('.focus-pin');
    await Promise.all(pin.getAnimations().map((a) => a.finished)); // the pin's fade-in
    return [card.id, getComputedStyle(pin).opacity !== '0', card.getAttribute('aria-description')];
  });
  assert.deepStrictEqual(focused, ['card-0_C5', true, '设为关注：力量(远攻)（按 P）']);
  await page.keyboard.press('p');
  const state = await page.evaluate(() => {
    const card = document.activeElement;
    const pin = card.querySelector('.focus-pin');
    const line = document.getElementById('focus-line');
    return [card.id, currentFocusKey(), pin.getAttribute('aria-pressed'), pin.getAttribute('aria-label'), card.getAttribute('aria-description'),
      line.getAttribute('aria-live'), line.textContent, document.querySelector('#breakdown-overlay.show') !== null, card.querySelector('.value').textContent];
  });
  const shown = state.pop();
  assert.deepStrictEqual(state, ['card-0_C5', '0_C5', 'true', '取消关注力量(远攻)', '取消关注力量(远攻)（按 P）', 'polite', '关注：力量(远攻) ' + shown + '（越高越好）', false]);
  // A second P (a capital one too) takes it back; with Alt it is no pin key.
  await page.keyboard.press('Alt+p');
  assert.strictEqual(await page.evaluate(() => currentFocusKey()), '0_C5');
  await page.keyboard.press('P');
  assert.strictEqual(await page.evaluate(() => currentFocusKey()), 'bossSkill');
  // P elsewhere (the page itself) pins nothing.
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.press('p');
  assert.strictEqual(await page.evaluate(() => currentFocusKey()), 'bossSkill');
}));

test('pet boxes and shown blessing switches show the change of flipping them once the player has begun', () => withPage({
  [STORAGE_KEY]: JSON.stringify(LIVE),
}, async (page) => {
  assert.strictEqual(await page.evaluate(() => document.querySelectorAll('label[data-delta]').length), 0, 'start-up computes none');
  const labelClasses = () => page.evaluate(() => Array.from(document.querySelectorAll('#pet-grid label, .bless-switch'), (l) => l.className).join());
  const classesBefore = await labelClasses();
  await page.evaluate(() => setFocusKey('0_C9'));
  await page.mouse.click(5, 5);
  await page.waitForFunction(() => document.querySelectorAll('#pet-grid label[data-delta]').length === document.querySelectorAll('#pet-grid input[data-pet]').length
    && document.getElementById('lbl_bless_H4').dataset.delta !== undefined, null, { timeout: 10000 });
  const marks = await page.evaluate(async () => {
    const out = [];
    for (const control of ['pet:小水灵', 'pet:名将虎', 'bless_H4']) {
      const label = control === 'bless_H4' ? document.getElementById('lbl_bless_H4')
        : document.querySelector(`#pet-grid input[data-pet="${control.slice(4)}"]`).closest('label');
      const box = label.querySelector('input');
      const rows = await whatIfDeltas(control);
      out.push([control, box.checked, Number(label.dataset.delta), rows.find((r) => r.value === !box.checked).delta, label.textContent.trim().length > 0]);
    }
    return out;
  });
  for (const [control, checked, shown, predicted] of marks) assert.strictEqual(shown, predicted, `${control} (ticked: ${checked})`);
  assert.strictEqual(await page.textContent('#lbl_bless_H4'), '赐福', 'the switch keeps its text');
  assert.strictEqual(await labelClasses(), classesBefore, 'the labels keep their classes (the highlight of a chosen pet)');
}));

test('a skill of the damage table is the focus: its pin, the chart\'s ★ and the what-if measure one number, the table\'s', () => withPage({
  [STORAGE_KEY]: JSON.stringify(LIVE),
}, async (page) => {
  await page.evaluate(() => switchTab('damage'));
  // The damage table's pins: one per damage value, none on healing and support values; a pin
  // leaves the value's text the number.
  const table = await page.evaluate(() => ({
    pins: Array.from(document.querySelectorAll('#damage-tables td[data-cell] .focus-pin'), (p) => p.dataset.focus),
    offered: damageFocusRows().map((row) => 'skill:' + row.cell),
    text: document.querySelector('#damage-tables td[data-cell="1_D4"]').textContent,
    shown: damageCellText(damageTableScaling().values, '1_D4', damageTableScaling().effects),
    label: damageFocusRows().find((row) => row.cell === '1_D4').label,
  }));
  assert.deepStrictEqual([...new Set(table.pins)].sort(), [...table.offered].sort());
  assert.strictEqual(table.text, table.shown);
  await page.hover('#damage-tables td[data-cell="1_D4"]');
  await page.click('#damage-tables td[data-cell="1_D4"] .focus-pin');
  const pinned = await page.evaluate(() => ({
    focus: currentFocusKey(),
    line: document.getElementById('focus-line').textContent,
    pressed: Array.from(document.querySelectorAll('.focus-pin[aria-pressed="true"]'), (p) => p.dataset.focus),
    breakdown: document.querySelector('#breakdown-overlay.show') !== null,
    stored: localStorage.getItem('brimle_focus'),
  }));
  assert.deepStrictEqual(pinned, { focus: 'skill:1_D4', line: '关注：技能伤害 ' + table.label + ' ' + table.shown + '（越高越好）', pressed: ['skill:1_D4'], breakdown: false, stored: 'skill:1_D4' });
  // The chart marks the focus ★; a bar clicked becomes the focus (and opens its breakdown).
  await page.evaluate(() => onChartViewChange('damage', CHART_VIEW_CHART));
  const chosen = () => page.evaluate(() => Array.from(document.querySelectorAll('#damage-chart .chart-row.chosen'), (r) => r.dataset.cell));
  assert.deepStrictEqual(await chosen(), ['1_D4']);
  await page.click('#damage-chart .chart-row[data-cell="1_D1"] .chart-bar');
  assert.strictEqual(await page.evaluate(() => currentFocusKey()), 'skill:1_D1');
  assert.deepStrictEqual(await chosen(), ['1_D1']);
  // The main hand's tiles change a skill's damage where they leave the default focus unmoved.
  const deltas = await page.evaluate(async () => {
    const skill = (await whatIfDeltas('sel_I8')).map((row) => row.delta);
    setFocusKey(BOSS_SKILL_FOCUS);
    const hit = (await whatIfDeltas('sel_I8')).map((row) => row.delta);
    return { skill, hit, value: liveFocusValue('skill:1_D1'), cell: evaluateLiveBuild().get('1_D1') };
  });
  assert.ok(deltas.skill.some((d) => d !== 0), 'the enchantment moves the skill');
  assert.strictEqual(deltas.value, deltas.cell);
}));

test('with no boss skill chosen the damage taken waits: the focus line, the what-if head and the search say so', () => withPage({}, async (page) => {
  assert.strictEqual(await page.textContent('#focus-line'), '关注：受到的BOSS技能伤害（先选择BOSS和技能）');
  await page.locator('#sel_H5').evaluate((sel) => sel.previousElementSibling.click());
  await page.waitForSelector('#cs-panel .wi-focus');
  assert.strictEqual(await page.textContent('#cs-panel .wi-focus'), '关注：受到的BOSS技能伤害：先选择BOSS和技能，选项暂无变化');
  const refused = await page.evaluate(() => optimise(null, {}).then(() => 'searched', (e) => e.message));
  assert.strictEqual(refused, '先选择BOSS和技能');
  // An attribute never waits: its line has its number and its what-if head no reason.
  await page.keyboard.press('Escape');
  await page.evaluate(() => setFocusKey('0_C3'));
  assert.strictEqual(await page.textContent('#focus-line'), '关注：HP ' + (await page.textContent('#basic-stats #card-0_C3 .value')) + '（越高越好）');
}));
