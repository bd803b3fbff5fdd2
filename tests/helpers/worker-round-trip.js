// A round trip through the model worker, run inside the calculator page (Chromium through
// Playwright, the launcher's web view through WebDriver): builds and changes of builds evaluated
// in a worker made from the page's own scripts against the same evaluated on the page. Resolves
// with what differs (nothing, when the worker is exact) and what was compared.
'use strict';

// Runs in the page. `builds`: lists of [cell id, value] input cells; each is evaluated fresh, then
// changed by the next one's cells, in the worker and on the page alike.
async function workerRoundTrip(builds) {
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
    let previous = null;
    let previousHandle = null;
    for (let b = 0; b < builds.length; b++) {
      const fresh = evaluateBuildCells(builds[b]);
      const answer = await worker.call('evaluateBuildCells', builds[b]);
      same('build ' + b, buildLayerCells(fresh), answer.cells);
      if (previous) {
        const changed = evaluateBuildCellsChange(previous, builds[b]);
        const changedAnswer = await worker.call('evaluateBuildCellsChange', previousHandle, builds[b]);
        same('change to build ' + b, buildLayerCells(changed), changedAnswer.cells);
        await worker.call('release', changedAnswer.handle);
      }
      previous = fresh;
      previousHandle = answer.handle;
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

// Input cells of a few builds: equipment, spirit, buffs and a target, then cleared again.
const ROUND_TRIP_BUILDS = [
  [['0_G4', '骑士头'], ['0_H4', '断浪头盔'], ['0_I4', '抗性Ⅴ'], ['0_H8', '断浪短剑'], ['0_I8', '锋利Ⅶ'], ['0_E7', '嫦娥'], ['0_E8', 12]],
  [['0_H8', '传说法杖Ⅴ阶'], ['0_G8', '魔导主'], ['0_E5', '魔咒Ⅸ'], ['0_E2', '穿透8'], ['0_F2', '尼奥尔德'], ['0_G2', '尼奥尔德_持斧普攻'], ['0_PET_MAGIC_ATK', 7]],
  [['0_H9', '吞噬火铳'], ['0_G9', '猎魔副'], ['0_K15', '镇守Ⅰ'], ['0_E6', '穿刺30'], ['0_E13', '魔灵1'], ['0_K3', 2]],
  [['0_H4', ''], ['0_H8', ''], ['0_E7', ''], ['0_E8', ''], ['0_E2', ''], ['0_H9', '']],
];

module.exports = { workerRoundTrip, ROUND_TRIP_BUILDS };
