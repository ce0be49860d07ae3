"""The feed and the laptop: outlet logos, reaction emoji, row and entry frames, the load line."""

import math

import characters as ch
from svg import (INK, Doc, circle, ellipse, g, heart, line, mix, move, path, pts, rect, shade, star,
                 tint, blob)

TEAL, TEAL_DARK, CYAN, GREY, MINT, HIGHLIGHT, FILTER = ("#023738", "#012728", "#BAFBFF", "#79A3A6",
                                                        "#6BE9BE", "#D5E26C", "#5EA585")
WHITE = "#FFFDF7"

# Ten friendly outlets, in the order of their picture numbers: (name, main colour, accent).
OUTLETS = [
    ("AboutLife", "#F4A23C", "#FFE27A"),
    ("GlamPop", "#E8559A", "#FFD1E6"),
    ("HealthNut Online", "#5EA585", "#E9F7C8"),
    ("NewNews", "#3E7CC4", "#D6E9FF"),
    ("@radFood", "#E9564B", "#FFE0B8"),
    ("InMyEar", "#8A62C9", "#E6DAFF"),
    ("MyTown", "#2F9A93", "#C8F1EC"),
    ("ShoutOut", "#F2703C", "#FFF0B0"),
    ("FitAsFish", "#2BB5C9", "#D2F7FB"),
    ("FanWorld", "#4B4FB8", "#FFD75E"),
]


def mark(n, c, a):
    """The outlet's sign, about 80 units across, centred at (0, 0)."""
    o = dict(stroke=True, stroke_width=4)
    if n == 1:   # AboutLife: a sprout under a rising sun
        rays = [line(0, -6, 40 * math.cos(math.radians(t)), -6 + 40 * math.sin(math.radians(t)), a, 6) for t in range(-170, -5, 30)]
        return g(*rays, path("M-24 -6 A24 24 0 0 1 24 -6 Z", a, **o), rect(-36, -8, 72, 8, c, r=4),
                 path("M0 30 L0 4", stroke=INK, stroke_width=10), path("M0 30 L0 4", stroke="#5EA585", stroke_width=5),
                 ch.leaf(0, 8, 24, -40, "#7CC27A"), ch.leaf(0, 10, 22, 220, "#7CC27A"))
    if n == 2:   # GlamPop: a sparkle and a little star
        return g(path(star(-4, 2, 36, 10, 4), a, **o), path(star(24, -22, 14, 5, 4), WHITE, **o), circle(-24, 24, 6, WHITE, **o))
    if n == 3:   # HealthNut Online: an acorn with a leaf
        return g(ch.leaf(8, -20, 34, -50, "#7CC27A"), ellipse(0, 10, 22, 28, "#C98B5B", **o),
                 path("M-28 -4 Q0 -30 28 -4 Q0 6 -28 -4 Z", "#7A4E2E", **o), path("M-8 10 Q-6 24 2 30", stroke=WHITE, stroke_width=4, opacity=0.7))
    if n == 4:   # NewNews: a folded newspaper
        return g(rect(-34, -26, 62, 56, WHITE, r=6, **o), path("M28 -14 L38 -14 L38 24 Q38 30 32 30 L28 30", "#D6E9FF", **o),
                 rect(-26, -18, 22, 18, c, r=3), *[line(2, -16 + i * 9, 20, -16 + i * 9, GREY, 4) for i in range(3)],
                 *[line(-26, 10 + i * 9, 20, 10 + i * 9, GREY, 4) for i in range(2)])
    if n == 5:   # @radFood: a drumstick inside an open ring
        return g(path("M30 18 A36 36 0 1 1 34 -8", stroke=a, stroke_width=9), move(-4, 6, ch.drumstick(0, 0), s=0.8))
    if n == 6:   # InMyEar: an ear with sound waves
        return g(path("M-6 -32 C22 -34 30 -6 14 8 C4 18 10 30 -4 32 C-16 34 -20 22 -14 16", a, **o),
                 path("M-2 -18 C12 -18 14 -4 4 2", stroke=INK, stroke_width=4),
                 path("M-26 -20 Q-36 0 -26 20", stroke=WHITE, stroke_width=5), path("M-36 -30 Q-50 0 -36 30", stroke=WHITE, stroke_width=5))
    if n == 7:   # MyTown: three little houses
        def house(x, w, h, col):
            return g(rect(x - w / 2, 30 - h, w, h, col, r=3, **o),
                     path(pts([(x - w / 2 - 4, 32 - h), (x, 10 - h), (x + w / 2 + 4, 32 - h)]), "#E9564B", **o),
                     rect(x - 5, 18 - h * 0.3, 10, 12 + h * 0.3, INK, r=2))
        return g(house(-24, 26, 30, a), house(22, 26, 26, WHITE), house(0, 24, 42, "#F6E27A"))
    if n == 8:   # ShoutOut: a megaphone
        return g(path("M-30 -10 L8 -30 L8 30 L-30 10 Z", a, **o), rect(-38, -12, 12, 24, WHITE, r=4, **o),
                 path("M-20 10 L-14 28 L-4 26 L-8 10", WHITE, **o),
                 path("M18 -16 L30 -24 M20 0 L36 0 M18 16 L30 24", stroke=WHITE, stroke_width=6))
    if n == 9:   # FitAsFish: a fish in a sweatband
        return g(path("M-30 0 C-14 -28 22 -28 30 0 C22 28 -14 28 -30 0 Z", a, **o),
                 path("M-26 0 L-44 -18 L-44 18 Z", a, **o), rect(2, -24, 8, 48, "#E9564B", r=4, **o),
                 circle(18, -6, 6, INK), circle(20, -8, 2, WHITE), path("M20 10 Q26 12 30 8", stroke=INK, stroke_width=3))
    # FanWorld: a globe with a star
    return g(circle(0, 4, 30, "#6BC6E8", **o), path("M-20 -10 C-8 -16 0 -4 -10 4 C-18 10 -6 22 -16 28 M8 -20 C20 -12 10 0 24 6",
                                                    stroke="#5EA585", stroke_width=8),
             path(star(22, -24, 18, 8), a, **o))


def badge(n, size=128):
    """The feed's outlet picture: a rounded square."""
    _, c, a = OUTLETS[n - 1]
    d = Doc(size, size)
    k = size / 128
    d.add(rect(4 * k, 4 * k, 120 * k, 120 * k, c, r=28 * k, stroke=True, stroke_width=4 * k),
          path(f"M{8 * k} {40 * k} Q{8 * k} {8 * k} {40 * k} {8 * k} L{88 * k} {8 * k} Q{96 * k} {24 * k} {60 * k} {30 * k} Q{20 * k} {36 * k} {8 * k} {70 * k} Z",
               WHITE, opacity=0.18),
          move(64 * k, 66 * k, mark(n, c, a), s=1.05 * k))
    return d


def avatar(n, size=128):
    """The laptop's outlet picture: a round avatar on a soft ring."""
    _, c, a = OUTLETS[n - 1]
    d = Doc(size, size)
    k = size / 128
    d.add(circle(64 * k, 64 * k, 60 * k, a, stroke=True, stroke_width=4 * k), circle(64 * k, 64 * k, 48 * k, c),
          move(64 * k, 66 * k, mark(n, c, a), s=0.9 * k))
    return d


def banner(n, light=False):
    """The full-text view's picture: a wide banner with a pattern in the outlet's colours."""
    _, c, a = OUTLETS[n - 1]
    d = Doc(960, 400)
    bg = d.linear([(0, tint(c, 0.55) if light else c), (1, tint(c, 0.3) if light else shade(c, 0.3))], x2=1, y2=1)
    dots = [circle(60 + (i % 8) * 120 + (i // 8 % 2) * 60, 50 + (i // 8) * 100, 10 + (i * 7) % 12, a, opacity=0.35)
            for i in range(32)]
    d.add(rect(0, 0, 960, 400, bg, r=36), *dots,
          path("M0 300 C200 250 400 360 600 300 C760 250 880 290 960 270 L960 364 Q960 400 924 400 L36 400 Q0 400 0 364 Z",
               WHITE if light else TEAL_DARK, opacity=0.35),
          circle(480, 200, 130, a, stroke=True, stroke_width=8), circle(480, 200, 108, c),
          move(480, 206, mark(n, c, a), s=2.6))
    return d


def emoji(kind):
    d = Doc(96, 96)
    o = dict(stroke=True, stroke_width=4)
    if kind == "heart":
        d.add(path(heart(48, 52, 34), "#F06C7E", **o), path("M26 34 Q30 24 40 26", stroke=WHITE, stroke_width=6, opacity=0.8))
        return d
    face = {"angry": "#F2704F", "smile": "#FFD75E", "balanced": "#BFEBDF"}[kind]
    parts = [circle(48, 48, 42, face, **o), path("M20 30 Q26 16 40 14", stroke=WHITE, stroke_width=6, opacity=0.6)]
    if kind == "angry":
        parts += [path("M24 34 L42 42 M72 34 L54 42", stroke=INK, stroke_width=6), circle(34, 50, 6, INK), circle(62, 50, 6, INK),
                  path("M32 72 Q48 60 64 72", stroke=INK, stroke_width=6)]
    elif kind == "smile":
        parts += [circle(34, 42, 6, INK), circle(62, 42, 6, INK), ellipse(24, 58, 8, 5, ch.CHEEK, opacity=0.7),
                  ellipse(72, 58, 8, 5, ch.CHEEK, opacity=0.7), path("M30 60 Q48 80 66 60", stroke=INK, stroke_width=6)]
    else:
        parts += [circle(34, 44, 6, INK), circle(62, 44, 6, INK), line(34, 66, 62, 66, INK, 6)]
    d.add(*parts)
    return d


# --- frames of the feed and the laptop ------------------------------------------------------------------

def row_card():
    """Background of a feed row (1100 x 128)."""
    d = Doc(1100, 128)
    d.add(rect(2, 2, 1096, 124, "#03494B", r=24, stroke="#0B6163", stroke_width=3),
          rect(14, 8, 1072, 30, WHITE, r=15, opacity=0.05))
    return d


def row_glow():
    """The glow behind a caught row: soft bands around the card (1160 x 188)."""
    d = Doc(1160, 188)
    d.add(*[rect(30 - i * 7, 30 - i * 7, 1100 + i * 14, 128 + i * 14, "none", r=24 + i * 7, stroke=HIGHLIGHT,
                 stroke_width=8, opacity=0.26 - i * 0.06) for i in range(4)])
    return d


def shine():
    """The shine sweep over a card: a slanted light band (240 x 128)."""
    d = Doc(240, 128)
    band = d.linear([(0, WHITE, 0), (0.5, WHITE, 0.5), (1, WHITE, 0)], x2=1, y2=0)
    d.add(path("M80 0 L200 0 L160 128 L40 128 Z", band))
    return d


def views_panel():
    d = Doc(240, 84)
    d.add(rect(2, 2, 236, 80, TEAL_DARK, r=40, stroke="#0B6163", stroke_width=3),
          move(40, 42, g(path("M-22 0 Q0 -20 22 0 Q0 20 -22 0 Z", "none", stroke=GREY, stroke_width=5), circle(0, 0, 7, GREY))))
    return d


def separator():
    d = Doc(1100, 16)
    d.add(*[circle(40 + i * 34, 8, 3, GREY, opacity=0.5) for i in range(31)])
    return d


def load_line():
    """The line that messages pass when Hugo reads them (1140 x 48)."""
    d = Doc(1140, 48)
    d.add(rect(24, 20, 1092, 8, HIGHLIGHT, r=4),
          *[rect(40 + i * 60, 17, 30, 14, TEAL, r=7, opacity=0.35) for i in range(18)],
          path("M4 4 L30 24 L4 44 Z", HIGHLIGHT, stroke=TEAL_DARK, stroke_width=4),
          path("M1136 4 L1110 24 L1136 44 Z", HIGHLIGHT, stroke=TEAL_DARK, stroke_width=4),
          move(570, 24, g(circle(0, 0, 20, HIGHLIGHT, stroke=TEAL_DARK, stroke_width=4),
                          path("M-8 -6 L0 4 L8 -6", stroke=TEAL_DARK, stroke_width=5))))
    return d


def laptop_entry(blog=False):
    """A laptop entry's card (1400 x 240); blog posts are mint with a pen badge."""
    d = Doc(1400, 240)
    fill = "#E8FBF4" if blog else WHITE
    d.add(rect(4, 10, 1392, 226, "#0B3F41", r=30, opacity=0.18),
          rect(4, 4, 1392, 226, fill, r=30, stroke="#BFE3DC", stroke_width=4),
          rect(190, 30, 4, 174, "#D5ECE7", r=2))
    if blog:
        d.add(move(1340, 56, g(circle(0, 0, 30, MINT, stroke=True, stroke_width=4),
                               path("M-12 12 L-8 0 L8 -16 L14 -10 L-2 6 Z", WHITE, stroke=True, stroke_width=3))))
    return d


def laptop_frame():
    """Hugo's laptop around the laptop screen (1920 x 1080, the screen 160..1760 x 90..940)."""
    d = Doc(1920, 1080)
    body = d.linear([(0, "#3A4E50"), (1, "#24363A")])
    d.add(rect(120, 40, 1680, 940, body, r=48, stroke=True, stroke_width=6),
          rect(160, 90, 1600, 850, "none", r=20, stroke="#15262A", stroke_width=10),
          circle(960, 64, 8, "#15262A"), circle(960, 64, 3, "#6BC6E8"),
          path("M40 990 L1880 990 L1840 1060 Q1830 1072 1810 1072 L110 1072 Q90 1072 80 1060 Z", "#5B7275", stroke=True, stroke_width=6),
          rect(820, 992, 280, 18, "#46595C", r=9),
          move(1700, 1030, g(circle(0, 0, 8, MINT))))
    return d


def write(w):
    for n in range(1, 11):
        nn = f"{n:02d}"
        w.save(f"filtering/{nn}", badge(n))
        w.save(f"filtering/big/{nn}", banner(n))
        w.save(f"laptop/{nn}", avatar(n))
        w.save(f"laptop/big/{nn}", banner(n, light=True))
    for kind in ("angry", "smile", "heart", "balanced"):
        w.save(f"laptop/emoji-{kind}", emoji(kind))
    w.save("filtering/row", row_card())
    w.save("filtering/row-glow", row_glow())
    w.save("filtering/shine", shine())
    w.save("filtering/views", views_panel())
    w.save("filtering/separator", separator())
    w.save("filtering/load-line", load_line())
    w.save("laptop/entry", laptop_entry())
    w.save("laptop/entry-blog", laptop_entry(blog=True))
    w.save("laptop/frame", laptop_frame())
