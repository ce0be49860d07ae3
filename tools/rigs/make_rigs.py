#!/usr/bin/env python3
"""Writes the game's keyframe rigs (assets/Rigs/*.json) from the part pictures' geometry.

Coordinates are rig units (the pictures' own pixels), y up, each part placed by its pivot in its
parent's pivot space. The format is documented in src/engine/rig/RigData.hpp. Run from anywhere:
    python3 tools/rigs/make_rigs.py
"""
import json
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Rigs")
CHICKEN = "Images/little human/chicken/"
ROOM = "Images/little human/room/"
GAMEOVER = "Images/little human/gameover/"


def part(name, image="", parent="", x=0, y=0, w=10, h=10, pivot=(0.5, 0.5), slot="", rotation=0):
    p = {"name": name, "x": x, "y": y, "w": w, "h": h, "pivot": list(pivot)}
    if image:
        p["image"] = image
    if parent:
        p["parent"] = parent
    if slot:
        p["slot"] = slot
    if rotation:
        p["rotation"] = rotation
    return p


def svg_pivot(px, py, w, h):
    """A pivot given in picture pixels (y down) as fractions of the size (y up)."""
    return (round(px / w, 4), round(1 - py / h, 4))


def keys(*rows):
    return [list(r) for r in rows]


def write(name, rig):
    path = os.path.join(OUT, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(rig, f, indent=1, ensure_ascii=False)
        f.write("\n")


def chicken():
    # The pet stands with its feet at the rig's origin; "root" carries the whole bird for jumps.
    parts = [
        part("shadow", CHICKEN + "shadow", w=260, h=60, pivot=(0.5, 0.5), slot="shadow"),
        part("root", w=10, h=10),
        part("leg-back", CHICKEN + "leg", "root", x=-26, y=80, w=80, h=90, pivot=svg_pivot(40, 10, 80, 90)),
        part("leg-front", CHICKEN + "leg", "root", x=26, y=80, w=80, h=90, pivot=svg_pivot(40, 10, 80, 90)),
        part("body", CHICKEN + "body", "root", y=158, w=320, h=260, pivot=svg_pivot(160, 160, 320, 260)),
        part("wing", CHICKEN + "wing", "body", x=-6, y=20, w=140, h=120, pivot=svg_pivot(60, 20, 140, 120)),
        part("head", CHICKEN + "head", "body", x=58, y=70, w=200, h=220, pivot=svg_pivot(60, 190, 200, 220)),
    ]
    slots = [{"name": "shadow", "color": "#FFFFFFFF"}]
    breathe = keys([0, 1, 1], [1, 1.025, 0.975, "inOutSine"], [2, 1, 1, "inOutSine"])

    def hop(t0, height, length):
        """Crouch, rise, fall and land, starting at t0."""
        up, down = t0 + length * 0.45, t0 + length
        return (
            [[t0, 0, 0], [t0 + 0.12, 0, -10, "outQuad"], [up, 0, height, "outQuad"], [down, 0, 0, "inQuad"],
             [down + 0.1, 0, -6, "outQuad"], [down + 0.22, 0, 0, "outQuad"]],
            [[t0, 1, 1], [t0 + 0.12, 1.08, 0.9, "outQuad"], [t0 + 0.3, 0.94, 1.08, "outQuad"], [up, 1, 1, "outQuad"],
             [down, 1, 1], [down + 0.1, 1.1, 0.88, "outQuad"], [down + 0.3, 1, 1, "outQuad"]],
            [[t0, 1, 1], [up, 1 - height / 300, 1 - height / 300, "outQuad"], [down, 1, 1, "inQuad"]],
            [[t0, "#FFFFFFFF"], [up, "#FFFFFF%02X" % int(255 * (1 - height / 250)), "outQuad"], [down, "#FFFFFFFF", "inQuad"]],
        )

    def flap(t0, count, angle=35, beat=0.14):
        rows = [[t0, 0]]
        for i in range(count):
            rows += [[t0 + beat * (2 * i + 1), angle, "outQuad"], [t0 + beat * (2 * i + 2), 0, "inQuad"]]
        return rows

    def jump(duration, hops, flaps, head):
        root, body, shadow_scale, shadow_color = [], [], [], []
        for t0, height, length in hops:
            r, b, s, c = hop(t0, height, length)
            root += r
            body += b
            shadow_scale += s
            shadow_color += c
        wing = []
        for t0, count in flaps:
            wing += flap(t0, count)
        return {
            "duration": duration,
            "parts": {
                "root": {"position": root},
                "body": {"scale": body},
                "wing": {"rotation": wing},
                "head": {"rotation": head},
                "shadow": {"scale": shadow_scale},
            },
            "slots": {"shadow": {"color": shadow_color}},
        }

    animations = {
        "idle-1": {"duration": 2, "parts": {
            "body": {"scale": breathe},
            "head": {"rotation": keys([0, 0], [1, -4, "inOutSine"], [2, 0, "inOutSine"])}}},
        "idle-2": {"duration": 2, "parts": {
            "body": {"rotation": keys([0, 0], [0.35, -6, "inOutQuad"], [1.1, -6], [1.5, 0, "inOutQuad"])},
            "head": {"rotation": keys([0, 0], [0.35, -32, "inOutQuad"], [0.5, -22, "outQuad"], [0.65, -32, "inQuad"],
                                      [0.8, -22, "outQuad"], [0.95, -32, "inQuad"], [1.5, 0, "inOutQuad"])}}},
        "idle-3": {"duration": 2.4, "parts": {
            "head": {"rotation": keys([0, 0], [0.3, 12, "inOutQuad"], [1.0, 12], [1.3, -10, "inOutQuad"], [2.0, -10],
                                      [2.4, 0, "inOutQuad"])},
            "wing": {"rotation": flap(1.0, 2, 28)},
            "body": {"scale": keys([0, 1, 1], [1.2, 1.03, 0.97, "inOutSine"], [2.4, 1, 1, "inOutSine"])}}},
        "jump-1": jump(1.3, [(0, 70, 0.7)], [(0.15, 2)],
                       keys([0, 0], [0.3, 10, "outQuad"], [0.9, 0, "inOutQuad"])),
        "jump-2": jump(1.9, [(0, 60, 0.55), (0.85, 90, 0.7)], [(0.1, 2), (0.9, 3)],
                       keys([0, 0], [0.4, 12, "outQuad"], [0.8, -6, "inOutQuad"], [1.3, 14, "inOutQuad"],
                            [1.9, 0, "inOutQuad"])),
        "jump-3": jump(2.4, [(0, 150, 1.0)], [(0.1, 6)],
                       keys([0, 0], [0.2, 15, "outQuad"], [0.45, -15, "inOutQuad"], [0.7, 15, "inOutQuad"],
                            [0.95, -15, "inOutQuad"], [1.4, 0, "inOutQuad"])),
    }
    write("chicken", {"parts": parts, "slots": slots, "animations": animations})


def friends():
    # Hugo's three chickens: one picture each, pivot at the feet so they squash on the floor.
    for i in (1, 2, 3):
        hop_height = (24, 16, 10)[i - 1]
        write("friend-%d" % i, {
            "parts": [part("friend", ROOM + "friends/%d" % i, w=160, h=160, pivot=(0.5, 0.06))],
            "animations": {
                "idle": {"duration": 2.5 + 0.3 * i, "parts": {"friend": {"scale": keys(
                    [0, 1, 1], [1.25 + 0.15 * i, 1.03, 0.97, "inOutSine"], [2.5 + 0.3 * i, 1, 1, "inOutSine"])}}},
                "animation": {"duration": 0.9, "parts": {"friend": {
                    "position": keys([0, 0, 0], [0.1, 0, -3, "outQuad"], [0.4, 0, hop_height, "outQuad"],
                                     [0.7, 0, 0, "inQuad"], [0.9, 0, 0]),
                    "scale": keys([0, 1, 1], [0.1, 1.12, 0.88, "outQuad"], [0.35, 0.94, 1.08, "outQuad"],
                                  [0.7, 1, 1], [0.78, 1.1, 0.9, "outQuad"], [0.9, 1, 1, "outQuad"]),
                    "rotation": keys([0, 0], [0.4, 6 if i % 2 else -6, "outQuad"], [0.7, 0, "inQuad"])}}},
            },
        })


def flicker(duration, pattern, low="55", base="FF"):
    """Alpha keys for a flickering light: `pattern` lists (time, on) switches, held between keys."""
    rows = [[0, "#FFFFFF" + base]]
    for t, on in pattern:
        rows.append([t, "#FFFFFF" + (base if on else low), "stepped"])
    rows.append([duration, "#FFFFFF" + base, "stepped"])
    return rows


def room_light():
    # The lamp's glow and the ultraviolet beam that Hugo's fourth friend carries; the room reads the
    # "UV-light" slot's alpha for the beam.
    parts = [
        part("glow", ROOM + "light", w=1440, h=1080, slot="glow"),
        part("uv", w=10, h=10, slot="UV-light"),
    ]
    slots = [{"name": "glow", "color": "#FFFFFFFF"}, {"name": "UV-light", "color": "#FFFFFF00"}]
    patterns = {
        "light-1": (1.4, [(0.1, False), (0.18, True), (0.32, False), (0.4, True), (0.9, False), (0.96, True)]),
        "light-2": (1.8, [(0.05, False), (0.3, True), (0.36, False), (0.44, True), (0.5, False), (1.2, True)]),
        "light-3": (2.2, [(0.1, False), (0.14, True), (0.2, False), (0.26, True), (0.32, False), (0.38, True),
                          (1.1, False), (1.6, True)]),
    }
    animations = {}
    for name, (duration, pattern) in patterns.items():
        # The beam shines while the lamp is dark.
        uv = [[0, "#FFFFFF00"]] + [[t, "#FFFFFF" + ("00" if on else "FF"), "stepped"] for t, on in pattern]
        uv.append([duration, "#FFFFFF00", "stepped"])
        animations[name] = {"duration": duration,
                            "slots": {"glow": {"color": flicker(duration, pattern, low="30")}, "UV-light": {"color": uv}}}
    write("room-light", {"parts": parts, "slots": slots, "animations": animations})


def title_light():
    write("title-light", {
        "parts": [part("glow", "Images/title/layer-2-window-glow", w=2040, h=1140, slot="glow")],
        "slots": [{"name": "glow", "color": "#FFFFFFFF"}],
        "animations": {"light-flicker": {"duration": 1.4, "slots": {"glow": {"color": flicker(
            1.4, [(0.08, False), (0.16, True), (0.3, False), (0.36, True), (0.7, False), (0.78, True)], low="20")}}}},
    })


def popcorn():
    # The bucket bobs while kernels pop out of it on staggered arcs, one after another.
    parts = [part("bucket", GAMEOVER + "popcorn", w=240, h=300, pivot=(0.5, 0.0))]
    kernel_tracks = {}
    for i in range(5):
        name = "kernel-%d" % i
        parts.append(part(name, GAMEOVER + "popcorn-kernel", "bucket", x=-40 + 20 * i, y=270, w=60, h=60,
                          slot="kernel-%d" % i))
        t0 = 0.3 * i
        side = (-1) ** i * (30 + 12 * i)
        kernel_tracks[name] = {
            "position": keys([0, 0, -40], [t0, 0, -40, "stepped"], [t0 + 0.35, side * 0.6, 120, "outQuad"],
                             [t0 + 0.8, side, -40, "inQuad"], [2, side, -40, "stepped"]),
            "rotation": keys([0, 0], [t0, 0], [t0 + 0.8, 200 * (-1) ** i]),
        }
    slots = [{"name": "kernel-%d" % i, "color": "#FFFFFFFF"} for i in range(5)]
    slot_tracks = {}
    for i in range(5):
        t0 = 0.3 * i
        slot_tracks["kernel-%d" % i] = {"color": keys([0, "#FFFFFF00"], [t0, "#FFFFFFFF", "stepped"],
                                                      [t0 + 0.7, "#FFFFFFFF"], [t0 + 0.8, "#FFFFFF00"])}
    kernel_tracks["bucket"] = {
        "scale": keys([0, 1, 1], [0.15, 1.06, 0.94, "outQuad"], [0.5, 1, 1, "outQuad"], [1.05, 1.06, 0.94, "outQuad"],
                      [1.4, 1, 1, "outQuad"], [2, 1, 1]),
        "rotation": keys([0, 0], [0.5, -3, "inOutSine"], [1.5, 3, "inOutSine"], [2, 0, "inOutSine"]),
    }
    write("popcorn", {"parts": parts, "slots": slots,
                      "animations": {"animation": {"duration": 2, "parts": kernel_tracks, "slots": slot_tracks}}})


def thumbs(name, picture, lift):
    write(name, {
        "parts": [part("thumb", GAMEOVER + picture, w=220, h=240, pivot=(0.5, 0.1))],
        "animations": {"animation": {"duration": 1.2, "parts": {"thumb": {
            "position": keys([0, 0, 0], [0.3, 0, lift, "outQuad"], [0.6, 0, 0, "inQuad"], [0.9, 0, lift * 0.5, "outQuad"],
                             [1.2, 0, 0, "inQuad"]),
            "rotation": keys([0, 0], [0.3, 8, "outQuad"], [0.6, -6, "inOutQuad"], [0.9, 4, "inOutQuad"],
                             [1.2, 0, "inOutQuad"]),
            "scale": keys([0, 1, 1], [0.6, 1.06, 0.94, "outQuad"], [0.75, 1, 1, "outQuad"])}}}},
    })


def feathers():
    # Feathers drift down from above, swaying on their way and fading at the floor.
    parts, slots, tracks, slot_tracks = [], [], {}, {}
    starts = [(-180, 0.0), (-40, 0.5), (90, 0.2), (200, 0.8)]
    for i, (x, t0) in enumerate(starts):
        name = "feather-%d" % i
        parts.append(part(name, GAMEOVER + "feather", x=x, y=520, w=80, h=160, slot=name))
        slots.append({"name": name, "color": "#FFFFFF00"})
        fall = 2.2
        sway = []
        rot = []
        steps = 6
        for s in range(steps + 1):
            t = t0 + fall * s / steps
            sway.append([round(t, 3), round(40 * math.sin(s * 1.3 + i), 2), round(-520 * s / steps, 1), "inOutSine"])
            rot.append([round(t, 3), round(25 * math.sin(s * 1.3 + i + 0.8), 2), "inOutSine"])
        tracks[name] = {"position": [[0, sway[0][1], 0]] + sway, "rotation": [[0, rot[0][1]]] + rot}
        slot_tracks[name] = {"color": keys([0, "#FFFFFF00"], [t0, "#FFFFFF00"], [t0 + 0.3, "#FFFFFFFF"],
                                           [t0 + fall - 0.4, "#FFFFFFFF"], [t0 + fall, "#FFFFFF00"])}
    write("feathers", {"parts": parts, "slots": slots,
                       "animations": {"animation": {"duration": 3, "parts": tracks, "slots": slot_tracks}}})


def main():
    os.makedirs(OUT, exist_ok=True)
    chicken()
    friends()
    room_light()
    title_light()
    popcorn()
    thumbs("thumbs-up", "thumbs-up", 40)
    thumbs("thumbs-down", "thumbs-down", -20)
    feathers()


if __name__ == "__main__":
    main()
