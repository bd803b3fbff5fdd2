// Export files (the build record, indented by two spaces, with "__meta" last) and the import of
// such a file into a preset slot. An imported file is untrusted: it is size-checked, parsed and
// cleaned before anything is written, and a failure leaves every slot as it was.

var EXPORT_VERSION = APP_VERSION;
var EXPORT_FILE_PREFIX = '砾晶计算器_';
var EXPORT_MIME = 'text/plain;charset=utf-8';
// The object URL is released a while after the click: a web view may read it only once the
// player has chosen where to save. A file of a few kilobytes is cheap to keep that long.
var EXPORT_URL_LIFETIME_MS = 60000;

// Today's date in UTC as year-month-day ("2026-01-31"), used in the file name and "__meta".
function exportDateText() {
  return new Date().toISOString().slice(0, 10);
}

// The record's keys in order without the values that mean "nothing chosen"; lists stay.
function _exportBody(record) {
  const body = {};
  for (const key of Object.keys(record)) {
    const v = record[key];
    if (v === '' || v === null || v === undefined || v === 0 || (typeof v === 'number' && Number.isNaN(v))) continue;
    body[key] = v;
  }
  return body;
}

// Offers `text` as a download named `fileName`.
function downloadTextFile(text, fileName) {
  downloadBlob(new Blob([text], { type: EXPORT_MIME }), fileName);
}

// Offers a file's contents as a download named `fileName`, through a temporary object URL and link.
function downloadBlob(blob, fileName) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.style.display = 'none';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), EXPORT_URL_LIFETIME_MS);
}

// In a browser the file is offered as a download and the notice follows at once; in the
// calculator's own window the notice waits for the save dialog: saved, cancelled or failed.
function writeExportFile(record, meta, fileName, savedNotice) {
  const body = _exportBody(record);
  body.__meta = meta;
  const text = JSON.stringify(body, null, 2);
  if (!inLauncher()) {
    downloadTextFile(text, fileName);
    showToast(savedNotice, 'info');
    return;
  }
  saveFileThroughLauncher(text, fileName).then((answer) => {
    if (answer.outcome === 'saved') showToast(savedNotice, 'info');
    else if (answer.outcome === 'cancelled') showToast('已取消导出', 'info');
    else showToast(answer.reason ? '导出失败：' + answer.reason : '导出失败', 'warning');
  });
}

function exportPreset(n) {
  const text = readPresetSlot(n);
  if (!text) {
    showToast('预设 ' + n + ' 为空，请先保存配置', 'info');
    return;
  }
  const record = parseStateRecord(text);
  if (!record) {
    // Only a slot filled outside the page can hold this; no file is written from it.
    showToast('预设数据损坏', 'warning');
    return;
  }
  const date = exportDateText();
  writeExportFile(record, { version: EXPORT_VERSION, preset: n, date: date }, EXPORT_FILE_PREFIX + '预设' + n + '_' + date + '.txt',
    '预设 ' + n + ' 已导出');
}

function exportCurrent() {
  const date = exportDateText();
  writeExportFile(collectCurrentState(), { version: EXPORT_VERSION, preset: 0, date: date, type: 'current' },
    EXPORT_FILE_PREFIX + '当前配置_' + date + '.txt', '当前配置已导出');
}

// The slot a file suggests: its "__meta" "preset" when that is a number or short text other than
// 0 or empty; 1 otherwise (an export of the current build says 0).
function _suggestedImportSlot(parsed) {
  const meta = Object.prototype.hasOwnProperty.call(parsed, '__meta') ? parsed.__meta : null;
  if (meta === null || typeof meta !== 'object' || Array.isArray(meta)) return '1';
  if (!Object.prototype.hasOwnProperty.call(meta, 'preset')) return '1';
  const preset = meta.preset;
  if (typeof preset === 'number' && Number.isFinite(preset) && preset !== 0) return String(preset);
  if (typeof preset === 'string' && preset !== '' && preset.length <= 20) return preset;
  return '1';
}

// The slot number an answer names: the whole number at its start after leading spaces, or null
// when there is none or it is not 1, 2 or 3.
function parseImportSlotAnswer(answer) {
  const match = /^\s*(\d+)/.exec(String(answer));
  if (!match) return null;
  const n = parseInt(match[1], 10);
  return n >= 1 && n <= 3 ? n : null;
}

var IMPORT_BAD_FILE_TEXT = '导入失败：文件格式不正确';

// The file's text, once read: a file that holds no build is refused before anything is asked;
// otherwise ask for a slot and write the clean record there. A slot storage refuses stays as it
// was, and the notice says so instead of blaming the file.
function importPresetText(text) {
  const parsed = parseStateJson(text);
  const record = parsed === undefined ? null : sanitizeStateRecord(parsed);
  if (!record) {
    showToast(IMPORT_BAD_FILE_TEXT, 'info');
    return;
  }
  const answer = window.prompt('导入到预设（1/2/3）', _suggestedImportSlot(parsed));
  if (answer === null || answer === undefined) return;
  const n = parseImportSlotAnswer(answer);
  if (n === null) {
    showToast('无效的预设编号，请输入 1、2 或 3', 'info');
    return;
  }
  const write = (storage) => storage.setItem(PRESET_PREFIX + n, JSON.stringify(record));
  const problem = changePresetSlot(n, write, '已导入到预设 ' + n, 'info');
  if (problem) showToast('导入失败：' + problem + '，预设 ' + n + ' 未改变', 'warning');
}

// Change handler of the hidden file input. The input is cleared at once so that choosing the
// same file again fires a new change.
function handlePresetImport(event) {
  const input = event && event.target;
  const file = input && input.files && input.files[0];
  if (!file) return;
  if (file.size > STATE_RECORD_MAX_BYTES) {
    input.value = '';
    showToast(IMPORT_BAD_FILE_TEXT, 'info');
    return;
  }
  const reader = new FileReader();
  reader.onload = () => importPresetText(reader.result);
  reader.onerror = () => showToast('导入失败：无法读取文件', 'info');
  reader.readAsText(file);
  input.value = '';
}

// The "📥 导入" button opens the hidden input's chooser.
function openPresetImport() {
  const input = getEl('preset-import-file');
  if (input) input.click();
}
