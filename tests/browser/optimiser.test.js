// The best-build search on the calculator page: on spaces small enough to enumerate, optimise()
// gives exactly the best builds that evaluating every build of the space afresh gives (several
// goals); every listed value is what the live build shows after applying it (one undo step);
// locked parts never change; cancelling or closing the panel ends the worker at once; bad
// settings and goals are refused with a message; the panel lists results and opens a comparison.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { launchBrowser, openCalculator } = require('../helpers/browser');
const { STORAGE_KEY } = require('../helpers/saved-build');
const { LIVE } = require('../../bench/sample-builds');

let browser;
test.before(async () => { browser = await launchBrowser(); });
test.after(async () => { if (browser) await browser.close(); });

async function withPage(fn) {
  const page = await openCalculator(browser.context, { storage: { [STORAGE_KEY]: JSON.stringify(LIVE) } });
  try {
    await page.waitForTimeout(300); // the start-up batch is over
    await page.evaluate(() => {
      spawnParticles = () => {};
      // Settings with every slot locked, then the given switches freed.
      window.lockedSettings = (extra = {}) => {
        const slots = {};
        for (const slot of EQUIP_SLOTS) slots[slot.slot] = { item: false, enchantment: false };
        for (const [name, switches] of Object.entries(extra.slots || {})) Object.assign(slots[name], switches);
        return { ...extra, slots };
      };
    });
    await fn(page);
    assert.deepStrictEqual(page.pageErrors.map(String), []);
  } finally {
    await page.close();
  }
}

// Small spaces (each well under 200,000 builds) × goals of either direction.
const CASES = [
  ['the focus (damage taken)', null, { slots: { 头盔: { enchantment: true }, 主手: { item: true, enchantment: true } }, gems: true }],
  ['an attribute card', '0_C9', { slots: { 头盔: { enchantment: true }, 主手: { item: true, enchantment: true } }, gems: true }],
  ['weighted skills', { skills: { '1_D1': 1, '1_D4': 2 } }, { slots: { 主手: { item: true, enchantment: true }, 副手: { item: true } } }],
  // The helmet's T8 piece is above the highest tier: every build changes it.
  ['the focus, below the live tier', null, { slots: { 头盔: { item: true, enchantment: true, tier: true } }, maxTier: 6, gems: true }],
];

test('on small spaces the results are exactly the best of every build evaluated afresh, for several goals', () => withPage(async (page) => {
  for (const [name, goal, extra] of CASES) {
    const out = await page.evaluate(async ([goal, extra]) => {
      const options = lockedSettings(extra);
      const found = await optimise(goal, options);
      // Every build of the space, each evaluated afresh from the live build's cells.
      const g = optimiserGoal(goal);
      const space = describeOptimiserSpace(optimiserSettings(options), liveBuildView());
      const base = liveBuildCells();
      const target = liveBuildTarget();
      const every = new Map();
      const movesBase = space.parts.some((part) => part.movesBase);
      const walk = (choice) => {
        if (choice.length === space.parts.length) {
          const cells = new Map(base.cells);
          const blessed = new Set(base.blessed);
          choice.forEach((option, p) => {
            const change = space.parts[p].options[option].change;
            for (const [id, value] of change.cells) cells.set(id, value);
            for (const [slot, on] of change.blessings) (on ? blessed.add(slot) : blessed.delete(slot));
          });
          const evaluated = evaluateBuildOf({ cells: Array.from(cells), pets: base.pets, blessed: Array.from(blessed) }, target);
          every.set(choice.join(','), goalValue(evaluated, g));
          return;
        }
        space.parts[choice.length].options.forEach((_, i) => walk(choice.concat(i)));
      };
      walk([]);
      const values = Array.from(every.values()).sort((a, b) => (g.lower ? a - b : b - a));
      return {
        size: every.size,
        movesBase,
        found,
        best: values.slice(0, 10),
        spread: values[0] !== values[values.length - 1],
        listed: found.results.map((r) => every.get(r.choice.join(','))),
      };
    }, [goal, extra]);
    assert.ok(out.size > 50 && out.size <= 200000, `${name}: ${out.size} builds`);
    assert.ok(out.spread, `${name}: the builds differ in the goal`);
    assert.strictEqual(out.movesBase, name.includes('below the live tier'), name);
    if (out.movesBase) for (const r of out.found.results) assert.ok(r.differences.some((d) => d.part === '头盔'), name);
    assert.strictEqual(out.found.proven, true, name);
    assert.strictEqual(out.found.size, out.size, name);
    assert.deepStrictEqual(out.found.results.map((r) => r.value), out.best, name);
    assert.deepStrictEqual(out.found.results.map((r) => r.value), out.listed, `${name}: each value is its own build's`);
    assert.strictEqual(new Set(out.found.results.map((r) => r.choice.join(','))).size, out.found.results.length, `${name}: distinct`);
  }
}));

test('every listed build, applied, shows its listed value and keeps every locked part; one undo step takes it back', () => withPage(async (page) => {
  const out = await page.evaluate(async () => {
    const settings = lockedSettings({ slots: { 头盔: { item: true, tier: true }, 胸甲: { item: true, enchantment: true }, 主手: { enchantment: true } }, buffs: true });
    const free = new Set(['0_G4', '0_H4', '0_G5', '0_H5', '0_I5', '0_I8', '0_E3', '0_E4', '0_E5', '0_K6', '0_K7', '0_K8', '0_K9']);
    const rows = [];
    for (const goal of [null, '0_C8']) {
      const found = await optimise(goal, { ...settings, timeLimitMs: 3000 });
      const g = optimiserGoal(goal);
      const before = takeBuildSnapshot();
      const cellsBefore = new Map(snapshotCells().map((id, i) => [id, before.cells[i]]));
      for (let k = 0; k < Math.min(4, found.results.length); k++) {
        const applied = applyOptimiserResult(k);
        _flushInput();
        const live = evaluateLiveBuild();
        const changedLocked = snapshotCells().filter((id) => !free.has(id) && !Object.is(reg.get(id), cellsBefore.get(id)));
        rows.push({ goal: g.caption, k, applied, listed: found.results[k].value, live: goalValue(live, g),
          focus: g.kind === 'focus' ? focusValue(live, g.focus) : null, changedLocked,
          helmetEnchant: reg.get('0_I4'), weapon: reg.get('0_H8'), undoLabel: undoStepLabel() });
      }
      // One undo takes the last applied build back to the one before it (another result of the
      // search); applying was one step each time.
      undoBuild();
      _flushInput();
      const afterUndo = goalValue(evaluateLiveBuild(), g);
      rows.push({ afterUndo, previous: found.results[Math.min(4, found.results.length) - 2].value });
      // Back to where the search began for the next goal.
      restoreBuildSnapshot(before, 'test');
    }
    return rows;
  });
  for (const row of out) {
    if ('afterUndo' in row) {
      assert.strictEqual(row.afterUndo, row.previous);
      continue;
    }
    const label = `${row.goal} #${row.k + 1}`;
    assert.strictEqual(row.applied, true, label);
    assert.strictEqual(row.live, row.listed, label);
    if (row.focus !== null) assert.strictEqual(row.focus, row.listed, label);
    assert.deepStrictEqual(row.changedLocked, [], label);
    assert.strictEqual(row.helmetEnchant, LIVE['0_I4'], `${label}: the helmet's enchantment is locked`);
    assert.strictEqual(row.weapon, LIVE['0_H8'], `${label}: the main hand's item is locked`);
    assert.match(row.undoLabel, /^应用最优配装 #\d+$/, label);
  }
}));

test('a locked tier keeps the slot\'s tier, a locked type its class, and the highest tier and left-out items hold', () => withPage(async (page) => {
  const out = await page.evaluate(async () => {
    const cases = [
      [{ slots: { 头盔: { item: true } } }, (s) => getEquipTier(s['0_H4']) === 't8'],
      [{ slots: { 头盔: { item: true, tier: true, type: false } } }, (s) => s['0_G4'] === '骑士头' && getArmorClass(s['0_H4']) === '骑士'],
      [{ slots: { 头盔: { item: true, tier: true } }, maxTier: 6 }, (s) => getEquipTierNum(s['0_H4']) <= 6],
      [{ slots: { 主手: { item: true, enchantment: true } } }, (s) => getEquipTier(s['0_H8']) === 't8'],
      [{ slots: { 主手: { item: true, tier: true, type: true } }, maxTier: 7, exclude: ['毁灭长剑', '吞噬战刃'] },
        (s) => getEquipTierNum(s['0_H8']) <= 7 && !['毁灭长剑', '吞噬战刃'].includes(s['0_H8'])],
    ];
    const rows = [];
    for (const [extra, holds] of cases) {
      const settings = lockedSettings(extra);
      const space = describeOptimiserSpace(optimiserSettings(settings), liveBuildView());
      const found = await optimise('0_C3', settings);
      const search = { space, record: collectCurrentState() };
      const bad = [];
      // Every option of the space and every listed build keep the limits.
      for (const part of space.parts) {
        part.options.slice(1).forEach((option) => {
          const cells = Object.fromEntries(option.change.cells);
          const merged = { ...collectCurrentState(), ...cells };
          if (!holds(merged)) bad.push(option.text);
        });
      }
      for (const r of found.results) if (!holds(optimiserResultRecord(search, r))) bad.push('#' + r.rank);
      rows.push({ extra: JSON.stringify(extra), options: space.parts.reduce((n, p) => n + p.options.length - 1, 0), bad });
    }
    return rows;
  });
  for (const row of out) {
    assert.ok(row.options > 0, row.extra);
    assert.deepStrictEqual(row.bad, [], row.extra);
  }
}));

test('bad settings and goals are refused with a clear message, on the hook and in the panel', () => withPage(async (page) => {
  const out = await page.evaluate(async () => {
    const attempts = [
      [null, { slots: { 手套: { item: true } } }],
      [null, { slots: { 主手: { colour: true } } }],
      [null, { pets: true }],
      [null, lockedSettings()],
      [null, lockedSettings({ slots: { 头盔: { item: true } }, maxTier: 2 })],
      [null, lockedSettings({ slots: { 鞋子: { enchantment: true } } })],
      [null, lockedSettings({ slots: { 鞋子: { item: true } } })],
      [null, { maxTier: 9 }],
      [null, { exclude: ['不存在的剑'] }],
      ['0_Z99', {}],
      [{ skills: { '0_C3': 1 } }, {}],
      [{ skills: {} }, {}],
    ];
    const messages = [];
    for (const [goal, options] of attempts) {
      messages.push(await optimise(goal, options).then(() => null, (e) => e.message));
    }
    // The panel with every switch off says the same as the hook.
    openOptimiser();
    for (const box of document.querySelectorAll('#optimiser-panel .opt-slots input')) box.checked = false;
    window.__toasts = [];
    const show = showToast;
    showToast = (msg, type) => { window.__toasts.push([msg, type]); return show(msg, type); };
    getEl('opt-start').click();
    await _optSearch.done.catch(() => {});
    await new Promise((resolve) => setTimeout(resolve, 0));
    showToast = show;
    return { messages, toasts: window.__toasts, cancelDisabled: getEl('opt-cancel').disabled };
  });
  const expected = [
    /^未知的部位：手套（可用：头盔、胸甲、裤子、鞋子、主手、副手）$/,
    /^主手没有「colour」这一项/,
    /^未知的设置：pets$/,
    /^没有可以改变的部分/,
    /^头盔没有符合限制的装备$/,
    /^在这些设置和限制下，没有与当前配装不同的配装可选$/,
    null, // an empty slot whose item alone is free offers every boots item: not an empty space
    /^最高阶级须是 2 到 8 的整数$/,
    /^没有名为「不存在的剑」的装备$/,
    /^未知的目标：0_Z99$/,
    /^没有这个技能伤害：0_C3$/,
    /^技能加权目标至少需要一个权重不为 0 的技能$/,
  ];
  expected.forEach((pattern, i) => {
    if (pattern === null) assert.strictEqual(out.messages[i], null, `attempt ${i}`);
    else assert.match(String(out.messages[i]), pattern, `attempt ${i}`);
  });
  assert.deepStrictEqual(out.toasts.map(([m]) => m), ['没有可以改变的部分：请至少放开一个部位或一组选项']);
  assert.strictEqual(out.cancelDisabled, true);
}));

test('cancel and closing the panel end the search\'s worker at once, keeping what it found as not proven', () => withPage(async (page) => {
  const out = await page.evaluate(async () => {
    const ended = [];
    const terminate = Worker.prototype.terminate;
    Worker.prototype.terminate = function () {
      ended.push(performance.now());
      return terminate.call(this);
    };
    const runs = [];
    for (const how of ['cancel', 'close']) {
      openOptimiser();
      getEl('opt-group-buffs').checked = true;
      getEl('opt-group-ring').checked = true;
      getEl('opt-start').click();
      const search = _optSearch;
      // Wait for results to arrive while it runs.
      const t0 = performance.now();
      while (search.results.length === 0 && performance.now() - t0 < 20000) await new Promise((r) => setTimeout(r, 20));
      // The page answers meanwhile: a choice is made and drawn while the search runs.
      let choiceMade = false;
      if (how === 'cancel') {
        onControlChoice('sel_E4', '力量Ⅳ');
        _flushInput();
        choiceMade = reg.get('0_E4') === '力量Ⅳ' && getEl('sel_E4').value === '力量Ⅳ' && !search.finished;
      }
      const endedBefore = ended.length;
      const clicked = performance.now();
      if (how === 'cancel') getEl('opt-cancel').click();
      else getEl('optimiser-panel').querySelector('.opt-close').click();
      const evaluated = search.evaluated;
      await new Promise((r) => setTimeout(r, 400));
      runs.push({
        how, finished: search.finished, stopped: search.stopped, proven: search.proven,
        terminatedNow: ended.length === endedBefore + 1 && ended[ended.length - 1] - clicked < 50,
        still: search.evaluated === evaluated, results: search.results.length,
        open: isOptimiserOpen(), startEnabled: !getEl('opt-start').disabled, choiceMade,
        // Found for the build before the choice: none can be applied over it.
        applyEnabled: Array.from(document.querySelectorAll('#opt-results .opt-apply'), (b) => !b.disabled),
        applied: applyOptimiserResult(0, search),
        status: getEl('optimiser-panel').querySelector('.opt-status-text').textContent,
      });
    }
    Worker.prototype.terminate = terminate;
    return runs;
  });
  for (const run of out) {
    assert.strictEqual(run.finished, true, run.how);
    assert.strictEqual(run.stopped, true, run.how);
    assert.strictEqual(run.proven, false, run.how);
    assert.strictEqual(run.terminatedNow, true, run.how);
    assert.strictEqual(run.still, true, `${run.how}: nothing more is counted`);
    assert.ok(run.results > 0, run.how);
    assert.strictEqual(run.startEnabled, true, run.how);
    assert.match(run.status, /^已停止：以下是停止时找到的最佳，未证明最优/, run.how);
  }
  assert.strictEqual(out[0].open, true);
  assert.strictEqual(out[0].choiceMade, true);
  assert.ok(out[0].applyEnabled.length > 0 && out[0].applyEnabled.every((on) => on === false));
  assert.strictEqual(out[0].applied, false);
  assert.strictEqual(out[1].open, false);
}));

test('the panel searches from the keyboard, lists the ten best with their changes, applies one and opens another in the comparison', () => withPage(async (page) => {
  await page.focus('#optimiser-btn');
  await page.keyboard.press('Enter');
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'optimiser-title');
  await page.evaluate(() => {
    for (const box of document.querySelectorAll('#optimiser-panel .opt-slots input')) box.checked = false;
    getEl('opt-slot-0-enchantment').checked = true; // the helmet's enchantment
    getEl('opt-slot-4-item').checked = true; // the main hand's item and enchantment
    getEl('opt-slot-4-enchantment').checked = true;
  });
  await page.focus('#opt-start');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => _optSearch && _optSearch.finished, null, { timeout: 60000 });
  const shown = await page.evaluate(() => ({
    status: getEl('optimiser-panel').querySelector('.opt-status-text').textContent,
    items: Array.from(document.querySelectorAll('#opt-results .opt-result'), (li) => ({
      value: li.querySelector('.opt-value').textContent,
      gain: li.querySelector('.opt-gain').textContent,
      diffs: Array.from(li.querySelectorAll('.opt-diffs li'), (d) => d.textContent),
      verdict: li.dataset.verdict,
    })),
    results: _optSearch.results.map((r) => ({ value: r.value, gain: r.gain, percent: r.percent })),
    current: _optSearch.current,
    proven: '已证明最优：' + optimiserCountWords(_optSearch.size) + ' 种配装中没有更好的 · ',
  }));
  assert.ok(shown.status.startsWith(shown.proven), shown.status);
  assert.strictEqual(shown.items.length, 10);
  shown.items.forEach((item, i) => {
    const r = shown.results[i];
    assert.strictEqual(r.gain, r.value - shown.current);
    assert.ok(item.diffs.length > 0);
    for (const d of item.diffs) assert.match(d, /^(头盔|主手)：.+ → .+$/);
    assert.strictEqual(item.verdict, r.gain < 0 ? 'better' : r.gain > 0 ? 'worse' : 'same'); // damage taken: lower is better
  });
  assert.ok(shown.results[0].gain < 0, 'the best lowers the damage taken');

  // 对比 opens the second build against the current one; 应用 applies the first.
  await page.locator('#opt-results .opt-result').nth(1).locator('.opt-compare').click();
  const compared = await page.evaluate(() => ({
    tab: currentTab, a: getEl('cmp-preset-a').value, b: getEl('cmp-preset-b').value,
    optionB: getEl('cmp-opt-import-b').textContent, weapon: _cmpImportB['0_H8'], enchant: _cmpImportB['0_I4'],
  }));
  const second = await page.evaluate(() => optimiserResultRecord(_optSearch, _optSearch.results[1]));
  assert.deepStrictEqual(compared, { tab: 'compare', a: '', b: '__import__', optionB: '📥 最优配装 #2', weapon: second['0_H8'], enchant: second['0_I4'] });
  await page.locator('#opt-results .opt-result').first().locator('.opt-apply').click();
  const after = await page.evaluate(() => {
    _flushInput();
    return { focus: focusValue(evaluateLiveBuild(), currentFocusKey()), best: _optSearch.results[0].value };
  });
  assert.strictEqual(after.focus, after.best);
  // Keys typed in the panel are the panel's: the page's shortcut keys (T switches the theme, Q the
  // tab) do not act behind it.
  const look = () => page.evaluate(() => [document.documentElement.outerHTML.slice(0, 200), document.body.className, currentTab]);
  const before = await look();
  await page.focus('#opt-group-ring');
  await page.keyboard.press('t');
  await page.keyboard.press('q');
  assert.deepStrictEqual(await look(), before);
  // Back on the basic tab, Escape in the panel closes it and the focus returns to its button.
  await page.evaluate(() => switchTab('basic'));
  await page.focus('#optimiser-title');
  await page.keyboard.press('Escape');
  assert.deepStrictEqual(await page.evaluate(() => [isOptimiserOpen(), document.activeElement.id]), [false, 'optimiser-btn']);
}));

test('counts and times are said in words; the estimate follows the form; the main hand keeps its type until freed', () => withPage(async (page) => {
  const words = await page.evaluate(() => [
    [0, 9999, 12345, 3.47e13, 2.3e11, 2.3e8, 5e8].map(optimiserCountWords),
    [500, 1500, 90000, 7200000, 3 * 86400000].map(optimiserTimeWords),
  ]);
  assert.deepStrictEqual(words, [
    ['0', '9,999', '1.2万', '35万亿', '2300亿', '2.3亿', '5亿'],
    ['不到 1 秒', '约 2 秒', '约 2 分钟', '约 2 小时', '约 3 天'],
  ]);
  await page.evaluate(() => openOptimiser());
  const mainHand = await page.evaluate(() => EQUIP_SLOTS.findIndex((s) => s.slot === '主手'));
  const switches = await page.evaluate((i) => OPTIMISER_SLOT_SWITCHES.map((s) => getEl('opt-slot-' + i + '-' + s.key).checked), mainHand);
  assert.deepStrictEqual(switches, [true, true, false, false], 'item and enchantment free, tier and type kept');
  assert.strictEqual(await page.evaluate(() => readOptimiserForm().options.slots['主手'].type), false);
  // The estimate names the space's size as the search counts it.
  await page.evaluate(() => {
    for (const box of document.querySelectorAll('#optimiser-panel .opt-slots input')) box.checked = false;
    getEl('opt-slot-0-enchantment').checked = true;
    getEl('opt-slot-0-enchantment').dispatchEvent(new Event('change', { bubbles: true }));
  });
  const expected = await page.evaluate(() => {
    const space = describeOptimiserSpace(optimiserSettings(readOptimiserForm().options), liveBuildView());
    return optimiserEstimateText(space.parts.reduce((n, part) => n * part.options.length, 1));
  });
  assert.match(expected, /^可选的配装约 \d+ 种，逐一判断不到 1 秒$/);
  await page.waitForFunction((text) => getEl('opt-estimate').textContent === text, expected);
  // A goal no part can change is said before any search.
  await page.evaluate(() => { setFocusKey(BOSS_SKILL_FOCUS); onInputChange('0_G2', ''); _flushInput(); scheduleOptimiserEstimate(); });
  await page.waitForFunction(() => getEl('opt-estimate').textContent === '先选择BOSS和技能');
  await page.click('#opt-start');
  assert.strictEqual(await page.evaluate(() => _optSearch), null, 'no search started');
}));

// The search applies the limits itself, so its ten best all keep them; the panel still checks every
// listed build and says how many it left out, if any.
test('limits on result cards: no listed build breaks one, and any left out are said to be', () => withPage(async (page) => {
  const out = await page.evaluate(async () => {
    openOptimiser();
    for (const box of document.querySelectorAll('#optimiser-panel .opt-slots input')) box.checked = false;
    for (const key of ['item', 'enchantment']) getEl('opt-slot-0-' + key).checked = true;
    getEl('opt-slot-1-item').checked = true;
    startOptimiserFromPanel();
    await _optSearch.done;
    const free = _optSearch.results.map((r) => evaluateBuild(optimiserResultRecord(_optSearch, r), _optSearch.target));
    // A card (shown as its cell holds it) whose number differs among the listed builds: a floor at
    // its highest keeps some and not others.
    const key = Object.keys(FOCUS_DEFINITIONS).find((k) => k !== 'bossSkill' && focusDefinition(k).scale === 1
      && new Set(free.map((e) => focusValue(e, k))).size > 1);
    const floor = Math.max(...free.map((e) => focusValue(e, key)));
    _optAddCardLimit(key, 'min', floor);
    _optAddCardLimit('bossSkill', 'max', 1e9);
    const limits = readOptimiserLimits();
    startOptimiserFromPanel();
    const search = _optSearch;
    await search.done;
    const shown = optimiserShownResults(search);
    return {
      limits, floor, key,
      kept: shown.map(({ result }) => focusValue(evaluateBuild(optimiserResultRecord(search, result), search.target), key)),
      all: search.results.length,
      listed: document.querySelectorAll('#opt-results .opt-result').length,
      note: (document.querySelector('#opt-results .opt-dropped') || {}).textContent || '',
    };
  });
  assert.ok(out.key, 'some card differs among the listed builds');
  assert.deepStrictEqual(out.limits, [{ key: out.key, min: out.floor, max: null }, { key: 'bossSkill', min: null, max: 1e9 }]);
  assert.ok(out.kept.length > 0 && out.kept.length <= out.all, `${out.kept.length} of ${out.all}`);
  assert.ok(out.kept.every((value) => value >= out.floor), out.kept.join());
  assert.strictEqual(out.listed, out.kept.length);
  assert.strictEqual(out.note, out.kept.length < out.all ? '另有 ' + (out.all - out.kept.length) + ' 个配装不符合结果限制或仓库，未列出' : '');
}));

test('after 应用 the list is drawn against the applied build: 已应用, only the changes left, gains from it', () => withPage(async (page) => {
  const out = await page.evaluate(async () => {
    openOptimiser();
    for (const box of document.querySelectorAll('#optimiser-panel .opt-slots input')) box.checked = false;
    for (const key of ['item', 'enchantment']) getEl('opt-slot-0-' + key).checked = true;
    getEl('opt-slot-4-enchantment').checked = true;
    startOptimiserFromPanel();
    await _optSearch.done;
    document.querySelector('#opt-results .opt-result .opt-apply').click();
    _flushInput();
    const items = Array.from(document.querySelectorAll('#opt-results .opt-result'));
    const search = _optSearch;
    const best = search.results[0];
    return {
      first: [items[0].querySelector('.opt-apply').textContent, items[0].querySelector('.opt-apply').disabled, items[0].querySelector('.opt-diffs').textContent],
      others: items.slice(1).map((li, i) => ({
        diffs: Array.from(li.querySelectorAll('.opt-diffs li'), (d) => d.textContent),
        parts: search.results[i + 1].choice.map((o, p) => o === best.choice[p] ? null : search.space.parts[p].caption).filter(Boolean),
        enabled: !li.querySelector('.opt-apply').disabled,
        gain: li.querySelector('.opt-gain').textContent,
        value: search.results[i + 1].value - best.value,
      })),
    };
  });
  assert.deepStrictEqual(out.first, ['已应用', true, '当前配装（已应用）']);
  for (const other of out.others) {
    assert.deepStrictEqual(other.diffs.map((d) => d.split('：')[0]), other.parts);
    assert.ok(other.enabled);
    assert.ok(other.gain.startsWith(other.value > 0 ? '+' : other.value < 0 ? '-' : '±'), other.gain);
  }
}));

test('the panel leaves the result cards in sight at every width', () => withPage(async (page) => {
  for (const [width, height] of [[1920, 1080], [1366, 768], [800, 900], [700, 900]]) {
    await page.setViewportSize({ width, height });
    await page.evaluate(() => { closeOptimiser(); openOptimiser(); });
    const overlap = await page.evaluate(() => {
      const panel = getEl('optimiser-panel').getBoundingClientRect();
      const cards = Array.from(document.querySelectorAll('.stat-card')).filter((c) => c.getClientRects().length && c.checkVisibility({ checkVisibilityCSS: true }));
      // A card under the panel's box and not drawn over it is hidden by the panel.
      const hit = cards.filter((c) => {
        const r = c.getBoundingClientRect();
        const under = r.left < panel.right && r.right > panel.left && r.top < panel.bottom && r.bottom > panel.top;
        const top = document.elementFromPoint(Math.min(innerWidth - 1, (r.left + r.right) / 2), Math.min(innerHeight - 1, (r.top + r.bottom) / 2));
        return under && !(top && c.contains(top));
      });
      return { cards: cards.length, hit: hit.map((c) => c.id), inline: getEl('optimiser-panel').classList.contains('opt-inline') };
    });
    assert.ok(overlap.cards > 0, `${width}: cards shown`);
    assert.deepStrictEqual(overlap.hit, [], `${width}×${height} ${overlap.inline ? 'inline' : 'beside'}`);
  }
}));

test('pause and resume show only for a search that offers them, and say where the search stands', () => withPage(async (page) => {
  const out = await page.evaluate(async () => {
    openOptimiser();
    for (const box of document.querySelectorAll('#optimiser-panel .opt-slots input')) box.checked = false;
    getEl('opt-slot-0-enchantment').checked = true;
    startOptimiserFromPanel();
    const search = _optSearch;
    const offered = typeof search.pause === 'function';
    const shownWhileRunning = !getEl('opt-pause').hidden;
    await search.done;
    const calls = [];
    // A search that offers them, as the search reports its progress: pausing and resuming it.
    const running = { ...search, finished: false, paused: false, pause: () => calls.push('pause'), resume: () => calls.push('resume'),
      progress: { ...search.progress, provenShare: 0.25, best: search.results[0].value, gap: -3 } };
    _optSearch = running;
    _optRunning(true);
    const states = [];
    for (let i = 0; i < 2; i++) {
      getEl('opt-pause').click();
      states.push([getEl('opt-pause').textContent, getEl('opt-pause').getAttribute('aria-pressed'),
        getEl('optimiser-panel').querySelector('.opt-status-text').textContent.split(' · ')[0]]);
    }
    const status = _optStatusText(running);
    _optSearch = search;
    _optRunning(false);
    return { offered, shownWhileRunning, calls, states, status, hiddenAfter: getEl('opt-pause').hidden };
  });
  assert.strictEqual(out.shownWhileRunning, out.offered);
  assert.deepStrictEqual(out.calls, ['pause', 'resume']);
  assert.deepStrictEqual(out.states.map((s) => s.slice(0, 2)), [['继续', 'true'], ['暂停', 'false']]);
  assert.deepStrictEqual(out.states.map((s) => s[2]), ['已暂停', out.states[1][2]]);
  assert.match(out.status, /^搜索中：.+ · 已排除 25% 的配装 · .+ · 当前最佳 [\d,.]+ · 最多还能好 3$/);
  assert.strictEqual(out.hiddenAfter, true);
}));
