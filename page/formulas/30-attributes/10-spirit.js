// The spirit companion's own values: its lookup key, mood and bond factors, defence percentages
// and defences, and the overheat and command factors.

// Spirit key (data sheet): the name followed by the level ("希尔芙10"), the row key of the
// spirit table; with either missing it matches no row. The spirit selects also write it.
F(3, 'Y72', (r) => joinText(r.get('0_E7'), r.get('0_E8')));
// Mood factor (data sheet): empty, hence 0, while no mood is chosen.
F(3, 'Y73', (r) => vlookup('数据代码_BC57:BD62', r.get('0_E9'), 2));

// Bond factor (精灵羁绊).
F(0, 'P56', (r) => (r.get('0_E10') === '有' ? 1.2 : 1));

// 魔防百分比 of the spirit, as a fraction.
F(0, 'G14', (r) => safeLookup0('精灵代码_B:O', r.get('3_Y72'), 14) / 100 * r.get('3_Y73') * r.get('0_P56'));
// 物防百分比 of the spirit, as a fraction.
F(0, 'G15', (r) => safeLookup0('精灵代码_B:O', r.get('3_Y72'), 13) / 100 * r.get('3_Y73') * r.get('0_P56'));
// 魔防 of the spirit.
F(0, 'H14', (r) => Math.floor(safeLookup0('精灵代码_B:O', r.get('3_Y72'), 8) * r.get('3_Y73') * r.get('0_P56')));
// 物防 of the spirit.
F(0, 'H15', (r) => Math.floor(safeLookup0('精灵代码_B:O', r.get('3_Y72'), 5) * r.get('3_Y73') * r.get('0_P56')));

// 过热: factor on every ranged attack value (bare lookup: an overheat cell never written gives 0).
F(0, 'J84', (r) => vlookup('数据代码_AD58:AE61', r.get('0_E15'), 2));
// 统御: factor on spirit attack; the command rows carry none, so it stays 1.
F(0, 'F77', (r) => safeLookup1('数据代码_AG58:AH61', r.get('0_E16'), 2));
