// The input panels after a reload: the auto-saved build comes back into the monster cascade, the
// equipment lists (relative 灵咒 level, level-Ⅹ innate enchantment, blessing) and the pet grid.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { pageRunner } = require('../helpers/page-runner');
const { choose, optionTexts, cell, selectedValue, textOf } = require('../helpers/panel-controls');

const withPage = pageRunner(test);

test('a saved build is shown again in every panel after a reload', () => withPage(async (page) => {
  await choose(page, 'sel_E2', '穿透5');
  await choose(page, 'sel_F2', '狗');
  await choose(page, 'sel_G2', '加姆_普通攻击');
  await choose(page, 'sel_H4', '唤潮兜帽');
  await choose(page, 'sel_I4', '灵咒Ⅲ');
  await page.check('#bless_H4');
  await choose(page, 'sel_H9', '传说之盾Ⅵ阶');
  await page.check('#pet-grid input[data-pet="小水灵"]');
  await page.waitForFunction(() => {
    const saved = localStorage.getItem(STORAGE_KEY) || '';
    return ['灵咒Ⅷ', '锋利Ⅹ', '加姆_普通攻击', '小水灵', '0_H4'].every((t) => saved.includes(t));
  });

  await page.reload();
  await page.waitForFunction(() => document.body.style.opacity === '1');
  assert.deepStrictEqual(await optionTexts(page, 'sel_F2'), ['请选择BOSS', '伯爵', '狗', '双子', '黑龙', '地狱之桥', '龙女']);
  assert.strictEqual(await selectedValue(page, 'sel_G2'), '加姆_普通攻击');
  assert.strictEqual(await selectedValue(page, 'sel_G4'), '法师头');
  assert.strictEqual(await selectedValue(page, 'sel_H4'), '唤潮兜帽');
  assert.strictEqual(await selectedValue(page, 'sel_I4'), '灵咒Ⅲ');
  assert.strictEqual(await cell(page, '0_I4'), '灵咒Ⅷ');
  assert.strictEqual(await page.isChecked('#bless_H4'), true);
  assert.strictEqual(await page.isVisible('#lbl_bless_H4'), true);
  assert.deepStrictEqual(await page.evaluate(() => ['0_BLESS_MAGIC_ATK', '0_BLESS_ARMOR', '0_BLESS_RESISTANCE'].map((id) => reg.get(id))), [3, 1, 3]);
  assert.strictEqual(await selectedValue(page, 'sel_I9'), '锋利Ⅹ');
  assert.strictEqual(await cell(page, '0_I9'), '锋利Ⅹ');
  assert.strictEqual(await textOf(page, 'total-tier'), '16');
  assert.strictEqual(await page.isChecked('#pet-grid input[data-pet="小水灵"]'), true);
  assert.strictEqual(await textOf(page, 'pet-summary'), '当前加成: 抗性+3');
  assert.deepStrictEqual(page.pageErrors.map(String), []);
}));
