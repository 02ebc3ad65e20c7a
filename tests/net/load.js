'use strict';
// Load figures for the match server (not a test): N concurrent matches of two bare seats on one server
// process, each seat sending an input every 20 ms for S seconds, as a game does. Prints the relay's added
// delay (median, p99 and worst, from the send to the other seat's arrival, on one clock), the server's CPU
// per match and the traffic per match, with the machine's load beside them.
//   node tests/net/load.js [MATCHES=200] [SECONDS=20] [SENDERS=4] [-- server arguments...]
// (RB_SERVER_NODE_ARGS adds arguments for the server's node, a profiler's say.)
// The seats live in SENDERS processes of their own, so one busy sender does not pass for a slow relay.
const { fork } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const BUCKET_MS = 0.05;
const BUCKETS = 40000; // 2 s of delay; a longer one lands in the last bucket

function cpuTicks(pid) {
  const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return Number(fields[11]) + Number(fields[12]); // utime + stime, in clock ticks of 10 ms
}

function readInt(data, offset) {
  const tag = data[offset];
  if (tag < 0x80) return tag;
  if (tag === 0xcc) return data[offset + 1];
  if (tag === 0xcd) return data.readUInt16BE(offset + 1);
  if (tag === 0xce) return data.readUInt32BE(offset + 1);
  return -1;
}

// One sender: its share of the matches, both seats of each, timing every input from send to arrival.
async function sender() {
  const { Seat } = require('./raw-client');
  const { performance } = require('perf_hooks');
  const { endpoint, matches, seconds } = JSON.parse(process.argv[3]);
  const histogram = new Uint32Array(BUCKETS);
  let bytesDown = 0;
  let bytesUp = 0;
  let relayed = 0;
  let lateTicks = 0;
  const pairs = [];
  for (let i = 0; i < matches; i++) {
    const a = await Seat.join(endpoint, 'create', 'match', { private: true });
    const b = await Seat.join(endpoint, 'joinById', a.roomId, {});
    pairs.push([a, b]);
  }
  process.send({ ready: true });
  await new Promise((resolve) => process.once('message', resolve));
  const started = performance.now();
  await Promise.all(pairs.map((pair) => new Promise((resolve) => {
    // A ring of send times per seat, by step: far more than the steps in flight at once.
    const sentAt = [new Float64Array(1024), new Float64Array(1024)];
    let step = 0;
    pair.forEach((seat) => {
      seat.messages = null; // the load run keeps nothing it hears
      seat.socket.removeAllListeners('message');
      seat.socket.on('message', (data) => {
        const arrived = performance.now();
        bytesDown += data.length;
        // ROOM_DATA "in" [seat, step, x, y], as the server writes it
        if (data[0] !== 13 || data[1] !== 0xa2 || data[2] !== 0x69 || data[3] !== 0x6e) return;
        // the array [seat, step, x, y]: read by hand, so the sender stays light
        if (data[4] !== 0x94) return;
        const from = data[5];
        const step = readInt(data, 6);
        const delay = arrived - sentAt[from][step % 1024];
        histogram[Math.min(BUCKETS - 1, Math.floor(delay / BUCKET_MS))]++;
        relayed++;
      });
    });
    setTimeout(() => {
      let last = performance.now();
      const timer = setInterval(() => {
        const now = performance.now();
        if (now - last > 25) lateTicks++; // this sender itself fell behind its 20 ms
        last = now;
        for (let seat = 0; seat < 2; seat++) {
          sentAt[seat][step % 1024] = performance.now();
          const bytes = pair[seat].encode('in', [step, seat === 0 ? 10 : -10, seat === 0 ? -10 : 10]);
          bytesUp += bytes.length;
          pair[seat].sendRaw(bytes);
        }
        step++;
        if (now - started > seconds * 1000) {
          clearInterval(timer);
          resolve();
        }
      }, 20);
    }, Math.random() * 20);
  })));
  await new Promise((r) => setTimeout(r, 300));
  const cpu = process.cpuUsage();
  process.send({ histogram: Array.from(histogram), relayed, bytesDown, bytesUp, lateTicks,
    cpuSeconds: (cpu.user + cpu.system) / 1e6 });
  for (const pair of pairs) for (const seat of pair) seat.kill();
  process.exit(0);
}

async function main() {
  const procs = require('./procs');
  const split = process.argv.indexOf('--');
  const ours = split < 0 ? process.argv.slice(2) : process.argv.slice(2, split);
  const serverArgs = split < 0 ? [] : process.argv.slice(split + 1);
  const matches = Number(ours[0] || 200);
  const seconds = Number(ours[1] || 20);
  const senders = Math.max(1, Math.min(matches, Number(ours[2] || 4)));
  // RB_SERVER_NODE_ARGS="--cpu-prof --cpu-prof-dir=prof" profiles the server while the load runs.
  const nodeArgs = (process.env.RB_SERVER_NODE_ARGS || '').split(' ').filter((a) => a);
  const server = await procs.startServer(['--stats-seconds', '5', ...serverArgs], 0, nodeArgs);
  const children = [];
  for (let i = 0; i < senders; i++) {
    const share = Math.floor(matches / senders) + (i < matches % senders ? 1 : 0);
    const child = fork(__filename, ['--sender', JSON.stringify({ endpoint: server.endpoint, matches: share, seconds })]);
    children.push(child);
  }
  const next = (child) => new Promise((resolve, reject) => {
    child.once('message', resolve);
    child.once('exit', (code) => reject(new Error(`a sender stopped with ${code}`)));
  });
  await Promise.all(children.map(next));
  await new Promise((r) => setTimeout(r, 500));
  const loadBefore = os.loadavg();
  const cpuBefore = cpuTicks(server.pid);
  const started = Date.now();
  const logFrom = server.log.length;
  const results = children.map(next);
  for (const child of children) child.send({ go: true });
  const answers = await Promise.all(results);
  const wall = (Date.now() - started) / 1000;
  const cpu = (cpuTicks(server.pid) - cpuBefore) / 100;
  // The server's own view: how long a message waited for its event loop, in each 5 s of the run.
  const windows = server.log.slice(logFrom).split('\n').filter((l) => l.startsWith('stats '))
    .map((l) => JSON.parse(l.slice(6))).filter((w) => w.rooms >= matches);
  const histogram = new Uint32Array(BUCKETS);
  let relayed = 0, bytesDown = 0, bytesUp = 0, lateTicks = 0, senderCpu = 0;
  for (const answer of answers) {
    answer.histogram.forEach((count, i) => { histogram[i] += count; });
    relayed += answer.relayed;
    bytesDown += answer.bytesDown;
    bytesUp += answer.bytesUp;
    lateTicks += answer.lateTicks;
    senderCpu += answer.cpuSeconds;
  }
  const pick = (q) => {
    const wanted = Math.ceil(q * relayed);
    let seen = 0;
    for (let i = 0; i < BUCKETS; i++) {
      seen += histogram[i];
      if (seen >= wanted) return Number(((i + 1) * BUCKET_MS).toFixed(2));
    }
    return BUCKETS * BUCKET_MS;
  };
  // Payloads of the WebSocket frames only; the frame and TCP/IP headers come on top on a real road.
  console.log(JSON.stringify({
    matches, senders, seconds: wall, inputsRelayed: relayed, sendersLateTicks: lateTicks,
    sendersCpuShare: Number((senderCpu / wall).toFixed(3)),
    relayDelayMs: { median: pick(0.5), p99: pick(0.99), p999: pick(0.999), max: pick(1) },
    serverEventLoopDelayMs: {
      p99: Math.max(...windows.map((w) => w.eventLoopDelayMs.p99)),
      max: Math.max(...windows.map((w) => w.eventLoopDelayMs.max)),
    },
    serverCpuShare: Number((cpu / wall).toFixed(3)),
    cpuMsPerMatchSecond: Number(((cpu * 1000) / (wall * matches)).toFixed(3)),
    kbitPerSecondPerMatch: {
      toServer: Number(((bytesUp * 8) / 1000 / wall / matches).toFixed(2)),
      fromServer: Number(((bytesDown * 8) / 1000 / wall / matches).toFixed(2)),
    },
    loadAverage: loadBefore.map((l) => Number(l.toFixed(2))), cores: os.cpus().length,
  }, null, 1));
  // A clean stop, so a profiler writes its file.
  await new Promise((resolve) => {
    server.once('exit', resolve);
    server.kill('SIGTERM');
    setTimeout(resolve, 5000);
  });
  procs.stopAll();
  process.exit(0);
}

(process.argv[2] === '--sender' ? sender() : main()).catch((e) => {
  console.error(e);
  process.exit(1);
});
