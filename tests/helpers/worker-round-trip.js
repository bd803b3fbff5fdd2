// A round trip through the model worker, run inside the calculator page (Chromium through
// Playwright, the launcher's web view through WebDriver): saved builds and choices on them
// evaluated in a worker made from the page's own scripts against the same evaluated on the page.
// Resolves with what differs (nothing, when the worker is exact) and how much was compared.
'use strict';

// Runs in the page, given [records, choices]. `records`: saved-build records; `choices`: [control,
// value] pairs, each described on the build evaluated before it (describeChoice) and evaluated as a
// change of it.
async function workerRoundTrip([records, choices]) {
  const differences = [];
  const worker = startModelWorker();
  let compared = 0;
  try {
    await worker.ready;
    const same = (what, pageCells, workerCells) => {
      if (pageCells.length !== workerCells.length) differences.push([what, 'cells', pageCells.length, workerCells.length]);
      pageCells.forEach(([id, value], i) => {
        compared++;
        const [workerId, workerValue] = workerCells[i] || [];
        if (workerId !== id || !Object.is(workerValue, value)) differences.push([what, id, String(value), String(workerValue)]);
      });
    };
    const target = makeBuildTarget({
      cells: { '0_E2': '穿透7', '0_F2': '骨龙', '0_G2': '骸骨巨龙_普攻' }, world: '尼伯龙根', dungeon: '海拉', holdPenetration: true,
    });
    for (let r = 0; r < records.length; r++) {
      let onPage = evaluateBuild(records[r], target);
      let inWorker = await worker.call('evaluateBuild', records[r], target);
      same('record ' + r, buildLayerCells(onPage), inWorker.cells);
      for (const [control, value] of choices) {
        const view = makeBuildView({ cell: (id) => onPage.get(id), blessedSlots: onPage.build.blessed, selectedPets: onPage.build.pets });
        const change = describeChoice(control, value, view);
        onPage = evaluateBuildChange(onPage, change);
        const answer = await worker.call('evaluateBuildChange', inWorker.handle, change);
        await worker.call('release', inWorker.handle);
        inWorker = answer;
        same('record ' + r + ' after ' + control + ' = ' + value, buildLayerCells(onPage), inWorker.cells);
      }
    }
    let refused = '';
    try {
      await worker.call('evaluateBuildCells', [['0_C3', 1]]);
    } catch (e) {
      refused = e.message;
    }
    return { differences, compared, refused };
  } finally {
    worker.terminate();
  }
}

// A few saved builds: equipment with a blessing, a spirit, buffs and pets; a hunter off-hand with
// its guard chain; and an empty build.
const ROUND_TRIP_RECORDS = [
  { '0_G4': '骑士头', '0_H4': '断浪头盔', '0_I4': '抗性Ⅴ', '0_G8': '剑盾主', '0_H8': '断浪短剑', '0_I8': '锋利Ⅶ', '0_E7': '嫦娥', '0_E8': 12,
    '0_E3': '锋利Ⅸ', '0_K21': '已触发', __selectedPets: ['小水灵', '小火狐'], __blessedSlots: ['0_H4'] },
  { '0_G8': '魔导主', '0_H8': '传说法杖Ⅴ阶', '0_E5': '魔咒Ⅸ', '0_G9': '猎魔副', '0_H9': '吞噬火铳', '0_K15': '镇守Ⅰ', '0_E6': '穿刺30', '0_K3': 2,
    __selectedPets: ['暴暴龙'], __blessedSlots: [] },
  { __selectedPets: [], __blessedSlots: [] },
];
// Choices a player could make next: a weapon (type and penetration follow), a buff, a pet, a blessing.
const ROUND_TRIP_CHOICES = [['sel_H8', '传说之剑Ⅴ阶'], ['sel_E3', '锋利Ⅷ'], ['pet:小光星', true], ['sel_H5', '断浪胸甲'], ['bless_H5', true]];

module.exports = { workerRoundTrip, ROUND_TRIP_RECORDS, ROUND_TRIP_CHOICES };
