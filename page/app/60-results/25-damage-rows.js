// The one table of skill damage rows. Each damage-tab section lists its rows with the damage tab's
// wording; the same rows carry the comparison's wording and grouping, the classes they belong to
// and the combat effects that scale them. The damage tab's sections, the comparison's damage rows
// and the three combat-effect cell sets are all read from this table.

// The seven classes of the game, in the help's order; ring skills belong to every one of them.
var GAME_CLASSES = ['龙骑士', '射手', '影刃', '魔导师', '召唤师', '猎魔人', '占星师'];

// The class whose skills a main-hand weapon type fights with. Each type's weapons name the skill
// rows they drive: sword and dragon lance the dragon section (its "T5及以上剑" row is the sword's),
// bow the bow section, war blade the shadow-blade section, staff the staff/burn/ice section,
// scythe the tentacle/scythe/demon-spirit section ("镰刀普攻"), rapier the demon hunter's
// ("猎魔刺剑普攻") and astrolabe the astrologer's.
var MAIN_HAND_CLASS = {
  剑盾主: '龙骑士',
  龙骑主: '龙骑士',
  射手主: '射手',
  刃刺主: '影刃',
  魔导主: '魔导师',
  召唤主: '召唤师',
  猎魔主: '猎魔人',
  占星主: '占星师',
};

// Combat effects a row answers to, by the keys of readCombatEffects. Break armour scales the
// physical skills, feedback the ranged and magic ones, flammable every row but the shelter and
// life-garland ring levels.
var FX_PHYSICAL = ['breakArmor', 'flammable'];
var FX_RANGED = ['feedback', 'flammable'];
var FX_PHYSICAL_RANGED = ['breakArmor', 'feedback', 'flammable'];
var FX_NOT_FLAMMABLE = [];

// Sections in damage-tab order. `compare` names the comparison's section for the rows (sections
// sharing one are listed together there, at the first one's place). Rows are [label, cell,
// comparison label]: no comparison label means the same as the label, null a row the comparison
// leaves out (it lists the cell once, elsewhere). A `levels` section is a grid of ring skills:
// rows [skill, [level 1, 2 and 3 cells, null where a level has none], effects], compared per
// level as skill + "Lv" + level. A `support` section holds healing and support values, not damage.
var DAMAGE_ROW_SECTIONS = [
  {
    title: '龙系技能', head: ['技能', '龙系伤害'], compare: '龙系技能', classes: ['龙骑士'], effects: FX_PHYSICAL,
    rows: [['龙1', '1_D1'], ['龙2', '1_D2'], ['龙3', '1_D3'], ['T5及以上剑', '1_D4']],
  },
  {
    title: '弓系技能', head: ['技能', '弓系伤害'], compare: '弓系技能', classes: ['射手'], effects: FX_PHYSICAL_RANGED,
    rows: [['T5及以上单弓', '1_F1'], ['传说4弓', '1_F2'], ['爆裂3', '1_F3'], ['传说爆裂3', '1_F4']],
  },
  {
    title: '影袭/暗影技能', head: ['技能', '总伤害'], compare: '影袭/暗影', classes: ['影刃'], effects: FX_PHYSICAL,
    rows: [
      ['影袭技能', '1_H1'], ['影袭1技能', '1_H2'], ['影袭2技能', '1_H3'], ['影袭3技能', '1_H4'], ['影3技能', '1_H5'],
      ['影2技能', '1_H6'], ['影1技能', '1_H7'], ['嗜血技能', '1_H8'], ['嗜血宝石', '1_H9'],
    ],
  },
  {
    title: '法杖/灼烧/冰系技能', head: ['技能', '法系伤害'], compare: '法系技能', classes: ['魔导师'], effects: FX_RANGED,
    rows: [['T5及以上法杖', '1_L1'], ['灼烧', '1_L2'], ['冰1', '1_L3'], ['冰2', '1_L4'], ['冰3', '1_L5']],
  },
  {
    title: '触须/镰刀/魔灵技能', head: ['技能', '伤害'], compare: '召唤技能', classes: ['召唤师'], effects: FX_RANGED,
    rows: [
      ['触须宝石', '1_J1'], ['镰刀普攻', '1_J2'], ['武神镰', '1_J3'], ['魔灵1', '1_J4'], ['魔灵2', '1_J5'],
      ['魔灵3', '1_J6'], ['瘟疫战争死亡', '1_J7'], ['饥荒死神', '1_J8'], ['火灵2', '1_J9'], ['火灵3', '1_J10'],
    ],
  },
  {
    title: '猎魔人技能', head: ['技能 / 目标数', '伤害'], compare: '猎魔人', classes: ['猎魔人'], effects: FX_PHYSICAL,
    rows: [
      ['猎魔刺剑普攻', '1_D11'], ['猎魔火铳射击', '1_D12'],
      ['├ 1目标', '1_E12', '火铳1目标'], ['├ 2目标', '1_F12', '火铳2目标'], ['├ 3目标', '1_G12', '火铳3目标'], ['├ 4目标', '1_H12', '火铳4目标'],
      ['冲锋突刺', '1_D13'], ['├ 35能量', '1_E13', '突刺35能量'], ['├ 70能量', '1_F13', '突刺70能量'], ['├ 100能量', '1_G13', '突刺100能量'],
      ['骑士契约', '1_D14'], ['├ 35能量', '1_E14', '契约35能量'], ['├ 70能量', '1_F14', '契约70能量'], ['├ 100能量', '1_G14', '契约100能量'],
      ['终极技能', '1_D15'], ['├ 35能量', '1_E15', '终极35能量'], ['├ 70能量', '1_F15', '终极70能量'], ['├ 100能量', '1_G15', '终极100能量'],
      ['冲刺固定伤害', '1_D16'], ['├ 70能量', '1_F16', '冲刺70能量'], ['├ 100能量', '1_G16', '冲刺100能量'],
      ['骑士契约固定', '1_D17', '契约固定'], ['├ 70能量', '1_F17', '契约70能量'], ['├ 100能量', '1_G17', '契约100能量'],
    ],
  },
  {
    title: '占星主技能', head: ['技能', '伤害'], compare: '占星', classes: ['占星师'], effects: FX_RANGED,
    rows: [
      ['占星普攻', '1_D19'], ['吉凶+灾福+祸耀', '1_D20'], ['2吉凶+1灾福', '1_D21'], ['2吉凶+1祸耀', '1_D22'],
      ['3吉凶', '1_D23'], ['2灾福+1吉凶', '1_D24'], ['2灾福+1祸耀', '1_D25'], ['3灾福', '1_D26'],
      ['2祸耀+1吉凶', '1_D27'], ['2祸耀+1灾福', '1_D28'], ['奶占2吉凶+1灾福', '1_D30'], ['奶占2祸耀+1吉凶', '1_D31'],
    ],
  },
  {
    title: '占星治疗/辅助技能 (吉星/福星)', head: ['技能', '数值'], compare: '占星治疗', classes: ['占星师'], effects: FX_RANGED, support: true,
    rows: [
      ['均衡元素(阳星顺行)', '1_O12', '均衡元素'], ['星轨倒转(吉星)', '1_O13', '星轨倒转'], ['星轨跃迁(吉星)', '1_O14', '星轨跃迁'],
      ['星轨加护(吉星)', '1_O15', '星轨加护'], ['星灵的祝福(福星)', '1_O16', '星灵祝福'], ['星灵的垂怜(福星)', '1_O17', '星灵垂怜'],
      ['星灵的愤怒(福星)', '1_O18', '星灵愤怒'],
    ],
  },
  {
    title: '占星目标伤害 (2灾福+1祸耀)', head: ['目标数', '伤害'], compare: '占星多目标', classes: ['占星师'], effects: FX_RANGED,
    rows: [
      ['1目标 (100%)', '1_D25', null], ['2目标 (130%)', '1_E25', '2灾福+1祸耀2目标'], ['3目标 (260%)', '1_F25', '2灾福+1祸耀3目标'],
      ['4目标 (390%)', '1_G25', '2灾福+1祸耀4目标'], ['5目标 (520%)', '1_H25', '2灾福+1祸耀5目标'],
    ],
  },
  {
    title: '戒指技能', head: ['技能', '等级1', '等级2', '等级3'], compare: '戒指', classes: GAME_CLASSES, levels: true,
    rows: [
      ['弹射', ['1_N24', '1_N25', '1_N26'], FX_RANGED],
      ['致伤', ['1_P24', '1_P25', '1_P26'], FX_PHYSICAL],
      ['冰环', ['1_R24', '1_R25', '1_R26'], FX_RANGED],
      ['龙吼', ['1_N27', '1_N28', '1_N29'], FX_PHYSICAL],
      ['火环', ['1_P27', '1_P28', '1_P29'], FX_RANGED],
      ['雷环', [null, '1_R27', '1_R28'], FX_RANGED],
      ['庇护', [null, '1_T26', '1_T27'], FX_NOT_FLAMMABLE],
      ['生命花环', [null, '1_T28', '1_T29'], FX_NOT_FLAMMABLE],
      ['猛击', [null, '1_N30', '1_N31'], FX_PHYSICAL],
    ],
  },
  {
    title: '占星治疗多目标附加伤害', head: ['技能', '伤害'], compare: '占星多目标', classes: ['占星师'], effects: FX_RANGED,
    rows: [
      ['奶占1目标', '1_O19'], ['奶占2目标', '1_P19'], ['奶占3目标', '1_Q19'], ['奶占4目标', '1_R19'], ['奶占5目标', '1_S19'],
      ['3吉凶增伤(1吉凶)', '1_E23', '3吉凶增伤1吉凶'], ['3吉凶增伤(2吉凶)', '1_F23', '3吉凶增伤2吉凶'],
    ],
  },
];

// The damage tab's sections: title, header row and rows of [label, cell…] (null where a ring
// level has no cell).
function damageTableSections() {
  return DAMAGE_ROW_SECTIONS.map((section) => ({
    title: section.title,
    head: section.head.slice(),
    rows: section.rows.map((row) => (section.levels ? [row[0], ...row[1]] : [row[0], row[1]])),
  }));
}

// The classes each damage-tab section belongs to, in section order (the ring skills: every class).
function damageSectionClasses() {
  return DAMAGE_ROW_SECTIONS.map((section) => section.classes.slice());
}

// The compared cells of one section, in row order: { cell, label, effects }.
function comparedSectionCells(section) {
  const out = [];
  for (const row of section.rows) {
    if (section.levels) {
      const [skill, cells, effects] = row;
      cells.forEach((cell, i) => {
        if (cell !== null) out.push({ cell, label: skill + 'Lv' + (i + 1), effects });
      });
    } else if (row[2] !== null) {
      out.push({ cell: row[1], label: row[2] === undefined ? row[0] : row[2], effects: section.effects });
    }
  }
  return out;
}

// Every damage cell once, in the comparison's order: its sections in order of first appearance,
// each holding the rows of every damage-tab section that names it. { cell, label, section, effects }.
function comparedDamageRows() {
  const groups = new Map();
  for (const section of DAMAGE_ROW_SECTIONS) {
    if (!groups.has(section.compare)) groups.set(section.compare, []);
    for (const row of comparedSectionCells(section)) groups.get(section.compare).push({ ...row, section: section.compare });
  }
  return Array.from(groups.values()).flat();
}

// The comparison's damage rows: { cell, label, section }.
function compareDamageCells() {
  return comparedDamageRows().map(({ cell, label, section }) => ({ cell, label, section }));
}

// The cells a combat effect scales (`answers` true) or leaves alone (false), in comparison order.
function damageCellsByEffect(effect, answers) {
  return comparedDamageRows().filter((row) => row.effects.includes(effect) === answers).map((row) => row.cell);
}
