#!/usr/bin/env python3
"""Builds the city weather-statistics database from the compact station tables.

Reads scripts/citydb/r<k>-*.csv (region k, files in name order, rows in file
order) and writes data/weather/Weth<k>-<region>.asc and StateTally<k>.Out.

Each row holds a station's identification and a few climate normals:
  state,city,wmo,lat,lon,tz,elev_ft,zone,tjan,tjul,rjan,rjul,dpjan,dpjul,ktjan,ktjul,wind[,epw]
tjan/tjul    mean dry bulb of January and July (F)
rjan/rjul    mean daily maximum minus daily mean, January and July (F)
dpjan/dpjul  mean dew point, January and July (F)
ktjan/ktjul  monthly clearness index (global / extraterrestrial), Jan and Jul
wind         annual mean wind speed (mph)
zone         climate zone as assigned ("4A", "7"); "?A" takes the digit from
             the degree-days (HDD65, CDD50) and the moisture letter as given
epw          optional: a recorded year in data/weather/recorded whose statistics
             replace the expanded ones (scripts/epw_stats.py)

The twelve months are expanded with an annual cosine (a fifth of a month of
lag after the solstices), the solar rows from the extraterrestrial radiation
of each month's mean day; degree-days (base 65 F) come from the monthly means
and standard deviations of the daily mean, assuming normally distributed days.

Usage: make_citydb.py [--check]   --check compares, without writing, the
expanded statistics with the recorded years named in the tables.
"""
import csv
import glob
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import epw_stats  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLES = os.path.join(ROOT, "scripts", "citydb")
OUT = os.path.join(ROOT, "data", "weather")
WEATHER = os.path.join(ROOT, "data", "weather", "recorded")
REGIONS = ["USA", "Canada", "Africa", "Asia", "Europe", "CS-America", "Russia",
           "Australia-SW-Pacific"]
MID_DAYS = [17, 47, 75, 105, 135, 162, 198, 228, 258, 288, 318, 344]
DAYS = [31, 28.25, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
MJ_M2_TO_BTU_FT2 = 88.0551
LAG = 0.2  # months


def num_text(v, decimals):
    """Shortest text of v rounded to decimals, sign blank, no leading zero."""
    r = round(v, decimals)
    if r == 0:
        return " 0"
    s = f"{abs(r):.{decimals}f}"
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    if s.startswith("0."):
        s = s[1:]
    return ("-" if r < 0 else " ") + s


def field6(v, decimals):
    s = num_text(v, decimals).rjust(6)
    return s if s[0] == " " else " " + s


def h0_mj(lat, day):
    """Daily extraterrestrial radiation on a horizontal surface, MJ/m2."""
    phi = math.radians(lat)
    dec = math.radians(23.45 * math.sin(math.radians(360 * (284 + day) / 365)))
    x = max(-1.0, min(1.0, -math.tan(phi) * math.tan(dec)))
    ws = math.acos(x)
    e0 = 1 + 0.033 * math.cos(math.radians(360 * day / 365))
    return (24 * 3600 * 1367 / math.pi) * e0 * (
        math.cos(phi) * math.cos(dec) * math.sin(ws) + ws * math.sin(phi) * math.sin(dec)) / 1e6


def seasonal(jan, jul, m, lag=LAG):
    """Value of month m (1..12) on a cosine through January and July."""
    c = math.cos(2 * math.pi * lag / 12)
    mid, amp = (jan + jul) / 2, (jul - jan) / (2 * c)
    return mid - amp * math.cos(2 * math.pi * (m - 1 - lag) / 12)


def expand(st):
    tjan, tjul = st["tjan"], st["tjul"]
    amp = abs(tjul - tjan) / 2
    north = st["lat"] >= 0
    sd_winter, sd_summer = min(1.5 + 0.36 * amp, 13.0), min(1.2 + 0.17 * amp, 6.5)
    rows = [[] for _ in range(8)]
    for m in range(1, 13):
        t = seasonal(tjan, tjul, m)
        w = (1 + math.cos(2 * math.pi * (m - 1) / 12)) / 2  # 1 in January
        winter = w if north else 1 - w
        sd = sd_summer + (sd_winter - sd_summer) * winter
        rng = seasonal(st["rjan"], st["rjul"], m, 0)
        dp = min(seasonal(st["dpjan"], st["dpjul"], m), t - 1.5)
        kt = seasonal(st["ktjan"], st["ktjul"], m, 0)
        wind = st["wind"] * (1 + 0.1 * (2 * winter - 1))
        rows[0].append(t)
        rows[1].append(sd)
        rows[2].append(t + rng)
        rows[3].append(sd * 1.15 + 0.4)
        rows[4].append(dp)
        rows[5].append(sd * 1.1 + 0.3)
        rows[6].append(h0_mj(st["lat"], MID_DAYS[m - 1]) * kt * MJ_M2_TO_BTU_FT2)
        rows[7].append(wind)
    return rows


def degree_days(rows, base):
    """Heating and cooling degree-days from monthly means and deviations."""
    hdd = cdd = 0.0
    for m in range(12):
        mu, sd = rows[0][m], max(rows[1][m], 0.5)
        z = (base - mu) / sd
        pdf = math.exp(-z * z / 2) / math.sqrt(2 * math.pi)
        cdf = 0.5 * (1 + math.erf(z / math.sqrt(2)))
        below = (base - mu) * cdf + sd * pdf
        hdd += DAYS[m] * below
        cdd += DAYS[m] * (below - (base - mu))
    return hdd, cdd


def zone_digit(hdd65, cdd50):
    if cdd50 > 9000:
        return 1
    if cdd50 > 6300:
        return 2
    for digit, limit in ((3, 3600), (4, 5400), (5, 7200), (6, 9000), (7, 12600)):
        if hdd65 <= limit:
            return digit
    return 8


def read_tables(region):
    stations = []
    for path in sorted(glob.glob(os.path.join(TABLES, f"r{region}-*.csv"))):
        with open(path, newline="", encoding="cp1252") as f:
            for row in csv.reader(f):
                if not row or row[0].startswith("#"):
                    continue
                keys = ["state", "city", "wmo", "lat", "lon", "tz", "elev", "zone", "tjan",
                        "tjul", "rjan", "rjul", "dpjan", "dpjul", "ktjan", "ktjul", "wind"]
                if len(row) not in (17, 18):
                    sys.exit(f"{path}: {len(row)} fields in {row}")
                st = {k: v.strip() for k, v in zip(keys, row)}
                for k in keys[3:]:
                    if k != "zone":
                        st[k] = float(st[k])
                st["epw"] = row[17].strip() if len(row) == 18 else ""
                stations.append(st)
    return stations


def build(st):
    rows = expand(st)
    if st["epw"]:
        rows = epw_stats.read_epw(os.path.join(WEATHER, st["epw"]))["rows"]
    hdd, cdd = degree_days(rows, 65)
    _, cdd50 = degree_days(rows, 50)
    if st["zone"].startswith("?"):
        # digit from the degree-days; zones 7 and 8 carry no moisture letter
        digit = zone_digit(hdd, cdd50)
        st["zone"] = str(digit) + (st["zone"][1:] if digit < 7 else "")
    digit = int(st["zone"][0])
    if zone_digit(hdd, cdd50) != digit:
        print(f"note: {st['city']}, {st['state']}: zone {st['zone']} given, "
              f"{zone_digit(hdd, cdd50)} from HDD {hdd:.0f} CDD50 {cdd50:.0f}")
    zone = (st["zone"][0] + " " + st["zone"][1:]).ljust(3)
    ddtext = f"{round(hdd):>6}{round(cdd):>6}  {zone}"
    name = f"{st['city']}, {st['state']}"[:40].ljust(40)
    line1 = f'"{st["state"]}","{st["city"]}","{ddtext}"'
    line2 = (f'"{name}" "{st["wmo"]}" {num_text(st["lat"], 4)} {num_text(st["lon"], 4)} '
             f'{num_text(st["tz"], 1)} {num_text(st["elev"], 0)} ')
    lines = [line1, line2]
    for r, values in enumerate(rows):
        lines.append("".join(field6(v, 0 if r == 6 else 1) for v in values))
    return lines


def check():
    for region in range(1, 9):
        for st in read_tables(region):
            if not st["epw"]:
                continue
            model = expand(st)
            rec = epw_stats.read_epw(os.path.join(WEATHER, st["epw"]))["rows"]
            print(f"{st['city']}: expanded minus recorded, by row (mean abs, max abs)")
            for name, a, b in zip(["DB", "DBsd", "Max", "Maxsd", "DP", "DPsd", "Sol", "Wind"],
                                  model, rec):
                d = [x - y for x, y in zip(a, b)]
                print(f"  {name:6s} {sum(map(abs, d)) / 12:7.1f} {max(map(abs, d)):7.1f}")


def main(argv):
    if "--check" in argv:
        check()
        return 0
    os.makedirs(OUT, exist_ok=True)
    for region, rname in enumerate(REGIONS, start=1):
        stations = read_tables(region)
        order, counts = [], {}
        for st in stations:
            if order and order[-1] != st["state"] and st["state"] in counts:
                sys.exit(f"region {region}: {st['state']} is not together")
            if not order or order[-1] != st["state"]:
                order.append(st["state"])
            counts[st["state"]] = counts.get(st["state"], 0) + 1
            if '"' in st["city"] + st["state"] or "," in st["city"]:
                sys.exit(f"{st['city']}: quote or comma in a name")
        with open(os.path.join(OUT, f"Weth{region}-{rname}.asc"), "w", newline="",
                  encoding="cp1252") as f:
            for st in stations:
                for line in build(st):
                    f.write(line + "\r\n")
        with open(os.path.join(OUT, f"StateTally{region}.Out"), "w", newline="",
                  encoding="cp1252") as f:
            for state in order:
                if len(state) > 35:
                    sys.exit(f"{state}: longer than the tally's 35 columns")
                f.write(f"{counts[state]:>5}    {state}".ljust(44) + "\r\n")
            f.write(f"{'Last':<44}{len(stations):>6}\r\n")
        print(f"region {region} {rname}: {len(stations)} stations, {len(order)} groups")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
