// The equipment catalogue's helpers and its copy into the workbook's equipment lookup tables,
// run as the page's own data blocks over the shipped lookup tables.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { loadPage } = require('../../helpers/page-context');
const { catalogLookupTables } = require('../../../tools/data/catalog');

const shippedTables = catalogLookupTables();
const clone = (v) => JSON.parse(JSON.stringify(v));
// A page whose LOOKUP_TABLES holds the catalogue's shipped tables, optionally changed first.
function pageWithTables(change = () => {}) {
  const tables = clone(shippedTables);
  change(tables);
  return loadPage({ blocks: ['boss-data', 'pet-data'], globals: { LOOKUP_TABLES: tables } });
}
const page = pageWithTables();
const synced = pageWithTables();
synced.syncEquipmentToLookupTables();
const rows = (key) => clone(synced.LOOKUP_TABLES[key].rows);

test('tier numbers come from the catalogue, 0 for anything else', () => {
  const cases = [['传说刺剑Ⅴ阶', 8], ['能量法杖', 2], ['毁灭头盔', 7], ['', 0], ['不存在', 0], ['toString', 0], [undefined, 0], [null, 0]];
  for (const [name, n] of cases) assert.strictEqual(page.getEquipTierNum(name), n, String(name));
  assert.strictEqual(page.getEquipTier('卓尔便鞋'), 't6');
  assert.strictEqual(page.getEquipTier('不存在'), null);
  assert.strictEqual(page.getBlessTier('断浪头盔'), 't8');
  assert.strictEqual(page.getBlessTier(''), null);
});

test('class, weapon type and type label answer only for the kind of item they describe', () => {
  assert.strictEqual(page.getEquipTypeLabel('卓尔便鞋', '鞋子'), '射手鞋');
  assert.strictEqual(page.getEquipTypeLabel('毁灭头盔', '头盔'), '骑士头');
  assert.strictEqual(page.getEquipTypeLabel('唤潮法袍', '胸甲'), '法师胸');
  assert.strictEqual(page.getEquipTypeLabel('断浪短剑', '主手'), null);
  assert.strictEqual(page.getEquipTypeLabel('传说之盾Ⅵ阶', '副手'), null);
  assert.strictEqual(page.getEquipTypeLabel('不存在', '头盔'), null);
  assert.strictEqual(page.getArmorClass('能量软鞋'), '法师');
  assert.strictEqual(page.getArmorClass('逆流长弓'), null);
  assert.strictEqual(page.getWeaponTypeForName('逆流长弓'), '射手主');
  assert.strictEqual(page.getWeaponTypeForName('传说火铳Ⅳ阶'), '猎魔副');
  assert.strictEqual(page.getWeaponTypeForName('骑士头盔'), null);
  assert.strictEqual(page.getWeaponTypeForName('不存在'), null);
});

test('names differing in one character are distinct exact keys', () => {
  assert.strictEqual(page.getWeaponTypeForName('魂珠意志长剑'), '剑盾主');
  assert.strictEqual(page.getWeaponTypeForName('魂铸意志龙枪'), '龙骑主');
  assert.strictEqual(page.getEquipTier('魂铸意志长剑'), null);
  assert.strictEqual(page.getEquipTier(' 断浪短剑'), null);
});

test('Roman numerals convert one Unicode numeral character and nothing else', () => {
  const cases = [['Ⅰ', 1], ['Ⅴ', 5], ['Ⅸ', 9], ['Ⅹ', 10], ['X', 0], ['V', 0], ['', 0], ['ⅠⅠ', 0], ['Ⅺ', 0], [undefined, 0], [5, 0]];
  for (const [text, n] of cases) assert.strictEqual(page.romanToNum(text), n, String(text));
});

test('the indexes list names in catalogue order by slot, armour class and tier', () => {
  const bySlot = page.EQUIP_BY_SLOT;
  assert.deepStrictEqual(Object.keys(bySlot), ['头盔', '胸甲', '裤子', '鞋子', '主手', '副手']);
  assert.deepStrictEqual(Object.values(bySlot).map((l) => l.length), [21, 21, 21, 21, 59, 64]);
  assert.deepStrictEqual(Array.from(bySlot['头盔'].slice(0, 4)), ['骑士头盔', '狩猎头饰', '能量兜帽', '圣殿骑士头盔']);
  assert.deepStrictEqual(Object.keys(page.EQUIP_BY_CLASS), ['骑士', '射手', '法师']);
  assert.deepStrictEqual(Object.values(page.EQUIP_BY_CLASS).map((l) => l.length), [28, 28, 28]);
  assert.deepStrictEqual(Object.keys(page.EQUIP_BY_TIER), ['t2', 't3', 't4', 't5', 't6', 't7', 't8']);
  assert.strictEqual(page.EQUIP_BY_TIER.t2.at(-1), '能量法杖');
  assert.strictEqual(Object.keys(page.EQUIPMENT).at(-1), '传说火铳Ⅴ阶');
});

test('the copy lays the catalogue out in the workbook rows the formulas look in', () => {
  assert.deepStrictEqual(rows('数据代码_AL53:AS114')[61], { AL: '狩猎头饰', AM: '5', AN: '2', AO: '2', AP: '0', AQ: '5', AR: '0', AS: '4' });
  assert.deepStrictEqual(rows('数据代码_AL53:AS114')[140], { AL: '唤潮软鞋', AM: '7', AN: '19', AO: '8', AP: '0', AQ: '0', AR: '32', AS: '40' });
  assert.strictEqual(rows('数据代码_AL53:AS114')[54].AL, '骑士头盔');
  assert.strictEqual(rows('数据代码_AL53:AS114')[97].AL, '请选择');
  assert.deepStrictEqual(rows('数据代码_U2:Z61')[3], { U: '能量法杖', V: '0', W: '0', X: '0', Y: '0', Z: '13' });
  assert.strictEqual(rows('数据代码_U2:Z61')[61].U, '传说刺剑Ⅴ阶');
  assert.deepStrictEqual(rows('数据代码_L2:S66')[66], { L: '传说火铳Ⅴ阶', M: '0', N: '0', O: '8', P: '0', Q: '97', R: '0', S: '0' });
  assert.deepStrictEqual(Object.keys(rows('数据代码_AL53:AS114')).length, 88);
});

test('each narrow table holds its source rows with only its own columns', () => {
  const helmets = rows('数据代码_AL53:AO66');
  assert.deepStrictEqual(Object.keys(helmets).map(Number), Array.from({ length: 22 }, (_, i) => 53 + i));
  assert.deepStrictEqual(helmets[61], { AL: '狩猎头饰', AM: '5', AN: '2', AO: '2' });
  assert.deepStrictEqual(rows('数据代码_AL101:AN114')[140], { AL: '唤潮软鞋', AM: '7', AN: '19' });
  assert.strictEqual(rows('数据代码_AL101:AN114')[118], undefined);
  assert.strictEqual(Object.keys(rows('数据代码_U2:W19')).length, 60);
  assert.deepStrictEqual(rows('数据代码_U2:W19')[61], { U: '传说刺剑Ⅴ阶', V: '0', W: '0' });
  assert.deepStrictEqual(rows('数据代码_L2:O66')[66], { L: '传说火铳Ⅴ阶', M: '0', N: '0', O: '8' });
  assert.strictEqual(Object.keys(rows('数据代码_L2:N61')).length, 65);
});

test('"请选择" heads every copied table and yields 0 for every stat', () => {
  const keys = ['数据代码_AL53:AS114', '数据代码_U2:Z61', '数据代码_L2:S66', '数据代码_AL53:AN66', '数据代码_AL69:AN82', '数据代码_AL85:AN98',
    '数据代码_AL101:AN114', '数据代码_AL53:AO66', '数据代码_AL69:AO82', '数据代码_AL85:AO98', '数据代码_AL101:AO114', '数据代码_U2:W19',
    '数据代码_L2:N61', '数据代码_L2:O66'];
  for (const key of keys) {
    const headers = Object.values(rows(key)).filter((r) => Object.values(r)[0] === '请选择');
    assert.ok(headers.length >= 1, key);
    for (const h of headers) assert.deepStrictEqual(Object.values(h).slice(1).filter((v) => v !== '0'), [], key);
  }
});

test('the two workbook-only weapon tables are left as shipped', () => {
  assert.deepStrictEqual(rows('数据代码_U2:AA61'), shippedTables['数据代码_U2:AA61'].rows);
  assert.deepStrictEqual(rows('数据代码_L2:S54'), shippedTables['数据代码_L2:S54'].rows);
  assert.strictEqual(rows('数据代码_U2:AA61')[3].AA, '24');
  assert.strictEqual(Object.values(rows('数据代码_U2:AA61')).find((r) => r.U === '断浪短剑').AA, '114');
});

test('running the copy again gives the same tables', () => {
  const before = clone(synced.LOOKUP_TABLES);
  synced.syncEquipmentToLookupTables();
  assert.deepStrictEqual(clone(synced.LOOKUP_TABLES), before);
});

test('a missing table is skipped, and so are the narrow tables copied from it', () => {
  const p = pageWithTables((t) => {
    delete t['数据代码_AL53:AS114'];
    delete t['数据代码_U2:W19'];
  });
  p.syncEquipmentToLookupTables();
  assert.deepStrictEqual(clone(p.LOOKUP_TABLES['数据代码_AL53:AN66']), shippedTables['数据代码_AL53:AN66']);
  assert.strictEqual(p.LOOKUP_TABLES['数据代码_U2:W19'], undefined);
  assert.strictEqual(clone(p.LOOKUP_TABLES['数据代码_U2:Z61']).rows[61].U, '传说刺剑Ⅴ阶');
});

test('blessings exist for tier-7 and tier-8 armour of every class and for no lower tier', () => {
  const blessingClass = { 骑士: '骑士', 射手: '游侠', 法师: '法师' };
  for (const name of Object.keys(page.EQUIPMENT)) {
    const cls = page.getArmorClass(name);
    if (!cls) continue;
    const tier = page.getBlessTier(name);
    const row = page.BLESSING_BONUSES[blessingClass[cls]][tier];
    assert.strictEqual(Boolean(row), tier === 't7' || tier === 't8', name);
  }
  assert.deepStrictEqual({ ...page.BLESSING_BONUSES['游侠'].t8 }, { rangedAtk: 3, armor: 3, resistance: 1 });
  assert.deepStrictEqual({ ...page.BLESSING_BONUSES['法师'].t7 }, { magicAtk: 2, armor: 1, resistance: 2 });
});

test('visible enchantment levels follow the tier', () => {
  assert.deepStrictEqual(Array.from(page.TIER_VISIBLE_LEVELS.t5), [3, 4, 5, 6]);
  assert.deepStrictEqual(Array.from(page.TIER_VISIBLE_LEVELS.t8), [5, 6, 7, 8, 9]);
  assert.deepStrictEqual(Array.from(page.TIER_VISIBLE_LEVELS.t1), [1, 2, 3, 4]);
});

test('the pet-data block starts with empty blessing and enchantment-tier selections', () => {
  assert.deepStrictEqual(Object.keys(page.blessedSlots), []);
  assert.deepStrictEqual(Object.keys(page.attrCellTierMap), []);
  assert.strictEqual(typeof page.blessedSlots, 'object');
});

test('through the engine, the copied tables give 0 for "请选择" and for nothing chosen, and the stats of an item', () => {
  const full = loadPage();
  const look = (key, value, col) => full.run(`safeLookup0(${JSON.stringify(key)}, ${JSON.stringify(value)}, ${col})`);
  const wide = [['数据代码_AL53:AS114', 8], ['数据代码_U2:Z61', 6], ['数据代码_L2:S66', 8], ['数据代码_AL69:AO82', 4], ['数据代码_U2:W19', 3], ['数据代码_L2:N61', 3]];
  for (const [key, width] of wide) {
    for (let col = 2; col <= width; col++) {
      assert.strictEqual(look(key, '请选择', col), 0, `${key} column ${col}`);
      assert.strictEqual(look(key, '', col), 0, `${key} column ${col} with nothing chosen`);
    }
  }
  assert.strictEqual(look('数据代码_AL53:AS114', '毁灭头盔', 2), 39);
  assert.strictEqual(look('数据代码_AL101:AO114', '唤潮软鞋', 4), 8);
  assert.strictEqual(look('数据代码_U2:Z61', '逆流长弓', 5), 97);
  assert.strictEqual(look('数据代码_L2:S66', '传说之盾Ⅵ阶', 8), 98);
  assert.strictEqual(look('数据代码_U2:AA61', '断浪短剑', 7), 114);
  assert.deepStrictEqual(full.__console.filter((r) => r[0] === 'warn'), []);
});
