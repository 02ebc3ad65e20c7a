// The wasm build under Node, headless on the real file system: a few scenes, each run twice with one
// seed (the hashes must match: wasm against wasm, since the math library differs from native) and once
// with another seed. With --native BINARY the same scene runs natively too, for the cost ratio.
// Usage: node node-run.js BUILD_DIR [--native BINARY] [--figures FILE]
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const args = process.argv.slice(2);
const build = path.resolve(args[0] || 'build/web');
const option = (name) => (args.indexOf(name) >= 0 ? args[args.indexOf(name) + 1] : null);
const native = option('--native');
const figuresFile = option('--figures');
const game = path.join(build, 'app', 'ragdoll-brawl-node.js');
const source = path.resolve(__dirname, '..', '..');

// The page's layout, /assets and /fonts side by side, so the font is found beside the assets.
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'rb-node-'));
fs.mkdirSync(path.join(work, 'data', 'fonts'), { recursive: true });
fs.symlinkSync(path.join(source, 'assets'), path.join(work, 'data', 'assets'));
fs.copyFileSync(path.join(build, 'fonts', 'DejaVuSans.ttf'), path.join(work, 'data', 'fonts', 'DejaVuSans.ttf'));

const scenes = [
  { name: 'PhysicsDemo', args: ['--scene', 'PhysicsDemo', '--seconds', '6'] },
  { name: 'Level1 with a bot', args: ['--scene', 'Level1', '--autopilot', 'p1', '--seconds', '20'] },
  { name: 'PlayerVsPlayer, two bots', args: ['--scene', 'PlayerVsPlayer', '--set', 'TwoPlayersMode=true',
                                             '--autopilot', 'p1', '--autopilot', 'p2', '--seconds', '20'] },
];

let failures = 0;
function fail(text) {
  failures++;
  console.log(`FAIL ${text}`);
}

function run(command, commandArgs, label, seed) {
  const report = path.join(work, `${label.replace(/\W+/g, '_')}-${seed}-${Math.random().toString(36).slice(2)}.json`);
  const prefs = path.join(work, 'prefs-' + path.basename(report, '.json'));
  const all = [...commandArgs, '--headless', '--seed', String(seed), '--prefs-dir', prefs, '--report', report,
               '--assets', path.join(work, 'data', 'assets')];
  const result = spawnSync(command[0], [...command.slice(1), ...all], { encoding: 'utf8', timeout: 300000 });
  if (result.status !== 0) {
    fail(`${label} seed ${seed}: exit code ${result.status}\n${result.stdout}\n${result.stderr}`);
    return null;
  }
  return JSON.parse(fs.readFileSync(report, 'utf8'));
}

const wasm = ['node', '--no-experimental-fetch', game];
const figures = { scenes: {} };
for (const scene of scenes) {
  const first = run(wasm, scene.args, scene.name, 7);
  const again = run(wasm, scene.args, scene.name, 7);
  const other = run(wasm, scene.args, scene.name, 8);
  if (!first || !again || !other) continue;
  for (const key of ['scene', 'seed', 'frames', 'physicsSteps', 'gameTime', 'wallTime', 'frameCostMs', 'hash', 'log']) {
    if (!(key in first)) fail(`${scene.name}: the report lacks "${key}"`);
  }
  const errors = first.log.filter((line) => /^error/i.test(line));
  if (errors.length) fail(`${scene.name}: errors in the log: ${errors.join(' | ')}`);
  if (first.hash !== again.hash) fail(`${scene.name}: one seed gave two hashes, ${first.hash} and ${again.hash}`);
  if (first.hash === other.hash) fail(`${scene.name}: another seed gave the same hash ${first.hash}`);
  const entry = { frames: first.frames, wasmFrameMs: first.frameCostMs.mean, wasmP99Ms: first.frameCostMs.p99,
                  hash: first.hash };
  if (native) {
    const nativeReport = run([native], scene.args, scene.name + ' native', 7);
    if (nativeReport) {
      entry.nativeFrameMs = nativeReport.frameCostMs.mean;
      entry.ratio = entry.wasmFrameMs / entry.nativeFrameMs;
    }
  }
  figures.scenes[scene.name] = entry;
  console.log(`ok   ${scene.name}: ${first.frames} frames, hash ${first.hash} twice, wasm ${entry.wasmFrameMs.toFixed(3)} ms/frame` +
              (entry.ratio ? `, native ${entry.nativeFrameMs.toFixed(3)} ms (wasm/native ${entry.ratio.toFixed(2)})` : ''));
}
fs.rmSync(work, { recursive: true, force: true });
if (figuresFile) fs.writeFileSync(figuresFile, JSON.stringify(figures, null, 2) + '\n');
console.log(failures ? `${failures} node check(s) failed` : 'node runs of the wasm: all passed');
process.exit(failures ? 1 : 0);
