// Spirit, buff/potion/gem and food/ring panels: captions, option lists, what each choice writes
// and the three clear buttons, driven through the controls in Chromium.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {
  freshPageRunner, romanLevels, choose, optionPairs, optionTexts, optionValues, cell, selectedValue,
  waitForCell,
} = require('../helpers/panel-controls');

const withPage = freshPageRunner(test);

const levels = romanLevels;
const captionsOf = (page, rowId) => page.evaluate((id) => Array.from(
  document.querySelectorAll('#' + id + ' > .input-group'),
  (g) => [g.querySelector('label').textContent, g.querySelector('select, input').id]), rowId);

// The values `ids` hold on the page as it is now (a fresh page: what a clear must give back).
async function cellValues(page, ids) {
  return page.evaluate((list) => list.map((id) => reg.get(id)), ids);
}

test('each panel shows its controls in screen order with their captions', () => withPage(async (page) => {
  assert.deepStrictEqual(await captionsOf(page, 'spirit-row'), [['精灵选择', 'sel_E7'], ['精灵等级', 'sel_E8'],
    ['精灵心情', 'sel_E9'], ['项链', 'sel_I12'], ['戒指', 'sel_G12'], ['发饰', 'sel_G13'], ['精灵羁绊', 'sel_E10'],
    ['防御精灵技能', 'sel_E11'], ['防御精灵被动', 'sel_E12'], ['攻击精灵技能', 'sel_E13'], ['金苹果', 'sel_E14']]);
  assert.deepStrictEqual(await captionsOf(page, 'buff-row'), [['负面buff', 'sel_K2'], ['T级添加', 'sel_K3'],
    ['屏障/烟雾', 'sel_K5'], ['穿刺/扩散', 'sel_E6'], ['药水', 'sel_K9'], ['契约符石', 'sel_K10'], ['传说技能', 'sel_K11'],
    ['琳的祝福', 'sel_K13'], ['过热', 'sel_E15'], ['统御', 'sel_E16'], ['尼伯龙根阵营', 'sel_K17'], ['稳固', 'sel_K18'],
    ['破甲', 'sel_K19'], ['反馈', 'sel_K20'], ['易燃', 'sel_K21'], ['刺击', 'sel_K22'], ['瞄准', 'sel_K23'], ['晦暗', 'sel_K24']]);
  assert.deepStrictEqual(await captionsOf(page, 'ring-row'), [['物理buff', 'sel_E3'], ['远程buff', 'sel_E4'],
    ['魔法buff', 'sel_E5'], ['魔抗buff', 'sel_K6'], ['护甲buff', 'sel_K7'], ['姜饼/团子', 'sel_K8'], ['戒指特效', 'sel_I10']]);
}));

// Option values of the lists (after the empty item where a list has one).
const OPTION_LISTS = {
  sel_E7: ['', '希尔芙', '凯兰崔尔', '诺姆', '阿尔温', '欧若拉', '沙拉曼德', '温蒂妮', '伊莲娜', '黛丽拉', '菲黛尔', '露莎法斯',
    '辉夜姬', '妲己', '嫦娥', '敖烈', '伊登', '哈弗古法', '蜃'],
  sel_E9: ['', '不开心', '忧愁', '普通', '愉悦', '兴奋'],
  sel_E10: ['', '有'],
  sel_E12: ['', '聚气凝神', '蛟龙出海'],
  sel_E14: ['', '金苹果'],
  sel_K2: ['', '魔法易伤10（女仆）', '奇美拉毒液', '护甲-30%', '魔抗-30%', '护甲-40%', '魔抗-40%'],
  sel_K5: ['', '屏障10', '屏障20', '屏障30', '烟雾10', '烟雾20', '烟雾30'],
  sel_E6: ['', '穿刺10', '穿刺20', '穿刺30', '扩散10', '扩散20', '扩散30'],
  sel_K9: ['', ...levels('虚弱', 1, 6), ...levels('麻痹', 1, 6)],
  sel_K10: ['', '抗性Ⅲ', '抗性Ⅳ', '护甲Ⅲ', '护甲Ⅳ', '守护', '防护', '魔障', '屏障'],
  sel_K11: ['', '圣盾守护', '剑刃偏转1', '剑刃偏转2', '剑刃偏转3', '剑刃偏转4', '剑刃偏转5'],
  sel_K13: ['', '琳的祝福Ⅰ', '琳的祝福Ⅱ', '琳的祝福Ⅲ'],
  sel_E15: ['', '过热Ⅰ', '过热Ⅱ', '过热Ⅲ'],
  sel_E16: ['', '统御10', '统御20', '统御30'],
  sel_K17: ['', '虚无', '杀戮', '梦魇', '恐惧'],
  sel_K18: ['', '1层', '2层', '3层', '4层', '5层', '6层', '7层', '8层', '9层', '10层'],
  sel_K19: ['未触发', '已触发'],
  sel_K20: ['未触发', '已触发'],
  sel_K21: ['未触发', '已触发'],
  sel_K22: ['', '初级', '中级', '高级'],
  sel_K23: ['', '初级', '中级', '高级'],
  sel_K24: ['', '初级', '中级', '高级'],
  sel_E3: ['', ...levels('锋利', 3, 9)],
  sel_E4: ['', ...levels('力量', 3, 9)],
  sel_E5: ['', ...levels('魔咒', 3, 9)],
  sel_K6: ['', '无', ...levels('抗性', 3, 9)],
  sel_K7: ['', '无', ...levels('护甲', 3, 9)],
  sel_K8: ['', '有'],
  sel_I10: ['', '石化1', '石化2', '石化3', '不屈2', '不屈3', '魔法抑制1', '魔法抑制2', '魔法抑制3'],
};

test('every fixed and workbook list offers exactly its options, the empty item shown as "请选择"', () => withPage(async (page) => {
  for (const [id, values] of Object.entries(OPTION_LISTS)) {
    const pairs = await optionPairs(page, id);
    assert.deepStrictEqual(pairs.map((p) => p[0]), values, id);
    if (values[0] === '') assert.strictEqual(pairs[0][1], '请选择', id);
  }
  assert.deepStrictEqual(await optionValues(page, 'sel_E8'), ['', ...Array.from({ length: 50 }, (_, i) => String(i + 1))]);
}));

test('the three battle effects show "未触发" at load without writing their cells', () => withPage(async (page) => {
  for (const id of ['sel_K19', 'sel_K20', 'sel_K21']) assert.strictEqual(await selectedValue(page, id), '未触发');
  // Nothing is written at load: not "未触发", not even the empty text.
  for (const id of ['0_K19', '0_K20', '0_K21']) assert.strictEqual(await cell(page, id), undefined, id);
}));

test('spirit equipment options carry their level before the value, base rows stay plain', () => withPage(async (page) => {
  const necklace = await optionPairs(page, 'sel_I12');
  assert.strictEqual(necklace.length, 41);
  assert.deepStrictEqual(necklace.slice(0, 3), [['', '请选择'], ['近战伤害+8', '0级-近战伤害+8'], ['近战伤害+17', '1级-近战伤害+17']]);
  assert.deepStrictEqual(necklace[8], ['近战伤害+71', '7级-近战伤害+71']);
  assert.deepStrictEqual(necklace[9], ['远程伤害+10', '0级-远程伤害+10']);
  assert.deepStrictEqual(necklace[40], ['治疗效果+115', '7级-治疗效果+115']);

  const ring = await optionPairs(page, 'sel_G12');
  assert.strictEqual(ring.length, 18);
  assert.deepStrictEqual(ring.slice(0, 3), [['', '请选择'], ['无精灵戒指', '无精灵戒指'], ['物理防御+15', '0级-物理防御+15']]);
  assert.deepStrictEqual(ring[10], ['魔法防御+15', '0级-魔法防御+15']);

  const hair = await optionPairs(page, 'sel_G13');
  assert.strictEqual(hair.length, 17);
  assert.deepStrictEqual(hair.slice(0, 2), [['', '请选择'], ['生命+4', '0级-生命+4']]);
  assert.deepStrictEqual(hair[16], ['受愈+115', '7级-受愈+115']);

  await choose(page, 'sel_G13', '受愈+40');
  assert.strictEqual(await cell(page, '0_G13'), '受愈+40');
}));

test('spirit skills are labelled with their spirit while the stored value stays plain', () => withPage(async (page) => {
  assert.deepStrictEqual(await optionPairs(page, 'sel_E11'), [['', '请选择'], ['月读被动', '月读被动-辉夜姬'],
    ['聚气凝神（法阵）', '聚气凝神（法阵）-敖烈'], ['守护之心', '守护之心-黛丽拉'], ['忍耐', '忍耐-伊莲娜'],
    ['月盈缺(主动）', '月盈缺(主动）-嫦娥'], ['月盈缺(被动)', '月盈缺(被动)-嫦娥']]);
  const attack = await optionTexts(page, 'sel_E13');
  assert.deepStrictEqual(attack, ['请选择', ...[1, 2, 3, 4, 5].map((n) => `灵魂助力${n}-哈弗古法`),
    ...[1, 2, 3, 4].map((n) => `梦落花${n}层-嫦娥`), ...[1, 2, 3, 4, 5].map((n) => `天照${n}层-辉夜姬`),
    ...[1, 2, 3, 4, 5].map((n) => `青春${n}层-伊登`), '怒海狂涛-敖烈']);
  await choose(page, 'sel_E11', '月读被动');
  assert.strictEqual(await cell(page, '0_E11'), '月读被动');
  await choose(page, 'sel_E13', '天照3层');
  assert.strictEqual(await cell(page, '0_E13'), '天照3层');
}));

test('the spirit level is written as an integer, its placeholder empties it, and the spirit key follows', () => withPage(async (page) => {
  await choose(page, 'sel_E7', '嫦娥');
  await choose(page, 'sel_E8', '12');
  assert.strictEqual(await cell(page, '0_E7'), '嫦娥');
  assert.strictEqual(await cell(page, '0_E8'), 12);
  await waitForCell(page, '3_Y72', '嫦娥12');
  await choose(page, 'sel_E8', '');
  assert.strictEqual(await cell(page, '0_E8'), undefined, 'never written, as on a fresh page');
}));

test('one spirit level choice writes its cell once, never the text first', () => withPage(async (page) => {
  const writes = await page.evaluate(() => {
    const seen = [];
    const realSetInput = setInput;
    setInput = (id, value) => { seen.push([id, value]); realSetInput(id, value); };
    try {
      const select = document.getElementById('sel_E8');
      select.value = '7';
      select.dispatchEvent(new Event('change', { bubbles: true }));
    } finally {
      setInput = realSetInput;
    }
    return seen;
  });
  assert.deepStrictEqual(writes, [['0_E8', 7]]);
}));

test('clearing the spirit panel gives every spirit cell, the level included, its fresh value', () => withPage(async (page) => {
  const ids = ['0_E7', '0_E8', '0_E9', '0_I12', '0_G12', '0_G13', '0_E10', '0_E11', '0_E12', '0_E13', '0_E14'];
  const fresh = await cellValues(page, ids);
  await choose(page, 'sel_E7', '敖烈');
  await choose(page, 'sel_E8', '30');
  await choose(page, 'sel_I12', '魔灵攻击+55');
  await choose(page, 'sel_E10', '有');
  await choose(page, 'sel_E14', '金苹果');
  await page.click('fieldset:has(#spirit-row) legend button');
  assert.deepStrictEqual(await cellValues(page, ids), fresh);
  for (const id of ['sel_E7', 'sel_E8', 'sel_I12', 'sel_E10', 'sel_E14']) assert.strictEqual(await selectedValue(page, id), '', id);
}));

test('clearing the buff panel resets the battle effects to "未触发" with their cells and the number as on a fresh page', () => withPage(async (page) => {
  const ids = ['0_K2', '0_K3', '0_K5', '0_E6', '0_K9', '0_K10', '0_K11', '0_K13', '0_E15', '0_E16', '0_K17', '0_K18',
    '0_K19', '0_K20', '0_K21', '0_K22', '0_K23', '0_K24'];
  const fresh = await cellValues(page, ids);
  await choose(page, 'sel_K2', '奇美拉毒液');
  await page.fill('#sel_K3', '2');
  await page.dispatchEvent('#sel_K3', 'change');
  await choose(page, 'sel_K19', '已触发');
  await choose(page, 'sel_K21', '已触发');
  await choose(page, 'sel_K18', '10层');
  assert.strictEqual(await cell(page, '0_K18'), '10层');
  assert.strictEqual(await cell(page, '0_K19'), '已触发');
  await page.click('fieldset:has(#buff-row) legend button');
  for (const id of ['sel_K19', 'sel_K20', 'sel_K21']) assert.strictEqual(await selectedValue(page, id), '未触发', id);
  assert.deepStrictEqual(await cellValues(page, ids), fresh);
  assert.strictEqual(await selectedValue(page, 'sel_K3'), '');
}));

test('"T级添加" takes decimals and writes 0 for an empty entry', () => withPage(async (page) => {
  await page.fill('#sel_K3', '1.5');
  await page.dispatchEvent('#sel_K3', 'change');
  assert.strictEqual(await cell(page, '0_K3'), 1.5);
  await page.fill('#sel_K3', '');
  await page.dispatchEvent('#sel_K3', 'change');
  assert.strictEqual(await cell(page, '0_K3'), 0);
}));

test('clearing the food and ring panel gives its seven cells their fresh values', () => withPage(async (page) => {
  const ids = ['0_E3', '0_E4', '0_E5', '0_K6', '0_K7', '0_K8', '0_I10'];
  const fresh = await cellValues(page, ids);
  await choose(page, 'sel_E3', '锋利Ⅸ');
  await choose(page, 'sel_K6', '抗性Ⅴ');
  await choose(page, 'sel_I10', '不屈3');
  assert.strictEqual(await cell(page, '0_I10'), '不屈3');
  await page.click('fieldset:has(#ring-row) legend button');
  assert.deepStrictEqual(await cellValues(page, ids), fresh);
  for (const id of ['sel_E3', 'sel_K6', 'sel_I10']) assert.strictEqual(await selectedValue(page, id), '', id);
}));
