#!/usr/bin/env bash
# Installs what the browser build needs from Debian, only what is missing: the emscripten toolchain,
# Chromium for the browser test, and the deb-src lines that `apt-get source` needs for the libraries
# (emscripten's own ports download from the internet; ours come from Debian's sources instead).
set -euo pipefail

packages=(emscripten chromium dpkg-dev xz-utils)
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

need_update=0
# A deb-src twin of each deb822 source list (same URIs and suites) when none exists yet.
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    for list in /etc/apt/sources.list.d/debian.sources; do
        [ -f "$list" ] || continue
        echo "Adding deb-src lines for $list"
        sed 's/^Types: deb$/Types: deb-src/' "$list" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
        need_update=1
    done
    # One-line source lists (older installs): the same lines with deb-src.
    if [ $need_update -eq 0 ] && grep -qs '^deb ' /etc/apt/sources.list; then
        echo "Adding deb-src lines for /etc/apt/sources.list"
        grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
        need_update=1
    fi
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
    "${sudo_cmd[@]}" apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
