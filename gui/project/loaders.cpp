/*
 * Loads defaults from the program's text files into the project tables. LoadHvacDefaults fills the
 * zone editor's HVAC boxes from one efficiency record. LoadEnvelopeDefaults fills the wall and
 * window libraries for the climate zone, energy code and building type. LoadSchedules fills the
 * schedule library and any empty project profile hours, and GetEuiBenchmarks compares the project
 * EUI with its type's benchmark. Each file is read through channel 1 or 2, closed first and then
 * reopened, with a ChannelGuard held until the read completes.
 */
#include "gui/project/loaders.h"

#include "gui/base/apppaths.h"
#include "gui/base/dialogs.h"
#include "gui/base/textbytes.h"
#include "gui/project/channels.h"
#include "gui/project/projaccess.h"
#include "gui/project/textconv.h"

namespace korvelt {

namespace {

// Right-aligns s by left-padding it with spaces, so "0.5" at width 6 becomes "   0.5". A text
// already at least width long is returned unchanged.
std::string Padded(std::string s, std::size_t width)
{
    return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// The six texts of one library row, in the order the copy into the wall or window tables takes
// them.
struct LibraryRow {
    std::string text[6];
};

// Staging tables of the envelope loader, rows 0..50.
struct Staging {
    std::array<LibraryRow, 51> walls;
    std::array<LibraryRow, 51> windows;
};

// Shared across calls; LoadEnvelopeDefaults resets it before each load.
Staging& EnvelopeStaging()
{
    static Staging staging;
    return staging;
}

// Rows of u are energy codes 1..3 and columns are categories 1..3. Any value out of range gives 0,
// so EnergyCode 0 yields a U-factor of 0.
double Cell(const double u[3][3], int code, int category)
{
    if (code < 1 || code > 3 || category < 1 || category > 3) {
        return 0;
    }
    return u[code - 1][category - 1];
}

// Converts Btu/h·ft²·°F to W/m²·K in SI, so 0.5 becomes 2.839.
std::string UFactorText(double u, int unitsFlag)
{
    const float v = unitsFlag == 2 ? CheckedRound(u * 5.6782628, 3) : static_cast<float>(u);
    return Padded(NumberText(v), 6);
}

// Converts a cost per ft² to a cost per m² in SI, so 10 becomes 107.64.
std::string CostText(double cost, int unitsFlag)
{
    const float v = unitsFlag == 2 ? CheckedRound(cost / 0.09290304, 2) : static_cast<float>(cost);
    return Padded(NumberText(v), 6);
}

// Reads three numbers per energy code, filling u[code][category] row by row from channel 2.
void ReadNine(double u[3][3])
{
    for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < 3; ++k) {
            u[c][k] = ReadNumberOrThrow(2);
        }
    }
}

}  // namespace

std::filesystem::path HvacEfficiencyPath(int energyCode)
{
    // Energy code 3 takes the green-building file; every other code, including 0, takes the 90.1
    // file.
    return AppPath(energyCode == 3 ? "\\codes\\HVAC-Eff-gb.txt" : "\\codes\\HVAC-Eff-90.txt");
}

std::filesystem::path EnvelopeDefaultsPath(const ProjectGlobals& g)
{
    // Only the last digit of the rounded climate zone names the file, so a zone of "4" gives
    // ENV-Clim-4.txt.
    const std::string n = NumberText(RoundToInt(TextValue(g.ClimateZone)));
    return AppPath("\\Bldg-Prop\\ENV-Clim-" + n.substr(n.size() - 1) + ".txt");
}

std::filesystem::path ScheduleLibraryPath()
{
    return AppPath("\\profiles\\Schedules-Tavo2020.txt");
}

int& WaterCooledNoticeCount()
{
    // Lets the notice show only once per process.
    static int count = 0;
    return count;
}

void ShowWaterCooledNotice(const ProjectGlobals& g, int system)
{
    // The notice is shown only for system numbers below 3, 5 or 7, and only when it has not yet
    // been shown.
    if (WaterCooledNoticeCount() != 0 || !(system < 3 || system == 5 || system == 7)) {
        return;
    }
    const std::string label = g.UnitsFlag == 1 ? "SEER" : "SCOP";
    const std::string text =
        "Be aware that the Seasonal efficiency value (" + label +
        ") represents the water chiller rating alone in systems with "
        "water cooled condensers and cooling towers (i.e., systems 1, 2, 5, and 7.) Energy for pumps "
        "and cooling tower fans are handled separately within the program. For this sort of system, "
        "the ASHRAE Standards mandate limits for the chiller only and not the whole cooling system, "
        "which it does in the other packaged and DX systems.";
    Dialogs().messageBox(FromCp1252(text), msg::OkOnly,
                         FromCp1252("Notice for water cooled condensers systems with cooling towers."));
    ++WaterCooledNoticeCount();
}

void LoadHvacDefaults(ProjectGlobals& g, int& system, int zone, int& notice, ZoneEditorBoxes& boxes)
{
    g.HvacSystemNumber = system;
    if (notice == 1) {
        ShowWaterCooledNotice(g, system);
    }
    // Fields 20 and 26..30 are snapshotted before the load, so the changes can be detected
    // afterwards.
    const int fields[6] = {20, 26, 27, 28, 29, 30};
    for (int k : fields) {
        At(g.ZoneFieldTexts, k) = boxes.boxText(k);
    }
    // Only the fifteen system types have a record; anything else would read
    // the wrong line.
    if (system < 1 || system > 15) {
        return;
    }

    CloseChannel(1);
    OpenChannel(1, HvacEfficiencyPath(g.EnergyCode), ChannelMode::Input);
    // Skips system + 2 lines, that is, two heading lines and the records before this one; system 1
    // reads the third line.
    for (int i = 0; i < system + 2; ++i) {
        ReadLineOrThrow(1);
    }
    std::string items[16];
    for (int i = 1; i <= 15; ++i) {
        items[i] = ReadItemOrThrow(1);
    }
    auto form = [](const std::string& item) { return NumberText(static_cast<float>(TextValue(item))); };
    // Items 5 and 7 hold the I-P efficiencies, while items 6 and 8 hold the SI ones.
    if (g.UnitsFlag == 1) {
        boxes.setBoxText(26, form(items[5]));
        boxes.setBoxText(27, form(items[7]));
    } else if (g.UnitsFlag == 2) {
        boxes.setBoxText(26, form(items[6]));
        boxes.setBoxText(27, form(items[8]));
    }
    boxes.setBoxText(28, form(items[15]));
    boxes.setBoxText(29, form(items[11]));
    boxes.setBoxText(30, form(items[12]));
    CloseChannel(1);

    // When box 21 holds 1 and the system is not 14 or 15, the first cost gains 200. Maintenance is
    // then the new first cost times 0.037 below system 4, 0.04 at 4, and 0.045 above. For example,
    // 1000 becomes 1200 and, for system 2, 44.4.
    if (TextValue(boxes.boxText(21)) == 1 && system != 14 && system != 15) {
        const float firstCost = static_cast<float>(TextValue(boxes.boxText(29)) + 200);
        boxes.setBoxText(29, NumberTextTrimmed(firstCost));
        const double factor = system < 4 ? 0.037 : (system == 4 ? 0.04 : 0.045);
        boxes.setBoxText(30, Padded(NumberText(CheckedRound(TextValue(boxes.boxText(29)) * factor, 2)), 5));
    }
    boxes.setBoxText(20, NumberText(system));
    g.ZoneFieldInFocus = 20;
    // Only boxes whose text differs from the snapshot are flagged in ZoneFieldChanged for this
    // zone.
    for (int k : fields) {
        const std::string now = boxes.boxText(k);
        if (At(g.ZoneFieldTexts, k) != now) {
            At(g.ZoneFieldChanged, k, zone) = 1;
            At(g.ZoneFieldTexts, k) = now;
        }
    }
}

std::string TableZoneBoxes::boxText(int k) const
{
    // Reads and writes the table field of the current zone, so the loader can run without an open
    // editor.
    return ZoneField(g_, k, g_.CurrentZone);
}

void TableZoneBoxes::setBoxText(int k, const std::string& text)
{
    ZoneField(g_, k, g_.CurrentZone) = text;
}

void LoadEnvelopeDefaults(ProjectGlobals& g)
{
    const int code = g.EnergyCode;
    // Building types 24 and 33 use category column 2, type 39 uses column 3, and every other type
    // uses column 1.
    const int category = (g.BuildingType == 24 || g.BuildingType == 33) ? 2 : (g.BuildingType == 39 ? 3 : 1);
    const int zoneNumber = RoundToInt(TextValue(g.ClimateZone));
    // Climate zones 4 and up get a roof absorptance of 0.7 and the rest 0.45. Only rows 1..3 get
    // this value, while every other wall row gets 0.75.
    const std::string roofAbsorptance = zoneNumber >= 4 ? "0.7" : "0.45";
    const std::filesystem::path path = EnvelopeDefaultsPath(g);

    // Rows of an earlier load (another climate zone) must not survive.
    Staging& staging = EnvelopeStaging();
    staging = Staging{};

    CloseChannel(2);
    OpenChannel(2, path, ChannelMode::Input);
    ChannelGuard guard(2);
    // The header has two items, then one economiser flag per energy code. A flag of 1 for the
    // project's code gives "Yes", and it is applied to zones 1..99.
    ReadItemOrThrow(2);
    ReadItemOrThrow(2);
    double flags[3];
    for (double& f : flags) {
        f = ReadNumberOrThrow(2);
    }
    g.EnvelopeEconomizer = (code >= 1 && code <= 3 && flags[code - 1] == 1) ? "Yes" : "No";
    for (int z = 1; z <= 99; ++z) {
        At(g.ZoneEconomizer, z) = g.EnvelopeEconomizer;
    }
    for (int i = 0; i < 3; ++i) {
        ReadLineOrThrow(2);
    }

    double u[3][3];
    // Reads up to 30 wall rows, stopping at the item "Fenestration". Wall ids are written straight
    // into g, while the other texts are staged.
    for (int r = 1; r <= 30; ++r) {
        const std::string description = ReadItemOrThrow(2);
        if (description == "Fenestration") {
            break;
        }
        ReadNine(u);
        const double lag = ReadNumberOrThrow(2);
        const double cost = ReadNumberOrThrow(2);
        At(g.WallIds, r) = NumberText(r);
        LibraryRow& row = At(staging.walls, r);
        row.text[0] = description;
        row.text[1] = UFactorText(Cell(u, code, category), g.UnitsFlag);
        row.text[2] = r < 4 ? roofAbsorptance : "0.75";
        row.text[3] = NumberText(static_cast<float>(lag));
        row.text[4] = "0";
        row.text[5] = CostText(cost, g.UnitsFlag);
    }

    CloseChannel(2);
    // Reopens the file to find the Fenestration line from the start. The comparison starts at the
    // second character of the line and scans at most 30 lines.
    OpenChannel(2, path, ChannelMode::Input);
    std::string line;
    for (int i = 0; i < 30; ++i) {
        line = ReadLineOrThrow(2);
        if (line.size() >= 13 && line.compare(1, 12, "Fenestration") == 0) {
            break;
        }
    }
    // Reads up to 20 window rows or until end of file. Each row has a description, nine U-factors,
    // emissivity, cost, one skipped item, nine SHGCs, a visible transmittance and one skipped
    // number.
    for (int r = 1; r <= 20 && !AtEndOfFile(2); ++r) {
        const std::string description = ReadItemOrThrow(2);
        ReadNine(u);
        const double emissivity = ReadNumberOrThrow(2);
        const double cost = ReadNumberOrThrow(2);
        At(g.WindowIds, r) = NumberText(r);
        LibraryRow& row = At(staging.windows, r);
        row.text[0] = description;
        row.text[1] = UFactorText(Cell(u, code, category), g.UnitsFlag);
        row.text[3] = NumberText(static_cast<float>(emissivity));
        row.text[5] = CostText(cost, g.UnitsFlag);
        ReadItemOrThrow(2);
        double s[3][3];
        ReadNine(s);
        const double visible = ReadNumberOrThrow(2);
        ReadNumberOrThrow(2);
        row.text[2] = NumberText(static_cast<float>(Cell(s, code, category)));
        const double shgc = TextValue(row.text[2]);
        // Daylight transmittance is min(0.9, max(visible, 1.25 × SHGC)), so an SHGC of 0.4 with a
        // visible value of 0.45 gives 0.5.
        row.text[4] = NumberText(static_cast<float>(std::min(0.9, std::max(visible, 1.25 * shgc))));
    }
    CloseChannel(2);
    guard.release();

    // Staged texts reach the libraries only after every read has finished, and only for rows
    // 1..20.
    for (int r = 1; r <= 20; ++r) {
        const LibraryRow& w = At(staging.walls, r);
        At(g.WallDescriptions, r) = w.text[0];
        At(g.WallUFactors, r) = w.text[1];
        At(g.WallSolarAbs, r) = w.text[2];
        At(g.WallTimeLags, r) = w.text[3];
        At(g.WallDecrements, r) = w.text[4];
        At(g.WallCosts, r) = w.text[5];
        const LibraryRow& v = At(staging.windows, r);
        At(g.WindowDescriptions, r) = v.text[0];
        At(g.WindowUFactors, r) = v.text[1];
        At(g.WindowShgcs, r) = v.text[2];
        At(g.WindowEmissivities, r) = v.text[3];
        At(g.WindowDaylightTrans, r) = v.text[4];
        At(g.WindowCosts, r) = v.text[5];
    }
}

void LoadSchedules(ProjectGlobals& g)
{
    CloseChannel(1);
    OpenChannel(1, ScheduleLibraryPath(), ChannelMode::Input);
    ChannelGuard guard(1);
    // The library holds 12 schedules, each with 7 profile types, 3 day types and 24 hourly values.
    for (int n = 1; n <= 12; ++n) {
        ReadNumberOrThrow(1);
        At(g.ScheduleTypeNames, n) = ReadItemOrThrow(1);
        ReadLineOrThrow(1);
        for (int t = 1; t <= 7; ++t) {
            At(g.ProfileTypeNames, t) = ReadLineOrThrow(1);
            for (int d = 1; d <= 3; ++d) {
                ReadItemOrThrow(1);
                std::string hours;
                for (int h = 1; h <= 24; ++h) {
                    double v = ReadNumberOrThrow(1);
                    // Thermostat types 6 and 7 are converted from °F to °C in SI, so 75 becomes
                    // 24. Each hour is padded to 4 characters.
                    if (t >= 6 && g.UnitsFlag == 2) {
                        v = CheckedRound((v - 32) / 1.8, 0);
                    }
                    hours += Padded(NumberText(RoundToInt(v)), 4);
                }
                LibraryHours(g, t, d, n) = hours;
                // Library hours are always replaced, while project hours are set only where they
                // are empty, so a project's own profiles are kept.
                if (ProfileHours(g, t, d, n).empty()) {
                    ProfileHours(g, t, d, n) = hours;
                }
            }
        }
        ReadLineOrThrow(1);
    }
    CloseChannel(1);
    guard.release();
}

void GetEuiBenchmarks(ProjectGlobals& g)
{
    // In SI the benchmark is scaled by 11.36.
    const double factor = g.UnitsFlag == 2 ? 11.36 : 1;
    double benchmark = CheckedRound(At(g.TypeEui1, std::clamp(g.BuildingType, 0, 50)) * factor, 0);
    // These five building types use fixed benchmarks instead of TypeEui1. For example, type 16 in
    // SI gives round(44 × 11.36) = 500.
    const int fixed[][2] = {{3, 87}, {16, 44}, {33, 80}, {34, 94}, {35, 131}};
    for (const auto& f : fixed) {
        if (g.BuildingType == f[0]) {
            benchmark = CheckedRound(f[1] * factor, 0);
        }
    }
    g.EuiWithinBenchmark = g.ProjectEui <= benchmark ? 1 : 0;
}

}  // namespace korvelt
