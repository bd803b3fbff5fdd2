// The preset bar's build-code controls: "复制配置码" puts the current build's code on the
// clipboard, the field and "粘贴配置码" apply a code, and Ctrl+Shift+V outside text fields applies
// the code on the clipboard. Where the web view refuses the clipboard, the code is selected in
// the field for the player to copy, or the field is offered to paste into.

var BUILD_CODE_FIELD = 'build-code-input';

function _buildCodeField() {
  return getEl(BUILD_CODE_FIELD);
}

function _clipboard() {
  return typeof navigator !== 'undefined' && navigator.clipboard ? navigator.clipboard : null;
}

// The code shown selected in the field, copied by the older copy command where it still works.
function _offerCodeToCopy(code) {
  const field = _buildCodeField();
  let copied = false;
  if (field) {
    field.value = code;
    field.focus();
    field.select();
    try {
      copied = document.execCommand('copy');
    } catch (e) {
      copied = false;
    }
  }
  if (copied) showToast('配置码已复制到剪贴板', 'success');
  else showToast('无法访问剪贴板，配置码已选中，请按 Ctrl+C 复制', 'info');
}

function copyBuildCode() {
  const code = buildCode();
  const clipboard = _clipboard();
  if (!clipboard || typeof clipboard.writeText !== 'function') {
    _offerCodeToCopy(code);
    return;
  }
  clipboard.writeText(code).then(() => showToast('配置码已复制到剪贴板', 'success'), () => _offerCodeToCopy(code));
}

// "粘贴配置码": the field's code, or the clipboard's when the field is empty. A code applied
// empties the field; one that cannot be read stays there to be corrected.
function applyBuildCodeField() {
  const field = _buildCodeField();
  const text = field ? field.value : '';
  if (text.trim() === '') {
    pasteBuildCodeFromClipboard();
    return;
  }
  if (applyBuildCode(text).ok && field) field.value = '';
}

function _askForPastedCode() {
  const field = _buildCodeField();
  if (field) field.focus();
  showToast('无法读取剪贴板，请在配置码框中粘贴（Ctrl+V）', 'info');
}

// Ctrl+Shift+V outside text fields, and "粘贴配置码" with an empty field.
function pasteBuildCodeFromClipboard() {
  const clipboard = _clipboard();
  if (!clipboard || typeof clipboard.readText !== 'function') {
    _askForPastedCode();
    return;
  }
  clipboard.readText().then((text) => applyBuildCode(text), _askForPastedCode);
}

// Enter in the field applies its code.
function onBuildCodeFieldKey(event) {
  if (event.key !== 'Enter') return;
  event.preventDefault();
  applyBuildCodeField();
}
