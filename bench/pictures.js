#!/usr/bin/env node
// Looks at the game's screenshots side by side, for changes that must not show:
//   node bench/pictures.js diff before.png after.png [crop.png]   how many pixels differ, by how much, where;
//                                                                 crop.png: the box around them, before above after
//   node bench/pictures.js sheet out.png COLUMNS a.png b.png ...  the pictures shrunk to a third, in a grid
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { decode } = require(path.join(__dirname, '..', 'tests', 'web', 'png.js'));

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, body) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(body.length);
  const typed = Buffer.concat([Buffer.from(type, 'ascii'), body]);
  const sum = Buffer.alloc(4);
  sum.writeUInt32BE(crc(typed));
  return Buffer.concat([length, typed, sum]);
}
function encode({ width, height, pixels }) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 6;
  const raw = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; y++) pixels.copy(raw, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}
function blank(width, height) {
  return { width, height, pixels: Buffer.alloc(width * height * 4, 255) };
}
function copy(from, fx, fy, w, h, to, tx, ty, step = 1) {
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const sx = fx + x * step, sy = fy + y * step;
      if (sx >= from.width || sy >= from.height || tx + x >= to.width || ty + y >= to.height) continue;
      from.pixels.copy(to.pixels, ((ty + y) * to.width + tx + x) * 4, (sy * from.width + sx) * 4,
        (sy * from.width + sx) * 4 + 4);
    }
  }
}

function diff(beforeFile, afterFile, cropFile) {
  const [a, b] = [beforeFile, afterFile].map((file) => decode(fs.readFileSync(file)));
  if (a.width !== b.width || a.height !== b.height) {
    console.log(`sizes differ: ${a.width}x${a.height} against ${b.width}x${b.height}`);
    return 1;
  }
  let differing = 0, worst = 0, over8 = 0;
  const box = [a.width, a.height, -1, -1];
  let worstAt = [0, 0];
  for (let y = 0; y < a.height; y++) {
    for (let x = 0; x < a.width; x++) {
      const at = (y * a.width + x) * 4;
      let most = 0;
      for (let c = 0; c < 4; c++) most = Math.max(most, Math.abs(a.pixels[at + c] - b.pixels[at + c]));
      if (most === 0) continue;
      differing++;
      if (most > 8) over8++;
      if (most > worst) worstAt = [x, y];
      worst = Math.max(worst, most);
      box[0] = Math.min(box[0], x); box[1] = Math.min(box[1], y);
      box[2] = Math.max(box[2], x); box[3] = Math.max(box[3], y);
    }
  }
  console.log(differing === 0 ? 'identical' :
    `${differing} pixels differ (${over8} by more than 8), at most by ${worst} at [${worstAt}], within [${box}]`);
  if (cropFile && differing > 0) {
    const w = 400, h = 200;
    const x = Math.max(0, Math.min(a.width - w, worstAt[0] - w / 2));
    const y = Math.max(0, Math.min(a.height - h, worstAt[1] - h / 2));
    const out = blank(w, h * 2 + 4);
    copy(a, x, y, w, h, out, 0, 0);
    copy(b, x, y, w, h, out, 0, h + 4);
    fs.writeFileSync(cropFile, encode(out));
  }
  return 0;
}

function sheet(outFile, columns, files) {
  const pictures = files.map((file) => decode(fs.readFileSync(file)));
  const step = 3;
  const cell = Math.max(...pictures.map((p) => Math.ceil(p.width / step)));
  const row = Math.max(...pictures.map((p) => Math.ceil(p.height / step)));
  const rows = Math.ceil(pictures.length / columns);
  const out = blank(columns * (cell + 4), rows * (row + 4));
  pictures.forEach((p, i) => copy(p, 0, 0, Math.ceil(p.width / step), Math.ceil(p.height / step), out,
    (i % columns) * (cell + 4), Math.floor(i / columns) * (row + 4), step));
  fs.writeFileSync(outFile, encode(out));
  return 0;
}

const [command, ...rest] = process.argv.slice(2);
if (command === 'diff' && rest.length >= 2) process.exit(diff(rest[0], rest[1], rest[2]));
if (command === 'sheet' && rest.length >= 3) process.exit(sheet(rest[0], Number(rest[1]), rest.slice(2)));
console.error('usage: pictures.js diff before.png after.png [crop.png] | sheet out.png COLUMNS a.png ...');
process.exit(2);
