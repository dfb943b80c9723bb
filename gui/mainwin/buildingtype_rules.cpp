#include "gui/mainwin/buildingtype_rules.h"
#include "gui/mainwin/projectinfo_rules.h"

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
