#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's own source packages into a cache folder,
# once: a library whose stamp exists is skipped. Usage: scripts/build-web-libs.sh CACHE_DIR
# Emscripten's ports would download from the internet; Debian's sources keep the build offline.
set -euo pipefail
cache=$(realpath -m "${1:?cache folder}")
prefix=$cache/prefix
src=$cache/src
logs=$cache/logs
mkdir -p "$prefix" "$src" "$logs"
jobs=${RB_WEB_JOBS:-5}

# emcc writes the wasm-exception variants of its system libraries into its cache; Debian's is read-only.
if [ ! -d "$cache/emcache/sysroot" ]; then
    echo "Copying emscripten's cache to $cache/emcache"
    cp -a /usr/share/emscripten/cache "$cache/emcache"
fi
export EM_CACHE=$cache/emcache EM_FROZEN_CACHE= NODE_PATH=/usr/share/nodejs

# name  Debian-source-package  cmake-options...
libraries=(
    "sdl2|libsdl2|-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF"
    "freetype|freetype|-DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE"
    "sdl2_ttf|libsdl2-ttf|-DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF"
    "sdl2_mixer|libsdl2-mixer|-DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF"
    "sdl2_image|libsdl2-image|-DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_VENDORED=ON -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_JXL=OFF"
    "box2d|box2d|-DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF"
    "pugixml|pugixml|-DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF"
    "json|nlohmann-json3|-DJSON_BuildTests=OFF -DJSON_Install=ON"
    "mbedtls|mbedtls|-DENABLE_PROGRAMS=OFF -DENABLE_TESTING=OFF -DUSE_SHARED_MBEDTLS_LIBRARY=OFF"
)

fetch() { # Debian source package -> unpacked upstream folder on stdout
    local package=$1 dir=$src/$package
    if [ ! -d "$dir/tree" ]; then
        mkdir -p "$dir"
        (cd "$dir" && apt-get source --download-only -qq "$package" >/dev/null)
        local tarball
        tarball=$(ls "$dir"/*.orig.tar.* | grep -v '\.asc$' | head -1)
        mkdir -p "$dir/tree.tmp"
        tar -xf "$tarball" -C "$dir/tree.tmp" --strip-components=1
        mv "$dir/tree.tmp" "$dir/tree"
    fi
    echo "$dir/tree"
}

for entry in "${libraries[@]}"; do
    IFS='|' read -r name package options <<<"$entry"
    stamp=$prefix/.built-$name
    [ -f "$stamp" ] && continue
    start=$(date +%s)
    tree=$(fetch "$package")
    build=$cache/build-$name
    rm -rf "$build"
    echo "Building $name for the browser (log: $logs/$name.log)"
    # shellcheck disable=SC2086
    if ! { emcmake cmake -S "$tree" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
             -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_POLICY_DEFAULT_CMP0077=NEW \
             $options &&
           cmake --build "$build" -j "$jobs" &&
           cmake --install "$build"; } >"$logs/$name.log" 2>&1; then
        echo "Building $name failed; the end of $logs/$name.log:" >&2
        tail -30 "$logs/$name.log" >&2
        exit 1
    fi
    echo "$name: $(($(date +%s) - start)) s" | tee -a "$cache/times.txt"
    touch "$stamp"
done
