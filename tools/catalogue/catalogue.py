"""The game's roster, described once: heroes, weapons, bosses, what deals damage, and the modes and arenas.

Every generator imports this table (python3 -c "import sys; sys.path.insert(0, 'tools/catalogue')" ...):
tools/fighter-templates (the hero, boss and weapon templates), tools/main-menu (the selectors and the attract
mode), tools/levels (the campaign's weapons), tools/arenas (the nine online arenas, player versus player and
the two endless scenes) and tools/catalogue/make_tables.py (game/combat/Catalogue.h, the C++ enum and its
name tables). tools/catalogue/check_lists.py fails on any list of heroes, weapons or bosses in assets/ that
differs from it, hand-kept or generated.

Adding a weapon: a row in WEAPONS (and, if it strikes as a new kind, its element in STRIKERS), its template
assets/templates/Weapon<N>.json with its sprite, and its behaviour; then tools/regenerate.sh.
"""

# --- Heroes -------------------------------------------------------------------------------------------------

def hero(dark, white, head, wear=None, face="fighters/Eyes", colorize_head=True, scale=1.0, arms=1.0,
         legs=1.0, head_size=1.0):
    return dict(dark=dark, white=white, head=head, wear=wear or [], face=face, colorize_head=colorize_head,
                scale=scale, arms=arms, legs=legs, head_size=head_size)


def wear(sprite, at=(0.0, 0.0), rotation=0.0):
    return dict(sprite=sprite, at=at, rotation=rotation)


# The eight heroes: tints for the dark (classic) and for the light styles, head shape, what they wear on the
# head, and build. Headwear and faces keep their own colours; heads without colorizeHead keep theirs too.
HEROES = [
    hero("#F2F2F2", "#1A1A1A", "fighters/HeadRound"),
    hero("#FF5A4E", "#C0161C", "fighters/HeadRound", [wear("fighters/Headband", (0.0, 0.08))],
         face="fighters/EyesAngry", arms=1.05),
    hero("#5AA9FF", "#1450B4", "fighters/HeadSquare", [wear("fighters/BuzzCut", (0.0, 0.18))], scale=1.1,
         legs=0.9, head_size=1.05),
    hero("#6EE06A", "#1E8A28", "fighters/HeadOval", [wear("fighters/SpikyHair", (0.0, 0.2))], scale=0.92,
         legs=1.1),
    hero("#FFA23A", "#D0600A", "fighters/HeadSkin", [wear("fighters/Cap", (0.0, 0.2))], colorize_head=False),
    hero("#C07BFF", "#6A1FB0", "fighters/HeadRound", [wear("fighters/WizardHat", (0.0, 0.3))],
         face="fighters/EyesCalm", arms=1.1, legs=1.05),
    hero("#FFE04A", "#A88400", "fighters/HeadEgg", [wear("fighters/Crown", (0.0, 0.3))], scale=1.05,
         head_size=1.1),
    hero("#5EEBE8", "#0C8C8A", "fighters/HeadRobot", [wear("fighters/Antenna", (0.0, 0.3))],
         face="fighters/Visor", colorize_head=False, scale=0.96),
]


def hero_templates(suffix=""):
    """template:Hero<i><suffix> for every hero, in the selectors' order."""
    return ["template:Hero%d%s" % (index, suffix) for index in range(len(HEROES))]


# --- Bosses -------------------------------------------------------------------------------------------------

# The endless-mode bosses: hero i's computer fighter at boss size. Masses grow with the scale (StickMan
# multiplies them by it), so the forces grow with it too; a boss hits harder and pushes harder.
BOSS = {
    "scale": 1.4,
    "liftForce": 42.0,
    "moveForce": 21.0,
    "hitPower": 45.0,
    "knockBack": 2.8,
}


def boss_templates():
    return ["template:Boss%d" % index for index in range(len(HEROES))]


# --- Weapons ------------------------------------------------------------------------------------------------

def weapon(template, element, mass, hinge, angular_drag, hit_power, swing_speed, swing_torque):
    return dict(template=template, element=element, mass=mass, hinge=hinge, angular_drag=angular_drag,
                hit_power=hit_power, swing_speed=swing_speed, swing_torque=swing_torque)


# The weapons in the selectors' order: a player's weapon number is its place here counted from 1 (0 is empty
# hands). element: how it strikes (its DamageDealer's damager_type). mass: of each striking body (a nunchaku's
# is that of each handle; its chain stays light). hinge: limits against the hand in degrees. angular_drag of
# the striking bodies. hit_power of its dealers. swing: speed in degrees per second and the most torque.
# The hand swings a held weapon to and fro between the hinge's limits (WeaponSwing drives the hinge's motor);
# the torque is bounded, so the weapon's weight decides how fast it comes round and a body in its way stops
# it, and the swing pulls the light arm along. The soft weapons hit harder than a fist: the guard of arms and
# legs blocks them, so they land less often than the steel arms, which cut through any part.
# The swing is quick and strong enough to come round in the moment an armed fighter passes over its foe, and a
# landed blow is worth two or three of a fist, so in armed levels the weapons deal about a quarter to a half of
# the damage (docs/difficulty-curve.md lists the share per level).
WEAPONS = [
    weapon("Weapon1", "stick", 0.2, (-100, 100), 0.5, 65, 900.0, 5.0),
    weapon("Weapon2", "nunchaku", 0.12, (-90, 90), 0.5, 65, 900.0, 5.0),
    weapon("Weapon3", "axe", 0.3, (-100, 100), 0.5, 70, 900.0, 5.0),
    weapon("Weapon4", "lightsaber", 0.22, (-100, 100), 0.5, 75, 900.0, 5.0),
]


def weapon_number(element):
    """A weapon's number in the selectors and spawners (from 1), by how it strikes."""
    return next(index for index, each in enumerate(WEAPONS, start=1) if each["element"] == element)


def weapon_templates(empty_hands=True):
    """The spawners' and selectors' list: empty hands first (null), then every weapon in order."""
    return ([None] if empty_hands else []) + ["template:" + each["template"] for each in WEAPONS]


# --- What deals damage --------------------------------------------------------------------------------------

# The body parts that receive damage: the element's name, the part's name in texts, the hit text of a blow it
# deals. Their order is DamageReceiver's enum.
BODY_PARTS = [
    ("head", "Head", "Butt"),
    ("torso", "Body", "Butt"),
    ("hand", "Arm", "Punch"),
    ("leg", "Leg", "Kick"),
]

# Everything else that deals damage, with its hit text, in the order of DamageDealer's enum after the body
# parts (the values are fixed: the tables indexed by them follow it).
STRIKERS = [
    ("stick", "Stick"),
    ("nunchaku", "Nunchaku"),
    ("spikes", "Spikes"),
    ("saw", "Saw"),
    ("axe", "Axe"),
    ("lightsaber", "Lightsaber"),
]


def elements():
    """(name, hit text) of every damage dealer kind, in the enum's order."""
    return [(name, hit) for name, _, hit in BODY_PARTS] + STRIKERS


# --- Modes and arenas ---------------------------------------------------------------------------------------

# The scenes of the modes, in the build list's order after the splash and the main menu (the campaign's levels
# follow them): endless alone and for two, two players against each other on one device, then the online
# arenas (tools/arenas/make_arenas.py holds each one's frame and hazards).
LOCAL_MODES = ["EndlessModeLevelSolo", "EndlessModeLevelTwoPlayers", "PlayerVsPlayer"]
ONLINE_ARENA_COUNT = 9


def online_arenas():
    return ["Multiplayer%d" % number for number in range(1, ONLINE_ARENA_COUNT + 1)]


# The arenas the fight behind the main menu may borrow walls from: not the corridor, whose walls stand inside a
# wide screen as grey strips, nor the ledges, whose middle ledge lies under the menu's title.
MENU_UNFIT_ARENAS = ["Multiplayer5", "Multiplayer8"]


def menu_arenas():
    return [name for name in online_arenas() if name not in MENU_UNFIT_ARENAS]


def mode_scenes():
    return LOCAL_MODES + online_arenas()
