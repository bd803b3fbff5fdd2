// Monster panel (attack level → boss → skill) and the damage tab's world and dungeon selector,
// driven through their selects in Chromium.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {
  freshPageRunner, choose, optionPairs, optionTexts, cell, selectedValue,
} = require('../helpers/panel-controls');

const withPage = freshPageRunner(test);

const clickMonsterClear = (page) => page.click('fieldset:has(#sel_E2) legend button');

test('the attack level list offers the five levels after its placeholder', () => withPage(async (page) => {
  assert.deepStrictEqual(await optionPairs(page, 'sel_E2'),
    [['', '请选择'], ['穿透4', '穿透4'], ['穿透5', '穿透5'], ['穿透6', '穿透6'], ['穿透7', '穿透7'], ['穿透8', '穿透8']]);
  assert.deepStrictEqual(await optionPairs(page, 'sel_F2'), [['', '请选择']]);
  assert.deepStrictEqual(await optionPairs(page, 'sel_G2'), [['', '请选择']]);
}));

test('a new level after a boss and skill puts both lower lists back to the cascade placeholders and empties their cells', () => withPage(async (page) => {
  await choose(page, 'sel_E2', '穿透5');
  assert.deepStrictEqual(await optionTexts(page, 'sel_F2'), ['请选择BOSS', '伯爵', '狗', '双子', '黑龙', '地狱之桥', '龙女']);
  await choose(page, 'sel_F2', '狗');
  assert.deepStrictEqual(await optionPairs(page, 'sel_G2'), [
    ['', '请选择BOSS技能'], ['加姆_子弹攻击', '加姆_子弹攻击'], ['加姆_普通攻击', '加姆_普通攻击'],
    ['加姆_扇形aoe火', '加姆_扇形aoe火'], ['加姆_扇 形aoe冰', '加姆_扇 形aoe冰']]);
  await choose(page, 'sel_G2', '加姆_扇 形aoe冰');
  assert.deepStrictEqual([await cell(page, '0_E2'), await cell(page, '0_F2'), await cell(page, '0_G2')],
    ['穿透5', '狗', '加姆_扇 形aoe冰']);

  await choose(page, 'sel_E2', '穿透6');
  assert.deepStrictEqual(await optionTexts(page, 'sel_F2'), ['请选择BOSS', '男仆', '女仆', '提尔', '海神红蓝buff', '新—嫦娥']);
  assert.deepStrictEqual(await optionPairs(page, 'sel_G2'), [['', '请选择BOSS技能']]);
  assert.deepStrictEqual([await cell(page, '0_E2'), await cell(page, '0_F2'), await cell(page, '0_G2')], ['穿透6', '', '']);
}));

test('choosing the empty level empties all three cells as on a fresh page and keeps the cascade placeholders', () => withPage(async (page) => {
  await choose(page, 'sel_E2', '穿透8');
  await choose(page, 'sel_F2', '占星首领');
  await choose(page, 'sel_E2', '');
  assert.deepStrictEqual([await cell(page, '0_E2'), await cell(page, '0_F2'), await cell(page, '0_G2')], [undefined, undefined, undefined]);
  assert.deepStrictEqual(await optionPairs(page, 'sel_F2'), [['', '请选择BOSS']]);
  assert.deepStrictEqual(await optionPairs(page, 'sel_G2'), [['', '请选择BOSS技能']]);
}));

test('the boss without skills offers only the skill placeholder', () => withPage(async (page) => {
  await choose(page, 'sel_E2', '穿透8');
  await choose(page, 'sel_F2', '小怪热浪在穿透6');
  assert.deepStrictEqual(await optionPairs(page, 'sel_G2'), [['', '请选择BOSS技能']]);
  assert.strictEqual(await cell(page, '0_F2'), '小怪热浪在穿透6');
}));

test('a skill name longer than 30 characters is shown cut with "..." while its value keeps the whole name', () => withPage(async (page) => {
  // A boss of this level with skills of exactly 30 and of 31 characters.
  const [thirty, thirtyOne] = await page.evaluate(() => {
    const a = '技'.repeat(30);
    const b = '能'.repeat(31);
    BOSS_LEVELS['穿透4'].push('长名首领');
    BOSS_SKILLS['长名首领'] = [a, b];
    return [a, b];
  });
  await choose(page, 'sel_E2', '穿透4');
  await choose(page, 'sel_F2', '长名首领');
  assert.deepStrictEqual(await optionPairs(page, 'sel_G2'),
    [['', '请选择BOSS技能'], [thirty, thirty], [thirtyOne, '能'.repeat(30) + '...']]);
  await choose(page, 'sel_G2', thirtyOne);
  assert.strictEqual(await cell(page, '0_G2'), thirtyOne);
}));

test('clearing the monster panel restores the load-time "请选择" placeholders, not the cascade ones', () => withPage(async (page) => {
  await choose(page, 'sel_E2', '穿透7');
  await choose(page, 'sel_F2', '骨龙');
  await choose(page, 'sel_G2', '骸骨巨龙_普攻');
  await clickMonsterClear(page);
  assert.strictEqual(await selectedValue(page, 'sel_E2'), '');
  assert.deepStrictEqual(await optionPairs(page, 'sel_F2'), [['', '请选择']]);
  assert.deepStrictEqual(await optionPairs(page, 'sel_G2'), [['', '请选择']]);
  assert.deepStrictEqual([await cell(page, '0_E2'), await cell(page, '0_F2'), await cell(page, '0_G2')], [undefined, undefined, undefined]);
}));

test('a chosen boss skill reaches the damage-taken range card after the recalculation', () => withPage(async (page) => {
  await choose(page, 'sel_E2', '穿透8');
  await choose(page, 'sel_F2', '尼奥尔德');
  await choose(page, 'sel_G2', '尼奥尔德_持斧普攻');
  assert.strictEqual(await cell(page, '0_G2'), '尼奥尔德_持斧普攻');
  await page.waitForFunction(() => reg.get('0_L4') !== '0~0'
    && document.getElementById('val-0_L4').textContent === String(reg.get('0_L4')));
  // Clearing the panel takes the skill out of the calculation again.
  await clickMonsterClear(page);
  await page.waitForFunction(() => document.getElementById('val-0_L4').textContent === '0~0');
}));

// ---- world and dungeon ----

const badge = (page) => page.evaluate(() => {
  const el = document.getElementById('dungeon-tier-badge');
  return { shown: getComputedStyle(el).display !== 'none', text: document.getElementById('dungeon-tier-text').textContent };
});
const penBar = (page) => page.evaluate(() => {
  const bar = document.querySelector('#damage-tables .pen-info-bar');
  return bar ? bar.textContent : null;
});
const showDamageTab = (page) => page.click('#tour-tab-damage');

test('the world list holds the ten worlds after "请选择世界"', () => withPage(async (page) => {
  assert.deepStrictEqual(await optionTexts(page, 'sel_dungeon_world'), ['请选择世界', '暮色森林', '炽热大陆', '极寒之境',
    '遗忘之境', '米德加德', '无界之地', '艾芙海姆', '尼伯龙根', '无尽之海', '群星之界']);
  assert.deepStrictEqual(await optionPairs(page, 'sel_dungeon_name'), [['', '请先选择世界']]);
  await choose(page, 'sel_dungeon_world', '暮色森林');
  const entries = await optionPairs(page, 'sel_dungeon_name');
  assert.deepStrictEqual(entries.slice(0, 2), [['', '请选择副本'], ['女妖', '女妖 (T2首领)']]);
  assert.deepStrictEqual(entries.slice(-2), [['精英小怪', '精英小怪 (T2精英)'], ['普通小怪', '普通小怪 (T2普通)']]);
}));

test('"尼伯龙根" / "三人本" shows the 低T badge and leaves the damage table without penetration', () => withPage(async (page) => {
  await choose(page, 'sel_G8', '剑盾主');
  await choose(page, 'sel_H8', '传说之剑Ⅴ阶');
  await showDamageTab(page);
  await choose(page, 'sel_dungeon_world', '尼伯龙根');
  assert.deepStrictEqual((await optionPairs(page, 'sel_dungeon_name'))[1], ['三人本', '三人本 (低T首领)']);
  await choose(page, 'sel_dungeon_name', '三人本');
  assert.deepStrictEqual(await badge(page), { shown: true, text: '防御等级: 低T 首领' });
  assert.strictEqual(await page.evaluate(() => getCurrentPenetration()), null);
  assert.strictEqual(await penBar(page), null);

  // The same entry name in another world is that world's entry.
  await choose(page, 'sel_dungeon_world', '无尽之海');
  await choose(page, 'sel_dungeon_name', '三人本');
  assert.deepStrictEqual(await page.evaluate(() => getCurrentPenetration()),
    { weaponT: 8, dungeonTier: 'T8', mobType: 'boss', rate: 0.25 });
  const bar = await penBar(page);
  assert.ok(bar && bar.includes('T8武器 → T8首领') && bar.includes('穿透率 25.0%'), bar);
}));

test('"遗忘之境" / "普通小怪" reads T4 普通 and takes the forgotten-world row', () => withPage(async (page) => {
  await choose(page, 'sel_G8', '剑盾主');
  await choose(page, 'sel_H8', '魂珠意志长剑');
  await choose(page, 'sel_dungeon_world', '遗忘之境');
  const option = (await optionPairs(page, 'sel_dungeon_name')).find((o) => o[0] === '普通小怪');
  assert.deepStrictEqual(option, ['普通小怪', '普通小怪 (T4普通)']);
  await choose(page, 'sel_dungeon_name', '普通小怪');
  assert.deepStrictEqual(await badge(page), { shown: true, text: '防御等级: T4 普通' });
  assert.deepStrictEqual(await page.evaluate(() => getCurrentPenetration()),
    { weaponT: 4, dungeonTier: 'T4', mobType: 'normal', rate: 0.7302 });
}));

test('a new world resets the dungeon list, hides the badge and drops the shown penetration at once', () => withPage(async (page) => {
  await choose(page, 'sel_G8', '剑盾主');
  await choose(page, 'sel_H8', '传说之剑Ⅴ阶');
  await showDamageTab(page);
  await choose(page, 'sel_dungeon_world', '尼伯龙根');
  await choose(page, 'sel_dungeon_name', '海拉');
  assert.ok((await penBar(page)).includes('T8武器 → T7首领'));
  assert.ok((await penBar(page)).includes('穿透率 28.8%'));
  await choose(page, 'sel_dungeon_world', '群星之界');
  assert.deepStrictEqual((await optionPairs(page, 'sel_dungeon_name')).map((o) => o[1]),
    ['请选择副本', '三人本 (T8首领)', '碎星城 (T8首领)', '普通小怪 (T8普通)', '精英小怪 (T8精英)']);
  assert.strictEqual((await badge(page)).shown, false);
  assert.strictEqual(await penBar(page), null);
}));

test('clearing the dungeon selector empties the world and says "请先选择世界"', () => withPage(async (page) => {
  await choose(page, 'sel_dungeon_world', '艾芙海姆');
  await choose(page, 'sel_dungeon_name', '提尔');
  assert.deepStrictEqual(await badge(page), { shown: true, text: '防御等级: T6 首领' });
  await showDamageTab(page);
  await page.click('.btn-clear-dungeon');
  assert.strictEqual(await selectedValue(page, 'sel_dungeon_world'), '');
  assert.deepStrictEqual(await optionPairs(page, 'sel_dungeon_name'), [['', '请先选择世界']]);
  assert.strictEqual((await badge(page)).shown, false);
}));
