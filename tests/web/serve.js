// Serves a built site on 127.0.0.1 only, gzip-compressed where the browser accepts it, with the types
// browsers insist on for WebAssembly. Usage: node serve.js SITE_DIR [PORT]; PORT 0 picks a free one.
// Prints the address on the first line of its output.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.json': 'application/json',
  '.png': 'image/png',
};

// Packed once, as a real server keeps its compressed copies: packing 4 MB of wasm on the first request
// would be counted in the page's first picture.
function packAll(root, packed) {
  for (const entry of fs.readdirSync(root, { withFileTypes: true })) {
    const file = path.join(root, entry.name);
    if (entry.isDirectory()) packAll(file, packed);
    else packed.set(file + ':' + fs.statSync(file).mtimeMs, zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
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
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                      'Cache-Control': 'no-cache' };
    let body = fs.readFileSync(file);
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      const key = file + ':' + fs.statSync(file).mtimeMs;
      if (!packed.has(key)) packed.set(key, zlib.gzipSync(body, { level: 9 }));
      body = packed.get(key);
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
