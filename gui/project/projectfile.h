#pragma once
// The project file: one header line and a body of labelled lines, section
// keywords and end markers. Saved projects, sample projects and the engine
// input share the layout.
#include <array>
#include <string>
#include <string_view>

namespace korvelt {

struct ProjectGlobals;

inline constexpr std::array<const char*, 12> kProjectLabels = {
    "Bld. Type ", "Proj.Name ", "Proj.Desc ", "Location  ", "Dsgn. Stg ", "Schm. Num ",
    "Con. Year ", "Orient.   ", "FloorArea ", "Con. Cost ", "Occ. Days ", "An Hldays "};

inline constexpr std::array<const char*, 11> kEconomicsLabels = {
    "Econ.Life ", "Mech.Life ", "SolarLife ", "Disc.Rate ", "Cost Esc. ", "Elec.Cost ",
    "Elec.Esc. ", "Gas  Cost ", "Gas  Esc. ", "WaterCost ", "WaterEsc. "};

inline constexpr std::array<const char*, 7> kWallLabels = {
    "ID. #     ", "Descript. ", "U-Factor  ", "Solar Abs ", "Time Lag  ", "Dec. Fact ", "Ins. Cost "};
inline constexpr std::array<const char*, 7> kWindowLabels = {
    "ID. #     ", "Descript. ", "U-Factor  ", "S.H.G.C.  ", "Emissiv.  ", "DL. Trans ", "Ins. Cost "};

// Zone field labels by field number 1..21 (10 is never written), I-P.
inline constexpr std::array<const char*, 22> kZoneLabelsIP = {
    "", "Zone No.  ", "Zone Name ", "Flr. Area ", "Int. Mass ", "No.People ", "Occ. Prof ",
    "HW/person ", "HW.  Prof ", "OA CFM    ", "", "Lite Type ", "Cost/sqft ", "Watt/sqft ",
    "Lite Prof ", "Receptacle", "Recep.Prof", "Fan Prof  ", "Clg. Stat ", "Htg. Stat ",
    "HVAC Type ", "Htg. Type "};

// The twelve fixed zone lines (line 2 is the I-P label).
inline constexpr std::array<const char*, 12> kFixedZoneLabels = {
    "Nat. Vent ", "CFM/sqft. ", "Inf. Rate ", "Daylight  ", "DL Depth  ", "Target FC ",
    "Econ.Cycle", "Stat.Pres ", "Cool SEER ", "Heat COP  ", "1st Cost  ", "Maint Cost"};

inline constexpr std::array<const char*, 14> kSurfaceLabels = {
    "Wall ID.  ", "Wall Area ", "WallOrien ", "Surf Exp. ", "Ext. Shd. ", "Window ID ",
    "Win. Area ", "Rf/Wl Slp ", "S/W/B     ", "Ven. Blnd ", "DiffTrans ", "Sill High ",
    "Window Ht ", "Grnd Refl "};

inline constexpr const char* kRepeatSeed = ".83766422";

// The header line without its line end: "KORVELT   ", the seed in columns
// 11-20, the weeks as a number item in 21-23, a blank, "IP" or "SI" (any
// units flag other than 1 is SI).
std::string ProjectHeaderLine(std::string_view seed, int weeksPerMonth, int unitsFlag);

// The seed as it fits columns 11-20: a longer text (a fraction in exponent
// form, say) is written as a plain decimal fraction of at most ten columns.
std::string SeedField(std::string_view seed);

// The profile heading: "PROFILES", the given blanks, then the 24 hour
// labels over the hour fields.
std::string ProfilesHeading(int blanks);

// The program's random-number source for weather-sequence seeds.
float NextRandomFraction();
float LastRandomFraction();
// Starts the source over from a given seed, so that a session can be
// repeated exactly (the random walk's replays); the program seeds it from
// the system's random device.
void SeedRandomFractions(unsigned seed);

// Re-reads the seed and weeks per month from the first line of the current
// project file (ProjectFilePath); defaults when it cannot be read.
void ReadProjectHeader(ProjectGlobals& g);

}  // namespace korvelt
