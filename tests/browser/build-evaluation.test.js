// Builds evaluated beside the live one, on the calculator page: over a thousand random builds a
// player makes, evaluateBuild equals restoring the build and evaluating it, every choice's what-if
// (evaluateBuildChange of its described change) equals making the choice, and a change equals a
// fresh evaluation; evaluations and comparisons leave the live build byte for byte as it was;
// hostile records read as their clean part; a preset is the same build over any live build.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { pageRunner } = require('../helpers/page-runner');
const { installRandomChooser } = require('../helpers/random-choices');
const { chooseCompareDungeon } = require('../helpers/compare-tab');
const { STORAGE_KEY, PRESET_PREFIX } = require('../helpers/saved-build');
const { LIVE, PRESET } = require('../../bench/sample-builds');

const runPage = pageRunner(test);

// A page over `storage`, once its start-up batch and save are over, with the random chooser.
function withPage(storage, fn) {
  return runPage({ storage }, async (page) => {
    await page.waitForTimeout(400);
    await installRandomChooser(page);
    // Thousands of redraws in one synchronous run would pile up burst particles, which are removed
    // only when their animation ends between frames; the particles play no part here.
    await page.evaluate(() => { spawnParticles = () => {}; });
    await fn(page);
  });
}

// Each build is made from the one before by a few random choices a player could make on the page
// (the options its controls offer once the earlier build is restored), described as data and
// evaluated as changes of that build; every fifth build's first choice is also made on the page.
test('over 1,000 random builds: evaluateBuild equals restore-and-evaluate, a change equals a fresh build, a what-if equals the choice made', () => withPage({}, async (page) => {
  const result = await page.evaluate(([builds, seed]) => {
    const chooser = randomChooser(seed);
    handOverBuildInputCells();
    const formulaIds = new Set(ALL_FORMULAS.map((f) => f.id));
    const bonusIds = new Set([...PET_BONUS_CELLS.map(([id]) => id), ...BLESSING_BONUS_CELLS.map(([id]) => id)]);
    const checkedIds = [...formulaIds, ...buildInputCells().map(([id]) => id), ...BUILD_TARGET_CELLS, ...bonusIds];
    const mismatches = [];
    const compare = (what, evaluated, read) => {
      for (const id of checkedIds) {
        if (!Object.is(evaluated.get(id), read(id)) && mismatches.length < 20) mismatches.push([what, id, String(evaluated.get(id)), String(read(id))]);
      }
    };
    const liveTarget = () => makeBuildTarget({ cells: { '0_E2': reg.get('0_E2'), '0_F2': reg.get('0_F2'), '0_G2': reg.get('0_G2') } });
    // The record a page holding the evaluated build would save.
    const recordOf = (evaluated) => {
      const record = {};
      for (const id of PERSIST_CELLS) {
        const v = evaluated.get(id);
        if (isRecordValue(v)) record[id] = v;
      }
      return { ...record, __selectedPets: Array.from(evaluated.build.pets), __blessedSlots: Array.from(evaluated.build.blessed) };
    };
    const records = [];
    const memory = { previousItems: {}, enchantTiers: {} };
    let evaluated = evaluateLiveBuild(liveTarget());
    let whatIfs = 0;
    for (let b = 0; b < builds; b++) {
      for (let c = 1 + chooser.random.int(3); c > 0; c--) {
        const [control, value] = chooser.pick();
        const view = makeBuildView({
          cell: (id) => evaluated.get(id), blessedSlots: evaluated.build.blessed, selectedPets: evaluated.build.pets, ...memory,
        });
        const change = describeChoice(control, value, view);
        for (const [kind, key, v] of change.memory) {
          if (kind === 'previousItem') memory.previousItems[key] = v;
          if (kind === 'enchantTier') memory.enchantTiers[key] = v;
        }
        evaluated = evaluateBuildChange(evaluated, change);
        if (b % 5 === 0 && c === 1) {
          // The same choice on the page, from the same build: its what-if is what the page shows.
          const whatIf = evaluateBuildChange(evaluateLiveBuild(liveTarget()), describeChoice(control, value, liveBuildView()));
          onControlChoice(control, value);
          _flushInput();
          compare(`build ${b}: ${control} = ${value}`, whatIf, (id) => reg.get(id));
          whatIfs++;
        }
      }
      // The changes give what the changed build gives afresh: its cells, lists and target, the pet
      // and blessing cells computed again.
      const cells = buildLayerCells(evaluated).filter(([id]) => !formulaIds.has(id) && !bonusIds.has(id));
      const build = { cells, pets: evaluated.build.pets, blessed: evaluated.build.blessed };
      compare(`build ${b}: fresh`, evaluateBuildOf(build, evaluated.build.target), (id) => evaluated.get(id));
      const record = recordOf(evaluated);
      records.push(record);
      // Every other time an earlier build is restored over this one.
      const restored = b % 2 ? records[chooser.random.int(records.length)] : record;
      const fromRecord = evaluateBuild(restored, makeBuildTarget({ cells: restoredTargetCells(restored, (id) => reg.get(id)) }));
      runUpdateAction('preset', () => {
        restoreState(restored);
        updatePetBonuses();
        recalculateLive(UPDATE_REDRAW, 'preset');
      });
      compare(`build ${b}: restored`, fromRecord, (id) => reg.get(id));
      evaluated = fromRecord;
    }
    const distinct = new Set(records.map((r) => JSON.stringify(r))).size;
    return { mismatches, whatIfs, distinct };
  }, [1000, 17]);
  assert.deepStrictEqual(result.mismatches, []);
  assert.ok(result.whatIfs >= 200, `${result.whatIfs} choices made on the page`);
  assert.ok(result.distinct > 900, `${result.distinct} distinct builds`);
}));

// Everything an evaluation or a comparison must leave as it was, as text.
async function liveText(page) {
  return page.evaluate(() => JSON.stringify({
    cells: Array.from(reg.cells),
    pets: Object.entries(selectedPets),
    blessings: Object.entries(blessedSlots),
    tiers: attrCellTierMap,
    controls: Array.from(document.querySelectorAll('select, input'), (el) => [el.id, el.value, el.checked, el.options ? el.options.length : -1])
      .filter(([id]) => !id.startsWith('cmp-')),
    cards: Array.from(document.querySelectorAll('[id^="val-"]'), (el) => el.textContent),
    stored: localStorage.getItem(STORAGE_KEY),
    pending: _pendingInputCells.slice(),
  }));
}

test('after 1,000 evaluations and 300 comparisons the live build is byte for byte as it was', () => withPage({
  [STORAGE_KEY]: JSON.stringify(LIVE), [PRESET_PREFIX + '1']: JSON.stringify(PRESET),
}, async (page) => {
  await chooseCompareDungeon(page, '尼伯龙根', '海拉');
  await page.waitForTimeout(300); // the dungeon's own comparison has run
  const before = await liveText(page);
  const counts = await page.evaluate(() => {
    const chooser = randomChooser(5);
    let evaluations = 0;
    let changes = 0;
    // Records of random builds made on a pure view of the evaluated builds, never on the page.
    let evaluated = evaluateBuild(collectCurrentState());
    for (let i = 0; i < 1000; i++) {
      const [control, value] = chooser.pick();
      const view = makeBuildView({ cell: (id) => evaluated.get(id), blessedSlots: evaluated.build.blessed, selectedPets: evaluated.build.pets });
      evaluated = evaluateBuildChange(evaluated, describeChoice(control, value, view));
      changes++;
      if (i % 5 === 0) {
        evaluateBuild(JSON.parse(localStorage.getItem(PRESET_PREFIX + '1')));
        evaluations++;
      }
      if (i % 10 === 0) evaluations++, evaluateLiveBuild();
    }
    for (let i = 0; i < 300; i++) {
      document.getElementById('cmp-preset-a').value = ['', '1'][i % 2];
      document.getElementById('cmp-preset-b').value = ['1', '', '1'][i % 3];
      runCompare();
    }
    return { evaluations, changes, shown: document.getElementById('compare-result').textContent.slice(0, 4) };
  });
  assert.ok(counts.evaluations + counts.changes >= 1000, JSON.stringify(counts));
  assert.strictEqual(counts.shown, '伤害对比');
  await page.waitForTimeout(400); // no save was asked for either
  assert.strictEqual(await liveText(page), before);
}));

test('hostile records read as their clean part, exactly as an import sanitises them, and pollute nothing', () => withPage({
  [STORAGE_KEY]: JSON.stringify(LIVE),
}, async (page) => {
  const result = await page.evaluate(() => {
    const hostile = [
      '{"__proto__": {"polluted": 1}, "0_E3": "锋利Ⅴ", "constructor": {"prototype": {"polluted": 1}}}',
      '{"0_H8": {"toString": "x"}, "0_E8": 1e999, "0_K21": "已触发", "__selectedPets": ["小火灵", 7], "__blessedSlots": "0_H4"}',
      '{"2_C10": 424242, "0_D25": 99, "3_AF15": 0.9, "0_PET_HP": 500, "0_BLESS_ARMOR": 80, "0_C3": 1, "0_E2": "穿透8"}',
      '{"__selectedPets": ["__proto__", "hasOwnProperty", "小火灵"], "__blessedSlots": ["0_H4", "0_H9", "0_H4"], "0_H4": "断浪头盔", "0_G4": "骑士头"}',
      '{"0_E7": "<img src=x onerror=\\"window.__injected=1\\">", "__meta": {"preset": "__proto__"}, "x": [1, 2]}',
    ];
    const formulaIds = ALL_FORMULAS.map((f) => f.id);
    const target = makeBuildTarget({ cells: { '0_E2': '穿透4' }, world: '尼伯龙根', dungeon: '海拉', holdPenetration: true });
    const outcomes = hostile.map((text) => {
      const parsed = JSON.parse(text);
      const asImported = parseStateRecord(text);
      const evaluated = evaluateBuild(parsed, target);
      // A file with no build is refused by an import; its clean part is the empty build.
      const clean = evaluateBuild(asImported || {}, target);
      return {
        same: formulaIds.every((id) => Object.is(evaluated.get(id), clean.get(id))),
        constants: [evaluated.get('2_C10'), evaluated.get('0_D25') === clean.get('0_D25'), evaluated.get('3_AF15'), evaluated.get('0_PET_HP'), evaluated.get('0_E2')],
        lists: [Array.from(evaluated.build.pets), Array.from(evaluated.build.blessed)],
      };
    });
    const refused = [null, 42, 'text', [1, 2]].map((value) => {
      try {
        evaluateBuild(value);
        return 'evaluated';
      } catch (e) {
        return e.name;
      }
    });
    return { outcomes, refused, polluted: [({}).polluted, Object.prototype.polluted, window.__injected] };
  });
  for (const [i, outcome] of result.outcomes.entries()) {
    assert.strictEqual(outcome.same, true, `record ${i}`);
    // Workbook constants, formula cells, bonus cells and the target never come from a record.
    assert.deepStrictEqual(outcome.constants.slice(0, 2), [8, true], `record ${i}`);
    assert.strictEqual(outcome.constants[4], '穿透4', `record ${i}`);
  }
  assert.strictEqual(result.outcomes[2].constants[3], 0, 'the pet cells follow the pets, not the record');
  assert.deepStrictEqual(result.outcomes[1].lists, [[], []]);
  // 0_H9 has no blessing switch and a slot is blessed once.
  assert.deepStrictEqual(result.outcomes[3].lists, [['小火灵'], ['0_H4']]);
  assert.deepStrictEqual(result.refused, ['TypeError', 'TypeError', 'TypeError', 'TypeError']);
  assert.deepStrictEqual(result.polluted, [undefined, undefined, undefined]);
}));

test('a preset applied and compared over different live builds gives the same results every time', () => withPage({
  [PRESET_PREFIX + '1']: JSON.stringify({ '0_E3': '锋利Ⅳ', '0_G8': '剑盾主', '0_H8': '断浪短剑', '0_E7': '嫦娥', '0_E8': 20, __selectedPets: ['小毒灵'], __blessedSlots: [] }),
}, async (page) => {
  // The record the page writes for an empty build (a file holding nothing but empty lists is no build).
  const EMPTY_BUILD = { '0_E70': '攻击类型', __selectedPets: [], __blessedSlots: [] };
  const lives = [
    LIVE,
    { ...LIVE, '0_K21': '已触发', '0_H10': '生命Ⅱ', '0_E13': '魔灵1', '0_K5': '屏障30', __selectedPets: ['小火狐', '小水灵'] },
    { '0_G5': '法师胸', '0_H5': '唤潮法袍', '0_I5': '灵咒Ⅷ', '0_E9': '兴奋', '0_K16': '召唤3', '0_F3': '锋利Ⅳ', __selectedPets: [], __blessedSlots: ['0_H5'] },
    EMPTY_BUILD,
  ];
  const runs = await page.evaluate(([liveRecords, emptyBuild]) => {
    const ids = ALL_FORMULAS.map((f) => f.id).concat(PERSIST_CELLS);
    document.getElementById('sel_dungeon_world').value = '无尽之海';
    onWorldChange();
    document.getElementById('sel_dungeon_name').value = '三人本';
    onDungeonChange();
    switchTab('compare');
    document.getElementById('cmp-sel-world').value = '无尽之海';
    onCmpWorldChange();
    document.getElementById('cmp-sel-dungeon').value = '三人本';
    // Which saved cells hold an entry at all: a restored build has the entries a fresh start has
    // (the target aside, which a record without one leaves live).
    const inputIds = PERSIST_CELLS.filter((id) => !Object.prototype.hasOwnProperty.call(FORMULA_DEPS, id) && !BUILD_TARGET_CELLS.includes(id));
    const entries = () => JSON.stringify(inputIds.filter((id) => reg.cells.has(id)));
    const freshEntries = entries();
    return liveRecords.map((live) => {
      runUpdateAction('preset', () => {
        restoreState(live);
        updatePetBonuses();
        recalculateLive(UPDATE_REDRAW, 'preset');
      });
      const liveEntries = entries();
      const compared = evaluateMerged(JSON.parse(localStorage.getItem(PRESET_PREFIX + '1')));
      document.getElementById('cmp-preset-a').value = '1';
      document.getElementById('cmp-preset-b').value = '';
      runCompare();
      const table = Array.from(document.querySelectorAll('#compare-result tbody tr'), (tr) => tr.children[1] && tr.children[1].textContent);
      applyPreset(1);
      return {
        compared: JSON.stringify(ids.map((id) => compared.get(id))),
        applied: JSON.stringify(ids.map((id) => reg.get(id))),
        appliedEntries: entries(),
        record: JSON.stringify(collectCurrentState()),
        column: table.length > 0,
        // The empty record restored is the fresh start, entries included.
        emptyIsFresh: JSON.stringify(live) !== JSON.stringify(emptyBuild) || liveEntries === freshEntries,
      };
    });
  }, [lives, EMPTY_BUILD]);
  for (const run of runs.slice(1)) {
    assert.strictEqual(run.compared, runs[0].compared);
    assert.strictEqual(run.applied, runs[0].applied);
    assert.strictEqual(run.appliedEntries, runs[0].appliedEntries);
    assert.strictEqual(run.record, runs[0].record);
  }
  assert.ok(runs.every((run) => run.column));
  assert.ok(runs.every((run) => run.emptyIsFresh), 'restoring the empty record leaves the entries of a fresh start');
}));

// The same build against the same dungeon on both tabs: each weapon kind's build in a dungeon of
// its own tier, a world with a faction factor and one whose entries mix heals and damage.
test('the damage tab and the comparison show the same numbers for the same build and dungeon', () => withPage({
  [STORAGE_KEY]: JSON.stringify(LIVE),
}, async (page) => {
  const cases = [
    ['魔导主', '能量法杖', '无尽之海', '三人本'],
    ['剑盾主', '断浪短剑', '尼伯龙根', '海拉'],
    ['射手主', '逆流长弓', '暮色森林', '女妖'],
    ['占星主', '唤潮星仪', '群星之界', '精英小怪'],
    ['召唤主', '唤潮之镰', '艾芙海姆', '普通小怪'],
    ['刃刺主', '吞噬战刃', '尼伯龙根', 'T6普通小怪'],
  ];
  const result = await page.evaluate((rows) => {
    const differences = [];
    let compared = 0;
    let uneven = 0;
    switchTab('compare'); // its first visit fills its world list
    switchTab('damage');
    const live3AF15 = reg.get('3_AF15');
    for (const [type, weapon, world, dungeon] of rows) {
      runUpdateAction('preset', () => {
        restoreState({ ...collectCurrentState(), '0_G8': type, '0_H8': weapon, '0_K21': '已触发' });
        updatePetBonuses();
        recalculateLive(UPDATE_REDRAW, 'preset');
      });
      // The compare tab's target, which the page mirrors to the damage tab.
      document.getElementById('cmp-sel-world').value = world;
      onCmpWorldChange();
      document.getElementById('cmp-sel-dungeon').value = dungeon;
      onCmpDungeonChange();
      refreshDamageTable();
      const pen = getCurrentPenetration();
      if (!pen) differences.push([weapon, dungeon, 'no penetration']);
      // The damage tab's texts by cell.
      const shown = new Map();
      const wraps = document.querySelectorAll('#damage-tables .damage-table-wrap');
      DAMAGE_TABLE_SECTIONS.forEach((section, s) => {
        const trs = wraps[s].querySelectorAll('tbody tr');
        section.rows.forEach(([, ...cells], r) => cells.forEach((id, i) => { if (id) shown.set(id, trs[r].cells[i + 1].textContent); }));
      });
      // The comparison's column of the current build, against an empty build.
      const current = evaluateCompareSide('', collectCurrentState());
      const effects = readCombatEffects((id) => reg.get(id), world);
      for (const row of compareSnapshots(current, evaluateMerged({}))) {
        const v = current.get(row.cell);
        if (typeof v !== 'number' || Number.isNaN(v)) continue;
        compared++;
        if (shown.get(row.cell) !== formatGroupedInteger(row.a)) differences.push([weapon, dungeon, row.cell, shown.get(row.cell), row.a]);
        // What the tab showed before: the live value times the rate, which misses that the
        // formulas reduce only part of some values.
        if (pen && formatGroupedInteger(roundHalfUp(applyCombatEffects(reg.get(row.cell) * pen.rate, effects, row.cell))) !== shown.get(row.cell)) uneven++;
      }
    }
    return { differences, compared, uneven, kept: reg.get('3_AF15') === live3AF15 };
  }, cases);
  assert.deepStrictEqual(result.differences, []);
  assert.ok(result.compared >= cases.length * 90, `${result.compared} values compared`);
  assert.ok(result.uneven > 0, 'some values are not the live ones times the rate');
  assert.strictEqual(result.kept, true, 'the live registry keeps its own 3_AF15');
}));
