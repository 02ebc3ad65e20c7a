#!/usr/bin/env bash
# Hostile and damaged inputs through the real binary: every case must end with its clear message (naming
# the file and the place) or a logged fallback, the expected exit code, the saved game kept, no crash and
# no hang. Prints one line per case; usage: BadInputs.sh GAME WORK_FOLDER
set -uo pipefail
game=$1
work=$2
assets_src=$(cd "$(dirname "$0")/../../assets" && pwd)
rm -rf "$work"
mkdir -p "$work"
failures=0
cases=0

# A private copy of the assets for a case, to be damaged.
fresh_assets() {
    rm -rf "$work/assets"
    cp -r "$assets_src" "$work/assets"
}

fresh_prefs() {
    rm -rf "$work/prefs"
    mkdir -p "$work/prefs"
}

# The saved game as an export shows it, to compare before and after.
saved_state() {
    "$game" --assets "$assets_src" --prefs-dir "$work/prefs" --save-export "$work/state.json" >/dev/null 2>&1
    cat "$work/state.json" 2>/dev/null
}

# expect NAME CODE MESSAGE -- ARGS...: runs the game, checks the exit code and that stderr holds MESSAGE.
expect() {
    local name=$1 code=$2 message=$3
    shift 4
    cases=$((cases + 1))
    local started=$SECONDS
    timeout 120 "$game" "$@" >"$work/out.txt" 2>"$work/err.txt"
    local result=$?
    local verdict=ok
    if [ $result -eq 124 ]; then
        verdict="HANG"
    elif [ $result -ge 128 ] || grep -aq "AddressSanitizer\|runtime error:" "$work/err.txt"; then
        verdict="CRASH ($result)"
    elif [ "$code" = nonzero ] && [ $result -eq 0 ]; then
        verdict="exit 0, expected an error"
    elif [ "$code" != nonzero ] && [ $result -ne "$code" ]; then
        verdict="exit $result, expected $code"
    elif [ -n "$message" ] && ! grep -aqF -- "$message" "$work/err.txt"; then
        verdict="no \"$message\" in: $(head -c 300 "$work/err.txt")"
    fi
    if [ "$verdict" != ok ]; then
        failures=$((failures + 1))
    fi
    printf '%-44s exit %-3s %3ss  %s | %s\n' "$name" "$result" $((SECONDS - started)) "$verdict" \
        "$(grep -aF -- "$message" "$work/err.txt" | head -1 | cut -c1-150)"
}

# kept NAME BEFORE: the saved game is what it was.
kept() {
    cases=$((cases + 1))
    if [ "$(saved_state)" != "$2" ]; then
        failures=$((failures + 1))
        printf '%-44s the saved game changed\n' "$1"
    fi
}

headless=(--headless --assets "$work/assets" --prefs-dir "$work/prefs")

scene_with() {
    # A one-object scene in place of PhysicsDemo: a floor and one body whose parts are given.
    cat >"$work/assets/scenes/PhysicsDemo.json" <<SCENE
{ "objects": [
  { "name": "Floor", "position": [0, -4], "components": [ { "type": "BoxCollider", "size": [20, 1] } ] },
  { "name": "Body", "position": [0, 2], "components": [ $1 ] } ] }
SCENE
}

# --- numbers in data: out of range, not finite, beyond a double, nested without end
for row in \
    'collider size 1e30|{ "type": "RigidBody" }, { "type": "BoxCollider", "size": [1e30, 1] }|/objects/1/components/1/size: expected a number from 0.001 to 1000' \
    'negative collider size|{ "type": "RigidBody" }, { "type": "BoxCollider", "size": [-1, 1] }|/objects/1/components/1/size: expected a number from 0.001' \
    'negative circle radius|{ "type": "RigidBody" }, { "type": "CircleCollider", "radius": -2 }|/objects/1/components/1/radius: expected a number from 0.001' \
    'mass -5|{ "type": "RigidBody", "mass": -5 }, { "type": "CircleCollider" }|/objects/1/components/0/mass: expected a number from 0 to 10000' \
    'gravity scale 1e39 (beyond a float)|{ "type": "RigidBody", "gravityScale": 1e39 }|/objects/1/components/0/gravityScale: expected a finite number' \
    'body type 7|{ "type": "RigidBody", "bodyType": 7 }|/objects/1/components/0/bodyType: expected a number from 0 to 2' \
    'collision bits beyond an int|{ "type": "CircleCollider", "maskBits": 99999999999 }|/objects/1/components/0/maskBits: expected an integer from' \
    'colour channel 7|{ "type": "CircleCollider" }, { "type": "LineRenderer", "startColor": [7, 0, 0] }|/objects/1/components/1/startColor/0: expected a colour channel from 0 to 1'; do
    IFS='|' read -r name components message <<<"$row"
    fresh_assets
    fresh_prefs
    scene_with "$components"
    expect "scene: $name" 0 "scenes/PhysicsDemo.json: $message" -- "${headless[@]}" --scene PhysicsDemo --seconds 2
done

scene_with '{ "type": "RigidBody", "mass": 1e400 }'
expect "scene: number 1e400" 1 "scenes/PhysicsDemo.json: /objects/1/components/0/mass: number out of range (1e400)" -- \
    "${headless[@]}" --scene PhysicsDemo --seconds 1

fresh_assets
fresh_prefs
{
    printf '{ "objects": '
    head -c 200000 /dev/zero | tr '\0' '['
} >"$work/assets/scenes/PhysicsDemo.json"
expect "scene nested 200000 deep" nonzero "scenes/PhysicsDemo.json: /objects/0/0/0" -- \
    "${headless[@]}" --scene PhysicsDemo --seconds 1

fresh_assets
sed -i 's/"save.iv": "RagdollBrawlIV16"/"save.iv": 1e400/' "$work/assets/settings.json"
expect "settings 1e400" 0 "settings.json: /save.iv: number out of range (1e400)" -- \
    "${headless[@]}" --scene PhysicsDemo --seconds 1

fresh_assets
sed -i 's/"mass": 0.2/"mass": 1e400/' "$work/assets/templates/"*.json
expect "templates 1e400" 0 ": number out of range (1e400)" -- "${headless[@]}" --scene Level1 --seconds 2

fresh_assets
sed -i 's/"duration": 0.1/"duration": 1e400/' "$work/assets/particles/Blood.json"
expect "particles 1e400, loaded mid-fight" 0 "particles/Blood.json: /duration: number out of range (1e400)" -- \
    "${headless[@]}" --scene Level1 --autopilot p1 --seconds 40 --report "$work/report.json"

fresh_assets
sed -i '0,/[0-9]\.[0-9]/s//1e400/' "$work/assets/sprites/shapes.json"
expect "sprites 1e400" 0 "sprites/shapes.json" -- "${headless[@]}" --scene EngineDemo --frames 3 \
    --screenshot "$work/shot.png"

fresh_assets
sed -i '0,/"t": [0-9.]*/s//"t": 1e400/' "$work/assets/replays/EngineDemoPush.json"
expect "replay 1e400" 2 "replays/EngineDemoPush.json: /events/0/t: number out of range (1e400)" -- \
    "${headless[@]}" --scene EngineDemo --input "$work/assets/replays/EngineDemoPush.json" --seconds 1

fresh_assets
clip=$(ls "$work/assets/audio/clips/"*.json | head -1)
sed -i '0,/[0-9]\.[0-9]*/s//1e400/' "$clip"
expect "sound clip 1e400" 0 "$(basename "$clip"): /" -- "${headless[@]}" --scene Level1 --seconds 1

fresh_assets
{
    printf '<Data>'
    for _ in $(seq 1 1000); do printf '<g><g><g><g><g><g><g><g><g><g>'; done
    printf '<EN Key="Level" Word="Deep"/>'
} >"$work/assets/locale/Localization.xml"
expect "localisation 10000 deep, unclosed" 0 "locale/Localization.xml: " -- "${headless[@]}" \
    --scene EndlessModeLevelSolo --seconds 1
{
    printf '<Data>'
    for _ in $(seq 1 100000); do printf '<g><g><g><g><g><g><g><g><g><g>'; done
    for _ in $(seq 1 100000); do printf '</g></g></g></g></g></g></g></g></g></g>'; done
    printf '</Data>'
} >"$work/assets/locale/Localization.xml"
expect "localisation 1M deep" 0 "locale/Localization.xml: elements nested deeper than 64 levels are not read" -- \
    "${headless[@]}" --scene EndlessModeLevelSolo --seconds 1

fresh_assets
printf '{ "scenes": [] }' >"$work/assets/scenes/build.json"
expect "empty build list" 1 "scenes/build.json: /scenes: names no scene" -- "${headless[@]}" --seconds 1

fresh_assets
printf '{ "events": [] }' >"$work/empty.json"
expect "replay with no events" 2 "no event to play" -- "${headless[@]}" --scene EngineDemo --input "$work/empty.json"

# --- flags
for row in \
    '--seconds|1e12|--seconds expects a number from 0 to 86400' \
    '--seconds|1e8|--seconds expects a number from 0 to 86400' \
    '--seconds|nan|--seconds expects a number from 0 to 86400, not "nan"' \
    '--seconds|inf|--seconds expects a number from 0 to 86400, not "inf"' \
    '--seconds|-1|--seconds expects a number from 0' \
    '--fps|nan|--fps expects a number from 1 to 1000, not "nan"' \
    '--fps|-inf|--fps expects a number from 1 to 1000' \
    '--fps|0|--fps expects a number from 1 to 1000' \
    '--frames|-1|--frames expects a whole number from 0' \
    '--frames|1e8|--frames expects a whole number from 0 to 100000000, not "1e8"' \
    '--seed|-1|--seed expects a whole number from 0 to 4294967295' \
    '--seed|99999999999|--seed expects a whole number' \
    '--size|64x8000000|--size expects a whole number from 64 to 8192' \
    '--size|nanxnan|--size expects a whole number from 64 to 8192' \
    '--save-restore-aside|0|--save-restore-aside expects a whole number from 1' \
    '--save-restore-aside|nan|--save-restore-aside expects a whole number from 1'; do
    IFS='|' read -r flag value message <<<"$row"
    expect "flag $flag $value" 2 "$message" -- --headless --prefs-dir "$work/prefs" "$flag" "$value"
done
# An empty value never means "not given" (--prefs-dir "" would reach the player's own saves); a single-value
# flag given twice is refused rather than keeping the last.
for flag in --prefs-dir --save-export --save-import --report --assets --scene --input --screenshot; do
    expect "flag $flag \"\"" 2 "$flag expects a value, not an empty one" -- --headless --seconds 1 "$flag" ""
done
expect "flag --scene twice" 2 "--scene is given more than once" -- --headless --prefs-dir "$work/prefs" \
    --scene Level1 --scene Level2 --seconds 1
expect "flag --prefs-dir twice" 2 "--prefs-dir is given more than once" -- --headless --prefs-dir "$work/prefs" \
    --prefs-dir "$work/other" --seconds 1
for row in 'p1Hero=99999999999|--set: /p1Hero: expected an integer from' 'p1Hero=-4|--set: /p1Hero: expected a number from 0 to 99' \
    'backgroundStyle=1e400|--set: /backgroundStyle: expected a number' 'healBoosters=nan|--set: /healBoosters: expected a number'; do
    IFS='|' read -r assignment message <<<"$row"
    expect "flag --set $assignment" 2 "$message" -- --headless --prefs-dir "$work/prefs" --set "$assignment" --seconds 1
done

# --- reports: bytes that are not UTF-8 and values of any size reach the log, never break the report
fresh_prefs
printf '{"GameData": "\xff\xfe broken \xc3", "Saved": "True"}' >"$work/prefs/prefs.json"
expect "prefs with bytes not UTF-8" 0 "prefs.json is unreadable" -- --headless --assets "$assets_src" \
    --prefs-dir "$work/prefs" --seconds 1 --report "$work/report.json"
cases=$((cases + 1))
if ! grep -q '"hash"' "$work/report.json"; then
    failures=$((failures + 1))
    echo "the report of the run with a damaged preference file is empty"
fi
fresh_prefs
{
    printf '{"Saved": "True", "GameData": "'
    head -c 30000000 /dev/zero | tr '\0' 'A'
    printf '", "'
    head -c 1000000 /dev/zero | tr '\0' 'k'
    printf '": 5}'
} >"$work/prefs/prefs.json"
expect "prefs of 31 MB junk" 0 "larger than the 4 MB a preference file may hold" -- --headless --assets "$assets_src" \
    --prefs-dir "$work/prefs" --seconds 1 --report "$work/report.json"
cases=$((cases + 1))
if [ "$(stat -c %s "$work/report.json")" -gt 100000 ]; then
    failures=$((failures + 1))
    echo "the report quotes the junk: $(stat -c %s "$work/report.json") bytes"
fi

# --- saves
fresh_prefs
saved_state >/dev/null
before=$(saved_state)
for row in \
    'negative boosters|{"healBoosters": -1}|"healBoosters" must be a whole number from 0 to 9999' \
    'INT_MIN boosters|{"weaponBoosters": -2147483648}|"weaponBoosters" must be a whole number from 0' \
    'style 99|{"backgroundStyle": 99}|"backgroundStyle" must be a whole number from 0 to 2' \
    'negative level|{"curSoloLevel": -1}|"curSoloLevel" must be a whole number' \
    'boosters 1e400|{"powerBoosters": 1e400}|/powerBoosters: number out of range (1e400)' \
    'unknown field|{"gold": 100}|/gold: not a field of the saved game' \
    'empty record|{}|the record holds no field of the saved game' \
    'not JSON|{"Levels": [|not valid JSON' \
    'levels not a list|{"Levels": 3}|"Levels" must be a list'; do
    IFS='|' read -r name record message <<<"$row"
    printf '%s' "$record" >"$work/import.json"
    expect "import: $name" 1 "$message" -- --assets "$assets_src" --prefs-dir "$work/prefs" --save-import "$work/import.json"
    kept "import: $name (kept)" "$before"
done
printf '{"healBoosters": 1}' >"$work/import.json"
expect "import of a new game's record" 0 "Saved game restored from" -- --assets "$assets_src" \
    --prefs-dir "$work/prefs" --save-import "$work/import.json"
expect "import: changes nothing" 0 "nothing changed" -- --assets "$assets_src" --prefs-dir "$work/prefs" \
    --save-import "$work/import.json"
before=$(saved_state)

printf '{"healBoosters": 6}' >"$work/import.json"
(flock "$work/prefs/prefs.json.lock" sleep 3) &
sleep 0.5
expect "import while another game saves" 1 "another game is saving into" -- --assets "$assets_src" \
    --prefs-dir "$work/prefs" --save-import "$work/import.json"
wait
kept "import while another game saves (kept)" "$before"

fresh_assets
printf '{ "save.pass": ' >"$work/assets/settings.json"
expect "import with broken settings" 1 "was not imported" -- --assets "$work/assets" --prefs-dir "$work/prefs" \
    --save-import "$work/import.json"
kept "import with broken settings (kept)" "$before"

expect "import" 0 "Saved game restored from" -- --assets "$assets_src" --prefs-dir "$work/prefs" \
    --save-import "$work/import.json"
imported=$(saved_state)

# Damage the slot: the backup (the state before the import) is the fallback.
sed -i 's/"GameData": "[^"]*"/"GameData": "damaged!"/' "$work/prefs/prefs.json"
cp "$work/prefs/prefs.json" "$work/damaged.json"
expect "export of a damaged slot with a backup" 0 "restored from the copy made before the last save" -- \
    --assets "$assets_src" --prefs-dir "$work/prefs" --save-export "$work/export.json"
cases=$((cases + 1))
if ! cmp -s "$work/prefs/prefs.json" "$work/damaged.json"; then
    failures=$((failures + 1))
    echo "an export wrote the preference file"
fi
cp "$work/prefs/prefs.json" "$work/prefs/prefs.json.bak"
expect "export of a damaged slot, no backup" 1 "nothing was exported" -- --assets "$assets_src" \
    --prefs-dir "$work/prefs" --save-export "$work/export.json"
cases=$((cases + 1))
if ! cmp -s "$work/prefs/prefs.json" "$work/damaged.json"; then
    failures=$((failures + 1))
    echo "an export of a damaged slot wrote the preference file"
fi

# A wrong initialisation vector shipped, then corrected: the progress set aside comes back.
fresh_prefs
printf '{"healBoosters": 8}' >"$work/import.json"
"$game" --assets "$assets_src" --prefs-dir "$work/prefs" --save-import "$work/import.json" >/dev/null 2>&1
fresh_assets
sed -i 's/RagdollBrawlIV16/WrongIVWrongIV16/' "$work/assets/settings.json"
expect "wrong IV: progress set aside" 0 "it was kept under \"GameData.unreadable.1\"" -- "${headless[@]}" \
    --seconds 1
printf '{"healBoosters": 2}' >"$work/import.json"
expect "wrong IV: the new game plays on and saves" 0 "Saved game restored from" -- --assets "$work/assets" \
    --prefs-dir "$work/prefs" --save-import "$work/import.json"
expect "IV corrected: set-aside slot restored" 0 "set aside as 1 can be read with the current settings" -- \
    --headless --assets "$assets_src" --prefs-dir "$work/prefs" --seconds 1
cases=$((cases + 1))
if ! saved_state | grep -q '"healBoosters": 8'; then
    failures=$((failures + 1))
    echo "the progress set aside under a wrong IV did not come back"
fi
expect "restore-aside of a slot not there" 1 "no saved game is set aside as 7" -- --assets "$assets_src" \
    --prefs-dir "$work/prefs" --save-restore-aside 7
expect "restore-aside under settings it fails" 1 "cannot be read with the current settings" -- \
    --assets "$assets_src" --prefs-dir "$work/prefs" --save-restore-aside 2
expect "restore-aside under its own settings" 0 "The saved game set aside as 2 was restored" -- \
    --assets "$work/assets" --prefs-dir "$work/prefs" --save-restore-aside 2


# --- files that are no plain file, or too large: refused before a byte is read, naming the file and the limit
fresh_prefs
mkfifo "$work/prefs/prefs.json"
expect "prefs.json a FIFO" 0 "prefs.json is unreadable: not a regular file (a FIFO)" -- --headless \
    --assets "$assets_src" --prefs-dir "$work/prefs" --seconds 1
fresh_prefs
mkfifo "$work/prefs/prefs.json"
expect "prefs.json a FIFO, export" 0 "prefs.json is unreadable: not a regular file (a FIFO)" -- \
    --assets "$assets_src" --prefs-dir "$work/prefs" --save-export "$work/export.json"
fresh_prefs
ln -s /dev/zero "$work/prefs/prefs.json"
expect "prefs.json linked to /dev/zero" 0 "prefs.json is unreadable: not a regular file (a device)" -- --headless \
    --assets "$assets_src" --prefs-dir "$work/prefs" --seconds 1
fresh_assets
rm "$work/assets/locale/Localization.xml"
mkfifo "$work/assets/locale/Localization.xml"
expect "localisation file a FIFO" 0 "locale/Localization.xml: not a regular file (a FIFO)" -- "${headless[@]}" \
    --scene EndlessModeLevelSolo --seconds 1
expect "--input /dev/zero" 2 "/dev/zero: /: not a regular file (a device)" -- --headless --assets "$assets_src" \
    --prefs-dir "$work/prefs" --scene EngineDemo --input /dev/zero --seconds 1
expect "--save-import /dev/zero" 1 "Cannot read /dev/zero: not a regular file (a device)" -- \
    --assets "$assets_src" --prefs-dir "$work/prefs" --save-import /dev/zero
mkfifo "$work/fifo.json"
expect "--save-import a FIFO" 1 "not a regular file (a FIFO)" -- --assets "$assets_src" --prefs-dir "$work/prefs" \
    --save-import "$work/fifo.json"
python3 -c 'import json, sys; json.dump({"events": [{"t": 1.0, "key": "d", "pad": "x" * 2000}] * 2100}, sys.stdout)' \
    >"$work/long-replay.json"
expect "replay of 4.2 MB" 2 "larger than the 4 MB a replay may hold" -- --headless --assets "$assets_src" \
    --prefs-dir "$work/prefs" --scene EngineDemo --input "$work/long-replay.json" --seconds 1

# --- a win while another game keeps taking the save lock: retried until written; a lock never let go is
# said plainly at exit, and the run fails
win=(--headless --assets "$assets_src" --prefs-dir "$work/prefs" --scene Level1 --autopilot p1 --seconds 30)
level2_unlocked() {
    saved_state | python3 -c 'import json, sys; sys.exit(0 if not json.load(sys.stdin)["Levels"][1]["locked"] else 1)'
}
fresh_prefs
printf '{"healBoosters": 7}' >"$work/import.json"
"$game" --assets "$assets_src" --prefs-dir "$work/prefs" --save-import "$work/import.json" >/dev/null 2>&1
rm -f "$work/stop"
(while [ ! -e "$work/stop" ]; do flock "$work/prefs/prefs.json.lock" sleep 0.15; done) &
holder=$!
sleep 0.3
expect "win while the lock is taken 150 ms at a time" 0 "" -- "${win[@]}" --report "$work/report.json"
touch "$work/stop"
wait $holder
cases=$((cases + 1))
if ! grep -q '"isWin": true' "$work/report.json" || ! level2_unlocked; then
    failures=$((failures + 1))
    echo "the win under a busy lock was lost: the second level is still locked"
fi
fresh_prefs
"$game" --assets "$assets_src" --prefs-dir "$work/prefs" --save-import "$work/import.json" >/dev/null 2>&1
flock "$work/prefs/prefs.json.lock" sleep 15 &
holder=$!
sleep 0.3
expect "win while the lock is held throughout" 1 "Progress was not saved: another game is saving into" -- \
    "${win[@]}" --report "$work/report.json"
kill $holder 2>/dev/null
wait $holder 2>/dev/null
cases=$((cases + 1))
if ! grep -q "Progress was not saved" "$work/report.json"; then
    failures=$((failures + 1))
    echo "the report's log does not say the progress was lost"
fi

# --- a linked save slot: written where the link points, the link kept
fresh_prefs
mkdir -p "$work/synced"
rm -f "$work/synced/slot.json" "$work/synced/slot.json.bak"
ln -s "$work/synced/slot.json" "$work/prefs/prefs.json"
expect "linked slot, dangling" 0 "which does not exist; the next save writes it there" -- --headless \
    --assets "$assets_src" --prefs-dir "$work/prefs" --seconds 1
printf '{"healBoosters": 3}' >"$work/import.json"
expect "linked slot, import" 0 "Saved game restored from" -- --assets "$assets_src" --prefs-dir "$work/prefs" \
    --save-import "$work/import.json"
cases=$((cases + 1))
if [ ! -L "$work/prefs/prefs.json" ] || ! saved_state | grep -q '"healBoosters": 3' ||
    ! grep -q GameData "$work/synced/slot.json.bak"; then
    failures=$((failures + 1))
    echo "the linked slot was replaced, or its file not written"
fi

# --- a folder where the backup goes: moved aside, the save goes on
fresh_prefs
saved_state >/dev/null
"$game" --assets "$assets_src" --prefs-dir "$work/prefs" --save-import "$work/import.json" >/dev/null 2>&1
rm -f "$work/prefs/prefs.json.bak"
mkdir "$work/prefs/prefs.json.bak"
printf '{"healBoosters": 4}' >"$work/import.json"
expect "backup name taken by a folder" 0 "prefs.json.bak is not a file" -- --assets "$assets_src" \
    --prefs-dir "$work/prefs" --save-import "$work/import.json"
cases=$((cases + 1))
if ! saved_state | grep -q '"healBoosters": 4'; then
    failures=$((failures + 1))
    echo "a folder named prefs.json.bak blocked the save"
fi

# --- writes to a full disk: each fails naming the file, analytics warns once and the game goes on
if [ "$(id -u)" = 0 ] && mkdir -p "$work/full" && mount -t tmpfs -o size=256k tmpfs "$work/full" 2>/dev/null; then
    fill_disk() { dd if=/dev/zero of="$work/full/filler" bs=4k >/dev/null 2>&1; }
    fill_disk
    expect "screenshot on a full disk" nonzero "Cannot write the screenshot $work/full/shot.png" -- --headless \
        --assets "$assets_src" --prefs-dir "$work/prefs" --scene EngineDemo --frames 3 --screenshot "$work/full/shot.png"
    expect "report on a full disk" 1 "Cannot write the report to $work/full/report.json" -- --headless \
        --assets "$assets_src" --prefs-dir "$work/prefs" --seconds 1 --report "$work/full/report.json"
    expect "export on a full disk" 1 "Cannot write the saved game to $work/full/export.json" -- \
        --assets "$assets_src" --prefs-dir "$work/prefs" --save-export "$work/full/export.json"
    cases=$((cases + 1))
    if [ -n "$(find "$work/full" -name 'shot.png' -o -name 'report.json' -o -name 'export.json')" ]; then
        failures=$((failures + 1))
        echo "a failed write left a short file behind"
    fi
    rm -f "$work/full/filler"
    mkdir -p "$work/full/prefs"
    fill_disk
    # A first launch saves the new game at once; the menu's analytics logs the start and end of play.
    expect "saves and analytics on a full disk" 1 "Progress was not saved" -- --headless --assets "$assets_src" \
        --prefs-dir "$work/full/prefs" --scene MainMenu --seconds 2 --report "$work/report.json"
    cases=$((cases + 1))
    warnings=$(grep -c "Analytics: cannot write" "$work/err.txt")
    if [ "$warnings" != 1 ]; then
        failures=$((failures + 1))
        echo "analytics on a full disk warned $warnings times, expected once"
    fi
    umount "$work/full"
else
    echo "full-disk cases skipped: mounting a small tmpfs needs root"
fi

echo "$cases checks, $failures failed"
[ "$failures" -eq 0 ]
