#!/usr/bin/env node
// Compares two PNG pictures of the game pixel by pixel: how many pixels differ, by how much at most, and
// the box they lie in.   node bench/picture_diff.js before.png after.png
'use strict';
const fs = require('fs');
const path = require('path');
const { decode } = require(path.join(__dirname, '..', 'tests', 'web', 'png.js'));

const [a, b] = process.argv.slice(2).map((file) => decode(fs.readFileSync(file)));
if (a.width !== b.width || a.height !== b.height) {
  console.log(`sizes differ: ${a.width}x${a.height} against ${b.width}x${b.height}`);
  process.exit(1);
}
let differing = 0, worst = 0, over8 = 0;
let box = [a.width, a.height, -1, -1];
for (let y = 0; y < a.height; y++) {
  for (let x = 0; x < a.width; x++) {
    const at = (y * a.width + x) * 4;
    let most = 0;
    for (let c = 0; c < 4; c++) most = Math.max(most, Math.abs(a.pixels[at + c] - b.pixels[at + c]));
    if (most > 0) {
      differing++;
      if (most > 8) over8++;
      worst = Math.max(worst, most);
      box = [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x), Math.max(box[3], y)];
    }
  }
}
console.log(differing === 0 ? 'identical' :
  `${differing} pixels differ (${over8} by more than 8), at most by ${worst}, within [${box}]`);
