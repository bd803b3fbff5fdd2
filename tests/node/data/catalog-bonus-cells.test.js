// The pet and blessing bonus cells computed from a build's lists and cells alone, as any build
// (the live one, a preset, a what-if) gets them.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { loadPage } = require('../../helpers/page-context');

const page = loadPage({ blocks: ['boss-data', 'pet-data'] });
const plain = (v) => JSON.parse(JSON.stringify(v));
const cellMap = (pairs) => Object.fromEntries(plain(pairs));
const nonZero = (pairs) => Object.fromEntries(plain(pairs).filter(([, v]) => v !== 0));
const petNamesOf = (tier, variant) => page.PET_COMPENDIUM[tier].filter((p) => (p.variant || 1) === variant).map((p) => p.name);

test('the pet cells follow the selection: one pet per stat and tier, collections by counted variant', () => {
  const cases = [
    [[], {}],
    [['小水灵'], { '0_PET_RESISTANCE': 3 }],
    [['名将虎', '大师虎'], { '0_PET_MAGIC_DMG_REDUCE': 2 }],
    [['小火狐', '小火烈鸟'], { '0_PET_MAGIC_DMG_REDUCE': 1 }],
    [['不在图鉴里的宠物', '小水灵', '小水灵'], { '0_PET_RESISTANCE': 3 }],
    [petNamesOf('初级', 1), { '0_PET_COLL_ALL_DMG': 1 }],
    [petNamesOf('高级', 2), { '0_PET_COLL_MELEE_ATK_PCT': 1, '0_PET_COLL_MAGIC_ATK_PCT': 2.01 }],
  ];
  for (const [names, expected] of cases) {
    const cells = page.petBonusCellValues(names);
    assert.deepStrictEqual(plain(cells).map(([id]) => id), plain(page.PET_BONUS_CELLS).map(([id]) => id), 'all fourteen, in order');
    const collections = Object.fromEntries(Object.entries(nonZero(cells)).filter(([id]) => id.startsWith('0_PET_COLL_')));
    const expectedCollections = Object.fromEntries(Object.entries(expected).filter(([id]) => id.startsWith('0_PET_COLL_')));
    assert.deepStrictEqual(collections, expectedCollections, names.join());
    for (const [id, value] of Object.entries(expected)) assert.strictEqual(cellMap(cells)[id], value, `${names.join()} ${id}`);
  }
  // The order of the names does not matter: within a tier the compendium's order decides.
  assert.deepStrictEqual(plain(page.petBonusCellValues(['小火烈鸟', '小火狐'])), plain(page.petBonusCellValues(['小火狐', '小火烈鸟'])));
});

test('the blessing cells follow the blessed slots and the item and type cells they read', () => {
  const build = (cells) => (id) => cells[id];
  const ranger = { '0_G4': '射手头', '0_H4': '逆流头饰', '0_G5': '射手胸', '0_H5': '逆流护胸' };
  const cases = [
    [['0_H4', '0_H5'], ranger, { '0_BLESS_RANGED_ATK': 6, '0_BLESS_ARMOR': 6, '0_BLESS_RESISTANCE': 2 }],
    [['0_H4'], ranger, { '0_BLESS_RANGED_ATK': 3, '0_BLESS_ARMOR': 3, '0_BLESS_RESISTANCE': 1 }],
    [['0_H4', '0_H4'], ranger, { '0_BLESS_RANGED_ATK': 3, '0_BLESS_ARMOR': 3, '0_BLESS_RESISTANCE': 1 }],
    [['0_H4'], { '0_G4': '骑士头', '0_H4': '毁灭头盔' }, { '0_BLESS_ARMOR': 4, '0_BLESS_RESISTANCE': 4 }],
    [['0_H4'], { '0_G4': '', '0_H4': '毁灭头盔' }, {}],
    [['0_H4'], { '0_G4': '骑士头', '0_H4': '亚玟头盔' }, {}],
    [['0_H8', 'constructor', '0_H6'], { '0_G8': '剑盾主', '0_H8': '传说之剑Ⅴ阶' }, {}],
  ];
  for (const [blessed, cells, expected] of cases) {
    const pairs = page.blessingBonusCellValues(blessed, build(cells));
    assert.deepStrictEqual(plain(pairs).map(([id]) => id), plain(page.BLESSING_BONUS_CELLS).map(([id]) => id));
    assert.deepStrictEqual(nonZero(pairs), expected, `${blessed.join()} ${JSON.stringify(cells)}`);
  }
});

test('the blessing cells read exactly the item and type cells of the four armour slots', () => {
  const read = ['0_G4', '0_G5', '0_G6', '0_G7', '0_H4', '0_H5', '0_H6', '0_H7'];
  for (const id of read) assert.strictEqual(page.blessingReadsCell(id), true, id);
  for (const id of ['0_G8', '0_H8', '0_H9', '0_I4', '0_H10', 'constructor']) assert.strictEqual(page.blessingReadsCell(id), false, id);
});
