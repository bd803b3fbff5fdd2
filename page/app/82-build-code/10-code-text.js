// The text form of a build code: "LJ", the version, "-", then the bytes in a 32-letter alphabet
// (digits and capitals without I, L, O and U, so a code survives chat, reading aloud and case
// changes). The bytes hold the payload's length, the payload and a CRC-32 of version, length and
// payload, so a code cut short, padded or mistyped is told apart from a good one.

var BUILD_CODE_PREFIX = 'LJ';
var BUILD_CODE_ALPHABET = '0123456789ABCDEFGHJKMNPQRSTVWXYZ';
// Letters read as the digit they are taken for.
var BUILD_CODE_LOOKALIKES = { O: '0', I: '1', L: '1' };
// A payload this long is no build: a full build takes well under a hundred bytes.
var BUILD_CODE_MAX_PAYLOAD = 4096;

// Letters of the longest code: its length bytes, the longest payload and the CRC-32, five bits a letter.
function _maxCodeLetters() {
  return Math.ceil(((_lengthBytes(BUILD_CODE_MAX_PAYLOAD).length + BUILD_CODE_MAX_PAYLOAD + 4) * 8) / 5);
}

var _crcTable = null;

function crc32(bytes) {
  if (!_crcTable) {
    _crcTable = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
      let c = n;
      for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      _crcTable[n] = c >>> 0;
    }
  }
  let crc = 0xffffffff;
  for (const byte of bytes) crc = _crcTable[(crc ^ byte) & 0xff] ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}

// The length written as 7-bit groups, low group first, each byte's top bit saying another follows.
function _lengthBytes(length) {
  const out = [];
  let rest = length;
  do {
    out.push((rest & 0x7f) | (rest > 0x7f ? 0x80 : 0));
    rest >>>= 7;
  } while (rest > 0);
  return out;
}

function _checkedBytes(version, lengthBytes, payload) {
  return _lengthBytes(version).concat(lengthBytes, Array.from(payload));
}

function _bytesToLetters(bytes) {
  let text = '';
  let buffer = 0;
  let bits = 0;
  for (const byte of bytes) {
    buffer = (buffer << 8) | byte;
    bits += 8;
    while (bits >= 5) {
      bits -= 5;
      text += BUILD_CODE_ALPHABET[(buffer >> bits) & 31];
    }
    buffer &= (1 << bits) - 1;
  }
  if (bits > 0) text += BUILD_CODE_ALPHABET[(buffer << (5 - bits)) & 31];
  return text;
}

// The code text of a payload.
function packBuildCode(version, payload) {
  const lengthBytes = _lengthBytes(payload.length);
  const crc = crc32(_checkedBytes(version, lengthBytes, payload));
  const crcBytes = [crc >>> 24, (crc >>> 16) & 0xff, (crc >>> 8) & 0xff, crc & 0xff];
  return BUILD_CODE_PREFIX + version + '-' + _bytesToLetters(lengthBytes.concat(Array.from(payload), crcBytes));
}

// Letters as 5-bit numbers, or null when one is not of the alphabet.
function _letterValues(letters) {
  const values = [];
  for (const raw of letters.toUpperCase()) {
    const letter = Object.prototype.hasOwnProperty.call(BUILD_CODE_LOOKALIKES, raw) ? BUILD_CODE_LOOKALIKES[raw] : raw;
    const value = BUILD_CODE_ALPHABET.indexOf(letter);
    if (value < 0) return null;
    values.push(value);
  }
  return values;
}

// The byte at `index` of the letters' bits (each letter 5 bits, first letter first).
function _byteAt(values, index) {
  let byte = 0;
  for (let bit = index * 8; bit < index * 8 + 8; bit++) {
    const letter = values[Math.floor(bit / 5)];
    byte = byte * 2 + ((letter >> (4 - (bit % 5))) & 1);
  }
  return byte;
}

// Reads a code text: { version, payload } of a sound code of a version in `knownVersions`, or
// throws the problem: 'empty', 'garbage' (no code at all), 'version' (with .version), 'short',
// 'padded', 'checksum', 'long' (longer than any build's code). Spaces and line breaks anywhere in the text are ignored.
function unpackBuildCode(text, knownVersions) {
  const compact = typeof text === 'string' ? text.replace(/\s+/g, '') : '';
  if (compact === '') throw buildCodeProblem('empty');
  const match = /^LJ([0-9]{1,6})-(.*)$/i.exec(compact);
  if (!match) throw buildCodeProblem('garbage');
  if (match[2].length > _maxCodeLetters()) throw buildCodeProblem('long');
  const values = _letterValues(match[2]);
  if (!values) throw buildCodeProblem('garbage');
  const version = Number(match[1]);
  if (!knownVersions.includes(version)) {
    const problem = buildCodeProblem('version');
    problem.version = version;
    throw problem;
  }
  const byteCount = Math.floor((values.length * 5) / 8);
  const byteOf = (i) => {
    if (i >= byteCount) throw buildCodeProblem('short');
    return _byteAt(values, i);
  };
  // The payload's length, then how many letters the whole code must have.
  let length = 0;
  let at = 0;
  for (let shift = 0; ; shift += 7) {
    const byte = byteOf(at++);
    length += (byte & 0x7f) * 2 ** shift;
    if (!(byte & 0x80)) break;
    if (shift > 21) throw buildCodeProblem('long');
  }
  if (length > BUILD_CODE_MAX_PAYLOAD) throw buildCodeProblem('long');
  const totalBytes = at + length + 4;
  const letters = Math.ceil((totalBytes * 8) / 5);
  if (values.length < letters) throw buildCodeProblem('short');
  if (values.length > letters) throw buildCodeProblem('padded');
  const padBits = letters * 5 - totalBytes * 8;
  if (values[letters - 1] & ((1 << padBits) - 1)) throw buildCodeProblem('checksum');
  const bytes = [];
  for (let i = 0; i < totalBytes; i++) bytes.push(_byteAt(values, i));
  const payload = Uint8Array.from(bytes.slice(at, at + length));
  const crc = bytes.slice(at + length).reduce((sum, byte) => sum * 256 + byte, 0);
  if (crc32(_checkedBytes(version, bytes.slice(0, at), payload)) !== crc) throw buildCodeProblem('checksum');
  return { version, payload };
}
