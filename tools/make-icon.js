#!/usr/bin/env node
// Draws the calculator's icon (a faceted crystal on a dark rounded square) at the six icon sizes and
// writes the window/desktop icons: assets/brimle-calculator.ico, assets/png/*.png and the page favicon.
// Deterministic: the picture is computed from the constants below, PNGs use fixed zlib settings.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const ASSETS = path.resolve(__dirname, '..', 'assets');
const SIZES = [16, 32, 48, 64, 128, 256];
const SUPERSAMPLE = 4; // 4 x 4 samples per pixel give smooth facet edges

// The picture in unit coordinates (0..1, y down). Colours are [r, g, b] in 0..255.
const BACKGROUND_TOP = [0x1b, 0x23, 0x40];
const BACKGROUND_BOTTOM = [0x0b, 0x0f, 0x1e];
const CORNER_RADIUS = 0.19;
const GLOW = { cx: 0.5, cy: 0.5, radius: 0.46, colour: [0x3f, 0x7f, 0xd8], strength: 0.45 };

const TOP = [0.5, 0.08];
const UPPER_LEFT = [0.25, 0.33];
const UPPER_RIGHT = [0.75, 0.33];
const LOWER_LEFT = [0.25, 0.67];
const LOWER_RIGHT = [0.75, 0.67];
const BOTTOM = [0.5, 0.92];
const RIDGE_TOP = [0.5, 0.38];
const RIDGE_BOTTOM = [0.5, 0.62];

// Facets of the crystal, lit from the upper left; each is a convex polygon.
const FACETS = [
  { points: [TOP, UPPER_LEFT, RIDGE_TOP], colour: [0xb8, 0xf6, 0xff] },
  { points: [TOP, RIDGE_TOP, UPPER_RIGHT], colour: [0x5c, 0xd0, 0xf2] },
  { points: [UPPER_LEFT, RIDGE_TOP, RIDGE_BOTTOM, LOWER_LEFT], colour: [0x48, 0xa8, 0xe6] },
  { points: [RIDGE_TOP, UPPER_RIGHT, LOWER_RIGHT, RIDGE_BOTTOM], colour: [0x2a, 0x6c, 0xc4] },
  { points: [LOWER_LEFT, RIDGE_BOTTOM, BOTTOM], colour: [0x6a, 0x58, 0xe0] },
  { points: [RIDGE_BOTTOM, LOWER_RIGHT, BOTTOM], colour: [0x41, 0x2f, 0xa6] },
];
// A four-pointed glint near the crystal's lit tip.
const GLINT = { cx: 0.34, cy: 0.24, arm: 0.075, waist: 0.018, colour: [0xff, 0xff, 0xff] };

function insideConvex(points, x, y) {
  let sign = 0;
  for (let i = 0; i < points.length; i++) {
    const [ax, ay] = points[i];
    const [bx, by] = points[(i + 1) % points.length];
    const cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
    if (cross !== 0) {
      if (sign === 0) sign = Math.sign(cross);
      else if (Math.sign(cross) !== sign) return false;
    }
  }
  return true;
}

function insideRoundedSquare(x, y) {
  const r = CORNER_RADIUS;
  const dx = Math.max(r - x, 0, x - (1 - r));
  const dy = Math.max(r - y, 0, y - (1 - r));
  return dx * dx + dy * dy <= r * r;
}

function insideGlint(x, y) {
  const dx = Math.abs(x - GLINT.cx);
  const dy = Math.abs(y - GLINT.cy);
  // Two thin diamonds crossing: |dx|/waist + |dy|/arm <= 1 or the transpose.
  return dx / GLINT.waist + dy / GLINT.arm <= 1 || dx / GLINT.arm + dy / GLINT.waist <= 1;
}

function mix(a, b, t) {
  return [0, 1, 2].map((i) => a[i] + (b[i] - a[i]) * t);
}

// Colour and opacity of one sample point.
function sample(x, y) {
  if (!insideRoundedSquare(x, y)) return [0, 0, 0, 0];
  let colour = mix(BACKGROUND_TOP, BACKGROUND_BOTTOM, y);
  const distance = Math.hypot(x - GLOW.cx, y - GLOW.cy) / GLOW.radius;
  if (distance < 1) colour = mix(colour, GLOW.colour, GLOW.strength * (1 - distance) ** 2);
  for (const facet of FACETS) {
    if (insideConvex(facet.points, x, y)) {
      // A slight vertical sheen keeps large sizes from looking flat.
      colour = mix(facet.colour, [255, 255, 255], Math.max(0, 0.5 - y) * 0.25);
      break;
    }
  }
  if (insideGlint(x, y)) colour = GLINT.colour;
  return [...colour, 255];
}

function render(size) {
  const rgba = Buffer.alloc(size * size * 4);
  const n = SUPERSAMPLE;
  for (let py = 0; py < size; py++) {
    for (let px = 0; px < size; px++) {
      const sum = [0, 0, 0, 0]; // premultiplied
      for (let sy = 0; sy < n; sy++) {
        for (let sx = 0; sx < n; sx++) {
          const [r, g, b, a] = sample((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size);
          sum[0] += r * a;
          sum[1] += g * a;
          sum[2] += b * a;
          sum[3] += a;
        }
      }
      const o = (py * size + px) * 4;
      const alpha = sum[3] / (n * n);
      for (let i = 0; i < 3; i++) rgba[o + i] = sum[3] ? Math.round(sum[i] / sum[3]) : 0;
      rgba[o + 3] = Math.round(alpha);
    }
  }
  return rgba;
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function pngChunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// 8-bit RGBA, no interlace; every row uses filter 0 so the bytes depend only on the picture.
function encodePng(size, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8; // bit depth
  header[9] = 6; // colour type RGBA
  const raw = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++) rgba.copy(raw, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    pngChunk('IHDR', header),
    pngChunk('IDAT', zlib.deflateSync(raw, { level: 9, memLevel: 9, strategy: zlib.constants.Z_DEFAULT_STRATEGY })),
    pngChunk('IEND', Buffer.alloc(0)),
  ]);
}

// ICO container: 6-byte header, 16-byte directory entries, then each PNG; 256 is stored as 0.
function encodeIco(images) {
  const header = Buffer.alloc(6);
  header.writeUInt16LE(0, 0);
  header.writeUInt16LE(1, 2); // type: icon
  header.writeUInt16LE(images.length, 4);
  let offset = 6 + 16 * images.length;
  const entries = images.map(({ size, png }) => {
    const e = Buffer.alloc(16);
    e[0] = size >= 256 ? 0 : size;
    e[1] = size >= 256 ? 0 : size;
    e[2] = 0; // no palette
    e[3] = 0;
    e.writeUInt16LE(1, 4); // planes
    e.writeUInt16LE(32, 6); // bits per pixel
    e.writeUInt32LE(png.length, 8);
    e.writeUInt32LE(offset, 12);
    offset += png.length;
    return e;
  });
  return Buffer.concat([header, ...entries, ...images.map((i) => i.png)]);
}

function main() {
  const images = SIZES.map((size) => ({ size, png: encodePng(size, render(size)) }));
  fs.mkdirSync(path.join(ASSETS, 'png'), { recursive: true });
  for (const { size, png } of images) fs.writeFileSync(path.join(ASSETS, 'png', `brimle-calculator-${size}.png`), png);
  fs.writeFileSync(path.join(ASSETS, 'favicon-48.png'), images.find((i) => i.size === 48).png);
  fs.writeFileSync(path.join(ASSETS, 'brimle-calculator.ico'), encodeIco(images));
}

if (require.main === module) main();

module.exports = { render, encodePng, encodeIco, SIZES };
