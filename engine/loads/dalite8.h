// Daylight that one window delivers to a zone's work plane, averaged over the
// zone's daylit depth, from the light-shelf distribution table.
#pragma once

#include <array>

namespace tavo {

// The distribution table: 19 rows (1 plain window, 2-4 overhangs, 5-19 light
// shelves), each with two keys and percentages by depth step (1..6) and sky
// case (1 clear direct, 2 clear sky and ground, 3 overcast). Index 0 unused.
struct DaylightTable {
    std::array<float, 20> k1{};
    std::array<float, 20> k2{};
    std::array<std::array<std::array<float, 4>, 7>, 20> t{};  // [row][step][case]
};

struct DaylightWindow {
    float ib = 0;      // unshaded direct irradiance on the window, Btu/h sq.ft.
    float gh = 0;      // global horizontal
    float dh = 0;      // diffuse horizontal
    float rho = 0;     // daylight ground reflectance
    float cc = 0;      // cloud cover 0..1
    float fd = 1;      // diffuse shade factor
    float y = 0;       // sky factor
    float depth = 0;   // daylit depth, ft
    float len = 0;     // surface length, ft
    float ov2 = 0;     // overhang value, kept also for a light shelf
    float tau = 1;     // diffuse transmittance of the window's shade
    float top = 0;     // window head height, ft
    float sill = 0;    // sill height, ft
    float area = 0;    // window area, sq.ft.
    float target = 0;  // target illuminance, fc
    float tauv = 0;    // daylight transmittance of the glass
    float ov = 0;      // overhang key (0 for a light shelf)
    float shelf = 0;   // light-shelf key
    float refl = 0;    // light-shelf reflector value
    float taus = 0;    // light-shelf glass daylight transmittance
    char kind = ' ';   // 'H' or 'O' overhang, 'L' light shelf, else plain
};

// Illuminance in footcandles.
float DALITE8(const DaylightWindow& w, const DaylightTable& table);

} // namespace tavo
