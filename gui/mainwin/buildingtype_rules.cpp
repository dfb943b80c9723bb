#include "gui/mainwin/buildingtype_rules.h"

#include "gui/base/apppaths.h"
#include "gui/project/buildingtypes.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/indices.h"
#include "gui/project/loaders.h"
#include "gui/project/textconv.h"

#include <vector>

namespace korvelt {

namespace {

template <typename A>
auto& At(A& a, int i)
{
    return a[static_cast<std::size_t>(i)];
}

std::string& ZoneText(ProjectGlobals& g, int field, int zone)
{
    return g.ZoneTable[static_cast<std::size_t>(field)][static_cast<std::size_t>(zone)];
}

// Right-aligned in n characters; a longer text is kept whole.
std::string Align(const std::string& s, std::size_t n)
{
    return s.size() >= n ? s : std::string(n - s.size(), ' ') + s;
}

std::string S(double x)
{
    return NumberText(static_cast<float>(x));
}

std::string T(double x)
{
    return NumberTextTrimmed(static_cast<float>(x));
}

// The SI form of a field: its I-P value times factor, rounded, with the
// leading blank, right-aligned.
std::string Si(const std::string& ip, double factor, int decimals, std::size_t width)
{
    return Align(S(CheckedRound(TextValue(ip) * factor, decimals)), width);
}

std::filesystem::path TablePath()
{
    return AppPath("\\Codes\\BType2020-Defaults.txt");
}

Outcome FileFailure(const std::filesystem::path& path, int number)
{
    return Outcome::Failure("File " + path.string(), number);
}

}  // namespace

std::array<std::string, 31>& ZoneDefaultFields()
{
    static std::array<std::string, 31> fields;
    return fields;
}

int HeatingTypeOfSystem(int system)
{
    switch (system) {
    case 1: case 3: case 5: case 14: return 2;
    case 6: case 8: case 9: case 13: return 3;
    default: return 1;
    }
}

Outcome ApplyBuildingType(ProjectGlobals& g, int type, std::array<std::string, 14>& boxes, int todayYear)
{
    if (type < 1 || type > kBuildingTypes)
        return Outcome::Failure("No building type " + std::to_string(type) + ".");
    g.BuildingType = type;

    // The type's record: the numbers through the shared reader, the two
    // switches from the same line.
    const std::filesystem::path table = TablePath();
    std::string natVent, daylight;
    try {
        CloseChannel(1);
        OpenChannel(1, table, ChannelMode::Input);
        ChannelGuard guard(1);
        for (int i = 0; i < type + 2; ++i)
            ReadLineOrThrow(1);
        const std::vector<std::string> items = SplitItems(ReadLineOrThrow(1));
        CloseChannel(1);
        guard.release();
        if (items.size() < 25)
            return FileFailure(table, err::InputPastEnd);
        natVent = items[20];
        daylight = items[21];
    } catch (const FileError& e) {
        return FileFailure(table, e.number());
    }
    if (!ReadBuildingTypeRecord(g, type, 1))
        return FileFailure(table, err::InputPastEnd);
    auto value = [&g](int i) { return static_cast<double>(At(g.TypeDefaultValues, i)); };
    const std::string typeName = At(g.BuildingTypeNames, type);
    g.HvacSystemNumber = RoundToInt(value(19));

    // A type without occupants has no area per person to offer.
    if (value(6) <= 0)
        return FileFailure(table, err::InputPastEnd);
    const float area = CheckedRound(1000.0 / value(6), 0);
    g.AreaPerPersonDefault = g.UnitsFlag == Units::SI ? CheckedRound(area * 0.0929, 0) : area;

    // The project boxes: the type, then defaults for the empty ones.
    boxes[ProjectField::BuildingType] = typeName + ".." + S(type);
    const std::string defaults[12] = {"",      "Project Name not entered", "Project Description not entered",
                                      "Location Not selected", "Preliminary", "Scheme 1A", T(todayYear), "0", "0",
                                      "0",     T(value(3)),                T(value(4))};
    for (std::size_t k = 1; k <= 11; ++k)
        if (boxes[k].empty())
            boxes[k] = defaults[k];
    for (std::size_t k = 0; k < 14; ++k)
        g.ProjectRecord[k] = boxes[k];

    // The default zone fields, in I-P units.
    std::array<std::string, 31>& f = ZoneDefaultFields();
    const std::string profile = T(value(2));
    f[4] = T(value(5));
    f[5] = S(area);
    f[7] = T(value(9));
    for (int k : {6, 8, 14, 16, 17, 18, 19})
        f[static_cast<std::size_t>(k)] = profile;
    const double perPerson = CheckedRound(value(11) * value(6) / 1000.0, 3);
    const double outdoor = value(6) < 100 ? CheckedRound(value(10) + perPerson, 3) : perPerson;
    f[9] = "CS" + S(outdoor);
    f[11] = T(value(12));
    f[12] = T(value(16));
    if (g.EnergyCode >= CodeNumber::Ashrae2010 && g.EnergyCode <= CodeNumber::Green189)
        f[13] = T(value(12 + g.EnergyCode));
    f[15] = T(value(17));
    f[20] = T(value(19));
    f[21] = T(HeatingTypeOfSystem(g.HvacSystemNumber));
    f[22] = "4";
    f[23] = "0.5";
    f[24] = "12";
    f[25] = T(value(18));

    // The system's code-minimum record, items where the efficiency tables
    // hold them: 5 fan static pressure (in. w.g.), 7 cooling efficiency,
    // 11 first cost, 12 maintenance cost, 15 heating efficiency.
    const std::filesystem::path efficiency = HvacEfficiencyPath(g.EnergyCode);
    try {
        const int system = g.HvacSystemNumber;
        if (system < 1 || system > 15)
            return FileFailure(efficiency, err::InputPastEnd);
        CloseChannel(1);
        OpenChannel(1, efficiency, ChannelMode::Input);
        ChannelGuard guard(1);
        for (int i = 0; i < system + 2; ++i)
            ReadLineOrThrow(1);
        std::string items[16];
        for (int i = 1; i <= 15; ++i)
            items[i] = ReadItemOrThrow(1);
        CloseChannel(1);
        guard.release();
        f[26] = T(TextValue(items[5]));
        f[27] = T(TextValue(items[7]));
        f[28] = T(TextValue(items[15]));
        f[29] = T(TextValue(items[11]));
        f[30] = T(TextValue(items[12]));
    } catch (const FileError& e) {
        return FileFailure(efficiency, e.number());
    }

    if (g.UnitsFlag == Units::SI) {
        f[4] = Si(f[4], 4.882428, 1, 5);
        f[5] = Si(f[5], 0.09290304, 1, 5);
        f[7] = Si(f[7], 3.7854125, 1, 5);
        // The basis code leads the text: a blank in front of it would hide
        // the code from every reader and writer of the field.
        f[9] = "CS" + T(CheckedRound(outdoor * 5.079656, 3));
        for (int k : {12, 13, 15})
            if (!f[static_cast<std::size_t>(k)].empty())
                f[static_cast<std::size_t>(k)] = Si(f[static_cast<std::size_t>(k)], 1 / 0.09290304, 1, 5);
        f[22] = Si(f[22], 18.28799833, 1, 5);
        f[24] = Si(f[24], 0.3048, 1, 5);
        f[25] = Si(f[25], 10.7639104, 0, 4);
        f[26] = Si(f[26], 248.8, 1, 6);
        f[27] = Si(f[27], 1 / 3.412141, 1, 6);
    }
    if (g.AreaPerPersonDefault == 0) {
        const double fallback = std::max(TextValue(f[5]), 10.0);
        g.AreaPerPersonDefault = static_cast<float>(g.UnitsFlag == Units::SI ? fallback * 0.0929 : fallback);
    }

    // Every zone: fields 1..3 (number, name, area), 5 (people) and 10 are the
    // zone's own; a zone without floor area has no people.
    for (int z = 1; z <= 98; ++z) {
        for (int k = 4; k <= 30; ++k)
            if (k != 5 && k != 10)
                ZoneText(g, k, z) = f[static_cast<std::size_t>(k)];
        At(g.ZoneAreaPerPerson, z) = g.AreaPerPersonDefault;
        if (TextValue(ZoneText(g, 3, z)) == 0)
            ZoneText(g, 5, z) = " ";
    }
    for (int z = 1; z <= 99; ++z) {
        At(g.ZoneNatVent, z) = natVent;
        At(g.ZoneDaylight, z) = daylight;
    }

    const Outcome economics = ApplyEconomicDefaults(g);
    ApplyWindowDefaults(g);
    if (!economics.ok)
        return economics;

    if (g.ProjectEstablished == 1) {
        const int p = At(g.TypeValue2, type);
        for (int t = 1; t <= 7; ++t)
            if (p >= 0 && p <= 12)
                At(g.ProfileNames(t), p) = NumberText(p);  // the form the reader and the profile editor give
    }
    return Outcome::Success();
}

Outcome ApplyEconomicDefaults(ProjectGlobals& g)
{
    const std::filesystem::path path = AppPath("\\Codes\\Economics.txt");
    try {
        CloseChannel(1);
        OpenChannel(1, path, ChannelMode::Input);
        ChannelGuard guard(1);
        ReadLineOrThrow(1);
        for (std::size_t n = 0; n <= 11; ++n)
            g.EconomicsRecord[n] = ReadLineOrThrow(1).substr(0, 8);
        CloseChannel(1);
        guard.release();
    } catch (const FileError& e) {
        return FileFailure(path, e.number());
    }
    if (g.UnitsFlag == Units::SI) {
        std::string& gas = g.EconomicsRecord[EconField::GasCost];
        std::string& water = g.EconomicsRecord[EconField::WaterCost];
        gas = Align(S(CheckedRound(TextValue(gas) / 0.1055054762, 2)), 6);
        // $/1000 gal to $/1000 L.
        water = Align(S(CheckedRound(TextValue(water) / 3.7854125, 2)), 6);
    }
    g.DemandCharge = g.EconomicsRecord[EconField::DemandFlag].substr(0, 2);
    return Outcome::Success();
}

void ApplyWindowDefaults(ProjectGlobals& g)
{
    const float percent[5] = {40, 20, 40, 15, g.EnergyCode == CodeNumber::Ashrae2010 ? 5.0f : 3.0f};
    for (int i = 0; i <= 4; ++i)
        At(g.SizerWindowPercent, i) = percent[i];
    const bool south = g.StationLatitude < 0;
    const float ground[4] = {south ? 0.5f : 0.0f, 0.5f, south ? 0.0f : 0.5f, 0.5f};
    const float upper[4] = {south ? 0.25f : 0.0f, 0.25f, south ? 0.0f : 0.25f, 0.25f};
    for (int i = 0; i <= 3; ++i) {
        At(g.SizerPfGround, i) = ground[i];
        At(g.SizerPfUpper, i) = upper[i];
    }
    // They are also the sizer's starting values, which its Cancel restores.
    g.SizerWindowInput = g.SizerWindowPercent;
    g.SizerPfGroundSaved = g.SizerPfGround;
    g.SizerPfUpperSaved = g.SizerPfUpper;
    if (g.BuildingType == 26)
        At(g.TypeValueLine2, 26) = TypeSplits().type26[3];
    else if (g.BuildingType == 34)
        At(g.TypeValueLine2, 34) = TypeSplits().type34[1];
}

}  // namespace korvelt
