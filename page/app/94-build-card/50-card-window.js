// "生成配置卡": the card of the live build shown in a window with its two ways out. Saving goes
// through the launcher's save dialog in the calculator's own window, and is a download in a
// browser; copying puts the picture on the clipboard where the web view allows it.

var CARD_FILE_NAME = '砾晶配置卡.png';
var CARD_BUTTON_TEXT = '🪪 生成配置卡';
var CARD_NOTICES = {
  saved: '配置卡已保存',
  cancelled: '已取消保存',
  failed: '保存配置卡失败',
  copied: '配置卡已复制到剪贴板',
  noClipboard: '无法写入剪贴板，请保存图片后再分享',
};

// The card in the window: its canvas, shown as drawn, and its PNG, made once when first saved or
// copied (encoding takes longer than drawing, and a card only looked at needs none).
let _cardShown = null; // { canvas, png: Promise of the PNG blob, or null }

function _cardPng() {
  if (!_cardShown.png) {
    const canvas = _cardShown.canvas;
    _cardShown.png = new Promise((resolve, reject) => canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('no image'))), 'image/png'));
  }
  return _cardShown.png;
}

function _cardButton(text, className, onClick) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'preset-btn ' + className;
  button.textContent = text;
  button.addEventListener('click', onClick);
  return button;
}

var _cardWindow = makeOverlayWindow('card-overlay', 'card-title', (modal) => {
  modal.innerHTML = '<h2 id="card-title" class="card-title" tabindex="-1">配置卡</h2><div class="card-preview" id="card-preview"></div>' +
    '<div class="card-actions"></div>';
  const actions = modal.querySelector('.card-actions');
  actions.appendChild(_cardButton('💾 保存图片', 'card-save', saveBuildCard));
  actions.appendChild(_cardButton('📋 复制图片', 'card-copy', copyBuildCard));
});

function isBuildCardOpen() {
  return _cardWindow.isOpen();
}

// Draws the live build's card and shows it; returns its canvas.
function openBuildCard() {
  const canvas = drawBuildCard(buildCardContent());
  canvas.id = 'card-image';
  canvas.setAttribute('role', 'img');
  canvas.setAttribute('aria-label', '配置卡');
  _cardShown = { canvas, png: null };
  _cardWindow.open();
  getEl('card-preview').replaceChildren(canvas);
  return canvas;
}

function closeBuildCard() {
  _cardWindow.close();
}

function _cardBase64(blob) {
  return blob.arrayBuffer().then((buffer) => {
    const bytes = new Uint8Array(buffer);
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(binary);
  });
}

function _cardSaved(outcome, reason) {
  if (outcome === 'saved') showToast(CARD_NOTICES.saved, 'info');
  else if (outcome === 'cancelled') showToast(CARD_NOTICES.cancelled, 'info');
  else showToast(reason ? CARD_NOTICES.failed + '：' + reason : CARD_NOTICES.failed, 'warning');
  return outcome;
}

// In a browser the PNG is a download; in the calculator's window the save dialog's outcome is told.
function saveBuildCard() {
  if (!_cardShown) return Promise.resolve(null);
  if (!inLauncher()) {
    return _cardPng().then((blob) => {
      downloadBlob(blob, CARD_FILE_NAME);
      return _cardSaved('saved');
    });
  }
  return _cardPng()
    .then(_cardBase64)
    .then((base64) => postToLauncher({ kind: 'save-file', fileName: CARD_FILE_NAME, base64 }))
    .then((answer) => _cardSaved((answer && answer.outcome) || 'failed', answer && answer.reason));
}

function copyBuildCard() {
  const clipboard = typeof navigator !== 'undefined' ? navigator.clipboard : null;
  if (!_cardShown || !clipboard || typeof clipboard.write !== 'function' || typeof ClipboardItem === 'undefined') {
    showToast(CARD_NOTICES.noClipboard, 'info');
    return Promise.resolve(false);
  }
  // The item is made at once, within the click, and given the PNG as it is encoded.
  return clipboard.write([new ClipboardItem({ 'image/png': _cardPng() })]).then(
    () => { showToast(CARD_NOTICES.copied, 'success'); return true; },
    () => { showToast(CARD_NOTICES.noClipboard, 'info'); return false; }
  );
}

// The button after the build-code controls of the preset bar, a tool of the bar like export.
function addBuildCardButton() {
  const group = document.querySelector('.build-code-group');
  if (!group || getEl('build-card-btn')) return;
  const button = _cardButton(CARD_BUTTON_TEXT, 'build-card-btn', () => openBuildCard());
  button.id = 'build-card-btn';
  button.title = '把当前配置画成一张带二维码的图片，发给好友即可分享';
  button.setAttribute('aria-haspopup', 'dialog');
  group.parentNode.insertBefore(button, group.nextSibling);
}

document.addEventListener('DOMContentLoaded', addBuildCardButton);
