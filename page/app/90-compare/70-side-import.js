// A saved-build file imported into one side of the comparison only (never into storage or a slot).
// The file is outside input: it is size-checked and parsed into a clean record by the saved-state
// reader, and a bad file leaves the side's earlier import, the slots and the live build untouched.

var _cmpImportSide = 'A'; // the side whose "📥" button opened the chooser

function handleCmpImport(side) {
  _cmpImportSide = side === 'B' ? 'B' : 'A';
  const input = getEl('cmp-import-file');
  if (!input) return;
  input.value = ''; // the same file chosen again still fires a change
  input.click();
}

// "build.JSON" → "build"; any other name stays whole.
function cmpImportDisplayName(fileName) {
  return String(fileName).replace(/\.(txt|json)$/i, '');
}

function _cmpAcceptImport(side, record, name) {
  _cmpSetImportedSide(side, record, name);
  showToast('已导入：' + name);
  runCompare();
}

// Puts a record on one side as that side's import, shown under `name`; nothing is compared yet.
function _cmpSetImportedSide(side, record, name) {
  if (side === 'B') {
    _cmpImportB = record;
    _cmpImportBName = name;
  } else {
    _cmpImportA = record;
    _cmpImportAName = name;
  }
  const opt = _cmpImportOption(side);
  const sel = getEl(side === 'B' ? 'cmp-preset-b' : 'cmp-preset-a');
  if (opt) {
    opt.textContent = '📥 ' + name;
    setCmpImportOptionShown(opt, true);
  }
  if (sel) sel.value = CMP_IMPORT_VALUE;
}

// Opens the comparison with the current build on side A and `record` (a build not saved anywhere,
// such as a found best build) on side B under `name`.
function compareWithCurrentBuild(record, name) {
  const selA = getEl('cmp-preset-a');
  if (selA) selA.value = '';
  _cmpSetImportedSide('B', record, name);
  switchTab('compare'); // draws the comparison
}

function handleCmpImportFile(event) {
  const input = event && event.target;
  const file = input && input.files && input.files[0];
  if (!file) return;
  const side = _cmpImportSide;
  const name = cmpImportDisplayName(file.name);
  if (file.size > STATE_RECORD_MAX_BYTES) {
    showToast(CMP_MSG_IMPORT_FAILED);
    return;
  }
  // A reader event rather than a promise, so an unexpected error reaches the page's error banner.
  const reader = new FileReader();
  reader.onload = () => {
    const record = typeof reader.result === 'string' ? parseStateRecord(reader.result) : null;
    if (!record) {
      showToast(CMP_MSG_IMPORT_FAILED);
      return;
    }
    _cmpAcceptImport(side, record, name);
  };
  reader.onerror = () => showToast(CMP_MSG_IMPORT_FAILED);
  reader.readAsText(file);
}
