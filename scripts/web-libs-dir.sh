#!/usr/bin/env bash
# Prints the folder the browser's libraries are built into and kept in: outside the clone, in the user's cache,
# under a name that changes with scripts/build-web-libs.sh and with emscripten's version. A fresh clone on a
# machine that built them once finds them there; a change to how they are built starts a new folder.
#   RB_WEB_LIBS=FOLDER   use FOLDER instead (a copy inside the clone, say build/web-libs)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -n "${RB_WEB_LIBS:-}" ]; then
    realpath -m "$RB_WEB_LIBS"
    exit 0
fi
emscripten=$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null || true)
key=$({ cat scripts/build-web-libs.sh; echo "$emscripten"; } | sha256sum | cut -c1-16)
echo "${XDG_CACHE_HOME:-$HOME/.cache}/ragdoll-brawl/web-libs-$key"
