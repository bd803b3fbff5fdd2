// The "最优配装" panel: a window beside the page (the page stays usable), its question, a search
// with a progress bar (share covered, builds per second, best so far) and a cancel button, and the
// ten best builds as they improve, each with "应用" and "对比". Closing the panel stops the search.

var _OPT_NUMBER = lazyNumberFormat({ maximumFractionDigits: 2 });
var _OPT_COUNT = lazyNumberFormat({ maximumFractionDigits: 0 });

let _optSearch = null; // the panel's search under way or last run

function _optPanel() {
  let panel = getEl('optimiser-panel');
  if (panel) return panel;
  panel = _optEl('section', 'optimiser-panel');
  panel.id = 'optimiser-panel';
  panel.hidden = true;
  panel.setAttribute('role', 'dialog');
  panel.setAttribute('aria-modal', 'false');
  panel.setAttribute('aria-labelledby', 'optimiser-title');
  const head = _optEl('div', 'opt-head');
  const title = _optEl('h2', '', '最优配装');
  title.id = 'optimiser-title';
  title.tabIndex = -1;
  head.appendChild(title);
  const close = _optEl('button', 'opt-close', '×');
  close.type = 'button';
  close.title = '关闭（Esc）';
  close.setAttribute('aria-label', '关闭');
  close.addEventListener('click', closeOptimiser);
  head.appendChild(close);
  panel.appendChild(head);
  const body = _optEl('div', 'opt-body');
  body.appendChild(_optGoalSection());
  body.appendChild(_optChangeSection());
  body.appendChild(_optLimitSection());
  const actions = _optEl('div', 'opt-actions');
  const start = _optEl('button', 'opt-start', '开始搜索');
  start.id = 'opt-start';
  start.type = 'button';
  start.addEventListener('click', startOptimiserFromPanel);
  const cancel = _optEl('button', 'opt-cancel', '取消');
  cancel.id = 'opt-cancel';
  cancel.type = 'button';
  cancel.disabled = true;
  cancel.addEventListener('click', cancelOptimiser);
  actions.appendChild(start);
  actions.appendChild(cancel);
  body.appendChild(actions);
  const status = _optEl('div', 'opt-status');
  status.id = 'opt-status';
  status.setAttribute('aria-live', 'polite');
  const bar = _optEl('progress', 'opt-progress');
  bar.id = 'opt-progress';
  bar.max = 1;
  bar.value = 0;
  bar.setAttribute('aria-label', '搜索进度');
  status.appendChild(bar);
  status.appendChild(_optEl('div', 'opt-status-text'));
  body.appendChild(status);
  const results = _optEl('ol', 'opt-results');
  results.id = 'opt-results';
  results.setAttribute('aria-label', '搜索结果');
  body.appendChild(results);
  panel.appendChild(body);
  panel.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') {
      e.preventDefault();
      e.stopPropagation();
      closeOptimiser();
    } else if (typeof e.key === 'string' && e.key.length === 1 && !e.ctrlKey && !e.metaKey) {
      e.stopPropagation(); // typing in the panel never reaches the page's shortcut keys
    }
  });
  document.body.appendChild(panel);
  return panel;
}

function isOptimiserOpen() {
  const panel = getEl('optimiser-panel');
  return Boolean(panel) && !panel.hidden;
}

let _optOpener = null; // the button the panel was opened from, for the focus to go back to

// The buttons that open the panel: one under the focus line of the results sidebar, one at the
// head of the bottom block that stands for the sidebar in narrow windows and while it is folded,
// and one in the preset bar beside the build tools, among the first stops of the Tab key.
function addOptimiserButtons() {
  const places = [['optimiser-btn', getEl('sidebar')], ['optimiser-btn-bottom', document.querySelector('.bottom-stats')], ['optimiser-btn-bar', document.querySelector('.optimiser-bar-place')]];
  for (const [id, place] of places) {
    if (!place || getEl(id)) continue;
    const button = _optEl('button', 'optimiser-open', '🏆 最优配装');
    button.id = id;
    button.type = 'button';
    button.title = '搜索最优配装';
    button.setAttribute('aria-haspopup', 'dialog');
    button.addEventListener('click', () => toggleOptimiser(button));
    const line = place.querySelector('#focus-line');
    place.insertBefore(button, line ? line.nextSibling : place.firstChild);
  }
}

function openOptimiser(opener) {
  _optOpener = opener || null;
  const panel = _optPanel();
  // The number formats load the locale's data when first made: at opening, not mid-search.
  _OPT_NUMBER.format(0);
  _OPT_COUNT.format(0);
  refreshOptimiserGoalCaptions();
  panel.hidden = false;
  getEl('optimiser-title').focus({ preventScroll: true });
}

// Closing stops a search under way; the focus goes back to the header button.
function closeOptimiser() {
  const panel = getEl('optimiser-panel');
  if (!panel || panel.hidden) return;
  cancelOptimiser();
  panel.hidden = true;
  const opener = _optOpener;
  _optOpener = null;
  if (opener && opener.isConnected && opener.offsetParent !== null) opener.focus({ preventScroll: true });
}

function toggleOptimiser(opener) {
  if (isOptimiserOpen()) closeOptimiser();
  else openOptimiser(opener);
}

function _optRunning(on) {
  getEl('opt-start').disabled = on;
  getEl('opt-cancel').disabled = !on;
  getEl('optimiser-panel').classList.toggle('opt-searching', on);
}

function startOptimiserFromPanel() {
  cancelOptimiser();
  const { goal, options } = readOptimiserForm();
  let search;
  try {
    search = startOptimiserSearch(goal, options, drawOptimiserSearch);
  } catch (error) {
    showToast(error.message, 'warning');
    return;
  }
  _optSearch = search;
  _optRunning(true);
  drawOptimiserSearch(search);
  search.done.then(
    () => {
      if (_optSearch === search) _optRunning(false);
    },
    (error) => {
      if (_optSearch !== search) return;
      _optRunning(false);
      if (error.optimiserMessage) showToast(error.message, 'warning');
      else showToast('搜索失败：' + error.message, 'error');
    },
  );
}

// Stops the panel's search at once; what it found so far stays listed as the best found.
function cancelOptimiser() {
  if (_optSearch && !_optSearch.finished) _optSearch.cancel();
}

function _optValueText(search, value) {
  const scale = search.goal.kind === 'focus' ? focusDefinition(search.goal.focus).scale : 1;
  return _OPT_NUMBER.format(value * scale);
}

function _optGainText(search, result) {
  const scale = search.goal.kind === 'focus' ? focusDefinition(search.goal.focus).scale : 1;
  const sign = result.gain > 0 ? '+' : result.gain < 0 ? '-' : '±';
  const absolute = sign + _OPT_NUMBER.format(Math.abs(result.gain * scale));
  if (result.percent === null) return absolute;
  return absolute + '（' + sign + (Math.round(Math.abs(result.percent) * 10) / 10).toFixed(1) + '%）';
}

// The line under the bar: how far, how fast, the best so far, and whether it is proven.
function _optStatusText(search) {
  const p = search.progress;
  const parts = ['已评估 ' + _OPT_COUNT.format(search.evaluated) + ' 个配装'];
  if (search.searched && search.size) parts.push('共 ' + _OPT_COUNT.format(search.size) + ' 种，合并对目标无影响的选择后 ' + _OPT_COUNT.format(search.searched) + ' 种');
  if (p.rate > 0) parts.push(_OPT_COUNT.format(p.rate) + ' 个/秒');
  if (search.results.length) parts.push('当前最佳 ' + _optValueText(search, search.results[0].value));
  let verdict = '';
  if (!search.finished) verdict = p.exhaustive === false ? '搜索中：逐步改进找到的最佳…' : '搜索中：逐一判断全部配装…';
  else if (search.proven) verdict = '已证明最优（已判断全部 ' + _OPT_COUNT.format(search.size) + ' 个配装）';
  else if (search.stopped) verdict = '已停止：以下是停止时找到的最佳，未证明最优';
  else verdict = '搜索结束：以下是找到的最佳，空间过大，未证明最优';
  return verdict + ' · ' + parts.join(' · ');
}

function _optResultItem(search, result, index, holds) {
  const item = _optEl('li', 'opt-result');
  item.dataset.verdict = WHAT_IF_VERDICTS[result.verdict + 1];
  const head = _optEl('div', 'opt-result-head');
  head.appendChild(_optEl('span', 'opt-rank', '#' + result.rank));
  head.appendChild(_optEl('span', 'opt-value', _optValueText(search, result.value)));
  head.appendChild(_optEl('span', 'opt-gain', _optGainText(search, result)));
  const apply = _optEl('button', 'opt-apply', '应用');
  apply.type = 'button';
  apply.disabled = !holds;
  apply.setAttribute('aria-label', '应用第 ' + result.rank + ' 名配装');
  apply.addEventListener('click', () => applyOptimiserResult(index, search) && drawOptimiserSearch(search));
  const compare = _optEl('button', 'opt-compare', '对比');
  compare.type = 'button';
  compare.setAttribute('aria-label', '对比第 ' + result.rank + ' 名配装与当前配装');
  compare.addEventListener('click', () => compareOptimiserResult(index, search));
  head.appendChild(apply);
  head.appendChild(compare);
  item.appendChild(head);
  const diffs = _optEl('ul', 'opt-diffs');
  if (result.differences.length === 0) diffs.appendChild(_optEl('li', '', '与当前配装相同'));
  for (const d of result.differences) diffs.appendChild(_optEl('li', '', d.part + '：' + d.from + ' → ' + d.to));
  item.appendChild(diffs);
  return item;
}

// Draws a search's progress and results (told on every progress report, and when it ends).
function drawOptimiserSearch(search) {
  if (search !== _optSearch || !getEl('optimiser-panel')) return;
  const bar = getEl('opt-progress');
  bar.value = search.finished && !search.stopped ? 1 : Math.max(0, Math.min(1, search.progress.covered || 0));
  getEl('optimiser-panel').querySelector('.opt-status-text').textContent = _optStatusText(search);
  const list = getEl('opt-results');
  // The list is drawn again when its builds changed, or when the build they apply to may have.
  const holds = optimiserResultsHold(search);
  const drawn = search.resultsVersion + ':' + holds + ':' + search.finished;
  if (list.dataset.drawn === drawn && list.dataset.search === String(search.id)) return;
  list.dataset.drawn = drawn;
  list.dataset.search = String(search.id);
  // A button of the list keeps the focus over the redraw (the same button of the same place).
  const buttons = () => Array.from(list.querySelectorAll('button'));
  const focused = buttons().indexOf(document.activeElement);
  list.textContent = '';
  search.results.forEach((result, i) => list.appendChild(_optResultItem(search, result, i, holds)));
  if (focused >= 0) {
    const again = buttons()[focused];
    if (again && !again.disabled) again.focus({ preventScroll: true });
    else getEl('optimiser-title').focus({ preventScroll: true });
  }
}

// A build changed elsewhere: the listed builds can no longer be applied over it.
addUpdateListener((event) => {
  if (event.kind === UPDATE_BUILD && _optSearch && _optSearch.finished && isOptimiserOpen()) drawOptimiserSearch(_optSearch);
});
addFocusListener(refreshOptimiserGoalCaptions);
// The sidebar holds its cards (and the focus line) once start-up has drawn them.
addUpdateListener(() => {
  if (!getEl('optimiser-btn')) addOptimiserButtons();
});
