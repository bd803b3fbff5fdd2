// One side of the comparison: the side's build evaluated beside the live one, against the live
// attack level, boss and boss skill and the compare tab's dungeon, with '3_AF15' holding the rate
// of the side's own weapon there. Nothing live is written, copied or put back.

// The comparison's target: the live monster settings and the compare tab's dungeon.
function compareBuildTarget() {
  return makeBuildTarget({
    cells: liveTargetCells(),
    world: currentSelectValue('cmp-sel-world'),
    dungeon: currentSelectValue('cmp-sel-dungeon'),
    holdPenetration: true,
  });
}

// A read-only registry of the side's values against the comparison's target.
function evaluateMerged(playerState) {
  return evaluateBuild(playerState || {}, compareBuildTarget());
}

// The values of a side: the current build is the live build itself (evaluateLiveBuild), a slot or
// an imported file the build its record describes.
function evaluateCompareSide(value, state) {
  return value === '' ? evaluateLiveBuild(compareBuildTarget()) : evaluateMerged(state);
}
