'use strict';
// The match server: `node index.js --port 2567 [--host 127.0.0.1] [--redis redis://127.0.0.1:6379]`.
const { Server, LocalPresence, LocalDriver } = require('@colyseus/core');
const { WebSocketTransport } = require('@colyseus/ws-transport');
const { MatchRoom } = require('./MatchRoom');
const limits = require('./limits');

function parseArgs(argv) {
  const args = { host: '127.0.0.1', port: 2567, redis: '', publicAddress: '', latency: 0, reconnect: 3, stats: 0 };
  const names = {
    '--host': 'host', '--port': 'port', '--redis': 'redis', '--public-address': 'publicAddress',
    '--latency': 'latency', '--reconnect-seconds': 'reconnect', '--stats-seconds': 'stats',
  };
  for (let i = 0; i < argv.length; i++) {
    const key = names[argv[i]];
    if (!key || i + 1 >= argv.length || argv[i + 1] === '') throw new Error(`bad argument ${argv[i]}`);
    args[key] = argv[++i];
  }
  for (const key of ['port', 'latency', 'reconnect', 'stats']) {
    args[key] = Number(args[key]);
    if (!Number.isFinite(args[key]) || args[key] < 0) throw new Error(`--${key} needs a number`);
  }
  return args;
}

function stores(redis) {
  if (!redis) return { presence: new LocalPresence(), driver: new LocalDriver() };
  const { RedisPresence } = require('@colyseus/redis-presence');
  const { RedisDriver } = require('@colyseus/redis-driver');
  return { presence: new RedisPresence(redis), driver: new RedisDriver(redis) };
}

// Every few seconds, how long a message that arrived had to wait for the relay (the event loop's delay), the
// rooms open and the CPU spent: what an operator watches to know when one process holds enough matches.
function logStats(seconds) {
  const { monitorEventLoopDelay } = require('perf_hooks');
  const delay = monitorEventLoopDelay({ resolution: 1 });
  delay.enable();
  let cpu = process.cpuUsage();
  const timer = setInterval(() => {
    const used = process.cpuUsage(cpu);
    cpu = process.cpuUsage();
    const ms = (ns) => Number((ns / 1e6).toFixed(2));
    console.log(`stats ${JSON.stringify({
      rooms: MatchRoom.open, eventLoopDelayMs: { median: ms(delay.percentile(50)), p99: ms(delay.percentile(99)),
        max: ms(delay.max) }, cpuShare: Number(((used.user + used.system) / 1e6 / seconds).toFixed(3)),
    })}`);
    delay.reset();
  }, seconds * 1000);
  timer.unref();
}

async function main() {
  let args;
  try {
    args = parseArgs(process.argv.slice(2));
  } catch (e) {
    console.error(e.message);
    console.error('usage: node index.js [--port N] [--host ADDR] [--redis URL] [--public-address HOST:PORT] ' +
      '[--latency MS] [--reconnect-seconds S] [--stats-seconds S]');
    process.exit(2);
  }
  MatchRoom.reconnectSeconds = args.reconnect;
  const server = new Server({
    transport: new WebSocketTransport({ maxPayload: limits.maxPayloadBytes, pingInterval: 2000, pingMaxRetries: 2 }),
    // Rooms of another process are reached at the address each process gives here.
    publicAddress: args.publicAddress || `${args.host}:${args.port}`,
    greet: false,
    ...stores(args.redis),
  });
  server.define('match', MatchRoom);
  if (args.latency > 0) server.simulateLatency(args.latency);
  await server.listen(args.port, args.host);
  console.log(`match server listening on ${args.host}:${args.port}${args.redis ? ` with ${args.redis}` : ''}`);
  if (args.stats > 0) logStats(args.stats);
  const stop = () => server.gracefullyShutdown(true).catch(() => process.exit(1));
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

main().catch((e) => {
  console.error(`match server failed: ${e && e.stack || e}`);
  process.exit(1);
});
