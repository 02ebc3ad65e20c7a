#!/usr/bin/env python3
"""Splits a callgrind profile of draw_bench into the game's side of drawing and SDL's.

SDL's side is the inclusive cost of every call made from outside SDL into it (queueing the triangles and
rasterising them); the game's side is the rest of what was collected. Prints both per measured frame.
    draw_cost.py cg.draw [FRAMES]
"""
import re
import sys


def costs(path):
    names = {}
    total = 0
    into_sdl = 0
    ob = call_ob = None
    pending_call = False

    def name(kind, text):
        # Compressed names: "(3) libSDL2.so" defines, "(3)" refers back.
        m = re.match(r"\((\d+)\)\s*(.*)", text)
        if not m:
            return text
        key = (kind, m.group(1))
        if m.group(2):
            names[key] = m.group(2)
        return names.get(key, "")

    with open(path) as profile:
        for line in profile:
            line = line.rstrip("\n")
            if line.startswith("ob="):
                ob = name("ob", line[3:])
                call_ob = None
            elif line.startswith("cob="):
                call_ob = name("ob", line[4:])
            elif line.startswith("calls="):
                pending_call = True
            elif line.startswith("summary:") or line.startswith("totals:"):
                total = max(total, int(line.split()[1]))
            elif line and (line[0].isdigit() or line[0] in "+-*"):
                if pending_call:
                    pending_call = False
                    target = call_ob if call_ob is not None else ob
                    if "libSDL2" in (target or "") and "libSDL2" not in (ob or ""):
                        into_sdl += int(line.split()[1])
                    call_ob = None
    return total, into_sdl


def main():
    total, sdl = costs(sys.argv[1])
    frames = int(sys.argv[2]) if len(sys.argv) > 2 else 60
    print(f"collected {total / frames / 1e6:.2f} M instructions a frame: the game's side "
          f"{(total - sdl) / frames / 1e6:.3f} M, SDL's (queueing and rasterising) {sdl / frames / 1e6:.2f} M")


if __name__ == "__main__":
    main()
