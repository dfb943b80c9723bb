#!/usr/bin/env python3
"""Writes data/Bldg-Prop/ENV-Clim-1..8.txt: code-default envelope constructions per
climate zone.  Each U-factor group is 3 x 3: energy code (90.1-2010, 90.1-2019,
189.1-2017) by building category (nonresidential, residential, semiheated).

The 90.1 values come from the sourced tables in scripts/refdata/codes
(envelope_90_1_2010.csv, envelope_90_1_2019.csv).  The tables below hold the
values shipped before those were checked; they stay only where the source has
no value or flags its row as doubtful (data/SOURCES.md).  The 189.1-2017
columns are derived from the 90.1-2019 ones."""
import csv
import os

from data_common import write_text, num

SOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "refdata", "codes")
CATEGORIES = ["Nonresidential", "Residential", "Semiheated"]
EDITIONS = ["90.1-2010", "90.1-2019"]

# Shipped row -> assembly of the sourced tables, per edition.  Fixed windows
# are the metal-framed curtainwall/storefront class, operable windows the
# "all other" metal-framed class (90.1-2010 only: the 2019 source keeps the
# 2010 labels and has no operable-window U-factor).
ASSEMBLIES = {
    "Roof, insulation above deck": "Roof, insulation entirely above deck",
    "Roof, attic and other": "Roof, attic and other",
    "Roof, metal building": "Roof, metal building",
    "Wall above grade, mass": "Wall above grade, mass",
    "Wall above grade, metal building": "Wall above grade, metal building",
    "Wall above grade, steel-framed": "Wall above grade, steel-framed",
    "Wall above grade, wood-framed": "Wall above grade, wood-framed",
    "Wall below grade (C-factor)": "Wall below grade",
    "Floor, mass": "Floor, mass",
    "Slab-on-grade, unheated (F-factor)": "Slab-on-grade, unheated",
    "Opaque door, swinging": "Opaque door, swinging",
    "Opaque door, nonswinging": "Opaque door, nonswinging",
    "Floor, steel joist": "Floor, steel joist",
    "Floor, wood-framed and other": "Floor, wood-framed and other",
    "Slab-on-grade, heated (F-factor)": "Slab-on-grade, heated",
    "Vertical fenestration, fixed": "Fenestration, metal framing (curtainwall/storefront)",
    "Vertical fenestration, operable": "Fenestration, metal framing (all other)",
    "Entrance door, glazed": "Fenestration, metal framing (entrance door)",
    "Skylight, glass with curb": "Skylight, glass with curb (0-2% of roof)",
    "Skylight, plastic with curb": "Skylight, plastic with curb (0-2% of roof)",
    "Skylight, without curb": "Skylight, without curb (0-2% of roof)",
}


def read_sources():
    """(edition, zone digit, category, assembly) -> (value, shgc, flag text)."""
    table = {}
    for edition in EDITIONS:
        name = "envelope_%s.csv" % edition.replace(".", "_").replace("-", "_")
        with open(os.path.join(SOURCES, name), newline="") as f:
            for r in csv.DictReader(f):
                value = float(r["max_value"]) if r["max_value"] else None
                shgc = float(r["max_shgc"]) if r["max_shgc"] else None
                key = (edition, r["climate_zone"], r["category"], r["assembly"])
                table[key] = (value, shgc, r["flags"])
    return table


SOURCED = None
SHGC_ONLY_FLAG = "skylight SHGCs look scrambled across categories in the source"


def sourced(edition_index, cz, category_index, desc, shipped, want_shgc=False):
    """The sourced value of one cell, or the shipped one where the source has
    none or flags its row."""
    global SOURCED
    if SOURCED is None:
        SOURCED = read_sources()
    key = (EDITIONS[edition_index], str(cz), CATEGORIES[category_index], ASSEMBLIES[desc])
    if key not in SOURCED:
        return shipped
    value, shgc, flag = SOURCED[key]
    v = shgc if want_shgc else value
    # The skylight flag doubts only the SHGCs of those rows: their U-factors hold.
    flagged = bool(flag) and not (flag == SHGC_ONLY_FLAG and not want_shgc)
    if flagged or v is None:
        return shipped
    return v

CZ = range(1, 9)

# Opaque rows in the order the program relies on: rows 1-3 are roofs (the loader
# gives them the roof absorptance), the sketch conversion names row 1 (roof), 2
# (residential roof), 6 (wall), 10 (slab edge) and the picker row 11 (door).
# Each entry: description, time lag h, cost $/ft2, then for climate zones 1..8 the
# six values 2010 NR, 2010 Res, 2010 Semi, 2019 NR, 2019 Res, 2019 Semi.
OPAQUE = [
    ("Roof, insulation above deck", 3, 4.50, [
        (0.048, 0.048, 0.218, 0.048, 0.039, 0.218), (0.048, 0.048, 0.218, 0.039, 0.039, 0.173),
        (0.048, 0.048, 0.218, 0.039, 0.039, 0.173), (0.048, 0.048, 0.173, 0.032, 0.032, 0.119),
        (0.039, 0.039, 0.173, 0.032, 0.032, 0.119), (0.039, 0.039, 0.173, 0.032, 0.032, 0.093),
        (0.039, 0.039, 0.119, 0.028, 0.028, 0.093), (0.032, 0.032, 0.093, 0.028, 0.028, 0.072)]),
    ("Roof, attic and other", 2, 2.50, [
        (0.027, 0.027, 0.081, 0.027, 0.027, 0.053), (0.027, 0.027, 0.081, 0.027, 0.027, 0.053),
        (0.027, 0.027, 0.081, 0.027, 0.027, 0.053), (0.027, 0.027, 0.053, 0.021, 0.021, 0.034),
        (0.027, 0.027, 0.053, 0.021, 0.021, 0.034), (0.027, 0.027, 0.034, 0.021, 0.021, 0.034),
        (0.027, 0.027, 0.034, 0.021, 0.021, 0.027), (0.021, 0.021, 0.027, 0.017, 0.017, 0.027)]),
    ("Roof, metal building", 1, 3.00, [
        (0.065, 0.065, 0.167, 0.041, 0.041, 0.115), (0.065, 0.065, 0.167, 0.041, 0.041, 0.096),
        (0.065, 0.065, 0.097, 0.041, 0.041, 0.082), (0.055, 0.055, 0.097, 0.037, 0.037, 0.082),
        (0.055, 0.055, 0.097, 0.037, 0.037, 0.082), (0.049, 0.049, 0.083, 0.031, 0.031, 0.060),
        (0.049, 0.049, 0.083, 0.029, 0.029, 0.060), (0.035, 0.035, 0.072, 0.026, 0.026, 0.060)]),
    ("Wall above grade, mass", 6, 6.00, [
        (0.580, 0.151, 0.580, 0.580, 0.151, 0.580), (0.151, 0.123, 0.580, 0.151, 0.123, 0.580),
        (0.123, 0.104, 0.580, 0.123, 0.104, 0.580), (0.104, 0.090, 0.151, 0.104, 0.090, 0.151),
        (0.090, 0.080, 0.151, 0.090, 0.080, 0.151), (0.080, 0.071, 0.123, 0.080, 0.060, 0.123),
        (0.071, 0.071, 0.104, 0.071, 0.060, 0.104), (0.071, 0.052, 0.090, 0.060, 0.052, 0.090)]),
    ("Wall above grade, metal building", 1, 3.50, [
        (0.093, 0.093, 0.162, 0.079, 0.079, 0.162), (0.093, 0.093, 0.162, 0.079, 0.079, 0.162),
        (0.084, 0.084, 0.162, 0.079, 0.079, 0.162), (0.084, 0.084, 0.113, 0.052, 0.052, 0.113),
        (0.069, 0.069, 0.113, 0.052, 0.052, 0.113), (0.069, 0.057, 0.113, 0.052, 0.052, 0.113),
        (0.057, 0.057, 0.113, 0.039, 0.039, 0.113), (0.057, 0.057, 0.084, 0.039, 0.039, 0.084)]),
    ("Wall above grade, steel-framed", 2, 4.00, [
        (0.124, 0.124, 0.352, 0.077, 0.064, 0.352), (0.124, 0.064, 0.124, 0.077, 0.064, 0.124),
        (0.084, 0.064, 0.124, 0.077, 0.064, 0.124), (0.064, 0.064, 0.124, 0.064, 0.055, 0.124),
        (0.064, 0.064, 0.124, 0.055, 0.055, 0.124), (0.064, 0.064, 0.124, 0.049, 0.049, 0.124),
        (0.064, 0.042, 0.084, 0.049, 0.042, 0.084), (0.064, 0.037, 0.064, 0.037, 0.037, 0.064)]),
    ("Wall above grade, wood-framed", 3, 3.00, [
        (0.089, 0.089, 0.291, 0.089, 0.064, 0.291), (0.089, 0.089, 0.291, 0.089, 0.064, 0.291),
        (0.089, 0.064, 0.089, 0.089, 0.064, 0.089), (0.089, 0.064, 0.089, 0.064, 0.051, 0.089),
        (0.064, 0.051, 0.089, 0.051, 0.045, 0.089), (0.051, 0.051, 0.089, 0.051, 0.045, 0.089),
        (0.051, 0.051, 0.064, 0.051, 0.045, 0.064), (0.051, 0.036, 0.064, 0.032, 0.032, 0.064)]),
    ("Wall below grade (C-factor)", 8, 5.00, [
        (1.140, 1.140, 1.140, 1.140, 1.140, 1.140), (1.140, 1.140, 1.140, 1.140, 1.140, 1.140),
        (1.140, 1.140, 1.140, 1.140, 1.140, 1.140), (1.140, 0.119, 1.140, 0.119, 0.119, 1.140),
        (1.140, 0.119, 1.140, 0.119, 0.119, 1.140), (0.119, 0.119, 1.140, 0.119, 0.092, 1.140),
        (0.119, 0.092, 1.140, 0.092, 0.092, 1.140), (0.119, 0.092, 1.140, 0.092, 0.075, 1.140)]),
    ("Floor, mass", 6, 4.00, [
        (0.322, 0.322, 0.322, 0.322, 0.322, 0.322), (0.107, 0.087, 0.322, 0.107, 0.087, 0.322),
        (0.107, 0.074, 0.322, 0.107, 0.074, 0.322), (0.087, 0.074, 0.137, 0.074, 0.064, 0.137),
        (0.074, 0.064, 0.137, 0.057, 0.057, 0.137), (0.064, 0.057, 0.107, 0.051, 0.051, 0.107),
        (0.064, 0.051, 0.107, 0.051, 0.042, 0.107), (0.057, 0.051, 0.087, 0.051, 0.042, 0.087)]),
    ("Slab-on-grade, unheated (F-factor)", 8, 1.50, [
        (0.730, 0.730, 0.730, 0.730, 0.730, 0.730), (0.730, 0.730, 0.730, 0.730, 0.730, 0.730),
        (0.730, 0.730, 0.730, 0.730, 0.540, 0.730), (0.730, 0.540, 0.730, 0.520, 0.520, 0.730),
        (0.730, 0.540, 0.730, 0.520, 0.510, 0.730), (0.540, 0.520, 0.730, 0.510, 0.434, 0.730),
        (0.520, 0.510, 0.730, 0.434, 0.424, 0.730), (0.520, 0.434, 0.540, 0.424, 0.424, 0.540)]),
    ("Opaque door, swinging", 1, 30.00, [
        (0.700, 0.700, 0.700, 0.610, 0.610, 0.700), (0.700, 0.700, 0.700, 0.370, 0.370, 0.700),
        (0.700, 0.700, 0.700, 0.370, 0.370, 0.700), (0.700, 0.700, 0.700, 0.370, 0.370, 0.700),
        (0.700, 0.500, 0.700, 0.370, 0.370, 0.700), (0.700, 0.500, 0.700, 0.370, 0.370, 0.700),
        (0.500, 0.500, 0.700, 0.370, 0.370, 0.700), (0.500, 0.500, 0.700, 0.370, 0.370, 0.700)]),
    ("Opaque door, nonswinging", 1, 20.00, [
        (1.450, 1.450, 1.450, 1.450, 1.450, 1.450), (1.450, 1.450, 1.450, 1.450, 1.450, 1.450),
        (1.450, 1.450, 1.450, 1.450, 0.310, 1.450), (1.450, 0.500, 1.450, 0.310, 0.310, 1.450),
        (0.500, 0.500, 1.450, 0.310, 0.310, 1.450), (0.500, 0.500, 1.450, 0.310, 0.310, 1.450),
        (0.500, 0.500, 1.450, 0.310, 0.310, 1.450), (0.500, 0.500, 1.450, 0.310, 0.310, 1.450)]),
    ("Floor, steel joist", 2, 3.00, [
        (0.350, 0.350, 0.350, 0.350, 0.350, 0.350), (0.052, 0.052, 0.350, 0.052, 0.052, 0.350),
        (0.052, 0.052, 0.350, 0.052, 0.052, 0.350), (0.038, 0.038, 0.069, 0.038, 0.038, 0.069),
        (0.038, 0.038, 0.069, 0.038, 0.038, 0.069), (0.038, 0.032, 0.069, 0.032, 0.032, 0.069),
        (0.038, 0.032, 0.052, 0.032, 0.032, 0.052), (0.032, 0.032, 0.052, 0.032, 0.032, 0.052)]),
    ("Floor, wood-framed and other", 3, 2.50, [
        (0.282, 0.282, 0.282, 0.282, 0.282, 0.282), (0.051, 0.033, 0.282, 0.051, 0.033, 0.282),
        (0.051, 0.033, 0.282, 0.051, 0.033, 0.282), (0.033, 0.033, 0.066, 0.033, 0.033, 0.066),
        (0.033, 0.033, 0.066, 0.033, 0.033, 0.066), (0.033, 0.033, 0.066, 0.033, 0.027, 0.066),
        (0.033, 0.033, 0.051, 0.027, 0.027, 0.051), (0.033, 0.033, 0.051, 0.027, 0.027, 0.051)]),
    ("Slab-on-grade, heated (F-factor)", 8, 3.00, [
        (1.020, 1.020, 1.020, 1.020, 0.900, 1.020), (1.020, 1.020, 1.020, 0.900, 0.900, 1.020),
        (0.900, 0.900, 1.020, 0.860, 0.860, 1.020), (0.860, 0.860, 0.900, 0.843, 0.688, 0.900),
        (0.860, 0.843, 0.900, 0.688, 0.688, 0.900), (0.843, 0.688, 0.900, 0.688, 0.688, 0.900),
        (0.688, 0.688, 0.860, 0.688, 0.688, 0.860), (0.688, 0.688, 0.843, 0.688, 0.373, 0.843)]),
]

# Fenestration rows: description, emissivity (zone 1 / zones 2-8), cost, visible
# transmittance; per climate zone: U 2010 NR, Res, Semi, U 2019 NR, Res, Semi,
# SHGC 2010 NR, Res, Semi, SHGC 2019 NR, Res, Semi.
WINDOWS = [
    ("Vertical fenestration, fixed", (0.84, 0.20), 45.0, 0.60, [
        (1.20, 1.20, 1.20, 0.50, 0.50, 1.20, 0.25, 0.25, 0.80, 0.23, 0.23, 0.80),
        (0.75, 0.75, 1.20, 0.45, 0.45, 1.20, 0.25, 0.25, 0.80, 0.25, 0.25, 0.80),
        (0.65, 0.65, 1.20, 0.42, 0.42, 0.65, 0.25, 0.25, 0.80, 0.25, 0.25, 0.80),
        (0.55, 0.55, 1.20, 0.36, 0.36, 0.55, 0.40, 0.40, 0.80, 0.36, 0.36, 0.80),
        (0.55, 0.55, 1.20, 0.36, 0.36, 0.55, 0.40, 0.40, 0.80, 0.38, 0.38, 0.80),
        (0.45, 0.45, 0.65, 0.34, 0.34, 0.55, 0.40, 0.40, 0.80, 0.38, 0.38, 0.80),
        (0.45, 0.45, 0.65, 0.29, 0.29, 0.45, 0.45, 0.45, 0.80, 0.40, 0.40, 0.80),
        (0.45, 0.45, 0.65, 0.26, 0.26, 0.45, 0.45, 0.45, 0.80, 0.40, 0.40, 0.80)]),
    ("Vertical fenestration, operable", (0.84, 0.20), 55.0, 0.55, [
        (1.20, 1.20, 1.20, 0.62, 0.62, 1.20, 0.25, 0.25, 0.80, 0.21, 0.21, 0.80),
        (0.75, 0.75, 1.20, 0.60, 0.60, 1.20, 0.25, 0.25, 0.80, 0.23, 0.23, 0.80),
        (0.65, 0.65, 1.20, 0.54, 0.54, 0.65, 0.25, 0.25, 0.80, 0.23, 0.23, 0.80),
        (0.55, 0.55, 1.20, 0.45, 0.45, 0.55, 0.40, 0.40, 0.80, 0.33, 0.33, 0.80),
        (0.55, 0.55, 1.20, 0.45, 0.45, 0.55, 0.40, 0.40, 0.80, 0.33, 0.33, 0.80),
        (0.45, 0.45, 0.65, 0.42, 0.42, 0.55, 0.40, 0.40, 0.80, 0.34, 0.34, 0.80),
        (0.45, 0.45, 0.65, 0.36, 0.36, 0.45, 0.45, 0.45, 0.80, 0.36, 0.36, 0.80),
        (0.45, 0.45, 0.65, 0.32, 0.32, 0.45, 0.45, 0.45, 0.80, 0.36, 0.36, 0.80)]),
    ("Entrance door, glazed", (0.84, 0.20), 70.0, 0.60, [
        (1.20, 1.20, 1.20, 0.83, 0.83, 1.20, 0.25, 0.25, 0.80, 0.23, 0.23, 0.80),
        (1.10, 1.10, 1.20, 0.77, 0.77, 1.20, 0.25, 0.25, 0.80, 0.25, 0.25, 0.80),
        (0.90, 0.90, 1.20, 0.68, 0.68, 1.20, 0.25, 0.25, 0.80, 0.25, 0.25, 0.80),
        (0.80, 0.80, 1.20, 0.63, 0.63, 0.80, 0.40, 0.40, 0.80, 0.36, 0.36, 0.80),
        (0.80, 0.80, 1.20, 0.63, 0.63, 0.80, 0.40, 0.40, 0.80, 0.38, 0.38, 0.80),
        (0.80, 0.80, 0.90, 0.63, 0.63, 0.80, 0.40, 0.40, 0.80, 0.38, 0.38, 0.80),
        (0.80, 0.80, 0.90, 0.63, 0.63, 0.80, 0.45, 0.45, 0.80, 0.40, 0.40, 0.80),
        (0.80, 0.80, 0.90, 0.63, 0.63, 0.80, 0.45, 0.45, 0.80, 0.40, 0.40, 0.80)]),
    ("Skylight, glass with curb", (0.84, 0.20), 60.0, 0.60, [
        (1.98, 1.98, 1.98, 0.75, 0.75, 1.98, 0.36, 0.36, 0.80, 0.35, 0.35, 0.80),
        (1.98, 1.98, 1.98, 0.65, 0.65, 1.98, 0.36, 0.36, 0.80, 0.35, 0.35, 0.80),
        (1.17, 1.17, 1.98, 0.55, 0.55, 1.98, 0.36, 0.36, 0.80, 0.35, 0.35, 0.80),
        (1.17, 1.17, 1.98, 0.50, 0.50, 1.17, 0.49, 0.49, 0.80, 0.40, 0.40, 0.80),
        (1.17, 1.17, 1.98, 0.50, 0.50, 1.17, 0.49, 0.49, 0.80, 0.40, 0.40, 0.80),
        (1.17, 1.17, 1.98, 0.50, 0.50, 1.17, 0.49, 0.49, 0.80, 0.40, 0.40, 0.80),
        (1.17, 1.17, 1.98, 0.50, 0.50, 1.17, 0.64, 0.64, 0.80, 0.64, 0.64, 0.80),
        (0.98, 0.98, 1.30, 0.50, 0.50, 0.98, 0.64, 0.64, 0.80, 0.64, 0.64, 0.80)]),
    ("Skylight, plastic with curb", (0.84, 0.84), 40.0, 0.55, [
        (1.90, 1.90, 1.90, 0.75, 0.75, 1.90, 0.34, 0.34, 0.80, 0.35, 0.35, 0.80),
        (1.90, 1.90, 1.90, 0.65, 0.65, 1.90, 0.39, 0.39, 0.80, 0.35, 0.35, 0.80),
        (1.30, 1.30, 1.90, 0.55, 0.55, 1.90, 0.39, 0.39, 0.80, 0.35, 0.35, 0.80),
        (1.30, 1.30, 1.90, 0.50, 0.50, 1.30, 0.62, 0.62, 0.80, 0.40, 0.40, 0.80),
        (1.10, 1.10, 1.90, 0.50, 0.50, 1.30, 0.62, 0.62, 0.80, 0.40, 0.40, 0.80),
        (1.10, 1.10, 1.90, 0.50, 0.50, 1.30, 0.62, 0.62, 0.80, 0.40, 0.40, 0.80),
        (1.10, 1.10, 1.90, 0.50, 0.50, 1.30, 0.62, 0.62, 0.80, 0.62, 0.62, 0.80),
        (0.81, 0.81, 1.10, 0.50, 0.50, 1.10, 0.62, 0.62, 0.80, 0.62, 0.62, 0.80)]),
    ("Skylight, without curb", (0.84, 0.20), 55.0, 0.60, [
        (1.36, 1.36, 1.36, 0.75, 0.75, 1.36, 0.36, 0.36, 0.80, 0.35, 0.35, 0.80),
        (1.36, 1.36, 1.36, 0.65, 0.65, 1.36, 0.36, 0.36, 0.80, 0.35, 0.35, 0.80),
        (0.69, 0.69, 1.36, 0.55, 0.55, 1.36, 0.36, 0.36, 0.80, 0.35, 0.35, 0.80),
        (0.69, 0.69, 1.36, 0.50, 0.50, 0.69, 0.49, 0.49, 0.80, 0.40, 0.40, 0.80),
        (0.69, 0.69, 1.36, 0.50, 0.50, 0.69, 0.49, 0.49, 0.80, 0.40, 0.40, 0.80),
        (0.69, 0.69, 1.36, 0.50, 0.50, 0.69, 0.49, 0.49, 0.80, 0.40, 0.40, 0.80),
        (0.69, 0.69, 1.36, 0.50, 0.50, 0.69, 0.64, 0.64, 0.80, 0.64, 0.64, 0.80),
        (0.58, 0.58, 0.81, 0.50, 0.50, 0.58, 0.64, 0.64, 0.80, 0.64, 0.64, 0.80)]),
]

# 189.1-2017 columns: U-factors 10 % below the 90.1-2019 value, SHGC 5 % below it
# (never above it); "no requirement" values (semiheated SHGC 0.80) are kept.
def u189(u, digits):
    return round(u * 0.90, digits)


def shgc189(s):
    return s if s >= 0.80 else round(s * 0.95, 2)


def fmt(v, digits):
    return ("%." + str(digits) + "f") % v


def nine(v2010, v2019, v189, digits):
    return ",".join(fmt(v, digits) for v in list(v2010) + list(v2019) + list(v189))


def write_zone(cz):
    # Economiser required (nonzero cooling-capacity threshold) in zones 2 to 8 by
    # all three codes; zone 1 (1A, hot-humid) is exempt.
    flag = 0 if cz == 1 else 1
    lines = ['"Climate zone %d code-default envelope (I-P)",%d,%d,%d,%d' % (cz, cz, flag, flag, flag),
             "Opaque: description, U-factors (Btu/h-ft2-F) 90.1-2010 NR,Res,Semi; 90.1-2019 NR,Res,Semi; 189.1-2017 NR,Res,Semi,",
             "time lag (h), installed cost ($/ft2). Below-grade walls carry the C-factor and slabs the F-factor (Btu/h-ft-F).",
             "Fenestration: line 1 description, U-factors, emissivity, cost; line 2 label, SHGC (same order), VT, VT/SHGC min."]
    assert len(OPAQUE) <= 30
    for desc, lag, cost, zones in OPAQUE:
        v = zones[cz - 1]
        v2010 = [sourced(0, cz, c, desc, v[c]) for c in range(3)]
        v2019 = [sourced(1, cz, c, desc, v[3 + c]) for c in range(3)]
        v189 = [u189(x, 3) for x in v2019]
        lines.append('"%s",%s,%d,%s' % (desc, nine(v2010, v2019, v189, 3), lag, fmt(cost, 2)))
    lines.append('"Fenestration"')
    for desc, emis, cost, vt, zones in WINDOWS:
        v = zones[cz - 1]
        u2010 = [sourced(0, cz, c, desc, v[c]) for c in range(3)]
        u2019 = [sourced(1, cz, c, desc, v[3 + c]) for c in range(3)]
        s2010 = [sourced(0, cz, c, desc, v[6 + c], True) for c in range(3)]
        s2019 = [sourced(1, cz, c, desc, v[9 + c], True) for c in range(3)]
        u189v = [u189(x, 2) for x in u2019]
        s189v = [shgc189(x) for x in s2019]
        e = emis[0] if cz == 1 else emis[1]
        lines.append('"%s",%s,%s,%s' % (desc, nine(u2010, u2019, u189v, 2), fmt(e, 2), fmt(cost, 2)))
        lines.append('"SHGC",%s,%s,1.1' % (nine(s2010, s2019, s189v, 2), fmt(vt, 2)))
    write_text("Bldg-Prop/ENV-Clim-%d.txt" % cz, lines)


if __name__ == "__main__":
    for cz in CZ:
        write_zone(cz)
