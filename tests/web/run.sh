#!/usr/bin/env bash
# The browser build's tests: the wasm under Node (headless scenes, repeat-run hashes) and the page in
# Debian's Chromium as a phone (playwright-core from npm, never a downloaded browser). Writes the figures
# (sizes raw and gzipped, first picture, frame times, wasm/native cost) to BUILD/figures.json. Given the native
# game too, the scenes of same-fight.json must give one hash in both.
# Usage: tests/web/run.sh [BUILD_DIR=build/web] [NATIVE_BINARY]
set -euo pipefail
here=$(dirname "$0")
build=$(realpath "${1:-$here/../../build/web}")
native=${2:-}
[ -n "$native" ] && native=$(realpath "$native")
cd "$here"
if [ ! -f node_modules/playwright-core/package.json ]; then
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent
fi
status=0
node node-run.js "$build" ${native:+--native "$native"} --figures "$build/figures-node.json" || status=1
# The same fights natively and in wasm, bit for bit; it needs the native game to compare with.
if [ -n "$native" ]; then
    node same-fight.js "$build" --native "$native" || status=1
    node replay-cross.js "$build" --native "$native" || status=1
else
    echo "SKIP same-fight.js: no native binary given to compare the wasm build with"
fi
node browser.test.js "$build/site" --figures "$build/figures-browser.json" || status=1
node figures.js "$build" >"$build/figures.json" && cat "$build/figures.json"
exit $status
