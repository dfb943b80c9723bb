#!/usr/bin/env python3
"""Writes data/weather/RegionMaps.txt, the outlines of the weather form's region
maps: for each of the eight regions the states, provinces or countries of the city
database that have an outline, in longitude and latitude.

Sources (given as a folder on the command line; they are not kept here):
  world-countries-50m.json  Natural Earth 1:50m admin-0 countries (world-atlas 2.0.2,
                            TopoJSON), public domain
  us-states-10m.json        US Census cartographic boundaries 2017 (us-atlas 3.0.1,
                            TopoJSON), public domain
  canada-provinces.svg      @svg-maps/canada 2.0.0, CC BY 4.0

The Canadian outlines come as projected SVG paths (Mercator: straight parallels,
spaced as Mercator's). They are turned back into longitude and latitude with the
scale and shift that the map's own 49 N and 60 N prairie borders and the
110 W Alberta-Saskatchewan border give, refined so that the most Canadian
stations of the city database fall into their own provinces (printed).

Outlines are simplified (Douglas-Peucker, TOLERANCE degrees), rings smaller than
MIN_AREA square degrees dropped, and coordinates written in hundredths of a degree.

File layout (text, CR LF):
  4 heading lines: a title and the three attribution lines;
  "REGION k" starts region k (1..8);
  a quoted name starts a state, province or country (the city database's name);
  each following line is one ring: x1 y1 x2 y2 ... (longitude, latitude x 100,
  integers); a ring that crosses the date line is continued past +-180.

Usage: scripts/data_maps.py SOURCE_FOLDER
"""
import json
import math
import os
import re
import sys

from data_common import write_text

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REGION_FILES = ["Weth1-USA.asc", "Weth2-Canada.asc", "Weth3-Africa.asc", "Weth4-Asia.asc",
                "Weth5-Europe.asc", "Weth6-CS-America.asc", "Weth7-Russia.asc",
                "Weth8-Australia-SW-Pacific.asc"]
TOLERANCE = {1: 0.03, 2: 0.05}   # by region; others DEFAULT_TOLERANCE
DEFAULT_TOLERANCE = 0.05
MIN_AREA = 0.003

ATTRIBUTION = [
    "Country outlines: Natural Earth (public domain).",
    "US state outlines: US Census Bureau cartographic boundary files (public domain).",
    "Canadian province outlines: @svg-maps/canada, CC BY 4.0.",
]

# City database names that the outline sources spell otherwise.
WORLD_NAMES = {
    "Bosnia and Herzegovina": "Bosnia and Herz.",
    "Central African Republic": "Central African Rep.",
    "Czech Republic": "Czechia",
    "Dem. People's Rep. of Korea": "North Korea",
    "People's Dem. Rep. Laos": "Laos",
    "Republic of Korea": "South Korea",
    "Republic of the Congo": "Congo",
    "Republic of Moldova": "Moldova",
    "Russian Federation": "Russia",
    "Curacao": "Curaçao",
    "St. Maarten": "Sint Maarten",
    "French Polynesia": "Fr. Polynesia",
    "Wallis-Islands": "Wallis and Futuna Is.",
}
US_NAMES = {"Virgin Islands": "United States Virgin Islands"}


# Overseas departments that the world file keeps inside France: their rings are
# the parts of France near their stations.
PART_OF = {"French Guiana": "France", "Guadeloupe": "France", "Martinique": "France"}


def region_groups():
    """Per region, the state, province or country names in file order, each with
    the (lon, lat) of its stations."""
    out = {}
    for k, name in enumerate(REGION_FILES, start=1):
        groups = {}
        with open(os.path.join(ROOT, "data", "weather", name), encoding="cp1252") as f:
            lines = f.read().splitlines()
        for i in range(0, len(lines) - 9, 10):
            g = lines[i].split(",")[0].strip().strip('"')
            rest = lines[i + 1].rsplit('"', 1)[1].split()
            groups.setdefault(g, []).append((float(rest[1]), float(rest[0])))
        out[k] = groups
    return out


def near(ring, stations, within=3.0):
    cx = sum(p[0] for p in ring) / len(ring)
    cy = sum(p[1] for p in ring) / len(ring)
    return any(abs(cx - lon) < within and abs(cy - lat) < within for lon, lat in stations)


def canadian_stations():
    """(province, lon, lat) of every station of region 2."""
    out = []
    with open(os.path.join(ROOT, "data", "weather", REGION_FILES[1]), encoding="cp1252") as f:
        lines = f.read().splitlines()
    for i in range(0, len(lines) - 9, 10):
        province = lines[i].split(",")[0].strip().strip('"')
        rest = lines[i + 1].rsplit('"', 1)[1].split()
        out.append((province, float(rest[1]), float(rest[0])))
    return out


# ---- TopoJSON

def topo_rings(topo, obj):
    """name -> list of rings (lists of (lon, lat)) of every geometry of the object."""
    sx, sy = topo["transform"]["scale"]
    tx, ty = topo["transform"]["translate"]
    arcs = []
    for arc in topo["arcs"]:
        x = y = 0
        pts = []
        for dx, dy in arc:
            x += dx
            y += dy
            pts.append((x * sx + tx, y * sy + ty))
        arcs.append(pts)

    def ring(indices):
        pts = []
        for i in indices:
            a = arcs[i] if i >= 0 else arcs[~i][::-1]
            pts.extend(a if not pts else a[1:])
        return pts

    out = {}
    for g in topo["objects"][obj]["geometries"]:
        name = g["properties"]["name"]
        if g["type"] == "Polygon":
            polys = [g["arcs"]]
        elif g["type"] == "MultiPolygon":
            polys = g["arcs"]
        else:
            continue
        # Outer rings only: holes (lakes, enclaves) are not drawn.
        out[name] = [ring(p[0]) for p in polys]
    return out


# ---- SVG and the projection of the Canadian map

def svg_rings(path):
    text = open(path, encoding="utf-8").read()
    out = {}
    for pid, label, d in re.findall(r'id="(\w+)"\s*aria-label="([^"]*)"\s*d="([^"]*)"', text, re.S):
        rings = []
        cur = None
        start = (0.0, 0.0)
        pos = (0.0, 0.0)
        for token in re.findall(r"[mzMZ]|-?[\d.]+(?:e-?\d+)?,-?[\d.]+(?:e-?\d+)?", d):
            if token in "mM":
                cur = []
                rings.append(cur)
                mode = "first"
                absolute = token == "M"
                continue
            if token in "zZ":
                pos = start
                continue
            x, y = map(float, token.split(","))
            if mode == "first":
                pos = (x, y) if absolute else (pos[0] + x, pos[1] + y)
                start = pos
                mode = "rel"
            else:
                pos = (x, y) if absolute else (pos[0] + x, pos[1] + y)
            cur.append(pos)
        out[label] = rings
    return out


class Mercator:
    """Spherical Mercator in radians; the Canadian map's parallels are straight
    and spaced as Mercator's (60 N and 49 N, the prairie borders, fit it)."""

    def forward(self, lon, lat):
        return math.radians(lon), math.log(math.tan(math.pi / 4 + math.radians(lat) / 2))

    def inverse(self, x, y):
        return math.degrees(x), math.degrees(2 * math.atan(math.exp(y)) - math.pi / 2)


def inside(pt, ring):
    x, y = pt
    c = False
    j = len(ring) - 1
    for i in range(len(ring)):
        xi, yi = ring[i]
        xj, yj = ring[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            c = not c
        j = i
    return c


def fit_canada(svg, stations):
    """The scale and shift from Mercator to SVG coordinates that put the most
    stations into their own province: started from the map's and the stations'
    extents, then refined by ever smaller steps."""
    simple = {name: [simplify(r, 1.0) for r in rings] for name, rings in svg.items()}
    proj = Mercator()
    pts = [(prov, proj.forward(lon, lat)) for prov, lon, lat in stations]

    def score(sf, ox, oy):
        return sum(1 for prov, (x, y) in pts
                   if any(inside((ox + sf * x, oy - sf * y), r) for r in simple[prov]))

    # 49 N is the bottom of the prairie provinces and 110 W the Alberta-
    # Saskatchewan border: the map's own straight lines give the start.
    ab = [p for r in svg["Alberta"] for p in r]
    sk = [p for r in svg["Saskatchewan"] for p in r]
    y49 = max(p[1] for p in ab)
    y60 = min(p[1] for p in ab)
    x110 = min(p[0] for p in sk)
    sf = (y49 - y60) / (proj.forward(0, 60)[1] - proj.forward(0, 49)[1])
    ox = x110 - sf * proj.forward(-110, 0)[0]
    oy = y49 + sf * proj.forward(0, 49)[1]
    hits = score(sf, ox, oy)
    for step in (4.0, 2.0, 1.0, 0.5):
        improved = True
        while improved:
            improved = False
            for d in ((step, 0, 0), (-step, 0, 0), (0, step, 0), (0, -step, 0),
                      (0, 0, step / 200), (0, 0, -step / 200)):
                cand = (ox + d[0], oy + d[1], sf * (1 + d[2]))
                s = score(cand[2], cand[0], cand[1])
                if s > hits:
                    hits, ox, oy, sf = s, cand[0], cand[1], cand[2]
                    improved = True
    print("Canada: Mercator x %.2f + (%.1f, %.1f), %d of %d stations in their province"
          % (sf, ox, oy, hits, len(stations)), file=sys.stderr)
    return proj, sf, ox, oy


# ---- Simplification

def simplify(pts, tol):
    if len(pts) < 4:
        return pts
    keep = [False] * len(pts)
    keep[0] = keep[-1] = True
    stack = [(0, len(pts) - 1)]
    while stack:
        a, b = stack.pop()
        ax, ay = pts[a]
        bx, by = pts[b]
        dx, dy = bx - ax, by - ay
        norm = math.hypot(dx, dy)
        far, idx = -1.0, -1
        for i in range(a + 1, b):
            px, py = pts[i]
            d = abs(dy * (px - ax) - dx * (py - ay)) / norm if norm > 0 else math.hypot(px - ax, py - ay)
            if d > far:
                far, idx = d, i
        if far > tol:
            keep[idx] = True
            stack.append((a, idx))
            stack.append((idx, b))
    return [p for p, k in zip(pts, keep) if k]


def area(pts):
    return abs(sum(pts[i][0] * pts[i - 1][1] - pts[i - 1][0] * pts[i][1] for i in range(len(pts)))) / 2


def unwrap(ring):
    """A ring that jumps across the date line continues past +-180 instead."""
    out = [ring[0]]
    for lon, lat in ring[1:]:
        prev = out[-1][0]
        while lon - prev > 180:
            lon -= 360
        while lon - prev < -180:
            lon += 360
        out.append((lon, lat))
    return out


def ring_text(ring, tol, min_area=MIN_AREA):
    pts = simplify(unwrap(ring), tol)
    # Drop repeated points after rounding.
    ints = []
    for lon, lat in pts:
        q = (int(round(lon * 100)), int(round(lat * 100)))
        if not ints or ints[-1] != q:
            ints.append(q)
    if len(ints) > 1 and ints[0] == ints[-1]:
        ints.pop()
    if len(ints) < 3 or area([(x / 100, y / 100) for x, y in ints]) < min_area:
        return None
    return " ".join("%d %d" % q for q in ints)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    src = sys.argv[1]
    world = topo_rings(json.load(open(os.path.join(src, "world-countries-50m.json"), encoding="utf-8")),
                       "countries")
    states = topo_rings(json.load(open(os.path.join(src, "us-states-10m.json"), encoding="utf-8")), "states")
    svg = svg_rings(os.path.join(src, "canada-provinces.svg"))
    proj, sf, ox, oy = fit_canada(svg, canadian_stations())
    provinces = {name: [[proj.inverse((x - ox) / sf, -(y - oy) / sf) for x, y in r] for r in rings]
                 for name, rings in svg.items()}

    lines = ["Korvelt-2020 region map outlines: longitude and latitude x 100, one ring a line"] + ATTRIBUTION
    missing = []
    for k, groups in region_groups().items():
        lines.append("REGION %d" % k)
        tol = TOLERANCE.get(k, DEFAULT_TOLERANCE)
        for g, where in groups.items():
            if k == 1:
                rings = states.get(US_NAMES.get(g, g)) or world.get(g)
            elif k == 2:
                rings = provinces.get(g)
            elif g in PART_OF:
                rings = [r for r in world[PART_OF[g]] if near(r, where)]
            else:
                rings = world.get(WORLD_NAMES.get(g, g))
            if not rings:
                missing.append("%d %s" % (k, g))
                continue
            texts = [t for t in (ring_text(r, tol) for r in rings) if t]
            if not texts:
                # A small island state keeps its outline, at a finer tolerance.
                texts = [t for t in (ring_text(r, tol / 5, 0) for r in rings) if t]
            if not texts:
                missing.append("%d %s (too small)" % (k, g))
                continue
            lines.append('"%s"' % g)
            lines.extend(texts)
    write_text("weather/RegionMaps.txt", lines)
    print("no outline: " + ", ".join(missing), file=sys.stderr)


if __name__ == "__main__":
    main()
