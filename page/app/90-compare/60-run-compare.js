// The comparison itself: resolve both sides, show their penetration labels, evaluate each side as a
// build beside the live one and draw the damage and attribute tables; and the swap of the two sides.

// The two sides of the comparison on show: { A, B } registries with their column labels
// ({ labelA, labelB }), or null while a placeholder stands in the result area. The breakdown of a
// compared number reads the sides from here.
var comparedSides = null;

function _cmpSetPenLabel(id, state) {
  const el = getEl(id);
  if (!el) return;
  const pen = getWeaponPenStr(state || collectCurrentState());
  el.textContent = pen ? '穿透 ' + pen : '';
}

function runCompare() {
  const selA = getEl('cmp-preset-a');
  const selB = getEl('cmp-preset-b');
  if (!selA || !selB) return;
  const valueA = selA.value;
  const valueB = selB.value;
  comparedSides = null;
  if (!currentSelectValue('cmp-sel-world') || !currentSelectValue('cmp-sel-dungeon')) {
    showComparePlaceholder(CMP_MSG_NO_TARGET);
    return;
  }
  const stateA = resolveCompareState(valueA, 'A');
  const stateB = resolveCompareState(valueB, 'B');
  _cmpSetPenLabel('cmp-pen-a', stateA);
  _cmpSetPenLabel('cmp-pen-b', stateB);
  if (valueA === '' && valueB === '') {
    showComparePlaceholder(CMP_MSG_BOTH_CURRENT);
    return;
  }
  if (!stateA || !stateB) {
    showComparePlaceholder(CMP_MSG_INVALID_SIDE);
    return;
  }
  const snapA = evaluateCompareSide(valueA, stateA);
  const snapB = evaluateCompareSide(valueB, stateB);
  const statHtml = renderStatCompare(snapA, snapB);
  const rows = compareSnapshots(snapA, snapB);
  const labelA = compareSideLabel(valueA, 'A');
  const labelB = compareSideLabel(valueB, 'B');
  comparedSides = { A: snapA, B: snapB, labelA, labelB };
  renderCompareTable(rows, labelA, labelB, statHtml);
  setCompareCharts({ rows, stats: compareStatRows(snapA, snapB), labelA, labelB });
}

// The import option of a side: shown with the file's name once a file was imported.
function _cmpImportOption(side) {
  return getEl(side === 'B' ? 'cmp-opt-import-b' : 'cmp-opt-import-a');
}

function setCmpImportOptionShown(opt, shown) {
  opt.hidden = !shown;
  opt.style.display = shown ? '' : 'none';
}

function swapCompare() {
  const selA = getEl('cmp-preset-a');
  const selB = getEl('cmp-preset-b');
  const optA = _cmpImportOption('A');
  const optB = _cmpImportOption('B');
  if (!selA || !selB || !optA || !optB) return;
  [_cmpImportA, _cmpImportB] = [_cmpImportB, _cmpImportA];
  [_cmpImportAName, _cmpImportBName] = [_cmpImportBName, _cmpImportAName];
  const textA = optA.textContent;
  const shownA = !optA.hidden;
  optA.textContent = optB.textContent;
  setCmpImportOptionShown(optA, !optB.hidden);
  optB.textContent = textA;
  setCmpImportOptionShown(optB, shownA);
  const valueA = selA.value;
  selA.value = selB.value;
  selB.value = valueA;
  runCompare();
}
