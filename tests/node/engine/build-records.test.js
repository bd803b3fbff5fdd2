// A saved-build record read as a build and evaluated on the real workbook: cells it lacks take
// their start values, the target's cells come from the target, '3_AF15' holds the weapon's
// penetration rate when the target asks for it, and a change of cells, pets or blessings equals
// the changed build evaluated afresh.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadBuildModel } = require('../../helpers/build-model');

// A few saved cells as the page would hand them over: a formula cell among them (saved by older
// pages) and a target cell, which the build leaves to the target.
const SAVED = ['0_G4', '0_H4', '0_I4', '0_G8', '0_H8', '0_E2', '0_E3', '0_E7', '0_E8', '0_E13', '0_G14', '0_K21', '0_H12'];
const STARTS = [['0_E3', ''], ['0_I4', ''], ['0_H8', '']];

const model = () => loadBuildModel(SAVED, STARTS);

const TARGET = { cells: { '0_E2': '穿透8', '0_F2': '尼奥尔德', '0_G2': '尼奥尔德_持斧普攻' }, world: '尼伯龙根', dungeon: '海拉', holdPenetration: true };
const BUILD = { '0_G4': '骑士头', '0_H4': '断浪头盔', '0_I4': '抗性Ⅴ', '0_G8': '剑盾主', '0_H8': '断浪短剑', '0_E7': '嫦娥', '0_E8': 30,
  '0_E3': '锋利Ⅸ', __selectedPets: ['小水灵', '小毒灵'], __blessedSlots: ['0_H4'] };

const cellsOf = (pairs) => Object.fromEntries(pairs);

test('a record reads as its saved cells, start values for what it lacks, and the target\'s cells', () => {
  const ctx = model();
  const ids = ctx.buildInputCells().map(([id]) => id);
  assert.deepEqual(ids, ['0_G4', '0_H4', '0_I4', '0_G8', '0_H8', '0_E3', '0_E7', '0_E8', '0_E13', '0_K21', '0_H12']);
  const cases = [
    // [record, expected cells (others at their start values), pets, blessed]
    [BUILD, { '0_H4': '断浪头盔', '0_E3': '锋利Ⅸ', '0_E8': 30, '0_E13': undefined }, ['小水灵', '小毒灵'], ['0_H4']],
    [{ '0_H12': 'x', '0_E2': '穿透4', '0_G14': 99 }, { '0_H12': 'x', '0_E3': '', '0_I4': '', '0_H4': undefined }, [], []],
    // What does not sanitise is dropped: non-cell keys, object values, a list with a non-text.
    [{ '0_E3': { a: 1 }, '2_C10': 424242, __proto__: null, 'x': 1, __selectedPets: ['小火灵', 3], __blessedSlots: ['0_H5'] },
      { '0_E3': '', '2_C10': undefined }, [], ['0_H5']],
  ];
  for (const [record, expected, pets, blessed] of cases) {
    const build = ctx.buildOfRecord(record, ctx.makeBuildTarget(TARGET));
    const cells = cellsOf(build.cells);
    for (const [id, value] of Object.entries(expected)) assert.ok(Object.is(cells[id], value), `${id}: ${cells[id]}`);
    // The target's cells are the target's, whatever the record holds.
    assert.deepEqual([cells['0_E2'], cells['0_F2'], cells['0_G2']], ['穿透8', '尼奥尔德', '尼奥尔德_持斧普攻']);
    assert.ok(!('0_G14' in cells), 'a formula cell is not read from a record');
    assert.deepEqual([Array.from(build.pets), Array.from(build.blessed)], [pets, blessed]);
  }
  // A restore keeps the live target unless the record has one of its own.
  const live = (id) => ({ '0_E2': '穿透6', '0_F2': '女仆', '0_G2': '邪灵附体' })[id];
  assert.deepEqual({ ...ctx.restoredTargetCells({ '0_E3': 'x' }, live) }, { '0_E2': '穿透6', '0_F2': '女仆', '0_G2': '邪灵附体' });
  assert.deepEqual({ ...ctx.restoredTargetCells({ '0_E2': '穿透4' }, live) }, { '0_E2': '穿透4', '0_F2': undefined, '0_G2': undefined });
});

test('a record evaluated against a target equals the main registry holding the same build', () => {
  const ctx = model();
  for (const hold of [false, true]) {
    const target = { ...TARGET, holdPenetration: hold };
    const evaluated = ctx.evaluateBuildRecord(BUILD, target);
    const reference = model();
    const build = reference.buildOfRecord(BUILD, reference.makeBuildTarget(target));
    for (const [id, value] of build.cells) reference.reg.set(id, value);
    for (const [id, value] of reference.petBonusCellValues(build.pets)) reference.reg.set(id, value);
    for (const [id, value] of reference.blessingBonusCellValues(build.blessed, (id) => reference.reg.get(id))) reference.reg.set(id, value);
    const rate = reference.lookupPenetration('断浪短剑', '尼伯龙根', '海拉').rate;
    if (hold) reference.evaluateAllFullHolding('3_AF15', rate);
    else reference.evaluateAllFull();
    for (const f of ctx.ALL_FORMULAS) assert.ok(Object.is(evaluated.get(f.id), reference.reg.get(f.id)), `${hold}: ${f.id}`);
    assert.equal(evaluated.get('3_AF15'), hold ? rate : 1);
    assert.equal(evaluated.get('0_PET_RESISTANCE'), 3);
    assert.equal(evaluated.get('0_BLESS_ARMOR'), 5);
    assert.deepEqual([[...evaluated.build.pets], [...evaluated.build.blessed], evaluated.build.target.dungeon], [['小水灵', '小毒灵'], ['0_H4'], '海拉']);
    assert.throws(() => { evaluated.build.pets.push('x'); }, { name: 'TypeError' });
  }
});

test('a change of cells, pets, blessings or weapon equals the changed build evaluated afresh', () => {
  const ctx = model();
  const start = ctx.evaluateBuildRecord(BUILD, TARGET);
  const cases = [
    // [change, the record it leads to]
    [{ cells: [['0_E3', '锋利Ⅲ']] }, { ...BUILD, '0_E3': '锋利Ⅲ' }],
    [{ cells: [['0_E3', '锋利Ⅲ'], ['0_E3', '']] }, { ...BUILD, '0_E3': '' }],
    [{ pets: [['小毒灵', false], ['小火狐', true]] }, { ...BUILD, __selectedPets: ['小水灵', '小火狐'] }],
    [{ blessings: [['0_H4', false]] }, { ...BUILD, __blessedSlots: [] }],
    // The blessing follows the item: a T2 helmet carries none.
    [{ cells: [['0_H4', '骑士头盔']] }, { ...BUILD, '0_H4': '骑士头盔' }],
    // The held rate follows the weapon; without a weapon the formula stands.
    [{ cells: [['0_H8', '能量法杖'], ['0_G8', '魔导主']] }, { ...BUILD, '0_H8': '能量法杖', '0_G8': '魔导主' }],
    [{ cells: [['0_H8', '']] }, { ...BUILD, '0_H8': '' }],
    [{ cells: [['0_K21', '已触发'], ['0_H12', 'y']], memory: [['previousItem', '0_H4', 'x']] }, { ...BUILD, '0_K21': '已触发', '0_H12': 'y' }],
  ];
  for (const [change, record] of cases) {
    const changed = ctx.evaluateBuildChange(start, { cells: [], pets: [], blessings: [], ...change });
    const fresh = ctx.evaluateBuildRecord(record, TARGET);
    for (const [id] of ctx.buildLayerCells(fresh)) {
      assert.ok(Object.is(changed.get(id), fresh.get(id)), `${JSON.stringify(change)}: ${id} ${changed.get(id)} ${fresh.get(id)}`);
    }
    assert.deepEqual([[...changed.build.pets], [...changed.build.blessed]], [[...fresh.build.pets], [...fresh.build.blessed]]);
  }
  assert.equal(start.get('0_E3'), '锋利Ⅸ', 'the build changed from keeps its values');
  assert.throws(() => ctx.evaluateBuildChange(ctx.reg, { cells: [] }), /not an evaluated build/);
});
