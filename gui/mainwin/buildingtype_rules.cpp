#include "gui/mainwin/buildingtype_rules.h"
#include "gui/mainwin/projectinfo_rules.h"

#include "gui/base/apppaths.h"
#include "gui/project/buildingtypes.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/indices.h"
#include "gui/project/loaders.h"
#include "gui/project/textconv.h"
#include "gui/zones/zonedraft.h"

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

Outcome ApplyBuildingType(ProjectGlobals& g, int type, std::array<std::string, 14>& boxes, int todayYear)
{
    if (type < 1 || type > kBuildingTypes)
        return Outcome::Failure("No building type " + std::to_string(type) + ".");
    g.BuildingType = type;

    // The type's record: the numbers through the shared reader, the two
    // switches from the same line.
    TypeZoneDefaults d;
    d.fields = ZoneDefaultFields();
    const Outcome record = ReadTypeRecordAndSwitches(g, type, d);
    if (!record.ok)
        return record;
    auto value = [&g](int i) { return static_cast<double>(At(g.TypeDefaultValues, i)); };
    const std::string typeName = At(g.BuildingTypeNames, type);
    g.HvacSystemNumber = RoundToInt(value(19));
    g.AreaPerPersonDefault = d.areaPerPerson;

    // The project boxes: the type, then defaults for the empty ones.
    boxes[ProjectField::BuildingType] = typeName + ".." + TypeNumber(type);
    const std::string defaults[12] = {"",
                                      "Project Name not entered",
                                      "Project Description not entered",
                                      "Location Not selected",
                                      "Preliminary",
                                      "Scheme 1A",
                                      TypeNumberTrimmed(todayYear),
                                      "0",
                                      "0",
                                      "0",
                                      TypeNumberTrimmed(value(3)),
                                      TypeNumberTrimmed(value(4))};
    for (std::size_t k = 1; k <= 11; ++k)
        if (boxes[k].empty())
            boxes[k] = defaults[k];
    NoteTypedFloorArea(boxes[ProjectField::FloorArea], g);
    for (std::size_t k = 0; k < 14; ++k)
        g.ProjectRecord[k] = boxes[k];

    const Outcome fields = TypeZoneFields(g, d);
    ZoneDefaultFields() = d.fields;
    if (!fields.ok)
        return fields;
    g.AreaPerPersonDefault = d.areaPerPerson;
    const std::array<std::string, 31>& f = d.fields;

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
        At(g.ZoneNatVent, z) = d.natVent;
        At(g.ZoneDaylight, z) = d.daylight;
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

namespace {

// A zone field or switch, of a project or of a const project.
template <typename G>
auto& HeldText(G& g, int field, int zone)
{
    const auto z = static_cast<std::size_t>(zone);
    if (field == kHeldNatVent)
        return g.ZoneNatVent[z];
    if (field == kHeldDaylight)
        return g.ZoneDaylight[z];
    return g.ZoneTable[static_cast<std::size_t>(field)][z];
}

// Whether the held value `was` is the type's `given`. In SI the type's
// defaults are converted and rounded to their own digits, and a project
// saved in the other units and opened again holds them to other digits
// (26.91 for 26.9, .43 for .432): the same value to the fewer digits.
bool SameHeldValue(int field, const std::string& was, const std::string& given, bool si)
{
    if (field == kHeldNatVent || field == kHeldDaylight)
        return TrimBlanks(was) == TrimBlanks(given);
    if (SameFieldValue(field, was, given))
        return true;
    std::string x = TrimBlanks(was), y = TrimBlanks(given);
    if (field == 9) {
        if (x.size() < 2 || y.size() < 2 || x.compare(0, 2, y, 0, 2) != 0)
            return false;
        x = TrimBlanks(x.substr(2));
        y = TrimBlanks(y.substr(2));
    }
    // A whole number is no rounding of a fraction: "4" typed is not 3.8.
    const int d = std::min(TextDecimals(x), TextDecimals(y));
    double u = 0, v = 0;
    if (!si || d < 1 || !IsNumericText(x, &u) || !IsNumericText(y, &v))
        return false;
    return CheckedRound(u, d) == CheckedRound(v, d);
}

}  // namespace

std::vector<HeldZoneValue> HeldZoneValues(const ProjectGlobals& held, const ProjectGlobals& picked,
                                          const TypeZoneDefaults& present)
{
    std::vector<HeldZoneValue> out;
    for (int z = 1; z <= std::min(held.ZoneCount, kMaxZones); ++z) {
        if (TrimBlanks(At(held.ZoneFileIds, z)).empty())
            continue;
        for (int k = 4; k <= kHeldDaylight; ++k) {
            if (k == 5 || k == 10)
                continue;
            const std::string& given = k == kHeldNatVent   ? present.natVent
                                       : k == kHeldDaylight ? present.daylight
                                                            : At(present.fields, k);
            const std::string& was = HeldText(held, k, z);
            const std::string& now = HeldText(picked, k, z);
            // Nothing to judge the value by, nothing held, or nothing lost.
            const bool si = held.UnitsFlag == Units::SI;
            if (TrimBlanks(given).empty() || TrimBlanks(was).empty() || SameHeldValue(k, was, given, si) ||
                SameHeldValue(k, was, now, false))
                continue;
            out.push_back({z, k, was, now});
        }
    }
    return out;
}

void KeepHeldZoneValues(ProjectGlobals& picked, const std::vector<HeldZoneValue>& values)
{
    for (const HeldZoneValue& v : values)
        HeldText(picked, v.field, v.zone) = v.held;
}

std::string HeldZoneValuesQuestion(const ProjectGlobals& g, const std::vector<HeldZoneValue>& values)
{
    std::string text = "These zone values are not the defaults of the present building type (they were typed in "
                       "the zone window, or read so from the project file). The new building type gives:\r\n";
    int zone = 0;
    for (const HeldZoneValue& v : values) {
        if (v.zone != zone) {
            zone = v.zone;
            text += "\r\nZone " + TrimBlanks(At(g.ZoneFileIds, zone)) + " \"" + TrimBlanks(HeldText(g, 2, zone)) + "\":";
        } else {
            text += ",";
        }
        const std::string words = v.field == kHeldNatVent    ? "natural ventilation"
                                  : v.field == kHeldDaylight ? "daylighting"
                                  : v.field == 9             ? "outdoor air"
                                                             : ZoneFieldWords(v.field);
        text += " " + words + " " + TrimBlanks(v.held) + " -> " + TrimBlanks(v.picked);
    }
    text += "\r\n\r\nYes: these values take the new building type's defaults too.\r\nNo: they stay as they are; "
            "every other zone value takes the new building type's defaults.\r\nCancel: the building type is not "
            "changed.";
    return text;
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
        gas = TypeAligned(TypeNumber(CheckedRound(TextValue(gas) / 0.1055054762, 2)), 6);
        // $/1000 gal to $/1000 L.
        water = TypeAligned(TypeNumber(CheckedRound(TextValue(water) / 3.7854125, 2)), 6);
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
