// The cell registry: storage by exact id, insertion order, listeners and snapshots.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadEngine, FIXTURE_INITIAL_VALUES } = require('./fixture');

test('the main registry is filled from the workbook values in their order', () => {
  const ctx = loadEngine();
  const ids = [...ctx.run('reg.cells.keys()')];
  assert.deepEqual(ids, Object.keys(FIXTURE_INITIAL_VALUES));
  assert.equal(ctx.run("reg.get('0_B4')"), '锋利');
  assert.equal(ctx.window.reg, ctx.run('reg'));
  assert.equal(ctx.run("typeof window.CellRegistry"), 'function');
});

test('a cell never written is empty, and ids are exact texts', () => {
  const ctx = loadEngine();
  assert.equal(ctx.run("reg.get('0_E2')"), undefined);
  assert.equal(ctx.run("reg.get('0_b4')"), undefined);
  assert.equal(ctx.run("reg.get('0_B4 ')"), undefined);
});

test('set then get returns the very value of the same kind, overwriting an earlier one', () => {
  const ctx = loadEngine();
  for (const value of ['', '1', 1, 0, -Infinity, '长剑']) {
    ctx.v = value;
    ctx.run("reg.set('0_E2', v)");
    assert.ok(Object.is(ctx.run("reg.get('0_E2')"), value));
  }
  assert.equal(ctx.run('[...reg.cells.keys()].filter((id) => id === "0_E2").length'), 1);
});

test('init with an empty map changes nothing; init overwrites equal ids and keeps the map order', () => {
  const ctx = loadEngine();
  const before = ctx.run('JSON.stringify([...reg.cells])');
  ctx.run('reg.init({})');
  assert.equal(ctx.run('JSON.stringify([...reg.cells])'), before);
  ctx.run("const r2 = new CellRegistry(); r2.init({ '0_A2': 1, '0_A10': 2, '0_A1': 3 }); r2.init(new Map([['0_A10', 'x']])); globalThis.r2 = r2");
  assert.equal(ctx.run('JSON.stringify([...r2.cells])'), '[["0_A2",1],["0_A10","x"],["0_A1",3]]');
});

test('notify calls each listener once, in the order added, with the id and current value', () => {
  const ctx = loadEngine();
  ctx.run(`
    globalThis.calls = [];
    const a = (id, v) => calls.push(['a', id, v]);
    const b = (id, v) => calls.push(['b', id, v]);
    reg.onChange('0_K4', a); reg.onChange('0_K4', b); reg.onChange('0_K4', a);
    reg.set('0_K4', '长剑');
  `);
  assert.equal(ctx.run('calls.length'), 0, 'set notifies nobody');
  ctx.run("reg.notify('0_K4'); reg.notify('0_NOBODY')");
  assert.equal(ctx.run('JSON.stringify(calls)'), '[["a","0_K4","长剑"],["b","0_K4","长剑"]]');
});

test('a snapshot copies every entry in order and no longer follows the registry', () => {
  const ctx = loadEngine();
  ctx.run("reg.set('0_E2', ''); reg.onChange('0_E2', () => {}); globalThis.snap = snapshotReg(reg)");
  assert.equal(ctx.run('JSON.stringify([...snap.cells])'), ctx.run('JSON.stringify([...reg.cells])'));
  assert.equal(ctx.run('snap instanceof CellRegistry && snap !== reg'), true);
  assert.equal(ctx.run('snap.listeners.size'), 0);
  ctx.run("reg.set('0_E2', 'changed')");
  assert.equal(ctx.run("snap.get('0_E2')"), '');
});

test('a registry on a base answers from its own entries first, then from the base; a read-only one refuses writes', () => {
  const ctx = loadEngine();
  ctx.run(`
    globalThis.base = new CellRegistry(); base.init({ '0_A1': 1, '0_A2': 'x', '0_A3': 3 }); base.readOnly = true;
    globalThis.layer = new CellRegistry(base); layer.init({ '0_A2': '', '0_A3': undefined, '0_A4': 0 });
  `);
  // An own entry wins even when it holds the empty text or nothing; ids of neither read as empty.
  for (const [id, expected] of [['0_A1', 1], ['0_A2', ''], ['0_A3', undefined], ['0_A4', 0], ['0_A5', undefined]]) {
    assert.ok(Object.is(ctx.run(`layer.get('${id}')`), expected), id);
  }
  assert.equal(ctx.run("(layer.onChange('0_A1', (id, v) => { globalThis.heard = [id, v]; }), layer.notify('0_A1'), heard.join())"), '0_A1,1');
  for (const write of ["base.set('0_A1', 2)", "base.init({ '0_A9': 1 })"]) {
    assert.throws(() => ctx.run(write), /read-only/, write);
  }
  assert.equal(ctx.run("base.get('0_A1')"), 1);
  assert.equal(ctx.run('reg.base === null && reg.readOnly === false'), true, 'the main registry stands alone');
});

test('remove forgets an own entry: the cell reads as never written, or from the base again', () => {
  const ctx = loadEngine();
  ctx.run(`
    globalThis.base = new CellRegistry(); base.init({ '0_A1': 1 }); base.readOnly = true;
    globalThis.layer = new CellRegistry(base); layer.init({ '0_A1': '', '0_A2': 'x' });
    reg.set('0_E2', '穿透4'); reg.remove('0_E2'); reg.remove('0_E99');
    layer.remove('0_A1'); layer.remove('0_A2');
  `);
  assert.equal(ctx.run("reg.get('0_E2') === undefined && !reg.cells.has('0_E2') && !reg.cells.has('0_E99')"), true);
  assert.deepEqual([ctx.run("layer.get('0_A1')"), ctx.run("layer.get('0_A2')"), ctx.run('layer.cells.size')], [1, undefined, 0]);
  assert.throws(() => ctx.run("base.remove('0_A1')"), /read-only/);
  assert.equal(ctx.run("base.get('0_A1')"), 1);
});
