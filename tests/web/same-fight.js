// The same fight everywhere: every scene of same-fight.json runs headless natively and in the wasm build
// under Node, and both must give one report hash (and the pinned one where the table gives it). A fight
// that differs in the last bit of one float between the desktop and the browser fails here.
// Usage: node same-fight.js BUILD_DIR --native BINARY
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const args = process.argv.slice(2);
const build = path.resolve(args[0] || 'build/web');
const option = (name) => (args.indexOf(name) >= 0 ? args[args.indexOf(name) + 1] : null);
const native = option('--native') && path.resolve(option('--native'));
const source = path.resolve(__dirname, '..', '..');
const table = JSON.parse(fs.readFileSync(path.join(__dirname, 'same-fight.json'), 'utf8'));
if (!native || !fs.existsSync(native)) {
  console.log(`FAIL no native binary to compare with (--native ${native})`);
  process.exit(1);
}

// The page's layout, /assets and /fonts side by side, so the font is found beside the assets.
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'rb-same-'));
fs.mkdirSync(path.join(work, 'data', 'fonts'), { recursive: true });
fs.symlinkSync(path.join(source, 'assets'), path.join(work, 'data', 'assets'));
fs.copyFileSync(path.join(build, 'fonts', 'DejaVuSans.ttf'), path.join(work, 'data', 'fonts', 'DejaVuSans.ttf'));

let failures = 0;
function fail(text) {
  failures++;
  console.log(`FAIL ${text}`);
}

function run(command, scene, side) {
  const label = `${scene.name.replace(/\W+/g, '_')}-${side}`;
  const report = path.join(work, `${label}.json`);
  const all = [...scene.args, '--headless', '--seed', String(scene.seed), '--prefs-dir', path.join(work, `prefs-${label}`),
               '--report', report];
  const result = spawnSync(command[0], [...command.slice(1), ...all], { cwd: source, encoding: 'utf8', timeout: 600000 });
  if (result.status !== 0) {
    fail(`${scene.name} (${side}): exit code ${result.status}\n${result.stdout}\n${result.stderr}`);
    return null;
  }
  return JSON.parse(fs.readFileSync(report, 'utf8'));
}

const wasm = ['node', '--no-experimental-fetch', path.join(build, 'app', 'ragdoll-brawl-node.js'),
              '--assets', path.join(work, 'data', 'assets')];
for (const scene of table.scenes) {
  const there = run([native], scene, 'native');
  const here = run(wasm, scene, 'wasm');
  if (!there || !here) continue;
  if (there.physicsSteps !== here.physicsSteps) {
    fail(`${scene.name}: ${there.physicsSteps} physics steps natively, ${here.physicsSteps} in wasm`);
  }
  if (there.hash !== here.hash) {
    fail(`${scene.name}: hash ${there.hash} natively, ${here.hash} in wasm`);
    continue;
  }
  if (scene.hash && here.hash !== scene.hash) fail(`${scene.name}: hash ${here.hash} on both, pinned ${scene.hash}`);
  const wave = here.endless ? here.endless.curWave : 0;
  if (scene.wave && wave < scene.wave) fail(`${scene.name}: the waves stopped at ${wave}`);
  console.log(`ok   ${scene.name}: hash ${here.hash} natively and in wasm over ${here.physicsSteps} steps` +
              (scene.wave ? `, wave ${wave}` : ''));
}
fs.rmSync(work, { recursive: true, force: true });
console.log(failures ? `${failures} same-fight check(s) failed` : 'the same fight natively and in wasm: all passed');
process.exit(failures ? 1 : 0);
