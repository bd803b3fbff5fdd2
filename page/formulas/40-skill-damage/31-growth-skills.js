// Damage sheet, growth skills: floor(base × gem-slot factor × penetration × spirit growth × gem bonus).
// Dragon, sword, shadow and bloodthirst skills use the spreading slot F76; bows and staves the
// piercing slot F75. Both slots equal the growth J82, so growth counts twice here.

// 龙1
F(1, 'D1', (r) => Math.floor((0.6 * r.get('0_C4') + 0.15 * r.get('0_C8') + 0.15 * r.get('0_C9')) * r.get('0_F76') * r.get('3_AF15') * r.get('0_J82') * r.get('0_J90')));
// 龙2
F(1, 'D2', (r) => Math.floor((0.6 * r.get('0_C4') + 0.2 * r.get('0_C8') + 0.2 * r.get('0_C9')) * r.get('0_F76') * r.get('3_AF15') * r.get('0_J82') * r.get('0_J90')));
// 龙3
F(1, 'D3', (r) => Math.floor((0.6 * r.get('0_C4') + 0.3 * r.get('0_C8') + 0.3 * r.get('0_C9')) * r.get('0_F76') * r.get('3_AF15') * r.get('0_J82') * r.get('0_J90')));
// T5及以上剑
F(1, 'D4', (r) => Math.floor(r.get('0_C4') * 1.5 * r.get('0_F76') * r.get('3_AF15') * r.get('0_J82') * r.get('0_J90')));

// T5及以上单弓
F(1, 'F1', (r) => Math.floor(r.get('0_C5') * 1.2 * r.get('0_F75') * r.get('3_AF15') * r.get('0_J82') * r.get('0_J90')));
// 传说4弓
F(1, 'F2', (r) => Math.floor(r.get('0_C5') * 1.3 * r.get('0_F75') * r.get('3_AF15') * r.get('0_J82') * r.get('0_J90')));
// 爆裂3
F(1, 'F3', (r) => Math.floor(r.get('0_C5') * 0.85 * r.get('0_F75') * r.get('3_AF15') * r.get('0_J82') * r.get('0_J90')));
// 传说爆裂3
F(1, 'F4', (r) => Math.floor(r.get('0_C5') * 1.15 * r.get('0_F75') * r.get('3_AF15') * r.get('0_J82') * r.get('0_J90')));

// 影袭技能
F(1, 'H1', (r) => Math.floor((toNum(r.get('0_C4')) + toNum(r.get('0_C5'))) * 1.2 * r.get('0_F76') * r.get('3_AF15') * r.get('0_J82') * r.get('0_J90')));
// 影袭1技能
F(1, 'H2', (r) => Math.floor((toNum(r.get('0_C4')) + toNum(r.get('0_C5'))) * 1.4 * r.get('0_F76') * r.get('3_AF15') * r.get('0_J82') * r.get('0_J90')));
// 影袭2技能
F(1, 'H3', (r) => Math.floor((toNum(r.get('0_C4')) + toNum(r.get('0_C5'))) * 1.65 * r.get('0_F76') * r.get('3_AF15') * r.get('0_J82') * r.get('0_J90')));
// 影袭3技能
F(1, 'H4', (r) => Math.floor((toNum(r.get('0_C4')) + toNum(r.get('0_C5'))) * 1.9 * r.get('0_F76') * r.get('3_AF15') * r.get('0_J82') * r.get('0_J90')));
// 影3技能
F(1, 'H5', (r) => Math.floor(r.get('0_C4') * 0.3 * r.get('0_F76') * r.get('3_AF15') * r.get('0_J82') * r.get('0_J90')));
// 影2技能
F(1, 'H6', (r) => Math.floor(r.get('0_C4') * 0.25 * r.get('0_F76') * r.get('3_AF15') * r.get('0_J82') * r.get('0_J90')));
// 影1技能
F(1, 'H7', (r) => Math.floor(r.get('0_C4') * 0.2 * r.get('0_F76') * r.get('3_AF15') * r.get('0_J82') * r.get('0_J90')));
// 嗜血技能
F(1, 'H8', (r) => Math.floor(r.get('0_C4') * 0.4 * r.get('0_F76') * r.get('3_AF15') * r.get('0_J82') * r.get('0_J90')));
// 嗜血宝石
F(1, 'H9', (r) => Math.floor(r.get('0_C4') * 0.1 * r.get('0_F76') * r.get('3_AF15') * r.get('0_J82') * r.get('0_J90')));

// 镰刀普攻: also scaled by the scythe summon level J86.
F(1, 'J2', (r) => Math.floor(r.get('0_C6') * 0.7 * r.get('0_F75') * r.get('3_AF15') * r.get('0_J82') * r.get('0_J86') * r.get('0_J90')));

// T5及以上法杖
F(1, 'L1', (r) => Math.floor(r.get('0_C6') * 0.9 * r.get('0_F75') * r.get('3_AF15') * r.get('0_J82') * r.get('0_J90')));
// 灼烧: burning carries neither gem slot nor gem bonus.
F(1, 'L2', (r) => Math.floor(r.get('0_C6') * 0.15 * r.get('3_AF15') * r.get('0_J82')));
// 冰1
F(1, 'L3', (r) => Math.floor(r.get('0_C6') * 0.7 * r.get('0_F75') * r.get('3_AF15') * r.get('0_J82') * r.get('0_J90')));
// 冰2
F(1, 'L4', (r) => Math.floor(r.get('0_C6') * 0.9 * r.get('0_F75') * r.get('3_AF15') * r.get('0_J82') * r.get('0_J90')));
// 冰3
F(1, 'L5', (r) => Math.floor(r.get('0_C6') * 1.3 * r.get('0_F75') * r.get('3_AF15') * r.get('0_J82') * r.get('0_J90')));
