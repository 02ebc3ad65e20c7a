#!/usr/bin/env bash
# Installs what the browser build needs from Debian, only what is missing: the emscripten toolchain,
# Chromium for the browser test, and the deb-src lines that `apt-get source` needs for the libraries
# (emscripten's own ports download from the internet; ours come from Debian's sources instead).
set -euo pipefail

packages=(emscripten chromium dpkg-dev xz-utils)
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

"$(dirname "$0")"/enable-deb-src.sh

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    "${sudo_cmd[@]}" apt-get update -qq
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
