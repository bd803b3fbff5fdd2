// Damage sheet, ring skills: floor((attack × coefficient × penetration + flat damage) × gem-slot
// factor × spirit growth × gem bonus). Penetration reaches only the attack part.

// 弹射Lv1
F(1, 'N24', (r) => Math.floor((r.get('0_C6') * 0.5 * r.get('3_AF15') + 43) * r.get('0_F75') * r.get('0_J82') * r.get('0_J90')));
// 弹射Lv2
F(1, 'N25', (r) => Math.floor((r.get('0_C6') * 0.5 * r.get('3_AF15') + 55) * r.get('0_F75') * r.get('0_J82') * r.get('0_J90')));
// 弹射Lv3
F(1, 'N26', (r) => Math.floor((r.get('0_C6') * 0.5 * r.get('3_AF15') + 70) * r.get('0_F75') * r.get('0_J82') * r.get('0_J90')));
// 龙吼Lv1
F(1, 'N27', (r) => Math.floor((r.get('0_C4') * 0.2 * r.get('3_AF15') + 17) * r.get('0_F76') * r.get('0_J82') * r.get('0_J90')));
// 龙吼Lv2
F(1, 'N28', (r) => Math.floor((r.get('0_C4') * 0.2 * r.get('3_AF15') + 22) * r.get('0_F76') * r.get('0_J82') * r.get('0_J90')));
// 龙吼Lv3
F(1, 'N29', (r) => Math.floor((r.get('0_C4') * 0.2 * r.get('3_AF15') + 27) * r.get('0_F76') * r.get('0_J82') * r.get('0_J90')));
// 猛击Lv2: no penetration factor.
F(1, 'N30', (r) => Math.floor((r.get('0_C4') * 0.2 + 22) * r.get('0_F76') * r.get('0_J82') * r.get('0_J90')));
// 猛击Lv3: no penetration factor.
F(1, 'N31', (r) => Math.floor((r.get('0_C4') * 0.2 + 27) * r.get('0_F76') * r.get('0_J82') * r.get('0_J90')));

// 致伤Lv1
F(1, 'P24', (r) => Math.floor((r.get('0_C4') * 0.5 * r.get('3_AF15') + 43) * r.get('0_F76') * r.get('0_J82') * r.get('0_J90')));
// 致伤Lv2
F(1, 'P25', (r) => Math.floor((r.get('0_C4') * 0.5 * r.get('3_AF15') + 55) * r.get('0_F76') * r.get('0_J82') * r.get('0_J90')));
// 致伤Lv3
F(1, 'P26', (r) => Math.floor((r.get('0_C4') * 0.5 * r.get('3_AF15') + 70) * r.get('0_F76') * r.get('0_J82') * r.get('0_J90')));
// 火环Lv1
F(1, 'P27', (r) => Math.floor((r.get('0_C6') * 0.2 * r.get('3_AF15') + 17) * r.get('0_F76') * r.get('0_J82') * r.get('0_J90')));
// 火环Lv2
F(1, 'P28', (r) => Math.floor((r.get('0_C6') * 0.2 * r.get('3_AF15') + 22) * r.get('0_F76') * r.get('0_J82') * r.get('0_J90')));
// 火环Lv3
F(1, 'P29', (r) => Math.floor((r.get('0_C6') * 0.2 * r.get('3_AF15') + 27) * r.get('0_F76') * r.get('0_J82') * r.get('0_J90')));

// 冰环Lv1
F(1, 'R24', (r) => Math.floor((r.get('0_C6') * 0.1 * r.get('3_AF15') + 9) * r.get('0_F76') * r.get('0_J82') * r.get('0_J90')));
// 冰环Lv2
F(1, 'R25', (r) => Math.floor((r.get('0_C6') * 0.1 * r.get('3_AF15') + 11) * r.get('0_F76') * r.get('0_J82') * r.get('0_J90')));
// 冰环Lv3
F(1, 'R26', (r) => Math.floor((r.get('0_C6') * 0.1 * r.get('3_AF15') + 13) * r.get('0_F76') * r.get('0_J82') * r.get('0_J90')));
// 雷环Lv2
F(1, 'R27', (r) => Math.floor((r.get('0_C6') * 0.1 * r.get('3_AF15') + 11) * r.get('0_F76') * r.get('0_J82') * r.get('0_J90')));
// 雷环Lv3
F(1, 'R28', (r) => Math.floor((r.get('0_C6') * 0.1 * r.get('3_AF15') + 13) * r.get('0_F76') * r.get('0_J82') * r.get('0_J90')));

// 庇护Lv2
F(1, 'T26', (r) => Math.floor((r.get('0_C4') * 0.2 * r.get('3_AF15') + 22) * r.get('0_F76') * r.get('0_J82') * r.get('0_J90')));
// 庇护Lv3
F(1, 'T27', (r) => Math.floor((r.get('0_C4') * 0.2 * r.get('3_AF15') + 27) * r.get('0_F76') * r.get('0_J82') * r.get('0_J90')));
// 生命花环Lv2: a heal, free of every damage factor.
F(1, 'T28', (r) => Math.floor(2 * Math.floor(r.get('0_C6') * 0.02 + 5)));
// 生命花环Lv3: magic-power share plus the base life.
F(1, 'T29', (r) => Math.floor(r.get('0_C6') * 0.04 + PLAYER_BASE_HP));
