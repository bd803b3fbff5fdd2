// Builds the browser benchmarks start from: a live build with a T8 sword, a blessed T8 knight
// helmet, a spirit, a pet and a boss target, and a preset that differs in weapon, pets and flammable.
'use strict';

const LIVE = {
  '0_G4': '骑士头', '0_H4': '断浪头盔', '0_I4': '抗性Ⅴ', '0_G8': '剑盾主', '0_H8': '断浪短剑', '0_I8': '锋利Ⅶ',
  '0_E2': '穿透4', '0_F2': '女武神', '0_G2': '武神普通攻击', '0_E7': '嫦娥', '0_E8': 12, '0_K18': '3层',
  '0_E70': '攻击类型', __selectedPets: ['小水灵'], __blessedSlots: ['0_H4'],
};
const PRESET = { ...LIVE, '0_H8': '传说之剑Ⅴ阶', '0_K21': '已触发', __selectedPets: ['小水灵', '小火狐'] };

module.exports = { LIVE, PRESET };
