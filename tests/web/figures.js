// Gathers the browser build's figures into one JSON document: the download sizes raw and gzipped, and
// what the Node and browser runs measured. Usage: node figures.js BUILD_DIR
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
console.log(JSON.stringify({ sizes, browser: read('figures-browser.json'), node: read('figures-node.json') }, null, 2));
