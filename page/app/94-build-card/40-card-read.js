// A card dropped on the page or pasted into it: its QR code is read and, when it holds a build code
// that passes the same checks as a pasted code, applying the build is offered; applying goes
// through applyBuildCode like any pasted code. A picture without a code, with a code of something
// else, or too large to read changes nothing and says why.

var CARD_READ_MAX_BYTES = 20 * 1024 * 1024;
var CARD_READ_MAX_PIXELS = 50 * 1000 * 1000;
var CARD_READ_SIDE = 800; // larger pictures are read scaled down to this longer side (a card's code stays 3 px a module)
var CARD_MESSAGES = {
  tooLarge: '图片过大，无法读取配置卡',
  notImage: '无法读取这张图片',
  noCode: '图片中没有找到配置卡的二维码',
  found: '已读取配置卡，是否应用其中的配置？',
  apply: '应用配置',
};

// The RGBA pixels of an image file, scaled down to CARD_READ_SIDE, or the reason it cannot be read.
async function _cardPixels(file) {
  if (file.size > CARD_READ_MAX_BYTES) return { message: CARD_MESSAGES.tooLarge };
  let bitmap;
  try {
    bitmap = await createImageBitmap(file);
  } catch (e) {
    return { message: CARD_MESSAGES.notImage };
  }
  try {
    if (bitmap.width * bitmap.height > CARD_READ_MAX_PIXELS) return { message: CARD_MESSAGES.tooLarge };
    const scale = Math.min(1, CARD_READ_SIDE / Math.max(bitmap.width, bitmap.height));
    const width = Math.max(1, Math.round(bitmap.width * scale));
    const height = Math.max(1, Math.round(bitmap.height * scale));
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const ctx = canvas.getContext('2d', { willReadFrequently: true });
    ctx.fillStyle = '#ffffff'; // a transparent picture reads as on white paper
    ctx.fillRect(0, 0, width, height);
    ctx.drawImage(bitmap, 0, 0, width, height);
    return { pixels: ctx.getImageData(0, 0, width, height) };
  } finally {
    bitmap.close();
  }
}

// The build code a card's picture holds: { ok: true, code } when it passes the checks of a pasted
// code, else { ok: false, message }.
async function readBuildCard(file) {
  const { pixels, message } = await _cardPixels(file);
  if (!pixels) return { ok: false, message };
  const code = readQrText(pixels);
  if (code === null) return { ok: false, message: CARD_MESSAGES.noCode };
  const decoded = decodeBuildCode(code);
  if (!decoded.ok) return { ok: false, message: decoded.message };
  if (!keepsEveryEntry(decoded.record, sanitizeStateRecord(decoded.record))) return { ok: false, message: BUILD_CODE_MESSAGES.unknown };
  return { ok: true, code };
}

// Reads a card and offers its build; the promise ends with what readBuildCard found.
function offerBuildCard(file) {
  return readBuildCard(file).then((found) => {
    if (!found.ok) showToast(found.message, 'warning');
    else showToast(CARD_MESSAGES.found, 'info', { action: { label: CARD_MESSAGES.apply, run: () => applyBuildCode(found.code) } });
    return found;
  });
}

function _imageFileOf(list) {
  return Array.from(list || []).find((file) => file && typeof file.type === 'string' && file.type.startsWith('image/')) || null;
}

// A pasted picture anywhere but in a text field that takes the paste itself.
function _onCardPaste(e) {
  const file = _imageFileOf(e.clipboardData && e.clipboardData.files);
  if (!file) return;
  if (isTextField(e.target) && e.clipboardData.getData('text')) return;
  e.preventDefault();
  offerBuildCard(file);
}

function _draggedFiles(e) {
  return Boolean(e.dataTransfer) && Array.from(e.dataTransfer.types || []).includes('Files');
}

function _onCardDragOver(e) {
  if (!_draggedFiles(e)) return;
  e.preventDefault(); // a file dropped on the page is read here, never opened in its place
  e.dataTransfer.dropEffect = 'copy';
}

function _onCardDrop(e) {
  if (!_draggedFiles(e)) return;
  e.preventDefault();
  const file = _imageFileOf(e.dataTransfer.files);
  if (file) offerBuildCard(file);
  else showToast(CARD_MESSAGES.notImage, 'warning');
}

document.addEventListener('paste', _onCardPaste);
document.addEventListener('dragover', _onCardDragOver);
document.addEventListener('drop', _onCardDrop);
