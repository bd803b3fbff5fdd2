// A saved-build record as a build code's payload, by the frozen table of the code's version
// (BUILD_CODE_TABLES): per cell of the table a bit saying whether the record holds it, then the
// value's place in the cell's list, or the place after the list and the value written out; then
// the pet and blessing lists, each as a set over the table's list or as a sequence that keeps its
// order. Decoding gives back the same record: its cells in table order, then the two lists.

// How a value no list holds is written (2 bits).
var CODE_VALUE_INTEGER = 0; // a whole number below 2^31 in size, zigzag, in 4-bit groups
var CODE_VALUE_DECIMAL = 1; // any other number as its shortest decimal text, one nibble a character
var CODE_VALUE_TEXT = 2; // UTF-8 bytes
// How a name list is written (2 bits).
var CODE_LIST_ABSENT = 0;
var CODE_LIST_SET = 1; // one bit per name of the table's list, in its order
var CODE_LIST_SEQUENCE = 2; // a count, then each name's place (or the place after the list and the name)
var CODE_DECIMAL_CHARACTERS = '0123456789.-e+';
var CODE_DECIMAL_END = 15;
var CODE_DECIMAL_MAX_LENGTH = 32;

var _codeTableIndexes = new WeakMap(); // frozen table → its lists with value → place maps

function _indexedList(values) {
  const place = new Map();
  values.forEach((value, i) => {
    if (!place.has(value)) place.set(value, i);
  });
  // The place after the list stands for a value written out; places beyond it are unknown.
  return { values, place, width: bitsFor(values.length + 1) };
}

function _codeTableIndex(table) {
  let index = _codeTableIndexes.get(table);
  if (!index) {
    index = {
      cells: table.cells.map(([cell, values]) => ({ cell, list: _indexedList(values) })),
      pets: _indexedList(table.pets),
      blessings: _indexedList(table.blessings),
    };
    _codeTableIndexes.set(table, index);
  }
  return index;
}

function buildCodeTableOf(version) {
  return BUILD_CODE_TABLES.find((table) => table.version === version) || null;
}

function newestBuildCodeTable() {
  return BUILD_CODE_TABLES[BUILD_CODE_TABLES.length - 1];
}

// The values a record keeps: texts other than "" and finite numbers other than 0.
function _isCodedValue(value) {
  if (typeof value === 'number') return value !== 0 && Number.isFinite(value);
  return typeof value === 'string' && value !== '';
}

function _utf8(text) {
  return new TextEncoder().encode(text);
}

function _fromUtf8(bytes) {
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch (e) {
    throw buildCodeProblem('garbage');
  }
}

function _writeValue(writer, value) {
  if (typeof value === 'number' && Number.isInteger(value) && Math.abs(value) < 2 ** 31) {
    writeBits(writer, CODE_VALUE_INTEGER, 2);
    writeGroups(writer, value >= 0 ? value * 2 : -value * 2 - 1, 4);
  } else if (typeof value === 'number') {
    writeBits(writer, CODE_VALUE_DECIMAL, 2);
    for (const character of String(value)) writeBits(writer, CODE_DECIMAL_CHARACTERS.indexOf(character), 4);
    writeBits(writer, CODE_DECIMAL_END, 4);
  } else {
    writeBits(writer, CODE_VALUE_TEXT, 2);
    writeByteString(writer, _utf8(value));
  }
}

function _readValue(reader) {
  const tag = readBits(reader, 2);
  if (tag === CODE_VALUE_INTEGER) {
    const zigzag = readGroups(reader, 4);
    if (zigzag >= 2 ** 32) throw buildCodeProblem('garbage');
    return zigzag % 2 === 0 ? zigzag / 2 : -(zigzag + 1) / 2;
  }
  if (tag === CODE_VALUE_DECIMAL) {
    let text = '';
    for (let nibble = readBits(reader, 4); nibble !== CODE_DECIMAL_END; nibble = readBits(reader, 4)) {
      if (nibble >= CODE_DECIMAL_CHARACTERS.length || text.length >= CODE_DECIMAL_MAX_LENGTH) throw buildCodeProblem('garbage');
      text += CODE_DECIMAL_CHARACTERS[nibble];
    }
    const value = Number(text);
    // Only the shortest spelling of a finite number is one this code writes.
    if (!Number.isFinite(value) || String(value) !== text) throw buildCodeProblem('garbage');
    return value;
  }
  if (tag === CODE_VALUE_TEXT) return _fromUtf8(readByteString(reader));
  throw buildCodeProblem('garbage');
}

function _writeListed(writer, list, value) {
  const place = list.place.get(value);
  if (place !== undefined) {
    writeBits(writer, place, list.width);
    return;
  }
  writeBits(writer, list.values.length, list.width);
  _writeValue(writer, value);
}

// The value at a place read from the code, or the value written after the place past the list.
function _readListed(reader, list, readOther) {
  const place = readBits(reader, list.width);
  if (place < list.values.length) return list.values[place];
  if (place === list.values.length) return readOther(reader);
  throw buildCodeProblem('unknown');
}

function _copyBits(target, source) {
  const reader = newBitReader(writerBytes(source));
  for (let i = 0; i < source.bitCount; i++) writeBit(target, readBit(reader));
}

// A name list: absent, a set when its names are all listed and in list order (and that is
// shorter), else a sequence.
function _writeNameList(writer, names, list) {
  if (!Array.isArray(names)) {
    writeBits(writer, CODE_LIST_ABSENT, 2);
    return;
  }
  const sequence = newBitWriter();
  writeBits(sequence, CODE_LIST_SEQUENCE, 2);
  writeGroups(sequence, names.length, 4);
  for (const name of names) {
    const place = list.place.get(name);
    writeBits(sequence, place === undefined ? list.values.length : place, list.width);
    if (place === undefined) writeByteString(sequence, _utf8(String(name)));
  }
  const places = names.map((name) => list.place.get(name));
  const inListOrder = places.every((place, i) => place !== undefined && (i === 0 || place > places[i - 1]));
  if (inListOrder && 2 + list.values.length < sequence.bitCount) {
    writeBits(writer, CODE_LIST_SET, 2);
    const chosen = new Set(places);
    for (let i = 0; i < list.values.length; i++) writeBit(writer, chosen.has(i) ? 1 : 0);
    return;
  }
  _copyBits(writer, sequence);
}

function _readNameList(reader, list) {
  const mode = readBits(reader, 2);
  if (mode === CODE_LIST_ABSENT) return undefined;
  if (mode === CODE_LIST_SET) return list.values.filter(() => readBit(reader) === 1);
  if (mode !== CODE_LIST_SEQUENCE) throw buildCodeProblem('garbage');
  const count = readGroups(reader, 4);
  if (count > reader.bytes.length * 8) throw buildCodeProblem('short');
  const names = [];
  for (let i = 0; i < count; i++) names.push(_readListed(reader, list, (r) => _fromUtf8(readByteString(r))));
  return names;
}

// The payload of `record` by `table`. Cells the table does not carry (formula cells, which the
// next evaluation recomputes, and keys that are no saved cell) are left out.
function encodeBuildRecord(record, table) {
  const index = _codeTableIndex(table);
  const writer = newBitWriter();
  const own = (key) => Object.prototype.hasOwnProperty.call(record, key);
  for (const { cell, list } of index.cells) {
    const value = own(cell) ? record[cell] : undefined;
    if (!_isCodedValue(value)) {
      writeBit(writer, 0);
      continue;
    }
    writeBit(writer, 1);
    _writeListed(writer, list, value);
  }
  _writeNameList(writer, own('__selectedPets') ? record.__selectedPets : undefined, index.pets);
  _writeNameList(writer, own('__blessedSlots') ? record.__blessedSlots : undefined, index.blessings);
  return writerBytes(writer);
}

// The record of a payload by `table`; throws 'unknown' for a place past a list, 'garbage' for
// anything this code never writes, 'short' when the payload ends early.
function decodeBuildRecord(payload, table) {
  const index = _codeTableIndex(table);
  const reader = newBitReader(payload);
  const record = {};
  for (const { cell, list } of index.cells) {
    if (readBit(reader)) record[cell] = _readListed(reader, list, _readValue);
  }
  const pets = _readNameList(reader, index.pets);
  const blessings = _readNameList(reader, index.blessings);
  if (pets !== undefined) record.__selectedPets = pets;
  if (blessings !== undefined) record.__blessedSlots = blessings;
  if (!readerAtEnd(reader)) throw buildCodeProblem('garbage');
  return record;
}
