// The page inside the calculator's own window: it tells the launcher its backdrop colour (at start
// and after every theme switch) and its zoom level, keeps the zoom level the launcher's Ctrl + plus,
// minus and 0 choose, and hands export files to the launcher's save dialog. In a plain browser there
// is no launcher and none of this runs.

var ZOOM_STORAGE_KEY = 'zoom';

// The launcher's message handler, or null in a plain browser.
function _launcherChannel() {
  const handlers = window.webkit && window.webkit.messageHandlers;
  return handlers && handlers.brimle ? handlers.brimle : null;
}

function inLauncher() {
  return _launcherChannel() !== null;
}

// Posts { kind, ...fields }; resolves with the launcher's answer (null without one or without a
// launcher), never rejects.
function postToLauncher(message) {
  const channel = _launcherChannel();
  if (!channel) return Promise.resolve(null);
  try {
    return Promise.resolve(channel.postMessage(message)).then(
      (answer) => answer || null,
      () => null
    );
  } catch (e) {
    return Promise.resolve(null);
  }
}

// The colour the window shows before the page has drawn, at the next start too.
function _reportBackdrop() {
  postToLauncher({ kind: 'backdrop', colour: getComputedStyle(document.body).backgroundColor });
}

function _storedZoomLevel() {
  return readPreference(ZOOM_STORAGE_KEY) || '1';
}

var _zoomNotice = null; // the notice of the last zoom change, replaced by the next one

// The launcher calls this after Ctrl + plus, minus or 0 changed the zoom; the level is kept with the
// player's other choices and reported again at the next start. A notice shows the new level.
function onLauncherZoomChange(level) {
  writePreference(ZOOM_STORAGE_KEY, level);
  dismissToast(_zoomNotice);
  _zoomNotice = showToast(zoomLevelText(level));
}

// "页面缩放 110%（Ctrl+0 恢复 100%）"
function zoomLevelText(level) {
  const percent = Math.round(Number(level) * 100);
  return '页面缩放 ' + percent + '%' + (percent === 100 ? '' : '（Ctrl+0 恢复 100%）');
}

// Asks the launcher to save `text`, offering `fileName`; resolves with { outcome: 'saved' |
// 'cancelled' | 'failed', reason }.
function saveFileThroughLauncher(text, fileName) {
  return postToLauncher({ kind: 'save-file', fileName: fileName, text: text }).then(
    (answer) => answer || { outcome: 'failed', reason: '' }
  );
}

if (inLauncher()) {
  _reportBackdrop();
  postToLauncher({ kind: 'zoom', level: _storedZoomLevel() });
  new MutationObserver(_reportBackdrop).observe(document.documentElement, { attributes: true, attributeFilter: ['data-theme'] });
}
