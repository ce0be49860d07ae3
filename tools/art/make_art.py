#!/usr/bin/env python3
"""Writes every picture of the game into assets/Images.

    python3 tools/art/make_art.py            # from the repository root

The pictures are generated, never edited by hand: change the drawing code and run this again.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import characters as ch  # noqa: E402
import room  # noqa: E402
from svg import Doc, Writer, ellipse, move, INK  # noqa: E402
import screens  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Images")
ROOM = "little human/room/"

HUGO_VARIANTS = {1: "danger", 2: "food", 3: "good", 4: "veg", 5: "paranoia", 6: "nut"}


def write_room(w):
    w.save(ROOM + "background", room.background())
    w.save(ROOM + "light", room.light())
    for v in range(6):
        w.save(ROOM + f"0/{v}", room.window(v))
    for v in range(7):
        w.save(ROOM + f"1/{v}", room.wall_piece(v))
    for v in range(3):
        w.save(ROOM + f"2/{v}", room.raccoon(v))
    for v in range(6):
        w.save(ROOM + f"3/{v}", room.shelf(v))
    for v in range(7):
        w.save(ROOM + f"4/{v}", room.poster(v))
    w.save(ROOM + "5/0", room.furniture())
    w.save(ROOM + "6/0", room.hugo("plain"))
    for group, variant in HUGO_VARIANTS.items():
        for stage in range(4 if variant == "paranoia" else 3):
            w.save(ROOM + f"6/{group}/{stage}", room.hugo(variant, stage))
    for v in range(5):
        w.save(ROOM + f"7/{v}", room.corner(v))
    for stage in range(3):
        w.save(ROOM + f"7/5/{stage}", room.creeping_eyes(stage))
    w.save(ROOM + "7/6/0", room.dim())
    for n in (1, 2, 3):
        w.save(ROOM + f"friends/{n}", room.friend(n))
        w.save(ROOM + f"friends/{n}-body", room.friend(n, wing=False))
        w.save(ROOM + f"friends/{n}-wing", room.friend_wing(n))
    w.save(ROOM + "uv-carrier", room.uv_carrier())
    w.save(ROOM + "uv-light", room.uv_light())


def write_chicken(w):
    """The room's and the title's chicken, whole and as rig parts (see docs/art.md)."""
    base = "little human/chicken/"
    whole = Doc(360, 420)
    whole.add(ellipse(170, 404, 110, 16, INK, opacity=0.18), move(170, 262, ch.hen()))
    w.save(base + "whole", whole)
    parts = {"body": (ch.hen_body(), 320, 260, (160, 160)), "head": (ch.hen_head(), 200, 220, (60, 190)),
             "wing": (ch.hen_wing(), 140, 120, (60, 20)), "leg": (ch.hen_leg(), 80, 90, (40, 10))}
    for name, (shape, cw, chh, (px, py)) in parts.items():
        d = Doc(cw, chh)
        d.add(move(px, py, shape))
        w.save(base + name, d)
    w.save(base + "shadow", room.chicken_shadow())


def main():
    w = Writer(os.path.normpath(ROOT))
    write_room(w)
    write_chicken(w)
    screens.write_all(w)
    print(f"{len(w.written)} pictures written to {os.path.normpath(ROOT)}")


if __name__ == "__main__":
    main()
