"""Coding screen, codex and profile, room buttons and the shared UI frames."""

import math

import characters as ch
from feed import CYAN, FILTER, GREY, HIGHLIGHT, MINT, TEAL, TEAL_DARK, WHITE
from svg import (INK, Doc, circle, ellipse, g, heart, line, mix, move, path, pts, rect, shade, star,
                 tint, blob)

RED = "#C9434A"
LOSS = "#2D060C"
GOLD = "#F6C94C"

# The palette's seven groups: colour and pictogram.
GROUPS = [("#E9876B", "emotion"), ("#6BC6E8", "views"), ("#8ED66B", "subject"), ("#F6C94C", "source"),
          ("#C79BEF", "tone"), ("#F6A6C1", "mood"), ("#F06C7E", "reactions")]


def pictogram(kind, colour=TEAL_DARK):
    """A 60-unit sign for a palette group, centred at (0, 0)."""
    w = dict(stroke=colour, stroke_width=6)
    if kind == "emotion":
        return g(circle(0, 0, 26, "none", **w), circle(-9, -6, 4, colour), circle(9, -6, 4, colour),
                 path("M-12 8 Q0 18 12 8", **w))
    if kind == "views":
        return g(path("M-28 0 Q0 -26 28 0 Q0 26 -28 0 Z", "none", **w), circle(0, 0, 8, colour))
    if kind == "subject":
        return g(path("M-24 -20 L24 -20 Q28 -20 28 -16 L28 10 Q28 14 24 14 L-4 14 L-16 26 L-16 14 L-24 14 Q-28 14 -28 10 L-28 -16 Q-28 -20 -24 -20 Z", "none", **w),
                 line(-16, -6, 16, -6, colour, 5), line(-16, 4, 6, 4, colour, 5))
    if kind == "source":
        return g(path("M-22 -8 L6 -22 L6 22 L-22 8 Z", "none", **w), path("M16 -12 Q24 0 16 12", **w))
    if kind == "tone":
        return g(*[line(-24 + i * 12, 12 - h, -24 + i * 12, 12 + h * 0.2, colour, 7) for i, h in enumerate((8, 20, 32, 16, 26))])
    if kind == "mood":
        return g(circle(-6, -4, 14, "none", **w), *[line(-6 + 20 * math.cos(math.radians(a)), -4 + 20 * math.sin(math.radians(a)),
                                                           -6 + 26 * math.cos(math.radians(a)), -4 + 26 * math.sin(math.radians(a)), colour, 5)
                                                      for a in range(-180, 0, 45)],
                 path("M0 20 Q4 8 16 10 Q26 4 30 14 Q36 16 32 24 L2 24 Q-4 24 0 20 Z", colour))
    return path(heart(0, 2, 22), "none", **w)


# --- coding screen ---------------------------------------------------------------------------------------

def node(fill):
    """A filter node (360 x 120): a capsule with a plug on the left and a tab on the right."""
    d = Doc(360, 120)
    body = d.linear([(0, tint(fill, 0.2)), (1, fill)])
    d.add(rect(6, 14, 348, 100, shade(fill, 0.45), r=30, opacity=0.45),
          path("M36 8 L324 8 Q352 8 352 36 L352 48 L358 48 Q358 60 358 72 L352 72 L352 80 Q352 108 324 108 L36 108 Q8 108 8 80 "
               "L8 74 Q20 74 20 58 Q20 42 8 42 L8 36 Q8 8 36 8 Z", body, stroke=True, stroke_width=4),
          circle(60, 58, 32, WHITE, opacity=0.9), rect(30, 14, 300, 16, WHITE, r=8, opacity=0.2))
    return d


def node_value_field():
    d = Doc(240, 60)
    d.add(rect(2, 2, 236, 56, TEAL_DARK, r=18, stroke=CYAN, stroke_width=3, opacity=0.9),
          path("M204 22 L214 34 L224 22", stroke=CYAN, stroke_width=5))
    return d


def slot():
    d = Doc(380, 140)
    d.add(rect(6, 6, 368, 128, TEAL_DARK, r=36, opacity=0.6),
          rect(6, 6, 368, 128, "none", r=36, stroke=GREY, stroke_width=5, stroke_dasharray="18 14"),
          circle(190, 70, 22, "none", stroke=GREY, stroke_width=5), line(178, 70, 202, 70, GREY, 5), line(190, 58, 190, 82, GREY, 5))
    return d


def slot_line():
    """The rail that holds one line of two slots (920 x 180)."""
    d = Doc(920, 180)
    d.add(rect(10, 20, 900, 140, "#03494B", r=56, stroke="#0B6163", stroke_width=4),
          *[circle(60 + i * 800, 90, 10, FILTER) for i in range(2)],
          line(430, 90, 490, 90, FILTER, 8))
    return d


def palette_entry(n):
    colour, kind = GROUPS[n - 1]
    d = Doc(320, 120)
    d.add(rect(4, 8, 312, 108, shade(TEAL_DARK, 0.3), r=30, opacity=0.5),
          rect(4, 4, 312, 108, "#03494B", r=30, stroke=colour, stroke_width=4),
          circle(62, 58, 40, colour, stroke=True, stroke_width=4), move(62, 58, pictogram(kind)),
          *[circle(280, 34 + i * 24, 5, GREY) for i in range(3)])
    return d


def arrow(double):
    """A segment of the arrow chain between slots; the double line carries the shine first."""
    d = Doc(200 if double else 120, 80)
    if double:
        d.add(line(10, 28, 160, 28, MINT, 8, opacity=0.8), line(10, 52, 160, 52, MINT, 8, opacity=0.8),
              path("M150 12 L190 40 L150 68", stroke=MINT, stroke_width=10, stroke_linejoin="round"))
    else:
        d.add(line(10, 40, 84, 40, MINT, 8, opacity=0.8), path("M76 18 L108 40 L76 62", stroke=MINT, stroke_width=10, stroke_linejoin="round"))
    return d


def drawer():
    """A side drawer's panel (640 x 1080)."""
    d = Doc(640, 1080)
    bg = d.linear([(0, "#034446"), (1, TEAL_DARK)], x2=1, y2=0)
    d.add(rect(0, 0, 640, 1080, bg, r=40), rect(20, 20, 600, 1040, "none", r=30, stroke="#0B6163", stroke_width=4),
          rect(40, 40, 560, 12, WHITE, r=6, opacity=0.06))
    return d


def handle():
    """A drawer's handle tab (260 x 110), turned by the screen when it opens and closes."""
    d = Doc(260, 110)
    d.add(path("M10 100 L10 50 Q10 10 50 10 L210 10 Q250 10 250 50 L250 100 Z", "#03494B", stroke=MINT, stroke_width=4),
          *[line(90 + i * 40, 46, 90 + i * 40, 80, MINT, 6) for i in range(3)])
    return d


def sandbox():
    """The sandbox background: a soft dot grid with circuit traces (1280 x 2048)."""
    d = Doc(1280, 2048)
    dots = [circle(40 + x * 80, 40 + y * 80, 3, GREY, opacity=0.25) for x in range(16) for y in range(26)]
    traces = [path(f"M{x} 0 L{x} {y} L{x + 80} {y + 80} L{x + 80} 2048", stroke="#0B6163", stroke_width=6, opacity=0.6)
              for x, y in ((120, 400), (1040, 900), (200, 1500))]
    d.add(rect(0, 0, 1280, 2048, TEAL), *dots, *traces)
    return d


def swatch_frame():
    """Frame of the colours panel (600 x 180) with a notch towards the filter's colour image."""
    d = Doc(600, 180)
    d.add(rect(10, 18, 580, 150, shade(TEAL_DARK, 0.3), r=40, opacity=0.5),
          rect(10, 10, 580, 150, "#03494B", r=40, stroke=CYAN, stroke_width=4),
          path("M280 10 L300 0 L320 10", "#03494B", stroke=CYAN, stroke_width=4))
    return d


def swatch():
    d = Doc(72, 72)
    d.add(circle(36, 36, 30, WHITE, stroke=TEAL_DARK, stroke_width=5), path("M20 26 Q26 14 38 12", stroke=WHITE, stroke_width=5, opacity=0.5))
    return d


def filter_colour():
    """The small image a filter's colour tints: a chicken foot print (64 x 64, white)."""
    d = Doc(64, 64)
    d.add(circle(32, 32, 30, WHITE),
          path("M32 50 L32 28 M32 30 L18 14 M32 30 L46 14 M32 30 L32 10", stroke=TEAL_DARK, stroke_width=6, opacity=0.5))
    return d


def highlight(w, h, r, on):
    d = Doc(w, h)
    if on:
        d.add(*[rect(10 + i * 8, 10 + i * 8, w - 20 - i * 16, h - 20 - i * 16, "none", r=r, stroke=HIGHLIGHT,
                     stroke_width=10 - i * 3, opacity=0.25 + i * 0.35) for i in range(3)])
    else:
        d.add(rect(26, 26, w - 52, h - 52, "none", r=r, stroke=GREY, stroke_width=4, stroke_dasharray="14 12", opacity=0.6))
    return d


def write_coding(w):
    w.save("coding/node", node(FILTER))
    w.save("coding/node-red", node(RED))
    w.save("coding/node-value", node_value_field())
    w.save("coding/slot", slot())
    w.save("coding/slot-line", slot_line())
    for n in range(1, 8):
        w.save(f"coding/palette/{n}", palette_entry(n))
    w.save("coding/arrow-double", arrow(True))
    w.save("coding/arrow-single", arrow(False))
    w.save("coding/drawer", drawer())
    w.save("coding/handle", handle())
    w.save("coding/sandbox", sandbox())
    w.save("coding/swatch-frame", swatch_frame())
    w.save("coding/swatch", swatch())
    w.save("coding/filter-colour", filter_colour())
    for on in (True, False):
        state = "on" if on else "off"
        w.save(f"coding/tutorial/node-highlight-{state}", highlight(420, 180, 50, on))
        w.save(f"coding/tutorial/slot-highlight-{state}", highlight(440, 200, 56, on))


# --- codex and profile ------------------------------------------------------------------------------------

def medal(unlocked):
    d = Doc(160, 200)
    face = d.linear([(0, "#FFE38A"), (1, "#E8A92E")]) if unlocked else d.linear([(0, "#5E7E80"), (1, "#3A5456")])
    ribbon = ("#E9564B", "#C23A3A") if unlocked else ("#4A6567", "#3A5456")
    d.add(path("M44 6 L70 6 L86 70 L60 80 Z", ribbon[0], stroke=True, stroke_width=4),
          path("M116 6 L90 6 L74 70 L100 80 Z", ribbon[1], stroke=True, stroke_width=4),
          circle(80, 126, 62, face, stroke=True, stroke_width=5),
          circle(80, 126, 46, "none", stroke=WHITE if unlocked else GREY, stroke_width=4, opacity=0.6))
    if unlocked:
        d.add(path(star(80, 128, 32, 14), "#FFF6C8", stroke=True, stroke_width=4),
              path("M40 100 Q50 76 76 70", stroke=WHITE, stroke_width=7, opacity=0.6))
    else:
        d.add(rect(60, 118, 40, 34, GREY, r=6), path("M66 118 L66 106 Q80 88 94 106 L94 118", stroke=GREY, stroke_width=7),
              circle(80, 134, 5, TEAL_DARK))
    return d


def glitter():
    d = Doc(200, 200)
    d.add(*[path(star(x, y, r, r * 0.28, 4), c, opacity=o) for x, y, r, c, o in
            ((60, 60, 26, "#FFF6C8", 1), (150, 50, 14, HIGHLIGHT, 0.9), (140, 140, 22, "#FFF6C8", 0.95),
             (50, 150, 12, HIGHLIGHT, 0.8), (100, 100, 10, WHITE, 0.9), (170, 100, 8, WHITE, 0.8))])
    return d


def bias_badge(n):
    """The ten biases' badges (160 x 160)."""
    colours = ["#8A62C9", "#F4A23C", "#5EA585", "#2F9A93", "#E9564B", "#3E7CC4", "#8ED66B", "#E8559A", "#4B4FB8", "#79A3A6"]
    c = colours[n - 1]
    o = dict(stroke=True, stroke_width=4)
    icon = {
        1: g(path("M-30 30 L-30 -6 Q-30 -36 0 -36 Q30 -36 30 -6 L30 30 L20 22 L10 30 L0 22 L-10 30 L-20 22 Z", WHITE, **o),
             ellipse(-10, -8, 6, 9, INK), ellipse(10, -8, 6, 9, INK), ellipse(0, 10, 6, 7, INK)),
        2: g(rect(-34, -10, 68, 26, "#F6E27A", r=6, **o), circle(-20, 22, 10, WHITE, **o), circle(20, 22, 10, WHITE, **o),
             line(-20, -10, -20, -40, INK, 4), path("M-20 -40 L2 -32 L-20 -24 Z", "#E9564B", **o),
             line(12, -10, 12, -34, INK, 4), path("M12 -34 L32 -27 L12 -20 Z", WHITE, **o)),
        3: g(ch.leaf(-30, 20, 64, -45, "#8ED66B"), path(star(22, -22, 14, 5, 4), "#FFF6C8", **o)),
        4: g(rect(-30, -4, 40, 34, WHITE, r=4, **o), path("M-36 -2 L-10 -24 L16 -2 Z", "#E9564B", **o),
             path("M14 -16 L34 -28 L34 12 L14 0 Z", "#F6E27A", **o)),
        5: g(line(0, 34, 0, 0, WHITE, 10), path("M0 0 L-24 -24 M0 0 L24 -24", stroke=WHITE, stroke_width=10),
             path("M-34 -16 L-28 -32 L-14 -28", stroke=WHITE, stroke_width=8), path("M34 -16 L28 -32 L14 -28", stroke=WHITE, stroke_width=8)),
        6: g(path("M-10 -34 L10 -34 M-6 -34 L-6 -6 L-24 26 Q-26 32 -20 32 L20 32 Q26 32 24 26 L6 -6 L6 -34", WHITE, **o),
             path("M-16 14 Q-8 4 0 14 Q8 24 16 14", stroke="#E9564B", stroke_width=5)),
        7: g(ellipse(0, 8, 26, 24, "#E9564B", **o), path("M0 -14 Q4 -24 12 -26", stroke=INK, stroke_width=4),
             ellipse(0, -32, 24, 7, "none", stroke="#FFF6C8", stroke_width=5)),
        8: g(path(star(0, 4, 34, 15), "#FFF6C8", **o), path(heart(-8, 2, 5), "#E8559A"), path(heart(8, 2, 5), "#E8559A")),
        9: g(path("M-36 -10 L0 -26 L36 -10 L0 6 Z", INK), rect(-20, -4, 40, 18, INK, r=4), line(30, -10, 30, 12, "#F6E27A", 4),
             path("M-22 26 Q-10 16 0 24 Q10 16 22 26 Q10 32 0 28 Q-10 32 -22 26 Z", "#6A4330", **o)),
        10: g(line(0, -30, 0, 30, WHITE, 6), line(-26, 30, 26, 30, WHITE, 8), line(-34, -22, 34, -6, WHITE, 6),
              path("M-44 -22 L-24 -22 L-34 -2 Z", "#F6E27A", **o), path("M24 -6 L44 -6 L34 14 Z", "#F6E27A", **o)),
    }[n]
    d = Doc(160, 160)
    d.add(circle(80, 84, 70, shade(c, 0.4), opacity=0.5), circle(80, 80, 70, c, stroke=True, stroke_width=5),
          circle(80, 80, 58, "none", stroke=WHITE, stroke_width=3, opacity=0.4), move(80, 82, icon, s=1.2))
    return d


def portrait(level):
    """The profile picture of each level: Hugo at 8, 15, 22, 38 and 71 (240 x 240)."""
    bgs = ["#BFEBDF", "#A6E3C8", "#C8DAF5", "#F6E27A", "#F6C0CB"]
    hair = [ch.HAIR, "#5A3A2A", "#3E2A20", "#4A3426", "#D9DEE0"][level - 1]
    hoodie = [ch.HOODIE, "#E9874B", "#6BC6E8", "#5EA585", "#C79BEF"][level - 1]
    d = Doc(240, 240)
    extra = []
    if level == 2:   # a hiker's cap
        extra = [path(f"M-100 {ch.HEAD_Y - 30} C-100 {ch.HEAD_Y - 140} 100 {ch.HEAD_Y - 140} 100 {ch.HEAD_Y - 30} Z", "#E9564B", stroke=True),
                 path(f"M40 {ch.HEAD_Y - 40} L170 {ch.HEAD_Y - 30} Q170 {ch.HEAD_Y - 10} 40 {ch.HEAD_Y - 14} Z", "#C23A3A", stroke=True)]
    elif level == 3:   # glasses and headphones
        extra = [path(f"M-112 {ch.HEAD_Y} C-120 {ch.HEAD_Y - 160} 120 {ch.HEAD_Y - 160} 112 {ch.HEAD_Y}", stroke=INK, stroke_width=16),
                 rect(-132, ch.HEAD_Y - 20, 36, 64, "#38474B", r=14, stroke=True), rect(96, ch.HEAD_Y - 20, 36, 64, "#38474B", r=14, stroke=True),
                 circle(-ch.EYE_X, ch.EYE_Y, 28, "none", stroke=INK, stroke_width=6), circle(ch.EYE_X, ch.EYE_Y, 28, "none", stroke=INK, stroke_width=6),
                 line(-10, ch.EYE_Y, 10, ch.EYE_Y, INK, 6)]
    elif level == 4:   # a beard and a garden hat
        extra = [path(f"M-96 {ch.HEAD_Y + 10} Q-90 {ch.HEAD_Y + 120} 0 {ch.HEAD_Y + 120} Q90 {ch.HEAD_Y + 120} 96 {ch.HEAD_Y + 10} "
                      f"Q60 {ch.HEAD_Y + 80} 0 {ch.HEAD_Y + 60} Q-60 {ch.HEAD_Y + 80} -96 {ch.HEAD_Y + 10} Z", hair, stroke=True),
                 path(f"M-22 {ch.MY + 2} Q0 {ch.MY + 16} 22 {ch.MY + 2}", stroke=INK, stroke_width=6),
                 ellipse(0, ch.HEAD_Y - 70, 170, 30, "#E2C27A", stroke=True),
                 path(f"M-80 {ch.HEAD_Y - 74} C-80 {ch.HEAD_Y - 160} 80 {ch.HEAD_Y - 160} 80 {ch.HEAD_Y - 74} Z", "#E2C27A", stroke=True),
                 rect(-80, ch.HEAD_Y - 96, 160, 18, "#5EA585")]
    elif level == 5:   # glasses and a moustache
        extra = [circle(-ch.EYE_X, ch.EYE_Y, 26, "none", stroke="#8A5A3C", stroke_width=6), circle(ch.EYE_X, ch.EYE_Y, 26, "none", stroke="#8A5A3C", stroke_width=6),
                 line(-12, ch.EYE_Y, 12, ch.EYE_Y, "#8A5A3C", 6),
                 path(f"M0 {ch.MY - 8} C-20 {ch.MY - 20} -50 {ch.MY - 6} -44 {ch.MY + 10} C-30 {ch.MY} -10 {ch.MY + 4} 0 {ch.MY - 2} "
                      f"C10 {ch.MY + 4} 30 {ch.MY} 44 {ch.MY + 10} C50 {ch.MY - 6} 20 {ch.MY - 20} 0 {ch.MY - 8} Z", hair, stroke=True),
                 path(f"M-60 {ch.HEAD_Y - 40} Q-40 {ch.HEAD_Y - 48} -20 {ch.HEAD_Y - 40}", stroke="#C8A690", stroke_width=4)]
    age_scale = [1.0, 0.96, 0.94, 0.92, 0.92][level - 1]
    who = g(ch.hugo_body(hoodie), ch.hugo_head(hair=hair, eyes="happy" if level == 5 else "normal",
                                               mouth="none" if level == 4 else "smile"), *extra)
    # The card runs to the canvas' bottom edge, which cuts Hugo off at the chest.
    d.add(rect(4, 4, 232, 280, bgs[level - 1], r=44, stroke=True, stroke_width=6),
          circle(190, 56, 30, WHITE, opacity=0.35), circle(40, 180, 20, WHITE, opacity=0.25),
          move(120, 290, who, s=0.6 * age_scale))
    return d


def write_codex(w):
    w.save("little human/codex/medal-locked", medal(False))
    w.save("little human/codex/medal-unlocked", medal(True))
    w.save("little human/codex/glitter", glitter())
    for n in range(1, 11):
        w.save(f"little human/codex/bias-{n:02d}", bias_badge(n))
    for level in range(1, 6):
        w.save(f"little human/profile/{level}", portrait(level))


# --- room buttons, glows, counter, dialog frames ---------------------------------------------------------------

def round_button(icon, fill="#03494B"):
    d = Doc(140, 140)
    d.add(circle(70, 76, 62, shade(TEAL_DARK, 0.4), opacity=0.5), circle(70, 70, 62, fill, stroke=MINT, stroke_width=5),
          path("M28 52 Q40 22 74 16", stroke=WHITE, stroke_width=6, opacity=0.15), move(70, 70, icon))
    return d


def button_icons():
    c = CYAN
    w = dict(stroke=c, stroke_width=8)
    gear = [move(0, 0, rect(-7, -38, 14, 16, c, r=3), r=a) for a in range(0, 360, 45)]
    return {
        "exit": g(path("M-10 -28 L-28 -28 L-28 28 L-10 28", **w), path("M-4 0 L30 0 M16 -14 L30 0 L16 14", **w)),
        "tutorial": g(path("M-14 -14 Q-14 -30 0 -30 Q16 -30 16 -14 Q16 -2 0 4 L0 12", **w), circle(0, 26, 5, c)),
        "settings": g(*gear, circle(0, 0, 24, "none", **w), circle(0, 0, 8, c)),
        "codex": g(path("M0 -20 Q-16 -30 -32 -24 L-32 24 Q-16 18 0 28 Q16 18 32 24 L32 -24 Q16 -30 0 -20 Z", "none", **w), line(0, -20, 0, 26, c, 6)),
        "coding": g(path("M-14 -24 L-32 0 L-14 24 M14 -24 L32 0 L14 24", **w), line(6, -26, -6, 26, HIGHLIGHT, 7)),
        "messages": g(*[rect(-30, -28 + i * 20, 60 - (i % 2) * 18, 12, c, r=6) for i in range(3)]),
        "laptop": g(rect(-26, -24, 52, 36, "none", r=5, **w), path("M-36 24 L36 24", **w)),
        "profile": g(circle(0, -10, 14, "none", **w), path("M-26 28 Q-26 6 0 6 Q26 6 26 28", **w)),
        "close": g(path("M-20 -20 L20 20 M20 -20 L-20 20", **w)),
    }


def glow(w, h, r):
    d = Doc(w, h)
    d.add(*[rect(i * 10, i * 10, w - i * 20, h - i * 20, HIGHLIGHT, r=max(4, r - i * 10), opacity=0.12) for i in range(4)],
          rect(36, 36, w - 72, h - 72, "none", r=max(4, r - 36), stroke=HIGHLIGHT, stroke_width=5, opacity=0.9))
    return d


def days_counter():
    """Frame of the days-left counter (260 x 160): a calendar page with rings."""
    d = Doc(260, 160)
    d.add(rect(10, 24, 240, 130, shade(TEAL_DARK, 0.4), r=26, opacity=0.5),
          rect(10, 18, 240, 130, "#03494B", r=26, stroke=MINT, stroke_width=5),
          rect(10, 18, 240, 34, MINT, r=26), rect(10, 36, 240, 16, MINT),
          circle(70, 20, 10, TEAL_DARK, stroke=CYAN, stroke_width=4), circle(190, 20, 10, TEAL_DARK, stroke=CYAN, stroke_width=4))
    return d


def dialog(white=False, w=1400, h=860):
    d = Doc(w, h)
    fill = WHITE if white else TEAL
    edge = "#BFE3DC" if white else "#0B6163"
    d.add(rect(14, 28, w - 28, h - 40, shade(TEAL_DARK, 0.5), r=56, opacity=0.35),
          rect(14, 14, w - 28, h - 40, fill, r=56, stroke=edge, stroke_width=6),
          rect(44, 44, w - 88, 14, WHITE if not white else "#E6F5F1", r=7, opacity=0.08 if not white else 1),
          *[circle(x, h - 70, 6, MINT if not white else "#BFE3DC", opacity=0.5) for x in (w / 2 - 30, w / 2, w / 2 + 30)])
    return d


def button_frame(colour, w=480, h=120):
    d = Doc(w, h)
    d.add(rect(6, 14, w - 12, h - 20, shade(colour, 0.45), r=(h - 20) / 2),
          rect(6, 6, w - 12, h - 20, colour, r=(h - 20) / 2, stroke=True, stroke_width=4),
          rect(30, 14, w - 60, 18, WHITE, r=9, opacity=0.25))
    return d


def slider_parts():
    track, fill, knob = Doc(600, 40), Doc(600, 40), Doc(64, 64)
    track.add(rect(4, 8, 592, 24, TEAL_DARK, r=12, stroke="#0B6163", stroke_width=4))
    fill.add(rect(4, 8, 592, 24, MINT, r=12), rect(16, 12, 568, 6, WHITE, r=3, opacity=0.3))
    knob.add(circle(32, 34, 26, shade(TEAL_DARK, 0.4), opacity=0.5), circle(32, 32, 26, CYAN, stroke=TEAL_DARK, stroke_width=5),
             circle(32, 32, 9, MINT))
    return track, fill, knob


def hex_parts():
    """A hexagonal button's background, progress fill and outline (180 x 200). The background is
    white: the button tints it with the colour of its state."""
    corners = [(90 + 84 * math.cos(math.radians(a)), 100 + 84 * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
    bg, fill, outline = Doc(180, 200), Doc(180, 200), Doc(180, 200)
    bg.add(path(pts(corners), "#FFFFFF"))
    fill.add(path(pts(corners), HIGHLIGHT, opacity=0.85))
    outline.add(path(pts(corners), "none", stroke=MINT, stroke_width=6))
    return bg, fill, outline


def text_field():
    d = Doc(720, 110)
    d.add(rect(4, 4, 712, 102, TEAL_DARK, r=28, stroke=CYAN, stroke_width=4), rect(30, 78, 660, 4, GREY, r=2, opacity=0.5))
    return d


def filter_entry():
    """A saved filter in a filter list (560 x 120): its colour image sits at (20..84, 28..92)."""
    d = Doc(560, 120)
    d.add(rect(4, 10, 552, 106, shade(TEAL_DARK, 0.3), r=30, opacity=0.5),
          rect(4, 4, 552, 106, "#03494B", r=30, stroke="#0B6163", stroke_width=4),
          circle(52, 58, 38, TEAL_DARK), rect(104, 26, 4, 64, "#0B6163", r=2))
    return d


def spinner_arrow(right):
    d = Doc(80, 80)
    p = "M30 18 L54 40 L30 62" if right else "M50 18 L26 40 L50 62"
    d.add(circle(40, 40, 36, "#03494B", stroke=MINT, stroke_width=4), path(p, stroke=CYAN, stroke_width=9))
    return d


def write_controls(w):
    track, fill, knob = slider_parts()
    w.save("ui/slider-track", track)
    w.save("ui/slider-fill", fill)
    w.save("ui/slider-handle", knob)
    for name, doc in zip(("bg", "fill", "outline"), hex_parts()):
        w.save(f"ui/hex-{name}", doc)
    w.save("ui/text-field", text_field())
    w.save("ui/spinner-previous", spinner_arrow(False))
    w.save("ui/spinner-next", spinner_arrow(True))
    w.save("ui/filter-entry", filter_entry())


def write_room_ui(w):
    for name, icon in button_icons().items():
        w.save(f"ui/buttons/{name}", round_button(icon))
    w.save("ui/glow-round", glow(220, 220, 110))
    w.save("ui/glow-wide", glow(520, 220, 60))
    w.save("ui/days-counter", days_counter())
    w.save("ui/dialog", dialog())
    w.save("ui/dialog-white", dialog(white=True))
    w.save("ui/dialog-small", dialog(w=1100, h=520))
    w.save("ui/button", button_frame(FILTER))
    w.save("ui/button-highlight", button_frame(HIGHLIGHT))
    w.save("ui/button-quiet", button_frame(GREY))
    w.save("ui/button-loss", button_frame(LOSS))


def write(w):
    write_coding(w)
    write_codex(w)
    write_room_ui(w)
    write_controls(w)
