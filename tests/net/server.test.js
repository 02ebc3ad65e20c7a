'use strict';
// The match server through its own protocol: friends' codes, the public queue, the relay's checks,
// leaving, reconnecting, and two processes sharing one Redis.
const test = require('node:test');
const assert = require('node:assert');
const { Seat, matchmake } = require('./raw-client');
const procs = require('./procs');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function pair(endpoint, joinEndpoint = endpoint) {
  const a = await Seat.join(endpoint, 'create', 'match', { private: true, nick: 'Alice', hero: 3, weapon: 2 });
  const b = await Seat.join(joinEndpoint, 'joinById', a.roomId, { nick: 'Bob', hero: 9, weapon: 1 });
  await a.until(() => a.of('start').length === 1, 3000);
  await b.until(() => b.of('start').length === 1, 3000);
  return [a, b];
}

test.after(() => procs.stopAll());

test('friends meet by a short code and strangers by the queue', async () => {
  const server = await procs.startServer();
  const [a, b] = await pair(server.endpoint);
  assert.match(a.roomId, /^[A-HJ-NP-Z2-9]{5}$/);
  const [sa] = a.of('start');
  const [sb] = b.of('start');
  assert.deepStrictEqual([sa.seat, sb.seat], [0, 1]);
  assert.strictEqual(sa.seed, sb.seed);
  assert.ok(sa.arena >= 1 && sa.arena <= 9);
  assert.deepStrictEqual(sb.players, [{ nick: 'Alice', hero: 3, weapon: 2 }, { nick: 'Bob', hero: 0, weapon: 1 }]);
  await assert.rejects(matchmake(server.endpoint, 'joinById', a.roomId, {}), /locked|full/);
  await assert.rejects(matchmake(server.endpoint, 'joinById', 'ZZZZZ', {}), /not found/);

  // A private room waiting for its friend is never handed to a stranger.
  const waiting = await Seat.join(server.endpoint, 'create', 'match', { private: true });
  const s1 = await Seat.join(server.endpoint, 'joinOrCreate', 'match', { nick: 'Stranger1' });
  const s2 = await Seat.join(server.endpoint, 'joinOrCreate', 'match', { nick: 'Stranger2' });
  assert.notStrictEqual(s1.roomId, waiting.roomId);
  assert.strictEqual(s1.roomId, s2.roomId);
  await s2.until(() => s2.of('start').length === 1, 3000);
});

test('the relay stamps the seat and drops what a fair client never sends', async () => {
  const server = await procs.startServer();
  const [a, b] = await pair(server.endpoint);
  a.send('in', [0, 10, -20]);
  a.send('in', [1, 0, 0, 1]); // claims a seat of its own choosing
  a.send('in', [1, 500, 0]); // axis out of range
  a.send('in', [900, 0, 0]); // far ahead
  a.send('in', [0, 0, 0]); // a step again
  a.send('in', ['x'.repeat(400)]); // large but under the transport's bound
  a.send('seat', [1]); // no such message
  a.send('hash', [30, -1]);
  b.send('in', [0, 1, 1]);
  a.send('in', [1, 30, 40]);
  await b.until(() => b.of('in').length >= 2, 2000);
  await sleep(200);
  assert.deepStrictEqual(b.of('in'), [[0, 0, 10, -20], [0, 1, 30, 40]]);
  assert.deepStrictEqual(a.of('in'), [[1, 0, 1, 1]]);

  // A flood is cut at the burst; the fair stream goes on once the rate allows it.
  for (let i = 0; i < 2000; i++) a.send('hash', [30, 1]);
  await sleep(1500);
  const relayedHashes = b.of('hash').length;
  assert.ok(relayedHashes >= 100 && relayedHashes < 400, `${relayedHashes} hashes relayed of a 2000 flood`);
  a.send('in', [2, 5, 5]);
  await b.until(() => b.of('in').length === 3, 2000);
  assert.deepStrictEqual(b.of('in')[2], [0, 2, 5, 5]);

  // Past the transport's bound the sender's connection closes and nothing of it is relayed.
  a.send('in', [3, 0, 0, 'x'.repeat(2000)]);
  await b.until(() => b.of('end').length === 1, 6000);
  assert.strictEqual(b.of('in').length, 3);
  assert.match(server.log, /dropped a message/);
});

test('leaving ends the match for both, and a seat held for a reconnection comes back', async () => {
  const server = await procs.startServer(['--reconnect-seconds', '3']);
  let [a, b] = await pair(server.endpoint);
  a.leave();
  await b.until(() => b.of('end').length === 1, 2000);
  assert.deepStrictEqual(b.of('end')[0], ['left']);

  [a, b] = await pair(server.endpoint);
  const killedAt = Date.now();
  b.kill();
  await a.until(() => a.of('end').length === 1, 5000);
  assert.ok(Date.now() - killedAt < 5000);
  assert.deepStrictEqual(a.of('peer')[0], ['away']);

  [a, b] = await pair(server.endpoint);
  a.send('in', [0, 1, 2]);
  await b.until(() => b.of('in').length === 1, 2000);
  b.kill();
  await a.until(() => a.of('peer').length === 1, 2000);
  a.send('in', [1, 3, 4]);
  await sleep(100);
  await b.reconnect(server.endpoint);
  b.send('resume', [0]);
  await b.until(() => b.of('resumed').length === 1 && b.of('in').length === 2, 2000);
  assert.deepStrictEqual(b.of('resumed')[0], [-1]);
  assert.deepStrictEqual(b.of('in')[1], [0, 1, 3, 4]);
  await a.until(() => a.of('peer').length === 2, 2000);
  assert.deepStrictEqual(a.of('peer')[1], ['back']);
  b.send('in', [0, 7, 7]);
  await a.until(() => a.of('in').length === 1, 2000);
});

test('two server processes with one Redis share the rooms', async (t) => {
  if (!procs.hasRedis()) {
    t.skip('SKIP redis-server is not installed (scripts/install-deps.sh installs it)');
    return;
  }
  const redis = await procs.startRedis();
  const one = await procs.startServer(['--redis', redis.url]);
  const two = await procs.startServer(['--redis', redis.url]);
  const [a, b] = await pair(one.endpoint, two.endpoint);
  // New rooms go to the emptier process, so one of the two seats always crosses over to the other.
  assert.strictEqual(a.address, b.address);
  assert.ok([one.endpoint, two.endpoint].includes(a.address));
  b.send('in', [0, -3, 3]);
  await a.until(() => a.of('in').length === 1, 2000);
  assert.deepStrictEqual(a.of('in')[0], [1, 0, -3, 3]);
  // The queue too: a stranger asking the second process finds the one waiting on the first.
  const s1 = await Seat.join(one.endpoint, 'joinOrCreate', 'match', {});
  const s2 = await Seat.join(two.endpoint, 'joinOrCreate', 'match', {});
  assert.strictEqual(s1.roomId, s2.roomId);
});

test('a relayed input is written as Colyseus would write it, at every size of step and axis', () => {
  const path = require('path');
  const { getMessageBytes, Protocol } = require(path.join(procs.root, 'server/node_modules/@colyseus/core'));
  const { inputFrame } = require(path.join(procs.root, 'server/wire'));
  const cases = [
    [0, 0, 0, 0], [1, 127, 100, -100], [0, 128, -32, -33], [1, 255, -1, 31], [0, 256, 99, -99],
    [1, 65535, 0, 0], [0, 65536, 1, -1], [1, 2147483647, -128 + 28, 100],
  ];
  for (const input of cases) {
    const theirs = Buffer.from(getMessageBytes.raw(Protocol.ROOM_DATA, 'in', input));
    assert.deepStrictEqual(inputFrame(...input), theirs, `input ${JSON.stringify(input)}`);
  }
});
