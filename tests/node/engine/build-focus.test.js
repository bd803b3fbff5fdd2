// The focus number of an evaluated build, on the real workbook: what each focus reads, which way
// is better, the percent of a change, the best-first order, and the focus after a list of changes
// equal to each change evaluated on its own.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadBuildModel } = require('../../helpers/build-model');

const SAVED = ['0_G4', '0_H4', '0_I4', '0_G5', '0_H5', '0_G8', '0_H8', '0_I8', '0_E3', '0_K7', '0_E7', '0_E8'];
const TARGET = { cells: { '0_E2': '穿透4', '0_F2': '女武神', '0_G2': '武神普通攻击' } };
const BUILD = { '0_G4': '骑士头', '0_H4': '断浪头盔', '0_I4': '抗性Ⅴ', '0_G8': '剑盾主', '0_H8': '断浪短剑', '0_I8': '锋利Ⅶ',
  '0_E7': '嫦娥', '0_E8': 12, __selectedPets: ['小水灵'], __blessedSlots: ['0_H4'] };

const model = () => loadBuildModel(SAVED, [['0_E3', ''], ['0_I4', ''], ['0_I8', ''], ['0_K7', '']]);

test('every focus reads formula cells, and the boss skill\'s damage is its physical, magic and true parts', () => {
  const ctx = model();
  const formulas = new Set(ctx.ALL_FORMULAS.map((f) => f.id));
  for (const [key, focus] of Object.entries(ctx.FOCUS_DEFINITIONS)) {
    for (const id of focus.cells) assert.ok(formulas.has(id), `${key} reads ${id}`);
  }
  const evaluated = ctx.evaluateBuildRecord(BUILD, TARGET);
  const parts = ['0_M12', '0_M13', '0_M14'].map((id) => evaluated.get(id));
  assert.ok(parts[0] > 0, 'the boss hits the build');
  assert.equal(ctx.focusValue(evaluated, ctx.DEFAULT_FOCUS), parts[0] + parts[1] + parts[2]);
  assert.equal(ctx.focusValue(evaluated, '0_L4'), parts[0]);
  assert.equal(ctx.focusValue(evaluated, '0_C3'), evaluated.get('0_C3'));
  // A cell holding no number counts 0; an unknown focus is refused.
  const fake = { get: (id) => ({ '0_M12': 5, '0_M13': '', '0_M14': NaN })[id] };
  assert.equal(ctx.focusValue(fake, 'bossSkill'), 5);
  assert.throws(() => ctx.focusValue(evaluated, '0_J91'), /no focus/);
  assert.equal(ctx.isFocusKey('toString'), false);
});

test('verdicts, percents and the best-first order follow the focus\'s direction', () => {
  const ctx = model();
  const cases = [
    // [focus, delta, verdict]
    ['bossSkill', -3, 1], ['bossSkill', 3, -1], ['bossSkill', 0, 0],
    ['0_B79', -0.5, 1], ['0_C3', 2, 1], ['0_C3', -2, -1], ['0_C10', 0.01, 1], ['0_C8', NaN, 0],
  ];
  for (const [focus, delta, verdict] of cases) assert.equal(ctx.focusVerdict(delta, focus), verdict, `${focus} ${delta}`);
  assert.equal(ctx.focusPercent(200, -3), -1.5);
  assert.equal(ctx.focusPercent(-200, 3), 1.5);
  assert.equal(ctx.focusPercent(0, 3), null);
  const deltas = [0, 5, -2, 5, -7];
  const order = (focus) => deltas.map((d, i) => [d, i]).sort((a, b) => ctx.compareFocusDeltas(a[0], b[0], focus) || a[1] - b[1]).map(([, i]) => i);
  assert.deepEqual(order('bossSkill'), [4, 2, 0, 1, 3]);
  assert.deepEqual(order('0_C3'), [1, 3, 0, 2, 4]);
});

test('the focus after each of a list of changes equals each change evaluated on its own', () => {
  const ctx = model();
  const evaluated = ctx.evaluateBuildRecord(BUILD, TARGET);
  const changes = [
    { cells: [['0_H5', '断浪胸甲'], ['0_G5', '骑士胸']], blessings: [], pets: [] },
    { cells: [['0_I8', '锋利Ⅸ']], blessings: [], pets: [] },
    { cells: [['0_K7', '护甲Ⅸ']], blessings: [], pets: [] },
    { cells: [], blessings: [['0_H4', false]], pets: [['小火狐', true]] },
  ];
  for (const focus of ['bossSkill', '0_C4', '0_C8']) {
    const values = ctx.focusOfChanges(evaluated, changes, focus);
    assert.deepEqual(values, changes.map((change) => ctx.focusValue(ctx.evaluateBuildChange(evaluated, change), focus)));
    const fresh = changes.map((change) => {
      const record = { ...BUILD };
      for (const [id, value] of change.cells) record[id] = value;
      if (change.blessings.length) record.__blessedSlots = [];
      if (change.pets.length) record.__selectedPets = [...BUILD.__selectedPets, '小火狐'];
      return ctx.focusValue(ctx.evaluateBuildRecord(record, TARGET), focus);
    });
    assert.deepEqual(values, fresh, focus);
  }
  assert.ok(ctx.focusOfChanges(evaluated, changes, 'bossSkill').some((v) => v !== ctx.focusValue(evaluated, 'bossSkill')));
});

test('a skill of the damage table is a focus of its own: its damage cell, more is better, valued as the search values its goal', () => {
  const ctx = model();
  const evaluated = ctx.evaluateBuildRecord(BUILD, TARGET);
  const formulas = new Set(ctx.ALL_FORMULAS.map((f) => f.id));
  for (const cell of ['1_D1', '1_D4']) {
    const key = ctx.skillFocusKey(cell);
    assert.ok(formulas.has(cell), cell);
    assert.equal(ctx.isFocusKey(key), true, key);
    assert.equal(ctx.skillOfFocus(key), cell);
    assert.ok(evaluated.get(cell) > 0, `${cell} deals damage`);
    assert.equal(ctx.focusValue(evaluated, key), evaluated.get(cell));
    assert.equal(ctx.focusVerdict(1, key), 1);
    assert.equal(ctx.focusDefinition(key), ctx.focusDefinition(key), 'one definition per skill');
  }
  // What is no skill cell is no focus; a card key is no skill.
  for (const key of ['skill:', 'skill:0_C3', 'skill:1_D1x', 'skill:toString', '1_D1']) assert.equal(ctx.isFocusKey(key), false, key);
  assert.equal(ctx.skillOfFocus('0_C3'), null);
  // One valuation: every focus is the search's goal value of its goal.
  for (const key of [...Object.keys(ctx.FOCUS_DEFINITIONS), 'skill:1_D4']) {
    assert.equal(ctx.focusValue(evaluated, key), ctx.goalValue(evaluated, ctx.focusGoal(key)), key);
    assert.equal(ctx.focusGoal(key).lower, ctx.focusDefinition(key).lower, key);
  }
});

test('a hit of the boss skill waits for a boss skill; attributes and skills never wait', () => {
  const ctx = model();
  const none = {};
  const bossOnly = { '0_F2': '女武神', '0_G2': '' };
  const cases = [
    // [focus, waits with no target, waits with a boss but no skill, waits with both]
    ['bossSkill', true, true, false], ['0_L4', true, true, false], ['0_B79', true, true, false], ['0_B81', true, true, false],
    ['0_C3', false, false, false], ['0_C10', false, false, false], ['skill:1_D1', false, false, false],
  ];
  for (const [key, ...waits] of cases) {
    assert.deepEqual([none, bossOnly, TARGET.cells].map((cells) => ctx.focusWaitsForTarget(key, cells)), waits, key);
  }
  // Without a boss skill every such focus is 0 for this build, as the wait says.
  const evaluated = ctx.evaluateBuildRecord(BUILD, { cells: { '0_F2': '女武神' } });
  for (const [key, waitsNow] of cases) if (waitsNow) assert.equal(ctx.focusValue(evaluated, key), 0, key);
});
