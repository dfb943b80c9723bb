#!/usr/bin/env python3
"""Monthly weather statistics of an EPW file, as the city database holds them.

For each month: mean and within-month standard deviation of the daily mean
dry bulb, of the daily maximum dry bulb and of the daily mean dew point (F);
mean daily global horizontal radiation (Btu/sq.ft.); mean wind speed (mph).
Also heating and cooling degree-days (base 65 F, from daily means) and the
cooling degree-days base 50 F that the climate-zone rule needs.

Usage: epw_stats.py FILE.epw         prints the station and the eight rows
       import epw_stats; epw_stats.read_epw(path) -> dict
"""
import math
import sys

WH_M2_TO_BTU_FT2 = 0.316998   # 1 Wh/m2 in Btu/sq.ft.
MS_TO_MPH = 2.236936


def c_to_f(c):
    return c * 1.8 + 32.0


def _mean(xs):
    return sum(xs) / len(xs)


def _sd(xs):
    # sample standard deviation of the days of one month
    m = _mean(xs)
    return math.sqrt(sum((x - m) ** 2 for x in xs) / (len(xs) - 1))


def read_epw(path):
    with open(path, encoding="latin-1") as f:
        lines = f.read().splitlines()
    loc = lines[0].split(",")
    station = {
        "city": loc[1], "state": loc[2], "country": loc[3], "wmo": loc[5],
        "lat": float(loc[6]), "lon": float(loc[7]), "tz": float(loc[8]),
        "elev_m": float(loc[9]),
    }
    days = {}   # (month, day) -> dict of lists
    for line in lines[8:]:
        if not line.strip():
            continue
        it = line.split(",")
        month, day = int(it[1]), int(it[2])
        d = days.setdefault((month, day), {"db": [], "dp": [], "ghi": [], "ws": []})
        d["db"].append(float(it[6]))
        d["dp"].append(float(it[7]))
        d["ghi"].append(float(it[13]))
        d["ws"].append(float(it[21]))
    monthly = {m: {"mean": [], "max": [], "dp": [], "ghi": [], "ws": []} for m in range(1, 13)}
    hdd = cdd = cdd50 = 0.0
    for (month, _day), d in sorted(days.items()):
        tmean = c_to_f(_mean(d["db"]))
        mo = monthly[month]
        mo["mean"].append(tmean)
        mo["max"].append(c_to_f(max(d["db"])))
        mo["dp"].append(c_to_f(_mean(d["dp"])))
        mo["ghi"].append(sum(d["ghi"]) * WH_M2_TO_BTU_FT2)
        mo["ws"].extend(d["ws"])
        hdd += max(65.0 - tmean, 0.0)
        cdd += max(tmean - 65.0, 0.0)
        cdd50 += max(tmean - 50.0, 0.0)
    rows = [[] for _ in range(8)]
    for m in range(1, 13):
        mo = monthly[m]
        rows[0].append(_mean(mo["mean"]))
        rows[1].append(_sd(mo["mean"]))
        rows[2].append(_mean(mo["max"]))
        rows[3].append(_sd(mo["max"]))
        rows[4].append(_mean(mo["dp"]))
        rows[5].append(_sd(mo["dp"]))
        rows[6].append(_mean(mo["ghi"]))
        rows[7].append(_mean(mo["ws"]) * MS_TO_MPH)
    station.update(rows=rows, hdd=hdd, cdd=cdd, cdd50=cdd50)
    return station


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    s = read_epw(argv[1])
    print(f"{s['city']}, {s['state']}  WMO {s['wmo']}  lat {s['lat']}  lon {s['lon']}"
          f"  tz {s['tz']}  elev {s['elev_m']} m")
    print(f"HDD65 {s['hdd']:.0f}  CDD65 {s['cdd']:.0f}  CDD50 {s['cdd50']:.0f}")
    names = ["DB mean", "DB sd", "Max mean", "Max sd", "DP mean", "DP sd", "Solar", "Wind"]
    for name, row in zip(names, s["rows"]):
        digits = 0 if name == "Solar" else 1
        print(f"{name:9s}" + "".join(f"{v:7.{digits}f}" for v in row))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
