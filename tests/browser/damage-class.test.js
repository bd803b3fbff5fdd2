// The damage tab's class filter: it starts on the class of the main-hand weapon and follows it until
// the player picks a class or "全部"; the pick is kept in local storage apart from the build (not
// in the saved build, a preset or an export). And the quiet line said while no dungeon is chosen.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { pageRunner } = require('../helpers/page-runner');
const { choose } = require('../helpers/panel-controls');
const { STORAGE_KEY, PRESET_PREFIX } = require('../helpers/saved-build');

const withPage = pageRunner(test);

const ALL_SECTIONS = [
  '龙系技能', '弓系技能', '影袭/暗影技能', '法杖/灼烧/冰系技能', '触须/镰刀/魔灵技能', '猎魔人技能', '占星主技能',
  '占星治疗/辅助技能 (吉星/福星)', '占星目标伤害 (2灾福+1祸耀)', '戒指技能', '占星治疗多目标附加伤害',
];
const ASTROLOGER = ['占星主技能', '占星治疗/辅助技能 (吉星/福星)', '占星目标伤害 (2灾福+1祸耀)', '戒指技能', '占星治疗多目标附加伤害'];

// [main-hand type, a weapon of it, the class it fights as, the sections that class sees]
const MAIN_HANDS = [
  ['剑盾主', '魂珠意志长剑', '龙骑士', ['龙系技能', '戒指技能']],
  ['龙骑主', '魂铸意志龙枪', '龙骑士', ['龙系技能', '戒指技能']],
  ['射手主', '传说之弓Ⅲ阶', '射手', ['弓系技能', '戒指技能']],
  ['刃刺主', '传说战刃Ⅲ阶', '影刃', ['影袭/暗影技能', '戒指技能']],
  ['魔导主', '能量法杖', '魔导师', ['法杖/灼烧/冰系技能', '戒指技能']],
  ['召唤主', '传说镰刀Ⅲ阶', '召唤师', ['触须/镰刀/魔灵技能', '戒指技能']],
  ['猎魔主', '羽落星辰刺剑', '猎魔人', ['猎魔人技能', '戒指技能']],
  ['占星主', '神圣信念星仪', '占星师', ASTROLOGER],
];

async function equipMainHand(page, type, item) {
  await choose(page, 'sel_G8', type);
  await choose(page, 'sel_H8', item);
  await page.waitForFunction((name) => reg.get('0_H8') === name, item);
}

// What the damage tab shows: the filter's value and marked option, the sections on screen, the rows
// the table holds (shown or not) and the quiet line.
async function damageTab(page) {
  await page.evaluate(() => switchTab('damage'));
  return page.evaluate(() => {
    const select = document.getElementById('damage-class-filter');
    const note = document.querySelector('#damage-tables .pen-missing');
    return {
      filter: select.value,
      marked: Array.from(select.options).filter((o) => o.text !== o.value).map((o) => o.text),
      shown: Array.from(document.querySelectorAll('#damage-tables .damage-table-wrap'))
        .filter((w) => w.getClientRects().length > 0).map((w) => w.querySelector('.damage-title').textContent),
      rows: document.querySelectorAll('#damage-tables .damage-table tbody tr').length,
      note: note && note.getClientRects().length ? note.textContent : null,
      bar: Boolean(document.querySelector('#damage-tables .pen-info-bar')),
    };
  });
}

test('without a main hand the filter is "全部" and every section shows', () => withPage(async (page) => {
  const tab = await damageTab(page);
  assert.deepStrictEqual([tab.filter, tab.marked, tab.shown, tab.rows], ['全部', [], ALL_SECTIONS, 96]);
  assert.deepStrictEqual(await page.evaluate(() => Array.from(document.getElementById('damage-class-filter').options, (o) => o.value)),
    ['全部', '龙骑士', '射手', '影刃', '魔导师', '召唤师', '猎魔人', '占星师']);
}));

test('each main-hand type starts the filter on its class, marked 主手; the table keeps every row, showing that class and the rings', () => withPage(async (page) => {
  const seen = [];
  for (const [type, item, cls, sections] of MAIN_HANDS) {
    await equipMainHand(page, type, item);
    const tab = await damageTab(page);
    seen.push([type, tab.filter, tab.marked, tab.shown, tab.rows]);
    await page.evaluate(() => switchTab('basic'));
    assert.deepStrictEqual(seen[seen.length - 1], [type, cls, [cls + '（主手）'], sections, 96]);
  }
  // Taking the weapon off goes back to every section.
  await choose(page, 'sel_H8', '');
  const tab = await damageTab(page);
  assert.deepStrictEqual([tab.filter, tab.marked, tab.shown], ['全部', [], ALL_SECTIONS]);
}));

test('a pick holds over weapon changes and restarts, and stays out of the build, the presets and the exports', () => withPage(async (page) => {
  await equipMainHand(page, '射手主', '传说之弓Ⅲ阶');
  await damageTab(page);
  const picks = [['全部', ALL_SECTIONS], ['占星师', ASTROLOGER], ['射手', ['弓系技能', '戒指技能']]];
  for (const [pick, sections] of picks) {
    await choose(page, 'damage-class-filter', pick);
    await equipMainHand(page, '魔导主', '能量法杖');
    let tab = await damageTab(page);
    assert.deepStrictEqual([tab.filter, tab.marked, tab.shown], [pick, ['魔导师（主手）'], sections], pick);
    await page.reload();
    await page.waitForFunction(() => document.body.style.opacity === '1');
    tab = await damageTab(page);
    assert.deepStrictEqual([tab.filter, tab.shown], [pick, sections], `${pick} after a restart`);
    assert.strictEqual(await page.evaluate(() => localStorage.getItem('damageClass')), pick);
    await equipMainHand(page, '射手主', '传说之弓Ⅲ阶');
  }
  const kept = await page.evaluate((keys) => {
    savePreset(1);
    writePendingCalcState();
    return [localStorage.getItem(keys[0]), localStorage.getItem(keys[1]), JSON.stringify(collectCurrentState())];
  }, [STORAGE_KEY, PRESET_PREFIX + '1']);
  for (const text of kept) {
    assert.ok(text && text.includes('传说之弓Ⅲ阶'), 'the build was saved');
    assert.ok(!/damageClass|射手"|全部|占星师/.test(text), text);
  }
}));

test('a pick that storage refuses still holds until the page reloads', () => withPage(async (page) => {
  await equipMainHand(page, '射手主', '传说之弓Ⅲ阶');
  await page.evaluate(() => {
    writePendingCalcState(); // the bow is saved before storage starts refusing
    Storage.prototype.setItem = function () { throw new Error('quota'); };
  });
  await damageTab(page);
  await choose(page, 'damage-class-filter', '影刃');
  assert.deepStrictEqual((await damageTab(page)).shown, ['影袭/暗影技能', '戒指技能']);
  await page.reload();
  await page.waitForFunction(() => document.body.style.opacity === '1');
  assert.strictEqual((await damageTab(page)).filter, '射手');
}));

test('an unknown stored pick reads as none', () => withPage({ storage: { damageClass: '骑士' } }, async (page) => {
  assert.strictEqual((await damageTab(page)).filter, '全部');
}));

// [world, dungeon, main hand: the note and whether the penetration bar shows]
const TARGETS = [
  ['', '', true, '未选择副本：伤害未计穿透', false],
  ['尼伯龙根', '', true, '未选择副本：伤害未计穿透', false],
  ['尼伯龙根', '海拉', true, null, true],
  ['尼伯龙根', '海拉', false, null, false], // a dungeon without a weapon: nothing to say about the dungeon
];

test('while no dungeon is chosen a quiet line says the damage counts no penetration', () => withPage(async (page) => {
  const seen = [];
  for (const [world, dungeon, armed, note, bar] of TARGETS) {
    if (armed) await equipMainHand(page, '剑盾主', '魂珠意志长剑');
    else await choose(page, 'sel_H8', '');
    await damageTab(page);
    await page.evaluate(() => clearDungeon());
    if (world) await choose(page, 'sel_dungeon_world', world);
    if (dungeon) await choose(page, 'sel_dungeon_name', dungeon);
    const tab = await damageTab(page);
    seen.push([world, dungeon, armed, tab.note, tab.bar]);
    await page.evaluate(() => switchTab('basic'));
  }
  assert.deepStrictEqual(seen, TARGETS);
}));
