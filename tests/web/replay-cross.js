// A fight saved natively plays in the wasm build to the hash it was saved at, and one saved by the wasm build
// plays natively: the file travels between the desktop and the browser.
// Usage: node replay-cross.js BUILD_DIR --native BINARY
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
if (!native || !fs.existsSync(native)) {
  console.log(`FAIL no native binary to play the replays with (--native ${native})`);
  process.exit(1);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'rb-replay-cross-'));
const assets = path.join(work, 'assets');
fs.symlinkSync(path.join(source, 'assets'), assets);
const sides = {
  native: [native],
  wasm: ['node', '--no-experimental-fetch', path.join(build, 'app', 'ragdoll-brawl-node.js')],
};

let failures = 0;
function run(side, label, runArgs) {
  const report = path.join(work, `${label}.json`);
  const all = [...runArgs, '--headless', '--assets', assets, '--prefs-dir', path.join(work, `prefs-${label}`),
               '--report', report];
  const result = spawnSync(sides[side][0], [...sides[side].slice(1), ...all], { encoding: 'utf8', timeout: 300000 });
  if (result.status !== 0 || !fs.existsSync(report)) {
    failures++;
    console.log(`FAIL ${label} (${side}): exit code ${result.status}\n${result.stderr}`);
    return null;
  }
  return JSON.parse(fs.readFileSync(report, 'utf8'));
}

const fights = [
  { from: 'native', to: 'wasm', name: 'Level1 steered by the touch player',
    args: ['--scene', 'Level1', '--novice', 'touch-pump', '--seconds', '30'] },
  { from: 'wasm', to: 'native', name: 'PlayerVsPlayer, two bots',
    args: ['--scene', 'PlayerVsPlayer', '--set', 'TwoPlayersMode=true', '--autopilot', 'p1', '--autopilot', 'p2',
           '--seconds', '30'] },
];
fights.forEach((fight, i) => {
  const file = path.join(work, `fight-${i}.rbreplay`);
  const recorded = run(fight.from, `record-${i}`, [...fight.args, '--save-replay', file]);
  const played = recorded && run(fight.to, `play-${i}`, ['--replay', file]);
  if (!played) {
    return;
  }
  const replay = played.fightReplay || {};
  if (!replay.same || played.hash !== recorded.hash) {
    failures++;
    console.log(`FAIL ${fight.name}: saved by ${fight.from} at ${recorded.hash}, played by ${fight.to} to ` +
                `${played.hash}`);
  } else {
    console.log(`ok ${fight.name}: ${fight.from} to ${fight.to}, ${recorded.fightRecording.bytes} bytes, ` +
                `hash ${played.hash}`);
  }
});
fs.rmSync(work, { recursive: true, force: true });
console.log(`${fights.length - failures} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
