// A found build's gain split by the parts it changes: the optimiser's result list carries one
// "拆分" button per build, opening the waterfall from the build searched from to the found one
// against the search's target and goal.

function openOptimiserWaterfall(search, result) {
  const from = { build: buildOfRecord(search.record, search.target), target: search.target };
  const to = { build: buildOfRecord(optimiserResultRecord(search, result), search.target), target: search.target };
  const explained = explainBuildDifference(from, to, search.goal);
  const scale = search.goal.kind === 'focus' ? focusDefinition(search.goal.focus).scale : 1;
  openWaterfall(explained, { title: search.goal.caption, labelA: '当前配装', labelB: '第 ' + result.rank + ' 名配装', scale, lower: search.goal.lower });
}

// The button a result's row shows beside its apply and compare buttons.
function optimiserWaterfallButton(search, result) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'opt-explain';
  button.textContent = WATERFALL_BUTTON_TEXT;
  button.title = WATERFALL_BUTTON_TITLE;
  button.setAttribute('aria-label', '拆分第 ' + result.rank + ' 名配装的提升');
  button.addEventListener('click', () => openOptimiserWaterfall(search, result));
  return button;
}
