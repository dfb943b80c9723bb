#!/usr/bin/env python3
"""Writes the starting corpus of every fuzz target into fuzz/corpus/, cut
down from real files of the repository (sample projects, engine fixtures,
the shipped city database and sketch template, a recorded weather file).
Run from the repository root; the results listing corpus comes from
fuzz/corpus/sections as kept (cut from a run of the small-office sample)."""
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "fuzz", "corpus")


def rd(rel):
    with open(os.path.join(ROOT, rel), "rb") as f:
        return f.read()


def put(target, name, data):
    d = os.path.join(OUT, target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


def lines(data):
    return [l.rstrip(b"\r") for l in data.split(b"\n") if l != b""]


def crlf(ls):
    return b"".join(l + b"\r\n" for l in ls)


def cols(items, width):
    """Texts placed so that each ends in the given 1-based column."""
    line = [" "] * width
    for last, text in items:
        for i, c in enumerate(text):
            line[last - len(text) + i] = c
    return "".join(line).encode()


# Project files and engine inputs: whole, they are small.
for name in ("ip_two_zones.inp", "si_plain_walls.inp", "two_levels.inp"):
    put("projreader", name, rd("tests/gui/project/fixtures/" + name))
put("projreader", "fault-5247f21f.inp", rd("tests/gui/project/fixtures/faults/korvelt-proj-5247f21f.inp"))
for name in ("ip2zone.inp", "si1zone.inp"):
    put("engineinput", name, rd("tests/engine/driver/fixtures/" + name))
for case in ("924978b3", "a0ca4728", "bb30a013", "d79af6ba"):
    put("engineinput", "fault-" + case + ".inp", rd("tests/engine/driver/faults/tavo-inp-" + case + ".inp"))
# The typing slips the reader refuses: a lone point, a tab before column 11,
# a fraction in a whole-number field, a NUL inside a number.
slips = rd("tests/engine/driver/fixtures/ip2zone.inp")
for old, new in ((b"DesTemps:  91 59 1 ", b"DesTemps:  91 59 . 1 "), (b"OA CFM    CP20", b"OA CFM\tCP20"),
                 (b"HVAC Type  1 ", b"HVAC Type  1.5"), (b"Int. Mass  10 ", b"Int. Mass  1\x000 ")):
    slips = slips.replace(old, new, 1)
put("engineinput", "typing-slips.inp", slips)

# Single lines of the engine input for the line parser.
seen = set()
for l in lines(rd("tests/engine/driver/fixtures/ip2zone.inp")):
    key = l[:10]
    if key in seen:
        continue
    seen.add(key)
    put("fread", "line%03d" % len(seen), l)
    if len(seen) >= 40:
        break

# Recorded weather: one byte for the layout (1..4 from 0..3, +4 for SI
# units), then the file. The other layouts carry the same hours in their
# own columns.
epw = lines(rd("data/weather/recorded/USA_CO_Denver.Intl.AP.725650_TMY3.epw"))
head, hours = epw[:8], epw[8:8 + 30]
put("weather", "epw-ip", b"\x00" + crlf(head + hours))
put("weather", "epw-si", b"\x04" + crlf(head + hours))
wy, ff, sc = [], [b"h1", b"h2", b"h3", b"h4"], []
sc.append(cols([(11, "23062"), (38, "DENVER CO                "), (49, "  -7"), (54, "N"), (57, " 39"),
                (60, " 45"), (62, "W"), (66, " 104"), (69, " 52"), (76, "  1611")], 80))
for h in hours:
    f = h.decode().split(",")
    yr, mo, dy, hr = int(f[0]), int(f[1]), int(f[2]), int(f[3])
    db, dp, p = float(f[6]), float(f[7]), float(f[9])
    ext, glo, dn, dif = int(f[10]), int(f[13]), int(f[14]), int(f[15])
    wdir, wind, cloud = int(float(f[20])), float(f[21]), int(f[22])
    wy.append(cols([(5, "23062"), (8, "%2d" % (yr % 100)), (10, "%2d" % mo), (12, "%2d" % dy), (14, "%2d" % hr),
                    (18, "%4d" % round(ext * 3.6)), (22, "%4d" % round(glo * 3.6)), (28, "%4d" % round(dn * 3.6)),
                    (34, "%4d" % round(dif * 3.6)), (88, "%5d" % round(p / 10)), (93, "%4d" % round(db * 10)),
                    (98, "%4d" % round(dp * 10)), (102, "%3d" % wdir), (107, "%4d" % round(wind * 10)),
                    (110, "%2d" % cloud)], 120))
    ff.append(("%d %d %d %d00 %s %s %s %s" % (yr, mo, dy, hr, f[6], f[7], f[13], f[21])).encode())
    sc.append(cols([(5, "%2d" % (yr % 100)), (7, "%2d" % mo), (9, "%2d" % dy), (11, "%2d" % hr),
                    (15, "%4d" % ext), (23, "%4d" % glo), (29, "%4d" % dn), (35, "%4d" % dif),
                    (63, "%2d" % cloud), (73, "%4d" % round(db * 10)), (79, "%4d" % round(dp * 10)),
                    (90, "%4d" % round(p / 100)), (95, "%3d" % wdir), (100, "%3d" % round(wind * 10))], 110))
put("weather", "wyec2", b"\x01" + crlf(wy))
put("weather", "freeformat-si", b"\x06" + crlf(ff))
put("weather", "stationcols", b"\x03" + crlf(sc))

# Station files.
put("station", "denver.wth", b"'DENVER INTL AP, CO' '725650'  39.83, -104.65, -7, 5412\r\n93.4, 60.3, 1.4\r\n")
put("station", "fault-2a809116.wth", rd("tests/engine/driver/faults/tavo-epw-2a809116.wth"))

# City database: the first records of three region files.
for region in ("Weth1-USA.asc", "Weth2-Canada.asc", "Weth5-Europe.asc"):
    put("citydb", region, crlf(lines(rd("data/weather/" + region))[:30]))

# Sketch: the shipped one-level template, I-P and as just copied for SI,
# and two levels of it.
tmpl = rd("data/sketch/bld_mtx9.000")
put("sketch", "template-ip", b"\x00" + tmpl)
put("sketch", "template-si", b"\x01" + tmpl)
put("sketch", "two-levels", b"\x00" + tmpl + tmpl)

# Zone surface files: the surface lines of a project's first zone, the
# fourteen values of each surface without their labels.
proj = lines(rd("tests/gui/project/fixtures/ip_two_zones.inp"))
surf, cur = [], []
for l in proj:
    if l.startswith(b"Wall ID.  "):
        cur = [l[10:]]
    elif cur:
        cur.append(l[10:])
        if len(cur) == 14:
            surf.append(cur)
            cur = []
    if len(surf) == 4:
        break
put("zonesurface", "four", bytes([4]) + b"".join(crlf(s) for s in surf) + b"end\r\n")
put("zonesurface", "two-of-four", bytes([2]) + b"".join(crlf(s) for s in surf) + b"end\r\n")

# Fixed-column fields: value (8 bytes), width, decimals, kind.
import struct
for i, (v, w, d, k) in enumerate([(12.345, 8, 2, 0), (-0.5, 6, 1, 0), (1234.5, 10, 3, 1), (-98765.0, 7, 0, 2),
                                  (0.0449, 5, 2, 0), (6.02e23, 12, 4, 1)]):
    put("fixedcol", "field%d" % i, struct.pack("<d", v) + bytes([w, d, k]) + b"  12.5  -3 ABC")
