'use strict';
// Desync figures (not a test): many bot matches of two headless games through one match server, some at
// once, with the server's latency simulation; counts matches whose two sides ended on different worlds.
//   RB_GAME=build/rel/app/ragdoll-brawl node tests/net/bot-matches.js [MATCHES=100] [SECONDS=60] [AT_ONCE=10] [whole]
// With "whole" both fighters are invincible on both devices, so every match plays its full length instead of
// ending at the first knock-out.
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const procs = require('./procs');

const game = process.env.RB_GAME;
const matches = Number(process.argv[2] || 100);
const seconds = Number(process.argv[3] || 60);
const atOnce = Number(process.argv[4] || 10);
const whole = process.argv[5] === 'whole' ? ['--invincible', 'p1', '--invincible', 'p2'] : [];

function side(endpoint, room) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'rb-bots-'));
  const report = path.join(dir, 'report.json');
  const args = ['--headless', '--net-server', `http://${endpoint}`, '--net-room', room, '--autopilot', 'p1',
    '--seconds', String(seconds), '--prefs-dir', dir, '--report', report, ...whole];
  return new Promise((resolve) => {
    const child = spawn(game, args, { stdio: ['ignore', 'ignore', 'pipe'] });
    let log = '';
    child.stderr.on('data', (d) => { log += d; });
    child.on('exit', () => {
      let net = null;
      try { net = JSON.parse(fs.readFileSync(report, 'utf8')).net; } catch (e) { /* no report */ }
      fs.rmSync(dir, { recursive: true, force: true });
      resolve({ net, log });
    });
  });
}

async function match(endpoint) {
  // The first side makes a friend's room; the second joins it by the code the first one logs.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'rb-bots-'));
  const report = path.join(dir, 'report.json');
  const first = spawn(game, ['--headless', '--net-server', `http://${endpoint}`, '--net-room', 'new', '--autopilot',
    'p1', '--seconds', String(seconds), '--prefs-dir', dir, '--report', report, ...whole], { stdio: ['ignore', 'pipe', 'pipe'] });
  let log = '';
  const code = await new Promise((resolve) => {
    const look = (d) => {
      log += d;
      const found = log.match(/Room ([A-Z0-9]{5}) is waiting/);
      if (found) resolve(found[1]);
    };
    first.stdout.on('data', look);
    first.stderr.on('data', look);
    setTimeout(() => resolve(null), 20000);
  });
  const firstDone = new Promise((resolve) => first.on('exit', () => {
    let net = null;
    try { net = JSON.parse(fs.readFileSync(report, 'utf8')).net; } catch (e) { /* no report */ }
    resolve({ net });
  }));
  if (!code) {
    first.kill('SIGKILL');
    return { a: null, b: null };
  }
  const [a, b] = await Promise.all([firstDone, side(endpoint, code)]);
  return { a: a.net, b: b.net };
}

(async () => {
  const server = await procs.startServer(['--latency', '50']);
  const results = [];
  let next = 0;
  const worker = async () => {
    while (next < matches) {
      next++;
      results.push(await match(server.endpoint));
    }
  };
  await Promise.all(Array.from({ length: atOnce }, worker));
  const ok = results.filter((r) => r.a && r.b);
  const alike = ok.filter((r) => r.a.finalHash === r.b.finalHash && r.a.winner === r.b.winner);
  const outOfSync = ok.filter((r) => r.a.outcome === 'Out of sync' || r.b.outcome === 'Out of sync');
  const delays = ok.map((r) => Math.max(r.a.maxInputDelay, r.b.maxInputDelay));
  const byDelay = delays.reduce((m, d) => ({ ...m, [d]: (m[d] || 0) + 1 }), {});
  const trips = ok.map((r) => r.a.roundTripMs).sort((x, y) => x - y);
  const played = ok.map((r) => r.a.steps * 0.02);
  // Of all the steps both sides ran, the share at each input delay.
  const atDelay = [];
  for (const r of ok) {
    for (const side of [r.a, r.b]) (side.stepsAtInputDelay || []).forEach((n, d) => { atDelay[d] = (atDelay[d] || 0) + n; });
  }
  const allSteps = atDelay.reduce((a, b) => a + (b || 0), 0) || 1;
  const shareAtDelay = Object.fromEntries(atDelay.map((n, d) => [d, Number(((n || 0) / allSteps).toFixed(4))])
    .filter(([, share]) => share > 0));
  console.log(JSON.stringify({
    matches, seconds, played: ok.length, alike: alike.length, outOfSync: outOfSync.length,
    outcomes: ok.reduce((m, r) => ({ ...m, [r.a.outcome]: (m[r.a.outcome] || 0) + 1 }), {}),
    maxInputDelay: Math.max(...delays), matchesByLargestInputDelay: byDelay, shareOfStepsAtInputDelay: shareAtDelay,
    roundTripMs: { median: trips[Math.floor(trips.length / 2)], max: trips[trips.length - 1] },
    secondsPlayed: { min: Math.min(...played), mean: played.reduce((a, b) => a + b, 0) / (played.length || 1) },
  }, null, 1));
  procs.stopAll();
  process.exit(0);
})().catch((e) => { console.error(e); procs.stopAll(); process.exit(1); });
