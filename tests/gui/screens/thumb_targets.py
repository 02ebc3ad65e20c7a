#!/usr/bin/env python3
"""Every button of every screen is big enough for a thumb on a phone held sideways.

Usage: thumb_targets.py GAME

A phone 915x412 CSS pixels at density 2.6 is a 2379x1071 screen. Each menu screen is reached by touches at
the buttons of the game's own "ui" report (as the menu screenshots are), and the fight's screens by a run
of a level: its corner buttons, the pause panel and the result panel. Every button the report lists must
be at least 48x48 CSS pixels there.
"""

import json
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools" / "menu-shots"))
import make_menu_shots as menus  # noqa: E402

WIDTH, HEIGHT, DENSITY = 915, 412, 2.6
SIZE = "%dx%d" % (round(WIDTH * DENSITY), round(HEIGHT * DENSITY))
THUMB = 48


def css(button):
    x0, y0, x1, y1 = button["rect"]
    return (x1 - x0) * WIDTH, (y1 - y0) * HEIGHT


def level_run(game, seconds, events=(), extra=()):
    with tempfile.TemporaryDirectory() as work:
        report = Path(work) / "report.json"
        command = [str(game), "--headless", "--scene", "Level1", "--seconds", str(seconds), "--size", SIZE,
                   "--prefs-dir", str(Path(work) / "prefs"), "--report", str(report),
                   "--setting", "ads.enabled=false", *extra]
        if events:
            replay = Path(work) / "input.json"
            replay.write_text(json.dumps({"events": list(events)}))
            command += ["--input", str(replay)]
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return json.loads(report.read_text())["ui"]


def press(button, at):
    x0, y0, x1, y1 = button["rect"]
    spot = {"finger": 1, "x": (x0 + x1) / 2, "y": (y0 + y1) / 2}
    return [dict(spot, t=at, touch="down"), dict(spot, t=at + 0.05, touch="up")]


def main():
    game = Path(sys.argv[1])
    screens = {}
    for screen, (presses, offline) in menus.SCREENS.items():
        if offline:
            continue
        events = menus.touches_for(game, SIZE, presses)
        screens[screen] = menus.run(game, SIZE, events, menus.SETTLE + menus.STEP * len(presses) + 0.2, [])["ui"]
    # With a match server set, the online panel gains the friend's row: "Play a friend", the code, "Join".
    events = menus.touches_for(game, SIZE, ["Canvas/Multiplayer"])
    screens["online-friend"] = menus.run(game, SIZE, events, menus.SETTLE + menus.STEP + 0.2,
                                         ["--setting", "net.server=http://127.0.0.1:9"])["ui"]
    fight = level_run(game, 5)
    screens["fight"] = fight
    pause = [button for button in fight if button["path"].endswith("PauseButton")]
    screens["pause"] = level_run(game, 5, press(pause[0], 4.0)) if pause else []
    screens["result"] = level_run(game, 40, extra=["--autopilot", "p1"])
    failures = 0
    for screen, ui in screens.items():
        small = ["%s %.0fx%.0f" % (b["path"], *css(b)) for b in ui if min(css(b)) < THUMB]
        smallest = min((min(css(b)) for b in ui), default=0)
        ok = ui and not small
        failures += not ok
        print("%s %-14s %2d buttons, smallest side %.0f CSS px%s" %
              ("ok  " if ok else "FAIL", screen, len(ui), smallest, (": " + "; ".join(small)) if small else ""))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
