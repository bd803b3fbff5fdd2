#!/usr/bin/env node
// Checks the Windows executable's resources: the version resource (ProductName and FileDescription
// "brimle-calculator", FileVersion and ProductVersion as given, translation 0x0000/0x04b0), icon
// group 1 with the same images as the icon file, and a manifest asking for per-monitor scaling.
// Usage: check-pe-resources.js program.exe 1.1.0 icon.ico   (exit status 1 with the reasons)
'use strict';
const fs = require('fs');

const [exePath, expectedVersion, icoPath] = process.argv.slice(2);
const pe = fs.readFileSync(exePath);
const problems = [];

// The resource section: its file offset and its virtual address.
function resourceSection() {
  const header = pe.readUInt32LE(0x3c);
  if (pe.toString('latin1', header, header + 4) !== 'PE\0\0') throw new Error('not a PE file');
  const sections = pe.readUInt16LE(header + 6);
  const optionalSize = pe.readUInt16LE(header + 20);
  const table = header + 24 + optionalSize;
  for (let i = 0; i < sections; i++) {
    const at = table + i * 40;
    if (pe.toString('latin1', at, at + 8).replace(/\0+$/, '') === '.rsrc')
      return { file: pe.readUInt32LE(at + 20), virtual: pe.readUInt32LE(at + 12) };
  }
  throw new Error('no resource section');
}

const rsrc = resourceSection();

// The entries of the resource directory at `offset` (from the section's start): id and target.
function entries(offset) {
  const at = rsrc.file + offset;
  const count = pe.readUInt16LE(at + 12) + pe.readUInt16LE(at + 14);
  const list = [];
  for (let i = 0; i < count; i++) {
    const e = at + 16 + i * 8;
    const target = pe.readUInt32LE(e + 4);
    list.push({ id: pe.readUInt32LE(e), dir: (target & 0x80000000) !== 0, offset: target & 0x7fffffff });
  }
  return list;
}

// The bytes of every resource of `type` (numeric), by name id: the first language of each.
function resources(type) {
  const found = new Map();
  const typeEntry = entries(0).find((e) => e.id === type);
  if (!typeEntry) return found;
  for (const name of entries(typeEntry.offset)) {
    const language = entries(name.offset)[0];
    const data = rsrc.file + language.offset;
    const start = pe.readUInt32LE(data) - rsrc.virtual + rsrc.file;
    found.set(name.id, pe.subarray(start, start + pe.readUInt32LE(data + 4)));
  }
  return found;
}

const utf16 = (text) => Buffer.from(text + '\0', 'utf16le');
const version = resources(16).get(1);
if (!version) {
  problems.push('no version resource');
} else {
  for (const [key, value] of [
    ['ProductName', 'brimle-calculator'],
    ['FileDescription', 'brimle-calculator'],
    ['FileVersion', expectedVersion],
    ['ProductVersion', expectedVersion],
  ]) {
    const keyAt = version.indexOf(utf16(key));
    // The value follows its key, aligned to 32 bits.
    let valueAt = keyAt + utf16(key).length;
    valueAt += valueAt % 4;
    if (keyAt < 0 || version.indexOf(utf16(value), valueAt) !== valueAt) problems.push(`${key} is not "${value}"`);
  }
  if (version.indexOf(utf16('000004b0')) < 0) problems.push('no string table 000004b0');
  const translation = version.indexOf(utf16('Translation'));
  let valueAt = translation + utf16('Translation').length;
  valueAt += valueAt % 4;
  if (translation < 0 || version.readUInt16LE(valueAt) !== 0x0000 || version.readUInt16LE(valueAt + 2) !== 0x04b0)
    problems.push('translation is not 0x0000, 0x04b0');
  // VS_FIXEDFILEINFO: file and product version words.
  const fixed = version.indexOf(Buffer.from([0xbd, 0x04, 0xef, 0xfe]));
  const [major, minor, patch] = expectedVersion.split('.').map(Number);
  if (fixed < 0 || version.readUInt32LE(fixed + 8) !== ((major << 16) | minor) || version.readUInt32LE(fixed + 12) !== patch << 16)
    problems.push('the fixed file version is not ' + expectedVersion);
}

// Icon group 1 against the icon file's directory: sizes, bit depth and image lengths, in order.
const ico = fs.readFileSync(icoPath);
const group = resources(14).get(1);
if (!group) {
  problems.push('no icon group 1');
} else {
  const count = group.readUInt16LE(4);
  if (count !== ico.readUInt16LE(4)) problems.push(`icon group has ${count} images, the icon ${ico.readUInt16LE(4)}`);
  const icons = resources(3);
  for (let i = 0; i < Math.min(count, ico.readUInt16LE(4)); i++) {
    const g = 6 + i * 14;
    const f = 6 + i * 16;
    const same =
      group[g] === ico[f] && group[g + 1] === ico[f + 1] && group.readUInt16LE(g + 6) === ico.readUInt16LE(f + 6) &&
      group.readUInt32LE(g + 8) === ico.readUInt32LE(f + 8);
    const image = icons.get(group.readUInt16LE(g + 12));
    const bytes = ico.subarray(ico.readUInt32LE(f + 12), ico.readUInt32LE(f + 12) + ico.readUInt32LE(f + 8));
    if (!same || !image || !image.equals(bytes)) problems.push(`icon image ${i + 1} differs from the icon file`);
  }
}

const manifest = resources(24).get(1);
if (!manifest || !/PerMonitorV2/.test(manifest.toString('utf8'))) problems.push('no manifest with per-monitor scaling');

if (problems.length) {
  console.error(`${exePath}: ${problems.join('; ')}`);
  process.exit(1);
}
console.log(`${exePath}: version ${expectedVersion}, six icon images, per-monitor manifest`);
