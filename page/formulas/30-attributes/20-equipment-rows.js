// Equipment rows 51 to 56 of the attribute matrix: each slot's item values from the equipment
// tables and its attribute line from the enchantment tables, one column per attribute.
// Columns: C 抗性 (the item's armour), D 护甲 (its resistance), E 抗性附加, F 护甲附加, G 生命值,
// H 近战攻击, I 远程攻击 (under overheat J84), J 魔法强度, K 近战附加, L 远程附加, M 法强附加,
// N 魔灵攻击, O 灵咒. The armour rows' L cells hold a stored 0; empty cells count 0.

// 头: item H4, attribute line I4.
F(0, 'C51', (r) => safeLookup0('数据代码_AL53:AN66', r.get('0_H4'), 2));
F(0, 'D51', (r) => safeLookup0('数据代码_AL53:AN66', r.get('0_H4'), 3));
F(0, 'E51', (r) => safeLookup0('数据代码_U102:V112', r.get('0_I4'), 2));
F(0, 'F51', (r) => safeLookup0('数据代码_W102:X112', r.get('0_I4'), 2));
F(0, 'G51', (r) => safeLookup0('数据代码_AL53:AS114', r.get('0_H4'), 8));
F(0, 'H51', (r) => safeLookup0('数据代码_AL53:AS114', r.get('0_H4'), 5));
F(0, 'I51', (r) => safeLookup0('数据代码_AL53:AS114', r.get('0_H4'), 6) * r.get('0_J84'));
F(0, 'J51', (r) => safeLookup0('数据代码_AL53:AS114', r.get('0_H4'), 7));
F(0, 'N51', (r) => safeLookup0('数据代码_AA106:AB115', r.get('0_I4'), 2));
F(0, 'O51', (r) => safeLookup0('数据代码_AG106:AH115', r.get('0_I4'), 2));

// 胸: item H5, attribute line I5.
F(0, 'C52', (r) => safeLookup0('数据代码_AL69:AN82', r.get('0_H5'), 2));
F(0, 'D52', (r) => safeLookup0('数据代码_AL69:AN82', r.get('0_H5'), 3));
F(0, 'E52', (r) => safeLookup0('数据代码_U102:V112', r.get('0_I5'), 2));
F(0, 'F52', (r) => safeLookup0('数据代码_W102:X112', r.get('0_I5'), 2));
F(0, 'G52', (r) => safeLookup0('数据代码_AL53:AS114', r.get('0_H5'), 8));
F(0, 'H52', (r) => safeLookup0('数据代码_AL53:AS114', r.get('0_H5'), 5));
F(0, 'I52', (r) => safeLookup0('数据代码_AL53:AS114', r.get('0_H5'), 6) * r.get('0_J84'));
F(0, 'J52', (r) => safeLookup0('数据代码_AL53:AS114', r.get('0_H5'), 7));
F(0, 'N52', (r) => safeLookup0('数据代码_AA106:AB115', r.get('0_I5'), 2));
F(0, 'O52', (r) => safeLookup0('数据代码_AG106:AH115', r.get('0_I5'), 2));

// 裤: item H6, attribute line I6.
F(0, 'C53', (r) => safeLookup0('数据代码_AL85:AN98', r.get('0_H6'), 2));
F(0, 'D53', (r) => safeLookup0('数据代码_AL85:AN98', r.get('0_H6'), 3));
F(0, 'E53', (r) => safeLookup0('数据代码_U102:V112', r.get('0_I6'), 2));
F(0, 'F53', (r) => safeLookup0('数据代码_W102:X112', r.get('0_I6'), 2));
F(0, 'G53', (r) => safeLookup0('数据代码_AL53:AS114', r.get('0_H6'), 8));
F(0, 'H53', (r) => safeLookup0('数据代码_AL53:AS114', r.get('0_H6'), 5));
F(0, 'I53', (r) => safeLookup0('数据代码_AL53:AS114', r.get('0_H6'), 6) * r.get('0_J84'));
F(0, 'J53', (r) => safeLookup0('数据代码_AL53:AS114', r.get('0_H6'), 7));
F(0, 'N53', (r) => safeLookup0('数据代码_AA106:AB115', r.get('0_I6'), 2));
F(0, 'O53', (r) => safeLookup0('数据代码_AG106:AH115', r.get('0_I6'), 2));

// 鞋: item H7, attribute line I7.
F(0, 'C54', (r) => safeLookup0('数据代码_AL101:AN114', r.get('0_H7'), 2));
F(0, 'D54', (r) => safeLookup0('数据代码_AL101:AN114', r.get('0_H7'), 3));
F(0, 'E54', (r) => safeLookup0('数据代码_U102:V112', r.get('0_I7'), 2));
F(0, 'F54', (r) => safeLookup0('数据代码_W102:X112', r.get('0_I7'), 2));
F(0, 'G54', (r) => safeLookup0('数据代码_AL53:AS114', r.get('0_H7'), 8));
F(0, 'H54', (r) => safeLookup0('数据代码_AL53:AS114', r.get('0_H7'), 5));
F(0, 'I54', (r) => safeLookup0('数据代码_AL53:AS114', r.get('0_H7'), 6) * r.get('0_J84'));
F(0, 'J54', (r) => safeLookup0('数据代码_AL53:AS114', r.get('0_H7'), 7));
F(0, 'N54', (r) => safeLookup0('数据代码_AA106:AB115', r.get('0_I7'), 2));
F(0, 'O54', (r) => safeLookup0('数据代码_AG106:AH115', r.get('0_I7'), 2));

// 主手: item H8, attribute line I8; the main hand carries no life and no 灵咒.
F(0, 'C55', (r) => safeLookup0('数据代码_U2:W19', r.get('0_H8'), 2));
F(0, 'D55', (r) => safeLookup0('数据代码_U2:W19', r.get('0_H8'), 3));
F(0, 'E55', (r) => safeLookup0('数据代码_U102:V112', r.get('0_I8'), 2));
F(0, 'F55', (r) => safeLookup0('数据代码_W102:X112', r.get('0_I8'), 2));
F(0, 'H55', (r) => safeLookup0('数据代码_U2:Z61', r.get('0_H8'), 4));
F(0, 'I55', (r) => safeLookup0('数据代码_U2:Z61', r.get('0_H8'), 5) * r.get('0_J84'));
F(0, 'J55', (r) => safeLookup0('数据代码_U2:Z61', r.get('0_H8'), 6));
F(0, 'K55', (r) => safeLookup0('数据代码_AC106:AD115', r.get('0_I8'), 2));
F(0, 'L55', (r) => safeLookup0('数据代码_AE106:AF115', r.get('0_I8'), 2));
F(0, 'M55', (r) => safeLookup0('数据代码_Y104:Z113', r.get('0_I8'), 2));
F(0, 'N55', (r) => safeLookup0('数据代码_AA106:AB119', r.get('0_I8'), 2));

// 副手: item H9, attribute line I9. Its life comes from the workbook's own off-hand table
// L2:S54 (not rebuilt from the catalogue), and its 魔咒 line may also be a legendary one.
F(0, 'C56', (r) => safeLookup0('数据代码_L2:N61', r.get('0_H9'), 2));
F(0, 'D56', (r) => safeLookup0('数据代码_L2:N61', r.get('0_H9'), 3));
F(0, 'E56', (r) => safeLookup0('数据代码_U102:V112', r.get('0_I9'), 2));
F(0, 'F56', (r) => safeLookup0('数据代码_W102:X112', r.get('0_I9'), 2));
F(0, 'G56', (r) => safeLookup0('数据代码_L2:S54', r.get('0_H9'), 8));
F(0, 'H56', (r) => safeLookup0('数据代码_L2:S66', r.get('0_H9'), 5));
F(0, 'I56', (r) => safeLookup0('数据代码_L2:S66', r.get('0_H9'), 6) * r.get('0_J84'));
F(0, 'J56', (r) => safeLookup0('数据代码_L2:S66', r.get('0_H9'), 7));
F(0, 'K56', (r) => safeLookup0('数据代码_AC106:AD115', r.get('0_I9'), 2));
F(0, 'L56', (r) => safeLookup0('数据代码_AE106:AF115', r.get('0_I9'), 2));
F(0, 'M56', (r) => safeLookup0('数据代码_Y104:Z117', r.get('0_I9'), 2));
F(0, 'N56', (r) => safeLookup0('数据代码_AA106:AB119', r.get('0_I9'), 2));
