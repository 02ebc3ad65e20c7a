#!/usr/bin/env python3
"""Writes the campaign scenes assets/scenes/Level1.json .. Level<N>.json from one table, one entry per level.

Run from anywhere: python3 tools/levels/make_levels.py [output folder, default assets/scenes]
Edit the levels here, not the generated files. Each entry names the arena's frame, its theme, what stands in
it (ledges and hazards, in the order they are built), the player's spot and the enemies with their weapons and
strength. The figures that decide how hard a level is (enemy count, health, hit power, steering forces) sit
in the entries themselves, so tuning the difficulty curve (docs/difficulty-curve.md, written by
tools/curve/measure_curve.py) is an edit of this table.

So that no level is decided by its layout alone, no barrel, spike strip or saw path may lie within reach of a
fighter's spot when the countdown ends; the generator refuses such an entry.
"""

import json
import math
import sys
from pathlib import Path

OUTPUT = Path(__file__).resolve().parents[2] / "assets" / "scenes"
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "catalogue"))
import catalogue  # noqa: E402  (the weapons' numbers and templates)

WALL_COLOUR = "#59606E"

# The first levels keep their roomy frame with thick walls and a closer camera; later ones are taller.
LOW = {"floor": (0, -7.5), "floorSize": (37.0, 6.0), "wallX": 15.5, "wallY": 0.5, "wallSize": (6.0, 22.0),
       "ceiling": (0, 8.5), "ceilingSize": (37.0, 6.0), "follow": {"maxOrthoSize": 8.5, "damping": 0.6},
       "stand": -2.9}
TALL = {"floor": (0, -7.0), "floorSize": (32.0, 6), "wallX": 15.5, "wallY": 3.0, "wallSize": (1, 17.0),
        "ceiling": (0, 10.5), "ceilingSize": (32.0, 1), "follow": {}, "stand": -2.4}

# A fighter standing on the floor of the tall frame, and on a ledge at height 2.7 (ledge top 3.0).
FLOOR = TALL["stand"]
UPPER = 4.6

STICK, NUNCHAKU, AXE, LIGHTSABER = (catalogue.weapon_number(kind) for kind in ("stick", "nunchaku", "axe",
                                                                              "lightsaber"))

# Nothing that hurts may be this close (world units) to a fighter's spot at the start: a barrel's centre (its
# blast reaches 4 units), the edge of a spike strip's spikes, the edge of the band a saw's blade sweeps.
SAFE_DISTANCE = {"barrel": 4.5, "spikes": 2.5, "saw": 2.5}
# The spiked box of a strip (its template's collider: on the strip's base line, pointing up before it is
# turned) and a saw blade's radius.
SPIKES_SIZE = (3.9, 0.8)
SAW_RADIUS = 0.9
PLAYER_NAME = "Hero0"


# --- The pieces an entry is made of -------------------------------------------------------------------------

def ledge(name, at, size):
    return {"kind": "ledge", "name": name, "at": at, "size": size}


def spikes(name, at, rotation=None):
    return {"kind": "spikes", "name": name, "at": at, "rotation": rotation}


def barrel(name, at):
    return {"kind": "barrel", "name": name, "at": at}


def saw(name, at, to=None, speed=0.3, clockwise=True, spin=360):
    """A saw spinning in place, or travelling from `at` to `to` and back."""
    return {"kind": "saw", "name": name, "at": at, "to": to, "speed": speed, "clockwise": clockwise, "spin": spin}


def enemy(template, at, weapon=None, hp=None, power=None, lift=None, move=None, name=None):
    """A computer fighter. hp: its health (the template's 150 if None); power, lift, move: FighterTuning."""
    return {"template": template, "name": name or template, "at": at, "weapon": weapon, "hp": hp,
            "tuning": (power, lift, move)}


def level(comment, theme, player, enemies, layout=(), frame=TALL, player_hp=None, strength=None):
    """strength: (power, lift, move) for every enemy that has no FighterTuning figures of its own; None keeps
    the templates' (hit power 30, lift 30, move 15)."""
    if strength:
        for each in enemies:
            if each["tuning"] == (None, None, None):
                each["tuning"] = strength
    return {"comment": comment, "theme": theme, "frame": frame, "player": player, "playerHP": player_hp,
            "enemies": enemies, "layout": list(layout)}


# --- The campaign ------------------------------------------------------------------------------------------

LEVELS = [
    # 1
    level("First fight: one enemy with empty hands.", "Mountains", (-3.2, -2.9),
          [enemy("Hero1AI", (3.2, -2.9), hp=300.0, power=9.0, lift=24.0, move=8.0)], frame=LOW, player_hp=150),
    # 2
    level("Two enemies, one holding a stick.", "Mountains", (-6, -2.9),
          [enemy("Hero2AI", (4, -2.9), STICK, hp=150, power=12.0, lift=26.0, move=11.0),
           enemy("Hero3AI", (8, -2.9), hp=150, power=12.0, lift=26.0, move=11.0)], frame=LOW, player_hp=150),
    # 3
    level("An enemy with an axe, and spikes on the floor.", "Mountains", (-6, -2.9),
          [enemy("Hero4AI", (6, -2.9), AXE, hp=150)],
          [spikes("Spikes", (0, -4.5))], frame=LOW, player_hp=150),
    # 4
    level("A nunchaku and the first explosive barrels, one in each corner.", "Mountains", (-6, FLOOR),
          [enemy("Hero5AI", (6, FLOOR), NUNCHAKU)],
          [barrel("Barrel1", (-13, -3.38)), barrel("Barrel2", (13, -3.38))]),
    # 5
    level("Two enemies, one with a stick; spikes at both ends and a saw spinning in place under the ceiling.",
          "Mountains", (-6, FLOOR),
          [enemy("Hero6AI", (4, FLOOR), STICK), enemy("Hero7AI", (7.5, FLOOR))],
          [spikes("SpikesLeft", (-12, -4.0)), spikes("SpikesRight", (12, -4.0)),
           saw("Saw", (0, 6.5))], strength=(14, 26, 11)),
    # 6
    level("An axe and a nunchaku; the first travelling saw sweeps high across the arena over a ledge of "
          "barrels.", "Mountains", (-6, FLOOR),
          [enemy("Hero1AI", (5, FLOOR), AXE), enemy("Hero2AI", (9, FLOOR), NUNCHAKU)],
          [ledge("Ledge", (0, 4.2), (5, 0.6)), barrel("Barrel1", (-1.2, 5.12)), barrel("Barrel2", (1.2, 5.12)),
           saw("Saw", (-11, 7.5), (11, 7.5), speed=0.2)], strength=(14, 26, 11), player_hp=170),
    # 7
    level("Three enemies, two with sticks, around spikes in the middle; barrels wait on the side ledges.",
          "City", (-7, FLOOR),
          [enemy("Hero3AI", (5, FLOOR), STICK), enemy("Hero4AI", (9, FLOOR), STICK), enemy("Hero6AI", (12, FLOOR))],
          [spikes("Spikes", (0, -4.0)), ledge("LeftLedge", (-9, 3.2), (5, 0.6)),
           ledge("RightLedge", (9, 3.2), (5, 0.6)), barrel("Barrel1", (-10, 4.12)), barrel("Barrel2", (10, 4.12))],
          strength=(12, 26, 11), player_hp=400),
    # 8
    level("A lightsaber and an axe; two saws rise and fall by the walls and spikes hang from the ceiling.",
          "City", (-6, FLOOR),
          [enemy("Hero7AI", (4, FLOOR), LIGHTSABER), enemy("Hero5AI", (8, FLOOR), AXE)],
          [spikes("CeilingSpikes1", (-4, 10), 180), spikes("CeilingSpikes2", (4, 10), 180),
           saw("SawLeft", (-12, -1), (-12, 7)), saw("SawRight", (12, 7), (12, -1), clockwise=False)],
          strength=(16, 27, 12)),
    # 9
    level("Three armed enemies under two saws that cross at different heights, spikes on the floor between.",
          "City", (-8, FLOOR),
          [enemy("Hero1AI", (5.5, FLOOR), AXE), enemy("Hero2AI", (8.5, FLOOR), NUNCHAKU),
           enemy("Hero3AI", (12, FLOOR), LIGHTSABER)],
          [spikes("Spikes", (1, -4.0)), saw("SawHigh", (-11, 7), (11, 7), speed=0.22),
           saw("SawLow", (11, 3), (-11, 3), clockwise=False)], strength=(14, 26, 11), player_hp=140),
    # 10
    level("Two lightsabers and an axe; a barrel stack in the middle, a saw grinding along the floor between "
          "the enemies and spikes on both walls.", "City", (-7, FLOOR),
          [enemy("Hero4AI", (9, FLOOR), LIGHTSABER), enemy("Hero6AI", (11, FLOOR), LIGHTSABER),
           enemy("Hero7AI", (13, FLOOR), AXE)],
          [barrel("Barrel1", (-0.5, -3.38)), barrel("Barrel2", (0.5, -3.38)), barrel("Barrel3", (0, -2.14)),
           spikes("WallSpikesLeft", (-15, 2), -90), spikes("WallSpikesRight", (15, 2), 90),
           saw("FloorSaw", (2, -3.6), (5.5, -3.6), speed=0.5)], strength=(14, 26, 11), player_hp=150),
    # 11
    level("Four armed enemies on two floors; saws cut diagonally through the arena, barrels and spikes below.",
          "Cave", (-8, FLOOR),
          [enemy("Hero1AI", (6.5, FLOOR), STICK), enemy("Hero2AI", (8.5, FLOOR), NUNCHAKU),
           enemy("Hero3AI", (6, UPPER), AXE), enemy("Hero5AI", (10, UPPER), LIGHTSABER)],
          [ledge("UpperFloor", (8, 2.7), (10, 0.6)), spikes("Spikes1", (-2, -4.0)), spikes("Spikes2", (2, -4.0)),
           barrel("Barrel1", (-13, -3.38)), barrel("Barrel2", (13, -3.38)),
           saw("SawRising", (-12, -1), (-2, 8), speed=0.25), saw("SawFalling", (2, 9), (12, 8), clockwise=False)],
          strength=(12, 26, 11), player_hp=280),
    # 12
    level("A boss with a stick and two armed guards among every hazard so far; the saws in the middle "
          "cut the air above a standing fighter's head.", "Cave", (-8, FLOOR),
          [enemy("Boss3", (8, -1.9), STICK, power=15), enemy("Hero2AI", (12, FLOOR), AXE),
           enemy("Hero6AI", (10, UPPER), NUNCHAKU)],
          [ledge("LeftLedge", (-10, 2.7), (6, 0.6)), ledge("RightLedge", (10, 2.7), (6, 0.6)),
           barrel("Barrel1", (-11, 3.62)), barrel("Barrel2", (-8.5, 3.62)), barrel("Barrel3", (-13, -3.38)),
           spikes("Spikes", (-13, -4.0)), spikes("CeilingSpikes", (0, 10), 180),
           saw("SawHigh", (-12, 8), (12, 8), speed=0.2), saw("SawLeft", (-4, 0.5), (-4, 6.5), speed=0.35,
                                                              clockwise=False),
           saw("SawRight", (4, 6.5), (4, 0.5), speed=0.35)], strength=(12, 26, 11), player_hp=380),
    # 13
    level("Two high ledges over spike strips by the walls; a stick, a nunchaku and an axe.", "Cave", (-8.5, FLOOR),
          [enemy("Hero3AI", (7, FLOOR), STICK), enemy("Hero7AI", (8.8, FLOOR), NUNCHAKU),
           enemy("Hero5AI", (11, 5.4), AXE)],
          [ledge("LeftLedge", (-11, 3.5), (5, 0.6)), ledge("RightLedge", (11, 3.5), (5, 0.6)),
           spikes("SpikesLeft", (-13.2, -4.0)), spikes("SpikesRight", (13.2, -4.0))],
          strength=(16, 27, 12), player_hp=280),
    # 14
    level("Saws swing high across the arena and rise and fall by the right wall; an axe and a stick hold the "
          "far side.", "Cave", (-10, FLOOR),
          [enemy("Hero1AI", (8.5, FLOOR), AXE), enemy("Hero4AI", (12, FLOOR), STICK)],
          [saw("SawHigh", (-12, 8.2), (12, 8.2), speed=0.25), saw("SawMiddle", (10, 6), (-10, 6), speed=0.2,
                                                                    clockwise=False),
           saw("SawWall", (14, 1.5), (14, 8), speed=0.3)], strength=(16, 27, 12)),
    # 15
    level("The first boss alone, swinging a nunchaku between barrels in the corners.", "Cave", (-8, FLOOR),
          [enemy("Boss1", (7, -1.9), NUNCHAKU, hp=200)],
          [barrel("Barrel1", (-13.5, -3.38)), barrel("Barrel2", (13.5, -3.38)), barrel("Barrel3", (0, 6.12)),
           ledge("Shelf", (0, 5.2), (3, 0.6))], strength=(25, 34, 16)),
    # 16
    level("Three bare-handed brawlers on a stair of ledges with barrels at the top.", "Cave", (-11, FLOOR),
          [enemy("Hero2AI", (5, FLOOR)), enemy("Hero5AI", (9, FLOOR)), enemy("Hero6AI", (12.5, FLOOR))],
          [ledge("StepLow", (-3, 0.0), (4, 0.6)), ledge("StepMiddle", (3, 3.0), (4, 0.6)),
           ledge("StepHigh", (9, 6.0), (4, 0.6)), barrel("Barrel1", (8.3, 6.92)), barrel("Barrel2", (9.7, 6.92))],
          strength=(20, 28, 13)),
    # 17
    level("A saw grinds along the floor between the sides; a lightsaber and an axe.", "Factory",
          (-11, FLOOR),
          [enemy("Hero7AI", (9, FLOOR), LIGHTSABER), enemy("Hero3AI", (12.5, FLOOR), AXE)],
          [saw("FloorSaw", (-6, -3.6), (5, -3.6), speed=0.25), spikes("WallSpikesLeft", (-15, 4), -90),
           spikes("WallSpikesRight", (15, 4), 90)], strength=(22, 30, 14), player_hp=150),
    # 18
    level("A ceiling of spikes over three enemies with sticks; keep your head down.", "Factory", (-9, FLOOR),
          [enemy("Hero1AI", (5, FLOOR), STICK), enemy("Hero2AI", (8.5, FLOOR), STICK),
           enemy("Hero4AI", (12, FLOOR), STICK)],
          [spikes("CeilingSpikes1", (-9, 10), 180), spikes("CeilingSpikes2", (-3, 10), 180),
           spikes("CeilingSpikes3", (3, 10), 180), spikes("CeilingSpikes4", (9, 10), 180)],
          strength=(22, 30, 14), player_hp=240),
    # 19
    level("Four enemies, one of them on the upper floor; spikes wait in the far corner.", "Factory",
          (-8.5, FLOOR),
          [enemy("Hero5AI", (7, FLOOR), AXE), enemy("Hero6AI", (3.5, FLOOR), NUNCHAKU),
           enemy("Hero7AI", (9, UPPER), STICK), enemy("Hero3AI", (12, FLOOR))],
          [ledge("UpperLeft", (-2, 2.7), (5, 0.6)), ledge("UpperRight", (9, 2.7), (7, 0.6)),
           spikes("Spikes", (-13, -4.0))], strength=(16, 27, 12), player_hp=240),
    # 20
    level("A boss with an axe and a guard with a lightsaber; a saw sweeps the air over the floor.", "Factory",
          (-9, FLOOR),
          [enemy("Boss0", (7, -1.9), AXE, hp=180), enemy("Hero2AI", (12, FLOOR), LIGHTSABER)],
          [saw("SawSweep", (-12, 5), (12, 5), speed=0.2), spikes("Spikes", (2, -4.0))],
          strength=(25, 33, 15), player_hp=160),
    # 21
    level("Barrels on two high shelves, and three armed enemies below them.", "Factory",
          (-11, FLOOR),
          [enemy("Hero4AI", (5, UPPER), STICK), enemy("Hero5AI", (12, FLOOR), NUNCHAKU),
           enemy("Hero1AI", (9, FLOOR), AXE)],
          [ledge("Perch", (5, 2.7), (4, 0.6)), barrel("Barrel1", (-2.8, 6.12)), barrel("Barrel2", (10, 7.42)),
           barrel("Barrel3", (-1.2, 6.12)), ledge("HighShelf", (-2, 5.2), (4, 0.6)),
           ledge("RightShelf", (10, 6.5), (3, 0.6))], strength=(16, 27, 12), player_hp=700),
    # 22
    level("Two saws race each other high up between spiked walls; three enemies, all armed.", "Factory",
          (-9, FLOOR),
          [enemy("Hero6AI", (6, FLOOR), AXE), enemy("Hero7AI", (9.5, FLOOR), NUNCHAKU),
           enemy("Hero2AI", (12.5, FLOOR), LIGHTSABER)],
          [saw("SawFast", (-12, 5.5), (12, 5.5), speed=0.3), saw("SawSlow", (12, 8.2), (-12, 8.2), speed=0.2,
                                                                   clockwise=False),
           spikes("WallSpikesLeft", (-15, 3), -90), spikes("WallSpikesRight", (15, 3), 90)],
          strength=(22, 30, 14), player_hp=340),
    # 23
    level("Four enemies: two lightsabers, an axe and a nunchaku, on ledges over the floor.", "Mountains",
          (-8.5, FLOOR),
          [enemy("Hero7AI", (5, FLOOR), NUNCHAKU), enemy("Hero3AI", (9, FLOOR), AXE),
           enemy("Hero5AI", (7, UPPER), LIGHTSABER), enemy("Hero1AI", (12.5, FLOOR), LIGHTSABER)],
          [ledge("RightLedge", (7, 2.7), (6, 0.6)), ledge("LeftLedge", (-8, 2.7), (5, 0.6)),
           spikes("Spikes", (-13, -4.0))], strength=(18, 28, 13), player_hp=650),
    # 24
    level("A boss with a lightsaber and two guards; saws rise by the walls and barrels sit on a shelf.",
          "Mountains", (-8, FLOOR),
          [enemy("Boss2", (7, -1.9), LIGHTSABER, hp=200), enemy("Hero4AI", (11, FLOOR), AXE),
           enemy("Hero6AI", (13, FLOOR), STICK)],
          [saw("SawLeft", (-13, -1), (-13, 7)), saw("SawRight", (13.5, 8), (13.5, 3), clockwise=False),
           ledge("Shelf", (0, 5.2), (4, 0.6)), barrel("Barrel1", (-0.8, 6.12)), barrel("Barrel2", (0.8, 6.12))],
          strength=(22, 30, 14), player_hp=560),
    # 25
    level("Saws cross the arena high on the diagonals; four enemies.", "Mountains", (-9, FLOOR),
          [enemy("Hero2AI", (5, FLOOR), STICK), enemy("Hero3AI", (8, FLOOR), AXE),
           enemy("Hero5AI", (11, FLOOR), NUNCHAKU), enemy("Hero7AI", (13.5, FLOOR), LIGHTSABER)],
          [saw("SawRising", (-12, 4), (12, 8.5), speed=0.2), saw("SawFalling", (12, 4), (-12, 8.5), speed=0.2,
                                                                   clockwise=False),
           spikes("Spikes", (-13.5, -4.0))], strength=(20, 30, 14), player_hp=320),
    # 26
    level("Five enemies pour out of the right, the strongest with lightsabers.", "Mountains", (-11, FLOOR),
          [enemy("Hero1AI", (3, FLOOR), STICK), enemy("Hero2AI", (6, FLOOR), NUNCHAKU),
           enemy("Hero4AI", (9, FLOOR), AXE), enemy("Hero6AI", (12, FLOOR), LIGHTSABER),
           enemy("Hero7AI", (9, UPPER), LIGHTSABER)],
          [ledge("Perch", (9, 2.7), (5, 0.6)), barrel("Barrel1", (-4, 6.12)), ledge("Shelf", (-4, 5.2), (3, 0.6))],
          strength=(18, 28, 13), player_hp=300),
    # 27
    level("A boss and three guards, barrels on the floor and a shelf, a spinning saw and spikes overhead.",
          "Factory",
          (-10, FLOOR),
          [enemy("Boss4", (6, -1.9), AXE, hp=220), enemy("Hero1AI", (10, FLOOR), NUNCHAKU),
           enemy("Hero3AI", (13, FLOOR), STICK), enemy("Hero5AI", (10, UPPER), LIGHTSABER)],
          [ledge("Perch", (10, 2.7), (6, 0.6)), barrel("Barrel1", (-4, -3.38)), barrel("Barrel2", (-3, 6.12)),
           ledge("Shelf", (-3, 5.2), (3, 0.6)), saw("Saw", (0, 8), spin=420),
           spikes("CeilingSpikes1", (-6, 10), 180), spikes("CeilingSpikes2", (6, 10), 180)],
          strength=(20, 28, 13), player_hp=360),
    # 28
    level("Two bosses at once, one with an axe and one with a lightsaber, beside a spike pit.", "Factory",
          (-10, FLOOR),
          [enemy("Boss5", (7, -1.9), AXE, hp=300), enemy("Boss6", (12, -1.9), LIGHTSABER, hp=300)],
          [spikes("Pit", (0, -4.0)), saw("SawHigh", (-12, 8.2), (12, 8.2), speed=0.25)],
          strength=(36, 40, 19)),
    # 29
    level("Five armed enemies on two floors; saws rise and fall by the left wall and in the middle.", "Factory",
          (-11, FLOOR),
          [enemy("Hero2AI", (5, FLOOR), AXE), enemy("Hero3AI", (9, FLOOR), LIGHTSABER),
           enemy("Hero4AI", (13, FLOOR), NUNCHAKU), enemy("Hero6AI", (8, UPPER), STICK),
           enemy("Hero7AI", (12, UPPER), LIGHTSABER)],
          [ledge("UpperFloor", (10, 2.7), (9, 0.6)), saw("SawLeft", (-14, 1), (-14, 8), speed=0.35),
           saw("SawRight", (3, 8.5), (3, 5.5), speed=0.35, clockwise=False), spikes("Spikes", (-2, -4.0))],
          strength=(30, 36, 17), player_hp=320),
    # 30
    level("The last fight: the great boss with a lightsaber and three guards among every hazard of the "
          "campaign.", "Factory", (-9, FLOOR),
          [enemy("Boss7", (7, -1.9), LIGHTSABER, hp=250, power=40), enemy("Hero1AI", (12, FLOOR), AXE),
           enemy("Hero5AI", (10, UPPER), NUNCHAKU), enemy("Hero3AI", (-2, UPPER), LIGHTSABER)],
          [ledge("MiddleLedge", (-2, 2.7), (4, 0.6)), ledge("RightLedge", (10, 2.7), (6, 0.6)),
           barrel("Barrel1", (2, -3.38)), barrel("Barrel2", (-8, 6.12)), ledge("Shelf", (-8, 5.2), (3, 0.6)),
           spikes("Spikes", (-13.5, -4.0)), spikes("CeilingSpikes", (3, 10), 180),
           spikes("WallSpikesLeft", (-15, 3), -90), spikes("WallSpikesRight", (15, 6), 90),
           saw("SawHigh", (-12, 8.2), (12, 8.2), speed=0.2), saw("SawWall", (13.5, 8), (13.5, 3), speed=0.3),
           saw("SawSpin", (4, 7), spin=480)], strength=(26, 32, 15), player_hp=600),
]


# --- Checks ------------------------------------------------------------------------------------------------

def segment_distance(point, start, end):
    """How far a point lies from the segment start-end."""
    (px, py), (ax, ay), (bx, by) = point, start, end
    length = (bx - ax) ** 2 + (by - ay) ** 2
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / length))
    return math.dist(point, (ax + (bx - ax) * t, ay + (by - ay) * t))


def hazard_distance(item, spot):
    """How far a fighter's spot lies from what hurts in a hazard: a spike strip's spiked box (turned with the
    strip), the band a saw's blade sweeps along its path, a barrel's centre. None for what does not hurt."""
    if item["kind"] == "saw":
        return max(0.0, segment_distance(spot, item["at"], item["to"] or item["at"]) - SAW_RADIUS)
    if item["kind"] == "spikes":
        angle = math.radians(item["rotation"] or 0)
        dx, dy = spot[0] - item["at"][0], spot[1] - item["at"][1]
        # The spot in the strip's own frame, where the spikes fill a box standing on its base line.
        local = (dx * math.cos(angle) + dy * math.sin(angle), -dx * math.sin(angle) + dy * math.cos(angle))
        outside_x = max(0.0, abs(local[0]) - SPIKES_SIZE[0] / 2)
        outside_y = max(0.0, abs(local[1] - SPIKES_SIZE[1] / 2) - SPIKES_SIZE[1] / 2)
        return math.hypot(outside_x, outside_y)
    if item["kind"] == "barrel":
        return math.dist(item["at"], spot)
    return None


def check(number, entry):
    spots = [(PLAYER_NAME, entry["player"])] + [(each["name"], each["at"]) for each in entry["enemies"]]
    names = [each["name"] for each in entry["enemies"]] + [item["name"] for item in entry["layout"]]
    if len(set(names)) != len(names):
        raise SystemExit(f"Level{number}: two objects share a name")
    for item in entry["layout"]:
        for name, spot in spots:
            distance = hazard_distance(item, spot)
            if distance is not None and distance < SAFE_DISTANCE[item["kind"]]:
                raise SystemExit(f"Level{number}: {item['name']} is {distance:.2f} from {name}'s spot {spot}, "
                                 f"closer than {SAFE_DISTANCE[item['kind']]}")


# --- Writing the scene -------------------------------------------------------------------------------------

def point(at):
    return [at[0], at[1]]


def wall(name, at, size, sprite="Square"):
    return {"name": name, "tag": "Wall", "position": point(at),
            "components": [{"type": "BoxCollider", "size": point(size), "friction": 0.8},
                           {"type": "SpriteRenderer", "sprite": sprite, "size": point(size), "color": WALL_COLOUR,
                            "sortingOrder": 1}]}


def layout_object(item):
    kind = item["kind"]
    if kind == "ledge":
        return wall(item["name"], item["at"], item["size"], "RoundedBox")
    made = {"template": {"spikes": "Spikes", "barrel": "Barrel", "saw": "Saw"}[kind], "name": item["name"],
            "position": point(item["at"])}
    if kind == "spikes" and item["rotation"] is not None:
        made["rotation"] = item["rotation"]
    if kind == "saw":
        blade = {"type": "CircularSaw", "rotationSpeed": item["spin"], "clockwise": item["clockwise"]}
        if item["to"] is None:
            blade["moving"] = False
        else:
            blade.update(endPosition=point(item["to"]), speed=item["speed"], selfActive=True, returning=True)
        made["components"] = [blade]
    return made


def fighter_object(each):
    components = []
    if each["hp"] is not None:
        components.append({"type": "StickMan", "maxHP": each["hp"]})
    if each["weapon"]:
        components.append({"type": "StartingWeapon",
                           "weaponTemplate": catalogue.weapon_templates()[each["weapon"]]})
    power, lift, move = each["tuning"]
    if any(value is not None for value in each["tuning"]):
        tuning = {"type": "FighterTuning"}
        for key, value in (("hitPower", power), ("liftForce", lift), ("moveForce", move)):
            if value is not None:
                tuning[key] = value
        components.append(tuning)
    made = {"template": each["template"], "name": each["name"], "position": point(each["at"])}
    if components:
        made["components"] = components
    return made


def scene(entry):
    frame = entry["frame"]
    player = {"template": "Hero0", "name": "Hero0", "position": point(entry["player"])}
    if entry["playerHP"] is not None:
        player["components"] = [{"type": "StickMan", "maxHP": entry["playerHP"]}]
    fighters = [player] + [fighter_object(each) for each in entry["enemies"]]
    bars = [{"template": "HPBar", "name": each["name"] + "Bar",
             "components": [{"type": "HPBarFollow", "fighter": "@" + each["name"]}]} for each in fighters]
    objects = [
        {"name": "Level", "components": [{"type": "LevelManager", "pausePanel": "@Canvas/PausePanel",
                                          "resultPanel": "@Canvas/ResultPanel",
                                          "endTextTemplate": "template:LevelEndText"}]},
        {"name": "Background", "z": 10,
         "components": [{"type": "SpriteRenderer", "sprite": "ArenaDark", "size": [80, 45], "sortingOrder": -10},
                        {"type": "BackgroundManager", "Backgrounds": ["ArenaDark", "ArenaWhite", "ArenaColor"],
                         "theme": entry["theme"]}]},
        wall("Floor", frame["floor"], frame["floorSize"]),
        wall("LeftWall", (-frame["wallX"], frame["wallY"]), frame["wallSize"]),
        wall("RightWall", (frame["wallX"], frame["wallY"]), frame["wallSize"]),
        wall("Ceiling", frame["ceiling"], frame["ceilingSize"]),
        {"name": "Camera", "position": [0, 0.5],
         "components": [{"type": "Camera", "orthographicSize": 6, "backgroundColor": "#14161C"},
                        dict({"type": "Camera2DFollow"}, **frame["follow"])]},
    ]
    objects += [layout_object(item) for item in entry["layout"]]
    objects += fighters
    objects.append({"template": "LevelCanvas", "name": "Canvas", "children": bars})
    objects += [{"template": "SoundManager"}, {"template": "MusicManager"}]
    return {"comment": GENERATED + entry["comment"], "objects": objects}


GENERATED = "Generated by tools/levels/make_levels.py from its level table; edit the table there. "


# The player's health on levels where the measured curve (docs/difficulty-curve.md) asked for another step
# than the entry gives: a person of the novice bot's skill should meet no wall from one level to the next (a
# gentler level), and the next to last level leads into the last one instead of towering over it (a harder one).
PLAYER_HP_TUNING = {2: 225, 3: 216, 4: 115, 8: 130, 9: 161, 10: 172, 11: 370, 13: 490, 14: 180, 15: 115, 16: 175,
                    17: 350, 22: 588, 23: 1014, 24: 644, 26: 600, 29: 350, 30: 620}


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else OUTPUT
    out.mkdir(parents=True, exist_ok=True)
    for number, entry in enumerate(LEVELS, start=1):
        entry = dict(entry, playerHP=PLAYER_HP_TUNING.get(number, entry["playerHP"]))
        check(number, entry)
        text = json.dumps(scene(entry), indent=2) + "\n"
        (out / f"Level{number}.json").write_text(text)


if __name__ == "__main__":
    main()
