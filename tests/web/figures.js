// Gathers the browser build's figures into one JSON document: the goals beside what was measured,
// the download sizes raw and gzipped, and what the Node and browser runs measured.
// Usage: node figures.js BUILD_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const build = path.resolve(process.argv[2] || 'build/web');
const site = path.join(build, 'site');
const sizes = {};
let raw = 0, gzipped = 0;
const files = (folder) => fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
  const relative = path.join(folder, entry.name);
  return entry.isDirectory() ? files(relative) : [path.relative(site, relative)];
});
for (const name of files(site).sort()) {
  const body = fs.readFileSync(path.join(site, name));
  const packed = zlib.gzipSync(body, { level: 9 }).length;
  sizes[name] = { raw: body.length, gzip: packed };
  raw += body.length;
  gzipped += packed;
}
sizes.total = { raw, gzip: gzipped };
const read = (name) => {
  try {
    return JSON.parse(fs.readFileSync(path.join(build, name), 'utf8'));
  } catch (error) {
    return null;
  }
};
const browser = read('figures-browser.json');
const node = read('figures-node.json');
// The goals beside what was measured (null where a run did not say).
const figure = (value) => (value === undefined ? null : value);
const goal = (measured, limit) => ({ measured: figure(measured), limit, met: measured === undefined || measured === null ? null : measured <= limit });
const goals = {
  downloadGzipBytes: goal(gzipped, 3 * 1024 * 1024),
  firstPictureMs: goal(browser && browser.firstPictureMs, 1000),
  firstPictureWarmMs: goal(browser && browser.firstPictureWarmMs, 1000),
  frameP99Ms: goal(browser && browser.frameP99Ms, 20),
  frameWorstMs: goal(browser && browser.frameWorstMs, 50),
};
console.log(JSON.stringify({ goals, sizes, browser, node }, null, 2));
