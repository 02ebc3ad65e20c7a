'use strict';
// Starts the test's own match servers and Redis on 127.0.0.1 and stops them when the test ends.
const { spawn, spawnSync } = require('child_process');
const net = require('net');
const path = require('path');

const root = path.join(__dirname, '../..');
const started = [];

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
    probe.on('error', reject);
  });
}

function waitForPort(port, ms) {
  const deadline = Date.now() + ms;
  return new Promise((resolve, reject) => {
    const attempt = () => {
      const socket = net.connect(port, '127.0.0.1');
      socket.on('connect', () => { socket.destroy(); resolve(); });
      socket.on('error', () => {
        socket.destroy();
        if (Date.now() > deadline) reject(new Error(`nothing listens on ${port}`));
        else setTimeout(attempt, 50);
      });
    };
    attempt();
  });
}

function track(child, name) {
  child.log = '';
  child.stdout.on('data', (d) => { child.log += d; });
  child.stderr.on('data', (d) => { child.log += d; });
  child.name = name;
  started.push(child);
  return child;
}

async function startServer(args = [], port = 0, nodeArgs = []) {
  port = port || await freePort();
  const child = track(spawn(process.execPath, [...nodeArgs, path.join(root, 'server/index.js'), '--port', String(port), ...args],
    { stdio: ['ignore', 'pipe', 'pipe'] }), `server ${port}`);
  await waitForPort(port, 10000);
  child.endpoint = `127.0.0.1:${port}`;
  return child;
}

function hasRedis() {
  return spawnSync('redis-server', ['--version']).status === 0;
}

async function startRedis() {
  const port = await freePort();
  const child = track(spawn('redis-server', ['--port', String(port), '--bind', '127.0.0.1', '--save', '',
    '--appendonly', 'no'], { stdio: ['ignore', 'pipe', 'pipe'] }), `redis ${port}`);
  await waitForPort(port, 10000);
  child.url = `redis://127.0.0.1:${port}`;
  return child;
}

function stopAll() {
  for (const child of started.splice(0)) {
    if (child.exitCode === null) child.kill('SIGKILL');
  }
}

process.on('exit', stopAll);

module.exports = { freePort, waitForPort, startServer, startRedis, hasRedis, stopAll, root };
