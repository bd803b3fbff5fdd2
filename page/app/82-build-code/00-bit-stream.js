// Bits written and read most significant first, the form a build code's payload takes: fields of a
// fixed width, small unsigned numbers in groups, and byte strings. A read past the end throws the
// "cut short" problem of a code.

// A problem of a code text, named by its kind (see BUILD_CODE_MESSAGES).
function buildCodeProblem(kind) {
  const error = new Error('build code: ' + kind);
  error.buildCodeProblem = kind;
  return error;
}

function newBitWriter() {
  return { bytes: [], bitCount: 0 };
}

function writeBit(writer, bit) {
  const at = writer.bitCount >> 3;
  if (at === writer.bytes.length) writer.bytes.push(0);
  if (bit) writer.bytes[at] |= 0x80 >> (writer.bitCount & 7);
  writer.bitCount++;
}

// `value`: a whole number from 0 to 2^width − 1; width up to 32.
function writeBits(writer, value, width) {
  for (let i = width - 1; i >= 0; i--) writeBit(writer, Math.floor(value / 2 ** i) % 2);
}

// A whole number ≥ 0 in groups of `groupBits` bits, low group first, each followed by a bit that
// says whether another group follows.
function writeGroups(writer, value, groupBits) {
  let rest = value;
  do {
    const group = rest % 2 ** groupBits;
    rest = Math.floor(rest / 2 ** groupBits);
    writeBits(writer, group, groupBits);
    writeBit(writer, rest > 0 ? 1 : 0);
  } while (rest > 0);
}

function writeByteString(writer, bytes) {
  writeGroups(writer, bytes.length, 7);
  for (const byte of bytes) writeBits(writer, byte, 8);
}

function writerBytes(writer) {
  return Uint8Array.from(writer.bytes);
}

function newBitReader(bytes) {
  return { bytes, bitCount: 0 };
}

function readBit(reader) {
  const at = reader.bitCount >> 3;
  if (at >= reader.bytes.length) throw buildCodeProblem('short');
  const bit = (reader.bytes[at] >> (7 - (reader.bitCount & 7))) & 1;
  reader.bitCount++;
  return bit;
}

function readBits(reader, width) {
  let value = 0;
  for (let i = 0; i < width; i++) value = value * 2 + readBit(reader);
  return value;
}

// Groups beyond a safe whole number are not a number this code writes.
function readGroups(reader, groupBits) {
  let value = 0;
  let scale = 1;
  for (;;) {
    value += readBits(reader, groupBits) * scale;
    scale *= 2 ** groupBits;
    if (!readBit(reader)) return value;
    if (scale > Number.MAX_SAFE_INTEGER) throw buildCodeProblem('garbage');
  }
}

function readByteString(reader) {
  const length = readGroups(reader, 7);
  if (length > reader.bytes.length) throw buildCodeProblem('short');
  const bytes = new Uint8Array(length);
  for (let i = 0; i < length; i++) bytes[i] = readBits(reader, 8);
  return bytes;
}

// True when nothing but zero bits is left in the reader's last byte and no byte follows.
function readerAtEnd(reader) {
  if (reader.bitCount + 8 <= reader.bytes.length * 8) return false;
  while (reader.bitCount < reader.bytes.length * 8) if (readBit(reader)) return false;
  return true;
}

// Bits needed to write any of `count` distinct numbers (0 for a single one).
function bitsFor(count) {
  let width = 0;
  while (2 ** width < count) width++;
  return width;
}
