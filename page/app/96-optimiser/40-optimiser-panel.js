// The "最优配装" panel: a window beside the result cards (the page stays usable and the cards in
// sight), its question with an estimate of the search, a search with a progress bar (the share
// proven, the best so far and its gap), pause, resume and cancel, and the ten best builds as they
// improve, each with "应用" and "对比". Closing the panel stops the search.

var _OPT_NUMBER = lazyNumberFormat({ maximumFractionDigits: 2 });
var _OPT_COUNT = lazyNumberFormat({ maximumFractionDigits: 0 });

let _optSearch = null; // the panel's search under way or last run

function _optPanel() {
  let panel = getEl('optimiser-panel');
  if (panel) return panel;
  const made = optimiserWindow('optimiser-panel', 'optimiser-title', '最优配装', closeOptimiser);
  panel = made.panel;
  const body = made.body;
  body.appendChild(_optGoalSection());
  body.appendChild(_optChangeSection());
  body.appendChild(_optLimitSection());
  body.appendChild(_optCardLimitSection());
  const actions = makeElement('div', 'opt-actions');
  const start = makeElement('button', 'opt-start', '开始搜索');
  start.id = 'opt-start';
  start.type = 'button';
  start.addEventListener('click', startOptimiserFromPanel);
  const cancel = makeElement('button', 'opt-cancel', '取消');
  cancel.id = 'opt-cancel';
  cancel.type = 'button';
  cancel.disabled = true;
  cancel.addEventListener('click', cancelOptimiser);
  const pause = makeElement('button', 'opt-pause', '暂停');
  pause.id = 'opt-pause';
  pause.type = 'button';
  pause.hidden = true;
  pause.addEventListener('click', toggleOptimiserPause);
  actions.appendChild(start);
  actions.appendChild(pause);
  actions.appendChild(cancel);
  body.appendChild(actions);
  const estimate = makeElement('div', 'opt-estimate');
  estimate.id = 'opt-estimate';
  estimate.setAttribute('aria-live', 'polite');
  body.appendChild(estimate);
  const status = makeElement('div', 'opt-status');
  status.id = 'opt-status';
  status.setAttribute('aria-live', 'polite');
  const bar = makeElement('progress', 'opt-progress');
  bar.id = 'opt-progress';
  bar.max = 1;
  bar.value = 0;
  bar.setAttribute('aria-label', '搜索进度');
  status.appendChild(bar);
  status.appendChild(makeElement('div', 'opt-status-text'));
  body.appendChild(status);
  const results = makeElement('ol', 'opt-results');
  results.id = 'opt-results';
  results.setAttribute('aria-label', '搜索结果');
  body.appendChild(results);
  // Any change of the question says again what it would search.
  body.addEventListener('change', (e) => {
    if (!e.target.closest('.opt-status, .opt-results')) scheduleOptimiserEstimate();
  });
  body.addEventListener('click', (e) => {
    if (e.target.closest('.opt-remove')) scheduleOptimiserEstimate();
  });
  document.body.appendChild(panel);
  _watchSidebarForPanel();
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
    const button = makeElement('button', 'optimiser-open', '🏆 最优配装');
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
  placeOptimiserPanel();
  scheduleOptimiserEstimate();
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
  const pause = getEl('opt-pause');
  pause.hidden = !(on && _optSearch && typeof _optSearch.pause === 'function');
  pause.textContent = '暂停';
  pause.setAttribute('aria-pressed', 'false');
  getEl('optimiser-panel').classList.toggle('opt-searching', on);
}

// Pause and resume, where the search offers them: the worker keeps its place.
function toggleOptimiserPause() {
  const search = _optSearch;
  if (!search || search.finished || typeof search.pause !== 'function') return;
  const paused = !search.paused;
  if (paused) search.pause();
  else search.resume();
  search.paused = paused;
  const button = getEl('opt-pause');
  button.textContent = paused ? '继续' : '暂停';
  button.setAttribute('aria-pressed', paused ? 'true' : 'false');
  drawOptimiserSearch(search);
}

// The form's options as the search takes them, and what the panel applies itself where the
// search does not take an option yet: limits judged on the listed builds, owned pieces as the
// items left out and a check of each listed build.
function optimiserOptionsForSearch(options) {
  const given = { ...options };
  const filters = { limits: [], owned: null };
  if (given.limits && !optimiserTakesOption('limits')) {
    filters.limits = given.limits;
    delete given.limits;
  }
  if (given.owned && !optimiserTakesOption('owned')) {
    filters.owned = given.owned;
    given.exclude = Array.from(new Set((given.exclude || []).concat(unownedItems(given.owned))));
    delete given.owned;
  }
  return { options: given, filters };
}

function startOptimiserFromPanel() {
  cancelOptimiser();
  // The search describes its space itself: an estimate still waiting would only slow it.
  clearTimeout(_optEstimateTimer);
  _optEstimateRun++;
  const form = readOptimiserForm();
  const { options, filters } = optimiserOptionsForSearch(form.options);
  let search;
  try {
    search = startOptimiserSearch(form.goal, options, drawOptimiserSearch);
  } catch (error) {
    showToast(error.message, 'warning');
    return;
  }
  search.panelFilters = filters;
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

// A count as a player says it: exact below ten thousand, else in 万, 亿 or 万亿.
function optimiserCountWords(n) {
  if (!Number.isFinite(n)) return '无数';
  if (n < 1e4) return _OPT_COUNT.format(n);
  const [unit, word] = n >= 1e12 ? [1e12, '万亿'] : n >= 1e8 ? [1e8, '亿'] : [1e4, '万'];
  const scaled = n / unit;
  return (scaled < 10 ? Math.round(scaled * 10) / 10 : Math.round(scaled)) + word;
}

// A time as a player says it: under a second, seconds, minutes, hours, days, years.
function optimiserTimeWords(ms) {
  if (!Number.isFinite(ms)) return '无法估计';
  if (ms < 1000) return '不到 1 秒';
  const steps = [[1000, '秒', 60], [60000, '分钟', 60], [3600000, '小时', 24], [86400000, '天', 365], [31536000000, '年', Infinity]];
  for (const [unit, word, next] of steps) if (ms / unit < next) return '约 ' + Math.max(1, Math.round(ms / unit)) + ' ' + word;
  return '很久';
}

// Builds a search judges per second, until a search on this page says otherwise (provisional:
// the worker's rate measured on a 2-core machine).
var OPTIMISER_ASSUMED_RATE = 100000;
let _optLastRate = 0;

// What a space means to the player before the search: how many builds, how long judging each one
// would take, and how long the search may run at most.
function optimiserEstimateText(size) {
  const rate = _optLastRate > 0 ? _optLastRate : OPTIMISER_ASSUMED_RATE;
  const whole = (size * 1000) / rate;
  const words = ['可选的配装约 ' + optimiserCountWords(size) + ' 种'];
  if (whole <= 2000) words.push('逐一判断' + optimiserTimeWords(whole));
  else words.push('逐一判断需' + optimiserTimeWords(whole) + '；搜索跳过不可能更好的部分，最多用时 ' + optimiserTimeWords(OPTIMISER_TIME_LIMIT_MS).replace('约 ', ''));
  return words.join('，');
}

let _optEstimateTimer = 0;
let _optEstimateRun = 0;

// The estimate follows the form a moment after its last change (describing the space takes a few
// tasks); a form the search refuses says why.
function scheduleOptimiserEstimate() {
  clearTimeout(_optEstimateTimer);
  if (_optSearch && !_optSearch.finished) return; // said again when asked after the search
  _optEstimateTimer = setTimeout(drawOptimiserEstimate, 150);
}

function drawOptimiserEstimate() {
  const box = getEl('opt-estimate');
  if (!box || !isOptimiserOpen()) return Promise.resolve();
  clearTimeout(_optEstimateTimer); // this run covers a change still waiting
  const run = ++_optEstimateRun;
  const say = (text, warn) => {
    if (run !== _optEstimateRun) return;
    box.textContent = text;
    box.classList.toggle('opt-warn', Boolean(warn));
  };
  let settings;
  try {
    const form = readOptimiserForm();
    optimiserGoal(form.goal);
    settings = optimiserSettings(optimiserOptionsForSearch(form.options).options);
  } catch (error) {
    say(error.message, true);
    return Promise.resolve();
  }
  return describeOptimiserSpaceInSlices(settings, heldLiveBuildView()).then(
    (space) => say(optimiserEstimateText(space.parts.reduce((n, part) => n * part.options.length, 1)), false),
    (error) => say(error.message, true),
  );
}

// The line under the bar: how much of the space is proven to hold nothing better, the best so far
// and its gap to what could still be found, and the verdict.
function _optStatusText(search) {
  const p = search.progress;
  const parts = [];
  const share = typeof p.provenShare === 'number' ? p.provenShare : null;
  if (share !== null) parts.push('已排除 ' + Math.floor(share * 1000) / 10 + '% 的配装');
  parts.push('已评估 ' + optimiserCountWords(search.evaluated) + ' 个');
  if (p.rate > 0) parts.push('每秒 ' + optimiserCountWords(p.rate) + ' 个');
  const best = typeof p.best === 'number' ? p.best : search.results.length ? search.results[0].value : null;
  if (best !== null) parts.push('当前最佳 ' + _optValueText(search, best));
  if (typeof p.gap === 'number' && !search.finished) parts.push('最多还能好 ' + _optValueText(search, Math.abs(p.gap)));
  let verdict = '';
  if (!search.finished) verdict = search.paused ? '已暂停' : search.space ? '搜索中：' + optimiserCountWords(search.size) + ' 种配装' : '准备中…';
  else if (search.proven) verdict = '已证明最优：' + optimiserCountWords(search.size) + ' 种配装中没有更好的';
  else if (search.stopped) verdict = '已停止：以下是停止时找到的最佳，未证明最优';
  else verdict = '搜索结束：以下是找到的最佳，配装太多，未证明最优';
  return verdict + ' · ' + parts.join(' · ');
}

// The listed builds the panel shows: those that keep the limits and owned pieces the panel
// applies itself, each judged once per search. [{ result, index }]
function optimiserShownResults(search) {
  const filters = search.panelFilters || { limits: [], owned: null };
  if (!filters.limits.length && !filters.owned) return search.results.map((result, index) => ({ result, index }));
  if (!search.judged) search.judged = new Map();
  return search.results.map((result, index) => ({ result, index })).filter(({ result }) => {
    const key = result.choice.join(',');
    if (!search.judged.has(key)) search.judged.set(key, _optKeepsFilters(search, result, filters));
    return search.judged.get(key);
  });
}

function _optKeepsFilters(search, result, filters) {
  if (filters.owned && !choiceUsesOwned(search.space, result.choice, filters.owned)) return false;
  if (!filters.limits.length) return true;
  const evaluated = evaluateBuild(optimiserResultRecord(search, result), search.target);
  return filters.limits.every(({ key, min, max }) => {
    const value = focusValue(evaluated, key);
    return (min === null || min === undefined || value >= min) && (max === null || max === undefined || value <= max);
  });
}

// A result's changes from the build it would be applied over: the search's start, or the result
// applied last (whose changes are done).
function _optDifferences(search, result) {
  const from = search.appliedChoice;
  if (!from) return result.differences.map((d) => d.part + '：' + d.from + ' → ' + d.to);
  const out = [];
  result.choice.forEach((option, p) => {
    if (option === from[p]) return;
    const part = search.space.parts[p];
    out.push(part.caption + '：' + part.options[from[p]].text + ' → ' + part.options[option].text);
  });
  return out;
}

// A result's gain over the build now: the search's start, or the result applied last.
function _optGainFromApplied(search, result) {
  if (!search.appliedChoice) return result;
  const from = search.results.find((r) => r.choice.join(',') === search.appliedChoice.join(','));
  if (!from) return result;
  const gain = result.value - from.value;
  return { ...result, gain, percent: focusPercent(from.value, gain) };
}

function _optResultItem(search, result, index, holds) {
  const item = makeElement('li', 'opt-result');
  item.dataset.verdict = WHAT_IF_VERDICTS[result.verdict + 1];
  const applied = Boolean(search.appliedChoice) && result.choice.join(',') === search.appliedChoice.join(',');
  const head = makeElement('div', 'opt-result-head');
  head.appendChild(makeElement('span', 'opt-rank', '#' + result.rank));
  head.appendChild(makeElement('span', 'opt-value', _optValueText(search, result.value)));
  head.appendChild(makeElement('span', 'opt-gain', _optGainText(search, _optGainFromApplied(search, result))));
  const apply = makeElement('button', 'opt-apply', applied ? '已应用' : '应用');
  apply.type = 'button';
  apply.disabled = !holds || applied;
  apply.setAttribute('aria-label', (applied ? '已应用' : '应用') + '第 ' + result.rank + ' 名配装');
  apply.addEventListener('click', () => {
    if (!applyOptimiserResult(index, search)) return;
    search.appliedChoice = result.choice.slice();
    drawOptimiserSearch(search);
  });
  const compare = makeElement('button', 'opt-compare', '对比');
  compare.type = 'button';
  compare.setAttribute('aria-label', '对比第 ' + result.rank + ' 名配装与当前配装');
  compare.addEventListener('click', () => compareOptimiserResult(index, search));
  head.appendChild(apply);
  head.appendChild(compare);
  head.appendChild(optimiserWaterfallButton(search, result));
  item.appendChild(head);
  const diffs = makeElement('ul', 'opt-diffs');
  const changes = _optDifferences(search, result);
  if (changes.length === 0) diffs.appendChild(makeElement('li', '', applied ? '当前配装（已应用）' : '与当前配装相同'));
  for (const text of changes) diffs.appendChild(makeElement('li', '', text));
  item.appendChild(diffs);
  return item;
}

// Draws a search's progress and results (told on every progress report, and when it ends).
function drawOptimiserSearch(search) {
  if (search !== _optSearch || !getEl('optimiser-panel')) return;
  if (search.progress.rate > 0) _optLastRate = search.progress.rate;
  const bar = getEl('opt-progress');
  const share = typeof search.progress.provenShare === 'number' ? search.progress.provenShare : search.progress.covered;
  bar.value = search.finished && !search.stopped ? 1 : Math.max(0, Math.min(1, share || 0));
  getEl('optimiser-panel').querySelector('.opt-status-text').textContent = _optStatusText(search);
  const list = getEl('opt-results');
  // The list is drawn again when its builds changed, or when the build they apply to may have.
  const holds = optimiserResultsHold(search);
  const drawn = search.resultsVersion + ':' + holds + ':' + search.finished + ':' + (search.appliedChoice || '');
  if (list.dataset.drawn === drawn && list.dataset.search === String(search.id)) return;
  list.dataset.drawn = drawn;
  list.dataset.search = String(search.id);
  // A button of the list keeps the focus over the redraw (the same button of the same place).
  const buttons = () => Array.from(list.querySelectorAll('button'));
  const focused = buttons().indexOf(document.activeElement);
  list.textContent = '';
  const shown = optimiserShownResults(search);
  shown.forEach(({ result, index }) => list.appendChild(_optResultItem(search, result, index, holds)));
  const dropped = search.results.length - shown.length;
  if (dropped > 0) list.appendChild(makeElement('li', 'opt-dropped', '另有 ' + dropped + ' 个配装不符合结果限制或仓库，未列出'));
  if (focused >= 0) {
    const again = buttons()[focused];
    if (again && !again.disabled) again.focus({ preventScroll: true });
    else getEl('optimiser-title').focus({ preventScroll: true });
  }
}

// Where the panel sits: beside the sidebar while the sidebar shows the cards, else in the page's
// flow just above the bottom block of cards, so the cards stay in sight at every width.
function placeOptimiserPanel() {
  const panel = getEl('optimiser-panel');
  if (!panel) return;
  const sidebar = getEl('sidebar');
  const side = sidebar ? sidebar.getBoundingClientRect() : null;
  const besideSidebar = Boolean(side) && side.width > 0 && side.left < window.innerWidth && side.left >= window.innerWidth / 2
    && !document.body.classList.contains('sb-collapsed') && window.innerWidth - side.width >= 460;
  const bottom = document.querySelector('.bottom-stats');
  if (besideSidebar || !bottom) {
    panel.classList.remove('opt-inline');
    panel.style.right = besideSidebar ? Math.round(window.innerWidth - side.left + 12) + 'px' : '';
    if (panel.parentElement !== document.body) document.body.appendChild(panel);
  } else {
    panel.classList.add('opt-inline');
    panel.style.right = '';
    if (panel.nextElementSibling !== bottom) bottom.parentElement.insertBefore(panel, bottom);
  }
}

let _optSidebarWatch = null; // watches the sidebar fold and unfold once the panel exists

function _watchSidebarForPanel() {
  const sidebar = getEl('sidebar');
  if (_optSidebarWatch || !sidebar) return;
  _optSidebarWatch = new MutationObserver(() => {
    if (isOptimiserOpen()) placeOptimiserPanel();
  });
  _optSidebarWatch.observe(sidebar, { attributes: true, attributeFilter: ['class'] });
}

window.addEventListener('resize', () => {
  if (isOptimiserOpen()) placeOptimiserPanel();
});

// A build changed elsewhere: the listed builds can no longer be applied over it.
addUpdateListener((event) => {
  if (event.kind === UPDATE_BUILD && _optSearch && _optSearch.finished && isOptimiserOpen()) drawOptimiserSearch(_optSearch);
});
addFocusListener(refreshOptimiserGoalCaptions);
addFocusListener(scheduleOptimiserEstimate);
// A build or target change may change what the form's question holds.
addUpdateListener(() => {
  if (isOptimiserOpen()) scheduleOptimiserEstimate();
});
// The sidebar holds its cards (and the focus line) once start-up has drawn them.
addUpdateListener(() => {
  if (!getEl('optimiser-btn')) addOptimiserButtons();
});
