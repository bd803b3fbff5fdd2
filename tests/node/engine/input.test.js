// The input path: setInput gathers writes, one flush 50 ms after the last write recomputes and
// refreshes the page; the loading flag mutes it; the comparison can hold a flush back.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { createFakeClock } = require('../../helpers/fake-clock');
const { loadEngine } = require('./fixture');

// The page's update cycle, which the flush hands over to through its one hook.
const UPDATE_CYCLE = fs.readFileSync(path.join(__dirname, '../../../page/app/12-update-cycle/update-cycle.js'), 'utf8');

// The fixture engine on a fake clock with the page's update cycle, the page's refresh steps
// recording their calls.
function engineOnClock() {
  const clock = createFakeClock();
  const calls = [];
  const ctx = loadEngine({
    globals: {
      ...clock.globals,
      updateDisplay: () => calls.push('updateDisplay'),
      syncAllCsButtons: () => calls.push('syncAllCsButtons'),
      // The cycle requests the auto-save (window._saveCalcState) through requestAutoSave.
      requestAutoSave: () => calls.push('_saveCalcState'),
    },
  });
  ctx.run(UPDATE_CYCLE);
  ctx.evaluateAllFull();
  return { ctx, clock, calls };
}

test('three writes 10 ms apart flush once, 50 ms after the third, covering all three', () => {
  const { ctx, clock, calls } = engineOnClock();
  assert.equal(ctx.DEBOUNCE_MS, 50);
  ctx.run("setInput('0_E51', '皮甲')");
  clock.tick(10);
  ctx.run("setInput('0_K15', '镇守Ⅰ')");
  clock.tick(10);
  ctx.run("setInput('0_G52', 100)");
  assert.equal(ctx.run("reg.get('0_E51')"), '皮甲', 'the value is stored at once');
  assert.equal(ctx.run('_pendingInputCells.join()'), '0_E51,0_K15,0_G52');
  clock.tick(49);
  assert.deepEqual(calls, []);
  assert.equal(ctx.run("reg.get('0_C3')"), 0, 'nothing is recomputed before the flush');
  clock.tick(1);
  assert.deepEqual(calls, ['updateDisplay', 'syncAllCsButtons', '_saveCalcState']);
  assert.equal(ctx.run("reg.get('0_C3')"), 132);
  assert.equal(ctx.run("reg.get('0_G65')"), 106);
  assert.equal(ctx.run('_pendingInputCells.length'), 0);
  assert.equal(ctx.run('_debounceTimer'), null);
  clock.tick(1000);
  assert.equal(calls.length, 3, 'one flush only');
});

test('repeated writes of one cell are all remembered, in write order', () => {
  const { ctx, clock } = engineOnClock();
  ctx.run("setInput('0_K4', '长剑'); setInput('0_K15', ''); setInput('0_K4', '刺击')");
  assert.equal(ctx.run('_pendingInputCells.join()'), '0_K4,0_K15,0_K4');
  clock.tick(50);
  assert.equal(ctx.run("reg.get('3_AF15')"), '刺击');
});

test('while a saved build loads, setInput stores the value and schedules nothing', () => {
  const { ctx, clock, calls } = engineOnClock();
  ctx.window._loadingState = true;
  ctx.run("setInput('0_E51', '皮甲')");
  assert.equal(ctx.run("reg.get('0_E51')"), '皮甲');
  assert.equal(ctx.run('_pendingInputCells.length'), 0);
  assert.equal(clock.pending, 0);
  ctx.window._loadingState = false;
  ctx.run("setInput('0_K15', '镇守Ⅰ')");
  clock.tick(50);
  assert.equal(ctx.run("reg.get('0_F81')"), 0, 'the cell written while loading is not remembered');
  assert.equal(calls.length, 3);
});

test('a changed cell that no formula reads still refreshes the display and saves', () => {
  const { ctx, clock, calls } = engineOnClock();
  ctx.run("for (const f of ALL_FORMULAS) reg.set(f.id, 'untouched'); setInput('0_B4', '钝击')");
  clock.tick(50);
  assert.deepEqual(calls, ['updateDisplay', 'syncAllCsButtons', '_saveCalcState']);
  assert.equal(ctx.run("ALL_FORMULAS.every((f) => reg.get(f.id) === 'untouched')"), true);
});

test('a flush without the page hooks only recomputes', () => {
  const clock = createFakeClock();
  const ctx = loadEngine({ globals: clock.globals });
  ctx.run("setInput('0_E51', '皮甲')");
  clock.tick(50);
  assert.equal(ctx.run("reg.get('0_F81')"), 120);
});

test('a cancelled flush keeps its cells for the next flush, and can be resumed', () => {
  const { ctx, clock, calls } = engineOnClock();
  ctx.run("setInput('0_E51', '皮甲'); cancelPendingFlush()");
  clock.tick(200);
  assert.deepEqual(calls, []);
  assert.equal(ctx.run('_pendingInputCells.join()'), '0_E51');
  ctx.run("setInput('0_K15', '镇守Ⅰ')");
  clock.tick(50);
  assert.equal(ctx.run("reg.get('0_C3')"), 132, 'both the kept and the new cell were recomputed');
  assert.equal(calls.length, 3);

  ctx.run("setInput('0_E51', ''); cancelPendingFlush(); cancelPendingFlush()");
  ctx.run('resumePendingFlush(); resumePendingFlush()');
  assert.equal(clock.pending, 1);
  clock.tick(50);
  assert.equal(ctx.run("reg.get('0_C3')"), 0);
  assert.equal(calls.length, 6);
  ctx.run('resumePendingFlush()');
  assert.equal(clock.pending, 0, 'nothing pending, nothing scheduled');
});

test('a flush run by hand replaces the scheduled one', () => {
  const { ctx, clock, calls } = engineOnClock();
  ctx.run("setInput('0_E51', '皮甲'); _flushInput()");
  assert.equal(ctx.run("reg.get('0_F81')"), 120);
  assert.equal(clock.pending, 0);
  clock.tick(100);
  assert.equal(calls.length, 3);
});

test('a discarded batch is neither flushed nor kept: nothing is pending and the next flush has only its own cells', () => {
  const { ctx, clock, calls } = engineOnClock();
  ctx.run("setInput('0_E51', '皮甲'); setInput('0_K15', '镇守Ⅰ'); discardPendingInput()");
  assert.deepEqual([clock.pending, ctx.run('hasPendingInput()')], [0, false]);
  clock.tick(200);
  assert.deepEqual(calls, []);
  assert.equal(ctx.run("reg.get('0_F81')"), 0, 'the discarded cells were not recomputed');
  ctx.run("globalThis.flushed = []; const flush = evaluateAllDirtyMulti; evaluateAllDirtyMulti = (cells) => (flushed.push(...cells), flush(cells))");
  ctx.run("setInput('0_G52', 100)");
  clock.tick(50);
  assert.equal(ctx.run('flushed.join()'), '0_G52');
  assert.equal(calls.length, 3);
});
