"""Hugo and the chickens: one base drawing each, variants change only what differs.

Hugo is drawn around his feet at (0, 0), head up (negative y); chickens around the middle of
their body, facing right. Callers place them with svg.move().
"""

from svg import (INK, INK_W, Doc, circle, ellipse, g, heart, line, mix, move, path, pts, rect,
                 shade, smooth, star, tint, blob, poly)

SKIN = "#F7C9A2"
CHEEK = "#F28B7D"
HAIR = "#6A4330"
HOODIE = "#5ECFAE"
PANTS = "#2C5E63"
SHOE = "#1E4446"
FOIL = "#C9D6DA"
LEAF = "#5EA585"
LEAF_DARK = "#3F7F62"
GLOW = "#D5E26C"
WHITE = "#FFFDF7"

HEAD_Y = -292
HEAD_R = 108
EYE_X = 38
EYE_Y = -282


# --- Hugo -----------------------------------------------------------------------------------

def limb(points, colour, width):
    d = smooth(points, closed=False) if len(points) > 2 else pts(points, close=False)
    return g(path(d, stroke=INK, stroke_width=width + 2 * INK_W, stroke_linecap="round"),
             path(d, stroke=colour, stroke_width=width, stroke_linecap="round"))


def arm(side, pose, hoodie):
    """side -1 left, +1 right; pose: down, up (hand beside the head), front (hands before chest)."""
    s = side
    shoulder = (s * 52, -178)
    if pose == "down":
        elbow, hand = (s * 78, -140), (s * 86, -98)
    elif pose == "up":
        elbow, hand = (s * 100, -200), (s * 112, -262)
    elif pose == "hug":
        elbow, hand = (s * 70, -130), (s * 22, -120)
    else:  # front: hands held before the chest
        elbow, hand = (s * 80, -150), (s * 40, -150)
    return g(limb([shoulder, elbow, hand], hoodie, 34), hand_at(*hand))


def hand_at(x, y):
    return circle(x, y, 17, SKIN, stroke=True)


def hugo_body(hoodie=HOODIE, skin=SKIN, pants=PANTS, legs=True):
    legs = "" if not legs else g(rect(-46, -80, 36, 72, pants, r=14, stroke=True),
             rect(10, -80, 36, 72, pants, r=14, stroke=True),
             ellipse(-32, -10, 32, 16, SHOE, stroke=True), ellipse(32, -10, 32, 16, SHOE, stroke=True),
             path("M-56 -4 L-10 -4", stroke="#E8F7F3", stroke_width=4),
             path("M10 -4 L56 -4", stroke="#E8F7F3", stroke_width=4))
    body = g(path("M-56 -196 C-80 -172 -86 -104 -80 -74 Q-78 -58 -60 -58 L60 -58 Q78 -58 80 -74 "
                  "C86 -104 80 -172 56 -196 Z", hoodie, stroke=True),
             path("M-40 -112 L40 -112 L46 -74 L-46 -74 Z", shade(hoodie, 0.15)),
             path("M-40 -112 L40 -112", stroke=shade(hoodie, 0.35), stroke_width=4),
             path("M-18 -188 L-22 -150 M18 -188 L22 -150", stroke=WHITE, stroke_width=5),
             circle(-22, -146, 5, WHITE), circle(22, -146, 5, WHITE),
             path("M-50 -186 C-20 -168 20 -168 50 -186", stroke=shade(hoodie, 0.3), stroke_width=5))
    return g(legs, body)


def hugo_head(skin=SKIN, hair=HAIR, eyes="normal", brows=None, mouth="smile", cheeks=True,
              sweat=False, rings=False):
    x0, y0 = 0, HEAD_Y
    parts = [
        circle(-HEAD_R + 4, y0 + 8, 22, skin, stroke=True),
        circle(HEAD_R - 4, y0 + 8, 22, skin, stroke=True),
        circle(x0, y0, HEAD_R, skin, stroke=True),
        # hair: a soft cap with a fringe and a curl on top
        path(f"M-104 {y0 - 20} C-110 {y0 - 120} 110 {y0 - 128} 106 {y0 - 20} "
             f"C92 {y0 - 50} 60 {y0 - 62} 34 {y0 - 50} C16 {y0 - 72} -28 {y0 - 70} -48 {y0 - 48} "
             f"C-66 {y0 - 60} -92 {y0 - 50} -104 {y0 - 20} Z", hair, stroke=True),
        path(f"M-6 {y0 - 104} C-26 {y0 - 150} 26 {y0 - 160} 24 {y0 - 126}", stroke=INK,
             stroke_width=INK_W + 12),
        path(f"M-6 {y0 - 104} C-26 {y0 - 150} 26 {y0 - 160} 24 {y0 - 126}", stroke=hair,
             stroke_width=12),
        path(f"M-70 {y0 - 58} C-40 {y0 - 86} 10 {y0 - 92} 40 {y0 - 80}", stroke=tint(hair, 0.25),
             stroke_width=6, opacity=0.8),
    ]
    if cheeks:
        parts += [ellipse(-64, EYE_Y + 36, 19, 11, CHEEK, opacity=0.55),
                  ellipse(64, EYE_Y + 36, 19, 11, CHEEK, opacity=0.55)]
    if rings:
        parts += [ellipse(-EYE_X, EYE_Y + 4, 24, 28, "#8E6F8A", opacity=0.35),
                  ellipse(EYE_X, EYE_Y + 4, 24, 28, "#8E6F8A", opacity=0.35)]
    parts.append(EYES[eyes]())
    if brows:
        parts.append(BROWS[brows]())
    parts.append(MOUTHS[mouth]())
    if sweat:
        parts.append(path(f"M92 {y0 - 46} C80 {y0 - 24} 84 {y0 - 8} 96 {y0 - 8} "
                          f"C108 {y0 - 8} 110 {y0 - 24} 92 {y0 - 46} Z", "#9EE6F0", stroke=True,
                          stroke_width=3))
    return g(*parts)


def _pair(fn):
    return g(fn(-EYE_X, -1), fn(EYE_X, 1))


EYES = {
    "normal": lambda: _pair(lambda x, s: g(ellipse(x, EYE_Y, 15, 20, INK), circle(x + 5, EYE_Y - 8, 6, WHITE))),
    "shifty": lambda: _pair(lambda x, s: g(ellipse(x, EYE_Y, 20, 16, WHITE, stroke=True, stroke_width=4),
                                           circle(x + 9, EYE_Y + 2, 9, INK))),
    "wide": lambda: _pair(lambda x, s: g(ellipse(x, EYE_Y, 22, 26, WHITE, stroke=True, stroke_width=4),
                                         circle(x, EYE_Y + 2, 7, INK))),
    "hungry": lambda: _pair(lambda x, s: g(ellipse(x, EYE_Y, 19, 24, INK),
                                           path(star(x + 4, EYE_Y - 6, 11, 4, 4), WHITE),
                                           circle(x - 7, EYE_Y + 9, 4, WHITE))),
    "happy": lambda: _pair(lambda x, s: path(f"M{x - 16} {EYE_Y + 4} Q{x} {EYE_Y - 20} {x + 16} {EYE_Y + 4}",
                                             stroke=INK, stroke_width=7)),
    "focused": lambda: _pair(lambda x, s: g(ellipse(x, EYE_Y + 2, 14, 16, INK),
                                            circle(x + 4, EYE_Y - 4, 5, WHITE))),
    "leafy": lambda: _pair(lambda x, s: g(ellipse(x, EYE_Y, 15, 20, "#1F4A3A"),
                                          circle(x + 5, EYE_Y - 8, 6, "#E9FFD9"))),
    "peek": lambda: _pair(lambda x, s: g(ellipse(x, EYE_Y, 18, 18, WHITE, stroke=True, stroke_width=4),
                                         circle(x + 6, EYE_Y, 8, INK))),
}

BROWS = {
    "worried": lambda: _pair(lambda x, s: path(f"M{x - s * 18} {EYE_Y - 30} L{x + s * 14} {EYE_Y - 40}",
                                               stroke=INK, stroke_width=6)),
    "scared": lambda: _pair(lambda x, s: path(f"M{x - s * 18} {EYE_Y - 38} Q{x} {EYE_Y - 52} {x + s * 16} {EYE_Y - 46}",
                                              stroke=INK, stroke_width=6)),
    "keen": lambda: _pair(lambda x, s: path(f"M{x - s * 16} {EYE_Y - 44} L{x + s * 16} {EYE_Y - 34}",
                                            stroke=INK, stroke_width=7)),
    "soft": lambda: _pair(lambda x, s: path(f"M{x - 14} {EYE_Y - 34} Q{x} {EYE_Y - 42} {x + 14} {EYE_Y - 34}",
                                            stroke=INK, stroke_width=5)),
}

MY = EYE_Y + 40
MOUTHS = {
    "smile": lambda: path(f"M-16 {MY} Q0 {MY + 14} 16 {MY}", stroke=INK, stroke_width=6),
    "wobble": lambda: path(f"M-20 {MY + 6} Q-10 {MY - 2} 0 {MY + 6} Q10 {MY + 14} 20 {MY + 6}",
                           stroke=INK, stroke_width=6),
    "scream": lambda: g(ellipse(0, MY + 8, 16, 20, "#7A2E35", stroke=True),
                        ellipse(0, MY + 18, 9, 6, "#F08A8A")),
    "grin": lambda: g(path(f"M-30 {MY - 4} Q0 {MY + 36} 30 {MY - 4} Z", "#7A2E35", stroke=True),
                      path(f"M-14 {MY + 12} Q0 {MY + 4} 14 {MY + 12} Q0 {MY + 22} -14 {MY + 12} Z", "#F08A8A")),
    "lick": lambda: g(path(f"M-20 {MY} Q0 {MY + 16} 22 {MY - 2}", stroke=INK, stroke_width=6),
                      path(f"M8 {MY + 6} Q14 {MY + 30} 24 {MY + 22} Q28 {MY + 10} 20 {MY + 2} Z",
                           "#F07C84", stroke=True, stroke_width=4)),
    "drool": lambda: g(path(f"M-26 {MY - 2} Q0 {MY + 28} 26 {MY - 2} Z", "#7A2E35", stroke=True),
                       path(f"M-12 {MY + 8} Q0 {MY + 2} 12 {MY + 8} Q0 {MY + 18} -12 {MY + 8} Z", "#F08A8A"),
                       path(f"M18 {MY + 8} C16 {MY + 30} 14 {MY + 42} 20 {MY + 46} C28 {MY + 42} 26 {MY + 28} 22 {MY + 8} Z",
                            "#BFF3FF", stroke=True, stroke_width=3)),
    "beam": lambda: g(path(f"M-28 {MY - 6} Q0 {MY + 34} 28 {MY - 6} Z", "#7A2E35", stroke=True),
                      path(f"M-14 {MY + 12} Q0 {MY + 4} 14 {MY + 12} Q0 {MY + 22} -14 {MY + 12} Z", "#F08A8A")),
    "firm": lambda: path(f"M-18 {MY + 4} L18 {MY + 2}", stroke=INK, stroke_width=6),
    "tight": lambda: path(f"M-22 {MY + 6} Q-11 {MY} 0 {MY + 6} Q11 {MY} 22 {MY + 6}", stroke=INK, stroke_width=5),
    "none": lambda: "",
}


def tinfoil(big=False):
    y = HEAD_Y - 70
    h = 150 if big else 110
    return g(path(f"M-96 {y + 24} L0 {y - h} L96 {y + 24} Q0 {y + 48} -96 {y + 24} Z", FOIL, stroke=True),
             path(f"M-40 {y} L-10 {y - 60} L8 {y - 30} L30 {y - 80} M40 {y + 10} L20 {y - 30}",
                  stroke="#F4FAFB", stroke_width=5),
             path(f"M-60 {y + 20} L-30 {y - 20} M60 {y + 16} L50 {y - 26}", stroke="#9AAAB0", stroke_width=4),
             circle(0, y - h, 10, "#E9F1F3", stroke=True, stroke_width=4))


def pot_helmet():
    y = HEAD_Y - 58
    return g(path(f"M-104 {y + 10} C-104 {y - 90} 104 {y - 90} 104 {y + 10} Z", "#9BB0B8", stroke=True),
             rect(-118, y + 2, 236, 22, "#7F959E", r=11, stroke=True),
             path(f"M104 {y + 10} L160 {y - 4}", stroke=INK, stroke_width=20),
             path(f"M104 {y + 10} L160 {y - 4}", stroke="#4B5A60", stroke_width=10),
             path(f"M-60 {y - 30} C-40 {y - 60} 0 {y - 66} 20 {y - 62}", stroke="#D8E4E8", stroke_width=7))


def headband():
    y = HEAD_Y - 62
    return g(path(f"M-104 {y + 18} C-60 {y - 10} 60 {y - 10} 104 {y + 18} L102 {y + 44} "
                  f"C60 {y + 18} -60 {y + 18} -102 {y + 44} Z", "#E9564B", stroke=True),
             path(f"M-100 {y + 30} C-60 {y + 4} 60 {y + 4} 100 {y + 30}", stroke=GLOW, stroke_width=6),
             path(f"M100 {y + 24} L136 {y + 8} L130 {y + 40} Z", "#E9564B", stroke=True))


def sprout(level):
    """Leaves growing on Hugo's head: level 0 a sprout, 1 a crown of leaves."""
    y = HEAD_Y - 110
    parts = [path(f"M0 {y + 6} C-6 {y - 30} 4 {y - 50} 0 {y - 70}", stroke=INK, stroke_width=14),
             path(f"M0 {y + 6} C-6 {y - 30} 4 {y - 50} 0 {y - 70}", stroke=LEAF_DARK, stroke_width=6),
             leaf(0, y - 66, 48, -40), leaf(0, y - 60, 44, 220)]
    if level >= 1:
        parts += [leaf(-80, HEAD_Y - 70, 50, 200), leaf(84, HEAD_Y - 74, 52, -20),
                  leaf(-50, HEAD_Y - 100, 44, 240), leaf(54, HEAD_Y - 104, 44, -60),
                  leaf(-100, HEAD_Y + 20, 36, 160), leaf(46, -150, 34, 20), leaf(-52, -120, 30, 160),
                  path("M-54 -190 C-90 -160 -40 -130 -70 -96", stroke=LEAF_DARK, stroke_width=7),
                  leaf(-72, -160, 28, 200)]
    return g(*parts)


def leaf(x, y, size, angle, colour=LEAF):
    return move(x, y, g(path(f"M0 0 C{size * 0.3} {-size * 0.45} {size * 0.8} {-size * 0.45} {size} 0 "
                             f"C{size * 0.8} {size * 0.45} {size * 0.3} {size * 0.45} 0 0 Z", colour,
                             stroke=True, stroke_width=4),
                        path(f"M4 0 L{size * 0.8} 0", stroke=shade(colour, 0.3), stroke_width=3)), r=angle)


def glow_aura(doc, r, strength):
    fill = doc.radial([(0, GLOW, 0.55 * strength), (0.6, "#FFE9A8", 0.25 * strength), (1, "#FFE9A8", 0)])
    return circle(0, -220, r, fill)


def float_heart(x, y, s, colour="#F06C7E"):
    return path(heart(x, y, s), colour, stroke=True, stroke_width=4)


def smoothie(x, y):
    return g(path(f"M{x - 22} {y - 60} L{x + 22} {y - 60} L{x + 16} {y + 4} L{x - 16} {y + 4} Z", "#8ED66B", stroke=True),
             path(f"M{x - 20} {y - 44} L{x + 20} {y - 44}", stroke=WHITE, stroke_width=4, opacity=0.7),
             path(f"M{x + 4} {y - 60} L{x + 14} {y - 96} L{x + 30} {y - 96}", stroke="#E9564B", stroke_width=7))


def dumbbell(x, y, angle=0):
    return move(x, y, g(rect(-50, -6, 100, 12, "#5B6B70", r=6, stroke=True, stroke_width=4),
                        rect(-70, -30, 24, 60, "#E9564B", r=9, stroke=True, stroke_width=4),
                        rect(46, -30, 24, 60, "#E9564B", r=9, stroke=True, stroke_width=4)), r=angle)


def fork(x, y, angle=0):
    return move(x, y, g(rect(-5, -10, 10, 70, "#C9D6DA", r=5, stroke=True, stroke_width=4),
                        path("M-16 -60 L-16 -20 Q0 -4 16 -20 L16 -60 M0 -60 L0 -18", stroke=INK, stroke_width=12),
                        path("M-16 -60 L-16 -20 Q0 -4 16 -20 L16 -60 M0 -60 L0 -18", stroke="#C9D6DA", stroke_width=6)),
                r=angle)


def knife(x, y, angle=0):
    return move(x, y, g(rect(-6, -4, 12, 56, "#8A5A3C", r=5, stroke=True, stroke_width=4),
                        path("M-7 -4 L-7 -78 Q10 -66 8 -4 Z", "#E4ECEE", stroke=True, stroke_width=4)), r=angle)


def bib():
    return g(path("M-44 -192 Q0 -174 44 -192 L50 -110 Q0 -96 -50 -110 Z", WHITE, stroke=True),
             *[circle(x, y, 6, "#E9564B") for x, y in ((-24, -160), (10, -150), (-6, -124), (26, -128), (28, -170))])


def drumstick(x, y, s=1.0):
    return move(x, y, g(path("M-30 -18 C-52 -40 -22 -66 4 -44 C22 -30 26 -10 14 4 Z", "#D9873E", stroke=True,
                             stroke_width=4),
                        path("M10 0 L30 20", stroke=INK, stroke_width=16), path("M10 0 L30 20", stroke=WHITE, stroke_width=8),
                        circle(33, 17, 8, WHITE, stroke=True, stroke_width=4), circle(24, 26, 8, WHITE, stroke=True, stroke_width=4),
                        path("M-28 -30 C-24 -44 -10 -50 0 -44", stroke="#F2B36B", stroke_width=5)), s=s)


def thought(x, y, content):
    return g(circle(x - 70, y + 70, 10, WHITE, stroke=True, stroke_width=4),
             circle(x - 46, y + 46, 16, WHITE, stroke=True, stroke_width=4),
             path(blob(x, y, 70, 52, 9, 0.08, 7), WHITE, stroke=True), content)


def binoculars(x, y):
    return g(rect(x - 46, y - 24, 40, 48, "#38474B", r=14, stroke=True),
             rect(x + 6, y - 24, 40, 48, "#38474B", r=14, stroke=True),
             rect(x - 8, y - 10, 16, 20, "#2A3538", r=4),
             circle(x - 26, y - 20, 10, "#8FD3E8", stroke=True, stroke_width=3),
             circle(x + 26, y - 20, 10, "#8FD3E8", stroke=True, stroke_width=3))


def pan(x, y):
    return g(path(f"M{x + 40} {y + 10} L{x + 100} {y + 40}", stroke=INK, stroke_width=22),
             path(f"M{x + 40} {y + 10} L{x + 100} {y + 40}", stroke="#6A4A38", stroke_width=12),
             circle(x, y, 56, "#4F5D63", stroke=True), circle(x, y, 40, "#65767D"),
             path(f"M{x - 30} {y - 16} Q{x - 20} {y - 34} {x} {y - 38}", stroke="#9FB0B6", stroke_width=6))


def pillow(x, y):
    return g(path(f"M{x - 70} {y - 40} Q{x} {y - 56} {x + 70} {y - 40} Q{x + 82} {y} {x + 70} {y + 40} "
                  f"Q{x} {y + 56} {x - 70} {y + 40} Q{x - 82} {y} {x - 70} {y - 40} Z", "#F4E3C1", stroke=True),
             path(f"M{x - 40} {y - 10} Q{x} {y + 6} {x + 40} {y - 10}", stroke="#D9C39C", stroke_width=4))


def shiver():
    return g(path("M-120 -80 L-132 -70 L-120 -60 L-132 -50", stroke=INK, stroke_width=4),
             path("M120 -80 L132 -70 L120 -60 L132 -50", stroke=INK, stroke_width=4))


def box_hideout():
    """Paranoia's last stage: Hugo has left for a cardboard box; only his eyes look out."""
    return g(ellipse(0, 0, 150, 20, INK, opacity=0.18),
             path("M-130 0 L-130 -250 L130 -250 L130 0 Z", "#C9955E", stroke=True),
             path("M-130 -250 L-160 -300 L-40 -300 L-10 -250 Z", "#DCAA72", stroke=True),
             path("M130 -250 L170 -292 L60 -300 L10 -250 Z", "#B98550", stroke=True),
             path("M-60 -120 L60 -120", stroke="#A8763F", stroke_width=6),
             rect(-70, -200, 140, 40, "#1B2222", r=20),
             ellipse(-30, -180, 13, 13, WHITE), ellipse(30, -180, 13, 13, WHITE),
             circle(-26, -178, 6, INK), circle(34, -178, 6, INK),
             path("M-30 -300 L10 -380 L40 -296 Z", FOIL, stroke=True),
             path("M0 -330 L14 -360", stroke="#F4FAFB", stroke_width=4))


def hugo(doc, variant="plain", stage=0):
    """One full picture of Hugo, in his own coordinates (feet at 0, 0)."""
    shadow = ellipse(0, 0, 120, 20, INK, opacity=0.18)
    if variant == "paranoia" and stage == 3:
        return box_hideout()
    hoodie, skin, hair = HOODIE, SKIN, HAIR
    head = dict(eyes="normal", mouth="smile")
    back, front, arms = [], [], ("down", "down")
    if variant == "danger":
        head = dict(eyes="wide", brows="scared", mouth=["wobble", "wobble", "scream"][stage], sweat=True)
        skin = mix(SKIN, "#D8E6EE", 0.25 + 0.15 * stage)
        if stage == 0:
            arms = ("hug", "hug")
            front.append(pillow(0, -120))
        if stage >= 1:
            front.append(pot_helmet())
        if stage == 1:
            arms = ("front", "down")
            front.append(pillow(-10, -140))
        if stage == 2:
            arms = ("front", "front")
            front += [pan(0, -140), shiver()]
    elif variant == "food":
        head = dict(eyes="hungry", brows="keen", mouth=["lick", "drool", "drool"][stage])
        if stage >= 1:
            front.append(bib())
            arms = ("down", "up")
            front.append(fork(112, -262, 8))
        if stage == 2:
            arms = ("up", "up")
            front.append(knife(-112, -262, -8))
            front.append(thought(150, -520, drumstick(150, -520, 1.3)))
    elif variant == "good":
        head = dict(eyes="happy", mouth=["smile", "beam", "beam"][stage], brows="soft" if stage else None)
        back.append(glow_aura(doc, 230 + 60 * stage, 0.6 + 0.2 * stage))
        if stage >= 1:
            front += [float_heart(-150, -420, 20), float_heart(160, -380, 16)]
        if stage == 2:
            arms = ("hug", "hug")
            front += [float_heart(0, -136, 34, "#F4536A"), float_heart(-190, -260, 14),
                      float_heart(196, -500, 22), float_heart(-80, -500, 12)]
    elif variant == "veg":
        # Only the last stage is a whole Hugo; the first two grow on top of whoever is there.
        if stage < 2:
            return sprout(stage)
        hoodie, skin, hair = "#7CC27A", mix(SKIN, "#B8E0A0", 0.45), "#3F7F62"
        head = dict(eyes="leafy", mouth="smile")
        back += [ellipse(0, -6, 150, 24, "#4F8F58"), path("M-60 0 C-90 20 -120 14 -140 30", stroke="#6B4A30", stroke_width=10),
                 path("M60 0 C90 20 120 14 140 30", stroke="#6B4A30", stroke_width=10)]
        front += [sprout(1), leaf(-110, -420, 60, 210, "#7CC27A"), leaf(110, -430, 62, -30, "#7CC27A"),
                  path("M-60 -190 C-100 -150 -10 -120 -60 -80 C-100 -50 20 -40 40 -70", stroke=LEAF_DARK, stroke_width=8),
                  circle(-58, -380, 14, "#F6E27A", stroke=True, stroke_width=4), circle(-58, -380, 6, "#E9564B"),
                  circle(62, -96, 12, "#F6A6C1", stroke=True, stroke_width=4), circle(62, -96, 5, "#F6E27A"),
                  leaf(40, -72, 30, 30), leaf(-30, -140, 28, 150)]
    elif variant == "paranoia":
        head = dict(eyes=["shifty", "shifty", "wide"][stage], brows="worried",
                    mouth=["wobble", "tight", "tight"][stage], sweat=stage != 1, rings=stage >= 1)
        if stage == 0:
            arms = ("front", "front")
        if stage >= 1:
            front.append(tinfoil(big=stage == 2))
        if stage == 1:
            arms = ("hug", "hug")
        if stage == 2:
            arms = ("front", "front")
            front.append(binoculars(0, -150))
    elif variant == "nut":
        head = dict(eyes="focused", brows="keen", mouth=["smile", "firm", "grin"][stage], sweat=stage >= 1)
        front.append(headband())
        if stage == 0:
            arms = ("down", "up")
            front.append(smoothie(112, -250))
        if stage >= 1:
            arms = ("down", "up") if stage == 1 else ("up", "up")
            front.append(dumbbell(118, -268, 90))
        if stage == 2:
            front.append(dumbbell(-118, -268, 90))
            front += [move(x, y, g(rect(-14, -7, 28, 14, c, r=7, stroke=True, stroke_width=3)), r=a)
                      for x, y, c, a in ((-170, -420, "#F6E27A", 20), (170, -440, "#E9564B", -30), (-200, -300, GLOW, 60))]
    body = g(hugo_body(hoodie, skin), arm(-1, arms[0], hoodie), arm(1, arms[1], hoodie))
    return g(*back, shadow, body, hugo_head(skin=skin, hair=hair, **head), *front)


# --- chickens -------------------------------------------------------------------------------

HEN = "#FFF3DF"
HEN_SHADE = "#EBD6B8"
COMB = "#E9564B"
BEAK = "#F4A23C"
CHICK = "#FFD75E"


def eye(x, y, r=9):
    return g(circle(x, y, r, INK), circle(x + r * 0.35, y - r * 0.35, r * 0.35, WHITE))


def hen_body(colour=HEN, belly=True):
    return g(path("M-96 -10 C-150 -40 -150 -120 -112 -110 C-100 -150 -70 -150 -66 -112 "
                  "C-30 -160 100 -110 96 -10 C92 52 40 84 0 84 C-56 84 -96 52 -96 -10 Z", colour, stroke=True),
             path("M-70 50 C-40 74 30 76 70 40", stroke=HEN_SHADE, stroke_width=8) if belly else "")


def hen_head(colour=HEN, look="happy"):
    """Head of a hen looking right; its neck joint sits at (0, 0)."""
    eyes = {"happy": eye(24, -58, 8),
            "proud": path("M12 -58 Q24 -70 36 -58", stroke=INK, stroke_width=6),
            "wink": g(eye(24, -58, 8))}[look]
    return g(path("M-14 -140 C-30 -166 -4 -180 6 -150 C10 -184 40 -180 32 -146 C56 -166 70 -136 44 -122 Z",
                  COMB, stroke=True),
             circle(10, -70, 56, colour, stroke=True),
             path("M58 -74 L96 -60 L58 -46 Z", BEAK, stroke=True, stroke_width=4),
             path("M52 -42 C60 -20 40 -14 40 -36 Z", COMB, stroke=True, stroke_width=4),
             ellipse(8, -46, 12, 7, CHEEK, opacity=0.6), eyes)


def hen_wing(colour=HEN):
    """Wing, its shoulder at (0, 0), hanging back and down."""
    return g(path("M0 0 C40 -10 60 30 40 60 C26 82 -20 80 -44 60 C-20 56 -4 40 0 0 Z", HEN_SHADE, stroke=True),
             path("M-20 58 C0 52 20 40 30 20", stroke=shade(HEN_SHADE, 0.2), stroke_width=4))


def hen_leg():
    """Leg, its hip at (0, 0), foot at about (0, 60)."""
    return g(path("M0 0 L0 54", stroke=INK, stroke_width=14), path("M0 0 L0 54", stroke=BEAK, stroke_width=7),
             path("M-20 62 L0 52 L22 62 M0 52 L6 66", stroke=INK, stroke_width=12),
             path("M-20 62 L0 52 L22 62 M0 52 L6 66", stroke=BEAK, stroke_width=6))


# Where the rig parts join the body, in body coordinates.
HEN_NECK = (58, -70)
HEN_WING = (-6, -20)
HEN_HIPS = ((-26, 78), (26, 78))


def hen(look="happy", colour=HEN):
    legs = [move(x, y, hen_leg()) for x, y in HEN_HIPS]
    return g(*legs, hen_body(colour), move(*HEN_NECK, hen_head(colour, look)), move(*HEN_WING, hen_wing(colour)))


CHICK_WING = (-16, 10)   # where a chick's wing joins its body


def chick_wing(colour=CHICK):
    return path("M0 0 C-24 -10 -40 10 -30 26 C-18 34 0 24 0 0 Z", shade(colour, 0.1), stroke=True, stroke_width=4)


def chick(look="happy", colour=CHICK, flap=0, wing=True):
    """A small round chick, centred on its body."""
    eyes = eye(18, -16, 6) if look == "happy" else path("M10 -16 Q18 -26 26 -16", stroke=INK, stroke_width=5)
    return g(path("M-10 50 L-10 66 M10 50 L10 66", stroke=INK, stroke_width=10),
             path("M-10 50 L-10 66 M10 50 L10 66", stroke=BEAK, stroke_width=5),
             path(blob(0, 0, 56, 52, 10, 0.03, 3), colour, stroke=True),
             path("M-6 -52 C-14 -72 4 -76 4 -56 C10 -74 24 -66 12 -50", stroke=INK, stroke_width=10),
             path("M-6 -52 C-14 -72 4 -76 4 -56 C10 -74 24 -66 12 -50", stroke=colour, stroke_width=5),
             path("M44 -8 L66 2 L44 12 Z", BEAK, stroke=True, stroke_width=4),
             ellipse(14, 4, 9, 5, CHEEK, opacity=0.6), eyes,
             move(*CHICK_WING, chick_wing(colour), r=flap) if wing else "")
