#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in Release in their own tree and runs them.
# Arguments go to Google Benchmark, e.g. ./bench.sh --benchmark_filter=GameFrame
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DRB_BUILD_TESTS=OFF -DRB_BUILD_BENCH=ON >/dev/null
cmake --build build/bench --target fight_bench -j "$(nproc)"
exec build/bench/bench/fight_bench "$@"
