// Start-up of the page once the document is parsed: build every control, compute the workbook,
// write the start values, restore the saved build, redraw, and only then fade the page in.

// Start values of input cells whose workbook values (such as "无主要属性") are not choices; they go
// into one input batch, flushed 50 ms later, after the restore has put the saved values in place.
var START_INPUT_VALUES = [
  ['0_E3', ''], // 物理buff
  ['0_E4', ''], // 远程buff
  ['0_E5', ''], // 魔法buff
  ['0_E6', ''], // 穿刺/扩散
  ['0_G12', ''], // spirit 戒指
  ['0_G13', ''], // spirit 发饰
  ['0_H10', ''], // ring 生命/抗性/护甲
  ['0_H11', ''], // ring 力量/锋利/魔咒/灵攻
  ['0_I10', ''], // 戒指特效
  ['0_I12', ''], // spirit 项链
  ['0_K2', ''], // 负面buff
  ['0_K3', 0], // T级添加
  ['0_K6', ''], // 魔抗buff
  ['0_K7', ''], // 护甲buff
  ['0_K13', ''], // 琳的祝福
  ['0_E15', ''], // 过热
  ['0_I4', ''], // the six equipment attributes, in row order
  ['0_I5', ''],
  ['0_I6', ''],
  ['0_I7', ''],
  ['0_I8', ''],
  ['0_I9', ''],
];
// Blessing totals start at 0; the restore recomputes them from the saved blessed slots.
var START_BLESSING_CELLS = ['0_BLESS_HP', '0_BLESS_MELEE_ATK', '0_BLESS_RANGED_ATK', '0_BLESS_MAGIC_ATK', '0_BLESS_ARMOR', '0_BLESS_RESISTANCE'];

function onPageReady() {
  try {
    populateDropdowns();
    initCs(); // after every generated select exists
    initDungeonSelectors();
    updatePetBonuses();
    evaluateAllFull();
    updateDisplay();
    for (const [cellId, value] of START_INPUT_VALUES) setInput(cellId, value);
    for (const cellId of START_BLESSING_CELLS) reg.set(cellId, 0);
    updatePresetIndicators();
    if (loadCalcState()) {
      updatePetBonuses();
      evaluateAllFull();
      updateDisplay();
    }
  } finally {
    // Shown even when a step failed, so the error banner is seen instead of an empty window.
    document.body.style.opacity = '1';
  }
}

document.addEventListener('DOMContentLoaded', onPageReady);
