'use strict';
// The online menus by touches (tests/net/OnlineMenuTest.cpp, in rb_tests) against a real match server, with
// a headless game as the device on the other side: a friend's room made from the menu and joined by its
// code, and a room joined from the menu by the code another device shows.
const test = require('node:test');
const assert = require('node:assert');
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const procs = require('./procs');

const game = process.env.RB_GAME;
const tests = process.env.RB_TESTS;
const missing = (!game || !tests) && 'SKIP RB_GAME or RB_TESTS is not set';

// A headless game with the bot: joins the room by code, or with 'new' makes one and calls back with its code.
function device(server, room, seconds, onCode) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'rb-menu-'));
  const report = path.join(dir, 'report.json');
  const child = spawn(game, ['--headless', '--net-server', `http://${server}`, '--net-room', room, '--autopilot',
    'p1', '--seconds', String(seconds), '--prefs-dir', dir, '--report', report], { stdio: ['ignore', 'pipe', 'pipe'] });
  let log = '';
  const look = (d) => {
    log += d;
    const found = log.match(/Room ([A-Z0-9]{5}) is waiting/);
    if (found && onCode) {
      onCode(found[1]);
      onCode = null;
    }
  };
  child.stdout.on('data', look);
  child.stderr.on('data', look);
  return new Promise((resolve) => child.on('exit', (code) => {
    let net = null;
    try { net = JSON.parse(fs.readFileSync(report, 'utf8')).net; } catch (e) { /* no report */ }
    resolve({ code, net, log });
  }));
}

// rb_tests with one test, the server and the room in its environment; calls back with a code it prints.
function touches(filter, env, onRoom) {
  const child = spawn(tests, [`--gtest_filter=${filter}`], { env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  child.stdout.on('data', (d) => {
    out += d;
    const found = out.match(/^ROOM ([A-Z0-9]{5})$/m);
    if (found && onRoom) {
      onRoom(found[1]);
      onRoom = null;
    }
  });
  child.stderr.on('data', (d) => { out += d; });
  return new Promise((resolve) => child.on('exit', (code) => resolve({ code, out })));
}

test.after(() => procs.stopAll());

test('a friend\'s room made by touches is joined by its code; two touches of pause leave it', { skip: missing }, async () => {
  const server = await procs.startServer();
  let other = null;
  const menu = await touches('OnlineMenuTest.PlayAFriend*', { RB_NET_SERVER: `http://${server.endpoint}` },
    (code) => { other = device(server.endpoint, code, 60); });
  assert.strictEqual(menu.code, 0, menu.out);
  assert.match(menu.out, /\[  PASSED  \] 1 test/, menu.out);
  assert.ok(other, 'the menu showed a code');
  const friend = await other;
  assert.strictEqual(friend.net.outcome, 'Opponent left');
  assert.strictEqual(friend.net.result, 'Opponent left', 'the result screen of the one left behind');
});

test('a room another device shows is joined from the menu by its code, in Russian', { skip: missing }, async () => {
  const server = await procs.startServer();
  let room = null;
  const codeShown = new Promise((resolve) => { room = resolve; });
  const other = device(server.endpoint, 'new', 6, (code) => room(code));
  const code = await Promise.race([codeShown, new Promise((r) => setTimeout(() => r(null), 20000))]);
  assert.ok(code, 'the other device made a room');
  const menu = await touches('OnlineMenuTest.JoiningByTheCode*', { RB_NET_SERVER: `http://${server.endpoint}`,
    RB_NET_ROOM: code });
  assert.strictEqual(menu.code, 0, menu.out);
  assert.match(menu.out, /\[  PASSED  \] 1 test/, menu.out);
  const maker = await other;
  assert.strictEqual(maker.net.outcome, 'Time up');
  assert.strictEqual(maker.net.result, 'Time up: a draw');
});
