// Tracing one cell: over any registry (range sums read the registry traced), a value put in place
// of its formula told apart from what the formula gives, and cells without a formula.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startModel } = require('../../helpers/model-start');

test('a breakdown over another registry reads that registry, its range sums included', () => {
  const ctx = startModel();
  const copy = ctx.snapshotReg(ctx.reg);
  copy.set('0_G51', 30);
  copy.set('0_G57', 4);
  const explained = ctx.explainCellOn(copy, '0_F81');
  const values = Object.fromEntries(explained.inputs.map((i) => [i.id, i.value]));
  assert.equal(values['0_G51'], 30);
  assert.equal(values['0_G57'], 4);
  assert.equal(ctx.explainCell('0_F81').inputs.find((i) => i.id === '0_G51').value, 0, 'the live registry is untouched');
  assert.equal(ctx.traceCell('0_F81', copy).computed, 34);
});

test('a value standing in place of its formula is told apart from what the formula gives', () => {
  const ctx = startModel();
  const copy = ctx.snapshotReg(ctx.reg);
  copy.set('3_AF15', 0.5); // as the comparison holds the penetration factor at a dungeon's rate
  const held = ctx.traceCell('3_AF15', copy);
  assert.deepEqual([held.value, held.computed, held.differs], [0.5, 1, true]);
  const live = ctx.traceCell('3_AF15', ctx.reg);
  assert.deepEqual([live.value, live.computed, live.differs], [1, 1, false]);
  const skill = ctx.explainCellOn(copy, '1_D4');
  assert.equal(skill.inputs.find((i) => i.id === '3_AF15').value, 0.5, 'formulas reading it list the value in place');
});

test('a cell without a formula is an input with no inputs of its own', () => {
  const ctx = startModel();
  ctx.reg.set('0_K4', '盾墙2');
  assert.deepEqual({ ...ctx.explainCell('0_K4'), inputs: [...ctx.explainCell('0_K4').inputs] },
    { id: '0_K4', caption: '盾墙', value: '盾墙2', text: '输入：不由公式计算', inputs: [] });
  assert.equal(ctx.explainCell('0_M69').caption, '双抗调试用');
});

test('lookups a formula makes through its helpers are listed, each with the row of its key', () => {
  const ctx = startModel();
  ctx.reg.set('0_E7', '希尔芙');
  ctx.reg.set('0_E8', 10);
  ctx.reg.set('0_E13', '梦落花2层');
  ctx.evaluateAllFull();
  const tables = [...ctx.explainCell('0_K61').inputs].filter((i) => i.kind === 'table');
  const row = Object.entries(ctx.LOOKUP_TABLES['数据代码_AC272:AF286'].rows).find(([, r]) => r.AC === '梦落花2层')[0];
  assert.deepEqual(tables.map((i) => i.id), ['数据代码_AC272:AF286!AD' + row, '数据代码_AC272:AF286!AE' + row],
    'layers and melee factor of the skill; no golden-apple lookup for a spirit other than 伊登');
  assert.deepEqual(tables.map((i) => i.value), [2, 0.5]);
  assert.equal(ctx.reg.get('0_K61'), 2 * 0.5 * 10);
});

// An array or object whose text is an id would read one cell's caption and another's value.
test('explainCell refuses ids that are not texts', () => {
  const ctx = startModel();
  const posing = [['0_C3'], { toString: () => '0_C3' }, 3, null, undefined, true];
  for (const id of posing) {
    assert.throws(() => ctx.explainCell(id), (error) => error.name === 'TypeError', String(id));
  }
  assert.equal(ctx.explainCell('0_C3').id, '0_C3', 'a text id is answered');
});
