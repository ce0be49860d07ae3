"""Small SVG writer for the game's pictures.

Only what the game's rasteriser draws: paths and basic shapes, fills, strokes, linear and radial
gradients, opacity and group transforms, all as inline attributes. Gradients are declared before
the shapes that use them, because the rasteriser resolves them while it reads.
"""

import math
import os

INK = "#23302F"          # outline of every drawn object
INK_W = 5                # outline width at room scale


def num(v):
    if isinstance(v, float):
        s = f"{v:.1f}"
        return s[:-2] if s.endswith(".0") else s
    return str(v)


def pct(v):
    return f"{num(float(v * 100))}%"


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append(f'{k.rstrip("_").replace("_", "-")}="{num(v)}"')
    return (" " + " ".join(out)) if out else ""


def el(tag, **kw):
    return f"<{tag}{attrs(kw)}/>"


def g(*children, **kw):
    inner = "".join(c for c in children if c)
    if not inner:
        return ""
    return f"<g{attrs(kw)}>{inner}</g>"


def move(x, y, *children, s=None, r=None, **kw):
    t = f"translate({num(x)} {num(y)})"
    if r:
        t += f" rotate({num(r)})"
    if s is not None:
        t += f" scale({num(s)})" if not isinstance(s, tuple) else f" scale({num(s[0])} {num(s[1])})"
    return g(*children, transform=t, **kw)


def outline(kw, stroke):
    if stroke is True:
        kw.setdefault("stroke", INK)
        kw.setdefault("stroke_width", INK_W)
        kw.setdefault("stroke_linejoin", "round")
        kw.setdefault("stroke_linecap", "round")
    elif stroke:
        kw.setdefault("stroke", stroke)
        kw.setdefault("stroke_linejoin", "round")
        kw.setdefault("stroke_linecap", "round")
    return kw


def rect(x, y, w, h, fill, r=0, stroke=None, **kw):
    return el("rect", x=x, y=y, width=w, height=h, rx=r or None, ry=r or None, fill=fill,
              **outline(kw, stroke))


def circle(cx, cy, r, fill, stroke=None, **kw):
    return el("circle", cx=cx, cy=cy, r=r, fill=fill, **outline(kw, stroke))


def ellipse(cx, cy, rx, ry, fill, stroke=None, **kw):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **outline(kw, stroke))


def path(d, fill="none", stroke=None, **kw):
    return el("path", d=d, fill=fill, **outline(kw, stroke))


def line(x1, y1, x2, y2, stroke=INK, w=INK_W, **kw):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=w,
              stroke_linecap="round", **kw)


def poly(points, fill, stroke=None, **kw):
    pts = " ".join(f"{num(x)},{num(y)}" for x, y in points)
    return el("polygon", points=pts, fill=fill, **outline(kw, stroke))


def pts(points, close=True):
    d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points)
    return d + (" Z" if close else "")


def star(cx, cy, r_out, r_in, n=5, rot=-90):
    p = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts(p)


def heart(cx, cy, s):
    """A heart path about 2s wide, its dip at (cx, cy - 0.5s)."""
    return (f"M{num(cx)} {num(cy + s * 0.9)} C{num(cx - s * 1.3)} {num(cy + s * 0.1)} "
            f"{num(cx - s * 1.1)} {num(cy - s * 1.0)} {num(cx)} {num(cy - s * 0.45)} "
            f"C{num(cx + s * 1.1)} {num(cy - s * 1.0)} {num(cx + s * 1.3)} {num(cy + s * 0.1)} "
            f"{num(cx)} {num(cy + s * 0.9)} Z")


def blob(cx, cy, rx, ry, n=8, wobble=0.12, seed=1):
    """A soft round blob: a closed curve through n wobbly points (bushes, clouds, leaves)."""
    import random
    rnd = random.Random(seed)
    p = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + rnd.uniform(-wobble, wobble)
        p.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return smooth(p)


def smooth(p, closed=True):
    """Catmull-Rom through the points, as cubic Beziers."""
    n = len(p)
    d = f"M{num(p[0][0])} {num(p[0][1])}"
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = p[(i - 1) % n] if closed or i > 0 else p[0]
        p1 = p[i]
        p2 = p[(i + 1) % n]
        p3 = p[(i + 2) % n] if closed or i + 2 < n else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{num(c1[0])} {num(c1[1])} {num(c2[0])} {num(c2[1])} {num(p2[0])} {num(p2[1])}"
    return d + (" Z" if closed else "")


def mix(a, b, t):
    """Blend two #RRGGBB colours."""
    a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(a, b))


def shade(c, t=0.25):
    return mix(c, "#1B2424", t)


def tint(c, t=0.3):
    return mix(c, "#FFFFFF", t)


class Doc:
    """One picture: a canvas, its gradients and its shapes."""

    _ids = 0   # gradient ids are unique across pictures, so that pictures can be embedded

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []

    def _id(self):
        Doc._ids += 1
        return f"g{Doc._ids}"

    def embed(self, other, x=0, y=0, s=1.0):
        """Draws another picture into this one, its top-left at (x, y), scaled by s."""
        self.defs.extend(other.defs)
        self.body.append(move(x, y, *other.body, s=s))
        return self

    # Gradient geometry is given as fractions of the shape's box and written as percentages:
    # the rasteriser ignores the box for plain numbers.
    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self._id()
        s = "".join(self._stop(*st) for st in stops)
        self.defs.append(f'<linearGradient id="{gid}"{attrs(dict(x1=pct(x1), y1=pct(y1), x2=pct(x2), y2=pct(y2)))}>{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self._id()
        s = "".join(self._stop(*st) for st in stops)
        self.defs.append(f'<radialGradient id="{gid}"{attrs(dict(cx=pct(cx), cy=pct(cy), r=pct(r)))}>{s}</radialGradient>')
        return f"url(#{gid})"

    @staticmethod
    def _stop(offset, color, opacity=1):
        return el("stop", offset=offset, stop_color=color, stop_opacity=opacity if opacity != 1 else None)

    def add(self, *parts):
        self.body.extend(p for p in parts if p)
        return self

    def text(self):
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">{defs}{"".join(self.body)}</svg>\n')


class Writer:
    """Writes pictures below the asset folder and remembers what it wrote."""

    def __init__(self, root):
        self.root = root
        self.written = []

    def save(self, name, doc):
        file = os.path.join(self.root, name + ".svg")
        os.makedirs(os.path.dirname(file), exist_ok=True)
        with open(file, "w", encoding="utf-8") as f:
            f.write(doc.text())
        self.written.append(name)
