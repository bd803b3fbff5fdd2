// Final damage per hit and the damage ranges: 90 % rounded down to 110 % rounded up, joined as text.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { scenarioModel, evaluateFormula } = require('./scenario');

const model = scenarioModel();

test('a damage range is the text low~high from 90 % rounded down and 110 % rounded up', () => {
  const cases = [
    // damage per hit, range
    [100, '90~111'], // 100 × 1.1 lies just above 110 in double precision
    [7, '6~8'],
    [-6, '-6~-6'],
    [0, '0~0'],
    [1, '0~2'],
    [2169, '1952~2386'],
    [-1, '-1~-1'],
  ];
  const pairs = [['0_L4', '0_M12'], ['0_L6', '0_M13'], ['0_L8', '0_M14']];
  for (const [hit, range] of cases) {
    for (const [rangeCell, hitCell] of pairs) {
      assert.strictEqual(evaluateFormula(model.ctx, rangeCell, { [hitCell]: hit }), range, `${rangeCell} from ${hitCell}=${hit}`);
    }
  }
});

test('the ranges of a real hit are texts beside whole damage values', () => {
  const get = model.evaluate({ '0_E2': '穿透4', '0_F2': '女武神', '0_G2': '巫婆_灭团AOE' });
  const magic = Math.floor(13.15 * 165 * 3);
  assert.strictEqual(get('0_M13'), magic);
  assert.strictEqual(get('0_L6'), `${Math.floor(magic * 0.9)}~${Math.ceil(magic * 1.1)}`);
  assert.strictEqual(get('0_M14'), Math.floor(20 * 13.15));
  assert.strictEqual(get('0_L8'), `${Math.floor(get('0_M14') * 0.9)}~${Math.ceil(get('0_M14') * 1.1)}`);
  assert.strictEqual(get('0_M12'), 0);
  assert.strictEqual(get('0_L4'), '0~0');
});

test('a fractional damage per hit is rounded down once the guard split is applied', () => {
  const get = model.evaluate({ '0_E2': '穿透4', '0_F2': '女武神', '0_G2': '武神普通攻击', '0_K4': '盾墙1' });
  const b79 = Math.floor(13.15 * 165 * 1) * 1 * 1 * 0.85;
  assert.strictEqual(get('0_B79'), b79);
  assert.strictEqual(get('0_M12'), Math.floor(b79 * 0 * 0 + b79 * 1));
});

test('the battle effects 破甲, 易燃, 反馈, the faction and steadiness change no formula cell', () => {
  const build = {
    '0_E2': '穿透6', '0_F2': '男仆', '0_G2': '斯尔克_疯狂_腐化横扫',
    '0_K7': '护甲Ⅸ', '0_E3': '锋利Ⅸ', '0_E7': '哈弗古法', '0_E8': 30,
  };
  const effects = { '0_K17': '杀戮', '0_K18': '10层', '0_K19': '已触发', '0_K20': '已触发', '0_K21': '已触发' };
  const ids = model.ctx.ALL_FORMULAS.map((f) => f.id);
  const before = model.evaluate(build);
  const plain = ids.map((id) => before(id));
  assert.ok(before('0_M12') > 0 && before('0_F75') > 0, 'the build takes and deals damage');
  // Through the input path's dirty evaluation, then through a full one.
  for (const [id, value] of Object.entries(effects)) model.ctx.reg.set(id, value);
  model.ctx.evaluateAllDirtyMulti(Object.keys(effects));
  ids.forEach((id, i) => assert.strictEqual(model.ctx.reg.get(id), plain[i], `${id} after a dirty evaluation`));
  const after = model.evaluate({ ...build, ...effects });
  ids.forEach((id, i) => assert.strictEqual(after(id), plain[i], `${id} after a full evaluation`));
});
