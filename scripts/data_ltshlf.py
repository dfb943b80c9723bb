#!/usr/bin/env python3
"""Writes data/temp/LTSHLF.DAT, the daylight distribution tables of the daylighting
calculation: three tables (1 clear sky, direct sun; 2 clear sky, sky and ground
light; 3 overcast sky), 19 rows each (1 plain window, 2-4 overhangs, 5-19 light
shelves), five depth steps.  A value is the work-plane illuminance, in percent of
the illuminance of that kind on the outside of the window plane, for a ribbon
window of unit transmittance.  The model is written down in data/SOURCES.md."""
import math
from data_common import write_text

HEAD_FT = 7.5            # window head above the floor used to normalise depths
WP_FT = 2.5              # work plane (and sill) height
CEIL_FT = 9.0            # ceiling height
B = (HEAD_FT - WP_FT) / HEAD_FT          # window height above the work plane, in head heights
HC = (CEIL_FT - WP_FT) / HEAD_FT         # ceiling height above the work plane
DEPTHS = [0.286, 0.857, 1.43, 2.0, 2.57]  # depth steps in head heights
ROOM_DEPTH = 3.0                          # room depth for the reflected component
RHO_MEAN = 0.4                            # mean interior reflectance
SKY_SHARE_CLEAR = 0.6                     # sky part of sky + ground light on the window, clear days
SKY_SHARE_OVERCAST = 0.8                  # the same under an overcast sky
OVERHANGS = [1.25, 2.5, 5.0]              # overhang projections, ft
SHELVES = [1.5 + 0.5 * i for i in range(15)]  # light-shelf depths, ft (the shelf key)


def sky_uniform(gmax):
    # share of a uniform sky's window-plane illuminance reaching a horizontal point
    # through the opening between elevations 0 and gmax (two-dimensional ribbon)
    return 1.0 - math.cos(gmax)


def sky_overcast(gmax):
    # the same for a sky three times brighter at the zenith than at the horizon
    return ((1.0 - math.cos(gmax)) + gmax - math.sin(gmax) * math.cos(gmax)) / 2.0


def reflected(sky_view):
    # split-flux internally reflected component, in percent: window flux per unit
    # length spread over the room surfaces of a room ROOM_DEPTH deep
    surface = 2.0 * ROOM_DEPTH + 2.0 * (HC + WP_FT / HEAD_FT)
    return 100.0 * B * RHO_MEAN * sky_view / (surface * (1.0 - RHO_MEAN))


def overhang_view(p):
    # mean share of the sky still seen by the window under an overhang p deep
    # (head heights), averaged over the window height; ground light is unaffected
    if p <= 0:
        return 1.0
    n = 50
    s = 0.0
    for i in range(n):
        z = (i + 0.5) / n * B
        s += math.sin(math.atan((B - z) / p))
    return s / n


def ceiling_band(x, width):
    # view factor from a work-plane point at depth x to a ceiling band 0..width
    a2 = math.atan((width - x) / HC)
    a1 = math.atan((0.0 - x) / HC)
    return (math.sin(a2) - math.sin(a1)) / 2.0


def row(p_ft=0.0, shelf_ft=0.0):
    """Percentages for depth steps 1..5 for the three sky cases."""
    p = (p_ft if shelf_ft == 0 else shelf_ft / 2.0) / HEAD_FT
    view = 0.4 + 0.6 * overhang_view(p)
    pf = min(1.0, (p * HEAD_FT) / (HEAD_FT - WP_FT))
    out = [[], [], []]
    for x in DEPTHS:
        gmax = math.atan(B / (x + p))
        direct = reflected(1.0) * (1.0 - 0.6 * pf)
        clear = 100.0 * sky_uniform(gmax) * SKY_SHARE_CLEAR + reflected(view)
        over = 100.0 * sky_overcast(gmax) * SKY_SHARE_OVERCAST + reflected(view)
        if shelf_ft > 0:
            # the shelf top sends sun and sky light to the ceiling band over its
            # inner half and one head height beyond; the band lights the work plane
            d = shelf_ft / 2.0 / HEAD_FT
            band = ceiling_band(x, d + 1.0)
            catch = min(1.0, d / B)
            direct += 100.0 * 0.9 * 0.5 * catch * band
            clear += 100.0 * 0.9 * 0.15 * catch * band
            over += 100.0 * 0.9 * 0.10 * catch * band
        out[0].append(direct)
        out[1].append(clear)
        out[2].append(over)
    return out


def main():
    rows = [("PLAIN", 0.0, 0.0, row())]
    for p in OVERHANGS:
        rows.append(("OVHG%4.2f" % p if p < 10 else "OVHG%4.1f" % p, p, 0.0, row(p_ft=p)))
    for d in SHELVES:
        rows.append(("SHELF%3.1f" % d, 0.0, d, row(shelf_ft=d)))
    assert len(rows) == 19
    titles = ["CLEAR SKY, DIRECT SUN", "CLEAR SKY, SKY AND GROUND LIGHT", "OVERCAST SKY"]
    lines = []
    for k in range(3):
        lines.append("TABLE %d  %s: work-plane illuminance, percent of window-plane value" % (k + 1, titles[k]))
        lines.append("ROW     OVERHANG   SHELF  depth in window-head heights")
        lines.append("          KEY FT  KEY FT   0.286   0.857    1.43    2.00    2.57")
        for label, k1, k2, t in rows:
            label = label[:8]
            line = "%-8s%8.2f%8.2f" % (label, k1, k2) + "".join("%8.1f" % v for v in t[k])
            assert len(line) == 64
            lines.append(line)
    assert len(lines) == 66
    write_text("temp/LTSHLF.DAT", lines)


if __name__ == "__main__":
    main()
