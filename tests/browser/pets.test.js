// Pet compendium grid: single pets, the first counted pet per stat and tier, collections and their
// quick select, the summary line and the clear button, driven through the grid in Chromium.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { freshPageRunner, cell, textOf, waitForCardText } = require('../helpers/panel-controls');

const withPage = freshPageRunner(test);

const HIGH_V1 = ['小火狐', '小水母', '小电蛇', '小冰鹅', '小草花', '小石鼠', '小风鹿', '小毒蜂', '小暗鸦', '小光星'];
const HIGH_V2 = ['小火烈鸟', '小水蟹', '小电松鼠', '小冰海豹', '小草菇', '小石猪', '小风鸽', '小毒瓶', '小暗魂', '小光灯'];
const BASIC = ['小火灵', '小水灵', '小电灵', '小冰灵', '小草灵', '小石灵', '小风灵', '小毒灵', '小暗灵', '小光灵'];

const box = (name) => `#pet-grid input[data-pet="${name}"]`;
const tick = async (page, names) => { for (const n of names) await page.check(box(n)); };
const selectedNames = (page) => page.evaluate(() => Object.keys(selectedPets).filter((k) => selectedPets[k]).sort());
const highlighted = (page) => page.evaluate(() => Array.from(document.querySelectorAll('#pet-grid .pet-selected input[data-pet]'),
  (b) => b.getAttribute('data-pet')).sort());
const collectionLine = (page, name) => page.evaluate((n) => {
  const line = Array.from(document.querySelectorAll('#collection-bonuses > div'))
    .find((d) => d.firstChild && d.firstChild.textContent.includes(' ' + n + ' ('));
  return line ? line.firstChild.textContent : null;
}, name);
const quickSelect = (page, name) => page.evaluate((n) => {
  const line = Array.from(document.querySelectorAll('#collection-bonuses > div'))
    .find((d) => d.firstChild && d.firstChild.textContent.includes(' ' + n + ' ('));
  line.querySelector('button').click();
}, name);

test('the grid has a header, one row per element, a checkbox per pet with its tier badge', () => withPage(async (page) => {
  const layout = await page.evaluate(() => {
    const cells = Array.from(document.getElementById('pet-grid').children);
    return { count: cells.length, head: cells.slice(0, 4).map((c) => c.textContent), fire: cells[4].textContent };
  });
  assert.deepStrictEqual(layout.head, ['元素', '初级', '高级', '珍稀']);
  assert.strictEqual(layout.count, 44);
  assert.strictEqual(layout.fire, '🔥 火');
  assert.strictEqual(await page.locator('#pet-grid input[data-pet]').count(), 57);
  const badges = await page.evaluate(() => ['小火灵', '小火狐', '名将虎'].map((n) =>
    document.querySelector(`#pet-grid input[data-pet="${n}"]`).parentElement.querySelector('.pet-badge').textContent));
  assert.deepStrictEqual(badges, ['初', '高', '珍']);
  assert.strictEqual(await textOf(page, 'pet-summary'), '未选择跟宠');
  assert.strictEqual(await collectionLine(page, '普通收藏'), '○ 普通收藏 (0/10)');
}));

test('pet tooltips name the stat and value, keys without a word show the key', () => withPage(async (page) => {
  const titles = await page.evaluate(() => ['小水灵', '小光灵', '名将虎', '小毒瓶'].map((n) =>
    document.querySelector(`#pet-grid input[data-pet="${n}"]`).title));
  assert.deepStrictEqual(titles, ['小水灵 抗性 +3', '小光灵 hp +1', '名将虎 受到魔法伤害 +2', '小毒瓶 造成物理伤害 +1']);
}));

test('ticking "小水灵" sets the resistance cell, the summary and the 魔法防御 card', () => withPage(async (page) => {
  const before = await cell(page, '0_C9');
  await tick(page, ['小水灵']);
  assert.strictEqual(await cell(page, '0_PET_RESISTANCE'), 3);
  assert.strictEqual(await textOf(page, 'pet-summary'), '当前加成: 抗性+3');
  assert.strictEqual(await cell(page, '0_C9'), before + 3);
  await waitForCardText(page, '0_C9', before + 3);
  assert.deepStrictEqual(await highlighted(page), ['小水灵']);
  await page.uncheck(box('小水灵'));
  assert.strictEqual(await cell(page, '0_PET_RESISTANCE'), 0);
  assert.deepStrictEqual(await highlighted(page), []);
}));

test('within a tier only the first selected pet of a stat counts', () => withPage(async (page) => {
  await tick(page, ['名将虎', '大师虎']);
  assert.strictEqual(await cell(page, '0_PET_MAGIC_DMG_REDUCE'), 2);
  await tick(page, ['小火狐', '小火烈鸟']);
  assert.strictEqual(await cell(page, '0_PET_MAGIC_DMG_REDUCE'), 3);
  assert.strictEqual(await collectionLine(page, '中级收藏'), '○ 中级收藏 (1/10)');
  assert.strictEqual(await collectionLine(page, '中级收藏Ⅱ'), '○ 中级收藏Ⅱ (0/10)');
  assert.strictEqual(await textOf(page, 'pet-summary'), '当前加成: 受到魔法伤害-3%');
}));

test('the quick select of "中级收藏" toggles exactly the ten variant-1 "高级" pets', () => withPage(async (page) => {
  await tick(page, ['小水灵']);
  await quickSelect(page, '中级收藏');
  assert.deepStrictEqual(await selectedNames(page), [...HIGH_V1, '小水灵'].sort());
  assert.deepStrictEqual(await highlighted(page), [...HIGH_V1, '小水灵'].sort());
  assert.strictEqual(await collectionLine(page, '中级收藏'), '✔ 中级收藏 (10/10)');
  assert.strictEqual(await cell(page, '0_PET_COLL_MELEE_ATK_PCT'), 1.5);
  assert.strictEqual(await cell(page, '0_PET_COLL_MAGIC_ATK_PCT'), 3.0225);
  await quickSelect(page, '中级收藏');
  assert.deepStrictEqual(await selectedNames(page), ['小水灵']);
  assert.deepStrictEqual(await highlighted(page), ['小水灵']);
  assert.strictEqual(await cell(page, '0_PET_COLL_MELEE_ATK_PCT'), 0);
}));

test('with all twenty standard "高级" pets only the variant-1 collection unlocks', () => withPage(async (page) => {
  await tick(page, [...HIGH_V1, ...HIGH_V2]);
  assert.strictEqual(await collectionLine(page, '中级收藏'), '✔ 中级收藏 (10/10)');
  assert.strictEqual(await collectionLine(page, '中级收藏Ⅱ'), '○ 中级收藏Ⅱ (0/10)');
  assert.strictEqual(await cell(page, '0_PET_COLL_MAGIC_ATK_PCT'), 3.0225);
}));

test('only the ten variant-2 "高级" pets unlock "中级收藏Ⅱ"', () => withPage(async (page) => {
  await tick(page, HIGH_V2);
  assert.strictEqual(await collectionLine(page, '中级收藏Ⅱ'), '✔ 中级收藏Ⅱ (10/10)');
  assert.strictEqual(await collectionLine(page, '中级收藏'), '○ 中级收藏 (0/10)');
  assert.strictEqual(await cell(page, '0_PET_COLL_MELEE_ATK_PCT'), 1);
  assert.strictEqual(await cell(page, '0_PET_COLL_MAGIC_ATK_PCT'), 2.01);
  assert.ok((await textOf(page, 'pet-summary')).endsWith('收藏:近战物攻+1% | 收藏:远程魔攻+2.01%'));
  // Variant-1 pets come first in the list, so they take every element's count from variant 2.
  await tick(page, HIGH_V1);
  assert.strictEqual(await collectionLine(page, '中级收藏Ⅱ'), '○ 中级收藏Ⅱ (0/10)');
  assert.ok((await textOf(page, 'pet-summary')).endsWith('收藏:近战物攻+1.5% | 收藏:远程魔攻+3.0225%'));
}));

test('all ten "初级" pets unlock "普通收藏" through its quick select', () => withPage(async (page) => {
  await quickSelect(page, '普通收藏');
  assert.deepStrictEqual(await selectedNames(page), [...BASIC].sort());
  assert.strictEqual(await collectionLine(page, '普通收藏'), '✔ 普通收藏 (10/10)');
  assert.strictEqual(await cell(page, '0_PET_COLL_ALL_DMG'), 1);
  assert.strictEqual(await cell(page, '0_PET_HP'), 1);
  assert.strictEqual(await textOf(page, 'pet-summary'), '当前加成: 生命值+1 | 近战物攻+3 | 远程物攻+3 | 远程魔攻+3 | 护甲+3 | '
    + '抗性+3 | 受到魔法伤害-1% | 受到物理伤害-1% | 造成魔法伤害+1% | 造成物理伤害+1% | 收藏:造成伤害+1%');
}));

test('clearing the pets unticks and unhighlights everything and zeroes every bonus cell', () => withPage(async (page) => {
  await quickSelect(page, '高级收藏');
  await tick(page, ['小光灵']);
  await page.click('fieldset:has(#pet-grid) legend button');
  assert.deepStrictEqual(await selectedNames(page), []);
  assert.deepStrictEqual(await highlighted(page), []);
  assert.strictEqual(await page.locator('#pet-grid input[data-pet]:checked').count(), 0);
  assert.strictEqual(await textOf(page, 'pet-summary'), '未选择跟宠');
  const cells = await page.evaluate(() => ['0_PET_HP', '0_PET_MELEE_ATK', '0_PET_RANGED_ATK', '0_PET_MAGIC_ATK',
    '0_PET_ARMOR', '0_PET_RESISTANCE', '0_PET_MAGIC_DMG_REDUCE', '0_PET_PHYS_DMG_REDUCE', '0_PET_MAGIC_DMG_DEALT',
    '0_PET_PHYS_DMG_DEALT', '0_PET_COLL_ALL_DMG', '0_PET_COLL_MELEE_ATK_PCT', '0_PET_COLL_MAGIC_ATK_PCT',
    '0_PET_COLL_CRIT_DMG'].map((id) => reg.get(id)));
  assert.deepStrictEqual(cells, new Array(14).fill(0));
}));
