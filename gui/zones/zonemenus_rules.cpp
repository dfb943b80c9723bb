/*
 * Works out what the zone window's HVAC, heating, lighting and profile tools write into its boxes,
 * from the project tables and one code file, with no window involved. The lighting density
 * combines building-type and lamp tables. Heating is two steps: ReadHeatingEfficiency reads the
 * type's efficiency text from the fuel table over channel 1, then ChooseHeating applies it and
 * adjusts the costs. The profile lines come from either the library or the project, depending on
 * whether that profile type was edited.
 */
#include "gui/zones/zonemenus_rules.h"

#include "gui/base/apppaths.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/projaccess.h"
#include "gui/project/textconv.h"

namespace korvelt {

const char* const kNoDensityTitle = "Lighting Type";
const char* const kNoDensityText =
    "The lighting power density could not be computed for this lamp type: the building type has no code "
    "value for the energy code, or a lamp has no efficacy. The LPD box keeps its value; please check it.";

std::string LampTypeText(int lamp)
{
    return " " + NumberText(lamp);
}

std::optional<float> LightingPowerDensity(const ProjectGlobals& g, int lamp)
{
    const int type = g.BuildingType;
    const int code = g.EnergyCode;
    // Building type and energy code each pick a cell of TypeValues13to15, so either being out of
    // range leaves nothing to scale.
    if (type < 1 || !IndexFits(g.TypeValues13to15, type) || code < 1 || code > 3) {
        return std::nullopt;
    }
    const float codeDensity = At(g.TypeValues13to15, type, code);
    const int referenceRow = RoundToInt(At(g.TypeValue12, type));
    // An unknown lamp becomes row -1, which the IndexFits check below rejects.
    const int lampRow = IndexFits(g.LampNumbers, lamp) ? At(g.LampNumbers, lamp) : -1;
    if (!IndexFits(g.LampValues, referenceRow) || !IndexFits(g.LampValues, lampRow)) {
        return std::nullopt;
    }
    const float referenceValue = g.LampValues[static_cast<std::size_t>(referenceRow)];
    const float lampValue = g.LampValues[static_cast<std::size_t>(lampRow)];
    if (codeDensity <= 0 || referenceValue <= 0 || lampValue <= 0) {
        return std::nullopt;
    }
    // Example: code density 10, reference efficacy 90, lamp efficacy 45 gives 10 * 90 / 45 = 20.
    return codeDensity * referenceValue / lampValue;
}

std::string LightingPowerDensityText(float lpd)
{
    return NumberText(CheckedRound(lpd, 2));
}

std::filesystem::path HeatingFuelTablePath()
{
    return AppPath("\\codes\\HTfuel.txt");
}

std::string ReadHeatingEfficiency(int type)
{
    const std::filesystem::path path = HeatingFuelTablePath();
    // Channel 1 is closed first, so a channel left open elsewhere does not stop the open; the
    // guard closes it if a read throws.
    CloseChannel(1);
    OpenChannel(1, path, ChannelMode::Input);
    ChannelGuard guard(1);
    // The two heading lines come before heating type 1.
    ReadLineOrThrow(1);
    ReadLineOrThrow(1);
    std::string line;
    for (int r = 1; r <= type; ++r) {
        line = ReadLineOrThrow(1);
    }
    CloseChannel(1);
    guard.release();
    // Column 16 is index 15; a line of 15 characters or fewer gives an empty text.
    return line.size() > 15 ? line.substr(15, 4) : std::string();
}

std::string MaintenanceCostText(double firstCost, double system)
{
    const double factor = system < 4 ? 0.037 : (system == 4 ? 0.04 : 0.045);
    std::string s = NumberText(CheckedRound(firstCost * factor, 2));
    // A two-character text gets three leading blanks.
    if (s.size() < 5) {
        s.insert(0, 5 - s.size(), ' ');
    }
    return s;
}

HeatingBoxes ChooseHeating(const HeatingBoxes& before, int type, const std::string& efficiency)
{
    HeatingBoxes after = before;
    after.efficiency = efficiency;
    const double s = TextValue(before.system);
    const double h = TextValue(before.heating);
    if (s != 8 && s != 9) {
        const double first = TextValue(before.firstCost);
        // Example: heating 2 changed to gas (1) with first cost 500 gives 700; under system 3 the
        // maintenance is then 700 * 0.037 = 25.9.
        if (type == 1 && h != 1) {
            after.firstCost = NumberTextTrimmed(first + 200);
        } else if (type != 1 && h == 1) {
            after.firstCost = NumberTextTrimmed(first - 200);
        }
        // Maintenance follows the new first cost even when the heating change moved neither.
        after.maintenance = MaintenanceCostText(TextValue(after.firstCost), s);
    }
    after.heating = NumberText(type);
    return after;
}

int ProfileTypeOfField(int field)
{
    switch (field) {
    case 6: return 1;
    case 8: return 2;
    case 14: return 3;
    case 16: return 4;
    case 17: return 5;
    case 18: return 6;
    case 19: return 7;
    default: return 0;
    }
}

std::array<std::string, 37> ProfileViewLines(const ProjectGlobals& cg, int type)
{
    std::array<std::string, 37> lines;
    if (type < 1 || type > kProfileTypes) {
        return lines;
    }
    ProjectGlobals& g = const_cast<ProjectGlobals&>(cg);  // read only: the accessors take non-const tables
    const bool edited = At(g.ProfileTypeChanged, type) == 1;
    for (int p = 1; p <= kProfilesPerType; ++p) {
        for (int d = 1; d <= kDayTypes; ++d) {
            lines[static_cast<std::size_t>(3 * (p - 1) + d)] =
                edited ? ProfileHours(g, type, d, p) : LibraryHours(g, type, d, p);
        }
    }
    return lines;
}

std::string DefaultNatVentRate(int unitsFlag)
{
    // Any flag other than 2 gives "4".
    return unitsFlag == 2 ? "20" : "4";
}

}  // namespace korvelt
