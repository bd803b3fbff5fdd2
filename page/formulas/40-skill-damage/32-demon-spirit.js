// Damage sheet, demon-spirit skills: floor(spirit attack C15 × coefficient × penetration ×
// spirit growth × demon-spirit bonus C17), and the tentacle gem.

// 触须宝石: only its spirit-attack part is subject to penetration.
F(1, 'J1', (r) => Math.floor(r.get('0_C4') * 0.5 + r.get('0_C7') * 0.5 * r.get('3_AF15')));
// 武神镰
F(1, 'J3', (r) => Math.floor(r.get('0_C15') * 2.7 * r.get('3_AF15') * r.get('0_J82') * r.get('0_C17')));
// 魔灵1
F(1, 'J4', (r) => Math.floor(r.get('0_C15') * 1.3 * r.get('3_AF15') * r.get('0_J82') * r.get('0_C17')));
// 魔灵2
F(1, 'J5', (r) => Math.floor(r.get('0_C15') * 1.65 * r.get('3_AF15') * r.get('0_J82') * r.get('0_C17')));
// 魔灵3
F(1, 'J6', (r) => Math.floor(r.get('0_C15') * 2.2 * r.get('3_AF15') * r.get('0_J82') * r.get('0_C17')));
// 瘟疫战争死亡
F(1, 'J7', (r) => Math.floor(r.get('0_C15') * 3 * r.get('3_AF15') * r.get('0_J82') * r.get('0_C17')));
// 饥荒死神
F(1, 'J8', (r) => Math.floor(r.get('0_C15') * 2.5 * r.get('3_AF15') * r.get('0_J82') * r.get('0_C17')));
// 火灵2
F(1, 'J9', (r) => Math.floor(r.get('0_C15') * 1.1 * r.get('3_AF15') * r.get('0_J82') * r.get('0_C17')));
// 火灵3
F(1, 'J10', (r) => Math.floor(r.get('0_C15') * 1.5 * r.get('3_AF15') * r.get('0_J82') * r.get('0_C17')));
