#!/usr/bin/env python3
"""Measures the campaign's difficulty curve with the bot and writes docs/difficulty-curve.md.

Every campaign level of assets/scenes/build.json is played headless by the autopilot on player 1 for a number
of seeds; the table gives per level the bot's win rate, the mean fight time of the runs and the share of all
damage that held weapons dealt (a hit counts as a weapon's when its report entry says "weapon": true).

    python3 tools/curve/measure_curve.py [--binary build/rel/app/ragdoll-brawl] [--seeds 10] [-j 3]
                                         [--levels 1-30] [--out docs/difficulty-curve.md]

Runs are deterministic per seed, so the table only changes when a level, a fighter or the rules change.
"""

import argparse
import json
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SECONDS = 90
# The figures the campaign is tuned to: the bot nearly always wins the first level and mostly loses the last.
FIRST_LEVEL_AT_LEAST = 0.9
LAST_LEVEL_AT_MOST = 0.3


def campaign_levels():
    scenes = json.loads((ROOT / "assets" / "scenes" / "build.json").read_text())["scenes"]
    return [name for name in scenes if name.startswith("Level") and name[5:].isdigit()]


def play(binary, scene, seed, folder):
    report = Path(folder) / f"{scene}-{seed}.json"
    command = [str(binary), "--headless", "--scene", scene, "--autopilot", "p1", "--seconds", str(SECONDS),
               "--seed", str(seed), "--report", str(report)]
    subprocess.run(command, cwd=ROOT, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    try:
        data = json.loads(report.read_text())
    except (OSError, ValueError):
        return {"scene": scene, "seed": seed, "ok": False}
    level = data.get("level", {})
    hits = data.get("hits", [])
    return {"scene": scene, "seed": seed, "ok": True, "won": bool(level.get("completed") and level.get("isWin")),
            "ended": bool(level.get("completed")), "time": float(level.get("time", SECONDS)),
            "damage": sum(float(hit.get("damage", 0)) for hit in hits),
            "weaponDamage": sum(float(hit.get("damage", 0)) for hit in hits if hit.get("weapon") is True)}


def summarise(scene, runs):
    played = [run for run in runs if run["ok"]]
    count = len(played) or 1
    damage = sum(run["damage"] for run in played)
    return {"scene": scene, "runs": len(played), "wins": sum(run["won"] for run in played),
            "winRate": sum(run["won"] for run in played) / count,
            "meanTime": sum(run["time"] for run in played) / count,
            "undecided": sum(not run["ended"] for run in played),
            "weaponShare": sum(run["weaponDamage"] for run in played) / damage if damage > 0 else 0.0,
            "outcomes": "".join("W" if run["won"] else ("L" if run["ended"] else "-") for run in
                                sorted(played, key=lambda run: run["seed"]))}


def table(rows, seeds):
    lines = [
        "# Difficulty curve of the campaign",
        "",
        "Written by `tools/curve/measure_curve.py`; do not edit by hand. The bot (`--autopilot p1`) plays every",
        f"campaign level for {SECONDS} s of game time with seeds 1 to {seeds}. Win rate: the share of seeds the bot",
        "won. Mean fight time: seconds from \"GO!\" to the end of the fight, over all seeds (an",
        f"undecided fight counts {SECONDS} s). Weapon share: the share of all damage dealt in the level's fights",
        "that came from held weapons. Outcomes: W won, L lost, - undecided, by seed from 1.",
        "",
        "| Level | Win rate | Mean fight time (s) | Weapon share | Outcomes |",
        "|---|---|---|---|---|",
    ]
    for row in rows:
        lines.append(f"| {row['scene']} | {round(row['winRate'] * 100)}% | {row['meanTime']:.1f} | "
                     f"{round(row['weaponShare'] * 100)}% | `{row['outcomes']}` |")
    first, last = rows[0], rows[-1]
    met = first["winRate"] >= FIRST_LEVEL_AT_LEAST and last["winRate"] <= LAST_LEVEL_AT_MOST
    lines += ["", f"Goal: at least {round(FIRST_LEVEL_AT_LEAST * 100)}% on {first['scene']}, at most "
              f"{round(LAST_LEVEL_AT_MOST * 100)}% on {last['scene']}: {'met' if met else 'NOT met'}.", ""]
    return "\n".join(lines)


def level_range(text, levels):
    if not text:
        return levels
    low, _, high = text.partition("-")
    wanted = range(int(low), int(high or low) + 1)
    return [name for name in levels if int(name[5:]) in wanted]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=str(ROOT / "build" / "rel" / "app" / "ragdoll-brawl"))
    parser.add_argument("--seeds", type=int, default=10)
    parser.add_argument("-j", "--jobs", type=int, default=3)
    parser.add_argument("--levels", default="", help="a range such as 13-30; all by default")
    parser.add_argument("--out", default=str(ROOT / "docs" / "difficulty-curve.md"),
                        help="the table to write; '-' prints it only")
    arguments = parser.parse_args()
    levels = level_range(arguments.levels, campaign_levels())
    with tempfile.TemporaryDirectory() as folder, ThreadPoolExecutor(arguments.jobs) as pool:
        jobs = [(scene, seed) for scene in levels for seed in range(1, arguments.seeds + 1)]
        runs = list(pool.map(lambda job: play(arguments.binary, job[0], job[1], folder), jobs))
    failed = [f"{run['scene']} seed {run['seed']}" for run in runs if not run["ok"]]
    rows = [summarise(scene, [run for run in runs if run["scene"] == scene]) for scene in levels]
    text = table(rows, arguments.seeds)
    if arguments.out == "-":
        print(text)
    else:
        Path(arguments.out).parent.mkdir(parents=True, exist_ok=True)
        Path(arguments.out).write_text(text)
        print(text)
    if failed:
        print("runs without a report: " + ", ".join(failed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
