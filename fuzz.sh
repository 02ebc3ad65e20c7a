#!/usr/bin/env bash
# Fuzzes one kind of input file with libFuzzer (clang, ASan, UBSan) in build/fuzz.
#   ./fuzz.sh NAME SECONDS [libFuzzer flags...]   build, then run NAME for SECONDS on its corpus
#   ./fuzz.sh --build                             build every target
#   ./fuzz.sh --list                              the target names
# New inputs go to build/fuzz/corpus/NAME (fuzz/corpus/NAME, the seeds, stays as it is); a crash is
# written to build/fuzz/crashes/ and the script exits non-zero. RB_FUZZ_NO_BUILD=1 skips the build.
set -euo pipefail
cd "$(dirname "$0")"

targets=(slot_decoder preference_file scene_loader localization_xml input_replay sprite_definition promo_list
         particle_definition)
build=build/fuzz

configure() {
    if ! command -v clang++ >/dev/null; then
        echo "fuzz.sh needs clang++ (scripts/install-deps.sh installs it)" >&2
        exit 2
    fi
    cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRB_FUZZ=ON \
        -DRB_BUILD_TESTS=OFF >/dev/null
}

build_targets() {
    configure
    cmake --build "$build" -j "${RB_FUZZ_JOBS:-5}" --target "$@" >/dev/null
}

case "${1:-}" in
--list)
    printf '%s\n' "${targets[@]}"
    exit 0
    ;;
--build)
    build_targets "${targets[@]/#/fuzz_}"
    exit 0
    ;;
"" | -*)
    sed -n '2,8p' "$0" >&2
    exit 2
    ;;
esac

name=$1
seconds=${2:?give the seconds to run}
shift 2
if [[ ! " ${targets[*]} " =~ " $name " ]]; then
    echo "unknown fuzz target \"$name\"; one of: ${targets[*]}" >&2
    exit 2
fi
[ "${RB_FUZZ_NO_BUILD:-0}" = 1 ] || build_targets "fuzz_$name"

work=$build/corpus/$name
mkdir -p "$work" "$build/crashes"
exec "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" "$@" "$work" "fuzz/corpus/$name"
