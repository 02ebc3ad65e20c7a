#!/usr/bin/env python3
"""Writes the fighter templates from one ragdoll design, a table of the physical scale and a table of looks.

Writes assets/templates/Hero<i>.json (steered by a player), Hero<i>AI.json (steered by the computer) and
Boss<i>.json (the endless-mode bosses), sets the scale's fields (speed cap, knock-back) in the weapon templates
Weapon1-4.json, and writes game/combat/FightScale.h, from which the game's C++ defaults read the same numbers.

Run from anywhere: python3 tools/fighter-templates/make_fighters.py [--out FOLDER]
The heroes' looks, the bosses' figures and the weapon table come from tools/catalogue/catalogue.py; the
ragdoll and the scale are here. Edit the tables, not the generated files. The test Generated.AssetsAreCurrent runs this into a temporary
folder and fails when a committed file differs.

The ragdoll: the root object is the pelvis; every other part is a child of it. A part's origin sits at the
far end of its bone and its hinge at the origin of the part it hangs from, so each limb line (drawn from a
part to the part it is jointed to) is exactly its bone and keeps its length.
"""

import argparse
import json
import math
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "catalogue"))
from catalogue import BOSS, HEROES, WEAPONS  # noqa: E402  (the heroes' looks, the bosses, the weapon table)

# One physical scale for every fighter, chosen together. About 3 kg of parts on a reduced gravity: the
# default forces (lift 30, side 15) keep their meaning, six tenths of the stick hold a fighter in the air and
# full side stick carries it at a few units a second. The steered part is the chest and the body hangs from it
# like a puppet: the mass sits low (heavy feet, a light head), so the hips swing back under the chest after a
# push and the head stays on top.
SCALE = {
    "gravityScale": 0.63,
    "linearDrag": 1.2,
    # Spins from knocks die down within a fraction of a second, so the fighter hangs upright again.
    "angularDrag": 14.0,
    # No body ever moves faster than this (units per second): nothing tunnels and the fight stays readable.
    "maxSpeed": 30.0,
    # Nor turns faster than this (degrees per second): a limb spun about its joint would outrun the cap.
    "maxAngularSpeed": 720.0,
    # The knock-back impulse of every body part's dealer and of the weapons, and the most it may change the
    # struck part's speed by (units per second): a light hand is nudged, not flung.
    "knockBack": 2.0,
    "knockBackSpeed": 6.0,
    # The push that throws a broken limb away on death: enough to see the body come apart, little enough
    # that it lies in view.
    "deathImpulse": 0.6,
}

# name: (mass, receiver body part, dealer type, guard). A guard part is hurt by steel arms only: fists, feet
# and heads land on the head and the body, and a limb that meets a soft blow blocks it with a spark. So a
# touch of two fighters mostly shows one hit, not a hit each way on every pair of limbs that brush.
PHYSICS = {
    "Torso": (0.45, "torso", "torso", False),
    "Chest": (0.45, "torso", "torso", False),
    "Head": (0.2, "head", "head", False),
    "Elbow": (0.18, "hand", "hand", True),
    "Arm": (0.18, "hand", "hand", True),
    "Knee": (0.25, "leg", "leg", True),
    "Foot": (0.37, "leg", "leg", True),
}

# The fields of the hand-made weapon templates that belong to the scale and to the catalogue's weapon table
# are set here; the rest of each file (shapes, pictures, where the hand holds it) is its own.

# name: (collider width, gap left at the part's own end, gap left at the pivot). The gaps keep neighbouring
# shapes apart in the resting pose, so no part starts pressed into another.
SHAPES = {
    "Chest": (0.3, 0.08, 0.18),
    "Elbow": (0.26, 0.0, 0.26),
    "Arm": (0.26, 0.0, 0.08),
    "Knee": (0.26, 0.0, 0.26),
    "Foot": (0.26, 0.0, 0.08),
}
PELVIS_RADIUS = 0.18
HEAD_RADIUS = 0.36
WEAR_RADIUS = 0.3

# Joint limits in degrees (a part's turn against the part it hangs from), for the left side; the right side
# mirrors them.
LIMITS = {
    "Chest": (-30, 30),
    "Head": (-40, 40),
    "Elbow": (-170, 170),
    "Arm": (-10, 150),
    "Knee": (-110, 50),
    "Foot": (-5, 140),
}

SORT_LIMBS = 2
SORT_HEAD = 3


def rounded(value):
    return round(value, 4)


def point(x, y):
    return [rounded(x), rounded(y)]


def limb(start, length, degrees):
    """The end of a bone hanging from start, turned outward from straight down."""
    angle = math.radians(degrees)
    return (start[0] - length * math.sin(angle), start[1] - length * math.cos(angle))


def skeleton(look):
    """The joint points of the left side at scale 1, the pelvis at the origin."""
    arms, legs, head = look["arms"], look["legs"], look["head_size"]
    neck = (0.0, 1.0)
    elbow = limb(neck, 0.58 * arms, 40)
    knee = limb((0.0, 0.0), 0.68 * legs, 20)
    return {
        "Torso": (0.0, 0.0),
        "Chest": neck,
        "Head": (0.0, neck[1] + 0.46 * head),
        "Elbow": elbow,
        "Arm": limb(elbow, 0.55 * arms, 15),
        "Knee": knee,
        "Foot": limb(knee, 0.68 * legs, 5),
    }


PARENT = {"Chest": "Torso", "Head": "Chest", "Elbow": "Chest", "Arm": "Elbow", "Knee": "Torso", "Foot": "Knee"}


def mirrored(side, p):
    return (-p[0], p[1]) if side == "R" else p


def combat(kind, boss=False):
    _, body_part, dealer, guard = PHYSICS[kind]
    dealer_fields = {"type": "DamageDealer", "damager_type": dealer,
                     "force": BOSS["knockBack"] if boss else SCALE["knockBack"],
                     "maxKnockSpeed": SCALE["knockBackSpeed"],
                     "hitParticlesTemplate": "template:Sparks", "bloodParticlesTemplate": "template:Blood",
                     "hitTextTemplate": "template:HitText"}
    if boss:
        dealer_fields["hitPower"] = BOSS["hitPower"]
    return [{"type": "DamageReceiver", "body_part": body_part, "onlyForSteelArms": guard}, dealer_fields]


def body(kind):
    return {"type": "RigidBody", "mass": PHYSICS[kind][0], "linearDrag": SCALE["linearDrag"],
            "angularDrag": SCALE["angularDrag"], "gravityScale": SCALE["gravityScale"],
            "maxSpeed": SCALE["maxSpeed"], "maxAngularSpeed": SCALE["maxAngularSpeed"]}


def bone_part(root, kind, name, side, points, tag, boss):
    """A limb or the chest: a capsule along the bone from its origin to the joint it hangs from."""
    own = mirrored(side, points[kind])
    parent_kind = PARENT[kind]
    parent_name = parent_kind if parent_kind in ("Torso", "Chest") else side + "_" + parent_kind
    pivot = mirrored(side, points[parent_kind])
    dx, dy = pivot[0] - own[0], pivot[1] - own[1]
    length = math.hypot(dx, dy)
    # The object turns so that its local up runs along the bone toward the pivot.
    rotation = math.degrees(math.atan2(-dx, dy))
    lower, upper = LIMITS[kind]
    if side == "R":
        lower, upper = -upper, -lower
    connected = "@" + root if parent_name == "Torso" else "@" + root + "/" + parent_name
    width, own_gap, pivot_gap = SHAPES[kind]
    span = length - own_gap - pivot_gap
    return {
        "name": name,
        "tag": tag,
        "position": point(*own),
        "rotation": rounded(rotation),
        "components": [
            body(kind),
            {"type": "CapsuleCollider", "size": point(width, span), "offset": point(0.0, own_gap + span / 2)},
            {"type": "HingeJoint", "connectedBody": connected, "anchor": point(0.0, length), "useLimits": True,
             "lowerAngle": lower, "upperAngle": upper},
            {"type": "StickPart"},
            {"type": "LineRenderer", "sortingOrder": SORT_LIMBS},
            # Draws nothing: it carries the limb's colour, so that a hit's red flash fades back on the line too.
            {"type": "SpriteRenderer", "sprite": ""},
        ] + combat(kind, boss),
    }


def decoration(name, tag, sprite, at, scale, rotation=0.0):
    """Art on the head that keeps its own colours; it is drawn at the head's scale times its own."""
    return {"name": name, "tag": tag, "position": point(*at), "rotation": rotation, "scale": [rounded(scale)] * 2,
            "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": SORT_HEAD}]}


def head_part(root, look, points, tag, boss):
    radius = HEAD_RADIUS * look["head_size"]
    # Head and face art is drawn on a unit square with a circle of radius 0.46; headwear for a head of
    # radius WEAR_RADIUS.
    diameter = 2 * radius / 0.92
    grow = radius / WEAR_RADIUS
    children = [decoration("Face", tag, look["face"], (0.0, 0.0), diameter)]
    for index, item in enumerate(look["wear"]):
        at = (item["at"][0] * grow, item["at"][1] * grow)
        children.append(decoration("Wear" + str(index + 1), tag, item["sprite"], at, grow, item["rotation"]))
    lower, upper = LIMITS["Head"]
    pivot_y = points["Chest"][1] - points["Head"][1]
    return {
        "name": "Head",
        "tag": tag,
        "position": point(*points["Head"]),
        "components": [
            body("Head"),
            {"type": "CircleCollider", "radius": rounded(radius)},
            {"type": "HingeJoint", "connectedBody": "@" + root + "/Chest", "anchor": point(0.0, pivot_y),
             "useLimits": True, "lowerAngle": lower, "upperAngle": upper},
            {"type": "StickPart"},
            {"type": "LineRenderer", "sortingOrder": SORT_LIMBS},
            {"type": "SpriteRenderer", "sprite": look["head"], "size": point(diameter, diameter),
             "sortingOrder": SORT_HEAD},
        ] + combat("Head", boss),
        "children": children,
    }


def fighter(index, look, steering, boss=False):
    ai = steering == "EnemyAI"
    root = ("Boss" if boss else "Hero") + str(index) + ("AI" if ai and not boss else "")
    tag = "Enemy" if ai else "Player"
    points = skeleton(look)
    chest = bone_part(root, "Chest", "Chest", "", points, tag, boss)
    steer = {"type": steering}
    if boss:
        steer.update(liftForce=BOSS["liftForce"], moveForce=BOSS["moveForce"])
    chest["components"].insert(3, steer)
    parts = [chest, head_part(root, look, points, tag, boss)]
    for side in ("L", "R"):
        for kind in ("Elbow", "Arm", "Knee", "Foot"):
            parts.append(bone_part(root, kind, side + "_" + kind, side, points, tag, boss))
    scale = look["scale"] * (BOSS["scale"] if boss else 1.0)
    what = "an endless-mode boss, hero %d's computer fighter at boss size" % index if boss else (
        "hero %d steered by %s" % (index, "the computer" if ai else "a player"))
    return root, {
        "comment": "Generated by tools/fighter-templates/make_fighters.py (" + what + "); edit the tables there.",
        "object": {
            "name": root,
            "tag": tag,
            "scale": [rounded(scale), rounded(scale)],
            "components": [
                {"type": "StickMan", "colorOnDark": look["dark"], "colorOnWhite": look["white"],
                 "colorizeHead": look["colorize_head"], "colorizeBody": True,
                 "deathImpulse": SCALE["deathImpulse"]},
                body("Torso"),
                {"type": "CircleCollider", "radius": PELVIS_RADIUS},
            ] + combat("Torso", boss),
            "children": parts,
        }
    }


def tuned_weapon(row, document):
    """A weapon template with the scale's fields and its row of the weapon table set on it: the table's mass on
    every body that strikes (one with a dealer), its hit power on every dealer, its limits and swing torque on
    the hinge to the hand, and its swing speed on the weapon's WeaponSwing."""
    mass, (lower, upper), angular_drag = row["mass"], row["hinge"], row["angular_drag"]
    hit_power, swing_speed, swing_torque = row["hit_power"], row["swing_speed"], row["swing_torque"]
    main = document["object"]
    swing = [component for component in main["components"] if component["type"] == "WeaponSwing"]
    if not swing:
        swing = [{"type": "WeaponSwing"}]
        main["components"].append(swing[0])
    swing[0]["swingSpeed"] = swing_speed

    def visit(node):
        types = [component["type"] for component in node.get("components", [])]
        for component in node.get("components", []):
            if component["type"] == "RigidBody":
                component["maxSpeed"] = SCALE["maxSpeed"]
                component["maxAngularSpeed"] = SCALE["maxAngularSpeed"]
                if "DamageDealer" in types:
                    component["mass"] = mass
                    component["angularDrag"] = angular_drag
            elif component["type"] == "DamageDealer":
                component["force"] = SCALE["knockBack"]
                component["maxKnockSpeed"] = SCALE["knockBackSpeed"]
                component["hitPower"] = hit_power
                component["damager_type"] = row["element"]
            elif component["type"] == "HingeJoint" and node is main:
                component["lowerAngle"] = lower
                component["upperAngle"] = upper
                component["maxMotorTorque"] = swing_torque
        for child in node.get("children", []):
            visit(child)
    visit(main)
    marked = {"comment": "Its scale's fields and its row of the weapon table (mass, hinge limits, hit power, swing) "
                         "are set by tools/fighter-templates/make_fighters.py from tools/catalogue/catalogue.py: "
                         "edit the table there; the rest (shapes, pictures, grip) is edited here."}
    marked.update((key, value) for key, value in document.items() if key != "comment")
    return marked


HEADER = """// Generated by tools/fighter-templates/make_fighters.py from its table of the fighters' physical scale; edit
// the table there and run it again.
#pragma once

namespace Game::FightScale {{

// The knock-back impulse of a dealer, and the most one knock-back may change the struck part's speed by.
inline constexpr float KnockBack = {knockBack}f;
inline constexpr float KnockBackSpeed = {knockBackSpeed}f;
// No fighter's or weapon's body moves faster than this, in units per second.
inline constexpr float MaxSpeed = {maxSpeed}f;
// The push that throws a broken limb away on death.
inline constexpr float DeathImpulse = {deathImpulse}f;

}} // namespace Game::FightScale
"""


def outputs():
    """Every file this generator writes: its path below the repository and its text."""
    files = []
    for index, look in enumerate(HEROES):
        for steering in ("PlayerController", "EnemyAI"):
            name, document = fighter(index, look, steering)
            files.append(("assets/templates/" + name + ".json", json.dumps(document, indent=2) + "\n"))
        name, document = fighter(index, look, "EnemyAI", boss=True)
        files.append(("assets/templates/" + name + ".json", json.dumps(document, indent=2) + "\n"))
    for row in WEAPONS:
        name = row["template"]
        path = ROOT / "assets" / "templates" / (name + ".json")
        document = tuned_weapon(row, json.loads(path.read_text()))
        files.append(("assets/templates/" + name + ".json", json.dumps(document, indent=2) + "\n"))
    files.append(("game/combat/FightScale.h", HEADER.format(**{k: repr(float(v)) for k, v in SCALE.items()})))
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=ROOT,
                        help="write below this folder instead of the repository (the check of the tests)")
    out = parser.parse_args().out
    for relative, text in outputs():
        path = out / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
        print("wrote", path)


if __name__ == "__main__":
    main()
