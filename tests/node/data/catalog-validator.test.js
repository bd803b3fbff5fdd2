// The catalogue validator: the shipped catalogues pass, and each kind of broken invariant is
// reported by name (a copy of the real data is broken one fault at a time).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { catalogData, validateCatalogData, validateCatalog } = require('../../../tools/data/validate-catalog');

const shipped = catalogData();
const fresh = () => {
  const copy = JSON.parse(JSON.stringify({ ...shipped, model: undefined }));
  copy.model = shipped.model;
  return copy;
};

test('the shipped catalogues satisfy every invariant', () => {
  assert.deepStrictEqual(validateCatalog(), []);
});

test('the catalogue alone, without the workbook tables, passes too', () => {
  assert.deepStrictEqual(validateCatalog({ lookupTables: null }), []);
});

test('the attack levels are checked against the workbook level table', () => {
  const levels = { rows: { 73: { F: '穿透4' }, 74: { F: '穿透5' }, 75: { F: '穿透6' }, 76: { F: '穿透7' } } };
  const errors = validateCatalog({ lookupTables: { ...shipped.tables, '数据代码_F73:H77': levels } });
  assert.deepStrictEqual(errors, ['attack level "穿透8" is not a key of 数据代码_F73:H77']);
});

test('a catalogue table changed on its way into LOOKUP_TABLES is reported', () => {
  const merged = JSON.parse(JSON.stringify(shipped.tables));
  merged['数据代码_F73:H77'] = { rows: { 73: { F: '穿透4' }, 74: { F: '穿透5' }, 75: { F: '穿透6' }, 76: { F: '穿透7' }, 77: { F: '穿透8' } } };
  delete merged['数据代码_L2:S54'].rows[3];
  assert.deepStrictEqual(validateCatalog({ lookupTables: merged }), ['LOOKUP_TABLES 数据代码_L2:S54 differs from the catalogue\'s table']);
});

const FAULTS = [
  ['a boss without skills', (d) => delete d.BOSS_SKILLS['女武神'], /boss "女武神" has no skills/],
  ['the skill-less boss given skills', (d) => (d.BOSS_SKILLS['小怪热浪在穿透6'] = ['x']), /"小怪热浪在穿透6" must have no BOSS_SKILLS entry/],
  ['a skill name missing from the workbook block', (d) => (d.BOSS_SKILLS['狗'][3] = '加姆_扇形aoe冰'), /"加姆_扇形aoe冰" is not a key of 数据代码_B107:E504/],
  ['a boss without a numeric attack', (d) => delete d.tables['数据代码_A55:B100'].rows[58].B, /boss "女武神" has no numeric attack/],
  ['cuts that disagree', (d) => (d.tables['数据代码_B107:E340'].rows[109].C = '2'), /数据代码_B107:E340 and 数据代码_B107:E350 differ at row 109 column C/],
  ['a cut holding rows past its last row', (d) => (d.tables['数据代码_B107:F288'].rows[300] = { B: 'x' }), /数据代码_B107:F288 holds row 300/],
  ['a telling row changed', (d) => (d.tables['数据代码_B107:G331'].rows[118].E = '0.2'), /"斯尔克_疯狂_腐化横扫" column E is 0.2/],
  ['a penetration row falling with the weapon tier', (d) => (d.PEN_TABLE.boss_T5.T6 = 0.1), /PEN_TABLE boss_T5 falls from T5 to T6/],
  ['a boss row off its diagonal', (d) => (d.PEN_TABLE.boss_T6.T6 = 0.26), /PEN_TABLE boss_T6 is 0.26 at T6, expected 0.25/],
  ['elite_T2 differing from elite_T3', (d) => (d.PEN_TABLE.elite_T2.T1 = 0.4), /elite_T2 and elite_T3 must be the same row/],
  ['a dungeon entry without a penetration row', (d) => (d.DUNGEON_DATA['暮色森林'][0].tier = 'T9'), /"暮色森林" \/ "女妖" has tier "T9"[\s\S]*maps to no PEN_TABLE row/],
  ['a dungeon name repeated within a world', (d) => (d.DUNGEON_DATA['暮色森林'][1].name = '女妖'), /"暮色森林" lists "女妖" twice/],
  ['an armour piece with melee attack', (d) => (d.EQUIPMENT['骑士头盔'].stats.sharp = 1), /armour "骑士头盔" has sharp 1/],
  ['a 法师 piece with ranged attack', (d) => (d.EQUIPMENT['能量兜帽'].stats.force = 2), /法师 piece "能量兜帽" has force/],
  ['a legendary with the wrong enchantment level', (d) => (d.EQUIPMENT['传说之剑Ⅴ阶'].innateEnchant = '锋利Ⅵ'), /legendary "传说之剑Ⅴ阶" carries "锋利Ⅵ", expected "锋利Ⅶ"/],
  ['an ordinary weapon with an enchantment', (d) => (d.EQUIPMENT['断浪短剑'].innateEnchant = '锋利Ⅶ'), /exactly the "传说" items/],
  ['a weapon with two attack stats', (d) => (d.EQUIPMENT['艾达法杖'].stats.sharp = 5), /weapon "艾达法杖" must have exactly one attack stat/],
  ['a low-tier weapon of another type', (d) => (d.EQUIPMENT['圣诞法杖'].weaponType = '剑盾主'), /tier-3 weapon "圣诞法杖" is not 魔导主/],
  ['catalogue order broken', (d) => {
    const entries = Object.entries(d.EQUIPMENT);
    [entries[0], entries[1]] = [entries[1], entries[0]];
    d.EQUIPMENT = Object.fromEntries(entries);
  }, /"骑士头盔" stands after "狩猎头饰" against catalogue order/],
  ['a blessing row below tier 7', (d) => (d.BLESSING_BONUSES['骑士'].t6 = { armor: 3 }), /BLESSING_BONUSES 骑士 must hold tiers t7 and t8 only/],
  ['a shipped table with a row too few', (d) => delete d.tables['数据代码_L2:S54'].rows[54], /数据代码_L2:S54 ships 52 rows, expected 53/],
  ['a given weapon level changed', (d) => (d.tables['数据代码_U2:AA61'].rows[3].AA = '25'), /"断浪短剑" 114 and "能量法杖" 24/],
  ['a pet name used twice', (d) => (d.PET_COMPENDIUM['珍稀'][0].name = '小火狐'), /pet name "小火狐" is not unique/],
  ['a pet bonus that does not follow its element', (d) => (d.PET_COMPENDIUM['高级'][1].value = 3), /pet "小水母" grants resistance 3, its element gives resistance 5/],
  ['a 初级 pet with a variant', (d) => (d.PET_COMPENDIUM['初级'][0].variant = 1), /pet "小火灵" has variant 1/],
  ['a table content that is not text', (d) => (d.tables['数据代码_A55:B100'].rows[58].B = 165), /数据代码_A55:B100 row 58 B is not a non-empty text/],
  ['a number not in decimal form', (d) => (d.tables['数据代码_A55:B100'].rows[58].B = '165.0'), /"165.0" is not in decimal form/],
];

for (const [what, breakIt, message] of FAULTS) {
  test(`the validator reports ${what}`, () => {
    const data = fresh();
    breakIt(data);
    const errors = validateCatalogData(data);
    assert.match(errors.join('\n'), message);
  });
}

test('provisional source rows must follow their documented rule', () => {
  const data = fresh();
  data.model = { ...shipped.model, skillRows: shipped.model.skillRows.map((r) => ({ ...r })) };
  const row = data.model.skillRows.find((r) => r.B === '武神盾击');
  assert.strictEqual(row.values, 'provisional');
  row.C = '9';
  assert.match(validateCatalogData(data).join('\n'), /provisional "武神盾击" C is 9, the rule gives 1.5/);
});

test('the element bonus table itself is checked, not only the pets against it', () => {
  const data = fresh();
  data.model = { ...shipped.model, petElementBonuses: shipped.model.petElementBonuses.map(([k, stat, a]) => [k, stat, k === '光' ? [1, 2, 4] : a]) };
  assert.match(validateCatalogData(data).join('\n'), /element 光 grants hp 1\/2\/4, expected hp 1 2 3/);
});

test('the validator runs alone and exits 0 on the shipped data', () => {
  const { execFileSync } = require('child_process');
  const out = execFileSync(process.execPath, [require.resolve('../../../tools/data/validate-catalog.js')], { encoding: 'utf8' });
  assert.match(out, /all invariants hold/);
});
