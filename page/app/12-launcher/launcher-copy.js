// The launcher's copy of the player's data. Inside the launcher every save the page makes is also
// handed over, numbered by a generation, and the launcher keeps it in a file of its own; local
// storage stays where the build, presets, names and theme live. At load the launcher gives the
// page its copy back: when local storage is empty or unreadable (WebKit drops its whole store after
// a start on a full disk) or older than the copy (the page's process ended before its auto-save),
// the page is filled from the copy and says so. A copy the launcher cannot write is told as a failed
// save and handed over again, as failed saves to local storage are. In a plain browser none of this
// runs. Script hooks: handDataToLauncher(), noteStorageWrite(problem), launcherCopyText(key),
// launcherLoadNotice().

// The generation of the data local storage holds, written with every save that reached it.
var DATA_GENERATION_KEY = 'brimle_data_generation';
var LAUNCHER_COPY_RESTORED_TEXT = '本地存储中的配置已丢失，已从启动器保存的副本恢复';
var PAGE_RECOVERED_TEXT = '页面已恢复';

var _dataGeneration = 0; // the newest generation handed over or found at load
var _launcherCopyReady = false; // set once the copy at load has been looked at
var _launcherCopyEntries = null; // the copy's entries, while local storage cannot hold them
var _launcherLoadNotice = null; // what this load told about the copy
var _copyFailure = null; // why the launcher cannot write its copy, while it cannot
var _copyRetryTimer = null;
var _copyRetryDelay = 0;

// Later than every generation before it, in this run and the runs before (their last one is found
// at load), even when the clock goes back.
function _nextDataGeneration() {
  _dataGeneration = Math.max(Date.now(), _dataGeneration + 1);
  return _dataGeneration;
}

// Every entry of local storage as { key: text }; null when storage cannot be read.
function _storedEntries() {
  try {
    const entries = {};
    for (let i = 0; i < localStorage.length; i++) {
      const key = localStorage.key(i);
      entries[key] = localStorage.getItem(key);
    }
    return entries;
  } catch (e) {
    return null;
  }
}

var _handOverQueued = false;
var _handOverGeneration = null; // the generation local storage was last saved with in this task
var _handOverFresh = false; // whether the live build may be newer than what storage holds

// Hands the page's data to the launcher: what local storage holds, with the live build in place of
// the stored one, so a change not yet auto-saved is in the copy already. `generation` is the one a
// storage write has just saved with. The hand-overs of one task (a save writes several entries, a
// change requests a save) go as one, at the task's end.
function handDataToLauncher(generation) {
  if (!_launcherCopyReady) return;
  if (generation) _handOverGeneration = generation;
  else _handOverFresh = true;
  if (_handOverQueued) return;
  _handOverQueued = true;
  queueMicrotask(_handOverNow);
}

// Data newer than storage (a change not yet saved) gets a generation newer than storage's, so it
// wins at the next load.
function _handOverNow() {
  const entries = _storedEntries() || Object.assign({}, _launcherCopyEntries);
  const stored = entries[STORAGE_KEY];
  if (!isLoadingState()) entries[STORAGE_KEY] = JSON.stringify(collectCurrentState());
  const fresh = _handOverFresh || !_handOverGeneration || entries[STORAGE_KEY] !== stored;
  const generation = fresh ? String(_nextDataGeneration()) : _handOverGeneration;
  _handOverQueued = false;
  _handOverGeneration = null;
  _handOverFresh = false;
  entries[DATA_GENERATION_KEY] = generation;
  postToLauncher({ kind: 'data-copy', generation, text: JSON.stringify(entries) }).then(_onCopyAnswer);
}

// After a write of a save to local storage (`problem` null when it went through): local storage now
// holds this generation, and the launcher gets the same data.
function noteStorageWrite(problem) {
  if (!_launcherCopyReady) return;
  const generation = String(_nextDataGeneration());
  if (problem === null) {
    try {
      localStorage.setItem(DATA_GENERATION_KEY, generation);
    } catch (e) {
      // the copy is then the newer one, as it should be
    }
  }
  handDataToLauncher(generation);
}

// A stored text from the launcher's copy while local storage cannot hold it, else null.
function launcherCopyText(key) {
  if (!_launcherCopyEntries || !Object.prototype.hasOwnProperty.call(_launcherCopyEntries, key)) return null;
  const text = _launcherCopyEntries[key];
  return typeof text === 'string' ? text : null;
}

function _onCopyAnswer(answer) {
  if (answer && answer.outcome === 'failed') _onCopyFailed(answer.reason || '无法写入文件');
  else if (answer && answer.outcome === 'saved') _onCopySaved();
}

// Told once per spell of failures, with the notice of a failed save; handed over again with every
// save meanwhile, and after a back-off that grows to a ceiling with each retry that fails.
function _onCopyFailed(reason) {
  if (_copyRetryTimer === null) {
    _copyRetryDelay = _copyRetryDelay ? Math.min(_copyRetryDelay * 2, AUTO_SAVE_RETRY_MAX_MS) : AUTO_SAVE_RETRY_FIRST_MS;
    _copyRetryTimer = setTimeout(() => {
      _copyRetryTimer = null;
      handDataToLauncher();
    }, _copyRetryDelay);
  }
  if (_copyFailure === null) showToast('无法保存配置：' + reason + '，请导出当前配置以免丢失', 'warning');
  _copyFailure = reason;
}

function _onCopySaved() {
  if (_copyRetryTimer !== null) clearTimeout(_copyRetryTimer);
  _copyRetryTimer = null;
  _copyRetryDelay = 0;
  if (_copyFailure === null) return;
  _copyFailure = null;
  showToast('配置已恢复保存', 'success');
}

// The copy the launcher gave this load as { generation, entries }, or null when there is none or it
// is damaged.
function launcherCopyAtLoad() {
  const text = window.brimleLauncherCopy;
  const generation = Number(window.brimleLauncherCopyGeneration);
  if (typeof text !== 'string' || !Number.isSafeInteger(generation)) return null;
  let entries;
  try {
    entries = JSON.parse(text);
  } catch (e) {
    return null;
  }
  if (!entries || typeof entries !== 'object' || Array.isArray(entries)) return null;
  return { generation, entries };
}

// Whether the copy fills the page: local storage unreadable, empty, or holding an older generation.
// Never over newer stored data, nor over stored data of unknown age.
function copyReplacesStorage(copy, stored) {
  if (stored === null) return true;
  if (Object.keys(stored).length === 0) return true;
  const storedGeneration = Number(stored[DATA_GENERATION_KEY]);
  return Number.isSafeInteger(storedGeneration) && copy.generation > storedGeneration;
}

// Puts the copy's entries into local storage; kept in memory for the reads of this run when storage
// refuses them.
function _fillStorageFrom(entries) {
  try {
    for (const [key, text] of Object.entries(entries)) if (typeof text === 'string') localStorage.setItem(key, text);
  } catch (e) {
    _launcherCopyEntries = entries;
  }
}

// Runs before the page's start-up reads its saved build.
function restoreFromLauncherCopy() {
  const copy = launcherCopyAtLoad();
  const stored = _storedEntries();
  const storedGeneration = stored ? Number(stored[DATA_GENERATION_KEY]) : NaN;
  if (Number.isSafeInteger(storedGeneration)) _dataGeneration = storedGeneration;
  if (copy) _dataGeneration = Math.max(_dataGeneration, copy.generation);
  const restored = copy !== null && copyReplacesStorage(copy, stored);
  if (restored) _fillStorageFrom(copy.entries);
  _launcherCopyReady = true;
  if (window.brimleLauncherLoad === 'recovered') _launcherLoadNotice = PAGE_RECOVERED_TEXT;
  else if (restored) _launcherLoadNotice = LAUNCHER_COPY_RESTORED_TEXT;
  if (_launcherLoadNotice) showToast(_launcherLoadNotice, _launcherLoadNotice === PAGE_RECOVERED_TEXT ? 'success' : 'info');
}

// Script hook: the notice this load gave about the launcher's copy (restored from it, or the page
// recovered after its process ended), or null.
function launcherLoadNotice() {
  return _launcherLoadNotice;
}

// Every auto-save request hands the live build over at once.
function _handOverEachSaveRequest() {
  autoSaveRequestListeners.push(handDataToLauncher);
}

// A choice is handed over right after its handlers have written it into the registry, before its
// input batch and auto-save: a page process that ends 50 ms after a change keeps it.
var _choiceHandOver = null;
function _handOverChoice() {
  if (_choiceHandOver !== null || !_launcherCopyReady) return;
  _choiceHandOver = setTimeout(() => {
    _choiceHandOver = null;
    if (!isLoadingState()) handDataToLauncher();
  }, 0);
}

if (inLauncher()) {
  document.addEventListener('DOMContentLoaded', () => {
    restoreFromLauncherCopy();
    _handOverEachSaveRequest();
  });
  document.addEventListener('change', _handOverChoice);
}
