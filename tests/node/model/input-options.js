// The workbook's input cells with the values a player (or a restored build) can put in them:
// the row keys of the tables each cell is looked up in, the literal choices the formulas test,
// and for every cell also "" (a cleared control) and undefined (never written).
'use strict';
const { BONUS_CELLS } = require('../../helpers/model-start');

// Cell → table keys whose row keys are its options.
const TABLE_OPTIONS = {
  '0_E2': ['数据代码_F73:H77'],
  '0_F2': ['数据代码_A55:B100'],
  '0_G2': ['数据代码_B107:E504', '数据代码_B107:G331'],
  '0_E3': ['数据代码_AA130:AB138'],
  '0_E4': ['数据代码_AC130:AD136'],
  '0_E5': ['数据代码_Y130:Z136'],
  '0_E9': ['数据代码_BC57:BD62'],
  '0_E11': ['数据代码_AT238:AU244'],
  '0_E12': ['数据代码_AT246:AU247'],
  '0_E13': ['数据代码_AC67:AD72', '数据代码_AC272:AF286'],
  '0_E15': ['数据代码_AD58:AE61'],
  '0_E16': ['数据代码_AG58:AH61'],
  '0_F3': ['数据代码_AR267:AS268', '数据代码_AR269:AS270', '数据代码_AR271:AS272'],
  '0_H4': ['数据代码_AL53:AN66', '数据代码_AL53:AS114'],
  '0_H5': ['数据代码_AL69:AN82', '数据代码_AL53:AS114'],
  '0_H6': ['数据代码_AL85:AN98', '数据代码_AL53:AS114'],
  '0_H7': ['数据代码_AL101:AN114', '数据代码_AL53:AS114'],
  '0_H8': ['数据代码_U2:Z61', '数据代码_U2:AA61'],
  '0_H9': ['数据代码_L2:S66', '数据代码_L2:S54'],
  '0_H10': ['数据代码_Q104:R108', '数据代码_Q109:R113', '数据代码_Q114:R118'],
  '0_H11': ['数据代码_S104:T108', '数据代码_S109:T113', '数据代码_S114:T118', '数据代码_S119:T123'],
  '0_I10': ['数据代码_AY239:AZ241', '数据代码_AY242:AZ243', '数据代码_AY244:AZ246'],
  '0_G12': ['数据代码_W79:X87', '数据代码_W88:X95'],
  '0_G13': ['数据代码_Y78:Z86', '数据代码_Y87:Z94'],
  '0_I12': ['数据代码_M76:N83', '数据代码_M84:N91', '数据代码_M92:N99', '数据代码_M100:N107', '数据代码_M108:N115'],
  '0_K2': ['数据代码_E83:G89'],
  '0_K6': ['数据代码_U129:V136'],
  '0_K7': ['数据代码_W129:X136'],
  '0_K9': ['数据代码_AW261:AX266', '数据代码_AW267:AX272'],
  '0_K11': ['数据代码_AP239:AR244'],
  '0_K12': ['数据代码_L207:M210', '数据代码_L211:M214'],
  '0_K13': ['数据代码_AD76:AH79'],
  '0_K14': ['数据代码_AO130:AU154'],
  '0_K15': ['数据代码_AV130:BA141'],
  '0_K16': ['数据代码_AG63:AH66'],
  '1_F8': ['数据代码_AI8:AJ16'],
  '3_G59': ['数据代码_J116:K122'],
};
for (const cell of ['0_I4', '0_I5', '0_I6', '0_I7', '0_I8', '0_I9']) {
  TABLE_OPTIONS[cell] = ['数据代码_U102:V112', '数据代码_W102:X112', '数据代码_AC106:AD115', '数据代码_AE106:AF115',
    '数据代码_Y104:Z117', '数据代码_AA106:AB119', '数据代码_AG106:AH115'];
}

const GRADES = ['初级', '中级', '高级'];
// Cell → the literal choices (and numbers) the formulas compare or compute with.
const LITERAL_OPTIONS = {
  '0_E6': ['穿刺10', '穿刺20', '穿刺30', '扩散10', '扩散20', '扩散30'],
  '0_E8': [0, 1, 10, 30, 47, 50],
  '0_E10': ['有'],
  '0_E14': ['金苹果'],
  '0_G8': ['射手主', '魔导主', '召唤主', '占星主', '剑盾主'],
  '0_G9': ['猎魔副', '盾牌副'],
  '0_K3': [0, 1, 3, 0.5, 20],
  '0_K4': ['盾墙1', '盾墙2', '盾墙3', '神转盾'],
  '0_K5': ['屏障10', '屏障20', '屏障30', '烟雾10', '烟雾20', '烟雾30'],
  '0_K8': ['有'],
  '0_K10': ['抗性Ⅲ', '抗性Ⅳ', '护甲Ⅲ', '护甲Ⅳ', '守护', '防护', '魔障', '屏障'],
  '0_K22': GRADES,
  '0_K23': GRADES,
  '0_K24': GRADES,
  '0_M69': [0, 5, -3],
  '0_M71': [0, 12, 2.5],
  '0_L51': [0, 5],
  '0_L52': [0, 5],
  '0_L53': [0, 5],
  '0_L54': [0, 5],
  '3_H59': [0, 1, 2],
  '3_G60': ['抗性+15', '护甲+15', '生命+15', '锋利+15', '远程+25', '魔咒+25'],
};
for (const cell of BONUS_CELLS) LITERAL_OPTIONS[cell] = [0, 5, 12.5, 40];

// Cell → every option value, from the page's own tables (row keys as the lookups index them)
// and spirit names (the spirit list of sheet 2), each list ending with "" and undefined.
function inputOptions(ctx) {
  const options = {};
  for (const [cell, tables] of Object.entries(TABLE_OPTIONS)) {
    const keys = new Set();
    for (const table of tables) for (const key of Object.keys(ctx.VLOOKUP_CACHE[table] || {})) keys.add(key);
    options[cell] = [...keys];
  }
  for (const [cell, values] of Object.entries(LITERAL_OPTIONS)) options[cell] = values.slice();
  const spirits = Object.entries(ctx.INITIAL_VALUES).filter(([id]) => /^2_R\d+$/.test(id)).map(([, name]) => name);
  options['0_E7'] = [...new Set([...spirits, '哈弗古法', '伊登'])];
  for (const cell of Object.keys(options)) options[cell].push('', undefined);
  return options;
}

module.exports = { inputOptions };
