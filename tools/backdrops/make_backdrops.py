#!/usr/bin/env python3
"""Writes assets/sprites/backdrops.json: the backdrop of every theme in each of the three styles.

A backdrop is named "Backdrop" + theme + style ("BackdropCityWhite"). It is drawn behind the walls of a
level, centred on the world origin, and reaches far enough past the walls that a camera framing a tall
phone screen still sees picture and never the empty clear colour.

Within one style the themes share their value range: the classic style stays dark so light fighters read
on it, the white style stays pale for dark fighters, and the colour style keeps the middle of the picture
(where the fight is) light and low in contrast. The random layouts use fixed seeds, so a run writes the
same file every time.

    make_backdrops.py [OUT.json]     (default: assets/sprites/backdrops.json beside this tool's tree)
"""

import json
import math
import random
import sys
from pathlib import Path

WIDTH = 128.0
HEIGHT = 84.0
LEFT, RIGHT = -WIDTH / 2, WIDTH / 2
BOTTOM, TOP = -HEIGHT / 2, HEIGHT / 2
# The floor of a level sits near this height; the horizon lines of the art stay just above it.
HORIZON = -3.0

STYLES = ["Dark", "White", "Color"]
THEMES = ["Mountains", "City", "Cave", "Factory"]


def box(center, size, fill, **extra):
    shape = {"type": "box", "center": [round(center[0], 3), round(center[1], 3)],
             "size": [round(size[0], 3), round(size[1], 3)], "fill": fill}
    shape.update(extra)
    return shape


def circle(center, radius, fill, **extra):
    shape = {"type": "circle", "center": [round(center[0], 3), round(center[1], 3)], "radius": radius,
             "fill": fill}
    shape.update(extra)
    return shape


def polygon(points, fill):
    return {"type": "polygon", "points": [[round(x, 3), round(y, 3)] for x, y in points], "fill": fill}


def stroke(points, width, fill):
    return {"type": "stroke", "points": [[round(x, 3), round(y, 3)] for x, y in points], "width": width,
            "fill": fill}


def sky(bands):
    """Horizontal bands from the top down: (colour, height); the last one runs to the bottom."""
    shapes = [box((0, 0), (WIDTH, HEIGHT), bands[-1][0])]
    top = TOP
    for colour, height in bands[:-1]:
        shapes.append(box((0, top - height / 2), (WIDTH, height), colour))
        top -= height
    return shapes


def ridge(rng, base, amplitude, step, fill):
    """A mountain range from the left edge to the right, closed at the bottom of the picture."""
    points = [(LEFT, BOTTOM)]
    x = LEFT
    while x < RIGHT:
        points.append((x, base + amplitude * (0.35 + 0.65 * rng.random())))
        x += step * (0.6 + 0.8 * rng.random())
    points += [(RIGHT, base + amplitude * 0.5), (RIGHT, BOTTOM)]
    return polygon(points, fill)


def mountains(palette):
    rng = random.Random(11)
    shapes = sky(palette["sky"])
    shapes.append(circle((20, 16), 4.5, palette["sun"], feather=2.5))
    far = ridge(rng, HORIZON + 4, 11, 7, palette["far"])
    shapes.append(far)
    if "snow" in palette:
        for x, y in far["points"][1:-2]:
            if y > HORIZON + 12:
                shapes.append(polygon([(x - 1.6, y - 1.8), (x, y), (x + 1.6, y - 1.8)], palette["snow"]))
    shapes.append(ridge(rng, HORIZON + 1, 6, 5, palette["near"]))
    for i in range(34):
        x = LEFT + 2 + i * (WIDTH - 4) / 33 + rng.random() * 1.5
        height = 1.6 + 1.6 * rng.random()
        foot = HORIZON - 1.0 + rng.random() * 1.5
        shapes.append(polygon([(x - height * 0.32, foot), (x, foot + height), (x + height * 0.32, foot)],
                              palette["trees"]))
    shapes.append(box((0, (HORIZON + BOTTOM) / 2), (WIDTH, HORIZON - BOTTOM), palette["ground"]))
    return shapes


def skyline(rng, base, tallest, widths, fill, window, lit, shapes):
    x = LEFT
    while x < RIGHT:
        width = widths[0] + (widths[1] - widths[0]) * rng.random()
        height = tallest * (0.35 + 0.65 * rng.random())
        shapes.append(box((x + width / 2, base + height / 2), (width - 0.3, height), fill))
        if window:
            columns = max(1, int((width - 0.8) / 1.1))
            rows = max(1, int((height - 1.0) / 1.4))
            for column in range(columns):
                for row in range(rows):
                    if rng.random() < 0.32:
                        wx = x + 0.7 + column * 1.1 + 0.25
                        wy = base + 1.0 + row * 1.4
                        colour = lit if rng.random() < 0.35 else window
                        shapes.append(box((wx, wy), (0.5, 0.7), colour))
        x += width


def city(palette):
    rng = random.Random(23)
    shapes = sky(palette["sky"])
    shapes.append(circle((-22, 17), 3.5, palette["sun"], feather=2.0))
    skyline(rng, HORIZON - 1, 22, (3.5, 7), palette["far"], None, None, shapes)
    skyline(rng, HORIZON - 1, 14, (4, 8), palette["near"], palette["window"], palette["lit"], shapes)
    shapes.append(box((0, (HORIZON + BOTTOM) / 2), (WIDTH, HORIZON - BOTTOM), palette["ground"]))
    return shapes


def cave(palette):
    rng = random.Random(37)
    shapes = [box((0, 0), (WIDTH, HEIGHT), palette["back"])]
    shapes.append(ridge(rng, HORIZON + 2, 9, 6, palette["wall"]))
    # The glow of the open middle of the cave, behind the fight.
    shapes.append(circle((0, 3), 16, palette["glow"], feather=14))
    # Hanging rock: a jagged roof with stalactites.
    roof = [(LEFT, TOP)]
    x = LEFT
    while x < RIGHT:
        roof.append((x, 15 + 3 * rng.random()))
        x += 1.5 + 2 * rng.random()
        roof.append((x, 13.5 - 6 * rng.random()))
        x += 1.5 + 2 * rng.random()
    roof += [(RIGHT, 16), (RIGHT, TOP)]
    shapes.append(polygon(roof, palette["rock"]))
    for i in range(14):
        x = LEFT + 4 + i * (WIDTH - 8) / 13 + 2 * rng.random()
        height = 1.5 + 2.5 * rng.random()
        foot = HORIZON - 1.5
        shapes.append(polygon([(x - height * 0.4, foot), (x, foot + height), (x + height * 0.4, foot)],
                              palette["rock"]))
    for i in range(9):
        x = LEFT + 8 + i * (WIDTH - 16) / 8 + 3 * rng.random()
        y = HORIZON + 0.5 + 8 * rng.random()
        size = 0.5 + 0.6 * rng.random()
        shapes.append(circle((x, y), size * 1.8, palette["crystalGlow"], feather=size * 1.6))
        shapes.append(polygon([(x, y + size * 1.4), (x + size * 0.6, y), (x, y - size * 1.4),
                               (x - size * 0.6, y)], palette["crystal"]))
    shapes.append(box((0, (HORIZON + BOTTOM) / 2), (WIDTH, HORIZON - BOTTOM), palette["ground"]))
    return shapes


def gear(center, radius, teeth, fill, hole):
    points = []
    for i in range(teeth * 2):
        angle = math.pi * i / teeth
        r = radius if i % 2 == 0 else radius * 0.8
        for half in (-0.5, 0.5):
            a = angle + half * math.pi / teeth * 0.8
            points.append((center[0] + r * math.cos(a), center[1] + r * math.sin(a)))
    return [polygon(points, fill), circle(center, radius * 0.35, hole)]


def factory(palette):
    rng = random.Random(41)
    shapes = [box((0, 0), (WIDTH, HEIGHT), palette["back"])]
    # Wall panels with seams.
    for i in range(17):
        x = LEFT + i * 8
        shapes.append(box((x, 4), (0.25, 60), palette["seam"]))
    for y in (-1.0, 9.0, 19.0):
        shapes.append(box((0, y), (WIDTH, 0.25), palette["seam"]))
    # Tall windows letting in light.
    for x in (-36, -12, 12, 36):
        shapes.append(box((x, 11), (9, 12), palette["window"]))
        shapes.append(box((x, 11), (0.3, 12), palette["frame"]))
        shapes.append(box((x, 11), (9, 0.3), palette["frame"]))
    for x in range(-56, 60, 16):
        shapes += gear((x + 4 * rng.random(), HORIZON + 5 + 6 * rng.random()), 2.2 + 1.5 * rng.random(),
                       10, palette["gear"], palette["back"])
    # Girders under the roof and a pipe run along the wall.
    shapes.append(box((0, 22), (WIDTH, 1.2), palette["girder"]))
    x = LEFT
    while x < RIGHT:
        shapes.append(stroke([(x, 21.4), (x + 3, 16.5), (x + 6, 21.4)], 0.35, palette["girder"]))
        x += 6
    shapes.append(box((0, 16), (WIDTH, 0.8), palette["girder"]))
    shapes.append(stroke([(LEFT, HORIZON + 2.5), (-20, HORIZON + 2.5), (-18, HORIZON + 4.5),
                          (RIGHT, HORIZON + 4.5)], 0.7, palette["pipe"]))
    # Hazard stripes along the base of the wall.
    shapes.append(box((0, HORIZON - 0.3), (WIDTH, 1.2), palette["stripeBase"]))
    x = LEFT
    while x < RIGHT:
        shapes.append(polygon([(x, HORIZON - 0.9), (x + 1, HORIZON - 0.9), (x + 2, HORIZON + 0.3),
                               (x + 1, HORIZON + 0.3)], palette["stripe"]))
        x += 2
    shapes.append(box((0, (HORIZON - 0.9 + BOTTOM) / 2), (WIDTH, HORIZON - 0.9 - BOTTOM), palette["ground"]))
    return shapes


PALETTES = {
    "Mountains": {
        "Dark": {"sky": [([16, 19, 27], 20), ([22, 25, 34], 12), ([28, 32, 43], 0)], "sun": [64, 70, 92],
                 "far": [34, 39, 52], "near": [41, 47, 62], "trees": [30, 35, 47], "ground": [36, 41, 54]},
        "White": {"sky": [([252, 252, 252], 20), ([244, 245, 247], 12), ([236, 238, 241], 0)],
                  "sun": [255, 255, 255], "far": [222, 225, 230], "near": [208, 212, 219],
                  "trees": [194, 199, 207], "ground": [214, 217, 223]},
        "Color": {"sky": [([96, 164, 226], 20), ([128, 190, 238], 12), ([170, 214, 244], 0)],
                  "sun": [255, 230, 140], "far": [150, 178, 206], "snow": [244, 248, 252],
                  "near": [132, 190, 128], "trees": [84, 146, 90], "ground": [112, 170, 106]},
    },
    "City": {
        "Dark": {"sky": [([14, 16, 26], 20), ([20, 23, 36], 12), ([27, 30, 45], 0)], "sun": [70, 74, 96],
                 "far": [30, 34, 48], "near": [38, 42, 58], "window": [48, 53, 72], "lit": [92, 88, 64],
                 "ground": [33, 37, 50]},
        "White": {"sky": [([252, 252, 252], 20), ([245, 246, 248], 12), ([238, 240, 243], 0)],
                  "sun": [255, 255, 255], "far": [226, 229, 234], "near": [210, 214, 221],
                  "window": [196, 201, 210], "lit": [234, 230, 214], "ground": [216, 219, 225]},
        "Color": {"sky": [([244, 154, 112], 20), ([250, 190, 140], 12), ([252, 218, 172], 0)],
                  "sun": [255, 244, 200], "far": [196, 150, 160], "near": [150, 120, 150],
                  "window": [128, 100, 132], "lit": [255, 226, 140], "ground": [140, 116, 138]},
    },
    "Cave": {
        "Dark": {"back": [15, 14, 18], "wall": [26, 24, 30], "glow": [40, 37, 46], "rock": [22, 20, 26],
                 "crystal": [70, 96, 120], "crystalGlow": [40, 60, 80], "ground": [30, 28, 34]},
        "White": {"back": [236, 234, 232], "wall": [222, 219, 216], "glow": [250, 249, 248],
                  "rock": [206, 202, 198], "crystal": [180, 196, 212], "crystalGlow": [226, 234, 242],
                  "ground": [218, 214, 210]},
        "Color": {"back": [78, 64, 92], "wall": [104, 86, 112], "glow": [190, 170, 196],
                  "rock": [86, 70, 98], "crystal": [120, 230, 220], "crystalGlow": [120, 230, 220, 110],
                  "ground": [116, 96, 118]},
    },
    "Factory": {
        "Dark": {"back": [24, 27, 33], "seam": [32, 36, 44], "window": [34, 40, 50], "frame": [26, 30, 37],
                 "gear": [34, 38, 46], "girder": [38, 42, 52], "pipe": [44, 48, 58],
                 "stripeBase": [30, 33, 40], "stripe": [66, 60, 40], "ground": [31, 34, 41]},
        "White": {"back": [240, 241, 242], "seam": [228, 230, 232], "window": [252, 252, 252],
                  "frame": [226, 228, 230], "gear": [222, 224, 227], "girder": [210, 213, 217],
                  "pipe": [204, 208, 213], "stripeBase": [224, 226, 228], "stripe": [236, 226, 196],
                  "ground": [226, 228, 231]},
        "Color": {"back": [182, 196, 204], "seam": [164, 178, 188], "window": [222, 240, 248],
                  "frame": [150, 166, 176], "gear": [150, 162, 172], "girder": [120, 134, 148],
                  "pipe": [200, 120, 80], "stripeBase": [60, 60, 64], "stripe": [242, 196, 48],
                  "ground": [140, 150, 160]},
    },
}

PAINTERS = {"Mountains": mountains, "City": city, "Cave": cave, "Factory": factory}


# The sprite reader takes at most this many shapes a sprite.
MAX_SHAPES = 256


def backdrops():
    sprites = {}
    for theme in THEMES:
        for style in STYLES:
            shapes = PAINTERS[theme](PALETTES[theme][style])
            if len(shapes) > MAX_SHAPES:
                sys.exit("Backdrop%s%s has %d shapes, more than %d" % (theme, style, len(shapes), MAX_SHAPES))
            sprites["Backdrop" + theme + style] = {"size": [WIDTH, HEIGHT], "shapes": shapes}
    return sprites


def render(sprites):
    """One shape a line, so a change to the art reads as a short difference."""
    lines = ["{", '  "comment": "Generated by tools/backdrops/make_backdrops.py; edit the tables there.",']
    for index, (name, sprite) in enumerate(sprites.items()):
        lines.append('  %s: {"size": %s, "shapes": [' % (json.dumps(name), json.dumps(sprite["size"])))
        shapes = [json.dumps(shape, separators=(", ", ": ")) for shape in sprite["shapes"]]
        lines.append(",\n".join("    " + shape for shape in shapes))
        lines.append("  ]}" + ("," if index + 1 < len(sprites) else ""))
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    root = Path(__file__).resolve().parents[2]
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "assets" / "sprites" / "backdrops.json"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(render(backdrops()))


if __name__ == "__main__":
    main()
