#!/usr/bin/env python3
"""Screenshots of every menu screen, in both languages, all three styles and the two reference sizes.

Usage: python3 tools/menu-shots/make_menu_shots.py [--one-look] [GAME] [FOLDER] [SCREEN...]
  --one-look  English and the dark style only: that every screen is reached, quickly
  GAME    the built game (default build/rel/app/ragdoll-brawl)
  FOLDER  where the pictures go (default build/menu-shots)
  SCREEN  only these screens (default all; see SCREENS below)

Each screen is reached as a player reaches it: the game runs headless from the main menu and is pressed at
the buttons of its own "ui" report, one touch after another, so the shots follow the layout wherever it
moves. The no-connection screen runs without a network (unshare -rn); where that is not allowed it is left
out and said so. Every run has its own preference folder, so the player's save is never touched. Screens are
toured side by side, RB_SHOT_JOBS at once (default: up to 4).
"""

import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
FPS = 50
# Seconds before the first touch (the menu's first frames) and between touches.
SETTLE = 0.5
STEP = 0.4
SIZES = ["1280x720", "2340x1080"]
LANGUAGES = {"en": "en_GB.UTF-8", "ru": "ru_RU.UTF-8"}
STYLES = {0: "dark", 1: "white", 2: "colour"}

# Screen name: the buttons pressed from the bare menu, and whether the network is cut.
SCREENS = {
    "main": ([], False),
    "one-player": (["Canvas/OnePlayer"], False),
    "two-players": (["Canvas/TwoPlayers"], False),
    "selector-solo": (["Canvas/OnePlayer", "Canvas/OnePlayerPanel/Frame/Endless"], False),
    "selector-duo": (["Canvas/TwoPlayers", "Canvas/TwoPlayersPanel/Frame/PvP"], False),
    "online": (["Canvas/Multiplayer"], False),
    "online-wait": (["Canvas/Multiplayer", "Canvas/SelectorOnline/Start"], False),
    "online-no-connection": (["Canvas/Multiplayer", "Canvas/SelectorOnline/Start"], True),
    "levels-one": (["Canvas/OnePlayer", "Canvas/OnePlayerPanel/Frame/SelectLevel"], False),
    "levels-two": (["Canvas/TwoPlayers", "Canvas/TwoPlayersPanel/Frame/SelectLevel"], False),
    "settings": (["Canvas/Settings"], False),
    "settings-screen": (["Canvas/Settings", "Canvas/SettingsPanel/Frame/ScreenTab"], False),
    "style": (["Canvas/Style"], False),
    "exit": (["Canvas/Exit"], False),
}


def can_cut_network():
    return shutil.which("unshare") and subprocess.run(["unshare", "-rn", "true"]).returncode == 0


def run(game, size, events, seconds, extra, offline=False, lang="en", style=0):
    with tempfile.TemporaryDirectory() as work:
        report = Path(work) / "report.json"
        command = [str(game), "--headless", "--scene", "MainMenu", "--seed", "7", "--fps", str(FPS),
                   "--frames", str(int(seconds * FPS)), "--size", size, "--prefs-dir", str(Path(work) / "prefs"),
                   "--report", str(report),
                   "--set", "backgroundStyle=%d" % style, "--set", "p1nick=Alex",
                   "--setting", "ads.enabled=false"] + extra
        if events:
            replay = Path(work) / "input.json"
            replay.write_text(json.dumps({"events": events}))
            command += ["--input", str(replay)]
        if offline:
            command = ["unshare", "-rn"] + command
        env = dict(os.environ, LANG=LANGUAGES[lang], LC_ALL=LANGUAGES[lang], LANGUAGE=lang)
        subprocess.run(command, env=env, check=True, stdout=subprocess.DEVNULL)
        return json.loads(report.read_text())


def touches_for(game, size, presses):
    """The touch events that press the buttons in turn, found in the report after the touches before."""
    events = []
    for i, path in enumerate(presses):
        at = SETTLE + STEP * i
        ui = run(game, size, events, at, [])["ui"]
        found = [b for b in ui if b["path"] == path]
        if not found:
            raise SystemExit("%s: %s cannot be pressed after %s" % (size, path, presses[:i]))
        x0, y0, x1, y1 = found[0]["rect"]
        spot = {"finger": 1, "x": (x0 + x1) / 2, "y": (y0 + y1) / 2}
        events += [dict(spot, t=at, touch="down"), dict(spot, t=at + 0.05, touch="up")]
    return events


def main():
    arguments = sys.argv[1:]
    languages, styles = LANGUAGES, STYLES
    if arguments[:1] == ["--one-look"]:
        arguments = arguments[1:]
        languages, styles = {"en": LANGUAGES["en"]}, {0: STYLES[0]}
    game = Path(arguments[0]) if arguments else ROOT / "build/rel/app/ragdoll-brawl"
    folder = Path(arguments[1]) if len(arguments) > 1 else ROOT / "build/menu-shots"
    only = set(arguments[2:])
    folder.mkdir(parents=True, exist_ok=True)
    offline_ok = can_cut_network()
    tours = []
    for size in SIZES:
        for screen, (presses, offline) in SCREENS.items():
            if only and screen not in only:
                continue
            if offline and not offline_ok:
                print("left out %s: the network cannot be cut here" % screen)
                continue
            tours.append((size, screen, presses, offline))

    def shoot(tour):
        size, screen, presses, offline = tour
        events = touches_for(game, size, presses)
        seconds = SETTLE + STEP * len(presses) + 0.2
        for lang in languages:
            for style, style_name in styles.items():
                shot = folder / ("%s-%s-%s-%s.png" % (screen, lang, style_name, size))
                run(game, size, events, seconds, ["--screenshot", str(shot)], offline, lang, style)
        return len(languages) * len(styles)

    # Every run is a game of its own, so the screens are toured side by side (RB_SHOT_JOBS at once).
    jobs = int(os.environ.get("RB_SHOT_JOBS", min(4, os.cpu_count() or 1)))
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        made = sum(pool.map(shoot, tours))
    print("%d screenshots in %s" % (made, folder))


if __name__ == "__main__":
    main()
