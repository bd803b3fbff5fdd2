// The table rows whose game values are known exactly: whole short tables and the telling rows of
// the long ones. The validator compares the generated tables with these, cell by cell, so an edit
// that breaks a known value fails. Provisional values never appear here.
'use strict';

const ROMAN = ['Ⅰ', 'Ⅱ', 'Ⅲ', 'Ⅳ', 'Ⅴ', 'Ⅵ', 'Ⅶ', 'Ⅷ', 'Ⅸ', 'Ⅹ'];

// Rows "<prefix><level>" with one amount each, levels `from` to `from + amounts.length - 1`.
function levelled(prefix, from, amounts) {
  return amounts.map((amount, i) => [prefix + ROMAN[from - 1 + i], String(amount)]);
}
function plusRows(prefix, amounts) {
  return amounts.map((a) => [prefix + a, String(a)]);
}
const SPIRIT_EQUIP_ATTACK = [10, 22, 34, 46, 58, 70, 82, 94];
const SPIRIT_EQUIP_SUPPORT = [10, 25, 40, 55, 70, 85, 100, 115];
const SPIRIT_RING = [15, 33, 51, 69, 87, 105, 123, 141];
const MAGIC_LINES = levelled('魔咒', 1, [7, 16, 25, 36, 48, 64, 81, 100, 115, 130]);
const MAGIC_PAIR_LINES = [
  ['黑夜轮回 魔咒Ⅵ', '64'],
  ['灵魂依托 魔咒Ⅵ', '64'],
  ['黑夜轮回 魔咒Ⅶ', '81'],
  ['灵魂依托 魔咒Ⅶ', '81'],
];
const SPIRIT_ATTACK_LINES = levelled('灵攻', 3, [37, 54, 72, 97, 121, 151, 165, 220]);
const GEMS = ['穿刺10', '穿刺20', '穿刺30', '扩散10', '扩散20', '扩散30'].map((g) => [g]);

// New-class enchantment rows: key, then the value columns, 1 where nothing else is named.
function factorRow(key, width, named) {
  return [key, ...Array.from({ length: width }, (_, i) => (i in named ? named[i] : '1'))];
}
function mainHandRows() {
  const rows = [
    [null, '刺击', '铳枪', '占星普攻', '占星技能', '占星普攻治疗', '占星技能治疗'],
    factorRow('请选择', 6, {}),
    factorRow('快速装弹', 6, { 0: '2.2' }),
    factorRow('护甲扩充', 6, { 0: null }),
    ...['1.3', '1.6', '2.2'].map((f, i) => factorRow('锋刃' + ROMAN[i], 6, { 0: f })),
  ];
  for (const name of ['凶星落陷', '灾星落陷', '祸星落陷']) {
    ['1.3', '1.6', '2.2'].forEach((f, i) => rows.push(factorRow(name + ROMAN[i], 6, i === 2 ? { 2: f, 3: '1.3' } : { 2: f })));
  }
  for (const name of ['吉星庙旺', '福星庙旺', '耀星庙旺']) {
    ['1.5', '2.5', '4'].forEach((f, i) => rows.push(factorRow(name + ROMAN[i], 6, i === 2 ? { 4: f, 5: '1.3' } : { 4: f })));
  }
  return rows;
}
function offHandRows() {
  return [
    [null, '刺击', '铳枪', '占星普攻', '占星技能', '占星治疗'],
    factorRow('请选择', 5, {}),
    factorRow('火力压制', 5, { 1: '2.2' }),
    factorRow('以牙还牙', 5, { 0: '0.8', 1: '1.25' }),
    ...['1.3', '1.6', '2.2'].map((f, i) => factorRow('瞄准' + ROMAN[i], 5, { 1: f })),
    factorRow('镇守Ⅰ', 5, { 0: '0.8' }),
    factorRow('镇守Ⅱ', 5, { 0: '0.8', 1: '1.1' }),
    factorRow('镇守Ⅲ', 5, { 0: '0.8', 1: '1.25' }),
    factorRow('天穹祝福', 5, { 4: '1.05' }),
    factorRow('黄道释放', 5, { 2: '1.05' }),
  ];
}
function tierGapRows() {
  const rows = [];
  for (let n = 0; n <= 40; n++) {
    const hundredths = 100 + 135 * Math.floor(n / 2) + 35 * (n % 2);
    rows.push([String(n), String(hundredths / 100)]);
  }
  return rows;
}
function spiritSkillRows() {
  const rows = [];
  for (let l = 1; l <= 4; l++) rows.push([`梦落花${l}层`, String(l), '0.5', '0.7']);
  for (let l = 1; l <= 5; l++) rows.push([`天照${l}层`, String(l), '0.3', '0.4']);
  for (let l = 1; l <= 5; l++) rows.push([`青春${l}层`, String(l), '0.4', '0.6']);
  rows.push(['怒海狂涛', '1', '1.5', '2']);
  return rows;
}

// Whole tables: key → { first: first row number when the rows are fixed, rows: each row's cells
// from the range's first column on (null: no cell; a row may be shorter than the range) }.
const WHOLE_TABLES = {
  '数据代码_U102:V112': { first: 102, rows: [['请选择', '0'], ['无', '0'], ...levelled('抗性', 1, [4, 10, 16, 23, 31, 40, 51, 63, 70])] },
  '数据代码_W102:X112': { first: 102, rows: [['请选择', '0'], ['无', '0'], ...levelled('护甲', 1, [4, 10, 16, 23, 31, 40, 51, 63, 70])] },
  '数据代码_AC106:AD115': { first: 106, rows: levelled('锋利', 1, [4, 9, 14, 20, 27, 36, 45, 56, 70, 80]) },
  '数据代码_AE106:AF115': { first: 106, rows: levelled('力量', 1, [7, 16, 25, 36, 48, 64, 81, 100, 115, 130]) },
  '数据代码_Y104:Z113': { first: 104, rows: MAGIC_LINES },
  '数据代码_Y104:Z117': { first: 104, rows: [...MAGIC_LINES, ...MAGIC_PAIR_LINES] },
  '数据代码_AA106:AB115': { first: 106, rows: [...SPIRIT_ATTACK_LINES, ['1.4'], ['1.4']] },
  '数据代码_AA106:AB119': { first: 106, rows: [...SPIRIT_ATTACK_LINES, ['1.4'], ['1.4'], ['1.4'], ['1.4']] },
  '数据代码_AG106:AH115': { first: 106, rows: levelled('灵咒', 1, [3, 4, 5, 11, 18, 25, 42, 55, 70, 90]) },
  '数据代码_Y114:AA117': { first: 114, rows: MAGIC_PAIR_LINES.map((r) => [...r, '1.4']) },
  '数据代码_AA130:AB138': { first: null, rows: levelled('锋利', 3, [14, 20, 27, 36, 45, 56, 90]) },
  '数据代码_AC130:AD136': { first: 130, rows: levelled('力量', 3, [25, 36, 48, 64, 81, 100, 145]) },
  '数据代码_Y130:Z136': { first: 130, rows: levelled('魔咒', 3, [25, 36, 48, 64, 91, 100, 145]) },
  '数据代码_U129:V136': { first: 129, rows: [['无', '0'], ...levelled('抗性', 3, [16, 23, 31, 40, 51, 63, 90])] },
  '数据代码_W129:X136': { first: 129, rows: [['无', '0'], ...levelled('护甲', 3, [16, 23, 31, 40, 51, 63, 90])] },
  '数据代码_AW261:AX266': { first: 261, rows: levelled('虚弱', 1, [2, 5, 8, 11, 17, 25]) },
  '数据代码_AW267:AX272': { first: 267, rows: levelled('麻痹', 1, [2, 5, 8, 11, 17, 25]) },
  '数据代码_Q104:R108': { first: 104, rows: levelled('抗性', 4, [17, 26, 35, 44, 53]) },
  '数据代码_Q109:R113': { first: 109, rows: levelled('护甲', 4, [17, 26, 35, 44, 53]) },
  '数据代码_Q114:R118': { first: 114, rows: levelled('生命', 1, [22, 33, 44, 55, 66]) },
  '数据代码_S104:T108': { first: 104, rows: levelled('锋利', 4, [9, 13, 18, 22, 27]) },
  '数据代码_S109:T113': { first: 109, rows: levelled('力量', 4, [16, 24, 32, 40, 48]) },
  '数据代码_S114:T118': { first: 114, rows: levelled('魔咒', 4, [16, 24, 32, 40, 48]) },
  '数据代码_S119:T123': { first: 119, rows: levelled('灵攻', 4, [24, 36, 48, 60, 72]) },
  '数据代码_AY239:AZ241': { first: 239, rows: [['石化1', '0.7'], ['石化2', '0.7'], ['石化3', '0.5']] },
  '数据代码_AY242:AZ243': { first: 242, rows: [['不屈2', '0.8'], ['不屈3', '0.8']] },
  '数据代码_AY244:AZ246': { first: 244, rows: [['魔法抑制1', '0.7'], ['魔法抑制2', '0.7'], ['魔法抑制3', '0.5']] },
  '数据代码_BC57:BD62': { first: 57, rows: [['请选择'], ['不开心', '0'], ['忧愁', '0.3'], ['普通', '0.6'], ['愉悦', '1'], ['兴奋', '1.5']] },
  '数据代码_W79:X87': { first: 79, rows: [['无精灵戒指', '0'], ...plusRows('物理防御+', SPIRIT_RING)] },
  '数据代码_W88:X95': { first: 88, rows: plusRows('魔法防御+', SPIRIT_RING) },
  '数据代码_Y78:Z86': { first: 78, rows: [['请选择', '0'], ...plusRows('生命+', [4, 8, 12, 16, 20, 24, 28, 32])] },
  '数据代码_Y87:Z94': { first: 87, rows: plusRows('受愈+', SPIRIT_EQUIP_SUPPORT) },
  '数据代码_M76:N83': { first: 76, rows: plusRows('近战伤害+', [8, 17, 26, 35, 44, 53, 62, 71]) },
  '数据代码_M84:N91': { first: 84, rows: plusRows('远程伤害+', SPIRIT_EQUIP_ATTACK) },
  '数据代码_M92:N99': { first: 92, rows: plusRows('魔法强度+', SPIRIT_EQUIP_ATTACK) },
  '数据代码_M100:N107': { first: 100, rows: plusRows('魔灵攻击+', SPIRIT_EQUIP_SUPPORT) },
  '数据代码_M108:N115': { first: 108, rows: plusRows('治疗效果+', SPIRIT_EQUIP_SUPPORT) },
  '数据代码_AT238:AU244': {
    first: 238,
    rows: [['请选择', '1'], ['月读被动', '1'], ['聚气凝神（法阵）', '0.8'], ['守护之心', '0.8'], ['忍耐', '0.5'], ['月盈缺(主动）'], ['月盈缺(被动)']],
  },
  '数据代码_AT246:AU247': { first: 246, rows: [['聚气凝神', '0.9'], ['蛟龙出海', '0.9']] },
  '数据代码_AC67:AD72': { first: 67, rows: [['请选择', '1'], ...[1, 2, 3, 4, 5].map((l) => [`灵魂助力${l}`, String(l)])] },
  '数据代码_AC272:AF286': { first: 272, rows: spiritSkillRows() },
  '数据代码_AC287:AF287': { first: 287, rows: [['金苹果', '1', '2', '3']] },
  '数据代码_AC287:AG287': { first: 287, rows: [['金苹果', '1', '2', '3', '-1.5']] },
  '数据代码_AD58:AE61': { first: 58, rows: [['请选择', '1'], ['过热Ⅰ', '1.05'], ['过热Ⅱ', '1.1'], ['过热Ⅲ', '1.2']] },
  '数据代码_AG58:AH61': { first: 58, rows: [['请选择', '1'], ['统御10'], ['统御20'], ['统御30']] },
  '数据代码_AG63:AH66': { first: 63, rows: [['请选择', '1'], ['召唤1', '1.2'], ['召唤2', '1.5'], ['召唤3', '2']] },
  '数据代码_AD76:AH79': {
    first: 76,
    rows: [
      ['请选择', '0', '0', '0', '1'],
      ['琳的祝福Ⅰ', '100', '150', '150', '2'],
      ['琳的祝福Ⅱ', '150', '250', '250', '2.5'],
      ['琳的祝福Ⅲ', '200', '350', '350', '3'],
    ],
  },
  '数据代码_AP239:AR244': { first: 239, rows: [['圣盾守护', '120', '120'], ...[1, 2, 3, 4, 5].map((l) => [`剑刃偏转${l}`, String(30 * l), String(30 * l)])] },
  '数据代码_AR267:AS268': { first: 267, rows: [['锋利Ⅲ', '10'], ['锋利Ⅳ', '20']] },
  '数据代码_AR269:AS270': { first: 269, rows: [['魔咒Ⅲ', '10'], ['魔咒Ⅳ', '20']] },
  '数据代码_AR271:AS272': { first: 271, rows: [['力量Ⅲ', '10'], ['力量Ⅳ', '20']] },
  '数据代码_AO130:AU154': { first: 130, rows: mainHandRows() },
  '数据代码_AV130:BA141': { first: 130, rows: offHandRows() },
  '数据代码_L207:M210': { first: 207, rows: [['火灵', '0.99'], ['火灵+火狐'], ['火灵+火狐+火兽'], ['火灵+火兽']] },
  '数据代码_L211:M214': { first: 211, rows: [['风灵', '0.99'], ['风灵+风鹿'], ['风灵+风鹿+风羊'], ['风灵+风羊']] },
  '数据代码_S75:T77': { first: 73, rows: GEMS.slice(0, 5) },
  '数据代码_S78:T80': { first: 78, rows: GEMS.slice(5) },
  '数据代码_F73:H77': {
    first: 73,
    rows: [['穿透4', '184', '18'], ['穿透5', '240', '23'], ['穿透6', '304', '28'], ['穿透7', '376', '33'], ['穿透8', '456', '38']],
  },
  '数据代码_E83:G89': {
    first: 83,
    rows: [
      ['请选择', '1', '1'],
      ['魔法易伤10（女仆）', null, '1'],
      ['奇美拉毒液', '1', '0.9'],
      ['护甲-30%', '1', '0.7'],
      ['魔抗-30%', '0.7', '1'],
      ['护甲-40%', '1', '0.6'],
      ['魔抗-40%', '0.6', '1'],
    ],
  },
  '数据代码_J116:K122': {
    first: 116,
    rows: [['请选择', '1'], ['大海拉强化', '1.2'], ['尼奥尔德狂暴', '1.3'], ['黑鸦强化', '1.4'], ['黑鸦统领', '1.1'], ['妲己狂暴', '1.1'], ['蜃—强化', '1.5']],
  },
  '数据代码_L147:M187': { first: 147, rows: tierGapRows() },
  '数据代码_AI8:AJ16': {
    first: 8,
    rows: [['请选择', '0'], ['t4首领', '138'], ['t5首领', '180'], ['t6首领', '228'], ['t7首领', '282'], ['t8首领', '342'], ['T6精英', '60'], ['T7精英', '76'], ['T8精英', '94']],
  },
  // The boss attack table: attack-level rows, each followed by "请选择BOSS" and its bosses.
  '数据代码_A55:B100': {
    first: null,
    rows: [
      [null, '攻击力'],
      ['穿透4'], ['请选择BOSS'], ['女武神', '165'],
      ['穿透5', '0'], ['请选择BOSS', '0'], ['伯爵', '180'], ['狗', '180'], ['双子', '260'], ['黑龙', '260'], ['地狱之桥', '250'], ['龙女', '200'],
      ['穿透6', '0'], ['请选择BOSS', '0'], ['男仆', '350'], ['女仆', '350'], ['提尔', '320'], ['海神红蓝buff', '200'], ['新—嫦娥', '350'],
      ['穿透7'], ['请选择BOSS'], ['大小海拉', '500'], ['骨龙', '500'], ['水母', '300'], ['养鸦人', '300'], ['春天女神', '100'], ['矮人首领', '350'], ['兽人首领', '350'],
      ['穿透8'], ['请选择BOSS', '0'], ['尼奥尔德', '550'], ['古尔薇格', '550'], ['小怪热浪在穿透6'], ['精英—蜃', '550'], ['机甲城堡', '1050'], ['猎魔首领', '1050'], ['占星首领', '1050'],
    ],
  },
};

// Single rows of long tables, found by their key (the first row with it): key → row key → cells
// by column letter (null: no cell).
const TELLING_ROWS = {
  '精灵代码_B:O': {
    希尔芙1: { C: '1', D: '5', E: '2', F: '0', G: '2', H: '2', I: '0', J: '50', K: '50', L: '50', M: '50', N: '6', O: '3' },
    希尔芙50: { D: '50', E: '20', F: '50', I: '0', N: '40', O: '25' },
    蜃50: { D: '60', E: '120', F: '50', H: '120', I: '50', N: '40', O: '40' },
  },
  '数据代码_A55:B100': { 攻击力: { A: null, B: '攻击力' } },
  '数据代码_U2:AA61': { 断浪短剑: { AA: '114' }, 能量法杖: { AA: '24' } },
};
// The boss-skill telling rows hold in every cut that reaches their columns.
const SKILL_ROWS = {
  武神普通攻击: { C: '1', F: '1', G: '0' },
  斯尔克_理智_多重蝙蝠: { D: '1', F: '2', G: '1' },
  斯尔克_疯狂_腐化横扫: { C: '3', E: '0.15', F: '1', G: '0' },
  巫婆_灭团AOE: { D: '3', E: '1' },
};

module.exports = { WHOLE_TABLES, TELLING_ROWS, SKILL_ROWS, ROMAN };
