"""Title, logo, level cards, the Mother of Hens, the tutorial's pictures and the game-over props."""

import math

import characters as ch
import feed
import room
import ui
from feed import CYAN, FILTER, GREY, HIGHLIGHT, MINT, TEAL, TEAL_DARK, WHITE
from svg import (INK, Doc, circle, ellipse, g, heart, line, mix, move, path, pts, rect, shade, star,
                 tint, blob)

# --- the logo: the game's name in rounded strokes, with a chick on the O ---------------------------------

GLYPHS = {   # 60 x 100 boxes, stroked with round caps
    "H": "M0 0 L0 100 M60 0 L60 100 M0 50 L60 50",
    "U": "M0 0 L0 62 C0 112 60 112 60 62 L60 0",
    "G": "M58 18 C46 -6 0 -8 0 50 C0 108 60 108 60 58 L34 58",
    "O": "M30 0 C-10 0 -10 100 30 100 C70 100 70 0 30 0 Z",
    "'": "M4 0 L0 26",
    "S": "M56 14 C44 -6 2 -4 4 26 C6 50 56 46 58 74 C60 106 10 106 0 84",
    "F": "M56 0 L0 0 L0 100 M0 48 L42 48",
    "E": "M58 0 L0 0 L0 100 L58 100 M0 50 L44 50",
    "D": "M0 0 L0 100 L16 100 C76 100 76 0 16 0 Z",
}
ADVANCE = {"'": 34, "H": 100, "U": 100, "G": 100, "O": 104, "S": 96, "F": 92, "E": 96, "D": 104}


def word(text, x, y, colour, s=1.0):
    out, cx = [], x
    for c in text:
        if c == " ":
            cx += 60 * s
            continue
        d = GLYPHS[c]
        out.append(move(cx, y, g(path(d, stroke=INK, stroke_width=34, stroke_linejoin="round"),
                                 path(d, stroke=colour, stroke_width=22, stroke_linejoin="round"),
                                 path(d, stroke=WHITE, stroke_width=5, opacity=0.35, transform="translate(-4 -4)")), s=s))
        cx += ADVANCE[c] * s
    return g(*out), cx


def logo():
    d = Doc(1200, 520)
    top, end1 = word("HUGO'S", 180, 110, MINT, 1.3)
    bottom, end2 = word("FEED", 330, 330, HIGHLIGHT, 1.3)
    d.add(rect(40, 40, 1120, 440, TEAL_DARK, r=120, opacity=0.55), top, bottom,
          move(180 + (ADVANCE["H"] + ADVANCE["U"] + ADVANCE["G"]) * 1.3 + 39, 86, ch.chick(), s=0.9),
          move(930, 390, ch.hen(), s=0.8),
          path(heart(860, 220, 22), "#F06C7E", stroke=True, stroke_width=4))
    return d


# --- level cards, lock, focus -------------------------------------------------------------------------------

LEVEL_BG = ["#BFEBDF", "#A6E3C8", "#C8DAF5", "#F6E27A", "#F6C0CB"]


def level_card(level):
    d = Doc(640, 400)
    d.add(rect(8, 16, 624, 376, shade(TEAL_DARK, 0.4), r=48, opacity=0.5),
          rect(8, 8, 624, 376, "#03494B", r=48, stroke=MINT, stroke_width=5),
          rect(36, 36, 568, 240, LEVEL_BG[level - 1], r=32),
          circle(520, 90, 50, WHITE, opacity=0.35),
          path("M36 230 C160 190 300 260 420 220 C500 196 560 210 604 200 L604 244 Q604 276 572 276 L68 276 Q36 276 36 244 Z",
               shade(LEVEL_BG[level - 1], 0.12)))
    pic = ui.portrait(level)
    d.embed(pic, 220, 52, 0.9)
    d.add(move(130, 230, ch.chick(colour=[ch.CHICK, "#FFC89A", "#FFF3DF", ch.CHICK, "#FFE9C8"][level - 1]), s=0.8),
          move(510, 222, ch.hen(), s=0.32),
          *[circle(320 - 2 * 44 + i * 44, 330, 14, HIGHLIGHT if i < level else "#0B6163", stroke=TEAL_DARK, stroke_width=4)
            for i in range(5)])
    return d


def lock_badge():
    d = Doc(140, 160)
    d.add(path("M38 70 L38 46 Q38 10 70 10 Q102 10 102 46 L102 70", stroke=INK, stroke_width=26),
          path("M38 70 L38 46 Q38 10 70 10 Q102 10 102 46 L102 70", stroke=GREY, stroke_width=14),
          rect(18, 64, 104, 86, "#F6C94C", r=22, stroke=True, stroke_width=5),
          circle(70, 100, 12, INK), rect(64, 104, 12, 26, INK, r=5), path("M32 78 L32 110", stroke=WHITE, stroke_width=6, opacity=0.5))
    return d


def next_marker():
    d = Doc(160, 200)
    d.add(move(80, 70, ch.chick(), s=1.0), path("M50 150 L80 190 L110 150 Z", HIGHLIGHT, stroke=True, stroke_width=5))
    return d


# --- the Mother of Hens ---------------------------------------------------------------------------------------

def mother_of_hens():
    d = Doc(640, 680)
    body = d.linear([(0, "#FFF8EC"), (1, "#F3DFC0")])
    d.add(ellipse(320, 650, 220, 24, INK, opacity=0.18),
          # a soft halo of wisdom
          circle(320, 300, 290, d.radial([(0, HIGHLIGHT, 0.35), (1, HIGHLIGHT, 0)])),
          move(330, 400, g(*[move(x, y, ch.hen_leg(), s=1.4) for x, y in ((-40, 100), (40, 100))],
                           path("M-150 -10 C-230 -50 -230 -170 -170 -160 C-150 -220 -100 -220 -96 -160 "
                                "C-40 -230 150 -160 144 -10 C140 80 60 126 0 126 C-84 126 -150 80 -150 -10 Z", body, stroke=True),
                           path("M-110 70 C-60 106 50 110 110 60", stroke=ch.HEN_SHADE, stroke_width=10)), s=1.15),
          # shawl with a brooch
          path("M170 330 C240 420 420 420 500 320 L520 360 C440 470 240 480 150 370 Z", "#8A62C9", stroke=True),
          *[circle(190 + i * 36, 400 + (i - 4) ** 2 * -2, 5, "#F6E27A") for i in range(9)],
          circle(340, 440, 20, "#F6C94C", stroke=True), circle(340, 440, 9, "#E9564B"),
          move(410, 330, g(path("M-14 -140 C-30 -166 -4 -180 6 -150 C10 -184 40 -180 32 -146 C56 -166 70 -136 44 -122 Z", ch.COMB, stroke=True),
                           circle(10, -70, 70, "#FFF8EC", stroke=True),
                           path("M70 -74 L112 -58 L70 -42 Z", ch.BEAK, stroke=True),
                           path("M64 -40 C74 -14 50 -8 50 -34 Z", ch.COMB, stroke=True),
                           ellipse(0, -42, 14, 8, ch.CHEEK, opacity=0.6),
                           path("M14 -70 Q28 -82 42 -70", stroke=INK, stroke_width=6),
                           circle(28, -72, 22, "none", stroke="#8A5A3C", stroke_width=6),
                           path("M6 -74 L-40 -84", stroke="#8A5A3C", stroke_width=5),
                           path("M-40 -150 L-24 -190 L-4 -162 L12 -200 L30 -160 L50 -188 L58 -146 Z", "#F6C94C", stroke=True),
                           circle(12, -176, 6, "#6BC6E8"))),
          move(322, 390, ch.hen_wing(), s=1.5))
    return d


# --- the title's parallax layers (2040 x 1140; the 1920 x 1080 view sits at (60, 30)) ------------------------

TW, TH = 2040, 1140


def title_sky():
    d = Doc(TW, TH)
    sky = d.linear([(0, "#012728"), (0.55, "#035457"), (1, "#F4B46B")])
    d.add(rect(0, 0, TW, TH, sky),
          *[circle((i * 397) % TW, (i * 131) % 520, 2 + i % 3, CYAN, opacity=0.35 + (i % 4) * 0.15) for i in range(60)],
          circle(1620, 210, 70, "#FFF3B0"),
          room.cloud(300, 330, 2.2, "#0B6163", 0.7), room.cloud(1200, 260, 1.6, "#0B6163", 0.6))
    return d


def title_hills_far():
    d = Doc(TW, TH)
    d.add(path(f"M0 720 C300 600 600 640 900 700 C1200 760 1500 600 {TW} 640 L{TW} {TH} L0 {TH} Z", "#2F7F7A"),
          path(f"M0 800 C400 720 700 780 1000 760 C1400 730 1700 800 {TW} 760 L{TW} {TH} L0 {TH} Z", "#3F9A93"))
    return d


def title_house():
    """Hugo's house on the hill, its window lit, the coop beside it."""
    d = Doc(TW, TH)
    hx, hy = 1240, 760
    d.add(path(f"M700 880 C1000 700 1500 700 1900 880 L1900 {TH} L700 {TH} Z", "#5EA585"),
          rect(hx, hy - 220, 320, 220, "#F2CD98", r=10, stroke=True, stroke_width=6),
          path(f"M{hx - 40} {hy - 210} L{hx + 160} {hy - 360} L{hx + 360} {hy - 210} Z", "#E9564B", stroke=True, stroke_width=6),
          rect(hx + 240, hy - 330, 40, 80, "#8A5A3C", stroke=True, stroke_width=5),
          rect(hx + 40, hy - 170, 100, 90, "#FFE9A8", r=8, stroke=True, stroke_width=6),
          line(hx + 90, hy - 170, hx + 90, hy - 80, INK, 5), line(hx + 40, hy - 125, hx + 140, hy - 125, INK, 5),
          rect(hx + 190, hy - 130, 80, 130, "#2F7F7A", r=8, stroke=True, stroke_width=6), circle(hx + 256, hy - 64, 6, "#F6E27A"),
          # the coop
          rect(hx + 420, hy - 100, 150, 100, "#C98B5B", r=6, stroke=True, stroke_width=6),
          path(f"M{hx + 400} {hy - 96} L{hx + 495} {hy - 170} L{hx + 590} {hy - 96} Z", "#8A5A3C", stroke=True, stroke_width=6),
          path(f"M{hx + 470} {hy} L{hx + 470} {hy - 50} Q{hx + 495} {hy - 76} {hx + 520} {hy - 50} L{hx + 520} {hy} Z", INK),
          ellipse(hx + 484, hy - 30, 6, 6, "#F6E27A"), ellipse(hx + 506, hy - 30, 6, 6, "#F6E27A"))
    return d


def title_window_glow():
    d = Doc(TW, TH)
    d.add(circle(1330, 635, 160, d.radial([(0, "#FFE9A8", 0.6), (1, "#FFE9A8", 0)])))
    return d


def title_meadow():
    d = Doc(TW, TH)
    fence = [rect(160 + i * 110, 860, 24, 130, "#F4E7D0", r=8, stroke=True, stroke_width=5) for i in range(8)]
    flowers = [g(line(x, 1010, x, 980, "#3F7F62", 5), circle(x, 976, 10, c, stroke=True, stroke_width=3), circle(x, 976, 4, "#F6E27A"))
               for x, c in ((140, "#F06C7E"), (420, WHITE), (760, "#F6A6C1"), (1100, WHITE), (1500, "#F06C7E"), (1880, WHITE))]
    d.add(path(f"M0 960 C400 900 900 980 1300 950 C1600 930 1800 960 {TW} 940 L{TW} {TH} L0 {TH} Z", "#6FB465"),
          *fence, rect(140, 890, 860, 20, "#F4E7D0", r=10, stroke=True, stroke_width=5),
          rect(140, 940, 860, 20, "#F4E7D0", r=10, stroke=True, stroke_width=5), *flowers)
    return d


def title_foreground():
    d = Doc(TW, TH)
    blades = [path(f"M{x} {TH} Q{x + 10} {TH - h / 2} {x + (15 if k % 2 else -15)} {TH - h}", stroke=c, stroke_width=14)
              for k, (x, h, c) in enumerate((x, 80 + (x * 37) % 90, ["#3F7F62", "#4F9F66", "#5EA585"][x % 3]) for x in range(0, TW, 34))]
    d.add(*blades, ch.leaf(80, 1120, 160, -40, "#3F7F62"), ch.leaf(1990, 1120, 150, 220, "#3F7F62"))
    return d


# --- the tutorial ----------------------------------------------------------------------------------------------

def pointing_chicken(tip_y=None):
    """The tutorial's chicken, pointing with its wing.

    With tip_y: the values panel variant (420 x 560), the wing's tip at (412, tip_y) so that it
    points at the row whose middle is there (rows of 100 units from the top).
    Without: the callout's pointer (260 x 260), pointing up and right.
    """
    if tip_y is None:
        d = Doc(260, 260)
        d.add(move(110, 150, ch.hen(), s=0.7),
              move(140, 130, path("M0 0 C30 -30 70 -60 110 -96 L118 -84 C84 -44 48 -14 16 14 Z", ch.HEN_SHADE, stroke=True, stroke_width=4)))
        return d
    d = Doc(420, 560)
    sx, sy = 200, 430
    ang = math.degrees(math.atan2(tip_y - sy, 412 - sx))
    length = math.hypot(412 - sx, tip_y - sy)
    d.add(ellipse(160, 548, 110, 12, INK, opacity=0.18),
          move(150, 440, ch.hen(look="wink"), s=1.0),
          move(sx, sy, g(path(f"M0 -14 C{length * 0.4} -26 {length * 0.8} -14 {length - 16} -6 L{length} 0 L{length - 16} 8 "
                              f"C{length * 0.8} 14 {length * 0.4} 26 0 14 Z", ch.HEN_SHADE, stroke=True, stroke_width=4)), r=ang),
          circle(412, tip_y, 10, HIGHLIGHT, stroke=True, stroke_width=3))
    return d


def callout():
    d = Doc(1140, 190)
    d.add(rect(6, 14, 1128, 170, shade(TEAL_DARK, 0.4), r=40, opacity=0.5),
          rect(6, 6, 1128, 170, "#03494B", r=40, stroke=HIGHLIGHT, stroke_width=5))
    return d


def paw():
    """The swipe hint: a chicken foot with a fingertip glow (220 x 220), pressing at (110, 60)."""
    d = Doc(220, 220)
    d.add(circle(110, 60, 50, HIGHLIGHT, opacity=0.35), circle(110, 60, 30, HIGHLIGHT, opacity=0.5),
          path("M110 200 L110 90 M110 110 L60 60 M110 110 L160 60 M110 110 L110 50", stroke=INK, stroke_width=34),
          path("M110 200 L110 90 M110 110 L60 60 M110 110 L160 60 M110 110 L110 50", stroke=ch.BEAK, stroke_width=20))
    return d


def swipe_arrow(right):
    d = Doc(300, 120)
    p = "M20 60 L240 60 M190 16 L250 60 L190 104" if right else "M280 60 L60 60 M110 16 L50 60 L110 104"
    d.add(path(p, stroke=TEAL_DARK, stroke_width=34, opacity=0.6), path(p, stroke=HIGHLIGHT, stroke_width=18))
    return d


def fingerprint():
    d = Doc(120, 120)
    d.add(*[path(f"M{60 - r} {70 + r * 0.3} Q{60 - r} {60 - r} 60 {60 - r} Q{60 + r} {60 - r} {60 + r} {70 + r * 0.3}", stroke=WHITE, stroke_width=7)
            for r in (12, 26, 40, 54)])
    return d


def sitting_hugo(doc, scared=False):
    """Hugo cross-legged, a tablet in both hands before his chest (its screen at −72..72 x −212..−120)."""
    legs = g(ellipse(-60, -30, 80, 30, ch.PANTS, stroke=True), ellipse(60, -30, 80, 30, ch.PANTS, stroke=True),
             ellipse(-110, -18, 28, 18, ch.SHOE, stroke=True), ellipse(110, -18, 28, 18, ch.SHOE, stroke=True))
    head = dict(eyes="wide", brows="scared", mouth="scream", sweat=True) if scared else dict(eyes="normal", mouth="smile")
    hair_up = g(*[path(f"M{x} -390 L{x + dx} -440", stroke=INK, stroke_width=16) for x, dx in ((-60, -20), (-20, -6), (20, 6), (60, 20))],
                *[path(f"M{x} -390 L{x + dx} -440", stroke=ch.HAIR, stroke_width=8) for x, dx in ((-60, -20), (-20, -6), (20, 6), (60, 20))]) if scared else ""
    glow = ellipse(0, -250, 150, 120, doc.radial([(0, CYAN, 0.45), (1, CYAN, 0)]))
    tablet = g(rect(-84, -224, 168, 116, "#2C3E40", r=14, stroke=True), rect(-72, -212, 144, 92, TEAL_DARK, r=6))
    arms = g(ch.limb([(-52, -138), (-96, -100), (-86, -150)], ch.HOODIE, 30), ch.limb([(52, -138), (96, -100), (86, -150)], ch.HOODIE, 30),
             ch.hand_at(-86, -152), ch.hand_at(86, -152))
    return g(ellipse(0, 0, 180, 24, INK, opacity=0.18), legs, move(0, 40, ch.hugo_body(legs=False)),
             move(0, -40, hair_up, move(0, 40, ch.hugo_head(**head)), glow), move(0, 70, tablet), arms)


def tablet_post(scary):
    """A post card on the tablet, in the tablet's screen coordinates."""
    return g(rect(-64, -204, 128, 76, "#03494B", r=8),
             move(-42, -166, g(rect(-16, -16, 32, 32, feed.OUTLETS[7 if scary else 0][1], r=8))),
             *[rect(-18, -190 + i * 16, 70 - i * 14, 9, "#E9564B" if scary else GREY, r=4, opacity=0.9 if scary else 0.6) for i in range(3)],
             path("M38 -150 L46 -136 L30 -136 Z", "#F6E27A") if scary else "")


def gauge(x, y, value, colour, icon):
    return move(x, y, g(circle(0, 0, 46, TEAL_DARK, stroke=CYAN, stroke_width=4),
                        path("M-32 20 A36 36 0 1 1 32 20", stroke="#0B6163", stroke_width=10),
                        path(f"M-32 20 A36 36 0 {1 if value > 0.5 else 0} 1 {36 * math.cos(math.radians(150 + 240 * value)):.1f} "
                             f"{36 * math.sin(math.radians(150 + 240 * value)):.1f}", stroke=colour, stroke_width=10),
                        move(0, 2, icon, s=0.5)))


def page(n):
    d = Doc(1600, 900)
    d.add(rect(0, 0, 1600, 900, TEAL, r=48))
    if n in (3, 4):
        scary = n == 4
        wall = d.linear([(0, "#F6D8A9"), (1, "#EDBF84")])
        d.add(rect(60, 60, 1480, 780, wall, r=36),
              rect(60, 560, 1480, 280, "#C98B5B", r=36), rect(60, 560, 1480, 40, "#C98B5B"),
              # the bed
              rect(380, 560, 840, 200, WHITE, r=40, stroke=True), path("M380 620 Q380 560 440 560 L1000 560 Q1060 620 1040 760 L420 760 Q380 760 380 720 Z", "#5ECFAE", stroke=True),
              move(800, 640, sitting_hugo(d, scary), s=1.3),
              move(800, 731, tablet_post(scary), s=1.3),
              move(1120, 560, ch.hen(look="proud" if not scary else "happy", colour="#FFFFFF"), s=0.7))
        if scary:
            kinds = ["emotion", "views", "subject", "source", "tone", "mood"]
            values = [0.9, 0.3, 0.2, 0.4, 0.25, 0.35]
            colours = ["#E9564B", GREY, GREY, GREY, GREY, GREY]
            spots = [(220, 200), (220, 380), (1380, 200), (1380, 380), (220, 560), (1380, 560)]
            d.add(*[gauge(x, y, v, c, ui.pictogram(k, CYAN)) for (x, y), v, c, k in zip(spots, values, colours, kinds)],
                  path("M250 120 L250 70 M236 86 L250 70 L264 86", stroke="#E9564B", stroke_width=8))
    else:
        bgd = room.background()
        inner = Doc(1440, 1080)
        inner.embed(bgd)
        for layer in (room.window(1), room.wall_piece(0), room.poster(1), room.shelf(0), room.furniture(), room.hugo("danger", 0)):
            inner.embed(layer)
        d.embed(inner, 360, 90, 1100 / 1440 * 0.95)
        # the lamp flickers, the chickens peek from their coop
        lx, ly = 360 + room.LAMP_X * 0.7257, 90 + 128 * 0.7257
        d.add(*[line(lx + 40 * math.cos(a), ly + 40 * math.sin(a), lx + 70 * math.cos(a), ly + 70 * math.sin(a), "#FFF3B0", 7)
                for a in (0.3, 1.2, 1.9, 2.8)],
              move(1280, 740, g(rect(-110, -120, 220, 120, "#C98B5B", r=6, stroke=True), path("M-130 -116 L0 -200 L130 -116 Z", "#8A5A3C", stroke=True),
                                path("M-50 0 L-50 -60 Q0 -100 50 -60 L50 0 Z", INK),
                                *[g(ellipse(x, -50, 9, 9, WHITE), circle(x + 2, -50, 4, INK)) for x in (-30, -10, 14, 34)])),
              # the tablet and the soft arrow to the room
              move(200, 700, g(rect(-90, -70, 180, 130, "#2C3E40", r=16, stroke=True), rect(-76, -56, 152, 102, TEAL_DARK, r=8),
                               rect(-60, -40, 40, 40, feed.OUTLETS[7][1], r=8), *[rect(-10, -40 + i * 16, 70 - i * 14, 9, "#E9564B", r=4) for i in range(3)])),
              path("M220 600 C260 420 300 360 420 330", stroke=TEAL_DARK, stroke_width=34, opacity=0.5),
              path("M220 600 C260 420 300 360 420 330", stroke=HIGHLIGHT, stroke_width=18, stroke_dasharray="30 22"),
              path("M396 300 L440 326 L400 360", stroke=HIGHLIGHT, stroke_width=18))
    return d


# --- game-over props (rig pictures of the room's celebration and failure scenes) ---------------------------------

def popcorn():
    d = Doc(240, 300)
    d.add(*[circle(60 + (i * 37) % 120, 70 + (i * 23) % 50, 24, "#FFF6C8", stroke=True, stroke_width=4) for i in range(9)],
          path("M30 110 L210 110 L186 290 L54 290 Z", WHITE, stroke=True), *[rect(52 + i * 34, 114, 18, 172, "#E9564B") for i in range(5)])
    return d


def popcorn_kernel():
    d = Doc(60, 60)
    d.add(path(blob(30, 30, 24, 22, 7, 0.2, 4), "#FFF6C8", stroke=True, stroke_width=4), circle(26, 36, 5, "#F6C94C"))
    return d


def thumb(up):
    d = Doc(220, 240)
    colour = MINT if up else "#E9564B"
    hand = g(rect(30, 100, 50, 120, shade(colour, 0.3), r=12, stroke=True),
             path("M80 110 L80 210 L170 210 Q196 210 196 184 L196 140 Q196 112 168 112 L132 112 L140 60 Q142 24 112 24 Q100 24 98 50 Z",
                  ch.SKIN, stroke=True),
             *[line(150, 140 + i * 24, 194, 140 + i * 24, INK, 4) for i in range(3)])
    d.add(hand if up else move(220, 240, hand, s=(-1, -1)))
    return d


def feather():
    d = Doc(80, 160)
    d.add(path("M40 150 C10 110 10 40 40 8 C70 40 70 110 40 150 Z", ch.HEN, stroke=True, stroke_width=4),
          path("M40 150 L40 20", stroke=ch.HEN_SHADE, stroke_width=4))
    return d


def write(w):
    w.save("ui/logo", logo())
    for level in range(1, 6):
        w.save(f"levels/card-{level}", level_card(level))
    w.save("levels/lock", lock_badge())
    w.save("levels/focus", ui.glow(700, 460, 70))
    w.save("levels/next", next_marker())
    w.save("dialogs/mother-of-hens", mother_of_hens())
    w.save("title/layer-0-sky", title_sky())
    w.save("title/layer-1-hills", title_hills_far())
    w.save("title/layer-2-house", title_house())
    w.save("title/layer-2-window-glow", title_window_glow())
    w.save("title/layer-3-meadow", title_meadow())
    w.save("title/layer-4-grass", title_foreground())
    w.save("tutorial/pointer", pointing_chicken())
    for lang, row in (("en", 1), ("hu", 2), ("sk", 3)):
        w.save(f"tutorial/pointer-{lang}", pointing_chicken(50 + 100 * row))
    w.save("tutorial/callout", callout())
    w.save("tutorial/paw", paw())
    w.save("tutorial/arrow-left", swipe_arrow(False))
    w.save("tutorial/arrow-right", swipe_arrow(True))
    w.save("tutorial/fingerprint", fingerprint())
    for n in (3, 4, 5):
        w.save(f"tutorial/page-{n:02d}", page(n))
    w.save("little human/gameover/popcorn", popcorn())
    w.save("little human/gameover/popcorn-kernel", popcorn_kernel())
    w.save("little human/gameover/thumbs-up", thumb(True))
    w.save("little human/gameover/thumbs-down", thumb(False))
    w.save("little human/gameover/feather", feather())
