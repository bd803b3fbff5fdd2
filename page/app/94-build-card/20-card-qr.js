// The build code as a QR code and back, through the embedded QR library. A card's code is read
// from pixels; anything that is no QR code, or holds no build code this calculator reads, gives
// the reason instead.

var CARD_QR_ECC = 'medium'; // survives a chat app's recompression and a little cropping

// The code's modules: rows of booleans, true for a dark module.
function buildCodeQrModules(code) {
  return QR_LIBRARY.encodeQR(code, 'raw', { ecc: CARD_QR_ECC });
}

// The text of the QR code in an image's pixels ({ width, height, data: RGBA bytes }), or null when
// none is found.
function readQrText(pixels) {
  try {
    const text = QR_LIBRARY.decodeQR(pixels);
    return typeof text === 'string' ? text : null;
  } catch (e) {
    return null; // no code found, or one too damaged to read
  }
}
