#!/usr/bin/env python3
"""Derives the weather day-sequence tables (data/temp/WthSeq/) from recorded years.

For every day the daily mean dry bulb, maximum dry bulb, mean dew point, clearness
(daily global horizontal over extraterrestrial horizontal) and mean wind speed are
computed from an EPW file; each quantity is ranked within its calendar month,
1 = lowest, ties in day order.  The southern table ranks the same days shifted by
half a year (182 days); the leap-year table ranks the same record with a 29 February
made as the mean of 28 February and 1 March."""
import os
import sys
from data_common import write_text, ROOT

WEATHER = os.path.join(ROOT, "data", "weather", "recorded")
NORTH_FILE = "USA_MA_Boston-Logan.Intl.AP.725090_TMY3.epw"
LEAP_FILE = NORTH_FILE  # the northern table's own year, so a leap year draws the same days
MONTH_DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


def daily_values(path):
    """Per day in file order: (mean dry bulb, max dry bulb, mean dew point, clearness, mean wind)."""
    days = {}
    order = []
    with open(path, encoding="latin-1") as f:
        for i, line in enumerate(f):
            if i < 8:
                continue
            p = line.strip().split(",")
            if len(p) < 22:
                continue
            key = (int(p[1]), int(p[2]))
            if key not in days:
                days[key] = []
                order.append(key)
            days[key].append((float(p[6]), float(p[7]), float(p[10]), float(p[13]), float(p[21])))
    out = []
    for key in order:
        hrs = days[key]
        db = [x[0] for x in hrs]
        ext = sum(x[2] for x in hrs)
        out.append((sum(db) / len(db), max(db), sum(x[1] for x in hrs) / len(hrs),
                    sum(x[3] for x in hrs) / ext if ext > 0 else 0.0,
                    sum(x[4] for x in hrs) / len(hrs)))
    if len(out) != 365:
        sys.exit("%s: expected 365 days, found %d" % (path, len(out)))
    return out


def rank_table(values, month_days):
    rows = []
    start = 0
    for n in month_days:
        month = values[start:start + n]
        ranks = [[0] * 5 for _ in range(n)]
        for q in range(5):
            order = sorted(range(n), key=lambda d: (month[d][q], d))
            for r, d in enumerate(order, start=1):
                ranks[d][q] = r
        rows.extend(ranks)
        start += n
    return rows


def write_table(name, title, rows):
    assert len(title) <= 40
    write_text("temp/WthSeq/" + name, [title] + ["%3d%3d%3d%3d%3d" % tuple(r) for r in rows])


def main():
    north = daily_values(os.path.join(WEATHER, NORTH_FILE))
    write_table("Sequence-Normal(North).txt", "Day ranks: Boston Logan TMY3, north",
                rank_table(north, MONTH_DAYS))
    south = north[182:] + north[:182]
    write_table("Sequence-Normal(South).txt", "Day ranks: Boston TMY3 shifted, south",
                rank_table(south, MONTH_DAYS))
    leap = daily_values(os.path.join(WEATHER, LEAP_FILE))
    feb29 = tuple((a + b) / 2 for a, b in zip(leap[58], leap[59]))
    leap = leap[:59] + [feb29] + leap[59:]
    days = list(MONTH_DAYS)
    days[1] = 29
    write_table("Sequence-LeapYr.txt", "Day ranks: Boston Logan TMY3, leap year", rank_table(leap, days))


if __name__ == "__main__":
    main()
