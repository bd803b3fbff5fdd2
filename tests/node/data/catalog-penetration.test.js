// The penetration lookup over worlds, dungeon entries and the armour-break table, and the
// target catalogues it reads (bosses and dungeons), run as the page's own data blocks.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { loadPage } = require('../../helpers/page-context');

const page = loadPage({ blocks: ['boss-data', 'pet-data'] });
const pen = (item, world, entry) => JSON.parse(JSON.stringify(page.lookupPenetration(item, world, entry)));

test('the penetration lookup answers each target as the armour-break table gives it', () => {
  const cases = [
    // [main hand, world, entry, expected]
    ['断浪短剑', '无尽之海', '三人本', { weaponT: 8, dungeonTier: 'T8', mobType: 'boss', rate: 0.25 }],
    ['魂珠意志长剑', '遗忘之境', '普通小怪', { weaponT: 4, dungeonTier: 'T4', mobType: 'normal', rate: 0.7302 }],
    ['堕落天使法杖', '米德加德', 'T5精英小怪', { weaponT: 3, dungeonTier: 'T5', mobType: 'elite', rate: 0.425 }],
    ['亚玟长剑', '暮色森林', '普通小怪', { weaponT: 6, dungeonTier: 'T2', mobType: 'normal', rate: 1 }],
    ['传说刺剑Ⅴ阶', '尼伯龙根', '海拉', { weaponT: 8, dungeonTier: 'T7', mobType: 'boss', rate: 0.2879 }],
  ];
  for (const [item, world, entry, expected] of cases) assert.deepStrictEqual(pen(item, world, entry), expected, `${item} / ${world} / ${entry}`);
});

test('every miss yields null instead of a rate', () => {
  const cases = [
    ['', '无尽之海', '三人本'], // no main hand
    ['不存在的武器', '无尽之海', '三人本'], // not in the catalogue
    ['toString', '无尽之海', '三人本'], // an object property is not an item
    ['断浪短剑', '无尽之海', ''], // world chosen, no entry
    ['断浪短剑', '', '三人本'], // no world
    ['断浪短剑', '尼伯龙根', '三人本'], // tier "低T": its key has no row
    ['断浪短剑', '暮色森林', '双神'], // an entry of another world
    ['断浪短剑', '不存在的世界', '三人本'],
    ['断浪短剑', 'constructor', '三人本'],
  ];
  for (const [item, world, entry] of cases) assert.strictEqual(page.lookupPenetration(item, world, entry), null, `${item} / ${world} / ${entry}`);
});

test('the forgotten land normal monsters use their own row, not normal_T4', () => {
  assert.strictEqual(page.dungeonPenKey(page.findDungeonEntry('遗忘之境', '普通小怪')), 'normal_forgotten');
  assert.strictEqual(page.PEN_TABLE.normal_T4.T4, 1);
  assert.strictEqual(pen('魂珠意志长剑', '遗忘之境', '普通小怪').rate, 0.7302);
});

test('every normal entry of tiers T2 to T7 passes all damage, still as a rate', () => {
  for (const [world, entries] of Object.entries(page.DUNGEON_DATA)) {
    for (const e of entries) {
      if (e.mobType !== 'normal' || e.penKey || e.tier === 'T8') continue;
      assert.strictEqual(pen('能量法杖', world, e.name).rate, 1, `${world} / ${e.name}`);
    }
  }
});

test('an entry without a monster type counts as a boss', () => {
  const ctx = loadPage({ blocks: ['boss-data', 'pet-data'] });
  ctx.run("DUNGEON_DATA['测试世界'] = [{ name: '无类型', tier: 'T5' }]");
  assert.strictEqual(ctx.run("dungeonPenKey(DUNGEON_DATA['测试世界'][0])"), 'boss_T5');
  assert.deepStrictEqual(JSON.parse(ctx.run("JSON.stringify(lookupPenetration('断浪短剑', '测试世界', '无类型'))")), {
    weaponT: 8, dungeonTier: 'T5', mobType: 'boss', rate: 0.3878,
  });
});

test('getCurrentPenetration reads the main hand and the two dungeon selects afresh at each call', () => {
  const cells = { '0_H8': '断浪短剑' };
  const selects = { sel_dungeon_world: { value: '无尽之海' }, sel_dungeon_name: { value: '三人本' } };
  const ctx = loadPage({
    blocks: ['boss-data', 'pet-data'],
    globals: { reg: { get: (id) => cells[id] }, document: { getElementById: (id) => selects[id] || null } },
    scripts: [{ file: 'page/app/20-selects/05-select-helpers.js' }, { file: 'page/app/30-monster/dungeon-select.js' }],
  });
  const current = () => JSON.parse(JSON.stringify(ctx.getCurrentPenetration()));
  assert.deepStrictEqual(current(), { weaponT: 8, dungeonTier: 'T8', mobType: 'boss', rate: 0.25 });
  cells['0_H8'] = '能量法杖';
  assert.strictEqual(current().rate, 0.0656);
  selects.sel_dungeon_world.value = '尼伯龙根';
  assert.strictEqual(current(), null);
  selects.sel_dungeon_world.value = '无尽之海';
  cells['0_H8'] = 0; // a number in the item cell is no item
  assert.strictEqual(current(), null);
  cells['0_H8'] = '断浪短剑';
  delete selects.sel_dungeon_name; // no dungeon select on the page
  assert.strictEqual(current(), null);
});

test('the attack levels and bosses stand in select order with their exact spellings', () => {
  assert.deepStrictEqual(Object.keys(page.BOSS_LEVELS), ['穿透4', '穿透5', '穿透6', '穿透7', '穿透8']);
  assert.deepStrictEqual(Array.from(page.BOSS_LEVELS['穿透6']), ['男仆', '女仆', '提尔', '海神红蓝buff', '新—嫦娥']);
  assert.strictEqual('新—嫦娥'.codePointAt(1), 0x2014);
  assert.ok(page.BOSS_LEVELS['穿透8'].includes('精英—蜃'));
  assert.deepStrictEqual(Array.from(page.BOSS_SKILLS['狗']), ['加姆_子弹攻击', '加姆_普通攻击', '加姆_扇形aoe火', '加姆_扇 形aoe冰']);
  assert.ok(page.BOSS_SKILLS['男仆'].includes('男仆迟钝_暗影爆炸_分担伤害(2人)'));
  assert.ok(page.BOSS_SKILLS['海神红蓝buff'].includes('死亡热浪（小怪）'));
});

test('the boss "小怪热浪在穿透6" is listed but has no skill list', () => {
  assert.ok(page.BOSS_LEVELS['穿透8'].includes('小怪热浪在穿透6'));
  assert.strictEqual(Object.prototype.hasOwnProperty.call(page.BOSS_SKILLS, '小怪热浪在穿透6'), false);
});

test('dungeon names repeat across worlds and resolve only within the chosen one', () => {
  const worldsWith = (name) => Object.keys(page.DUNGEON_DATA).filter((w) => page.DUNGEON_DATA[w].some((e) => e.name === name));
  assert.deepStrictEqual(worldsWith('三人本'), ['尼伯龙根', '无尽之海', '群星之界']);
  assert.strictEqual(page.findDungeonEntry('尼伯龙根', '三人本').tier, '低T');
  assert.strictEqual(page.findDungeonEntry('群星之界', '三人本').tier, 'T8');
  assert.deepStrictEqual({ ...page.MOB_TYPE_LABEL }, { boss: '首领', elite: '精英', normal: '普通' });
});
