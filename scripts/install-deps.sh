#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those that are missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config clang-format clang libclang-rt-14-dev
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
    nlohmann-json3-dev libpugixml-dev libmbedtls-dev libcurl4-openssl-dev
    fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev
    openssl xvfb xauth ccache
    libwebsockets-dev redis-server
    lintian
)

missing=()
# The match server runs on Node; a machine may already have its own Node with npm inside, which Debian's
# npm package would fight with.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Box2D is compiled from Debian's source package with the game's own flags (cmake/Box2D.cmake).
"$(dirname "$0")"/enable-deb-src.sh
"$(dirname "$0")"/fetch-box2d.sh >/dev/null
