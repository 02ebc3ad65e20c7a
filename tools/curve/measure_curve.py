#!/usr/bin/env python3
"""Measures the campaign's difficulty curve with the bot and with scripted novices; writes docs/difficulty-curve.md.

Every campaign level of assets/scenes/build.json is played headless on player 1 for a number of seeds, by the
autopilot and by each kind of scripted first-time player (`--novice`): idle, keys "hold toward the enemy, pump
up every 0.6 s", keys "hold toward the enemy, hold up", touch "joystick held toward the enemy, pumped up", and
the novice bot (the autopilot 0.25 s late with an unsteady stick). The first table gives per level the bot's
win rate, the mean fight time of the runs and the share of all damage that held weapons dealt (a hit counts as
a weapon's when its report entry says "weapon": true); the second the win rate of every kind of player.

    python3 tools/curve/measure_curve.py [--binary build/rel/app/ragdoll-brawl] [--seeds 10] [-j 6]
                                         [--levels 1-30] [--players bot,idle,...] [--out docs/difficulty-curve.md]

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
# A first level that teaches: standing still loses it, steering toward the enemy and pumping up wins it, and a
# person of the novice bot's skill wins the first two and meets no wall on the way.
IDLE_FIRST_AT_MOST = 0.1
KEYS_FIRST_AT_LEAST = 0.6
NOVICE_FIRST_AT_LEAST = 0.9
NOVICE_SECOND_AT_LEAST = 0.7
NOVICE_DROP_AT_MOST = 0.25

# Who plays, in the order of the second table's columns: the name in the table and the run's arguments.
PLAYERS = {
    "bot": ("Bot", ["--autopilot", "p1"]),
    "novice-bot": ("Novice bot", ["--novice", "bot"]),
    "idle": ("Idle", ["--novice", "idle"]),
    "keys-pump": ("Keys, pump up", ["--novice", "keys-pump"]),
    "keys-hold": ("Keys, hold up", ["--novice", "keys-hold"]),
    "touch-pump": ("Joystick, pump up", ["--novice", "touch-pump"]),
}


def campaign_levels():
    scenes = json.loads((ROOT / "assets" / "scenes" / "build.json").read_text())["scenes"]
    return [name for name in scenes if name.startswith("Level") and name[5:].isdigit()]


def play(binary, player, scene, seed, folder):
    report = Path(folder) / f"{player}-{scene}-{seed}.json"
    command = [str(binary), "--headless", "--scene", scene, *PLAYERS[player][1], "--seconds", str(SECONDS),
               "--seed", str(seed), "--report", str(report)]
    subprocess.run(command, cwd=ROOT, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    try:
        data = json.loads(report.read_text())
    except (OSError, ValueError):
        return {"player": player, "scene": scene, "seed": seed, "ok": False}
    level = data.get("level", {})
    hits = data.get("hits", [])
    return {"player": player, "scene": scene, "seed": seed, "ok": True, "won": bool(level.get("completed") and level.get("isWin")),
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


def goals(rows, players):
    """Each goal of the table as (what it asks, whether it is met); only those whose player was measured."""
    results = []
    bot = rows.get("bot")
    if bot:
        results.append((f"the bot at least {round(FIRST_LEVEL_AT_LEAST * 100)}% on {bot[0]['scene']} and at most "
                        f"{round(LAST_LEVEL_AT_MOST * 100)}% on {bot[-1]['scene']}",
                        bot[0]["winRate"] >= FIRST_LEVEL_AT_LEAST and bot[-1]["winRate"] <= LAST_LEVEL_AT_MOST))
    first = lambda player: rows[player][0]
    if "idle" in rows and first("idle")["scene"] == "Level1":
        results.append((f"idle at most {round(IDLE_FIRST_AT_MOST * 100)}% on Level1",
                        first("idle")["winRate"] <= IDLE_FIRST_AT_MOST))
    for player in ("keys-pump", "keys-hold"):
        if player in rows and first(player)["scene"] == "Level1":
            results.append((f"{PLAYERS[player][0].lower()} at least {round(KEYS_FIRST_AT_LEAST * 100)}% on Level1",
                            first(player)["winRate"] >= KEYS_FIRST_AT_LEAST))
    novice = rows.get("novice-bot")
    if novice and novice[0]["scene"] == "Level1":
        second = novice[1]["winRate"] if len(novice) > 1 else 1.0
        drop = max((before["winRate"] - after["winRate"] for before, after in zip(novice, novice[1:])),
                   default=0.0)
        results.append((f"the novice bot at least {round(NOVICE_FIRST_AT_LEAST * 100)}% on Level1 and "
                        f"{round(NOVICE_SECOND_AT_LEAST * 100)}% on Level2, never more than "
                        f"{round(NOVICE_DROP_AT_MOST * 100)} points less than on the level before",
                        novice[0]["winRate"] >= NOVICE_FIRST_AT_LEAST and second >= NOVICE_SECOND_AT_LEAST and
                        drop <= NOVICE_DROP_AT_MOST + 1e-9))
    return results


def table(rows, players, seeds):
    lines = [
        "# Difficulty curve of the campaign",
        "",
        "Written by `tools/curve/measure_curve.py`; do not edit by hand. Every campaign level is played for",
        f"{SECONDS} s of game time with seeds 1 to {seeds}. Win rate: the share of seeds won.",
    ]
    if "bot" in rows:
        lines += [
            "",
            "## The bot",
            "",
            "The bot (`--autopilot p1`). Mean fight time: seconds from \"GO!\" to the end of the fight, over all",
            f"seeds (an undecided fight counts {SECONDS} s). Weapon share: the share of all damage dealt in the",
            "level's fights that came from held weapons. Outcomes: W won, L lost, - undecided, by seed from 1.",
            "",
            "| Level | Win rate | Mean fight time (s) | Weapon share | Outcomes |",
            "|---|---|---|---|---|",
        ]
        for row in rows["bot"]:
            lines.append(f"| {row['scene']} | {round(row['winRate'] * 100)}% | {row['meanTime']:.1f} | "
                         f"{round(row['weaponShare'] * 100)}% | `{row['outcomes']}` |")
    novices = [player for player in players if player != "bot"]
    if novices:
        lines += [
            "",
            "## First-time players",
            "",
            "Win rates of scripted novices (`--novice KIND`): idle (no input), keys holding toward the nearest",
            "enemy and pumping up (half of every 0.6 s, give or take) or holding up, the on-screen joystick held",
            "toward the enemy and pushed up and back level every 0.3 s, and the novice bot (the autopilot acting",
            "0.25 s late with a stick that strays by up to 0.3).",
            "",
            "| Level | " + " | ".join(PLAYERS[player][0] for player in novices) + " |",
            "|---|" + "---|" * len(novices),
        ]
        for index, row in enumerate(rows[novices[0]]):
            lines.append(f"| {row['scene']} | " +
                         " | ".join(f"{round(rows[player][index]['winRate'] * 100)}%" for player in novices) +
                         " |")
    lines += ["", "Goals:", ""]
    lines += [f"- {text}: {'met' if met else 'NOT met'}." for text, met in goals(rows, players)]
    lines.append("")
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
    parser.add_argument("-j", "--jobs", type=int, default=6)
    parser.add_argument("--players", default=",".join(PLAYERS),
                        help="who plays, from " + ", ".join(PLAYERS) + "; all by default")
    parser.add_argument("--levels", default="", help="a range such as 13-30; all by default")
    parser.add_argument("--out", default=str(ROOT / "docs" / "difficulty-curve.md"),
                        help="the table to write; '-' prints it only")
    arguments = parser.parse_args()
    levels = level_range(arguments.levels, campaign_levels())
    players = [name for name in arguments.players.split(",") if name]
    unknown = [name for name in players if name not in PLAYERS]
    if unknown:
        parser.error("unknown players: " + ", ".join(unknown))
    with tempfile.TemporaryDirectory() as folder, ThreadPoolExecutor(arguments.jobs) as pool:
        jobs = [(player, scene, seed) for player in players for scene in levels
                for seed in range(1, arguments.seeds + 1)]
        runs = list(pool.map(lambda job: play(arguments.binary, *job, folder), jobs))
    failed = [f"{run['player']} {run['scene']} seed {run['seed']}" for run in runs if not run["ok"]]
    rows = {player: [summarise(scene, [run for run in runs if run["player"] == player and run["scene"] == scene])
                     for scene in levels] for player in players}
    text = table(rows, players, arguments.seeds)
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
