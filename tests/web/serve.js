// Serves a built site on 127.0.0.1 only, gzip-compressed where the browser accepts it, with the types
// browsers insist on for WebAssembly. Usage: node serve.js SITE_DIR [PORT]; PORT 0 picks a free one.
// Prints the address on the first line of its output.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const crypto = require('crypto');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.json': 'application/json',
  '.png': 'image/png',
};

// Packed once, as a real server keeps its compressed copies: packing 4 MB of wasm on the first request
// would be counted in the page's first picture. Each file gets its validator (a hash of its bytes) at the
// same time, so a reload asks "changed?" and gets 304 instead of the whole file again.
function pack(file) {
  const body = fs.readFileSync(file);
  return { gzip: zlib.gzipSync(body, { level: 9 }),
           etag: '"' + crypto.createHash('sha256').update(body).digest('base64url').slice(0, 22) + '"' };
}

function packAll(root, packed) {
  for (const entry of fs.readdirSync(root, { withFileTypes: true })) {
    const file = path.join(root, entry.name);
    if (entry.isDirectory()) packAll(file, packed);
    else packed.set(file + ':' + fs.statSync(file).mtimeMs, pack(file));
  }
}

function start(root, port, onReady) {
  const packed = new Map();
  packAll(root, packed);
  const server = http.createServer((request, response) => {
    const address = new URL(request.url, 'http://127.0.0.1');
    const relative = decodeURIComponent(address.pathname === '/' ? '/index.html' : address.pathname);
    const file = path.join(root, path.normalize(relative));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
      return;
    }
    const stat = fs.statSync(file);
    const key = file + ':' + stat.mtimeMs;
    if (!packed.has(key)) packed.set(key, pack(file));
    const copy = packed.get(key);
    // no-cache: kept, but asked about again each time; the service worker is what makes visits offline.
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                      'Cache-Control': 'no-cache', 'ETag': copy.etag, 'Last-Modified': stat.mtime.toUTCString(),
                      'Vary': 'Accept-Encoding' };
    const asked = request.headers['if-none-match'];
    if (asked && asked.split(',').some((tag) => tag.trim().replace(/^W\//, '') === copy.etag)) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    let body = fs.readFileSync(file);
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      body = copy.gzip;
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  server.listen(port, '127.0.0.1', () => onReady(server, `http://127.0.0.1:${server.address().port}/`));
  return server;
}

module.exports = { start };

if (require.main === module) {
  const root = path.resolve(process.argv[2] || '.');
  const port = Number(process.argv[3] || 8080);
  start(root, port, (server, url) => console.log(`Serving ${root} on ${url} (Ctrl+C stops)`));
}
