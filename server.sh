#!/usr/bin/env bash
# Installs the match server's packages (once, from server/package-lock.json) and starts it:
#   ./server.sh [--port 2567] [--host 127.0.0.1] [--redis redis://127.0.0.1:6379] [--public-address HOST:PORT]
set -euo pipefail
cd "$(dirname "$0")/server"
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends nodejs npm
fi
# A stamp beside the packages tells whether the lock file changed since they were installed.
if [ ! -f node_modules/.lock-stamp ] || ! cmp -s package-lock.json node_modules/.lock-stamp; then
    npm ci --no-audit --no-fund --ignore-scripts >&2
    cp package-lock.json node_modules/.lock-stamp
fi
[ "${1:-}" = "--install-only" ] && exit 0
exec node index.js "$@"
