'use strict';
// Load figures for the match server (not a test): N concurrent matches of two bare seats on one server
// process, each seat sending an input every 20 ms for S seconds; prints the relay's added delay (median and
// p99, send to arrival on the same clock), the server's CPU per match and the traffic per match.
//   node tests/net/load.js [MATCHES=200] [SECONDS=20]
const fs = require('fs');
const { Seat } = require('./raw-client');
const procs = require('./procs');

const matches = Number(process.argv[2] || 200);
const seconds = Number(process.argv[3] || 20);

function cpuSeconds(pid) {
  const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return (Number(fields[11]) + Number(fields[12])) / 100; // utime + stime, in clock ticks of 10 ms
}

(async () => {
  const server = await procs.startServer();
  const pairs = [];
  for (let i = 0; i < matches; i++) {
    const a = await Seat.join(server.endpoint, 'create', 'match', { private: true });
    const b = await Seat.join(server.endpoint, 'joinById', a.roomId, {});
    pairs.push([a, b]);
  }
  await new Promise((r) => setTimeout(r, 500));
  let bytes = 0;
  for (const pair of pairs) {
    for (const seat of pair) seat.socket.on('message', (data) => { bytes += data.length; });
  }
  const cpuBefore = cpuSeconds(server.pid);
  const started = Date.now();
  const arrivals = [];
  // Each match ticks on a phase of its own, as real devices do, so the load tool is not one burst a tick.
  await Promise.all(pairs.map(([a, b]) => new Promise((resolve) => {
    const sentAt = new Map();
    let step = 0;
    b.socket.on('message', (data) => {
      if (data[0] !== 13) return;
      const message = b.messages[b.messages.length - 1];
      if (message && message.type === 'in' && sentAt.has(message.message[1])) {
        arrivals.push(Date.now() - sentAt.get(message.message[1]));
      }
    });
    setTimeout(() => {
      const timer = setInterval(() => {
        sentAt.set(step, Date.now());
        a.send('in', [step, 10, -10]);
        b.send('in', [step, -10, 10]);
        step++;
        if (Date.now() - started > seconds * 1000) {
          clearInterval(timer);
          resolve();
        }
      }, 20);
    }, Math.random() * 20);
  })));
  await new Promise((r) => setTimeout(r, 500));
  const cpu = cpuSeconds(server.pid) - cpuBefore;
  const wall = (Date.now() - started) / 1000;
  arrivals.sort((x, y) => x - y);
  const pick = (q) => arrivals[Math.min(arrivals.length - 1, Math.floor(q * arrivals.length))];
  console.log(JSON.stringify({
    matches, seconds: wall, inputsRelayed: arrivals.length,
    relayDelayMs: { median: pick(0.5), p99: pick(0.99), max: arrivals[arrivals.length - 1] },
    serverCpuShare: cpu / wall, cpuMsPerMatchSecond: (cpu * 1000) / (wall * matches),
    kbitPerSecondPerMatchDown: (bytes * 8) / 1000 / wall / matches,
  }, null, 1));
  procs.stopAll();
  process.exit(0);
})().catch((e) => { console.error(e); procs.stopAll(); process.exit(1); });
