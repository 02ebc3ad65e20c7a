#!/usr/bin/env bash
# The browser build in one command: installs what is missing (emscripten, Chromium, Debian's source
# packages), builds the libraries once into the user's cache (scripts/web-libs-dir.sh names the folder;
# skipped on later runs, in this clone or another) and the game into build/web/site (page, script, wasm,
# preloaded data).
#   ./web.sh            build
#   ./web.sh --serve    build, then serve build/web/site on http://127.0.0.1:8080/ (PORT=... to change)
#   ./web.sh --test     build, then run the browser tests (tests/web/run.sh)
set -euo pipefail
cd "$(dirname "$0")"
serve=0
test=0
for argument in "$@"; do
    case $argument in
    --serve) serve=1 ;;
    --test) test=1 ;;
    *) echo "usage: $0 [--serve] [--test]" >&2; exit 2 ;;
    esac
done

step() { # name command...: runs a step and notes how long it took in build/web/times.txt
    local name=$1 start
    shift
    start=$(date +%s)
    "$@"
    mkdir -p build/web
    echo "$name: $(($(date +%s) - start)) s" >>build/web/times.txt
}

step install scripts/install-deps.sh
step install-web scripts/install-web-deps.sh
libs=$(scripts/web-libs-dir.sh)
step libraries scripts/build-web-libs.sh "$libs"
prefix=$libs/prefix
export EM_CACHE=$libs/emcache EM_FROZEN_CACHE= NODE_PATH=/usr/share/nodejs
# Configured again when the libraries moved to another folder (a new cache key).
if [ -f build/web/CMakeCache.txt ] && ! grep -qxF "CMAKE_PREFIX_PATH:UNINITIALIZED=$prefix" build/web/CMakeCache.txt; then
    rm build/web/CMakeCache.txt
fi
if [ ! -f build/web/CMakeCache.txt ]; then
    step configure emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DRB_BUILD_TESTS=OFF >/dev/null
fi
step game cmake --build build/web --target ragdoll-brawl ragdoll-brawl-node -j "${RB_WEB_JOBS:-5}"
echo "Built build/web/site/ (index.html, index.js, index.wasm, index.data)"

if [ $test -eq 1 ]; then
    tests/web/run.sh build/web
fi
if [ $serve -eq 1 ]; then
    exec node tests/web/serve.js build/web/site "${PORT:-8080}"
fi
