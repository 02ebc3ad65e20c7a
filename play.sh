#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DRB_BUILD_TESTS=OFF >/dev/null
cmake --build build/release --target ragdoll-brawl -j "$(nproc)"
exec build/release/app/ragdoll-brawl "$@"
