#!/usr/bin/env python3
"""Builds the city weather-statistics database from the sourced station table.

Reads scripts/refdata/citydb_candidates.csv (one row per station, its sources
in scripts/refdata/PROVENANCE.md) and writes data/weather/Weth<k>-<region>.asc
and StateTally<k>.Out for the eight regions.

Which rows: every station with the deviation of the daily means; rows that
failed the source's consistency check (QC_FAIL) and worldwide rows of a
station that also has a US typical-year row (dup_of_tmy3) are left out, and
so is a station whose months draw a design temperature the engine refuses
(outside its input limits; no project could run there).

What the table lacks is filled by the rules data/SOURCES.md states:
  wind       worldwide rows: one constant, the median of the US stations'
             annual mean wind speeds
  solar      worldwide rows without sunshine: Hargreaves-Samani (FAO-56
             eq. 50) from the daily range, its coefficient fitted on the
             worldwide rows that have sunshine, capped at the clear-sky value
  dew point  worldwide rows without vapour pressure: the mean daily minimum
             (FAO-56 eq. 48); its deviation by the table's own fitted line
  zone       ASHRAE zone 0 becomes zone 1 (the code tables have no zone 0);
             an unknown moisture letter is left out
Boston Logan and Denver International take every statistic from the recorded
years in data/weather/recorded (scripts/epw_stats.py), as the tests expect.
The two cities the program names itself, Albertville Muni AP and Abee AgDM,
stand first in their lists with the statistics of the nearest sourced station.

Usage: make_citydb.py            writes the region and tally files
       make_citydb.py --check    compares the table's Boston and Denver rows
                                 with the recorded years, writes nothing
"""
import csv
import math
import os
import re
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import epw_stats  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "scripts", "refdata", "citydb_candidates.csv")
OUT = os.path.join(ROOT, "data", "weather")
WEATHER = os.path.join(OUT, "recorded")
REGIONS = ["USA", "Canada", "Africa", "Asia", "Europe", "CS-America", "Russia",
           "Australia-SW-Pacific"]
ROWS = ["db_mean", "db_sd", "max_mean", "max_sd", "dp_mean", "dp_sd", "ghi", "wind"]
MID_DAYS = [17, 47, 75, 105, 135, 162, 198, 228, 258, 288, 318, 344]
DAYS = [31, 28.25, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
MJ_M2_TO_BTU_FT2 = 88.0551
CITY_COLUMNS = 38          # city, ", " and at least nothing of the state in 40
TALLY_COLUMNS = 35
MARKERS = "#!*@"

# Recorded years whose statistics replace the table's (station number -> file).
RECORDED = {
    "725090": "USA_MA_Boston-Logan.Intl.AP.725090_TMY3.epw",
    "725650": "USA_CO_Denver.Intl.AP.725650_TMY3.epw",
}

# Canadian provinces from the suffix of the CLIMAT station name.
PROVINCES = {"ALTA": "Alberta", "BC": "British Columbia", "MAN": "Manitoba",
             "NB": "New Brunswick", "NFLD": "Newfoundland and Labrador",
             "NFDL": "Newfoundland and Labrador", "NS": "Nova Scotia",
             "NWT": "Northwest Territories", "NU": "Nunavut", "ONT": "Ontario",
             "PEI": "Prince Edward Island", "QUE": "Quebec", "SASK": "Saskatchewan",
             "YT": "Yukon"}

# US states of the CLIMAT station names ("Bangor Airp./ME").
US_STATES = {"AL": "Alabama", "AK": "Alaska", "AZ": "Arizona", "AR": "Arkansas",
             "CA": "California", "CO": "Colorado", "CT": "Connecticut", "DE": "Delaware",
             "FL": "Florida", "GA": "Georgia", "HI": "Hawaii", "ID": "Idaho", "IL": "Illinois",
             "IN": "Indiana", "IA": "Iowa", "KS": "Kansas", "KY": "Kentucky", "LA": "Louisiana",
             "ME": "Maine", "MD": "Maryland", "MA": "Massachusetts", "MI": "Michigan",
             "MN": "Minnesota", "MS": "Mississippi", "MO": "Missouri", "MT": "Montana",
             "NE": "Nebraska", "NV": "Nevada", "NH": "New Hampshire", "NJ": "New Jersey",
             "NM": "New Mexico", "NY": "New York", "NC": "North Carolina", "ND": "North Dakota",
             "OH": "Ohio", "OK": "Oklahoma", "OR": "Oregon", "PA": "Pennsylvania",
             "RI": "Rhode Island", "SC": "South Carolina", "SD": "South Dakota",
             "TN": "Tennessee", "TX": "Texas", "UT": "Utah", "VT": "Vermont", "VA": "Virginia",
             "WA": "Washington", "WV": "West Virginia", "WI": "Wisconsin", "WY": "Wyoming"}

# Country names of the CLIMAT lists that are too long for the tally, hold a
# comma, or are spelt in German.
COUNTRIES = {
    "United Kingdom of Great Britain and N.-Ireland": "United Kingdom",
    "Korea, Dem. People's Rep.": "Dem. People's Rep. of Korea",
    "Moldova, Rep. Of": "Republic of Moldova",
    "Tunesia": "Tunisia", "Mauretania": "Mauritania", "Slowenia": "Slovenia",
    "Bosnia and Herzegowina": "Bosnia and Herzegovina", "Croatia/Hrvatska": "Croatia",
    "Slovakia (Slovak. Rep.)": "Slovakia",
}

# Shorter forms for US names longer than the city columns.
ABBREVIATIONS = [(" - ", "-"), ("International", "Intl"), ("County", "Co"), ("Univ Of ", "Univ ")]

# The two cities the program names, at the position the database has always
# given them; their statistics and number come from the nearest sourced
# station of their region (data/SOURCES.md).
NAMED = [
    {"region": 1, "state": "Alabama", "city": "Albertville Muni AP",
     "lat": 34.23, "lon": -86.25, "tz": -6, "elev": 1033},
    {"region": 2, "state": "Alberta", "city": "Abee AgDM",
     "lat": 54.28, "lon": -112.97, "tz": -7, "elev": 2178},
]
LAPSE_F_PER_FT = 6.5 * 1.8 / 3280.84   # standard atmosphere, 6.5 K per km

# The engine's limits of a design temperature (F), its input bounds table
# (engine/driver/inputbounds.cpp, "DesTemps:").
DESIGN_LIMITS_F = (-150.0, 150.0)

ATTRIBUTION = "Datenbasis: Deutscher Wetterdienst, eigene Bearbeitung"
ATTRIBUTION_NOTE = """The worldwide stations of the region files Weth1 to Weth8 (all of regions
2 to 8 and the CLIMAT stations of region 1) are computed from the monthly
CLIMAT reports 2003-2021 of the Deutscher Wetterdienst's Climate Data Center
(open data). The US typical-year stations are computed from NREL's TMY3 data
(public). Sources, periods and derivations: SOURCES.md.
"""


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
    # ASHRAE 169 thermal criteria; zone 0 (CDD50 > 10800) falls into zone 1 here
    if cdd50 > 9000:
        return 1
    if cdd50 > 6300:
        return 2
    for digit, limit in ((3, 3600), (4, 5400), (5, 7200), (6, 9000), (7, 12600)):
        if hdd65 <= limit:
            return digit
    return 8


def distance_km(lat1, lon1, lat2, lon2):
    p1, p2 = math.radians(lat1), math.radians(lat2)
    dp, dl = p2 - p1, math.radians(lon2 - lon1)
    a = math.sin(dp / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(dl / 2) ** 2
    return 2 * 6371.0 * math.asin(math.sqrt(a))


def monthly(row, name):
    return [row[f"{name}_{m:02d}"] for m in range(1, 13)]


def usable(row):
    return (row["db_sd_01"] != "" and "QC_FAIL" not in row["derived"]
            and row["dup_of_tmy3"] == "")


def read_table():
    with open(TABLE, newline="", encoding="utf-8") as f:
        return [r for r in csv.DictReader(f) if usable(r)]


def place(row):
    """State (or province, country) and city name of a table row."""
    region, state, city = int(row["region"]), row["state"], row["name"].strip()
    if region == 1 and row["source"].startswith("CLIMAT"):
        base, _, code = city.rpartition("/")
        if code in US_STATES:
            state, city = US_STATES[code], base
        elif float(row["lat"]) < -60:
            state = "Antarctica"  # the US stations of the Antarctic
        else:
            sys.exit(f"{row['name']}: no state in the name")
    elif region == 2:
        base, _, suffix = city.rpartition("/")
        # one name runs the suffix into the city ("PangnirtungNU")
        for code in sorted(PROVINCES, key=len, reverse=True):
            if suffix.endswith(code):
                state = PROVINCES[code]
                city = base if base else suffix[:-len(code)]
                break
        else:
            sys.exit(f"{row['name']}: no province in the name")
    elif region > 2:
        state = COUNTRIES.get(state, state)
    if len(city) > CITY_COLUMNS:
        for long, short in ABBREVIATIONS:
            city = city.replace(long, short)
    if len(city) > CITY_COLUMNS:
        # "[Ashland-Uo]": the measuring partner after the hyphen goes
        city = re.sub(r"\[([^]-]*)-[^]]*\]", r"[\1]", city)
    if len(city) > CITY_COLUMNS:
        city = city.replace(" [", "[")[:CITY_COLUMNS]
    return state, city


def hargreaves_coefficient(rows):
    """kRs of FAO-56 eq. 50 fitted on the worldwide rows that carry solar."""
    sxy = sxx = 0.0
    for st in rows:
        if st["source_kind"] != "climat" or st["ghi_missing"]:
            continue
        for m in range(12):
            x = hargreaves_x(st, m)
            sxy += x * st["rows"][6][m]
            sxx += x * x
    return sxy / sxx


def hargreaves_x(st, m):
    """sqrt(Tmax - Tmin in C) x Ra in Btu/sq.ft.day, month m (0..11)."""
    spread_c = max(st["max"][m] - st["min"][m], 0.0) / 1.8
    return math.sqrt(spread_c) * h0_mj(st["lat"], MID_DAYS[m]) * MJ_M2_TO_BTU_FT2


def clear_sky(st, m):
    """FAO-56 eq. 37: (0.75 + 2e-5 z) Ra, z in metres."""
    z = st["elev"] * 0.3048
    return (0.75 + 2e-5 * z) * h0_mj(st["lat"], MID_DAYS[m]) * MJ_M2_TO_BTU_FT2


def station_of(row):
    state, city = place(row)
    kind = "tmy3" if row["source"].startswith("TMY3") else "climat"
    st = {"region": int(row["region"]), "state": state, "city": city,
          "wmo": row["station_id"], "lat": float(row["lat"]), "lon": float(row["lon"]),
          "tz": float(row["tz"]), "elev": float(row["elev_ft"]),
          "hdd": float(row["hdd65"]), "cdd": float(row["cdd65"]), "zone": row["zone"],
          "source_kind": kind, "ghi_missing": row["ghi_01"] == "",
          "min": [float(v) for v in monthly(row, "min_mean")],
          "max": [float(v) for v in monthly(row, "max_mean")], "notes": []}
    rows = []
    for name in ROWS:
        values = monthly(row, name)
        rows.append([float(v) if v != "" else None for v in values])
    if rows[4][0] is None:
        # no vapour pressure: dew point = mean daily minimum (FAO-56 eq. 48);
        # deviation by the table's fitted line dp_sd = 0.907 db_sd + 1.760
        rows[4] = list(st["min"])
        rows[5] = [round(0.907 * sd + 1.760, 1) for sd in rows[1]]
        st["notes"].append("dp_from_minimum")
    st["rows"] = rows
    if row["station_id"] in RECORDED and kind == "tmy3":
        rec = epw_stats.read_epw(os.path.join(WEATHER, RECORDED[row["station_id"]]))
        st["rows"] = [[round(v, 0 if r == 6 else 1) for v in vals]
                      for r, vals in enumerate(rec["rows"])]
        st["hdd"], st["cdd"] = rec["hdd"], rec["cdd"]
        st["notes"].append("recorded_year")
    return st


def fill_missing(stations):
    """Wind and solar where the source has none; returns the two constants."""
    us_wind = [statistics.fmean(st["rows"][7]) for st in stations if st["source_kind"] == "tmy3"]
    wind = round(statistics.median(us_wind), 1)
    krs = hargreaves_coefficient(stations)
    for st in stations:
        if st["rows"][7][0] is None:
            st["rows"][7] = [wind] * 12
        if st["rows"][6][0] is None:
            st["rows"][6] = [round(min(krs * hargreaves_x(st, m), clear_sky(st, m)))
                             for m in range(12)]
            st["notes"].append("ghi_hargreaves")
    return wind, krs


def design_temps(st):
    """Summer and winter design dry bulbs (F) as the weather form draws them
    from the months (MonthSummerDesign, MonthWinterDesign in
    gui/project/weatherrec.cpp): the highest and the lowest month's."""
    db, db_sd, mx, mx_sd = st["rows"][0], st["rows"][1], st["rows"][2], st["rows"][3]
    summer = max(mx[m] + 2.11 * mx_sd[m] for m in range(12))
    winter = min(2 * (db[m] - 2.11 * db_sd[m]) - (mx[m] - 2.11 * mx_sd[m]) for m in range(12))
    return summer, winter


def runnable(st):
    """False (and said) for a station whose design temperatures the engine refuses."""
    summer, winter = design_temps(st)
    if DESIGN_LIMITS_F[0] <= winter and summer <= DESIGN_LIMITS_F[1]:
        return True
    print(f"left out: {st['city']}, {st['state']} ({st['wmo']}): design temperatures "
          f"{summer:.1f} F and {winter:.1f} F, outside {DESIGN_LIMITS_F[0]:g} to {DESIGN_LIMITS_F[1]:g} F")
    return False


def zone_text(zone):
    digit, letter = zone[0], zone[1:2]
    if digit == "0":
        digit = "1"
    if letter not in ("A", "B", "C") or digit in ("7", "8"):
        letter = ""
    return (digit + " " + letter).ljust(3)


def named_station(city, stations):
    """A named city: the nearest sourced station's statistics at its own height."""
    pool = [st for st in stations if st["region"] == city["region"]]
    near = min(pool, key=lambda st: distance_km(city["lat"], city["lon"], st["lat"], st["lon"]))
    km = distance_km(city["lat"], city["lon"], near["lat"], near["lon"])
    shift = -(city["elev"] - near["elev"]) * LAPSE_F_PER_FT
    rows = [list(r) for r in near["rows"]]
    for r in (0, 2, 4):
        rows[r] = [round(v + shift, 1) for v in rows[r]]
    hdd, cdd = degree_days(rows, 65)
    _, cdd50 = degree_days(rows, 50)
    letter = near["zone"][1:2]
    st = dict(city, wmo=near["wmo"], rows=rows, hdd=hdd, cdd=cdd,
              zone=str(zone_digit(hdd, cdd50)) + letter, source_kind="named", notes=[])
    print(f"{city['city']}: nearest {near['city']}, {near['state']} ({near['wmo']}), "
          f"{km:.1f} km, elevation {near['elev']:.0f} ft, temperatures {shift:+.2f} F, "
          f"HDD {hdd:.0f} CDD {cdd:.0f} zone {st['zone']}")
    return st


def check_names(region, stations):
    seen = {}
    for st in stations:
        city, state = st["city"], st["state"]
        if len(city) > CITY_COLUMNS:
            sys.exit(f"{city}: longer than {CITY_COLUMNS} characters")
        if len(state) > TALLY_COLUMNS:
            sys.exit(f"{state}: longer than the tally's {TALLY_COLUMNS} columns")
        if any(c in city + state for c in '",' + MARKERS):
            sys.exit(f"{city}, {state}: quote, comma or marker in a name")
        (city + state).encode("cp1252")
        if city in seen:
            sys.exit(f"region {region}: {city} twice ({seen[city]}, {state})")
        seen[city] = state


def disambiguate(stations):
    """Cities of one name in one region take their state in brackets."""
    count = {}
    for st in stations:
        count[(st["region"], st["city"])] = count.get((st["region"], st["city"]), 0) + 1
    for st in stations:
        if count[(st["region"], st["city"])] > 1:
            st["city"] = f"{st['city']} ({st['state']})"


def order(stations, named):
    """States in alphabetical order, cities alphabetical, the named city first."""
    def key(st):
        return (st["state"].casefold(), st["city"] != named.get(st["state"]), st["city"].casefold())
    return sorted(stations, key=key)


def record_lines(st):
    ddtext = f"{round(st['hdd']):>6}{round(st['cdd']):>6}  {zone_text(st['zone'])}"
    name = f"{st['city']}, {st['state']}"[:40].ljust(40)
    line1 = f'"{st["state"]}","{st["city"]}","{ddtext}"'
    line2 = (f'"{name}" "{st["wmo"]}" {num_text(st["lat"], 4)} {num_text(st["lon"], 4)} '
             f'{num_text(st["tz"], 2)} {num_text(st["elev"], 0)} ')
    lines = [line1, line2]
    for r, values in enumerate(st["rows"]):
        lines.append("".join(field6(v, 0 if r == 6 else 1) for v in values))
    return lines


def check():
    rows = {r["station_id"]: r for r in read_table() if r["source"].startswith("TMY3")}
    for wmo, epw in RECORDED.items():
        rec = epw_stats.read_epw(os.path.join(WEATHER, epw))["rows"]
        st = station_of(dict(rows[wmo], station_id="table"))
        print(f"{st['city']}: table minus recorded year, by row (max abs)")
        for name, a, b in zip(ROWS, st["rows"], rec):
            print(f"  {name:9s}{max(abs(x - y) for x, y in zip(a, b)):7.2f}")


def main(argv):
    if "--check" in argv:
        check()
        return 0
    stations = [station_of(r) for r in read_table()]
    wind, krs = fill_missing(stations)
    print(f"worldwide wind {wind} mph; Hargreaves coefficient {krs:.4f}")
    stations = [st for st in stations if runnable(st)]
    disambiguate(stations)
    named = {}
    for city in NAMED:
        stations.append(named_station(city, stations))
        named[city["state"]] = city["city"]
    os.makedirs(OUT, exist_ok=True)
    for region, rname in enumerate(REGIONS, start=1):
        members = order([st for st in stations if st["region"] == region], named)
        check_names(region, members)
        groups, counts = [], {}
        for st in members:
            if not groups or groups[-1] != st["state"]:
                groups.append(st["state"])
            counts[st["state"]] = counts.get(st["state"], 0) + 1
        with open(os.path.join(OUT, f"Weth{region}-{rname}.asc"), "w", newline="",
                  encoding="cp1252") as f:
            for st in members:
                for line in record_lines(st):
                    f.write(line + "\r\n")
        with open(os.path.join(OUT, f"StateTally{region}.Out"), "w", newline="",
                  encoding="cp1252") as f:
            for state in groups:
                f.write(f"{counts[state]:>5}    {state}".ljust(44) + "\r\n")
            f.write(f"{'Last':<44}{len(members):>6}\r\n")
        print(f"region {region} {rname}: {len(members)} stations, {len(groups)} groups")
    # the worldwide rows' licence asks for this line beside the files
    with open(os.path.join(OUT, "ATTRIBUTION.txt"), "w", newline="", encoding="cp1252") as f:
        f.write(ATTRIBUTION + "\r\n\r\n" + ATTRIBUTION_NOTE.replace("\n", "\r\n"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
