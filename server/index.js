'use strict';
// The match server: `node index.js --port 2567 [--host 127.0.0.1] [--redis redis://127.0.0.1:6379]`.
const { Server, LocalPresence, LocalDriver } = require('@colyseus/core');
const { WebSocketTransport } = require('@colyseus/ws-transport');
const { MatchRoom } = require('./MatchRoom');
const limits = require('./limits');

function parseArgs(argv) {
  const args = { host: '127.0.0.1', port: 2567, redis: '', publicAddress: '', latency: 0, reconnect: 3 };
  const names = {
    '--host': 'host', '--port': 'port', '--redis': 'redis', '--public-address': 'publicAddress',
    '--latency': 'latency', '--reconnect-seconds': 'reconnect',
  };
  for (let i = 0; i < argv.length; i++) {
    const key = names[argv[i]];
    if (!key || i + 1 >= argv.length || argv[i + 1] === '') throw new Error(`bad argument ${argv[i]}`);
    args[key] = argv[++i];
  }
  for (const key of ['port', 'latency', 'reconnect']) {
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

async function main() {
  let args;
  try {
    args = parseArgs(process.argv.slice(2));
  } catch (e) {
    console.error(e.message);
    console.error('usage: node index.js [--port N] [--host ADDR] [--redis URL] [--public-address HOST:PORT] ' +
      '[--latency MS] [--reconnect-seconds S]');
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
  const stop = () => server.gracefullyShutdown(true).catch(() => process.exit(1));
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

main().catch((e) => {
  console.error(`match server failed: ${e && e.stack || e}`);
  process.exit(1);
});
