// The workbook's 86 lookup tables with the number of rows each holds as shipped (before the
// equipment rewrite at start), and the tables whose rows lie outside the range their key names.
// The validator holds the generated tables to this list. Also the workbook's stored cell counts.
'use strict';

// Stored cells per sheet as the workbook holds them: total, texts, numbers. The data sheet (3) is
// held to its total and its 316 fractions only: its shipped equipment rows carry a number in every
// stat column here, so its split (3,073 texts, 2,057 numbers in the workbook) differs
// (page/data/README.md).
const SHEET_COUNTS = {
  0: { cells: 179, texts: 172, numbers: 7 },
  1: { cells: 102, texts: 102, numbers: 0 },
  2: { cells: 13621, texts: 1926, numbers: 11695 },
  3: { cells: 5130, fractions: 316 },
};

const TABLE_ROW_COUNTS = {
  '数据代码_AL53:AS114': 59,
  '数据代码_AL53:AN66': 14,
  '数据代码_AL69:AN82': 14,
  '数据代码_AL85:AN98': 14,
  '数据代码_AL101:AN114': 14,
  '数据代码_AL53:AO66': 14,
  '数据代码_AL69:AO82': 14,
  '数据代码_AL85:AO98': 14,
  '数据代码_AL101:AO114': 14,
  '数据代码_U2:Z61': 60,
  '数据代码_U2:W19': 18,
  '数据代码_U2:AA61': 60,
  '数据代码_L2:S66': 65,
  '数据代码_L2:N61': 60,
  '数据代码_L2:O66': 65,
  '数据代码_L2:S54': 53,
  '数据代码_U102:V112': 11,
  '数据代码_W102:X112': 11,
  '数据代码_AC106:AD115': 10,
  '数据代码_AE106:AF115': 10,
  '数据代码_Y104:Z113': 10,
  '数据代码_Y104:Z117': 14,
  '数据代码_AA106:AB115': 10,
  '数据代码_AA106:AB119': 12,
  '数据代码_AG106:AH115': 10,
  '数据代码_Y114:AA117': 4,
  '数据代码_AA130:AB138': 7,
  '数据代码_AC130:AD136': 7,
  '数据代码_Y130:Z136': 7,
  '数据代码_U129:V136': 8,
  '数据代码_W129:X136': 8,
  '数据代码_AW261:AX266': 6,
  '数据代码_AW267:AX272': 6,
  '数据代码_Q104:R108': 5,
  '数据代码_Q109:R113': 5,
  '数据代码_Q114:R118': 5,
  '数据代码_S104:T108': 5,
  '数据代码_S109:T113': 5,
  '数据代码_S114:T118': 5,
  '数据代码_S119:T123': 5,
  '数据代码_AY239:AZ241': 3,
  '数据代码_AY242:AZ243': 2,
  '数据代码_AY244:AZ246': 3,
  '精灵代码_B:O': 902,
  '数据代码_BC57:BD62': 6,
  '数据代码_W79:X87': 9,
  '数据代码_W88:X95': 8,
  '数据代码_Y78:Z86': 9,
  '数据代码_Y87:Z94': 8,
  '数据代码_M76:N83': 8,
  '数据代码_M84:N91': 8,
  '数据代码_M92:N99': 8,
  '数据代码_M100:N107': 8,
  '数据代码_M108:N115': 8,
  '数据代码_AT238:AU244': 7,
  '数据代码_AT246:AU247': 2,
  '数据代码_AC67:AD72': 6,
  '数据代码_AC272:AF286': 15,
  '数据代码_AC287:AF287': 1,
  '数据代码_AC287:AG287': 1,
  '数据代码_AD58:AE61': 4,
  '数据代码_AG58:AH61': 4,
  '数据代码_AG63:AH66': 4,
  '数据代码_AD76:AH79': 4,
  '数据代码_AP239:AR244': 6,
  '数据代码_AR267:AS268': 2,
  '数据代码_AR269:AS270': 2,
  '数据代码_AR271:AS272': 2,
  '数据代码_AO130:AU154': 25,
  '数据代码_AV130:BA141': 12,
  '数据代码_L207:M210': 4,
  '数据代码_L211:M214': 4,
  '数据代码_S75:T77': 5,
  '数据代码_S78:T80': 1,
  '数据代码_A55:B100': 37,
  '数据代码_F73:H77': 5,
  '数据代码_E83:G89': 7,
  '数据代码_J116:K122': 7,
  '数据代码_L147:M187': 41,
  '数据代码_AI8:AJ16': 9,
  '数据代码_B107:E340': 209,
  '数据代码_B107:E350': 219,
  '数据代码_B107:E502': 267,
  '数据代码_B107:E504': 267,
  '数据代码_B107:F288': 165,
  '数据代码_B107:G331': 201,
};

// Rows a table holds beyond its key's range: the gem table keyed S75:T77 copies rows 73 to 77.
const TABLE_ROW_SPANS = {
  '数据代码_S75:T77': [73, 77],
};

// Tables built by the catalogue module (equipment and bosses); every other table is the workbook's.
const CATALOGUE_TABLES = Object.keys(TABLE_ROW_COUNTS).filter((key) =>
  /^数据代码_(AL\d|U2:|L2:|A55:B100$|B107:)/.test(key)
);

module.exports = { TABLE_ROW_COUNTS, TABLE_ROW_SPANS, CATALOGUE_TABLES, SHEET_COUNTS };
