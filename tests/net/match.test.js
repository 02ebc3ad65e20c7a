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

function play(server, seconds, name) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `rb-net-${name}-`));
  const report = path.join(dir, 'report.json');
  const child = spawn(game, ['--headless', '--net-server', `http://${server}`, '--autopilot', 'p1', '--seconds',
    String(seconds), '--prefs-dir', dir, '--report', report], { stdio: ['ignore', 'ignore', 'pipe'] });
  child.done = new Promise((resolve) => {
    child.on('exit', (code, signal) => {
      child.endedAt = Date.now();
      let net = null;
      try { net = JSON.parse(fs.readFileSync(report, 'utf8')).net; } catch (e) { /* killed: no report */ }
      resolve({ code, signal, net });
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
