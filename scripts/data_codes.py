#!/usr/bin/env python3
"""Writes the shipped code tables under data/: building-type defaults, the two HVAC
efficiency tables, the heating fuel table, the economics defaults and the default
sketch template. The 90.1 lighting power densities come from the sourced tables in
scripts/refdata/codes; data/SOURCES.md says where every other number comes from."""
import csv
import os

from data_common import write_text, num, basic_num

SOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "refdata", "codes")
EUI_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "refdata", "eui",
                         "eui_by_building_type.csv")

# ---------------------------------------------------------------------------
# Building types.  Columns of a record after the name (values 1..19):
#  1 type number         2 schedule set (1..12)     3 occupied days per week
#  4 annual holidays     5 internal mass lb/ft2     6 people per 1000 ft2 (62.1)
#  7 sensible gain Btu/h per person                 8 latent gain Btu/h per person
#  9 hot water gal per person per day              10 outdoor air cfm/ft2 (62.1 Ra)
# 11 outdoor air cfm/person (62.1 Rp)              12 lamp type (row of the lamp table)
# 13 LPD W/ft2 90.1-2010  14 LPD 90.1-2019  15 LPD 189.1-2017
# 16 lighting installed cost $/ft2                  17 receptacle W/ft2
# 18 target illuminance fc                          19 HVAC system type (1..15)
# then natural ventilation and daylighting defaults ("Yes"/"No"), site and source
# EUI benchmarks (kBtu/ft2 per year) and the window-to-wall limit in percent.
# The EUI pair written is the survey table's (refdata/eui), not the one below,
# which stays only as the record of what shipped before; 0 marks a type the
# survey has no value for.
# ---------------------------------------------------------------------------
SETS = ["Office", "Retail", "School", "Hotel/Motel", "Hospital/24-hour",
        "Restaurant", "Assembly", "Warehouse/Industry", "Residential",
        "Clinic/Library", "Parking Garage", "Extended Hours"]

# name, set, days, hol, mass, occ, sens, lat, hw, Ra, Rp, lamp, lpd2010, lpd2019,
# cost, recep, fc, hvac, natvent, daylight, eui_site, eui_source, wwr
TYPES = [
    ("Auditorium",                          7, 7, 10, 10, 150, 245, 105, 0.5, 0.06, 5.0, 5, 0.79, 0.63, 2.0, 0.25, 20, 11, "No", "No", 45.3, 85.1, 40),
    ("Automotive Facility",                 2, 6, 6, 12, 10, 250, 250, 1.0, 0.12, 7.5, 5, 0.82, 0.75, 1.8, 0.50, 30, 11, "No", "Yes", 66.1, 137.5, 40),
    ("Bank/Financial",                      1, 5, 10, 10, 15, 250, 200, 1.0, 0.06, 7.5, 5, 0.90, 0.64, 2.5, 1.00, 40, 11, "No", "Yes", 88.3, 209.9, 40),
    ("Barber Shop/Salon",                   2, 6, 6, 8, 25, 250, 200, 3.0, 0.12, 20.0, 5, 1.40, 0.84, 2.0, 1.00, 50, 11, "No", "No", 79.4, 167.4, 40),
    ("Convention Center",                   7, 7, 10, 12, 50, 245, 155, 0.5, 0.06, 5.0, 3, 1.08, 0.64, 2.2, 0.25, 30, 2, "No", "Yes", 45.3, 85.1, 40),
    ("Courthouse",                          1, 5, 10, 12, 20, 250, 200, 1.0, 0.06, 5.0, 5, 1.05, 0.79, 2.5, 0.75, 40, 4, "No", "Yes", 101.2, 202.8, 40),
    ("Dining: Bar Lounge/ Leisure",         6, 7, 5, 10, 100, 275, 275, 2.0, 0.18, 7.5, 5, 0.99, 0.80, 2.5, 0.50, 20, 11, "No", "No", 130.7, 297.0, 40),
    ("Dining: Cafeteria/ Fast Food",        6, 7, 5, 10, 100, 275, 275, 2.0, 0.18, 7.5, 5, 0.90, 0.76, 2.2, 2.00, 30, 11, "No", "No", 402.7, 886.4, 40),
    ("Dining: Family",                      6, 7, 5, 10, 70, 275, 275, 2.0, 0.18, 7.5, 5, 0.89, 0.71, 2.2, 1.50, 30, 11, "No", "No", 325.6, 573.7, 40),
    ("Dormitory",                           9, 7, 10, 12, 20, 230, 190, 13.0, 0.06, 5.0, 6, 0.61, 0.53, 1.8, 0.50, 20, 10, "Yes", "No", 57.9, 114.9, 40),
    ("Dry Cleaning",                        2, 6, 6, 12, 10, 275, 475, 2.0, 0.12, 5.0, 5, 1.20, 0.91, 2.0, 1.50, 50, 11, "No", "No", 80.4, 172.9, 40),
    ("Exercise/Rec Center",                12, 7, 5, 10, 20, 710, 1090, 2.0, 0.06, 20.0, 5, 0.88, 0.72, 2.0, 0.50, 30, 11, "No", "Yes", 50.8, 111.3, 40),
    ("Fire Station",                        5, 7, 0, 15, 10, 250, 200, 10.0, 0.06, 5.0, 5, 0.71, 0.56, 2.0, 0.50, 30, 11, "No", "No", 63.5, 124.9, 40),
    ("Grocery Store",                      12, 7, 3, 15, 8, 250, 200, 1.0, 0.06, 7.5, 5, 1.40, 0.84, 2.5, 1.50, 50, 11, "No", "Yes", 196.0, 444.0, 40),
    ("Gymnasium",                           3, 6, 30, 10, 20, 710, 1090, 2.0, 0.18, 20.0, 3, 1.00, 0.76, 2.0, 0.25, 50, 11, "No", "Yes", 50.8, 111.3, 40),
    ("Healthcare/ Clinic/ Nursing Home",   10, 6, 8, 12, 20, 250, 200, 3.0, 0.12, 7.5, 5, 0.87, 0.81, 2.5, 1.00, 50, 4, "No", "Yes", 51.2, 116.7, 40),
    ("Hospital",                            5, 7, 0, 15, 10, 250, 200, 15.0, 0.06, 25.0, 5, 1.21, 0.96, 3.0, 1.50, 50, 2, "No", "No", 234.3, 426.9, 40),
    ("Hotel",                               4, 7, 0, 12, 10, 230, 190, 14.0, 0.06, 5.0, 6, 1.00, 0.56, 2.0, 0.50, 20, 10, "No", "No", 63.0, 146.7, 40),
    ("Laundry",                             2, 6, 6, 12, 10, 275, 475, 3.0, 0.12, 5.0, 5, 0.60, 0.53, 1.8, 2.00, 30, 11, "No", "No", 80.4, 172.9, 40),
    ("Library",                            10, 6, 10, 15, 10, 250, 200, 1.0, 0.12, 5.0, 5, 1.18, 0.83, 2.5, 0.50, 50, 4, "No", "Yes", 71.6, 143.6, 40),
    ("Manufacturing Facility/ Plant",       8, 5, 10, 20, 7, 345, 435, 1.0, 0.18, 10.0, 3, 1.11, 0.82, 2.0, 1.50, 50, 11, "No", "Yes", 91.6, 179.0, 40),
    ("Motel/Highway Lodging",               4, 7, 0, 10, 10, 230, 190, 14.0, 0.06, 5.0, 6, 0.88, 0.56, 1.8, 0.50, 20, 10, "No", "No", 63.0, 146.7, 40),
    ("Motion Picture Theater",              7, 7, 0, 10, 150, 245, 105, 0.5, 0.06, 5.0, 5, 0.83, 0.44, 2.0, 0.25, 10, 11, "No", "No", 82.1, 169.6, 40),
    ("Multifamily Hi-rise Apartment",       9, 7, 0, 12, 3, 230, 190, 20.0, 0.03, 7.5, 6, 0.60, 0.45, 1.5, 0.60, 20, 10, "Yes", "No", 59.6, 127.9, 40),
    ("Museum",                              2, 6, 10, 15, 40, 250, 200, 1.0, 0.06, 7.5, 5, 1.06, 0.55, 2.5, 0.50, 20, 4, "No", "No", 52.6, 114.8, 40),
    ("Office Building",                     1, 5, 10, 10, 5, 250, 200, 1.0, 0.06, 5.0, 5, 0.90, 0.64, 2.5, 0.75, 40, 4, "No", "Yes", 52.9, 116.4, 4040),
    ("Parking Garage",                     11, 7, 0, 40, 1, 250, 200, 0.0, 0.75, 0.0, 3, 0.25, 0.15, 0.8, 0.05, 5, 15, "Yes", "No", 6.0, 14.0, 40),
    ("Penitentiary",                        5, 7, 0, 20, 25, 250, 200, 15.0, 0.12, 5.0, 5, 0.97, 0.65, 2.0, 0.50, 30, 4, "No", "No", 69.9, 146.4, 40),
    ("Performing Arts Theater",             7, 7, 10, 12, 150, 245, 105, 0.5, 0.06, 5.0, 5, 1.39, 0.84, 2.5, 0.25, 20, 4, "No", "No", 45.3, 85.1, 40),
    ("Police Station",                      5, 7, 0, 12, 10, 250, 200, 3.0, 0.06, 5.0, 5, 0.96, 0.66, 2.2, 0.75, 40, 11, "No", "Yes", 63.5, 124.9, 40),
    ("Post Office",                         1, 6, 10, 12, 10, 250, 200, 1.0, 0.06, 5.0, 5, 0.87, 0.65, 2.2, 0.50, 40, 11, "No", "Yes", 47.2, 101.1, 40),
    ("Religious Facility",                  7, 7, 0, 12, 120, 245, 105, 0.5, 0.06, 5.0, 5, 1.05, 0.67, 2.2, 0.25, 20, 11, "No", "No", 30.5, 58.4, 40),
    ("Residence/Lowrise",                   9, 7, 0, 8, 2, 230, 190, 20.0, 0.03, 7.5, 6, 0.60, 0.45, 1.5, 0.60, 20, 12, "Yes", "No", 47.0, 87.0, 40),
    ("Retail/Mall Stores",                  2, 7, 5, 12, 15, 250, 250, 1.0, 0.12, 7.5, 5, 1.40, 0.84, 2.5, 0.25, 50, 11, "No", "Yes", 47.1, 101.9, 4040),
    ("School/University",                   3, 5, 75, 12, 25, 245, 155, 1.0, 0.12, 10.0, 5, 0.99, 0.72, 2.5, 0.50, 40, 4, "No", "Yes", 48.5, 104.4, 40),
    ("Sports Arena",                        7, 7, 10, 12, 150, 245, 155, 0.5, 0.06, 7.5, 3, 0.78, 0.76, 2.0, 0.25, 50, 4, "No", "No", 80.0, 168.0, 40),
    ("Town/Civic Hall",                     1, 5, 10, 12, 20, 250, 200, 1.0, 0.06, 5.0, 5, 0.92, 0.69, 2.2, 0.50, 40, 4, "No", "Yes", 45.3, 85.1, 40),
    ("Transportation/ Bus/ Train/ Airport",12, 7, 0, 12, 100, 250, 200, 0.5, 0.06, 7.5, 5, 0.77, 0.50, 2.2, 0.25, 30, 4, "No", "Yes", 36.6, 81.0, 40),
    ("Warehouse/Storage",                   8, 5, 10, 20, 1, 345, 435, 0.5, 0.06, 10.0, 3, 0.66, 0.45, 1.5, 0.10, 20, 11, "No", "Yes", 22.7, 52.9, 40),
    ("Workshop",                            8, 5, 10, 15, 20, 345, 435, 1.0, 0.18, 10.0, 5, 1.20, 0.91, 2.0, 1.50, 50, 11, "No", "Yes", 80.4, 172.9, 40),
]

LAMPS = [("Low pressure sodium", 160), ("High pressure sodium", 120), ("Metal halide", 110),
         ("LED", 100), ("Fluorescent tubular", 90), ("Compact fluorescent", 70),
         ("Mercury vapor", 50), ("Tungsten halogen", 24), ("Incandescent bulb", 15)]


# Lighting power densities by the building area method come from the sourced
# tables (scripts/refdata/codes): building type -> (90.1-2010 row, 90.1-2019
# row).  None: the table has no row for it and the value above stays (the
# nearest space type, data/SOURCES.md).
LPD_SOURCE = {
    "Auditorium": (None, None),
    "Automotive Facility": ("Automotive facility", "Automotive facility"),
    "Bank/Financial": ("Office", "Office"),
    "Barber Shop/Salon": ("Retail", "Retail"),
    "Convention Center": ("Convention center", "Convention center"),
    "Courthouse": ("Courthouse", "Courthouse"),
    "Dining: Bar Lounge/ Leisure": ("Dining: bar lounge", "Dining: Bar lounge/leisure"),
    "Dining: Cafeteria/ Fast Food": ("Dining: cafeterial", "Dining: Cafeteria/fast food"),
    "Dining: Family": (None, "Dining: Family"),
    "Dormitory": ("Dormitory", "Dormitory"),
    "Dry Cleaning": ("Workshop", "Workshop"),
    "Exercise/Rec Center": ("Exercise center", "Exercise center"),
    "Fire Station": ("Fire station", "Fire station"),
    "Grocery Store": ("Retail", "Retail"),
    "Gymnasium": ("Gymnasium", "Gymnasium"),
    "Healthcare/ Clinic/ Nursing Home": ("Health care clinit", "Health-care clinic"),
    "Hospital": ("Hospital", "Hospital"),
    "Hotel": ("Hotal", "Hotel/motel"),
    "Laundry": (None, None),
    "Library": ("Library", "Library"),
    "Manufacturing Facility/ Plant": ("Manufacturing facility", "Manufacturing facility"),
    "Motel/Highway Lodging": (None, "Hotel/motel"),
    "Motion Picture Theater": ("Motion picture theater", "Motion picture theater"),
    "Multifamily Hi-rise Apartment": ("Multifamily", "Multifamily"),
    "Museum": ("Museum", "Museum"),
    "Office Building": ("Office", "Office"),
    "Parking Garage": ("Parking garage", "Parking garage"),
    "Penitentiary": ("Penitentiary", "Penitentiary"),
    "Performing Arts Theater": ("Performing arts theater", "Performing arts theater"),
    "Police Station": ("Police station", "Police station"),
    "Post Office": ("Post office", "Post office"),
    "Religious Facility": ("Religious building", "Religious facility"),
    "Residence/Lowrise": ("Multifamily", "Multifamily"),
    "Retail/Mall Stores": ("Retail", "Retail"),
    "School/University": ("School", "School/university"),
    "Sports Arena": ("Sports arena", "Sports arena"),
    "Town/Civic Hall": ("Town hall", "Town hall"),
    "Transportation/ Bus/ Train/ Airport": ("Transportation", "Transportation"),
    "Warehouse/Storage": ("Warehouse", "Warehouse"),
    "Workshop": ("Workshop", "Workshop"),
}


def read_lpd():
    tables = []
    for name, key in (("lpd_90_1_2010.csv", "source_building_type"),
                      ("ashrae_90_1_2019_table_9_5_1.csv", "building_area_type")):
        with open(os.path.join(SOURCES, name), newline="") as f:
            tables.append({r[key]: float(r["lpd_w_ft2"]) for r in csv.DictReader(f)})
    return tables


def sourced_lpd(name, l10, l19, tables):
    rows = LPD_SOURCE[name]
    return tuple(tables[i][rows[i]] if rows[i] else shipped
                 for i, shipped in enumerate((l10, l19)))


def lpd189(lpd2019):
    # 189.1-2017 allowance taken as 95 % of the 90.1-2019 building-area value
    return round(lpd2019 * 0.95 + 1e-9, 2)


def read_eui():
    """Site and source EUI per type number from the survey table; (0, 0) where the
    table has no row for the type."""
    with open(EUI_TABLE, newline="") as f:
        rows = [line for line in f if not line.startswith("#")]
    out = {}
    for r in csv.DictReader(rows):
        t = int(r["type_no"])
        if r["match"] == "none":
            out[t] = (0, 0)
        else:
            out[t] = (float(r["median_site_eui_kbtu_ft2_yr"]),
                      float(r["median_source_eui_kbtu_ft2_yr"]))
    assert sorted(out) == list(range(1, 41))
    return out


def building_types():
    lines = [
        "Korvelt-2020 building-type defaults (I-P units); one record per type, 40 types, then 9 lamp rows",
        "Items: name, 1 type no., 2 schedule set, 3 days/week, 4 holidays, 5 int. mass lb/ft2, 6 people/1000 ft2, 7 sens. Btu/h-person, 8 lat. Btu/h-person, 9 HW gal/person-day,",
        "10 OA cfm/ft2, 11 OA cfm/person, 12 lamp, 13-15 LPD W/ft2 (90.1-2010, 90.1-2019, 189.1-2017), 16 light cost $/ft2, 17 recept. W/ft2, 18 target fc, 19 HVAC, NatVent, Daylight, EUI site, EUI source (0 = no survey value), WWR %",
    ]
    eui = read_eui()
    assert len(TYPES) == 40
    tables = read_lpd()
    for t, r in enumerate(TYPES, start=1):
        (name, sset, days, hol, mass, occ, sens, lat, hw, ra, rp, lamp, l10, l19,
         cost, recep, fc, hvac, nv, dl, eui1, eui2, wwr) = r
        l10, l19 = sourced_lpd(name, l10, l19, tables)
        eui1, eui2 = eui[t]
        vals = [t, sset, days, hol, mass, occ, sens, lat, hw, ra, rp, lamp,
                l10, l19, lpd189(l19), cost, recep, fc, hvac]
        items = ['"%s"' % name] + [num(v) for v in vals] + ['"%s"' % nv, '"%s"' % dl,
                                                           num(eui1), num(eui2), num(wwr)]
        lines.append(",".join(items))
    lines += ["",
              "Lamp types: description, lamp number, efficacy in lumens per watt",
              "(the zone editor scales the building type's lighting power density by these efficacies)"]
    for i, (name, eff) in enumerate(LAMPS, start=1):
        lines.append('"%s",%d,%d' % (name, i, eff))
    write_text("Codes/BType2020-Defaults.txt", lines)


# ---------------------------------------------------------------------------
# HVAC system types.  Seasonal cooling efficiency is an EER-like figure (Btu/Wh):
# for the chilled-water systems (1, 2, 5, 7) it is the water chiller's part-load
# rating alone.  Costs are per ton of cooling with electric heat; the program adds
# the gas-heat increment itself.
# ---------------------------------------------------------------------------
# no, name, features, applications, static in.w.g., supply F, heater, heat type,
# then per code (2010, 2019, 189.1): (cooling EER/SEER, heating COP, first cost);
# the 189.1 efficiencies written are efficiency189()'s, derived from the 2019 ones
HVAC = [
    (1, "V.A.V. w/ parallel FCU", "VAV,CW,CT,PFP,ER", "NR", 4.0, 55, "Elec. Resist.", 2,
     [(21.9, 1.0, 3200), (23.1, 1.0, 3200), (24.0, 1.0, 3350)]),
    (2, "V.A.V. w/ reheat boxes", "VAV,CW,CT,FF", "NR", 4.0, 55, "Gas Boiler HW", 1,
     [(21.9, 0.80, 3000), (23.1, 0.80, 3000), (24.0, 0.85, 3150)]),
    (3, "Packaged VAV w/ FCU (DX)", "VAV,DX,PFP,ER", "NR", 3.0, 55, "Elec. Resist.", 2,
     [(9.7, 1.0, 2400), (11.6, 1.0, 2400), (12.5, 1.0, 2500)]),
    (4, "Packaged VAV w/ reheat (DX)", "VAV,DX,FF", "NR", 3.0, 55, "Gas Furnace", 1,
     [(9.7, 0.80, 2200), (11.6, 0.81, 2200), (12.5, 0.85, 2300)]),
    (5, "2-pipe CV FCU w/ chiller", "CV,CW,CT,ER", "NR,Res", 0.8, 55, "Elec. Resist.", 2,
     [(19.5, 1.0, 2000), (21.4, 1.0, 2000), (22.2, 1.0, 2100)]),
    (6, "WSHP, CV (DX)", "CV,HP,WC,CT", "NR,Res", 1.0, 55, "Heat Pump", 3,
     [(12.0, 4.2, 2200), (13.0, 4.3, 2200), (14.0, 4.6, 2300)]),
    (7, "4-pipe CV FCU w/ chiller", "CV,CW,CT,FF", "NR,Res", 0.8, 55, "Gas Boiler HW", 1,
     [(19.5, 0.80, 2600), (21.4, 0.80, 2600), (22.2, 0.85, 2700)]),
    (8, "Pkged term HP, CV (DX)", "CV,DX,PTHP", "Res,NR", 0.3, 57, "Heat Pump", 3,
     [(9.7, 2.89, 1100), (10.4, 3.1, 1100), (11.0, 3.2, 1150)]),
    (9, "Pkged Rooftop HP, CV (DX)", "CV,DX,HP", "NR", 1.5, 55, "Heat Pump", 3,
     [(11.2, 3.3, 1500), (12.0, 3.3, 1500), (13.0, 3.4, 1550)]),
    (10, "Pkged term CV AC(DX)", "CV,DX,PTAC,FF", "Res,NR", 0.3, 57, "Gas Boiler HW", 1,
     [(10.2, 0.80, 1000), (10.4, 0.80, 1000), (11.0, 0.85, 1050)]),
    (11, "Pkged Rooftop CV AC(DX)", "CV,DX,FF", "NR", 1.5, 55, "Gas Furnace", 1,
     [(11.2, 0.80, 1300), (12.9, 0.81, 1300), (13.9, 0.85, 1350)]),
    (12, "Residential AC (DX Split)", "CV,DX,FF,LR", "LR", 0.5, 55, "Gas Furnace", 1,
     [(13.0, 0.78, 1800), (13.0, 0.81, 1800), (15.0, 0.90, 1900)]),
    (13, "Residential HP (DX Split)", "CV,DX,HP,LR", "LR", 0.5, 55, "Heat Pump", 3,
     [(13.0, 3.3, 2000), (14.0, 3.4, 2000), (15.0, 3.5, 2100)]),
    (14, "Residential DX Window unit", "CV,DX,ER,LR", "LR,Res", 0.2, 57, "Elec. Resist.", 2,
     [(9.8, 1.0, 600), (10.9, 1.0, 600), (12.0, 1.0, 650)]),
    (15, "Evap. Cooler, CV Fan", "CV,EVC,FF", "NR,LR", 0.5, 65, "Gas Furnace", 1,
     [(40.0, 0.80, 500), (40.0, 0.80, 500), (40.0, 0.85, 520)]),
]


# 189.1-2017 has no machine-readable source: its efficiencies are derived from
# the 90.1-2019 ones.  Cooling 7 % above (the evaporative cooler's fan-only
# figure unchanged), fuel-fired heating 0.85, heat pumps' heating COP 3 % above,
# electric resistance 1.0; rounded to the table's decimals.
def efficiency189(system, heat_type, values2019):
    seer, hcop, _ = values2019
    cool = seer if system == 15 else round(seer * 1.07, 1)
    heat = {1: 0.85, 2: 1.0}.get(heat_type) or round(hcop * 1.03, 1)
    return cool, heat


def maint_factor(system):
    return 0.037 if system < 4 else (0.04 if system == 4 else 0.045)


def hvac_table(code_index, file_name, title):
    lines = [
        title,
        "No,Name,Features,Bldg,St.P in.wg,St.P Pa,SEER,COP,Supply F,Supply C,1st $/ton,Maint $/ton-yr,Heater,Heat type,Heat COP",
        "CW and CT systems (1,2,5,7): SEER is the water chiller rating alone; costs per ton with electric heat",
    ]
    for (no, name, feat, app, sp, tsup, heater, htype, per_code) in HVAC:
        seer, hcop, first = per_code[code_index]
        if code_index == 2:
            seer, hcop = efficiency189(no, htype, per_code[1])
        pa = round(sp * 248.8, 1)
        cop = round(seer / 3.412, 2)
        tc = round((tsup - 32) / 1.8)
        maint = round(first * maint_factor(no), 2)
        items = [str(no), '"%s"' % name, '"%s"' % feat, '"%s"' % app, num(sp), num(pa),
                 num(seer), num(cop), num(tsup), num(tc), num(first), num(maint),
                 '"%s"' % heater, str(htype), num(hcop)]
        line = ",".join(items)
        assert len(line) <= 132, line
        lines.append(line)
    for line in lines:
        assert len(line) <= 132, line
    write_text("Codes/" + file_name, lines)


# ---------------------------------------------------------------------------
# Heating fuel table: fixed columns.  Field 1 (cols 13-22) heating efficiency/COP,
# field 2 (23-32) the factor that turns the COP into the zone's heating efficiency
# (1000 gives fuel input in kBtu/h, 3413 electric input in kW), field 3 (33-42) the
# heating supply-air temperature, F.  The zone editor takes cols 16-19 of rows 1-3.
# ---------------------------------------------------------------------------
FUELS = [("Gas", 0.80, 1000, 110), ("Elec.Resist", 1.00, 3413, 105),
         ("Heat Pump", 3.30, 3413, 95), ("Elec.Boiler", 0.98, 3413, 105),
         ("Ground HP", 4.00, 3413, 95)]


def htfuel():
    lines = ["Heating fuel table: efficiency (COP), factor to input units, heating supply air F",
             "Heating   |  Eff/COP |  Factor  | Supply F"]
    for name, eff, factor, tsup in FUELS:
        f1 = "   %-4s   " % ("%.2f" % eff)            # digits in columns 16-19
        line = "%-12s" % name + f1 + "%10s" % ("%d." % factor) + "%10s" % ("%d." % tsup)
        assert line[15:19] == "%.2f" % eff and len(line) == 42
        lines.append(line)
    write_text("Codes/HTfuel.txt", lines)


ECONOMICS = [("25", "Economic life, years"), ("20", "Mechanical equipment life, years"),
             ("20", "Solar equipment life, years"), ("3.0", "Discount rate, % (real)"),
             ("2.0", "General cost escalation, %"), ("0.11", "Electricity price, $/kWh"),
             ("1.0", "Electricity escalation, %"), ("0.85", "Natural gas price, $/therm"),
             ("1.5", "Gas escalation, %"), ("10.0", "Water and sewer price, $/1000 gal"),
             ("2.5", "Water escalation, %"), (" N", "Demand charge schedule (Y/N)")]


def economics():
    lines = ["Economic defaults: value in columns 1-8, description after it"]
    for val, text in ECONOMICS:
        assert len(val) <= 8
        lines.append("%-8s  %s" % (val, text))
    write_text("Codes/Economics.txt", lines)


def sketch_template():
    """One empty level: I-P grid size 2 ft, room height 12 ft, no zones drawn."""
    room = 12
    header = [("Grid Size", 2), ("Rotation", 0), ("No. of Flrs", 1), ("Room Height", room),
              ("Floor Area", 0), ("Section Area", 0)]
    lines = ["%-12s:%s" % (label, basic_num(v)) for label, v in header]

    def put(line, col, text):
        line = line.ljust(col - 1)
        return line + text

    for k in range(1, 26):
        line = "ZoneName[%-2s]:" % k if k < 10 else "ZoneName[%d]:" % k
        line += " Zone 1-%d" % k
        for col, v in ((35, 0), (42, 0), (49, room), (56, 0), (63, 0), (70, 0), (77, 0)):
            line = put(line, col, basic_num(v) + " ")
        lines.append(line.rstrip(" ") + " ")
    lines += ["0" * 90 + " "] * 60
    assert len(lines) == 91
    write_text("sketch/bld_mtx9.000", lines)


if __name__ == "__main__":
    building_types()
    # One file serves both 90.1 editions: it carries the 90.1-2019 minimums, which
    # meet or exceed those of 90.1-2010 (the 2010 column above is kept for the
    # record, checked against hvac_90_1_2010.csv, and not written).
    hvac_table(1, "HVAC-Eff-90.txt",
               "HVAC system efficiencies, ASHRAE 90.1-2019 minimums (also used for 90.1-2010 projects)")
    hvac_table(2, "HVAC-Eff-gb.txt",
               "HVAC system efficiencies, ASHRAE 189.1-2017 high-performance minimums (I-P and SI)")
    htfuel()
    economics()
    sketch_template()
