#!/usr/bin/env bash
# Adds the deb-src lines that `apt-get source` needs (a twin of each deb source list with the same URIs
# and suites) when none exists yet, and refreshes the package lists then. Box2D and the browser's
# libraries are built from Debian's own sources, which keeps every build offline of anything but Debian.
set -euo pipefail
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src' /etc/apt/sources.list; then
    exit 0
fi
added=0
for list in /etc/apt/sources.list.d/debian.sources; do
    [ -f "$list" ] || continue
    echo "Adding deb-src lines for $list"
    sed 's/^Types: deb$/Types: deb-src/' "$list" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    added=1
done
# One-line source lists (older installs): the same lines with deb-src.
if [ $added -eq 0 ] && grep -qs '^deb ' /etc/apt/sources.list; then
    echo "Adding deb-src lines for /etc/apt/sources.list"
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
        "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
    added=1
fi
if [ $added -eq 1 ]; then
    "${sudo_cmd[@]}" apt-get update -qq
fi
