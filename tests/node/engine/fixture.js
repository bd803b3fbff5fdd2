// A small workbook for the engine tests: a few cells, lookup tables and formulas that exercise the
// value rules, lookups, ranges and recalculation without the real game data.
'use strict';
const { loadPage } = require('../../helpers/page-context');

const FIXTURE_INITIAL_VALUES = {
  '0_B4': '锋利',
  '0_K3': 0,
  '0_G51': 5,
  '0_G52': '7',
  '0_G53': 'abc',
  '0_G64': 1,
  '0_E51': '',
  '0_K15': '',
  '3_Y1': 1,
  '3_Z1': 2,
  '3_AA1': 4,
  '3_AB2': 8,
  '3_BC58': '不开心',
};

const FIXTURE_LOOKUP_TABLES = {
  '数据代码_U102:V112': {
    rows: {
      102: { U: '请选择', V: '0' },
      103: { U: '抗性Ⅲ', V: '16' },
      104: { U: '抗性Ⅳ', V: '22' },
    },
  },
  '数据代码_A55:B100': {
    rows: {
      56: { A: '普通', B: '10' },
      57: { A: '请选择BOSS' },
      61: { A: '请选择BOSS', B: '0' },
    },
  },
  '数据代码_L147:M187': { rows: { 147: { L: '2', M: '1.5' }, 148: { L: '3', M: '2.7' } } },
  '数据代码_AO130:AU154': {
    rows: { 130: { AP: '刺击', AQ: '劈砍' }, 131: { AO: '长剑', AP: '1.2', AQ: '0.8' } },
  },
  '数据代码_E83:G89': { rows: { 83: { E: '魔法易伤10（女仆）', G: '0.1' } } },
  '数据代码_U2:AA61': { rows: { 10: { AA: '9', U: '短剑', V: ' 3 ' } } },
  '数据代码_AL53:AS114': { rows: { 53: { AL: '皮甲', AS: '120' } } },
  '精灵代码_B:O': { rows: { 3: { B: '希尔芙10', C: '10', D: '0x10' } } },
  '数据代码_S75:T77': { rows: {} },
};

// Registered deliberately out of order; 99-registration-order.js sorts them.
const FIXTURE_FORMULAS = `
F(1, 'D11', (r) => toNum(r.get('0_C3')) * toNum(r.get('3_AF15')));
F(0, 'C3', (r) => toNum(r.get('0_F81')) + toNum(r.get('0_F83')) + orZero(r.get('0_PET_HP')));
F(0, 'F83', (r) => (r.get('0_K15') === '镇守Ⅰ' ? toNum(r.get('0_F81')) * 0.1 : 0));
F(0, 'F81', (r) => safeLookup0('数据代码_AL53:AS114', r.get('0_E51'), 8));
F(0, 'G65', (r) => rangeSum('0_G51', '0_G64'));
F(0, 'L4', (r) => joinText(Math.floor(toNum(r.get('0_C3')) * 0.9), '~', Math.ceil(toNum(r.get('0_C3')) * 1.1)));
F(3, 'AF15', (r) => safeLookup1('数据代码_AO130:AU154', r.get('0_K4'), 2));
F(3, 'AE9', (r) => rangeSum('3_Y1', '3_AB2'));
F(0, 'M12', (r) => toNum(r.get('0_C3')) / toNum(r.get('0_K3')));
F(0, 'X1', (r) => { throw new Error('broken'); });
`;

// Loads the formula registry, `formulas` (source text of F calls), the registration order and the
// engine block, with the given workbook values and tables (the fixture's by default).
function loadEngine({
  initialValues = FIXTURE_INITIAL_VALUES,
  lookupTables = FIXTURE_LOOKUP_TABLES,
  formulas = FIXTURE_FORMULAS,
  globals = {},
} = {}) {
  return loadPage({
    blocks: ['engine'],
    globals: { INITIAL_VALUES: initialValues, LOOKUP_TABLES: lookupTables, ...globals },
    scripts: [
      { file: 'page/formulas/00-registry.js' },
      { code: formulas, name: 'fixture-formulas' },
      { file: 'page/formulas/99-registration-order.js' },
    ],
  });
}

// Values a player could write into the fixture's input cells, for the property checks.
const FIXTURE_INPUT_POOLS = {
  '0_E51': ['皮甲', '', '无此甲', undefined],
  '0_K15': ['镇守Ⅰ', '', '镇守Ⅱ'],
  '0_K4': ['长剑', '刺击', '', 3],
  '0_G52': [1, '2', 'x', '', -4.5],
  '0_K3': [0, 2, ''],
  '0_PET_HP': [0, 50, 1e9],
  '3_AA1': [1, 2, ''],
};

module.exports = { loadEngine, FIXTURE_INITIAL_VALUES, FIXTURE_LOOKUP_TABLES, FIXTURE_FORMULAS, FIXTURE_INPUT_POOLS };
