// Equipment panel: type, item and attribute selects of the six slots, blessings of tier-7/8
// armour, the tier badges and the clear button, driven through the controls in Chromium.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {
  freshPageRunner, romanLevels, choose, optionPairs, optionValues, cell, selectedValue, textOf, waitForCardText,
} = require('../helpers/panel-controls');

const withPage = freshPageRunner(test);

const levels = romanLevels;
const blessCells = (page) => page.evaluate(() => ['0_BLESS_HP', '0_BLESS_MELEE_ATK', '0_BLESS_RANGED_ATK',
  '0_BLESS_MAGIC_ATK', '0_BLESS_ARMOR', '0_BLESS_RESISTANCE'].map((id) => reg.get(id)));
const isShown = (page, id) => page.evaluate((elId) => {
  const el = document.getElementById(elId);
  return !!el && getComputedStyle(el).display !== 'none';
}, id);

// Type lists of the six slots, in screen order, after their "种类" placeholder.
const SLOT_TYPES = [
  [4, '头盔', ['骑士头', '射手头', '法师头']],
  [5, '胸甲', ['骑士胸', '射手胸', '法师胸']],
  [6, '裤子', ['骑士裤', '射手裤', '法师裤']],
  [7, '鞋子', ['骑士鞋', '射手鞋', '法师鞋']],
  [8, '主手', ['剑盾主', '射手主', '魔导主', '龙骑主', '刃刺主', '召唤主', '猎魔主', '占星主']],
  [9, '副手', ['剑盾副', '射手副', '魔导副', '龙骑副', '刃刺副', '召唤副', '猎魔副', '占星副']],
];

test('at load each slot offers "种类" and its types, "装备" and every item of the slot, and the "无属性" list', () => withPage(async (page) => {
  const loadAttrs = [['', '无属性'], ['无', '无'], ...[...levels('抗性', 1, 9), ...levels('护甲', 1, 9)].map((v) => [v, v])];
  for (const [row, slot, types] of SLOT_TYPES) {
    assert.deepStrictEqual(await optionPairs(page, `sel_G${row}`), [['', '种类'], ...types.map((t) => [t, t])], slot);
    const catalogue = await page.evaluate((s) => Object.keys(EQUIPMENT).filter((n) => EQUIPMENT[n].slot === s), slot);
    assert.deepStrictEqual(await optionPairs(page, `sel_H${row}`), [['', '装备'], ...catalogue.map((n) => [n, n])], slot);
    assert.deepStrictEqual(await optionPairs(page, `sel_I${row}`), loadAttrs, slot);
  }
  // Armour carries a hidden gold "赐福" switch whose label is named after its checkbox; weapons have none.
  const switches = await page.evaluate(() => ['bless_H4', 'bless_H5', 'bless_H6', 'bless_H7', 'bless_H8', 'bless_H9'].map((id) => {
    const label = document.getElementById('lbl_' + id);
    const box = document.getElementById(id);
    return label && box ? [label.contains(box), label.textContent, getComputedStyle(label).display] : null;
  }));
  assert.deepStrictEqual(switches, [[true, '赐福', 'none'], [true, '赐福', 'none'], [true, '赐福', 'none'],
    [true, '赐福', 'none'], null, null]);
  assert.strictEqual(await textOf(page, 'total-tier'), '0');
  assert.strictEqual(await textOf(page, 'def-tier'), '0');
}));

test('a type change replays the item list highlight; an item that sets the type leaves the list unfiltered', () => withPage(async (page) => {
  // The old class value of each class change of the item select during one type change, then its class.
  const classChanges = (type) => page.evaluate((t) => {
    const sel = document.getElementById('sel_H9');
    const typeSel = document.getElementById('sel_G9');
    const observer = new MutationObserver(() => {});
    observer.observe(sel, { attributes: true, attributeFilter: ['class'], attributeOldValue: true });
    typeSel.value = t;
    typeSel.dispatchEvent(new Event('change', { bubbles: true }));
    const records = observer.takeRecords();
    observer.disconnect();
    return records.map((r) => r.oldValue || '').concat([sel.className]);
  }, type);
  assert.deepStrictEqual(await classChanges('魔导副'), ['', 'flash-once']);
  // Already flashed: the class is taken off and put back, so the 0.4 s glow runs again.
  assert.deepStrictEqual(await classChanges('召唤副'), ['flash-once', '', 'flash-once']);

  const full = (await optionValues(page, 'sel_H5')).length;
  await choose(page, 'sel_H5', '断浪胸甲');
  assert.strictEqual(await selectedValue(page, 'sel_G5'), '骑士胸');
  assert.strictEqual((await optionValues(page, 'sel_H5')).length, full);
  assert.strictEqual(await cell(page, '0_H5'), '断浪胸甲');
}));

test('an item chosen with no type fills in the type, limits the attributes to its tier and offers the blessing', () => withPage(async (page) => {
  await choose(page, 'sel_H4', '毁灭头盔');
  assert.strictEqual(await selectedValue(page, 'sel_G4'), '骑士头');
  assert.strictEqual(await cell(page, '0_G4'), '骑士头');
  assert.strictEqual(await cell(page, '0_H4'), '毁灭头盔');
  assert.deepStrictEqual(await optionValues(page, 'sel_I4'), ['', '无', ...levels('抗性', 4, 8), ...levels('护甲', 4, 8)]);
  assert.strictEqual((await optionPairs(page, 'sel_I4'))[0][1], '属性');
  assert.strictEqual(await isShown(page, 'lbl_bless_H4'), true);

  const defenceOff = await cell(page, '0_C8');
  await page.check('#bless_H4');
  assert.deepStrictEqual(await blessCells(page), [0, 0, 0, 0, 4, 4]);
  // The blessing reaches the attributes at once: 物理防御 gains exactly the blessed armour.
  assert.strictEqual(await cell(page, '0_C8'), defenceOff + 4);
  await waitForCardText(page, '0_C8', defenceOff + 4);

  await choose(page, 'sel_H4', '断浪头盔');
  assert.strictEqual(await page.isChecked('#bless_H4'), true);
  assert.deepStrictEqual(await blessCells(page), [0, 0, 0, 0, 5, 5]);

  await choose(page, 'sel_H4', '亚玟头盔');
  assert.strictEqual(await isShown(page, 'lbl_bless_H4'), false);
  assert.strictEqual(await page.evaluate(() => document.getElementById('bless_H4').checked), false);
  assert.deepStrictEqual(await blessCells(page), [0, 0, 0, 0, 0, 0]);
  assert.deepStrictEqual(await page.evaluate(() => Object.keys(blessedSlots).filter((k) => blessedSlots[k])), []);
}));

test('two blessed tier-8 "射手" pieces add their ranged attack, armour and resistance', () => withPage(async (page) => {
  await choose(page, 'sel_H4', '逆流头饰');
  await choose(page, 'sel_H5', '逆流护胸');
  await page.check('#bless_H4');
  await page.check('#bless_H5');
  assert.deepStrictEqual(await blessCells(page), [0, 0, 6, 0, 6, 2]);
  await page.uncheck('#bless_H4');
  assert.deepStrictEqual(await blessCells(page), [0, 0, 3, 0, 3, 1]);
}));

// Weapon lists: the legendary's innate enchantment is chosen and the list follows type and tier.
const WEAPON_CASES = [
  { slot: 8, item: '传说之剑Ⅴ阶', type: '剑盾主', attr: '锋利Ⅶ', list: levels('锋利', 5, 9) },
  { slot: 9, item: '传说火铳Ⅳ阶', type: '猎魔副', attr: '力量Ⅵ',
    list: [...levels('力量', 3, 6), ...levels('抗性', 3, 6), ...levels('护甲', 3, 6), '耐久Ⅲ'] },
  { slot: 9, item: '卓尔火铳', type: '猎魔副', attr: '',
    list: [...levels('力量', 4, 7), ...levels('抗性', 4, 7), ...levels('护甲', 4, 7)] },
  { slot: 8, item: '能量法杖', type: '魔导主', attr: '',
    list: [...levels('魔咒', 1, 4), ...levels('抗性', 1, 4), ...levels('护甲', 1, 4), ...levels('耐久', 1, 3)] },
  { slot: 8, item: '传说镰刀Ⅳ阶', type: '召唤主', attr: '灵攻Ⅵ',
    list: [...levels('魔咒', 3, 6), ...levels('灵攻', 3, 6), ...levels('抗性', 3, 6), ...levels('护甲', 3, 6), '耐久Ⅲ'] },
];
for (const c of WEAPON_CASES) {
  test(`"${c.item}" sets type ${c.type}, attribute "${c.attr}" and offers its tier's list`, () => withPage(async (page) => {
    await choose(page, `sel_H${c.slot}`, c.item);
    assert.strictEqual(await selectedValue(page, `sel_G${c.slot}`), c.type);
    assert.strictEqual(await cell(page, `0_G${c.slot}`), c.type);
    assert.strictEqual(await selectedValue(page, `sel_I${c.slot}`), c.attr);
    assert.strictEqual(await cell(page, `0_I${c.slot}`), c.attr);
    assert.deepStrictEqual(await optionValues(page, `sel_I${c.slot}`), ['', ...c.list]);
  }));
}

test('the level-Ⅹ enchantment of a "Ⅵ阶" off hand is stored and shown in its select', () => withPage(async (page) => {
  await choose(page, 'sel_H9', '传说之盾Ⅵ阶');
  assert.strictEqual(await cell(page, '0_I9'), '锋利Ⅹ');
  assert.strictEqual(await selectedValue(page, 'sel_I9'), '锋利Ⅹ');
  // Another item drops the extra option again with the rebuilt list.
  await choose(page, 'sel_H9', '断浪壁垒');
  assert.ok(!(await optionValues(page, 'sel_I9')).includes('锋利Ⅹ'));
  assert.strictEqual(await cell(page, '0_I9'), '');
}));

test('the main-hand type "射手主" lists its six bows, not "射手" armour', () => withPage(async (page) => {
  await choose(page, 'sel_G8', '射手主');
  assert.deepStrictEqual(await optionPairs(page, 'sel_H8'), [['', '装备'], ['传说之弓Ⅲ阶', '传说之弓Ⅲ阶'],
    ['传说之弓Ⅳ阶', '传说之弓Ⅳ阶'], ['卓尔猎弓', '卓尔猎弓'], ['吞噬猎弓', '吞噬猎弓'], ['逆流长弓', '逆流长弓'],
    ['传说之弓Ⅴ阶', '传说之弓Ⅴ阶']]);
  assert.strictEqual(await cell(page, '0_G8'), '射手主');
}));

test('an armour type limits the item list to its class and empties the item cell', () => withPage(async (page) => {
  await choose(page, 'sel_H6', '断浪腿甲');
  await page.check('#bless_H6');
  await choose(page, 'sel_G6', '法师裤');
  assert.deepStrictEqual(await optionValues(page, 'sel_H6'),
    ['', '能量长裤', '堕落天使长裤', '黑暗信使长裤', '神圣信念长裤', '艾达长裤', '轮回长裤', '唤潮长裤']);
  assert.strictEqual(await cell(page, '0_H6'), undefined, 'emptied as a fresh page has it');
  assert.strictEqual(await isShown(page, 'lbl_bless_H6'), false);
  assert.deepStrictEqual(await blessCells(page), [0, 0, 0, 0, 0, 0]);
  assert.deepStrictEqual(await optionValues(page, 'sel_I6'),
    ['', '无', ...levels('抗性', 1, 9), ...levels('护甲', 1, 9), ...levels('灵咒', 1, 5)]);
}));

test('setting the type back to "种类" lists every item of the slot and drops the item from the calculation', () => withPage(async (page) => {
  await choose(page, 'sel_H7', '毁灭战靴');
  await page.check('#bless_H7');
  assert.strictEqual(await textOf(page, 'total-tier'), '7');
  await choose(page, 'sel_G7', '');
  assert.strictEqual(await cell(page, '0_G7'), undefined, 'emptied as a fresh page has it');
  assert.strictEqual(await cell(page, '0_H7'), undefined);
  assert.strictEqual(await selectedValue(page, 'sel_H7'), '');
  assert.strictEqual((await optionValues(page, 'sel_H7')).length, 22);
  assert.strictEqual(await isShown(page, 'lbl_bless_H7'), false);
  assert.deepStrictEqual(await blessCells(page), [0, 0, 0, 0, 0, 0]);
  assert.strictEqual(await textOf(page, 'total-tier'), '0');
}));

test('an item name longer than 20 characters is shown cut with "..." while its value keeps the whole name', () => withPage(async (page) => {
  // Two "骑士" helmets named with exactly 20 and 21 characters, appended to the catalogue.
  const [twenty, twentyOne] = await page.evaluate(() => {
    const names = ['盔'.repeat(20), '甲'.repeat(21)];
    for (const name of names) {
      EQUIPMENT[name] = { slot: '头盔', class: '骑士', tier: 't7', stats: { armor: 1, resistance: 1 } };
      EQUIP_BY_SLOT['头盔'].push(name);
    }
    return names;
  });
  await choose(page, 'sel_G4', '骑士头');
  assert.deepStrictEqual((await optionPairs(page, 'sel_H4')).slice(-2), [[twenty, twenty], [twentyOne, '甲'.repeat(20) + '...']]);
  await choose(page, 'sel_H4', twentyOne);
  assert.strictEqual(await cell(page, '0_H4'), twentyOne);
}));

test('re-choosing the same item keeps its attribute, another item empties it', () => withPage(async (page) => {
  await choose(page, 'sel_H5', '毁灭胸甲');
  await choose(page, 'sel_I5', '护甲Ⅵ');
  await choose(page, 'sel_H5', '');
  assert.strictEqual(await cell(page, '0_I5'), '护甲Ⅵ');
  await choose(page, 'sel_H5', '毁灭胸甲');
  assert.strictEqual(await selectedValue(page, 'sel_I5'), '护甲Ⅵ');
  assert.strictEqual(await cell(page, '0_I5'), '护甲Ⅵ');
  await choose(page, 'sel_H5', '断浪胸甲');
  assert.strictEqual(await selectedValue(page, 'sel_I5'), '');
  assert.strictEqual(await cell(page, '0_I5'), '');
}));

// The floating select sends a change for the type the slot already shows when it is picked again.
test('choosing the type a slot already shows again keeps its item, attribute and blessing', () => withPage(async (page) => {
  for (const [row, item] of [[4, '唤潮兜帽'], [5, '毁灭胸甲'], [6, '断浪腿甲'], [7, '毁灭战靴']]) {
    await choose(page, `sel_H${row}`, item);
    await choose(page, `sel_I${row}`, (await optionValues(page, `sel_I${row}`))[2]);
    await page.check(`#bless_H${row}`);
    const before = await page.evaluate((r) => ['G', 'H', 'I'].map((c) => reg.get(`0_${c}${r}`)).concat([!!blessedSlots[`0_H${r}`]]), row);
    const bonuses = await blessCells(page);
    await choose(page, `sel_G${row}`, before[0]);
    await page.waitForTimeout(120); // past the input batch
    const after = await page.evaluate((r) => ['G', 'H', 'I'].map((c) => reg.get(`0_${c}${r}`)).concat([!!blessedSlots[`0_H${r}`]]), row);
    assert.deepStrictEqual(after, before, `row ${row}`);
    assert.strictEqual(before[1], item);
    assert.strictEqual(await selectedValue(page, `sel_H${row}`), item, `row ${row}: the item select`);
    assert.deepStrictEqual(await blessCells(page), bonuses, `row ${row}: the blessing bonuses`);
  }
}));

test('"灵咒" levels are offered relative to the tier and stored absolute', () => withPage(async (page) => {
  await choose(page, 'sel_H4', '唤潮兜帽');
  assert.deepStrictEqual(await optionValues(page, 'sel_I4'),
    ['', '无', ...levels('抗性', 5, 9), ...levels('护甲', 5, 9), ...levels('灵咒', 1, 5)]);
  await choose(page, 'sel_I4', '灵咒Ⅲ');
  assert.strictEqual(await cell(page, '0_I4'), '灵咒Ⅷ');
  assert.strictEqual(await selectedValue(page, 'sel_I4'), '灵咒Ⅲ');
  // The same item again shows the relative level it was given and keeps the stored one.
  await choose(page, 'sel_H4', '');
  await choose(page, 'sel_H4', '唤潮兜帽');
  assert.strictEqual(await selectedValue(page, 'sel_I4'), '灵咒Ⅲ');
  assert.strictEqual(await cell(page, '0_I4'), '灵咒Ⅷ');

  await choose(page, 'sel_H4', '黑暗信使兜帽');
  assert.deepStrictEqual(await optionValues(page, 'sel_I4'), ['', '无', ...levels('抗性', 2, 5), ...levels('护甲', 2, 5),
    ...levels('灵咒', 1, 5), ...levels('灵攻', 1, 5)]);
}));

test('the tier badges add the six items, the defence badge without the main hand', () => withPage(async (page) => {
  await choose(page, 'sel_H4', '断浪头盔');
  await choose(page, 'sel_H8', '传说刺剑Ⅴ阶');
  assert.strictEqual(await textOf(page, 'total-tier'), '16');
  assert.strictEqual(await textOf(page, 'def-tier'), '8');
  await choose(page, 'sel_H9', '艾达宝典');
  assert.strictEqual(await textOf(page, 'total-tier'), '22');
  assert.strictEqual(await textOf(page, 'def-tier'), '14');
}));

test('an item choice reaches the attribute cards after the recalculation', () => withPage(async (page) => {
  const before = await cell(page, '0_C8');
  await choose(page, 'sel_H5', '断浪胸甲');
  // The batch recomputes 50 ms after the change, then the card counts up to the new value.
  await page.waitForFunction((old) => reg.get('0_C8') !== old
    && document.getElementById('val-0_C8').textContent === Math.round(reg.get('0_C8')).toLocaleString(), before);
  assert.ok(await cell(page, '0_C8') >= before + 76, 'the chest armour of 76 is counted');
}));

test('clearing the panel empties every cell and leaves "属性" alone in each attribute list', () => withPage(async (page) => {
  await choose(page, 'sel_H4', '毁灭头盔');
  await page.check('#bless_H4');
  await choose(page, 'sel_G8', '魔导主');
  await choose(page, 'sel_H8', '唤潮法杖');
  await choose(page, 'sel_I8', '魔咒Ⅸ');
  await choose(page, 'sel_H10', '生命Ⅲ');
  await choose(page, 'sel_K4', '神转盾');
  await choose(page, 'sel_K14', '刺击');
  await page.click('fieldset:has(#equipment-row) legend button');
  for (const row of [4, 5, 6, 7, 8, 9]) {
    assert.deepStrictEqual(await optionPairs(page, `sel_I${row}`), [['', '属性']]);
    // Type and item never written, the enchantment at its start value, as on a fresh page.
    assert.deepStrictEqual([await cell(page, `0_G${row}`), await cell(page, `0_H${row}`), await cell(page, `0_I${row}`)], [undefined, undefined, '']);
    assert.strictEqual(await selectedValue(page, `sel_G${row}`), '');
  }
  assert.strictEqual((await optionValues(page, 'sel_H4')).length, 22);
  assert.strictEqual((await optionValues(page, 'sel_H8')).length, 60);
  assert.strictEqual((await optionValues(page, 'sel_H9')).length, 65);
  // The ring attributes at their start value "", the others never written, as on a fresh page.
  for (const id of ['0_H10', '0_H11']) assert.strictEqual(await cell(page, id), '', id);
  for (const id of ['0_K4', '0_K14', '0_K15', '0_K16']) assert.strictEqual(await cell(page, id), undefined, id);
  assert.strictEqual(await selectedValue(page, 'sel_K14'), '');
  assert.deepStrictEqual(await blessCells(page), [0, 0, 0, 0, 0, 0]);
  assert.strictEqual(await isShown(page, 'lbl_bless_H4'), false);
  assert.strictEqual(await textOf(page, 'total-tier'), '0');
  assert.strictEqual(await textOf(page, 'def-tier'), '0');
}));

test('the ring and extra selects offer their lists in order', () => withPage(async (page) => {
  assert.deepStrictEqual(await optionPairs(page, 'sel_H10'), [['', '生命/抗性/护甲'],
    ...[...levels('生命', 1, 5), ...levels('抗性', 4, 8), ...levels('护甲', 4, 8)].map((v) => [v, v])]);
  assert.deepStrictEqual(await optionPairs(page, 'sel_H11'), [['', '力量/锋利/魔咒/灵攻'],
    ...[...levels('锋利', 4, 8), ...levels('力量', 4, 8), ...levels('魔咒', 4, 8), ...levels('灵攻', 4, 8)].map((v) => [v, v])]);
  assert.deepStrictEqual(await optionPairs(page, 'sel_K4'),
    [['', '请选择'], ['盾墙1', '盾墙1'], ['盾墙2', '盾墙2'], ['盾墙3', '盾墙3'], ['神转盾', '神转盾']]);
  assert.deepStrictEqual(await optionValues(page, 'sel_K14'), ['', '刺击', '快速装弹', '护甲扩充', ...levels('锋刃', 1, 3),
    ...levels('凶星落陷', 1, 3), ...levels('灾星落陷', 1, 3), ...levels('祸星落陷', 1, 3), ...levels('吉星庙旺', 1, 3),
    ...levels('福星庙旺', 1, 3), ...levels('耀星庙旺', 1, 3)]);
  assert.deepStrictEqual(await optionValues(page, 'sel_K15'), ['', '刺击', '火力压制', '以牙还牙', ...levels('瞄准', 1, 3),
    ...levels('镇守', 1, 3), '天穹祝福', '黄道释放']);
  assert.deepStrictEqual(await optionValues(page, 'sel_K16'), ['', '召唤1', '召唤2', '召唤3']);
  const captions = await page.evaluate(() => Array.from(document.querySelectorAll('#equipment-row > .input-group > label:first-child'), (l) => l.textContent));
  assert.deepStrictEqual(captions, ['头', '胸', '裤', '鞋', '主手', '副手', '戒指', '盾墙', '新职业主手', '新职业副手', '镰普攻魔灵']);
  await choose(page, 'sel_H11', '灵攻Ⅴ');
  assert.strictEqual(await cell(page, '0_H11'), '灵攻Ⅴ');
  // Filling the ring group again keeps one select per cell, still bound to it.
  const before = await optionPairs(page, 'sel_H10');
  await page.evaluate(() => populateRingAttrDropdowns());
  assert.strictEqual(await page.locator('#sel_H10').count(), 1);
  assert.deepStrictEqual(await optionPairs(page, 'sel_H10'), before);
  await choose(page, 'sel_H10', '护甲Ⅷ');
  assert.strictEqual(await cell(page, '0_H10'), '护甲Ⅷ');
}));
