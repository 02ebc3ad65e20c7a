#!/usr/bin/env python3
"""Fails, naming the file and the place in it, on any list of heroes, weapons, bosses or arenas in the game's
data that differs from tools/catalogue/catalogue.py, whether kept by hand (the level canvas's boosters) or
generated (spawners, selectors, the attract mode, the endless waves), and on a weapon template that strikes
as another kind than its row says.

Run: python3 tools/catalogue/check_lists.py [REPOSITORY]   (the suite's Catalogue.ListsMatchTheCatalogue)
"""

import json
import sys
from pathlib import Path

import catalogue

HEROES = catalogue.hero_templates()
AI_HEROES = catalogue.hero_templates("AI")
WEAPONS = catalogue.weapon_templates()
ARMED = catalogue.weapon_templates(empty_hands=False)


def expectations():
    """Field name: the lists it may hold, each with what it is called in a message."""
    return {
        "heroTemplates": [(HEROES, "the heroes"), (AI_HEROES, "the computer's heroes")],
        "weaponTemplates": [(WEAPONS, "empty hands and the weapons"), (ARMED, "the weapons")],
        "enemyTemplates": [(AI_HEROES, "the computer's heroes")],
        "fighterTemplates": [(AI_HEROES, "the computer's heroes")],
        "bossTemplates": [(catalogue.boss_templates(), "the bosses")],
        "arenas": [(catalogue.online_arenas(), "the online arenas"),
                   (catalogue.menu_arenas(), "the arenas fit for the menu")],
        # A selector lists the heroes, or empty hands and the weapons.
        "templates": [(HEROES, "the heroes"), (WEAPONS, "empty hands and the weapons")],
    }


def walk(node, path, found):
    if isinstance(node, dict):
        for key, value in node.items():
            here = path + "/" + key
            if isinstance(value, list) and key in expectations():
                found.append((here, key, value, node))
            walk(value, here, found)
    elif isinstance(node, list):
        for index, value in enumerate(node):
            walk(value, "%s/%d" % (path, index), found)


def problems_in(file, document):
    problems = []
    found = []
    walk(document, "", found)
    for path, key, value, owner in found:
        if key == "templates" and owner.get("type") != "Selector":
            continue
        allowed = expectations()[key]
        if not any(value == wanted for wanted, _ in allowed):
            problems.append("%s %s: %s, expected %s" % (file, path, json.dumps(value), " or ".join(
                "%s %s" % (name, json.dumps(wanted)) for wanted, name in allowed)))
    return problems


def weapon_problems(root):
    problems = []
    for row in catalogue.WEAPONS:
        file = root / "assets" / "templates" / (row["template"] + ".json")
        kinds = set()
        walk_types(json.loads(file.read_text()), kinds)
        if kinds != {row["element"]}:
            problems.append("%s: strikes as %s, the catalogue says %s" % (
                file.relative_to(root), sorted(kinds), row["element"]))
    return problems


def walk_types(node, kinds):
    if isinstance(node, dict):
        if node.get("type") == "DamageDealer":
            kinds.add(node.get("damager_type"))
        for value in node.values():
            walk_types(value, kinds)
    elif isinstance(node, list):
        for value in node:
            walk_types(value, kinds)


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    problems = []
    files = sorted((root / "assets" / "scenes").glob("*.json")) + sorted((root / "assets" / "templates").glob("*.json"))
    for file in files:
        problems += problems_in(file.relative_to(root), json.loads(file.read_text()))
    problems += weapon_problems(root)
    if problems:
        print("Lists that differ from tools/catalogue/catalogue.py (change the catalogue and run tools/regenerate.sh, "
              "or mend the hand-kept list):\n  " + "\n  ".join(problems))
        return 1
    print("%d files hold the catalogue's lists" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
