"""Hugo's room: a background and the layer groups 0-7, all on one 1440 x 1080 canvas.

Every layer is drawn at its place in the room and is transparent elsewhere, so any set of
visible layers stacks into one room. Places (room pixels):
  window 150..550 x 120..470 (group 0), wall piece 600..860 x 140..400 (group 1),
  poster 1060..1300 x 50..280 (group 4), shelf 1000..1350 x 300..430 (group 3),
  desk 120..580, bed 990..1420 (group 5), Hugo's feet at (740, 975) (group 6),
  floor corner 30..330 (group 7), the raccoon behind the bed's head (group 2).
"""

import math

import characters as ch
from svg import (INK, Doc, circle, ellipse, g, heart, line, mix, move, path, poly, pts, rect, shade,
                 smooth, star, tint, blob)

W, H = 1440, 1080
FLOOR_Y = 770
HUGO = (740, 985)
HUGO_SCALE = 1.15
LAMP_X = 950

WALL = "#F2CD98"
WAINSCOT = "#2F7F7A"
WOOD = "#C98B5B"
TEAL = "#023738"
WHITE = "#FFFDF7"


def doc():
    return Doc(W, H)


# --- background -------------------------------------------------------------------------------

def background():
    d = doc()
    wall = d.linear([(0, "#F6D8A9"), (1, "#EDBF84")])
    floor = d.linear([(0, "#C98B5B"), (1, "#A96E45")])
    planks = [line(0, FLOOR_Y + 24 + i * (i + 6) * 4.2, W, FLOOR_Y + 24 + i * (i + 6) * 4.2, "#9A6440", 4, opacity=0.5)
              for i in range(1, 8)]
    seams = [line(x + (k % 2) * 90, FLOOR_Y + 30 + k * 50, x + (k % 2) * 90 - 6, FLOOR_Y + 70 + k * 50, "#9A6440", 4, opacity=0.4)
             for k in range(5) for x in range(60, W, 260)]
    stripes = [rect(x, 0, 40, 600, "#FFF1D6", opacity=0.28) for x in range(20, W, 120)]
    d.add(rect(0, 0, W, FLOOR_Y, wall), *stripes,
          rect(0, 590, W, FLOOR_Y - 590, WAINSCOT),
          *[rect(x, 612, 150, 136, "#2A716D", r=14) for x in range(30, W, 190)],
          rect(0, 580, W, 22, "#3F9A93", stroke=True),
          rect(0, FLOOR_Y, W, H - FLOOR_Y, floor), *planks, *seams,
          rect(0, FLOOR_Y - 14, W, 22, "#F4E7D0", stroke=True),
          # a lamp from the ceiling
          line(LAMP_X, 0, LAMP_X, 64, INK, 6),
          path(f"M{LAMP_X - 60} 118 Q{LAMP_X} 40 {LAMP_X + 60} 118 Z", "#6BE9BE", stroke=True),
          ellipse(LAMP_X, 120, 62, 10, "#3FB497", stroke=True),
          ellipse(LAMP_X, 128, 16, 10, "#FFF3B0"),
          # soft corners
          rect(0, 0, 40, H, TEAL, opacity=0.12), rect(W - 40, 0, 40, H, TEAL, opacity=0.12),
          rect(0, H - 50, W, 50, TEAL, opacity=0.1))
    return d


def light():
    d = doc()
    glow = d.radial([(0, "#FFF6C8", 0.7), (0.45, "#FFE9A8", 0.25), (1, "#FFE9A8", 0)])
    d.add(ellipse(LAMP_X, 300, 560, 440, glow), ellipse(LAMP_X, 128, 16, 10, "#FFFBE0"))
    return d


# --- group 0: the window -------------------------------------------------------------------------

WX, WY, WW, WH = 170, 140, 360, 310     # the view inside the frame


def window_frame(curtain="#E9564B", closed=0.0):
    x0, y0, x1, y1 = WX, WY, WX + WW, WY + WH
    cw = 70 + 110 * closed
    curtains = [path(f"M{x0 - 40} {y0 - 30} L{x0 - 40 + cw} {y0 - 30} C{x0 - 60 + cw} {y0 + 120} {x0 - 20 + cw} {y0 + 240} "
                     f"{x0 - 30 + cw} {y1 + 60} L{x0 - 50} {y1 + 60} Z", curtain, stroke=True),
                path(f"M{x1 + 40} {y0 - 30} L{x1 + 40 - cw} {y0 - 30} C{x1 + 60 - cw} {y0 + 120} {x1 + 20 - cw} {y0 + 240} "
                     f"{x1 + 30 - cw} {y1 + 60} L{x1 + 50} {y1 + 60} Z", curtain, stroke=True),
                path(f"M{x0 - 10} {y0} C{x0} {y0 + 120} {x0 - 6} {y0 + 240} {x0 - 4} {y1 + 50}", stroke=shade(curtain, 0.25), stroke_width=5),
                path(f"M{x1 + 10} {y0} C{x1} {y0 + 120} {x1 + 6} {y0 + 240} {x1 + 4} {y1 + 50}", stroke=shade(curtain, 0.25), stroke_width=5)]
    return g(rect(x0 - 18, y0 - 18, WW + 36, WH + 36, "none", r=16, stroke="#FFF6E6", stroke_width=26),
             rect(x0 - 30, y0 - 30, WW + 60, WH + 60, "none", r=22, stroke=True),
             rect(x0 - 6, y0 - 6, WW + 12, WH + 12, "none", r=10, stroke=True),
             line(x0 + WW / 2, y0, x0 + WW / 2, y1, "#FFF6E6", 14), line(x0, y0 + WH / 2, x1, y0 + WH / 2, "#FFF6E6", 14),
             rect(x0 - 50, y1 + 26, WW + 100, 24, "#FFF6E6", r=10, stroke=True),
             rect(x0 - 60, y0 - 44, WW + 120, 16, "#8A5A3C", r=8, stroke=True),
             *curtains)


def hills(colours, y_base=0):
    x0, x1, yb = WX, WX + WW, WY + WH
    far = f"M{x0} {yb - 110 + y_base} C{x0 + 80} {yb - 170} {x0 + 170} {yb - 150} {x0 + 230} {yb - 120} C{x0 + 290} {yb - 90} {x1 - 30} {yb - 150} {x1} {yb - 140} L{x1} {yb} L{x0} {yb} Z"
    near = f"M{x0} {yb - 60} C{x0 + 100} {yb - 110} {x0 + 200} {yb - 40} {x0 + 260} {yb - 70} C{x0 + 310} {yb - 90} {x1 - 20} {yb - 70} {x1} {yb - 60} L{x1} {yb} L{x0} {yb} Z"
    return g(path(far, colours[0]), path(near, colours[1]))


def cloud(x, y, s, colour=WHITE, opacity=1):
    return g(circle(x, y, 24 * s, colour), circle(x + 26 * s, y - 10 * s, 28 * s, colour), circle(x + 52 * s, y, 22 * s, colour),
             rect(x - 10 * s, y, 72 * s, 22 * s, colour, r=11 * s), opacity=opacity)


def hen_small(x, y, s, colour=ch.HEN):
    return move(x, y, ch.hen(colour=colour), s=s)


def window(variant):
    d = doc()
    x0, y0 = WX, WY
    sky = {0: [(0, "#8FD8F0"), (1, "#D9F5F2")], 1: [(0, "#3A1630"), (1, "#7A2E3A")],
           2: [(0, "#F49A5A"), (1, "#FCD98A")], 3: [(0, "#8FE0F4"), (1, "#E8FBF2")],
           4: [(0, "#A6E3C8"), (1, "#E0F6D4")], 5: [(0, "#05141F"), (1, "#1E2F4A")]}[variant]
    view = [rect(x0, y0, WW, WH, d.linear(sky))]
    frame = dict(curtain="#E9564B")
    if variant == 0:
        view += [circle(x0 + 290, y0 + 70, 34, "#FFE27A"), cloud(x0 + 40, y0 + 70, 1), cloud(x0 + 200, y0 + 130, 0.7),
                 hills(("#8FCB7A", "#6FB465")),
                 rect(x0 + 60, y0 + 210, 56, 40, "#E9564B", r=4, stroke=True, stroke_width=3),
                 path(f"M{x0 + 52} {y0 + 212} L{x0 + 88} {y0 + 186} L{x0 + 124} {y0 + 212} Z", "#8A5A3C", stroke=True, stroke_width=3),
                 hen_small(x0 + 200, y0 + 262, 0.16), hen_small(x0 + 260, y0 + 272, 0.14)]
    elif variant == 1:
        view += [cloud(x0 + 20, y0 + 50, 1.3, "#4E2440"), cloud(x0 + 190, y0 + 40, 1.5, "#5A2A48"),
                 path(f"M{x0 + 250} {y0 + 60} L{x0 + 226} {y0 + 130} L{x0 + 252} {y0 + 128} L{x0 + 230} {y0 + 200} L{x0 + 282} {y0 + 110} L{x0 + 256} {y0 + 112} L{x0 + 276} {y0 + 60} Z", "#FFE27A", stroke=True, stroke_width=3),
                 hills(("#3B2238", "#2A1828")),
                 move(x0 + 96, y0 + 262, g(ch.hen_body("#1B1020", belly=False), move(*ch.HEN_NECK, g(circle(10, -70, 56, "#1B1020"),
                      path("M-14 -140 C-30 -166 -4 -180 6 -150 C10 -184 40 -180 32 -146 C56 -166 70 -136 44 -122 Z", "#1B1020"),
                      path("M58 -74 L96 -60 L58 -46 Z", "#1B1020"), path("M4 -80 L44 -66 L8 -58 Z", "#FF4A4A")))), s=0.5)]
        frame = dict(curtain="#8E3440")
    elif variant == 2:
        view += [circle(x0 + 80, y0 + 180, 46, "#FFE9A8"), hills(("#D98B5A", "#B9704A")),
                 rect(x0 + 170, y0 + 70, 160, 100, "#FFFDF7", r=10, stroke=True, stroke_width=4),
                 line(x0 + 210, y0 + 170, x0 + 210, y0 + 240, INK, 8), line(x0 + 290, y0 + 170, x0 + 290, y0 + 240, INK, 8),
                 path(f"M{x0 + 214} {y0 + 158} L{x0 + 206} {y0 + 104} L{x0 + 294} {y0 + 104} L{x0 + 286} {y0 + 158} Z", "#E9564B", stroke=True, stroke_width=3),
                 *[rect(x0 + 212 + i * 16, y0 + 104, 8, 54, WHITE) for i in range(5)],
                 drum(x0 + 236, y0 + 96, 0.5), drum(x0 + 270, y0 + 92, 0.5, -30)]
        frame = dict(curtain="#F2A33C")
    elif variant == 3:
        bands = ["#F06C7E", "#F4A23C", "#F6E27A", "#7CC27A", "#6BC6E8"]
        view += [path(f"M{x0 - 20 + i * 14} {y0 + WH} A{190 - i * 14} {190 - i * 14} 0 0 1 {x0 + 360 - i * 14} {y0 + WH}",
                      stroke=c, stroke_width=14, opacity=0.85) for i, c in enumerate(bands)]
        view += [circle(x0 + 60, y0 + 60, 30, "#FFE27A"), cloud(x0 + 210, y0 + 50, 0.8),
                 hills(("#9EDB84", "#79C56E")),
                 hen_small(x0 + 90, y0 + 266, 0.2), hen_small(x0 + 170, y0 + 276, 0.17, "#FFD75E"),
                 hen_small(x0 + 250, y0 + 262, 0.2), path(heart(x0 + 130, y0 + 190, 12), "#F06C7E"),
                 path(heart(x0 + 214, y0 + 200, 9), "#F06C7E")]
        frame = dict(curtain="#F06C9A")
    elif variant == 4:
        view += [hills(("#8FCB7A", "#6FB465")),
                 *[move(x0 + x, y0 + y, path(blob(0, 0, r, r * 0.9, 8, 0.18, x + y), c), opacity=0.95)
                   for x, y, r, c in ((40, 60, 80, "#4F9F66"), (300, 40, 90, "#5EA585"), (180, 150, 70, "#6DBB73"),
                                      (70, 260, 80, "#3F7F62"), (300, 250, 90, "#4F9F66"), (160, 30, 60, "#7CC27A"))]]
        frame = dict(curtain="#6DBB73")
    elif variant == 5:
        view += [*[circle(x0 + x, y0 + y, 2.5, "#E8F4FF") for x, y in ((30, 30), (90, 70), (150, 20), (240, 60), (320, 30), (60, 140), (290, 120))],
                 path(f"M{x0 + 300} {y0 + 40} A30 30 0 1 0 {x0 + 320} {y0 + 90} A24 24 0 1 1 {x0 + 300} {y0 + 40} Z", "#FFF3B0"),
                 hills(("#101C2C", "#0A121E")),
                 *[g(ellipse(x0 + x, y0 + y, 12, 7, "#F6E27A"), ellipse(x0 + x + 30, y0 + y, 12, 7, "#F6E27A"),
                     circle(x0 + x + 2, y0 + y, 4, INK), circle(x0 + x + 32, y0 + y, 4, INK))
                   for x, y in ((60, 200), (230, 170), (150, 260), (280, 250))]]
        frame = dict(curtain="#3B3350")
    over = []
    if variant == 4:
        over = vines()
    d.add(*view, window_frame(**frame), *over)
    return d


def drum(x, y, s, r=0):
    return move(x, y, ch.drumstick(0, 0), s=s, r=r)


def vines():
    parts = [path(f"M{WX - 60} {WY - 40} C{WX + 40} {WY + 40} {WX - 40} {WY + 160} {WX + 30} {WY + 260} C{WX + 60} {WY + 300} {WX + 10} {WY + 340} {WX - 20} {WY + 380}",
                  stroke=ch.LEAF_DARK, stroke_width=10),
             path(f"M{WX + WW + 60} {WY - 40} C{WX + WW - 60} {WY + 60} {WX + WW + 40} {WY + 140} {WX + WW - 40} {WY + 240}",
                  stroke=ch.LEAF_DARK, stroke_width=10),
             path(f"M{WX - 60} {WY - 40} C{WX + 100} {WY - 20} {WX + 240} {WY - 60} {WX + WW + 60} {WY - 40}",
                  stroke=ch.LEAF_DARK, stroke_width=10)]
    leaves = [(WX - 20, WY + 20, 200), (WX + 30, WY + 120, -20), (WX - 10, WY + 220, 190), (WX + 40, WY + 300, 10),
              (WX + WW - 20, WY + 40, -30), (WX + WW + 10, WY + 150, 190), (WX + WW - 40, WY + 230, 0),
              (WX + 80, WY - 40, -60), (WX + 180, WY - 50, 250), (WX + 290, WY - 44, -70), (WX - 10, WY + 360, 160)]
    return parts + [ch.leaf(x, y, 46, a) for x, y, a in leaves]


# --- group 1: the piece of wall between window and lamp ----------------------------------------

PX, PY, PW, PH = 610, 150, 230, 240


def frame_box(inner, fill="#FFF6E6", wood="#8A5A3C"):
    return g(rect(PX - 14, PY - 14, PW + 28, PH + 28, wood, r=14, stroke=True),
             rect(PX, PY, PW, PH, fill, r=6, stroke=True, stroke_width=4), inner)


def wall_piece(variant):
    d = doc()
    cx, cy = PX + PW / 2, PY + PH / 2
    if variant == 0:        # a portrait of a hen
        art = frame_box(g(rect(PX, PY, PW, PH, "#BFEBDF", r=6), move(cx - 10, cy + 30, ch.hen(), s=0.72)))
    elif variant == 1:      # a warning sign
        art = g(rect(PX + 4, PY + 10, PW - 8, PH - 20, "#F6E27A", r=20, stroke=True),
                *[path(pts([(PX + 4 + i * 46, PY + PH - 10), (PX + 28 + i * 46, PY + PH - 10), (PX + 48 + i * 46, PY + PH - 40), (PX + 24 + i * 46, PY + PH - 40)]), INK, opacity=0.9) for i in range(5)],
                path(pts([(cx, PY + 40), (cx + 80, PY + 170), (cx - 80, PY + 170)]), "#E9564B", stroke=True, stroke_linejoin="round"),
                path(f"M{cx} {PY + 86} L{cx} {PY + 130}", stroke=WHITE, stroke_width=14), circle(cx, PY + 150, 8, WHITE))
    elif variant == 2:      # a diner menu board
        art = g(rect(PX, PY, PW, PH, "#2B3A36", r=18, stroke=True), rect(PX + 12, PY + 12, PW - 24, PH - 24, "none", r=12, stroke="#8A5A3C", stroke_width=6),
                drum(cx - 40, cy - 20, 1.0), circle(cx + 54, cy - 30, 26, "#F6E27A", stroke=True), circle(cx + 54, cy - 30, 12, "#E9564B"),
                *[line(PX + 40, cy + 50 + i * 22, PX + PW - 40 - (i % 2) * 40, cy + 50 + i * 22, "#EDEDE0", 6) for i in range(3)])
    elif variant == 3:      # a photo of Hugo with a chick, hearts around
        art = g(path(f"M{PX - 20} {PY + 10} Q{cx} {PY + 60} {PX + PW + 20} {PY + 10}", stroke=INK, stroke_width=4),
                *[path(heart(PX - 10 + i * 52, PY + 22 + (i - 2) ** 2 * -4 + 24, 14), c, stroke=True, stroke_width=3)
                  for i, c in enumerate(["#F06C7E", "#F6E27A", "#F06C7E", "#6BE9BE", "#F06C7E"])],
                move(cx, cy + 30, g(rect(-80, -90, 160, 180, WHITE, r=6, stroke=True), rect(-66, -76, 132, 120, "#BFEBDF"),
                                    move(-22, 40, ch.hugo(None, "plain"), s=0.26), move(34, 20, ch.chick(), s=0.45)), r=-5))
    elif variant == 4:      # a hanging planter
        art = g(line(cx, PY - 30, cx - 60, cy + 30, "#8A5A3C", 5), line(cx, PY - 30, cx + 60, cy + 30, "#8A5A3C", 5),
                path(f"M{cx - 70} {cy + 30} L{cx + 70} {cy + 30} L{cx + 50} {cy + 100} L{cx - 50} {cy + 100} Z", "#E9874B", stroke=True),
                *[ch.leaf(cx + x, cy + 30, 60, a) for x, a in ((-40, 200), (-10, 250), (20, -70), (50, -20), (-60, 120), (60, 60))],
                path(f"M{cx - 50} {cy + 60} C{cx - 80} {cy + 140} {cx - 40} {cy + 180} {cx - 70} {cy + 240}", stroke=ch.LEAF_DARK, stroke_width=7),
                ch.leaf(cx - 70, cy + 180, 34, 160), ch.leaf(cx - 60, cy + 230, 30, 40))
    elif variant == 5:      # a conspiracy board
        pins = [(PX + 50, PY + 50), (PX + 170, PY + 70), (PX + 70, PY + 180), (PX + 190, PY + 190), (cx, cy)]
        art = g(rect(PX - 10, PY - 10, PW + 20, PH + 20, "#C9955E", r=10, stroke=True),
                *[move(x, y, rect(-30, -24, 60, 48, c, r=4, stroke=True, stroke_width=3), r=(x - y) % 17 - 8)
                  for (x, y), c in zip(pins, ["#FFFDF7", "#BFEBDF", "#FCD98A", "#FFFDF7", "#F6E27A"])],
                path(pts(pins[:4] + [pins[4], pins[0]], close=False), stroke="#D92E3A", stroke_width=4),
                path(pts([pins[1], pins[4], pins[3], pins[2], pins[1]], close=False), stroke="#D92E3A", stroke_width=4),
                *[circle(x, y - 18, 7, "#D92E3A", stroke=True, stroke_width=3) for x, y in pins],
                ellipse(cx, cy + 2, 12, 7, WHITE), circle(cx, cy + 2, 5, INK))
    else:                   # a workout chart and dumbbells
        art = g(rect(PX + 20, PY, PW - 40, PH - 70, WHITE, r=8, stroke=True),
                *[g(rect(PX + 40, PY + 24 + i * 36, 24, 24, "none", r=4, stroke=True, stroke_width=4),
                    path(f"M{PX + 44} {PY + 36 + i * 36} L{PX + 52} {PY + 44 + i * 36} L{PX + 66} {PY + 22 + i * 36}", stroke="#3FB497", stroke_width=6),
                    line(PX + 80, PY + 36 + i * 36, PX + PW - 50 - (i % 2) * 30, PY + 36 + i * 36, "#79A3A6", 6)) for i in range(4)],
                rect(PX, PY + PH - 40, PW, 14, "#8A5A3C", r=7, stroke=True),
                ch.dumbbell(PX + 60, PY + PH - 58, 0), ch.dumbbell(PX + 170, PY + PH - 58, 0))
    d.add(art)
    return d


# --- group 2: the raccoon ------------------------------------------------------------------------

RACCOON = "#8C8F98"


def raccoon_head(flip=1):
    return g(circle(-34, -40, 18, RACCOON, stroke=True), circle(34, -40, 18, RACCOON, stroke=True),
             circle(-34, -40, 8, "#5A5D66"), circle(34, -40, 8, "#5A5D66"),
             ellipse(0, 0, 62, 50, RACCOON, stroke=True),
             path("M-58 -6 Q-30 -26 0 -6 Q30 -26 58 -6 Q40 18 0 8 Q-40 18 -58 -6 Z", "#3A3D46"),
             circle(-24, -6, 8, WHITE), circle(24, -6, 8, WHITE), circle(-23, -6, 4, INK), circle(25, -6, 4, INK),
             path("M-22 22 Q0 40 22 22 Q10 14 0 16 Q-10 14 -22 22 Z", "#E8E6EA"), ellipse(0, 20, 9, 6, INK))


def acorn(x, y, s=1.0):
    return move(x, y, g(ellipse(0, 8, 14, 18, "#C98B5B", stroke=True, stroke_width=4),
                        path("M-17 0 Q0 -16 17 0 Q0 6 -17 0 Z", "#7A4E2E", stroke=True, stroke_width=4),
                        line(0, -10, 3, -18, INK, 4)), s=s)


def raccoon(variant):
    d = doc()
    if variant == 0:        # only the shells it left
        art = g(*[move(x, y, path("M-10 0 Q0 -12 10 0 Z", "#9A6440", stroke=True, stroke_width=3), r=a)
                  for x, y, a in ((1010, 930, 0), (1040, 944, 30), (1068, 928, -20))])
    elif variant == 1:      # peeking over the head of the bed with a nut
        art = g(move(1330, 556, raccoon_head(), r=-10),
                circle(1284, 590, 14, "#5A5D66", stroke=True), circle(1372, 580, 14, "#5A5D66", stroke=True),
                acorn(1284, 574, 0.9))
    else:                   # settled in the corner with its hoard
        art = g(ellipse(1290, 1040, 140, 18, INK, opacity=0.18),
                *[acorn(1200 + (i * 37) % 140, 1030 - (i % 4) * 18 - (i // 4) * 10, 0.9) for i in range(11)],
                move(1340, 1000, s=1.25, *[g(path("M40 0 C110 -10 120 -90 70 -80 C100 -60 70 -30 40 -30 Z", "#6F727C", stroke=True),
                                   path("M64 -22 L92 -30 M80 -50 L104 -60", stroke="#3A3D46", stroke_width=8),
                                   ellipse(0, -30, 56, 44, RACCOON, stroke=True), ellipse(0, -20, 30, 24, "#C4C6CC"),
                                   move(0, -92, raccoon_head()), circle(-26, -40, 12, "#5A5D66", stroke=True),
                                   acorn(-26, -56, 0.8))]))
    d.add(art)
    return d


# --- group 3: the shelf -----------------------------------------------------------------------------

SX0, SX1, SY = 1000, 1350, 430


def shelf_board():
    return g(rect(SX0, SY, SX1 - SX0, 20, "#8A5A3C", r=8, stroke=True),
             path(f"M{SX0 + 30} {SY + 20} L{SX0 + 30} {SY + 50} L{SX0 + 60} {SY + 20}", "#6A4330", stroke=True, stroke_width=4),
             path(f"M{SX1 - 30} {SY + 20} L{SX1 - 30} {SY + 50} L{SX1 - 60} {SY + 20}", "#6A4330", stroke=True, stroke_width=4))


def books(x, colours, lean=0):
    out = []
    for i, c in enumerate(colours):
        h = 86 + (i * 17) % 30
        out.append(rect(x + i * 28, SY - h, 26, h, c, r=4, stroke=True, stroke_width=4))
        out.append(line(x + i * 28 + 6, SY - h + 16, x + i * 28 + 20, SY - h + 16, WHITE, 4, opacity=0.7))
    return g(*out)


def jar(x, w, h, colour, lid="#8A5A3C"):
    return g(rect(x, SY - h, w, h, colour, r=10, stroke=True, stroke_width=4), rect(x - 3, SY - h - 14, w + 6, 16, lid, r=5, stroke=True, stroke_width=4),
             rect(x + 6, SY - h + 18, w - 12, 20, WHITE, r=4, opacity=0.75))


def pot(x, size=1.0, colour="#E9874B"):
    w, h = 60 * size, 50 * size
    return g(path(f"M{x} {SY - h} L{x + w} {SY - h} L{x + w - 8 * size} {SY} L{x + 8 * size} {SY} Z", colour, stroke=True, stroke_width=4),
             *[ch.leaf(x + w / 2, SY - h, 44 * size, a) for a in (-150, -110, -70, -30)])


def shelf(variant):
    d = doc()
    items = []
    if variant == 0:
        items = [books(SX0 + 20, ["#5ECFAE", "#E9564B", "#F6E27A", "#6BC6E8"]),
                 move(SX0 + 200, SY - 40, ch.chick(), s=0.7), circle(SX1 - 60, SY - 30, 30, "#79A3A6", stroke=True),
                 path(f"M{SX1 - 74} {SY - 40} Q{SX1 - 60} {SY - 58} {SX1 - 46} {SY - 40}", stroke=WHITE, stroke_width=5)]
    elif variant == 1:      # locks, a helmet, a first-aid kit
        items = [rect(SX0 + 20, SY - 80, 100, 80, WHITE, r=10, stroke=True), rect(SX0 + 62, SY - 66, 16, 52, "#E9564B"), rect(SX0 + 44, SY - 48, 52, 16, "#E9564B"),
                 path(f"M{SX0 + 150} {SY} C{SX0 + 150} {SY - 110} {SX0 + 270} {SY - 110} {SX0 + 270} {SY} Z", "#F6E27A", stroke=True),
                 rect(SX0 + 140, SY - 14, 140, 14, "#E2B93C", r=6, stroke=True, stroke_width=4),
                 rect(SX1 - 60, SY - 50, 44, 50, "#79A3A6", r=8, stroke=True, stroke_width=4),
                 path(f"M{SX1 - 52} {SY - 50} L{SX1 - 52} {SY - 70} Q{SX1 - 38} {SY - 90} {SX1 - 24} {SY - 70} L{SX1 - 24} {SY - 50}", stroke=INK, stroke_width=6)]
    elif variant == 2:      # spices, sauces and a cookbook
        items = [jar(SX0 + 20, 50, 70, "#E9564B"), jar(SX0 + 80, 46, 90, "#F4A23C"), jar(SX0 + 138, 40, 60, "#F6E27A"),
                 path(f"M{SX0 + 200} {SY} L{SX0 + 200} {SY - 80} Q{SX0 + 215} {SY - 110} {SX0 + 230} {SY - 80} L{SX0 + 230} {SY} Z", "#D92E3A", stroke=True, stroke_width=4),
                 rect(SX0 + 250, SY - 100, 80, 100, "#F4A23C", r=6, stroke=True), drum(SX0 + 290, SY - 54, 0.55)]
    elif variant == 3:      # chicken figurines and a trophy
        items = [move(SX0 + 60, SY - 44, ch.hen(), s=0.36), move(SX0 + 150, SY - 36, ch.chick(), s=0.6),
                 g(path(f"M{SX0 + 210} {SY - 110} L{SX0 + 290} {SY - 110} Q{SX0 + 290} {SY - 50} {SX0 + 250} {SY - 44} Q{SX0 + 210} {SY - 50} {SX0 + 210} {SY - 110} Z", "#F6C94C", stroke=True),
                   rect(SX0 + 236, SY - 46, 28, 26, "#E2B93C", stroke=True, stroke_width=4), rect(SX0 + 222, SY - 20, 56, 20, "#8A5A3C", r=4, stroke=True, stroke_width=4),
                   path(heart(SX0 + 250, SY - 84, 14), "#F06C7E")),
                 move(SX1 - 30, SY - 30, ch.chick(colour="#FFE9C8"), s=0.45)]
    elif variant == 4:      # plants everywhere
        items = [pot(SX0 + 20, 1.1), pot(SX0 + 120, 0.8, "#79A3A6"), pot(SX0 + 200, 1.3, "#E9564B"), pot(SX1 - 70, 0.9)]
    elif variant == 5:      # tinfoil, a camera, locks
        items = [path(f"M{SX0 + 20} {SY} L{SX0 + 70} {SY - 110} L{SX0 + 120} {SY} Z", ch.FOIL, stroke=True),
                 path(f"M{SX0 + 120} {SY} L{SX0 + 160} {SY - 80} L{SX0 + 200} {SY} Z", ch.FOIL, stroke=True),
                 rect(SX0 + 220, SY - 60, 70, 50, "#38474B", r=10, stroke=True), circle(SX0 + 255, SY - 35, 16, "#8FD3E8", stroke=True, stroke_width=4),
                 circle(SX0 + 280, SY - 52, 5, "#FF4A4A"), line(SX0 + 255, SY - 10, SX0 + 255, SY, INK, 8),
                 rect(SX1 - 50, SY - 50, 40, 50, "#79A3A6", r=8, stroke=True, stroke_width=4)]
    d.add(*items, shelf_board())
    return d


# --- group 4: the poster --------------------------------------------------------------------------------

QX, QY, QW, QH = 1060, 50, 240, 230


def poster(variant):
    d = doc()
    cx, cy = QX + QW / 2, QY + QH / 2
    bg = ["#6BC6E8", "#2B2230", "#F4A23C", "#F6C0CB", "#A6E3C8", "#10202E", "#F6E27A"][variant]
    art = [rect(QX, QY, QW, QH, bg, r=8, stroke=True), circle(QX + 16, QY + 14, 7, "#E9564B", stroke=True, stroke_width=3),
           circle(QX + QW - 16, QY + 14, 7, "#E9564B", stroke=True, stroke_width=3)]
    if variant == 0:        # mountains and sun
        art += [circle(cx + 50, cy - 40, 30, "#FFE27A"), path(pts([(QX, QY + QH), (QX + 80, cy - 10), (cx + 10, QY + QH)]), "#3F9A93"),
                path(pts([(QX + 80, QY + QH), (cx + 40, cy + 10), (QX + QW, QY + QH - 30), (QX + QW, QY + QH)]), "#2F7F7A"),
                path(pts([(QX + 62, cy + 12), (QX + 80, cy - 10), (QX + 98, cy + 12)]), WHITE)]
    elif variant == 1:      # a fierce chicken with claw marks
        art += [move(cx - 10, cy + 40, g(ch.hen_body("#E9564B"), move(*ch.HEN_NECK, g(circle(10, -70, 56, "#E9564B", stroke=True),
                path("M58 -74 L96 -60 L58 -46 Z", ch.BEAK, stroke=True), path("M-10 -90 L30 -74", stroke=INK, stroke_width=8),
                ellipse(22, -62, 9, 6, "#FFE27A")))), s=0.7),
                *[path(f"M{QX + 30 + i * 26} {QY + 30} L{QX + 70 + i * 26} {QY + QH - 30}", stroke="#FFE9A8", stroke_width=8, opacity=0.85) for i in range(3)]]
    elif variant == 2:      # a bucket of fried drumsticks
        art += [path(f"M{cx - 70} {cy - 20} L{cx + 70} {cy - 20} L{cx + 50} {cy + 90} L{cx - 50} {cy + 90} Z", WHITE, stroke=True),
                *[rect(cx - 58 + i * 26, cy - 16, 12, 100, "#E9564B") for i in range(5)],
                drum(cx - 30, cy - 30, 0.9, -20), drum(cx + 20, cy - 40, 0.9, 10), drum(cx - 4, cy - 60, 0.8, -40)]
    elif variant == 3:      # a hen inside a big heart
        art += [path(heart(cx, cy + 10, 90), "#F06C7E", stroke=True), move(cx - 10, cy + 40, ch.hen(), s=0.5)]
    elif variant == 4:      # a big leaf
        art += [ch.leaf(QX + 40, QY + QH - 40, 210, -45), circle(QX + 60, QY + 60, 20, "#FFE27A")]
    elif variant == 5:      # a watching eye
        art += [path(f"M{QX + 20} {cy} Q{cx} {cy - 110} {QX + QW - 20} {cy} Q{cx} {cy + 110} {QX + 20} {cy} Z", WHITE, stroke=True),
                circle(cx, cy, 46, "#6BC6E8", stroke=True), circle(cx, cy, 22, INK), circle(cx + 12, cy - 12, 8, WHITE),
                *[line(cx + x, cy - 70 + abs(x) * 0.3, cx + x * 1.3, cy - 100 + abs(x) * 0.3, INK, 6) for x in (-60, -20, 20, 60)]]
    else:                   # a carrot with muscles
        art += [path(f"M{cx - 30} {cy - 50} L{cx + 30} {cy - 50} L{cx} {cy + 90} Z", "#F4A23C", stroke=True),
                *[ch.leaf(cx, cy - 50, 50, a) for a in (-120, -90, -60)],
                path(f"M{cx - 30} {cy - 20} C{cx - 80} {cy - 30} {cx - 90} {cy - 80} {cx - 70} {cy - 90}", stroke=INK, stroke_width=16),
                path(f"M{cx + 30} {cy - 20} C{cx + 80} {cy - 30} {cx + 90} {cy - 80} {cx + 70} {cy - 90}", stroke=INK, stroke_width=16),
                circle(cx - 70, cy - 96, 16, "#F4A23C", stroke=True), circle(cx + 70, cy - 96, 16, "#F4A23C", stroke=True),
                circle(cx - 10, cy - 24, 5, INK), circle(cx + 10, cy - 24, 5, INK), path(f"M{cx - 10} {cy - 8} Q{cx} {cy} {cx + 10} {cy - 8}", stroke=INK, stroke_width=4)]
    d.add(*art)
    return d


# --- group 5: the furniture ------------------------------------------------------------------------------

def furniture():
    d = doc()
    rug = g(ellipse(720, 960, 360, 80, "#6BE9BE", stroke=True), ellipse(720, 960, 300, 60, "none", stroke="#3FB497", stroke_width=8),
            ellipse(720, 960, 220, 40, "none", stroke=WHITE, stroke_width=6, opacity=0.6))
    desk = g(rect(140, 640, 440, 28, "#A86E45", r=10, stroke=True),
             rect(160, 668, 26, 220, "#8A5A3C", r=8, stroke=True), rect(534, 668, 26, 220, "#8A5A3C", r=8, stroke=True),
             rect(400, 668, 150, 110, "#B97A4E", r=10, stroke=True), rect(460, 710, 30, 8, INK, r=4),
             # laptop
             path("M240 640 L260 540 L420 540 L440 640 Z", "#2C3E40", stroke=True),
             path("M266 550 L414 550 L430 628 L250 628 Z", "#023738"),
             *[rect(276, 566 + i * 18, 110 - i * 20, 8, c, r=4) for i, c in enumerate(["#BAFBFF", "#6BE9BE", "#79A3A6"])],
             rect(220, 636, 240, 12, "#79A3A6", r=6, stroke=True, stroke_width=4),
             # desk lamp and a mug
             path("M500 640 L520 560 L560 540", stroke=INK, stroke_width=12), path("M500 640 L520 560 L560 540", stroke="#F6E27A", stroke_width=6),
             path("M540 520 L600 540 L576 580 Z", "#F6E27A", stroke=True, stroke_width=4),
             rect(170, 600, 40, 40, "#E9564B", r=8, stroke=True, stroke_width=4), path("M210 610 Q226 620 210 630", stroke=INK, stroke_width=5))
    bed = g(rect(1370, 540, 50, 360, "#8A5A3C", r=18, stroke=True),
            rect(990, 780, 40, 120, "#8A5A3C", r=12, stroke=True),
            rect(1000, 720, 390, 110, WHITE, r=24, stroke=True),
            path("M1000 760 Q1000 720 1040 720 L1250 720 Q1280 760 1260 830 L1030 830 Q1000 830 1000 800 Z", "#5ECFAE", stroke=True),
            *[line(1040 + i * 50, 740, 1030 + i * 50, 820, "#3FB497", 5) for i in range(5)],
            path("M1270 690 Q1330 670 1366 700 Q1370 740 1330 744 Q1280 748 1268 724 Z", "#F4E3C1", stroke=True),
            rect(1000, 826, 390, 24, "#A86E45", r=8, stroke=True))
    d.add(rug, desk, bed)
    return d


# --- group 6: Hugo ------------------------------------------------------------------------------------------

def hugo(variant, stage=0):
    d = doc()
    d.add(move(*HUGO, ch.hugo(d, variant, stage), s=HUGO_SCALE))
    return d


# --- group 7: the front corner ---------------------------------------------------------------------------------

def corner(variant):
    d = doc()
    x, y = 150, 1000
    if variant == 0:        # a little potted plant
        art = g(ellipse(x, y, 80, 12, INK, opacity=0.18),
                path(f"M{x - 50} {y - 90} L{x + 50} {y - 90} L{x + 38} {y} L{x - 38} {y} Z", "#E9874B", stroke=True),
                *[ch.leaf(x, y - 90, 70, a) for a in (-160, -120, -90, -60, -20)])
    elif variant == 1:      # a fire extinguisher, a baseball bat and a barricade of boxes
        art = g(ellipse(x + 40, y, 150, 14, INK, opacity=0.18),
                rect(x - 110, y - 110, 120, 110, "#C9955E", r=6, stroke=True), rect(x - 90, y - 200, 100, 90, "#DCAA72", r=6, stroke=True),
                path(f"M{x - 100} {y - 60} L{x} {y - 60} M{x - 80} {y - 150} L{x} {y - 150}", stroke="#A8763F", stroke_width=5),
                rect(x + 30, y - 150, 60, 150, "#D92E3A", r=24, stroke=True), rect(x + 44, y - 176, 32, 30, INK, r=6),
                path(f"M{x + 76} {y - 170} Q{x + 120} {y - 176} {x + 112} {y - 110}", stroke=INK, stroke_width=8),
                rect(x + 40, y - 110, 40, 30, WHITE, r=4, opacity=0.85),
                move(x + 150, y - 10, g(path("M-12 0 L-22 -200 Q-10 -220 2 -200 L12 0 Z", "#C98B5B", stroke=True)), r=14))
    elif variant == 2:      # pizza boxes and a bucket of chicken
        art = g(ellipse(x + 30, y, 150, 14, INK, opacity=0.18),
                *[rect(x - 120, y - 26 - i * 26, 170, 26, c, r=4, stroke=True) for i, c in enumerate(["#F4E3C1", "#E9D3A8", "#F4E3C1"])],
                path(f"M{x + 60} {y - 130} L{x + 170} {y - 130} L{x + 156} {y} L{x + 74} {y} Z", WHITE, stroke=True),
                *[rect(x + 76 + i * 22, y - 126, 10, 122, "#E9564B") for i in range(4)],
                drum(x + 90, y - 140, 0.7, -30), drum(x + 134, y - 146, 0.7, 20))
    elif variant == 3:      # a feeder with corn and a water dish
        art = g(ellipse(x + 30, y, 160, 14, INK, opacity=0.18),
                path(f"M{x - 100} {y - 40} L{x + 20} {y - 40} L{x + 10} {y} L{x - 90} {y} Z", "#E9874B", stroke=True),
                *[circle(x - 80 + i * 12, y - 44 - (i % 3) * 4, 6, "#F6E27A", stroke=True, stroke_width=2) for i in range(8)],
                ellipse(x + 110, y - 16, 64, 20, "#6BC6E8", stroke=True), ellipse(x + 110, y - 20, 44, 10, "#BAFBFF"),
                path(heart(x + 60, y - 120, 14), "#F06C7E"))
    else:                   # the watering can and the plants that took over
        plants = [(40, 1040, 1.4), (180, 1020, 1.1), (300, 1050, 1.3), (80, 900, 0.9)]
        art = g(ellipse(x + 60, y + 20, 240, 20, INK, opacity=0.18),
                *[g(path(f"M{px} {py} C{px - 20} {py - 140 * s} {px + 30} {py - 220 * s} {px} {py - 300 * s}", stroke=ch.LEAF_DARK, stroke_width=10),
                    *[ch.leaf(px + (12 if k % 2 else -12), py - 60 * s - k * 50 * s, 54 * s, -30 if k % 2 else 210) for k in range(5)])
                  for px, py, s in plants],
                path("M0 600 C60 700 20 780 70 860 C100 910 60 960 40 1010", stroke=ch.LEAF_DARK, stroke_width=10),
                *[ch.leaf(40 + (k % 2) * 30, 640 + k * 70, 46, -20 if k % 2 else 200) for k in range(5)],
                move(240, 1000, g(path("M-60 0 L-50 -110 L50 -110 L60 0 Z", "#6BC6E8", stroke=True),
                                  path("M50 -90 L130 -150 L140 -136 L60 -60 Z", "#6BC6E8", stroke=True),
                                  ellipse(138, -146, 16, 10, "#4AA3C4", stroke=True, stroke_width=4),
                                  path("M-50 -110 C-50 -170 50 -170 50 -110", stroke=INK, stroke_width=14),
                                  path("M-50 -110 C-50 -170 50 -170 50 -110", stroke="#4AA3C4", stroke_width=8),
                                  *[circle(160 + k * 10, -120 + k * 26, 5, "#BAFBFF") for k in range(3)])))
    d.add(art)
    return d


def creeping_eyes(stage):
    """Paranoia: eyes that watch from the dark corners; more of them at higher stages."""
    d = doc()
    shadow = d.radial([(0, "#012728", 0.75), (1, "#012728", 0)])
    spots = [(1180, 900, 90), (60, 120, 100), (1400, 120, 100), (900, 880, 70), (420, 880, 80), (60, 700, 90)]
    n = [2, 4, 6][stage]
    parts = []
    for i, (x, y, r) in enumerate(spots[:n]):
        parts.append(ellipse(x, y, r * 1.6, r, shadow))
        for k in range(1 + (stage + i) % 2 + (stage == 2)):
            ex, ey = x - 30 + k * 44, y - 10 + (k % 2) * 24
            parts += [ellipse(ex, ey, 12, 8, "#F6E27A"), ellipse(ex + 24, ey, 12, 8, "#F6E27A"),
                      circle(ex + 2, ey, 4, INK), circle(ex + 26, ey, 4, INK)]
    if stage == 2:
        parts += [path("M1440 0 C1320 40 1330 200 1240 260 C1300 300 1400 280 1440 340 Z", "#012728", opacity=0.55),
                  path("M0 0 C120 60 100 220 190 300 C120 330 40 320 0 380 Z", "#012728", opacity=0.55)]
    d.add(*parts)
    return d


def dim():
    """While paranoia is above 1 the room's edges darken."""
    d = doc()
    vignette = d.radial([(0, "#012728", 0), (0.6, "#012728", 0.1), (1, "#012728", 0.55)], r=0.75)
    d.add(rect(0, 0, W, H, vignette))
    return d


# --- the rig figures of the room ---------------------------------------------------------------------------------
# Drawn on their own small canvases; docs/art.md gives where they stand in the room.

FRIEND_COLOURS = ["#F2A86B", ch.CHICK, "#FFF3DF"]


def friend_wing(n):
    """A friend's wing for the flap of its animation; the joint is at (40, 20)."""
    d = Doc(80, 80)
    d.add(move(40, 20, ch.chick_wing(FRIEND_COLOURS[n - 1]), s=0.95))
    return d


def friend(n, wing=True):
    """Hugo's chickens: 1 Pepper (the brave one), 2 Nugget (the greedy one), 3 Mrs Fluff (who sits on everyone).

    Without the wing it is the body of the friend's rig.
    """
    d = Doc(160, 160)
    shadow = ellipse(80, 148, 50, 8, INK, opacity=0.18)
    if n == 1:
        d.add(shadow, move(80, 84, ch.chick(colour=FRIEND_COLOURS[0], wing=wing), s=0.95),
              path("M40 40 Q80 24 116 40 L112 52 Q80 40 44 52 Z", "#E9564B", stroke=True, stroke_width=3),
              path("M44 46 L24 40 L30 58 Z", "#E9564B", stroke=True, stroke_width=3))
    elif n == 2:
        d.add(shadow, move(80, 86, ch.chick(colour=FRIEND_COLOURS[1], wing=wing), s=(1.1, 1.0)),
              *[circle(x, y, 4, "#C98B5B") for x, y in ((132, 100), (140, 112), (126, 116))])
    else:
        d.add(shadow, move(80, 84, g(*[circle(52 * math.cos(a / 10 * 6.283), 48 * math.sin(a / 10 * 6.283), 16, "#FFF3DF", stroke=True, stroke_width=4)
                                       for a in range(10)], ch.chick(colour=FRIEND_COLOURS[2], wing=wing)), s=0.95),
              path("M58 30 C48 14 68 10 70 24 C72 10 94 16 82 32 Z", "#F06C9A", stroke=True, stroke_width=3))
    return d


def uv_carrier():
    d = Doc(200, 200)
    d.add(ellipse(100, 186, 60, 9, INK, opacity=0.18),
          move(90, 110, ch.chick(colour="#C9B8F0"), s=1.0),
          rect(128, 96, 56, 22, "#38474B", r=8, stroke=True, stroke_width=4), rect(176, 92, 14, 30, "#B88CFF", r=5, stroke=True, stroke_width=3))
    return d


def uv_light():
    d = Doc(600, 300)
    beam = d.linear([(0, "#B88CFF", 0.8), (1, "#B88CFF", 0)], x1=0, y1=0, x2=1, y2=0)
    d.add(path("M0 130 L600 0 L600 300 L0 170 Z", beam), ellipse(10, 150, 14, 22, "#E6D6FF", opacity=0.9))
    return d


def chicken_shadow():
    d = Doc(260, 60)
    d.add(ellipse(130, 30, 120, 22, INK, opacity=0.22))
    return d
