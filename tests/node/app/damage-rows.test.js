// The damage rows: the damage tab's sections, the comparison's rows and the combat-effect cell
// sets all come from one table and hold exactly the lists the page has always shown; the classes
// of the rows and of the main-hand weapon types; penetration applied to a value.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { loadPage } = require('../../helpers/page-context');

const page = loadPage({
  blocks: ['game-data', 'boss-data', 'pet-data'],
  scripts: [
    'page/app/60-results/00-format.js',
    'page/app/60-results/10-stat-cards.js',
    'page/app/60-results/25-damage-rows.js',
    'page/app/60-results/30-combat-effects.js',
    'page/app/60-results/40-damage-table.js',
    'page/app/90-compare/00-compare-tables.js',
  ].map((file) => ({ file })),
});
const plain = (v) => JSON.parse(JSON.stringify(v));

// The damage tab's sections as the page listed them before they were derived.
const TABLE_SECTIONS = [
  { title: '龙系技能', head: ['技能', '龙系伤害'], rows: [['龙1', '1_D1'], ['龙2', '1_D2'], ['龙3', '1_D3'], ['T5及以上剑', '1_D4']] },
  { title: '弓系技能', head: ['技能', '弓系伤害'], rows: [['T5及以上单弓', '1_F1'], ['传说4弓', '1_F2'], ['爆裂3', '1_F3'], ['传说爆裂3', '1_F4']] },
  {
    title: '影袭/暗影技能',
    head: ['技能', '总伤害'],
    rows: [['影袭技能', '1_H1'], ['影袭1技能', '1_H2'], ['影袭2技能', '1_H3'], ['影袭3技能', '1_H4'], ['影3技能', '1_H5'], ['影2技能', '1_H6'], ['影1技能', '1_H7'], ['嗜血技能', '1_H8'], ['嗜血宝石', '1_H9']],
  },
  { title: '法杖/灼烧/冰系技能', head: ['技能', '法系伤害'], rows: [['T5及以上法杖', '1_L1'], ['灼烧', '1_L2'], ['冰1', '1_L3'], ['冰2', '1_L4'], ['冰3', '1_L5']] },
  {
    title: '触须/镰刀/魔灵技能',
    head: ['技能', '伤害'],
    rows: [['触须宝石', '1_J1'], ['镰刀普攻', '1_J2'], ['武神镰', '1_J3'], ['魔灵1', '1_J4'], ['魔灵2', '1_J5'], ['魔灵3', '1_J6'], ['瘟疫战争死亡', '1_J7'], ['饥荒死神', '1_J8'], ['火灵2', '1_J9'], ['火灵3', '1_J10']],
  },
  {
    title: '猎魔人技能',
    head: ['技能 / 目标数', '伤害'],
    rows: [
      ['猎魔刺剑普攻', '1_D11'], ['猎魔火铳射击', '1_D12'], ['├ 1目标', '1_E12'], ['├ 2目标', '1_F12'], ['├ 3目标', '1_G12'], ['├ 4目标', '1_H12'],
      ['冲锋突刺', '1_D13'], ['├ 35能量', '1_E13'], ['├ 70能量', '1_F13'], ['├ 100能量', '1_G13'],
      ['骑士契约', '1_D14'], ['├ 35能量', '1_E14'], ['├ 70能量', '1_F14'], ['├ 100能量', '1_G14'],
      ['终极技能', '1_D15'], ['├ 35能量', '1_E15'], ['├ 70能量', '1_F15'], ['├ 100能量', '1_G15'],
      ['冲刺固定伤害', '1_D16'], ['├ 70能量', '1_F16'], ['├ 100能量', '1_G16'],
      ['骑士契约固定', '1_D17'], ['├ 70能量', '1_F17'], ['├ 100能量', '1_G17'],
    ],
  },
  {
    title: '占星主技能',
    head: ['技能', '伤害'],
    rows: [
      ['占星普攻', '1_D19'], ['吉凶+灾福+祸耀', '1_D20'], ['2吉凶+1灾福', '1_D21'], ['2吉凶+1祸耀', '1_D22'], ['3吉凶', '1_D23'], ['2灾福+1吉凶', '1_D24'],
      ['2灾福+1祸耀', '1_D25'], ['3灾福', '1_D26'], ['2祸耀+1吉凶', '1_D27'], ['2祸耀+1灾福', '1_D28'], ['奶占2吉凶+1灾福', '1_D30'], ['奶占2祸耀+1吉凶', '1_D31'],
    ],
  },
  {
    title: '占星治疗/辅助技能 (吉星/福星)',
    head: ['技能', '数值'],
    rows: [['均衡元素(阳星顺行)', '1_O12'], ['星轨倒转(吉星)', '1_O13'], ['星轨跃迁(吉星)', '1_O14'], ['星轨加护(吉星)', '1_O15'], ['星灵的祝福(福星)', '1_O16'], ['星灵的垂怜(福星)', '1_O17'], ['星灵的愤怒(福星)', '1_O18']],
  },
  {
    title: '占星目标伤害 (2灾福+1祸耀)',
    head: ['目标数', '伤害'],
    rows: [['1目标 (100%)', '1_D25'], ['2目标 (130%)', '1_E25'], ['3目标 (260%)', '1_F25'], ['4目标 (390%)', '1_G25'], ['5目标 (520%)', '1_H25']],
  },
  {
    title: '戒指技能',
    head: ['技能', '等级1', '等级2', '等级3'],
    rows: [
      ['弹射', '1_N24', '1_N25', '1_N26'], ['致伤', '1_P24', '1_P25', '1_P26'], ['冰环', '1_R24', '1_R25', '1_R26'],
      ['龙吼', '1_N27', '1_N28', '1_N29'], ['火环', '1_P27', '1_P28', '1_P29'], ['雷环', null, '1_R27', '1_R28'],
      ['庇护', null, '1_T26', '1_T27'], ['生命花环', null, '1_T28', '1_T29'], ['猛击', null, '1_N30', '1_N31'],
    ],
  },
  {
    title: '占星治疗多目标附加伤害',
    head: ['技能', '伤害'],
    rows: [['奶占1目标', '1_O19'], ['奶占2目标', '1_P19'], ['奶占3目标', '1_Q19'], ['奶占4目标', '1_R19'], ['奶占5目标', '1_S19'], ['3吉凶增伤(1吉凶)', '1_E23'], ['3吉凶增伤(2吉凶)', '1_F23']],
  },
];

// The comparison's sections and rows as the page listed them before they were derived.
const COMPARE_SECTIONS = [
  ['龙系技能', [['龙1', '1_D1'], ['龙2', '1_D2'], ['龙3', '1_D3'], ['T5及以上剑', '1_D4']]],
  ['弓系技能', [['T5及以上单弓', '1_F1'], ['传说4弓', '1_F2'], ['爆裂3', '1_F3'], ['传说爆裂3', '1_F4']]],
  ['影袭/暗影', [
    ['影袭技能', '1_H1'], ['影袭1技能', '1_H2'], ['影袭2技能', '1_H3'], ['影袭3技能', '1_H4'], ['影3技能', '1_H5'],
    ['影2技能', '1_H6'], ['影1技能', '1_H7'], ['嗜血技能', '1_H8'], ['嗜血宝石', '1_H9'],
  ]],
  ['法系技能', [['T5及以上法杖', '1_L1'], ['灼烧', '1_L2'], ['冰1', '1_L3'], ['冰2', '1_L4'], ['冰3', '1_L5']]],
  ['召唤技能', [
    ['触须宝石', '1_J1'], ['镰刀普攻', '1_J2'], ['武神镰', '1_J3'], ['魔灵1', '1_J4'], ['魔灵2', '1_J5'],
    ['魔灵3', '1_J6'], ['瘟疫战争死亡', '1_J7'], ['饥荒死神', '1_J8'], ['火灵2', '1_J9'], ['火灵3', '1_J10'],
  ]],
  ['猎魔人', [
    ['猎魔刺剑普攻', '1_D11'], ['猎魔火铳射击', '1_D12'], ['火铳1目标', '1_E12'], ['火铳2目标', '1_F12'],
    ['火铳3目标', '1_G12'], ['火铳4目标', '1_H12'], ['冲锋突刺', '1_D13'], ['突刺35能量', '1_E13'],
    ['突刺70能量', '1_F13'], ['突刺100能量', '1_G13'], ['骑士契约', '1_D14'], ['契约35能量', '1_E14'],
    ['契约70能量', '1_F14'], ['契约100能量', '1_G14'], ['终极技能', '1_D15'], ['终极35能量', '1_E15'],
    ['终极70能量', '1_F15'], ['终极100能量', '1_G15'], ['冲刺固定伤害', '1_D16'], ['冲刺70能量', '1_F16'],
    ['冲刺100能量', '1_G16'], ['契约固定', '1_D17'], ['契约70能量', '1_F17'], ['契约100能量', '1_G17'],
  ]],
  ['占星', [
    ['占星普攻', '1_D19'], ['吉凶+灾福+祸耀', '1_D20'], ['2吉凶+1灾福', '1_D21'], ['2吉凶+1祸耀', '1_D22'],
    ['3吉凶', '1_D23'], ['2灾福+1吉凶', '1_D24'], ['2灾福+1祸耀', '1_D25'], ['3灾福', '1_D26'],
    ['2祸耀+1吉凶', '1_D27'], ['2祸耀+1灾福', '1_D28'], ['奶占2吉凶+1灾福', '1_D30'], ['奶占2祸耀+1吉凶', '1_D31'],
  ]],
  ['占星治疗', [
    ['均衡元素', '1_O12'], ['星轨倒转', '1_O13'], ['星轨跃迁', '1_O14'], ['星轨加护', '1_O15'],
    ['星灵祝福', '1_O16'], ['星灵垂怜', '1_O17'], ['星灵愤怒', '1_O18'],
  ]],
  ['占星多目标', [
    ['2灾福+1祸耀2目标', '1_E25'], ['2灾福+1祸耀3目标', '1_F25'], ['2灾福+1祸耀4目标', '1_G25'],
    ['2灾福+1祸耀5目标', '1_H25'], ['奶占1目标', '1_O19'], ['奶占2目标', '1_P19'], ['奶占3目标', '1_Q19'],
    ['奶占4目标', '1_R19'], ['奶占5目标', '1_S19'], ['3吉凶增伤1吉凶', '1_E23'], ['3吉凶增伤2吉凶', '1_F23'],
  ]],
  ['戒指', [
    ['弹射Lv1', '1_N24'], ['弹射Lv2', '1_N25'], ['弹射Lv3', '1_N26'], ['致伤Lv1', '1_P24'], ['致伤Lv2', '1_P25'],
    ['致伤Lv3', '1_P26'], ['冰环Lv1', '1_R24'], ['冰环Lv2', '1_R25'], ['冰环Lv3', '1_R26'], ['龙吼Lv1', '1_N27'],
    ['龙吼Lv2', '1_N28'], ['龙吼Lv3', '1_N29'], ['火环Lv1', '1_P27'], ['火环Lv2', '1_P28'], ['火环Lv3', '1_P29'],
    ['雷环Lv2', '1_R27'], ['雷环Lv3', '1_R28'], ['庇护Lv2', '1_T26'], ['庇护Lv3', '1_T27'],
    ['生命花环Lv2', '1_T28'], ['生命花环Lv3', '1_T29'], ['猛击Lv2', '1_N30'], ['猛击Lv3', '1_N31'],
  ]],
];

// The combat-effect cell sets as the page listed them before they were derived.
const BREAK_ARMOR = [
  '1_D1', '1_D2', '1_D3', '1_D4', '1_F1', '1_F2', '1_F3', '1_F4',
  '1_H1', '1_H2', '1_H3', '1_H4', '1_H5', '1_H6', '1_H7', '1_H8', '1_H9',
  '1_D11', '1_D12', '1_D13', '1_D14', '1_D15', '1_D16', '1_D17',
  '1_E12', '1_E13', '1_E14', '1_E15',
  '1_F12', '1_F13', '1_F14', '1_F15', '1_F16', '1_F17',
  '1_G12', '1_G13', '1_G14', '1_G15', '1_G16', '1_G17',
  '1_H12', '1_P24', '1_P25', '1_P26', '1_N27', '1_N28', '1_N29', '1_N30', '1_N31',
];
const FEEDBACK = [
  '1_F1', '1_F2', '1_F3', '1_F4', '1_L1', '1_L2', '1_L3', '1_L4', '1_L5',
  '1_J1', '1_J2', '1_J3', '1_J4', '1_J5', '1_J6', '1_J7', '1_J8', '1_J9', '1_J10',
  '1_D19', '1_D20', '1_D21', '1_D22', '1_D23', '1_D24', '1_D25', '1_D26', '1_D27', '1_D28',
  '1_D30', '1_D31', '1_O12', '1_O13', '1_O14', '1_O15', '1_O16', '1_O17', '1_O18',
  '1_E25', '1_F25', '1_G25', '1_H25', '1_O19', '1_P19', '1_Q19', '1_R19', '1_S19',
  '1_E23', '1_F23', '1_N24', '1_N25', '1_N26', '1_R24', '1_R25', '1_R26',
  '1_P27', '1_P28', '1_P29', '1_R27', '1_R28',
];
const FLAMMABLE_EXCLUDE = ['1_T26', '1_T27', '1_T28', '1_T29'];

test('the damage tab shows the same eleven sections, headers, labels and cells', () => {
  assert.deepStrictEqual(plain(page.DAMAGE_TABLE_SECTIONS), TABLE_SECTIONS);
});

test('the comparison lists the same 109 rows with their labels and sections, in the same order', () => {
  const expected = COMPARE_SECTIONS.flatMap(([section, entries]) => entries.map(([label, cell]) => ({ cell, label, section })));
  assert.strictEqual(expected.length, 109);
  assert.deepStrictEqual(plain(page.DAMAGE_CELLS), expected);
});

test('the three combat-effect sets hold the same cells', () => {
  for (const [name, cells] of [['_BREAK_ARMOR_CELLS', BREAK_ARMOR], ['_FEEDBACK_CELLS', FEEDBACK], ['_FLAMMABLE_EXCLUDE', FLAMMABLE_EXCLUDE]]) {
    const set = page[name];
    assert.strictEqual(set.size, cells.length, name);
    assert.deepStrictEqual(new Set(set), new Set(cells), name);
  }
  // Feedback keeps its listed order; break armour lists the hunter's rows skill by skill now.
  assert.deepStrictEqual(Array.from(page._FEEDBACK_CELLS), FEEDBACK);
});

test('every damage cell of the damage tab is compared once, and every compared cell is on the damage tab', () => {
  const tableCells = page.DAMAGE_TABLE_SECTIONS.flatMap((s) => s.rows.flatMap(([, ...cells]) => cells.filter(Boolean)));
  const compared = page.DAMAGE_CELLS.map((r) => r.cell);
  assert.strictEqual(new Set(compared).size, compared.length, 'no cell is compared twice');
  assert.deepStrictEqual(new Set(tableCells), new Set(compared));
});

test('each section belongs to classes of the game, the ring skills to all seven', () => {
  const classes = Array.from(page.GAME_CLASSES);
  assert.deepStrictEqual(classes, ['龙骑士', '射手', '影刃', '魔导师', '召唤师', '猎魔人', '占星师']);
  const byTitle = Object.fromEntries(page.DAMAGE_ROW_SECTIONS.map((s) => [s.title, Array.from(s.classes)]));
  assert.deepStrictEqual(byTitle['戒指技能'], classes);
  for (const [title, owners] of Object.entries(byTitle)) {
    assert.ok(owners.length > 0 && owners.every((c) => classes.includes(c)), title);
  }
  // Every class but the ring skills' own has at least one section of its own.
  for (const c of classes) {
    assert.ok(Object.entries(byTitle).some(([title, owners]) => title !== '戒指技能' && owners.includes(c)), c);
  }
});

test('each main-hand weapon type of the catalogue fights as one class, and each class has a weapon', () => {
  const types = new Set(Object.values(page.EQUIPMENT).filter((item) => item.slot === '主手').map((item) => item.weaponType));
  assert.deepStrictEqual(new Set(Object.keys(page.MAIN_HAND_CLASS)), types);
  assert.deepStrictEqual(new Set(Object.values(page.MAIN_HAND_CLASS)), new Set(page.GAME_CLASSES));
  const cases = [['断浪短剑', '龙骑士'], ['传说之弓Ⅲ阶', '射手'], ['传说战刃Ⅲ阶', '影刃'], ['传说法杖Ⅲ阶', '魔导师'],
    ['传说镰刀Ⅲ阶', '召唤师'], ['羽落星辰刺剑', '猎魔人'], ['神圣信念星仪', '占星师'], ['传说龙枪Ⅲ阶', '龙骑士']];
  for (const [item, cls] of cases) assert.strictEqual(page.MAIN_HAND_CLASS[page.getWeaponTypeForName(item)], cls, item);
});

test('penetration scales a value by its rate and leaves it alone without one', () => {
  const cases = [
    [1000, { rate: 0.288 }, 288],
    [1000, null, 1000],
    [0, { rate: 0.5 }, 0],
    [-40, { rate: 0.25 }, -10],
    [NaN, null, NaN],
  ];
  for (const [value, pen, expected] of cases) assert.strictEqual(page.applyPenetration(value, pen), expected, `${value} × ${JSON.stringify(pen)}`);
  assert.strictEqual(page.penetrationPercentText(0.288), '28.8%');
  assert.strictEqual(page.penetrationPercentText(1), '100.0%');
});
