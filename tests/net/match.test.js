'use strict';
// Two headless games with bots on both sides play through the real match server, as two devices would.
const test = require('node:test');
const assert = require('node:assert');
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const procs = require('./procs');
const { startDelayProxy } = require('./delay-proxy');

const game = process.env.RB_GAME;

function play(server, seconds, name, extra = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `rb-net-${name}-`));
  const report = path.join(dir, 'report.json');
  const child = spawn(game, ['--headless', '--net-server', `http://${server}`, '--autopilot', 'p1', '--seconds',
    String(seconds), '--prefs-dir', dir, '--report', report, ...extra], { stdio: ['ignore', 'pipe', 'pipe'] });
  let log = '';
  child.stdout.on('data', (d) => { log += d; });
  child.stderr.on('data', (d) => { log += d; });
  child.done = new Promise((resolve) => {
    child.on('exit', (code, signal) => {
      child.endedAt = Date.now();
      let net = null;
      let ui = null;
      try {
        const whole = JSON.parse(fs.readFileSync(report, 'utf8'));
        net = whole.net;
        ui = whole.ui;
      } catch (e) { /* killed: no report */ }
      resolve({ code, signal, net, ui, log, dir });
    });
  });
  return child;
}

test.after(() => procs.stopAll());

test('a minute of bots through 100 +- 30 ms between the devices ends alike on both', { skip: !game && 'SKIP RB_GAME is not set' }, async () => {
  // 25 +- 7.5 ms each way on each device's road: 100 +- 30 ms from one device to the other and back. The
  // server names the proxy as its address, so the room's connection goes through it too.
  const serverPort = await procs.freePort();
  const proxy = await startDelayProxy(serverPort, 25, 7.5);
  const address = `127.0.0.1:${proxy.port}`;
  await procs.startServer(['--public-address', address], serverPort);
  const a = play(address, 60, 'a');
  await new Promise((r) => setTimeout(r, 300));
  const b = play(address, 60, 'b');
  const [ra, rb] = await Promise.all([a.done, b.done]);
  proxy.close();
  assert.strictEqual(ra.code, 0);
  assert.strictEqual(rb.code, 0);
  console.log(`figures: ${JSON.stringify({ a: ra.net, b: rb.net })}`);
  assert.deepStrictEqual([ra.net.seat, rb.net.seat].sort(), [1, 2]);
  assert.ok(['You win', 'You lose', 'Time up'].includes(ra.net.outcome), ra.net.outcome);
  assert.strictEqual(ra.net.finalHash, rb.net.finalHash);
  assert.strictEqual(ra.net.finalStep, rb.net.finalStep);
  assert.strictEqual(ra.net.winner, rb.net.winner);
  assert.ok(ra.net.hashesMatched > 0);
  assert.ok(ra.net.roundTripMs >= 80 && ra.net.roundTripMs < 200, `round trip ${ra.net.roundTripMs} ms`);
  assert.ok(ra.net.maxInputDelay <= 8);
});

test('a device killed mid-match leaves the other with "Opponent left" within 5 s', { skip: !game && 'SKIP RB_GAME is not set' }, async () => {
  const server = await procs.startServer(['--reconnect-seconds', '3']);
  const a = play(server.endpoint, 60, 'a');
  await new Promise((r) => setTimeout(r, 300));
  const b = play(server.endpoint, 60, 'b');
  await new Promise((r) => setTimeout(r, 6000));
  const killedAt = Date.now();
  b.kill('SIGKILL');
  const ra = await a.done;
  assert.strictEqual(ra.net.outcome, 'Opponent left');
  // The result screen leads to the menu only: playing the arena again would be a fight on one device.
  const calls = ra.ui.flatMap((button) => button.handlers);
  assert.ok(calls.includes('ResultPanel.onMenuClick'), JSON.stringify(calls));
  assert.ok(!calls.includes('ResultPanel.onRestartClick'), JSON.stringify(calls));
  assert.ok(a.endedAt - killedAt < 5500, `${a.endedAt - killedAt} ms from the kill to the result`);
});

test('a connection that drops for a moment is taken up again and the match goes on alike', { skip: !game && 'SKIP RB_GAME is not set' }, async () => {
  const serverPort = await procs.freePort();
  const proxy = await startDelayProxy(serverPort, 10, 0);
  const address = `127.0.0.1:${proxy.port}`;
  await procs.startServer(['--public-address', address, '--reconnect-seconds', '3'], serverPort);
  const a = play(address, 20, 'a');
  await new Promise((r) => setTimeout(r, 300));
  const b = play(address, 20, 'b');
  await new Promise((r) => setTimeout(r, 7000));
  proxy.cut();
  const [ra, rb] = await Promise.all([a.done, b.done]);
  proxy.close();
  assert.ok(ra.net.reconnections >= 1 && rb.net.reconnections >= 1, `${ra.net.reconnections} ${rb.net.reconnections}`);
  assert.ok(['You win', 'You lose', 'Time up'].includes(ra.net.outcome), ra.net.outcome);
  assert.strictEqual(ra.net.finalHash, rb.net.finalHash);
  assert.strictEqual(ra.net.winner, rb.net.winner);
});

// A world hash changed on its way to each device: the server relays it as it came, so the two sides believe
// they parted; each ends "Out of sync", keeps the fight it played and names the file in its log.
function corruptHashes(chunk) {
  const type = Buffer.from([0xa4, 0x68, 0x61, 0x73, 0x68]); // "hash"
  for (let at = chunk.indexOf(type); at >= 2; at = chunk.indexOf(type, at + 1)) {
    // [0x82, payload length, ROOM_DATA, "hash", [seat, step, hash]]: the payload's last byte is the hash's.
    const end = at - 1 + chunk[at - 2];
    if (chunk[at - 3] === 0x82 && end <= chunk.length) chunk[end - 1] ^= 1;
  }
  return chunk;
}

test('a hash changed on the road ends the match Out of sync on both sides, each keeping its fight', { skip: !game && 'SKIP RB_GAME is not set' }, async () => {
  const serverPort = await procs.freePort();
  const proxy = await startDelayProxy(serverPort, 5, 0, corruptHashes);
  const address = `127.0.0.1:${proxy.port}`;
  await procs.startServer(['--public-address', address], serverPort);
  const a = play(address, 30, 'a');
  await new Promise((r) => setTimeout(r, 300));
  const b = play(address, 30, 'b');
  const sides = await Promise.all([a.done, b.done]);
  proxy.close();
  for (const side of sides) {
    assert.strictEqual(side.net.outcome, 'Out of sync', side.log);
    assert.strictEqual(side.net.result, 'Out of sync');
    assert.ok(side.net.replay.startsWith(side.dir), side.net.replay);
    assert.ok(fs.statSync(side.net.replay).size > 0);
    assert.match(side.log, new RegExp(`Out of sync at step 29; this side's fight is saved in ${side.net.replay}`));
  }
});

// The slow motion is a comfort choice of each player; in a match both devices play the game's own, or the
// first hit would part their worlds.
test('a device whose player turned slow motion off still plays the same fight as the other', { skip: !game && 'SKIP RB_GAME is not set' }, async () => {
  const server = await procs.startServer();
  const a = play(server.endpoint, 20, 'a');
  await new Promise((r) => setTimeout(r, 300));
  const b = play(server.endpoint, 20, 'b', ['--set', 'slowMotion=2']);
  const [ra, rb] = await Promise.all([a.done, b.done]);
  assert.notStrictEqual(ra.net.outcome, 'Out of sync', ra.log);
  assert.strictEqual(ra.net.finalHash, rb.net.finalHash);
  assert.ok(ra.net.hashesMatched >= 5, `${ra.net.hashesMatched} hashes matched`);
});
