'use strict';
// A TCP proxy on 127.0.0.1 that holds every chunk for a delay drawn around a base, each way, keeping the
// order of the bytes as TCP must: what the network between two players' devices does to a match. Each
// direction is one queue with one timer at its head (timers of different lengths may fire out of order).
const net = require('net');

function delayedPipe(from, to, baseMs, jitterMs, change) {
  const queue = [];
  let timer = null;
  let releaseAt = 0;
  let ended = false;
  const pump = () => {
    timer = null;
    while (queue.length > 0 && queue[0].at <= Date.now()) {
      const { chunk } = queue.shift();
      if (!to.destroyed) to.write(chunk);
    }
    if (queue.length > 0) timer = setTimeout(pump, queue[0].at - Date.now());
    else if (ended) to.destroy();
  };
  from.on('data', (chunk) => {
    if (change) chunk = change(chunk);
    releaseAt = Math.max(releaseAt, Date.now() + baseMs + (Math.random() * 2 - 1) * jitterMs);
    queue.push({ at: releaseAt, chunk });
    if (!timer) timer = setTimeout(pump, releaseAt - Date.now());
  });
  from.on('close', () => {
    ended = true;
    if (!timer) pump();
  });
}

// toClient, if given, may change each chunk on its way from the server to a device (a road that corrupts).
function startDelayProxy(targetPort, baseMs, jitterMs, toClient) {
  const sockets = new Set();
  const server = net.createServer((inbound) => {
    const outbound = net.connect(targetPort, '127.0.0.1');
    for (const s of [inbound, outbound]) {
      sockets.add(s);
      s.on('close', () => sockets.delete(s));
      s.on('error', () => {});
    }
    delayedPipe(inbound, outbound, baseMs, jitterMs);
    delayedPipe(outbound, inbound, baseMs, jitterMs, toClient);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        port: server.address().port,
        // Every connection through it drops at once, as when a phone loses its network for a moment.
        cut: () => {
          for (const s of sockets) s.destroy();
        },
        close: () => {
          for (const s of sockets) s.destroy();
          server.close();
        },
      });
    });
  });
}

module.exports = { startDelayProxy };
