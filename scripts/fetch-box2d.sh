#!/usr/bin/env bash
# Unpacks Debian's Box2D source package once into a cache outside the build folders (so a clean build,
# or CI on a fresh clone of an old machine, does not fetch it again) and prints the unpacked folder.
# The game compiles Box2D from it on every platform with the same flags (cmake/Box2D.cmake): Debian's
# binary library and one built for the browser round differently, and fights would not replay across.
# Usage: scripts/fetch-box2d.sh [CACHE_DIR]   (default: $RB_CACHE_DIR, else ~/.cache/ragdoll-brawl)
set -euo pipefail
cache=${1:-${RB_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ragdoll-brawl}}
dir=$cache/box2d
if [ ! -f "$dir/tree/include/box2d/box2d.h" ]; then
    mkdir -p "$cache"
    work=$(mktemp -d "$cache/box2d.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    if ! (cd "$work" && apt-get source --download-only -qq box2d >/dev/null); then
        echo "apt-get source box2d failed: run scripts/install-deps.sh (it adds the deb-src lines)" >&2
        exit 1
    fi
    tarball=$(ls "$work"/box2d_*.orig.tar.* | grep -v '\.asc$' | head -1)
    mkdir -p "$work/tree"
    tar -xf "$tarball" -C "$work/tree" --strip-components=1
    basename "$(ls "$work"/box2d_*.dsc)" .dsc >"$work/version"
    # Renamed into place whole, so a build running beside this one never sees half a tree; when one
    # beside it got there first, its tree stays.
    [ -f "$dir/tree/include/box2d/box2d.h" ] || rm -rf "$dir"
    mv -T "$work" "$dir" 2>/dev/null || true
fi
echo "$dir/tree"
