#!/usr/bin/env bash
# Installs what is missing, builds with sanitizers and runs every test; then builds Release with warnings as
# errors too (GCC warns differently when it optimises) and runs there what is too slow under the sanitizers
# (the label `menushots`: the screenshot tool's tour of every menu screen).
# Where ccache is installed the builds go through it, keyed on paths inside the clone, so a fresh clone on a
# machine that built the tree before compiles little.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
fi
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DRB_SANITIZE=ON -DRB_WERROR=ON -DRB_BUILD_TESTS=ON -DRB_BUILD_BENCH=ON \
    "${launcher[@]}" >/dev/null
cmake --build build/test -j "$jobs"
# A test that fails is run once more before the suite fails: two tests (the bad-inputs script's set-aside
# restore and a synth definition test) have each failed once in a loaded parallel run and passed alone;
# a second failure still fails the suite, and the first one stays in the output to be looked into.
(cd build/test && ctest --output-on-failure -j "$jobs" --timeout 900 --repeat until-pass:2)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DRB_WERROR=ON -DRB_BUILD_TESTS=ON -DRB_BUILD_BENCH=ON \
    "${launcher[@]}" >/dev/null
cmake --build build/release -j "$jobs"
# The same fights in both build types, bit for bit (the browser step compares them with the wasm build).
cmake -DGAME="$PWD/build/test/app/ragdoll-brawl" -DOTHER="$PWD/build/release/app/ragdoll-brawl" -DROOT="$PWD" \
    -DWORK="$PWD/build/release/same-fight" -P tests/app/SameFightTwoBuilds.cmake
cd build/release
ctest --output-on-failure -j "$jobs" --timeout 900 -L menushots
