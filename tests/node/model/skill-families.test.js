// Skill damage of all five families (growth, demon spirit, hunter, astrologer, ring skills) over
// a table of builds, with the penetration factor held out as the comparison does.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { startModel, setCells, getCell, formulaErrors } = require('../../helpers/model-start');
const { SKILL_CELLS, FACTOR_CELLS, PANEL_CELLS, expectedStored } = require('./skill-damage-table');
const { findUnlistedReads } = require('../../helpers/read-set-check');
const { checkDirtyMatchesFull } = require('../../helpers/dirty-full-property');

const G47 = 1 + 47 * 0.0008 * 5; // 灵魂助力5 at level 47 (or above): 1.188
const L10 = Math.pow(1.003, 20);
const L20 = Math.pow(1.003, 35);
const L30 = Math.pow(1.003, 55);

// Pets give flat attacks and defences straight to the panel, so a build without equipment has
// known attack values: C4 = melee, C5 = ranged, C6 = magic, C7 = C15 = ranged + magic.
const PETS = {
  '0_PET_MELEE_ATK': 1000,
  '0_PET_RANGED_ATK': 800,
  '0_PET_MAGIC_ATK': 1200,
  '0_PET_ARMOR': 300,
  '0_PET_RESISTANCE': 200,
};
const PET_PANEL = { C4: 1000, C5: 800, C6: 1200, C7: 2000, C8: 300, C9: 200, C15: 2000, H68: 0, I68: 0 };
const GROWTH = { '0_E8': 47, '0_E13': '灵魂助力5' };
// Spirit necklace and hair ornament with a glad spirit (mood factor 1): heal 100, received heal 115.
const HEAL_GEAR = { '0_E9': '愉悦', '0_I12': '治疗效果+100', '0_G13': '受愈+115' };

// Factors with nothing chosen; a scenario overrides those its choices change.
const NEUTRAL = {
  P: 1, G: 1, X: 1, J86: 1, C17: 1, N81: 1,
  M73: 1, M75: 1, M77: 1, M79: 1, M81: 1, N73: 1, N75: 1, N77: 1, N79: 1,
  K22: '', K23: '', K24: '',
};

const SCENARIOS = [
  { name: 'a fresh build with nothing chosen', cells: {}, factors: {} },
  {
    name: 'pet attacks with 灵魂助力5 at level 47',
    cells: { ...PETS, ...GROWTH },
    factors: { G: G47 },
    panel: PET_PANEL,
  },
  {
    // Blessings reach melee, ranged and magic attack and the defences, but not spirit attack.
    name: 'blessed armour without pets, with 灵魂助力1 at level 12',
    cells: {
      '0_BLESS_MELEE_ATK': 500, '0_BLESS_RANGED_ATK': 400, '0_BLESS_MAGIC_ATK': 600,
      '0_BLESS_ARMOR': 100, '0_BLESS_RESISTANCE': 50, '0_E8': 12, '0_E13': '灵魂助力1',
    },
    factors: { G: 1 + 12 * 0.0008 * 1 },
    panel: { C4: 500, C5: 400, C6: 600, C7: 0, C8: 100, C9: 50, C15: 0, H68: 0, I68: 0 },
  },
  {
    name: 'a level 30 spreading gem on a sword main hand',
    cells: { ...PETS, ...GROWTH, '0_E6': '扩散30', '0_G8': '剑盾主' },
    factors: { G: G47, X: L30 },
    panel: PET_PANEL,
  },
  {
    name: 'a level 10 piercing gem on a bow main hand',
    cells: { ...PETS, ...GROWTH, '0_E6': '穿刺10', '0_G8': '射手主' },
    factors: { G: G47, X: L10 },
  },
  {
    name: 'a piercing gem on a sword main hand, which does not suit it',
    cells: { ...PETS, ...GROWTH, '0_E6': '穿刺20', '0_G8': '剑盾主' },
    factors: { G: G47, X: 1 },
  },
  {
    name: 'a hunter with 锋刃Ⅲ, 镇守Ⅲ, a high stab gem and a middle aim gem',
    cells: {
      ...PETS, ...GROWTH, '0_E6': '扩散20', '0_G8': '猎魔主', '0_G9': '猎魔副',
      '0_K14': '锋刃Ⅲ', '0_K15': '镇守Ⅲ', '0_K22': '高级', '0_K23': '中级',
    },
    factors: { G: G47, X: L20, M73: 2.2, N73: 0.8, N75: 1.25, K22: '高级', K23: '中级' },
  },
  {
    name: 'a hunter with 护甲扩充, 以牙还牙, a low stab gem and an unknown aim grade',
    cells: {
      ...PETS, '0_E8': 20, '0_E13': '灵魂助力2', '0_K14': '护甲扩充', '0_K15': '以牙还牙',
      '0_K22': '初级', '0_K23': '特级',
    },
    factors: { G: 1 + 20 * 0.0008 * 2, N81: 0.8, N73: 0.8, N75: 1.25, K22: '初级', K23: '特级' },
  },
  {
    name: 'an astrologer with 凶星落陷Ⅲ, 黄道释放, a low gloom gem and a level 30 piercing gem',
    cells: {
      ...PETS, ...GROWTH, ...HEAL_GEAR, '0_E6': '穿刺30', '0_G8': '占星主',
      '0_K14': '凶星落陷Ⅲ', '0_K15': '黄道释放', '0_K24': '初级',
    },
    factors: { G: G47, X: L30, M75: 2.2, M77: 1.3, N77: 1.05, K24: '初级' },
    panel: { ...PET_PANEL, H68: 100, I68: 115 },
  },
  {
    name: 'an astrologer healer with 耀星庙旺Ⅲ and 天穹祝福',
    cells: { ...PETS, ...HEAL_GEAR, '0_K14': '耀星庙旺Ⅲ', '0_K15': '天穹祝福' },
    factors: { M79: 4, M81: 1.3, N79: 1.05 },
    panel: { ...PET_PANEL, H68: 100, I68: 115 },
  },
  {
    name: 'a scythe at summon level 3 with the 黑夜轮回 curse and a 20 % collection critical bonus',
    cells: {
      ...PETS, ...GROWTH, '0_K16': '召唤3', '0_I9': '黑夜轮回 魔咒Ⅶ', '0_PET_COLL_CRIT_DMG': 20,
      '0_PET_COLL_ALL_DMG': 15, '0_PET_MAGIC_DMG_DEALT': 5,
    },
    factors: { G: G47, J86: 2, C17: 1.4 + 20 / 100 },
  },
  {
    name: 'the caption 刺击 chosen as main-hand enchantment',
    cells: { ...PETS, ...GROWTH, ...HEAL_GEAR, '0_K14': '刺击' },
    factors: { G: G47, M73: '刺击', M75: '占星普攻', M77: '占星技能', M79: '占星普攻治疗', M81: '占星技能治疗' },
  },
  {
    name: 'the caption 刺击 chosen as off-hand enchantment',
    cells: { ...PETS, ...GROWTH, ...HEAL_GEAR, '0_K15': '刺击' },
    factors: { G: G47, N73: '刺击', N75: '铳枪', N77: '占星普攻', N79: '占星治疗' },
  },
  {
    name: 'a weapon level against a t8 boss tier written into 1_F8',
    cells: { ...PETS, ...GROWTH, '0_H8': '断浪短剑', '1_F8': 't8首领' },
    factors: { G: G47, P: 114 / (114 + 342) },
  },
];

// The values the expectations use: the scenario's hand-worked factors, and the panel values and
// the hidden astrologer rows read back (their own rows check them).
function scenarioValues(ctx, factors) {
  const v = { ...NEUTRAL, ...factors };
  for (const id of PANEL_CELLS) v[id.slice(2)] = getCell(ctx, id);
  for (const id of ['1_D31', '1_E31', '1_F31', '1_G31', '1_H31']) v[id.slice(2)] = getCell(ctx, id);
  return v;
}

// The scenario whose name contains the given words.
function byName(words) {
  const sc = SCENARIOS.find((candidate) => candidate.name.includes(words));
  assert.ok(sc, words);
  return sc;
}

function buildScenario(sc) {
  const ctx = startModel();
  setCells(ctx, sc.cells);
  ctx.evaluateAllFull();
  return ctx;
}

function assertFactors(ctx, v, what) {
  const pairs = {
    '0_J82': v.G, '0_F75': v.G, '0_F76': v.G, '3_AF15': v.P, '0_J86': v.J86, '0_N81': v.N81,
    '0_M73': v.M73, '0_M75': v.M75, '0_M77': v.M77, '0_M79': v.M79, '0_M81': v.M81,
    '0_N73': v.N73, '0_N75': v.N75, '0_N77': v.N77, '0_N79': v.N79,
  };
  for (const [id, want] of Object.entries(pairs)) {
    const got = getCell(ctx, id);
    if (typeof want === 'number') assert.ok(Math.abs(got - want) < 1e-12, `${what}: ${id} ${got} ≠ ${want}`);
    else assert.strictEqual(got, want, `${what}: ${id}`);
  }
  assert.ok(Math.abs(getCell(ctx, '0_J90') - v.X) < 1e-12, `${what}: J90`);
  assert.ok(Math.abs(getCell(ctx, '0_C17') - v.C17) < 1e-12, `${what}: C17`);
}

function assertSkills(ctx, v, what) {
  for (const [id, fn] of SKILL_CELLS) {
    assert.strictEqual(getCell(ctx, id), expectedStored(fn, v), `${what}: ${id}`);
  }
}

test('the skill table names every damage-sheet formula, and the skill files register no other cell', () => {
  const ctx = startModel();
  const sheet1 = ctx.run('FORMULAS.sheet1.map((f) => f.id)');
  assert.deepStrictEqual([...sheet1].sort(), SKILL_CELLS.map(([id]) => id).sort());
  assert.strictEqual(sheet1.length, 111);
  const registered = new Set(ctx.run('ALL_FORMULAS.map((f) => f.id)'));
  for (const id of FACTOR_CELLS) assert.ok(registered.has(id), `${id} registered`);
});

test('after a fresh evaluation every skill and factor cell holds a number or a text, without formula errors', () => {
  const ctx = startModel();
  for (const id of [...FACTOR_CELLS, ...SKILL_CELLS.map(([cell]) => cell)]) {
    const value = getCell(ctx, id);
    assert.ok(
      (typeof value === 'number' && !Number.isNaN(value)) || typeof value === 'string',
      `${id} holds ${value}`,
    );
  }
  assert.deepStrictEqual(formulaErrors(ctx), []);
});

test('pet attacks with 灵魂助力5 give the worked values of a few skills', () => {
  const ctx = buildScenario(byName('pet attacks'));
  assert.ok(Math.abs(getCell(ctx, '0_J82') - 1.188) < 1e-12);
  const worked = {
    '1_D4': 2117, // floor(1000 × 1.5 × 1.188 × 1 × 1.188 × 1) = floor(2117.016)
    '1_J1': 1500, // floor(1000 × 0.5 + 2000 × 0.5 × 1)
    '1_J3': 6415, // floor(2000 × 2.7 × 1 × 1.188 × 1) = floor(6415.2)
    '1_D11': 914, // floor(1000 × 0.77 × 1.188) = floor(914.76)
    '1_D31': 3350, // floor(1200 × 2.35 × 1.188) = floor(3350.16)
    '1_O19': 675, // 5 + floor(3350 × 0.5 × 0.4)
    '1_N24': 907, // floor((1200 × 0.5 × 1 + 43) × 1.188 × 1.188) = floor(907.49…)
    '1_L2': 213, // floor(1200 × 0.15 × 1 × 1.188) = floor(213.84)
    '1_T28': 58, // floor(2 × floor(1200 × 0.02 + 5))
    '1_T29': 68, // floor(1200 × 0.04 + 20)
    '1_D15': 0,
  };
  for (const [id, want] of Object.entries(worked)) assert.strictEqual(getCell(ctx, id), want, id);
});

for (const sc of SCENARIOS) {
  test(`skill damage of every family for ${sc.name}`, () => {
    const ctx = buildScenario(sc);
    if (sc.panel) {
      for (const [key, want] of Object.entries(sc.panel)) assert.strictEqual(getCell(ctx, '0_' + key), want, `panel ${key}`);
    }
    const v = scenarioValues(ctx, sc.factors);
    assertFactors(ctx, v, sc.name);
    assertSkills(ctx, v, sc.name);
    assert.deepStrictEqual(formulaErrors(ctx), []);
  });
}

test('the caption 刺击 as an enchantment zeroes exactly the skills that read its factors', () => {
  const main = buildScenario(byName('main-hand enchantment'));
  for (const id of ['1_D11', '1_D13', '1_G17', '1_D19', '1_D20', '1_E25', '1_H31', '1_O12', '1_O18']) {
    assert.strictEqual(getCell(main, id), 0, `K14 刺击: ${id}`);
  }
  assert.strictEqual(getCell(main, '1_O19'), 5 + Math.floor((100 + 115) * 0.2), 'O19 keeps its heal part');
  assert.ok(getCell(main, '1_D12') > 0 && getCell(main, '1_D4') > 0, 'gun and growth skills unaffected');

  const off = buildScenario(byName('off-hand enchantment'));
  for (const id of ['1_D11', '1_D12', '1_E12', '1_H12', '1_D19', '1_O12']) {
    assert.strictEqual(getCell(off, id), 0, `K15 刺击: ${id}`);
  }
  assert.ok(getCell(off, '1_D13') > 0 && getCell(off, '1_D20') > 0, 'energy skills and combinations unaffected');
});

for (const held of [0.5, 0]) {
  test(`with 3_AF15 held out at ${held}, every skill reading it follows and the formula returns afterwards`, () => {
    for (const sc of ['spreading gem', 'hunter with 锋刃Ⅲ', 'astrologer with', 'scythe'].map(byName)) {
      const ctx = buildScenario(sc);
      const plain = Object.fromEntries(SKILL_CELLS.map(([id]) => [id, getCell(ctx, id)]));
      ctx.evaluateAllFullHolding('3_AF15', held);
      assert.strictEqual(getCell(ctx, '3_AF15'), held);
      const v = scenarioValues(ctx, { ...sc.factors, P: held });
      assertSkills(ctx, v, `${sc.name}, P held at ${held}`);
      if (held === 0) {
        // Only the parts free of P survive: J1's melee half, the rings' flat damage, the heals.
        assert.strictEqual(getCell(ctx, '1_J1'), Math.floor(v.C4 * 0.5));
        assert.strictEqual(getCell(ctx, '1_N24'), Math.floor(43 * v.G * v.G * v.X));
        assert.strictEqual(getCell(ctx, '1_D4'), 0);
        assert.strictEqual(getCell(ctx, '1_J3'), 0);
        assert.strictEqual(getCell(ctx, '1_N30'), plain['1_N30']);
      }
      ctx.evaluateAllFull();
      assert.strictEqual(getCell(ctx, '3_AF15'), 1);
      for (const [id] of SKILL_CELLS) assert.strictEqual(getCell(ctx, id), plain[id], `${id} after the held evaluation`);
    }
  });
}

test('a boss, attack level and boss skill past row 288 of the skill block leave every skill unchanged', () => {
  const ctx = buildScenario(byName('spreading gem'));
  const before = Object.fromEntries(SKILL_CELLS.map(([id]) => [id, getCell(ctx, id)]));
  // The first skill row of a boss from 春天女神 (row 291) on, read from the shipped block.
  const rows = ctx.LOOKUP_TABLES['数据代码_B107:E502'].rows;
  const rowNums = Object.keys(rows).map(Number).filter((n) => n > 291).sort((a, b) => a - b);
  const skillRow = rowNums.find((n) => rows[n].B && rows[n].C !== '物理' && rows[n].B !== '请选择BOSS技能');
  assert.ok(skillRow, 'a skill row past row 291');
  setCells(ctx, { '0_E2': '穿透7', '0_F2': '春天女神', '0_G2': rows[skillRow].B });
  ctx.evaluateAllFull();
  for (const [id] of SKILL_CELLS) assert.strictEqual(getCell(ctx, id), before[id], id);
});

test('no skill or factor formula reads a cell outside its read set', () => {
  const ctx = startModel();
  const ids = [...FACTOR_CELLS, ...SKILL_CELLS.map(([cell]) => cell)];
  assert.deepStrictEqual(findUnlistedReads(ctx, { formulas: ids, trials: 100 }), []);
});

test('a dirty evaluation after changing skill inputs leaves every cell as a full evaluation would', () => {
  const ctx = buildScenario(byName('pet attacks'));
  const inputs = {
    '0_E6': ['', '穿刺30', '扩散20', '穿刺10'],
    '0_G8': ['', '魔导主', '剑盾主', '猎魔主'],
    '0_K14': ['', '灾星落陷Ⅲ', '锋刃Ⅱ', '护甲扩充', '刺击'],
    '0_K15': ['', '瞄准Ⅱ', '镇守Ⅰ', '天穹祝福', '刺击'],
    '0_K16': ['', '召唤2'],
    '0_K22': ['', '中级'],
    '0_K23': ['', '高级'],
    '0_K24': ['', '初级'],
    '0_E8': ['', 0, 33, 50],
    '0_E13': ['', '灵魂助力3', '梦落花2层'],
    '0_I9': ['', '灵魂依托 魔咒Ⅵ'],
    '0_H8': ['', '断浪短剑'],
    '1_F8': ['请选择', 'T7精英'],
    '0_PET_COLL_CRIT_DMG': [0, 15],
  };
  assert.deepStrictEqual(checkDirtyMatchesFull(ctx, { inputs, sequences: 60 }), []);
});
