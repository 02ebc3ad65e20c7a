#!/usr/bin/env bash
# Runs every generator of committed files, the one list of them (Generated.AssetsAreCurrent runs it too):
#   tools/regenerate.sh                           rewrites the generated files in the tree
#   tools/regenerate.sh --out FOLDER              writes them under FOLDER instead, laid out as in the tree
#   tools/regenerate.sh --render-shapes PROGRAM   the render_shapes program for the icons (default: the one in
#                                                 build/rel; the icons are left out, and said so, without one)
# PYTHON and CMAKE name the programs (default python3, cmake). Edit a generator's table, run this, commit both.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root
render_shapes=$root/build/rel/tools/render_shapes
python=${PYTHON:-python3}
while [ $# -gt 0 ]; do
    case $1 in
    --out) out=$2; shift 2 ;;
    --render-shapes) render_shapes=$2; shift 2 ;;
    *) sed -n '2,7p' "$0" >&2; exit 2 ;;
    esac
done
mkdir -p "$out/assets/scenes" "$out/assets/sprites" "$out/assets/templates" "$out/game/combat"

run() { # what it writes, then the command
    local what=$1
    shift
    if ! "$@"; then
        echo "regenerate: $* failed (it writes $what)" >&2
        exit 1
    fi
}

# Every generator reads the roster from tools/catalogue/catalogue.py; its C++ side is game/combat/Catalogue.h.
run game/combat/Catalogue.h "$python" "$root/tools/catalogue/make_tables.py" --out "$out"
# The fighter, boss and weapon templates and game/combat/FightScale.h.
run "assets/templates, game/combat/FightScale.h" "$python" "$root/tools/fighter-templates/make_fighters.py" --out "$out"
run assets/scenes/MainMenu.json "$python" "$root/tools/main-menu/make_main_menu.py" "$out/assets/scenes/MainMenu.json"
run "assets/scenes/Level<N>.json" "$python" "$root/tools/levels/make_levels.py" "$out/assets/scenes"
run "assets/scenes/Multiplayer<N>.json, PlayerVsPlayer.json, EndlessModeLevel*.json" "$python" \
    "$root/tools/arenas/make_arenas.py" "$out/assets/scenes"
run assets/sprites/backdrops.json "$python" "$root/tools/backdrops/make_backdrops.py" "$out/assets/sprites/backdrops.json"
if [ -x "$render_shapes" ]; then
    run web/icons "${CMAKE:-cmake}" -DRENDER_SHAPES="$render_shapes" -DROOT="$root" -DOUT="$out/web/icons" \
        -P "$root/tools/render-shapes/MakeIcons.cmake"
else
    echo "regenerate: the icons in web/icons are left out: no render_shapes at $render_shapes (build it, or give" \
        "--render-shapes)"
fi
