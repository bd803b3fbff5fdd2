// The page's update cycle on its own: what a commit of each kind runs and in which order, how
// actions fold their commits into one event for the listeners, and how listeners come and go.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../../helpers/page-context');

// The cycle with the page steps it calls recorded in `calls`, listeners' events in `events`.
function cycle() {
  const calls = [];
  const timers = [];
  const ctx = loadPage({
    blocks: [],
    globals: {
      updateDisplay: () => calls.push('updateDisplay'),
      syncAllCsButtons: () => calls.push('syncAllCsButtons'),
      requestAutoSave: () => calls.push('save'),
      // A full evaluation of the live build: every formula once, in dependency order.
      evaluateInDependencyOrder: (ids) => calls.push(ids === null ? 'evaluate every formula' : 'evaluate ' + ids),
      setTimeout: (fn) => timers.push(fn),
    },
    scripts: [{ file: 'page/app/12-update-cycle/update-cycle.js' }],
  });
  const events = [];
  ctx.addUpdateListener((event) => events.push({ ...event, cells: [...event.cells], seen: calls.length }));
  return { ctx, calls, events, timers };
}

test('each kind of commit runs its page steps in order, then tells the listeners', () => {
  const cases = [
    ['build', ['updateDisplay', 'syncAllCsButtons', 'save'], true],
    ['redraw', ['updateDisplay', 'syncAllCsButtons'], true],
    ['quiet', [], false],
  ];
  for (const [kind, steps, told] of cases) {
    const { ctx, calls, events } = cycle();
    ctx.commitUpdate(kind, 'test', ['0_K4']);
    assert.deepEqual(calls, steps, kind);
    assert.deepEqual(events, told ? [{ kind, source: 'test', cells: ['0_K4'], seen: steps.length }] : [], kind);
  }
});

test('the engine hook commits a build change with the flushed cells, and a full recalculation evaluates first', () => {
  const { ctx, calls, events } = cycle();
  ctx.onInputsRecalculated(['0_E3', '0_E3', '0_K9']);
  assert.deepEqual(events, [{ kind: 'build', source: 'input', cells: ['0_E3', '0_E3', '0_K9'], seen: 3 }]);
  calls.length = 0;
  ctx.recalculateLive(ctx.UPDATE_BUILD, 'pets');
  assert.deepEqual(calls, ['evaluate every formula', 'updateDisplay', 'syncAllCsButtons', 'save']);
  calls.length = 0;
  ctx.recalculateLive(ctx.UPDATE_QUIET, 'compare');
  assert.deepEqual(calls, ['evaluate every formula']);
  assert.equal(events.length, 2);
});

test('an action folds its commits into one event at its end, a build change when any commit was one', () => {
  const { ctx, calls, events } = cycle();
  ctx.runUpdateAction('preset', () => {
    ctx.commitUpdate(ctx.UPDATE_REDRAW, 'startup');
    ctx.runUpdateAction('choice', () => ctx.commitUpdate(ctx.UPDATE_BUILD, 'pets'));
    ctx.commitUpdate(ctx.UPDATE_REDRAW, 'preset');
    assert.deepEqual(events, [], 'nobody hears the middle of an action');
  });
  assert.deepEqual(events, [{ kind: 'build', source: 'preset', cells: [], seen: calls.length }]);
  assert.equal(calls.filter((c) => c === 'updateDisplay').length, 3, 'every commit still redraws');

  ctx.runUpdateAction('startup', () => ctx.commitUpdate(ctx.UPDATE_REDRAW, 'startup'));
  assert.deepEqual(events.slice(1).map((e) => e.kind), ['redraw']);
  ctx.runUpdateAction('choice', () => 'nothing committed');
  assert.equal(events.length, 2, 'an action without a commit tells nothing');
  assert.equal(ctx.runUpdateAction('choice', () => 42), 42);
});

test('an action that throws still ends and tells what it committed', () => {
  const { ctx, events } = cycle();
  assert.throws(() => ctx.runUpdateAction('clear', () => {
    ctx.commitUpdate(ctx.UPDATE_BUILD, 'blessings');
    throw new Error('half-way');
  }), /half-way/);
  assert.deepEqual(events.map((e) => [e.kind, e.source]), [['build', 'clear']]);
  ctx.commitUpdate(ctx.UPDATE_BUILD, 'input');
  assert.equal(events.length, 2, 'the next commit is not taken for part of the ended action');
});

test('a throwing listener leaves the others their event and reports its error later; listeners can leave', () => {
  const { ctx, events, timers } = cycle();
  const heard = [];
  const broken = () => {
    throw new Error('listener broke');
  };
  ctx.addUpdateListener(broken);
  const leave = ctx.addUpdateListener((e) => heard.push(e.source));
  ctx.commitUpdate(ctx.UPDATE_BUILD, 'input');
  assert.deepEqual([events.length, heard], [1, ['input']]);
  assert.equal(timers.length, 1);
  assert.throws(() => timers[0](), /listener broke/);
  leave();
  ctx.removeUpdateListener(broken);
  ctx.commitUpdate(ctx.UPDATE_BUILD, 'input');
  assert.deepEqual([events.length, heard, timers.length], [2, ['input'], 1]);
});

test('action listeners hear every action once at its end, with its detail, before the update listeners', () => {
  const { ctx, events } = cycle();
  const order = [];
  ctx.addUpdateListener((e) => order.push('update ' + e.source));
  const leave = ctx.addActionListener((e) => order.push(['action', e.source, e.detail, e.kind, events.length]));
  const cases = [
    ['choice', () => 'nothing committed', { control: 'sel_E3' }, null],
    ['clear', () => ctx.commitUpdate(ctx.UPDATE_BUILD, 'pets'), { label: '清除所有' }, 'build'],
    ['preset', () => ctx.commitUpdate(ctx.UPDATE_REDRAW, 'preset'), undefined, 'redraw'],
  ];
  for (const [source, action, detail, kind] of cases) {
    order.length = 0;
    const before = events.length;
    ctx.runUpdateAction(source, action, detail);
    const heard = [['action', source, detail === undefined ? null : detail, kind, before]];
    if (kind) heard.push('update ' + source);
    assert.deepEqual(JSON.parse(JSON.stringify(order)), heard, source);
  }
  // A nested action joins the outer one: one end, with the outer detail.
  order.length = 0;
  ctx.runUpdateAction('clear', () => ctx.runUpdateAction('clear', () => 'inner', { label: 'inner' }), { label: 'outer' });
  assert.deepEqual(JSON.parse(JSON.stringify(order)), [['action', 'clear', { label: 'outer' }, null, events.length]]);
  // An action that throws still ends; a listener that left hears nothing more.
  order.length = 0;
  assert.throws(() => ctx.runUpdateAction('choice', () => {
    throw new Error('half-way');
  }, { control: 'sel_K4' }), /half-way/);
  assert.equal(order.length, 1);
  leave();
  ctx.runUpdateAction('choice', () => 1);
  assert.equal(order.length, 1);
});
