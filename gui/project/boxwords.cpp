/*
 * Turns a zone field number or a surface column number into the words naming its number box. Each
 * lookup indexes a fixed table directly by the number. Any number outside the table, like any
 * unnamed entry, gives an empty string and never a null pointer.
 */
#include "gui/project/boxwords.h"

namespace korvelt {

const char* ZoneFieldWords(int field)
{
    static const char* const fields[31] = {
        "", "", "", "floor area", "internal floor mass", "number of people", "occupancy profile number",
        "hot water per person", "hot water profile number", "", "", "lamp type", "lighting cost",
        "lighting power density", "lighting profile number", "plug loads", "plug load profile number",
        "fan profile number", "summer thermostat profile number", "winter thermostat profile number",
        "HVAC system type", "heating type", "natural ventilation rate", "infiltration rate", "daylighting depth",
        "target footcandles", "static pressure", "cooling efficiency", "heating efficiency", "first cost",
        "maintenance cost"};
    // The range check keeps reads inside the 31 entries: field 28 gives "heating efficiency",
    // while field 31 or -1 gives "".
    return field >= 0 && field <= 30 ? fields[field] : "";
}

const char* SurfaceColumnWords(int column)
{
    static const char* const columns[15] = {
        "", "", "area", "orientation", "", "", "window ID", "window area", "slope", "", "blinds",
        "diffuse transmittance", "sill height", "window top height", "ground reflectance"};
    // Same guard over 15 entries: column 12 gives "sill height", column 15 gives "".
    return column >= 0 && column <= 14 ? columns[column] : "";
}

}  // namespace korvelt
