// Expected skill damage, worked out from the workbook's damage sheet: one row per skill cell,
// each a function of the attack values read back from the model (C4 … I68) and the factors of
// a scenario (P penetration, G spirit growth, X gem bonus, enchantment factors, gem grades).
// Both gem slots F75 and F76 equal G, so the growth enters the families that use a slot twice.
'use strict';

const fl = Math.floor;
// Stab, aim and gloom gem grade rates.
const GEM_GRADE = { 初级: 0.04077, 中级: 0.07243, 高级: 0.11616 };
const s = (grade) => GEM_GRADE[grade] || 0;

// Growth skills: floor(b × F × P × G × X).
const growth = (cell, b) => [cell, (v) => fl(b(v) * v.G * v.P * v.G * v.X)];
// Demon-spirit skills: floor(C15 × k × P × G × C17).
const demon = (cell, k) => [cell, (v) => fl(v.C15 * k * v.P * v.G * v.C17)];
// Hunter energy skills: floor(C5 × k × F76 × M73 × N81 × P × X).
const energy = (cell, k) => [cell, (v) => fl(v.C5 * k * v.G * v.M73 * v.N81 * v.P * v.X)];
// Astrologer combinations: floor(C6 × k × F × M77 × P × X).
const combo = (cell, k) => [cell, (v) => fl(v.C6 * k * v.G * v.M77 * v.P * v.X)];
// Star heals: floor((C6 + H68 + I68) × k × M81).
const heal = (cell, k) => [cell, (v) => fl((v.C6 + v.H68 + v.I68) * k * v.M81)];
// Healer targets: 5 + floor(t × 0.5 × 0.4 × n + (H68 + I68) × 0.2).
const healer = (cell, t, n) => [cell, (v) => 5 + fl(v[t] * 0.5 * 0.4 * n + (v.H68 + v.I68) * 0.2)];
// Ring skills: floor((S × a × P + c) × F × G × X).
const ring = (cell, S, a, c) => [cell, (v) => fl((v[S] * a * v.P + c) * v.G * v.G * v.X)];

const SKILL_CELLS = [
  growth('1_D1', (v) => 0.6 * v.C4 + 0.15 * v.C8 + 0.15 * v.C9),
  growth('1_D2', (v) => 0.6 * v.C4 + 0.2 * v.C8 + 0.2 * v.C9),
  growth('1_D3', (v) => 0.6 * v.C4 + 0.3 * v.C8 + 0.3 * v.C9),
  growth('1_D4', (v) => v.C4 * 1.5),
  growth('1_F1', (v) => v.C5 * 1.2),
  growth('1_F2', (v) => v.C5 * 1.3),
  growth('1_F3', (v) => v.C5 * 0.85),
  growth('1_F4', (v) => v.C5 * 1.15),
  growth('1_H1', (v) => (v.C4 + v.C5) * 1.2),
  growth('1_H2', (v) => (v.C4 + v.C5) * 1.4),
  growth('1_H3', (v) => (v.C4 + v.C5) * 1.65),
  growth('1_H4', (v) => (v.C4 + v.C5) * 1.9),
  growth('1_H5', (v) => v.C4 * 0.3),
  growth('1_H6', (v) => v.C4 * 0.25),
  growth('1_H7', (v) => v.C4 * 0.2),
  growth('1_H8', (v) => v.C4 * 0.4),
  growth('1_H9', (v) => v.C4 * 0.1),
  growth('1_L1', (v) => v.C6 * 0.9),
  growth('1_L3', (v) => v.C6 * 0.7),
  growth('1_L4', (v) => v.C6 * 0.9),
  growth('1_L5', (v) => v.C6 * 1.3),
  ['1_J2', (v) => fl(v.C6 * 0.7 * v.G * v.P * v.G * v.J86 * v.X)],
  ['1_L2', (v) => fl(v.C6 * 0.15 * v.P * v.G)],

  ['1_J1', (v) => fl(v.C4 * 0.5 + v.C7 * 0.5 * v.P)],
  demon('1_J3', 2.7),
  demon('1_J4', 1.3),
  demon('1_J5', 1.65),
  demon('1_J6', 2.2),
  demon('1_J7', 3),
  demon('1_J8', 2.5),
  demon('1_J9', 1.1),
  demon('1_J10', 1.5),

  ['1_D11', (v) => fl(v.C4 * 0.77 * v.G * v.M73 * v.N81 * v.N73 * v.P * v.X * (1 + s(v.K22)))],
  ['1_D12', (v) => fl(v.C5 * 1.15 * v.N75 * v.N81 * v.G * v.P * v.X * (1 + s(v.K23)))],
  ['1_E12', (v) => fl(v.C5 * 1.15 * 1.15 / 2 * v.N75 * v.N81 * v.G * v.P * v.X)],
  ['1_F12', (v) => fl(v.C5 * 1.15 * 1.3 / 3 * v.N75 * v.N81 * v.G * v.P * v.X)],
  ['1_G12', (v) => fl(v.C5 * 1.15 * 1.45 / 4 * v.N75 * v.N81 * v.G * v.P * v.X)],
  ['1_H12', (v) => fl(v.C5 * 1.6 / 5 * v.N75 * v.N81 * v.G * v.P * v.X)],
  energy('1_D13', 0.1),
  energy('1_E13', 0.38),
  energy('1_F13', 0.66),
  energy('1_G13', 1.8),
  energy('1_D14', 0.1),
  energy('1_E14', 0.24),
  energy('1_F14', 0.38),
  energy('1_G14', 1),
  ['1_D15', () => 0],
  energy('1_E15', 0.07),
  energy('1_F15', 0.14),
  energy('1_G15', 0.4),
  energy('1_F16', 0.32),
  energy('1_G16', 0.8),
  energy('1_F17', 0.16),
  energy('1_G17', 0.4),

  ['1_D19', (v) => fl(v.C6 * 0.7 * v.G * v.M75 * v.N77 * v.P * v.X * (1 + s(v.K24)))],
  combo('1_D20', 0.9),
  combo('1_D21', 1.5),
  combo('1_D22', 3.9),
  combo('1_D25', 3.35),
  combo('1_D26', 10),
  combo('1_D28', 4.5),
  combo('1_D23', 1.5),
  combo('1_D24', 0.81),
  combo('1_D27', 2.05),
  combo('1_D30', 1.25),
  combo('1_D31', 2.35),
  combo('1_E23', 3.15),
  combo('1_F23', 5.2),
  ['1_E25', (v) => fl(v.C6 * 3.35 * 1.3 * v.G * v.M77 * v.P * v.X)],
  ['1_F25', (v) => fl(v.C6 * 3.35 * 2.6 * v.G * v.M77 * v.P * v.X)],
  ['1_G25', (v) => fl(v.C6 * 3.35 * 3.9 * v.G * v.M77 * v.P * v.X)],
  ['1_H25', (v) => fl(v.C6 * 3.35 * 5.2 * v.G * v.M77 * v.P * v.X)],
  ['1_E31', (v) => fl(v.C6 * 2.35 * 1.25 / 2 * v.G * v.M77 * v.P * v.X)],
  ['1_F31', (v) => fl(v.C6 * 2.35 * 1.5 / 3 * v.G * v.M77 * v.P * v.X)],
  ['1_G31', (v) => fl(v.C6 * 2.35 * 1.75 / 4 * v.G * v.M77 * v.P * v.X)],
  ['1_H31', (v) => fl(v.C6 * 2.35 * 2 / 5 * v.G * v.M77 * v.P * v.X)],
  ['1_O12', (v) => fl((v.C6 + v.H68) * 0.08 * v.M79 * v.N79)],
  heal('1_O13', 0.12),
  heal('1_O14', 0.1),
  heal('1_O15', 0.06),
  heal('1_O16', 0.08),
  heal('1_O17', 0.2),
  heal('1_O18', 0.3),
  healer('1_O19', 'D31', 1),
  healer('1_P19', 'E31', 2),
  healer('1_Q19', 'F31', 3),
  healer('1_R19', 'G31', 4),
  healer('1_S19', 'H31', 5),

  ring('1_N24', 'C6', 0.5, 43),
  ring('1_N25', 'C6', 0.5, 55),
  ring('1_N26', 'C6', 0.5, 70),
  ring('1_P24', 'C4', 0.5, 43),
  ring('1_P25', 'C4', 0.5, 55),
  ring('1_P26', 'C4', 0.5, 70),
  ring('1_R24', 'C6', 0.1, 9),
  ring('1_R25', 'C6', 0.1, 11),
  ring('1_R26', 'C6', 0.1, 13),
  ring('1_N27', 'C4', 0.2, 17),
  ring('1_N28', 'C4', 0.2, 22),
  ring('1_N29', 'C4', 0.2, 27),
  ring('1_P27', 'C6', 0.2, 17),
  ring('1_P28', 'C6', 0.2, 22),
  ring('1_P29', 'C6', 0.2, 27),
  ring('1_R27', 'C6', 0.1, 11),
  ring('1_R28', 'C6', 0.1, 13),
  ring('1_T26', 'C4', 0.2, 22),
  ring('1_T27', 'C4', 0.2, 27),
  ['1_N30', (v) => fl((v.C4 * 0.2 + 22) * v.G * v.G * v.X)],
  ['1_N31', (v) => fl((v.C4 * 0.2 + 27) * v.G * v.G * v.X)],
  ['1_T28', (v) => fl(2 * fl(v.C6 * 0.02 + 5))],
  ['1_T29', (v) => fl(v.C6 * 0.04 + 20)],
];

// The factor cells of the basic and data sheets that the skills read.
const FACTOR_CELLS = [
  '0_C17', '0_F75', '0_F76', '0_J82', '0_J86', '0_J90', '0_J91', '0_M73', '0_M75', '0_M77', '0_M79',
  '0_M81', '0_N73', '0_N75', '0_N77', '0_N79', '0_N81', '3_AD9', '3_AE9', '3_AF15',
];

// Attack values of the panel (and the spirit necklace heals) that the skill formulas read.
const PANEL_CELLS = ['0_C4', '0_C5', '0_C6', '0_C7', '0_C8', '0_C9', '0_C15', '0_H68', '0_I68'];

// Expected value of a skill row as the registry stores it: NaN (a text factor) becomes 0.
function expectedStored(fn, v) {
  const x = fn(v);
  return Number.isNaN(x) ? 0 : x;
}

module.exports = { SKILL_CELLS, FACTOR_CELLS, PANEL_CELLS, expectedStored };
