// The pet compendium and collections, and the boss tables the catalogue ships to the workbook
// (attack table and the six cuts of the boss-skill block).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { loadPage } = require('../../helpers/page-context');
const { catalogLookupTables } = require('../../../tools/data/catalog');

const page = loadPage({ blocks: ['boss-data', 'pet-data'] });
const tables = catalogLookupTables();
const plain = (v) => JSON.parse(JSON.stringify(v));
const allPets = () => page.PET_TIERS.flatMap((t) => Array.from(page.PET_COMPENDIUM[t]).map((p) => ({ tier: t, ...plain(p) })));

test('pet names are unique across the whole compendium', () => {
  const names = allPets().map((p) => p.name);
  assert.strictEqual(new Set(names).size, 57);
  assert.ok(names.includes('暴暴龙') && names.includes('暴暴龙战士'));
});

test('初级 pets carry no variant; the trailing 高级 and 珍稀 pets are variant 1 of a repeated element', () => {
  for (const p of page.PET_COMPENDIUM['初级']) assert.strictEqual('variant' in p, false, p.name);
  const trailing = page.PET_COMPENDIUM['珍稀'].slice(20).map((p) => [p.name, p.element, p.variant]);
  assert.deepStrictEqual(plain(trailing), [['名将虎', '火', 1], ['大师虎', '火', 1], ['王者虎', '火', 1], ['暴暴龙战士', '暗', 1], ['奶龙骑士', '光', 1]]);
  assert.deepStrictEqual(plain(page.PET_COMPENDIUM['高级'].slice(20).map((p) => [p.name, p.element, p.variant])), [['暴暴龙', '暗', 1], ['奶龙', '光', 1]]);
  assert.strictEqual(page.PET_COMPENDIUM['高级'][10].name, '小火烈鸟');
  assert.strictEqual(page.PET_COMPENDIUM['高级'][10].variant, 2);
});

test('the element fixes the bonus and the tier its amount', () => {
  const byName = Object.fromEntries(allPets().map((p) => [p.name, [p.stat, p.value]]));
  const cases = [['小水灵', 'resistance', 3], ['小光灵', 'hp', 1], ['小火狐', 'magicDmgReduce', 1], ['名将虎', 'magicDmgReduce', 2],
    ['小石猪', 'armor', 5], ['小光狮', 'hp', 3], ['小毒蛾', 'physDmgDealt', 2], ['奶龙骑士', 'hp', 3], ['小电蛇', 'meleeAtk', 5]];
  for (const [name, stat, value] of cases) assert.deepStrictEqual(byName[name], [stat, value], name);
});

test('elements and tiers stand in grid order with their icons', () => {
  assert.deepStrictEqual(Array.from(page.PET_TIERS), ['初级', '高级', '珍稀']);
  assert.deepStrictEqual(Array.from(page.PET_ELEMENTS, (e) => e.icon.codePointAt(0).toString(16).toUpperCase()),
    ['1F525', '1F4A7', '26A1', '2744', '1F33F', '1FAA8', '1F4A8', '2620', '1F31A', '2728']);
  assert.ok(page.PET_ELEMENTS.every((e) => e.label === e.key && [...e.icon].length === 1));
});

test('collections list their tier, variant, count and bonuses in display order', () => {
  assert.deepStrictEqual(plain(page.COLLECTION_BONUSES), [
    { name: '普通收藏', reqTier: '初级', reqVariant: null, reqCount: 10, bonuses: [{ stat: 'allDmgDealt', value: 1 }] },
    { name: '中级收藏', reqTier: '高级', reqVariant: 1, reqCount: 10, bonuses: [{ stat: 'meleeAtkPct', value: 1.5 }, { stat: 'magicAtkPct', value: 3.0225 }] },
    { name: '中级收藏Ⅱ', reqTier: '高级', reqVariant: 2, reqCount: 10, bonuses: [{ stat: 'meleeAtkPct', value: 1 }, { stat: 'magicAtkPct', value: 2.01 }] },
    { name: '高级收藏', reqTier: '珍稀', reqVariant: 1, reqCount: 10, bonuses: [{ stat: 'critDmg', value: 10 }] },
    { name: '高级收藏Ⅱ', reqTier: '珍稀', reqVariant: 2, reqCount: 10, bonuses: [{ stat: 'critDmg', value: 7 }] },
  ]);
  assert.strictEqual(page.COLLECTION_BONUSES[2].name.codePointAt(4), 0x2161);
});

test('the attack table keys its two first "请选择BOSS" rows at 57 (no attack) and 61 (attack 0)', () => {
  const rows = tables['数据代码_A55:B100'].rows;
  assert.deepStrictEqual(rows[55], { B: '攻击力' });
  assert.deepStrictEqual(rows[57], { A: '请选择BOSS' });
  assert.deepStrictEqual(rows[61], { A: '请选择BOSS', B: '0' });
  assert.deepStrictEqual(rows[58], { A: '女武神', B: '165' });
  assert.deepStrictEqual(Object.values(rows).find((r) => r.A === '小怪热浪在穿透6'), { A: '小怪热浪在穿透6' });
  assert.deepStrictEqual(Object.values(rows).find((r) => r.A === '机甲城堡'), { A: '机甲城堡', B: '1050' });
});

test('the six skill tables are cuts of one block to their last row and column', () => {
  const find = (key, name) => Object.values(tables[key].rows).find((r) => r.B === name);
  assert.deepStrictEqual(find('数据代码_B107:G331', '武神普通攻击'), { B: '武神普通攻击', C: '1', F: '1', G: '0' });
  assert.deepStrictEqual(find('数据代码_B107:E504', '武神普通攻击'), { B: '武神普通攻击', C: '1' });
  assert.deepStrictEqual(find('数据代码_B107:F288', '斯尔克_理智_多重蝙蝠'), { B: '斯尔克_理智_多重蝙蝠', D: '1', F: '2' });
  assert.deepStrictEqual(find('数据代码_B107:G331', '斯尔克_疯狂_腐化横扫'), { B: '斯尔克_疯狂_腐化横扫', C: '3', E: '0.15', F: '1', G: '0' });
  assert.deepStrictEqual(find('数据代码_B107:E504', '巫婆_灭团AOE'), { B: '巫婆_灭团AOE', D: '3', E: '1' });
  // From 春天女神 (row 291) on, no melee/ranged flag; after row 331 no bullet flag.
  assert.strictEqual(tables['数据代码_B107:E504'].rows[291].B, '春天女神');
  assert.strictEqual(find('数据代码_B107:F288', '法师巨人普攻'), undefined);
  assert.ok(find('数据代码_B107:F288', '古尔薇格_冰_冰爆_AOE伤害').F);
  assert.ok(find('数据代码_B107:G331', '矮人首领_骑乘状态_普通攻击'));
  assert.strictEqual(find('数据代码_B107:G331', '地雷_强制引爆'), undefined);
  assert.strictEqual(find('数据代码_B107:G331', '兽人首领_攻击1_1'), undefined);
  assert.ok(find('数据代码_B107:E340', '兽人首领_攻击1_1'));
  assert.strictEqual(find('数据代码_B107:E340', '兽人首领_岩柱_大AOE'), undefined);
  assert.ok(find('数据代码_B107:E350', '兽人首领_裂地波熔岩_AOE'));
  assert.ok(find('数据代码_B107:E502', '占星_追踪魔法球AOE'));
  assert.deepStrictEqual(tables['数据代码_B107:E502'], tables['数据代码_B107:E504']);
});

test('every skill of BOSS_SKILLS is a key of the full skill table', () => {
  const keys = new Set(Object.values(tables['数据代码_B107:E504'].rows).map((r) => r.B));
  for (const [boss, skills] of Object.entries(page.BOSS_SKILLS)) for (const s of skills) assert.ok(keys.has(s), `${boss}: ${s}`);
});
