#!/usr/bin/env python3
"""Writes the sample projects of data/sample/ in the project-file layout, from the
shipped defaults (building type, envelope, HVAC and schedule tables) and monthly
weather statistics computed from recorded TMY3 years.

The output is byte for byte what the front end's own writer gives when it reads
a sample and saves it again; a test in tests/data holds both to that."""
import math
import os
from data_common import write_text, basic_num, DATA, ROOT

WEATHER = os.path.join(ROOT, "data", "weather", "recorded")


def item(x):
    return basic_num(x) + " "


def at(line, col, text):
    return line.ljust(col - 1) + text


def read_csv_items(path, lineno):
    with open(path, encoding="cp1252") as f:
        return f.read().splitlines()[lineno - 1]


# ---------------------------------------------------------------- weather
def database_record(wmo):
    """The record of station number wmo in the city database's USA file."""
    with open(os.path.join(DATA, "weather", "Weth1-USA.asc"), encoding="cp1252", newline="") as f:
        lines = f.read().split("\r\n")
    for i in range(0, len(lines) - 9, 10):
        head = [x for x in lines[i].split('"') if x not in ("", ",")]
        name_part, rest = lines[i + 1][1:41], lines[i + 1][42:].split()
        if rest[0].strip('"') == wmo:
            return head, rest, [[float(x) for x in lines[i + r].split()] for r in range(2, 10)]
    raise ValueError("station %s is not in Weth1-USA.asc" % wmo)


def station(epw):
    """Station line and statistics from the city database; design conditions
    from the recorded year's header."""
    with open(os.path.join(WEATHER, epw), encoding="latin-1") as f:
        lines = f.read().splitlines()
    loc = lines[0].split(",")
    des = lines[1].split(",")
    hi = des.index("Heating")
    ci = des.index("Cooling")
    heat_db = float(des[hi + 2])          # 99.6 %
    cool_db, cool_wb = float(des[ci + 3]), float(des[ci + 4])  # 0.4 % and coincident WB
    (state, city, ddtext), rest, rows = database_record(loc[5])
    hdd, cdd = (float(x) for x in ddtext.split()[:2])
    # the sample writer works in SI: C, W h/m2 a day, m/s
    stats = {"db": [(v - 32) / 1.8 for v in rows[0]], "dbs": [v / 1.8 for v in rows[1]],
             "mx": [(v - 32) / 1.8 for v in rows[2]], "mxs": [v / 1.8 for v in rows[3]],
             "dp": [(v - 32) / 1.8 for v in rows[4]], "dps": [v / 1.8 for v in rows[5]],
             "sol": [v / 0.317 for v in rows[6]], "wind": [v * 0.44704 for v in rows[7]]}
    return dict(city=city, state=state, wmo=rest[0].strip('"'), lat=float(rest[1]),
                lon=float(rest[2]), tz=float(rest[3]), elev=float(rest[4]) / 3.28084,
                heat=heat_db, cool=cool_db, wb=cool_wb, stats=stats, hdd=hdd, cdd=cdd)


def fit6(v):
    """v with two decimals, or fewer when two would take more than six characters."""
    for d in (2, 1, 0):
        t = "%.*f" % (d, v)
        if len(t) <= 6:
            return t
    raise ValueError("%r does not fit a six-column station field" % v)


def weather_lines(st, si, zone):
    # A project read back holds the zone number alone, so the file does too.
    out = ["WEATHER   CLzone=  " + zone.split()[0]]
    hdd, cdd = (st["hdd"] / 1.8, st["cdd"] / 1.8) if si else (st["hdd"], st["cdd"])
    # The two station lines as the weather form lays them out: degree-day
    # texts left-aligned in 12 columns; the location padded to 50 columns, the
    # WMO number, then latitude, longitude, meridian and elevation each
    # right-aligned in 6 columns. Each value is given in at most six
    # characters (a longitude past 100 degrees with one decimal), so that every
    # field stays in its own columns for the readers that take them by column.
    # Longitude and meridian are both east-positive, so the engine's solar time
    # comes out right.
    l1 = "          HDD = " + ("%d" % round(hdd)).ljust(12) + "CDD = " + ("%d" % round(cdd)).ljust(12)
    l1 += "    WMO#   Lat.  Long.  STM.  Elev"
    out.append(l1)
    elev = st["elev"] if si else st["elev"] * 3.28084
    l2 = ("%s, %s" % (st["city"], st["state"])).ljust(50) + st["wmo"]
    for v in (fit6(st["lat"]), fit6(st["lon"]), "%d" % round(st["tz"] * 15), "%d" % round(elev)):
        l2 += v.rjust(6)
    out.append(l2)
    out.append("             Jan   Feb   Mar   Apr   May   Jun   Jul   Aug   Sep   Oct   Nov   Dec")
    s = st["stats"]

    def temp(v):
        return v if si else v * 1.8 + 32

    def diff(v):
        return v if si else v * 1.8
    rows = [("DB Ave:   ", [temp(v) for v in s["db"]], 1), ("Ave Std:  ", [diff(v) for v in s["dbs"]], 1),
            ("DB Max:   ", [temp(v) for v in s["mx"]], 1), ("Max Std:  ", [diff(v) for v in s["mxs"]], 1),
            ("DP Ave:   ", [temp(v) for v in s["dp"]], 1), ("DP Std:   ", [diff(v) for v in s["dps"]], 1),
            ("Solar:    ", [v * 3.6 if si else v * 0.317 for v in s["sol"]], 0),
            ("Wind:     ", [v if si else v / 0.44704 for v in s["wind"]], 1)]
    for label, vals, d in rows:
        out.append(label + "".join(("%6." + str(d) + "f") % v for v in vals))
    return out


def design_temps(st, si):
    vals = [st["cool"], st["wb"], st["heat"]]
    if not si:
        vals = [v * 1.8 + 32 for v in vals]
    return "DesTemps: " + "".join(basic_num(round(v, 1)) + " " for v in vals)


# ---------------------------------------------------------------- tables
def btype(t):
    with open(os.path.join(DATA, "Codes", "BType2020-Defaults.txt"), encoding="cp1252") as f:
        line = f.read().splitlines()[t + 2]
    parts = line.split(",")
    return parts[0].strip('"'), [float(x) for x in parts[1:20]], parts[20].strip('"'), parts[21].strip('"')


def hvac_row(system, code):
    name = "HVAC-Eff-gb.txt" if code == 3 else "HVAC-Eff-90.txt"
    with open(os.path.join(DATA, "Codes", name), encoding="cp1252") as f:
        line = f.read().splitlines()[system + 2]
    return split_items(line)


def split_items(line):
    items, cur, q = [], "", False
    for ch in line:
        if ch == '"':
            q = not q
        elif ch == "," and not q:
            items.append(cur); cur = ""
        else:
            cur += ch
    items.append(cur)
    return items


def envelope(cz, code, cat):
    with open(os.path.join(DATA, "Bldg-Prop", "ENV-Clim-%d.txt" % cz), encoding="cp1252") as f:
        lines = f.read().splitlines()
    opaque, windows, i = [], [], 4
    while not lines[i].startswith('"Fenestration'):
        p = split_items(lines[i])
        opaque.append((p[0], float(p[1 + 3 * (code - 1) + cat - 1]), float(p[10]), float(p[11])))
        i += 1
    i += 1
    while i + 1 < len(lines):
        a, b = split_items(lines[i]), split_items(lines[i + 1])
        idx = 1 + 3 * (code - 1) + cat - 1
        windows.append((a[0], float(a[idx]), float(b[idx]), float(a[10]), float(b[10]), float(a[11])))
        i += 2
    return opaque, windows


def schedules():
    with open(os.path.join(DATA, "profiles", "Schedules-Tavo2020.txt"), encoding="cp1252") as f:
        lines = f.read().splitlines()
    sets, pos = [], 0
    for n in range(12):
        name = lines[pos].split(",", 1)[1].strip('"')
        pos += 2
        types = []
        for t in range(7):
            title = lines[pos]; pos += 1
            days = []
            for d in range(3):
                days.append([int(v) for v in lines[pos].split(",")[1:]]); pos += 1
            types.append((title, days))
        pos += 1
        sets.append((name, types))
    return sets


# ---------------------------------------------------------------- geometry
class Level:
    def __init__(self, floors, height, zones):
        self.floors, self.height, self.zones = floors, height, zones   # zones: (name, r1, c1, r2, c2)

    def grid(self):
        g = [[0] * 91 for _ in range(61)]
        for k, (_, r1, c1, r2, c2) in enumerate(self.zones, start=1):
            for r in range(r1, r2 + 1):
                for c in range(c1, c2 + 1):
                    g[r][c] = k
        return g


def surfaces(levels, L, grid_size, si, roof_id):
    """Each zone's floor area and surface rows, in the order and with the
    areas the front end's sketch conversion gives them, so that a first visit
    of a sample's sketch changes nothing."""
    lv = levels[L]
    g = lv.grid()
    above = levels[L + 1].grid() if L + 1 < len(levels) else None
    top = above is None
    depth = 1 if si else 3
    # Edge scan: one record per exterior cell side (the samples' plans are
    # solid rectangles, so no wall is shaded or faces another), in cell order.
    rec = []
    roof_cells = {}
    for r in range(1, 61):
        for c in range(1, 91):
            z = g[r][c]
            if z == 0:
                continue
            for side, (dr, dc) in ((1, (-1, 0)), (2, (0, 1)), (3, (1, 0)), (4, (0, -1))):
                rr, cc = r + dr, c + dc
                if not (1 <= rr <= 60 and 1 <= cc <= 90) or g[rr][cc] == 0:
                    rec.append({"zone": z, "side": side, "kind": "wall", "count": 0})
            if not top and above[r][c] == 0:
                roof_cells[z] = roof_cells.get(z, 0) + 1
    # Merge edges of one zone and side, as the conversion does: a merged
    # record's place is taken by the last one.
    n = len(rec)
    k = 0
    while k < n:
        rec[k]["count"] = 1
        j = k + 1
        while j < n:
            if rec[j]["zone"] == rec[k]["zone"] and rec[j]["side"] == rec[k]["side"]:
                rec[k]["count"] += 1
                keep = rec[j]["count"]
                rec[j] = dict(rec[n - 1])
                rec[j]["count"] = keep
                n -= 1
            else:
                j += 1
        k += 1
    rec = rec[:n]
    for k, zone in enumerate(lv.zones, start=1):
        if roof_cells.get(k, 0) > 0 or top:
            rec.append({"zone": k, "kind": "roof", "count": roof_cells.get(k, 0)})
        if L == 0:
            rec.append({"zone": k, "kind": "slab"})
    # Ordered by zone through exchanges; below the top level a roof moves
    # behind its zone's walls.
    for k in range(len(rec) - 1):
        least = k + 1
        for j in range(k + 2, len(rec)):
            if rec[j]["zone"] < rec[least]["zone"]:
                least = j
        if rec[least]["zone"] < rec[k]["zone"]:
            rec[k], rec[least] = rec[least], rec[k]
    if not top:
        for k in range(len(rec) - 1):
            if rec[k]["kind"] == "roof" and rec[k + 1]["zone"] == rec[k]["zone"] and rec[k + 1]["kind"] != "slab":
                rec[k], rec[k + 1] = rec[k + 1], rec[k]
    out = {}
    for k, (name, r1, c1, r2, c2) in enumerate(lv.zones, start=1):
        out[k] = ((r2 - r1 + 1) * (c2 - c1 + 1) * grid_size ** 2, [])
    band = {k: 0.0 for k in out}
    for e in rec:
        if e["kind"] == "wall":
            band[e["zone"]] = min(out[e["zone"]][0], band[e["zone"]] + depth * grid_size * e["count"])
    for e in rec:
        z = e["zone"]
        area, rows = out[z]
        if e["kind"] == "wall":
            side = e["side"]
            a = e["count"] * grid_size * lv.height
            rows.append(dict(id=6, area=round(a, 1), az=(side - 1) * 90, exp=2,
                             glass=round(a * (0.4 if side in (1, 3) else 0.2), 1 if si else 0), slope=90))
        elif e["kind"] == "roof":
            ra = area if top else e["count"] * grid_size ** 2
            rows.append(dict(id=roof_id, area=round(ra, 1), az=0, exp=6, glass=0, slope=0))
        elif band[z] <= 0.1:
            # No exterior wall on the ground: the whole floor is interior
            # slab, the deepest class.
            rows.append(dict(id=10, area=round(area, 1), az=0, exp=76, glass=0, slope=0))
        else:
            rows.append(dict(id=10, area=round(band[z], 1), az=0, exp=7, glass=0, slope=0))
            q = area / band[z]
            if q > 1:
                ex = 71 + sum(1 for t in (2, 3, 4, 5, 6) if q > t)
                rows.append(dict(id=10, area=round(area - band[z], 1), az=0, exp=ex, glass=0, slope=0))
    return out


def sketch_lines(levels, grid_size, rotation):
    out = []
    for L, lv in enumerate(levels, start=1):
        g = lv.grid()
        fa = sum((r2 - r1 + 1) * (c2 - c1 + 1) for _, r1, c1, r2, c2 in lv.zones) * grid_size ** 2
        for label, v in (("Grid Size", grid_size), ("Rotation", rotation), ("No. of Flrs", lv.floors),
                         ("Room Height", lv.height), ("Floor Area", fa), ("Section Area", fa * lv.floors)):
            out.append("%-12s:%s" % (label, basic_num(v)))
        for k in range(1, 26):
            line = ("ZoneName[%-2s]:" % k) if k < 10 else "ZoneName[%d]:" % k
            if k <= len(lv.zones):
                name, r1, c1, r2, c2 = lv.zones[k - 1]
                # drawing units: x = 10 (c - 1) .. 10 c, y up from the bottom row
                left, right = 10 * (c1 - 1), 10 * c2
                top, bottom = 10 * (61 - r1), 10 * (60 - r2)
                vals = ((left + right) // 2, (top + bottom) // 2, lv.height, left, top, right, bottom)
                line += name[:19]
            else:
                line += " Zone %d-%d" % (L, k)
                vals = (0, 0, lv.height, 0, 0, 0, 0)
            for col, v in zip((35, 42, 49, 56, 63, 70, 77), vals):
                line = at(line, col, basic_num(v) + " ")
            out.append(line)
        for r in range(1, 61):
            out.append("".join("0123456789ABCDEFGHIJKLMNOP"[g[r][c]] for c in range(1, 91)) + " ")
    return out


# ---------------------------------------------------------------- project
def project(fname, title, desc, t, code, epw, zone_text, cz, si, levels, grid_size, seed=".83766422"):
    name, v, natvent, daylight = btype(t)
    cat = 2 if t in (24, 33) else (3 if t == 39 else 1)
    st = station(epw)
    L = ["KORVELT   " + seed.ljust(10)[:10] + " 4 " + " " + ("SI" if si else "IP")]
    floor_area = sum(sum((r2 - r1 + 1) * (c2 - c1 + 1) for _, r1, c1, r2, c2 in lv.zones) * grid_size ** 2 * lv.floors
                     for lv in levels)
    info = [name + ".." + basic_num(t), title, desc, "%s, %s" % (st["city"], st["state"]), "Preliminary",
            "Scheme 1A", "2020", "0", basic_num(round(floor_area)).strip(), "0", num_t(v[2]), num_t(v[3])]
    labels = ["Bld. Type ", "Proj.Name ", "Proj.Desc ", "Location  ", "Dsgn. Stg ", "Schm. Num ",
              "Con. Year ", "Orient.   ", "FloorArea ", "Con. Cost ", "Occ. Days ", "An Hldays "]
    L += [a + b for a, b in zip(labels, info)]
    L.append("Code Num  " + item(code))
    L += weather_lines(st, si, zone_text)
    L.append(design_temps(st, si))
    L.append("ECONOMICS")
    with open(os.path.join(DATA, "Codes", "Economics.txt"), encoding="cp1252") as f:
        econ = [l[:8] for l in f.read().splitlines()[1:13]]
    if si:
        econ[7] = basic_num(round(float(econ[7]) / 0.1055054762, 2)).rjust(6)
        econ[9] = basic_num(round(float(econ[9]) / 3.7854125 / 100, 2)).rjust(6)
    for lab, val in zip(["Econ.Life ", "Mech.Life ", "SolarLife ", "Disc.Rate ", "Cost Esc. ", "Elec.Cost ",
                         "Elec.Esc. ", "Gas  Cost ", "Gas  Esc. ", "WaterCost ", "WaterEsc. "], econ):
        L.append(lab + val)
    L.append("DemCharge  N")
    # libraries
    opaque, windows = envelope(cz, code, cat)
    roof_id = 2 if t in (24, 33) else 1
    L.append("WALL AND ROOF PROPERTIES")
    for r in sorted({roof_id, 6, 10}):
        d, u, lag, cost = opaque[r - 1]
        if si:
            u, cost = round(u * 5.6782628, 3), round(cost / 0.09290304, 2)
        absp = ("0.7" if cz >= 4 else "0.45") if r < 4 else "0.75"
        L += ["ID. #     " + basic_num(r), "Descript. " + d, "U-Factor  " + basic_num(u).rjust(6),
              "Solar Abs " + absp, "Time Lag  " + basic_num(lag), "Dec. Fact 0", "Ins. Cost " + basic_num(cost).rjust(6)]
    L.append("9999")
    L.append("WINDOW PROPERTIES")
    d, u, s, e, vt, cost = windows[0]
    if si:
        u, cost = round(u * 5.6782628, 3), round(cost / 0.09290304, 2)
    vt = min(0.9, max(vt, 1.25 * s))
    L += ["ID. #      1", "Descript. " + d, "U-Factor  " + basic_num(u).rjust(6), "S.H.G.C.  " + basic_num(s),
          "Emissiv.  " + basic_num(e), "DL. Trans " + basic_num(round(vt, 3)), "Ins. Cost " + basic_num(cost).rjust(6)]
    L.append("9999")
    # profiles: the building type's set
    p = int(v[1])
    sets = schedules()
    hours = "".join("%4s" % x for x in ["1a", "2a", "3a", "4a", "5a", "6a", "7a", "8a", "9a", "10a", "11a", "12N",
                                         "1p", "2p", "3p", "4p", "5p", "6p", "7p", "8p", "9p", "10p", "11p", "12M"])
    L.append("PROFILES  " + hours)
    for ti in range(7):
        L.append(sets[0][1][ti][0])
        sname, types = sets[p - 1]
        L.append(basic_num(p) + '  "' + sname + '"')
        for di, lab in enumerate(['"M-F"', '"Sat"', '"Sun"']):
            vals = types[ti][1][di]
            if si and ti >= 5:
                vals = [round((x - 32) / 1.8) for x in vals]
            L.append(lab.ljust(10) + "".join("%4s" % basic_num(x) for x in vals))
        L.append("99")
    # zones
    L.append("ZONES")
    sysno = int(v[18])
    hv = hvac_row(sysno, code)
    htype = 2 if sysno in (1, 3, 5, 14) else (3 if sysno in (6, 8, 9, 13) else 1)
    q = round(v[10] * v[5] / 1000, 3)
    Q = round(v[9] + q, 3) if v[5] < 100 else q
    lpd = v[12 + code - 1]
    for Lx in range(len(levels)):
        surf = surfaces(levels, Lx, grid_size, si, roof_id)
        for k, (zname, *_r) in enumerate(levels[Lx].zones, start=1):
            area, rows = surf[k]
            people = round(area / (1000.0 / v[5]) if not si else area / (1000.0 / v[5] * 0.09290304))
            if si:
                f = dict(mass=basic_num(round(v[4] * 4.882428, 1)).rjust(5), hw=basic_num(round(v[8] * 3.7854125, 1)).rjust(5),
                         oa=("CS" + basic_num(round(Q * 5.079656, 3)).strip()).rjust(7),
                         cost=basic_num(round(v[15] / 0.09290304, 1)).rjust(5), lpd=basic_num(round(lpd / 0.09290304, 1)).rjust(5),
                         rec=basic_num(round(v[16] / 0.09290304, 1)).rjust(5), nv=basic_num(round(4 * 18.28799833, 1)).rjust(5),
                         dl=basic_num(round(12 * 0.3048, 1)).rjust(5), fc=basic_num(round(v[17] * 10.7639104)).rjust(4),
                         sp=hv[5], seer=hv[7])
            else:
                f = dict(mass=num_t(v[4]), hw=num_t(v[8]), oa="CS" + basic_num(Q), cost=num_t(v[15]), lpd=num_t(lpd),
                         rec=num_t(v[16]), nv="4", dl="12", fc=num_t(v[17]), sp=hv[4], seer=hv[6])
            L += ["Zone No.  %d-%d" % (Lx + 1, k), "Zone Name " + zname, "Flr. Area " + item(area),
                  "Int. Mass " + f["mass"], "No.People " + item(people), "Occ. Prof " + str(p),
                  "HW/person " + f["hw"], "HW.  Prof " + str(p),
                  ("OA lit/s  " if si else "OA CFM    ") + f["oa"], "Lite Type " + num_t(v[11]),
                  ("Cost/sq.m " if si else "Cost/sqft ") + f["cost"], ("Watt/sq.m " if si else "Watt/sqft ") + f["lpd"],
                  "Lite Prof " + str(p), "Receptacle" + f["rec"], "Recep.Prof" + str(p), "Fan Prof  " + str(p),
                  "Clg. Stat " + str(p), "Htg. Stat " + str(p), "HVAC Type " + str(sysno), "Htg. Type " + str(htype),
                  "Nat. Vent " + natvent, ("l/s/sq.m. " if si else "CFM/sqft. ") + f["nv"], "Inf. Rate 0.5",
                  "Daylight  " + daylight, "DL Depth  " + f["dl"], "Target FC " + f["fc"],
                  "Econ.Cycle" + ("Yes" if cz >= 2 else "No"), "Stat.Pres " + f["sp"], "Cool SEER " + f["seer"],
                  "Heat COP  " + hv[14], "1st Cost  " + hv[10], "Maint Cost" + hv[11]]
            for s in rows:
                L += ["Wall ID.  " + item(s["id"]), "Wall Area " + item(s["area"]), "WallOrien " + item(s["az"]),
                      "Surf Exp. " + item(s["exp"]), "Ext. Shd. N0. N0. N0.", "Window ID " + item(1),
                      "Win. Area " + item(s["glass"]), "Rf/Wl Slp " + item(s["slope"]), "S/W/B     B",
                      "Ven. Blnd " + item(0), "DiffTrans " + item(0),
                      "Sill High " + item(0.75 if si else 2.5), "Window Ht " + item(2.25 if si else 7.5),
                      "Grnd Refl " + item(0)]
            L.append("9999")
    L.append("BUILDING MATRIX")
    L += sketch_lines(levels, grid_size, 0)
    for line in L:
        assert len(line) <= 132, line
    write_text("sample/" + fname, L)


def num_t(x):
    return basic_num(x).strip()


def perimeter_core(r0, c0, rows, cols, d, names):
    """Four perimeter zones d cells deep around a core: N, E, S, W, core."""
    r1, c1, r2, c2 = r0, c0, r0 + rows - 1, c0 + cols - 1
    return [(names[0], r1, c1, r1 + d - 1, c2), (names[1], r1 + d, c2 - d + 1, r2 - d, c2),
            (names[2], r2 - d + 1, c1, r2, c2), (names[3], r1 + d, c1, r2 - d, c1 + d - 1),
            (names[4], r1 + d, c1 + d, r2 - d, c2 - d)]


def main():
    # small I-P office, Boston (climate zone 5 A), 90.1-2019
    office = [Level(1, 12, perimeter_core(15, 20, 30, 50, 8,
                                          ["North Office", "East Office", "South Office", "West Office", "Core"]))]
    project("Small-Office-IP.inp", "Small Office, Boston", "One-storey office, five zones", 26, 2,
            "USA_MA_Boston-Logan.Intl.AP.725090_TMY3.epw", "5 A", 5, False, office, 2)
    # SI retail store, Denver (climate zone 5 B), 90.1-2019
    store = [Level(1, 4.5, [("Sales Floor", 20, 30, 39, 59), ("Back of House", 40, 30, 47, 59)])]
    project("Retail-Store-SI.inp", "Retail Store, Denver", "Single-storey store, SI units", 34, 2,
            "USA_CO_Denver.Intl.AP.725650_TMY3.epw", "5 B", 5, True, store, 1)
    # multi-level office, 3 levels (4 storeys), 24 zones, 189.1-2017
    def level_zones(tag):
        r0, c0, rows, cols, d = 10, 15, 36, 60, 8
        pc = perimeter_core(r0, c0, rows, cols, d, ["N", "E", "S", "W", "C"])
        n, e, s, w, core = pc
        mid = c0 + cols // 2
        return [("North West " + tag, n[1], n[2], n[3], mid - 1), ("North East " + tag, n[1], mid, n[3], n[4]),
                ("East " + tag, *e[1:]), ("South West " + tag, s[1], s[2], s[3], mid - 1),
                ("South East " + tag, s[1], mid, s[3], s[4]), ("West " + tag, *w[1:]),
                ("Core West " + tag, core[1], core[2], core[3], mid - 1), ("Core East " + tag, core[1], mid, core[3], core[4])]
    tower = [Level(1, 14, level_zones("L1")), Level(2, 13, level_zones("L2")), Level(1, 13, level_zones("L4"))]
    project("Office-Multilevel-IP.inp", "Mid-rise Office, Boston", "Four storeys on three levels, 24 zones", 26, 3,
            "USA_MA_Boston-Logan.Intl.AP.725090_TMY3.epw", "5 A", 5, False, tower, 2)


if __name__ == "__main__":
    main()
