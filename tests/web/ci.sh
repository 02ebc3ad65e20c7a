#!/usr/bin/env bash
# The browser step of CI, after ./test.sh: builds the game for the browser (./web.sh) and runs its tests.
# What CI's machine cannot provide (emscripten or Debian's sources not installable, no time left in the
# budget, the library build not finishing) skips the step with one clear line instead of failing CI; a
# game that no longer builds for the browser, or a failing check, fails it.
#   RB_CI_START    seconds since the epoch when CI began (set by .ci/run); default: now
#   RB_CI_BUDGET   seconds CI may take in all (default 2700, 45 minutes)
#   RB_WEB_NEEDS   seconds the browser step is allowed (default 1500 when the libraries must be built first: a
#                  cold build measured 10-13 minutes; 900 when the machine's cache holds them already)
set -uo pipefail
cd "$(dirname "$0")/../.."
start=${RB_CI_START:-$(date +%s)}
budget=${RB_CI_BUDGET:-2700}
libs=$(scripts/web-libs-dir.sh)
if [ -f "$libs/prefix/.built-mbedtls" ]; then
    needs=${RB_WEB_NEEDS:-900}
else
    needs=${RB_WEB_NEEDS:-1500}
fi
left=$((budget - ($(date +%s) - start)))

skip() {
    echo "SKIP browser tests: $*"
    exit 0
}

if [ "$left" -lt "$needs" ]; then
    skip "only ${left} s of the CI budget left, the browser step needs up to ${needs} s"
fi
mkdir -p build
scripts/install-web-deps.sh >build/web-install.log 2>&1 ||
    skip "emscripten or Chromium could not be installed (see build/web-install.log)"
# The libraries live in the user's cache outside the clone, so only the first CI run on a machine builds them
# (named again now that emscripten's version is known for certain).
libs=$(scripts/web-libs-dir.sh)
if [ ! -f "$libs/prefix/.built-mbedtls" ]; then
    timeout $((left - 600)) scripts/build-web-libs.sh "$libs" ||
        skip "the libraries could not be built for the browser from Debian's sources (see $libs/logs)"
fi
(cd tests/web && [ -f node_modules/playwright-core/package.json ] ||
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent) ||
    skip "playwright-core could not be installed from npm"
./web.sh || { echo "FAIL the game no longer builds for the browser"; exit 1; }
# ./test.sh built the native Release game before this step: the wasm build must play its fights bit for bit.
tests/web/run.sh build/web build/release/app/ragdoll-brawl
