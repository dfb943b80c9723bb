/*
 * Applies a building type's defaults to a project and decides which held values a type change
 * would overwrite. ApplyBuildingType reads the type record and fills the empty project boxes. It
 * then writes the zone fields and switches to every zone, records in TypePicked what it set, and
 * applies the economics and window defaults. MakeTypePick runs all this on a copy of the held
 * project. ProgramSetValues first captures what the program had set, JudgePick splits the user's
 * values into kept and listed ones, and NotePickWho rewrites who set each field. KeepListedValues
 * copies the listed values back when the user keeps them.
 */
#include "gui/mainwin/buildingtype_rules.h"
#include "gui/mainwin/projectinfo_rules.h"

#include "gui/base/apppaths.h"
#include "gui/project/buildingtypes.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/indices.h"
#include "gui/project/loaders.h"
#include "gui/project/projwriter.h"
#include "gui/project/textconv.h"
#include "gui/zones/zonedraft.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace korvelt {

namespace {

template <typename A>
auto& At(A& a, int i)
{
    return a[static_cast<std::size_t>(i)];
}

// Zone table text, indexed by field first and zone second.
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
    // One field set that persists across calls. ApplyBuildingType starts each type's read from it
    // and stores the result back, even when the zone-field step then fails.
    static std::array<std::string, 31> fields;
    return fields;
}

Outcome ApplyBuildingType(ProjectGlobals& g, int type, std::array<std::string, 14>& boxes, int todayYear)
{
    // Types outside 1..kBuildingTypes are refused before anything changes. Past this check,
    // BuildingType stays set even if a later read fails.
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
    // value(i) reads the type's default values. Entry 19 becomes the HVAC system number, rounded,
    // and entries 3 and 4 give the defaults for boxes 10 and 11.
    auto value = [&g](int i) { return static_cast<double>(At(g.TypeDefaultValues, i)); };
    const std::string typeName = At(g.BuildingTypeNames, type);
    g.HvacSystemNumber = RoundToInt(value(19));
    // Set here from the record read, then set again from d after TypeZoneFields has run on d, so
    // the later value counts when that step succeeds.
    g.AreaPerPersonDefault = d.areaPerPerson;

    // The project boxes: the type, then defaults for the empty ones.
    boxes[ProjectField::BuildingType] = typeName + ".." + TypeNumber(type);
    // defaults[k] fills box k only when that box is empty. Index 0 is not used, because the loop
    // runs 1..11, and boxes outside 1..11 get no default here. Box 6 takes the given year.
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
    // All 14 boxes, whether typed or defaulted, become the project record.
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
        // Fields 4..30 come from the type, except 5 and 10. For example, a zone whose field 3
        // reads "0" gets field 5 set to a single space.
        for (int k = 4; k <= 30; ++k)
            if (k != 5 && k != 10)
                ZoneText(g, k, z) = f[static_cast<std::size_t>(k)];
        At(g.ZoneAreaPerPerson, z) = g.AreaPerPersonDefault;
        if (TextValue(ZoneText(g, 3, z)) == 0)
            ZoneText(g, 5, z) = " ";
    }
    // The two switches go to zones 1..99, one zone more than the field loop above covers.
    for (int z = 1; z <= 99; ++z) {
        At(g.ZoneNatVent, z) = d.natVent;
        At(g.ZoneDaylight, z) = d.daylight;
    }
    // What the program set, that later edits are judged by.
    g.TypePicked.set = true;
    // TypePicked.zone keeps empty texts for fields 5 and 10, which PickedFields also leaves out,
    // and holds the switches at kHeldNatVent and kHeldDaylight.
    for (int k = 4; k <= 30; ++k)
        At(g.TypePicked.zone, k) = k == 5 || k == 10 ? std::string() : f[static_cast<std::size_t>(k)];
    At(g.TypePicked.zone, kHeldNatVent) = d.natVent;
    At(g.TypePicked.zone, kHeldDaylight) = d.daylight;

    const Outcome economics = ApplyEconomicDefaults(g);
    if (economics.ok) {
        g.TypePicked.economics = g.EconomicsRecord;
        g.TypePicked.economics[EconField::DemandFlag] = g.DemandCharge;
    }
    // Window defaults are applied even when the economics read failed. That failure is returned
    // only afterwards, and TypePicked.economics is left unchanged in that case.
    ApplyWindowDefaults(g);
    if (!economics.ok)
        return economics;

    // Only for an established project: when the type's TypeValue2 entry p lies in 0..12, each of
    // the 7 profile name tables gets p's number written at slot p.
    if (g.ProjectEstablished == 1) {
        const int p = At(g.TypeValue2, type);
        for (int t = 1; t <= 7; ++t)
            if (p >= 0 && p <= 12)
                At(g.ProfileNames(t), p) = NumberText(p);  // the form the reader and the profile editor give
    }
    return Outcome::Success();
}

namespace {

// A zone field or switch, or (zone 0) an economics line or the demand-charge
// flag, of a project or of a const project.
template <typename G>
auto& HeldText(G& g, int field, int zone)
{
    const auto z = static_cast<std::size_t>(zone);
    // Zone 0 selects an economics line or, for kHeldDemandFlag, the separate DemandCharge text.
    // Other zones select a switch by its held field number, or else the zone table.
    if (zone == 0)
        return field == kHeldDemandFlag ? g.DemandCharge : g.EconomicsRecord[static_cast<std::size_t>(field)];
    if (field == kHeldNatVent)
        return g.ZoneNatVent[z];
    if (field == kHeldDaylight)
        return g.ZoneDaylight[z];
    return g.ZoneTable[static_cast<std::size_t>(field)][z];
}

bool FlagIsYes(const std::string& flag)
{
    // Only the first non-blank character counts: "yes" and "Y" read as yes, while "" and "N" do
    // not.
    const std::string f = TrimBlanks(flag);
    return !f.empty() && (f[0] == 'Y' || f[0] == 'y');
}

// Whether two texts hold one value: numbers as numbers, at their own digits
// (.47 is not .5, 3.78 not 3.8), switches and codes as texts.
bool SameHeldValue(int zone, int field, const std::string& a, const std::string& b)
{
    // Economics texts compare as numbers when both parse, so " 5" and "5.0" match. Otherwise the
    // trimmed texts have to be equal.
    if (zone == 0) {
        if (field == kHeldDemandFlag)
            return FlagIsYes(a) == FlagIsYes(b);
        double u = 0, v = 0;
        const std::string x = TrimBlanks(a), y = TrimBlanks(b);
        if (IsNumericText(x, &u) && IsNumericText(y, &v))
            return u == v;
        return x == y;
    }
    if (field == kHeldNatVent || field == kHeldDaylight)
        return TrimBlanks(a) == TrimBlanks(b);
    return SameFieldValue(field, a, b);
}

// The fields a pick sets, zone 0 for the economics.
std::vector<int> PickedFields(int zone)
{
    std::vector<int> out;
    if (zone == 0) {
        for (int n = 0; n <= kHeldDemandFlag; ++n)
            out.push_back(n);
    } else {
        for (int k = 4; k <= kHeldDaylight; ++k)
            if (k != 5 && k != 10)
                out.push_back(k);
    }
    return out;
}

}  // namespace

ProgramValues ProgramSetValues(const ProjectGlobals& g)
{
    ProgramValues p;
    // With a type picked this session, what ApplyBuildingType recorded is returned as it is, and
    // zoneAlso and economicsAlso stay empty. Otherwise the defaults are rebuilt from the project's
    // type.
    if (g.TypePicked.set) {
        std::copy(g.TypePicked.zone.begin(), g.TypePicked.zone.end(), p.zone.begin());
        std::copy(g.TypePicked.economics.begin(), g.TypePicked.economics.end(), p.economics.begin());
        return p;
    }
    const TypeZoneDefaults d = ProjectTypeZoneDefaults(g);
    // The same type in the other units, for a file saved in them and opened.
    auto other = std::make_unique<ProjectGlobals>(g);
    other->UnitsFlag = g.UnitsFlag == Units::SI ? Units::IP : Units::SI;
    const TypeZoneDefaults o = ProjectTypeZoneDefaults(*other);
    // For one field, collects two texts: the other units' default passed through written, and the
    // own default passed through written at the project's units and then at the other units. A
    // held text equal to either one counts as converted in JudgePick.
    const auto also = [&](std::vector<std::string>& out, const std::string& own, const std::string& theirs,
                          const auto& written) {
        if (!TrimBlanks(theirs).empty())
            out.push_back(written(theirs, other->UnitsFlag));
        if (!TrimBlanks(own).empty())
            out.push_back(written(written(own, g.UnitsFlag), other->UnitsFlag));
    };
    for (int k = 4; k <= 30; ++k) {
        if (k == 5 || k == 10)
            continue;
        At(p.zone, k) = At(d.fields, k);
        also(At(p.zoneAlso, k), At(d.fields, k), At(o.fields, k),
             [k](const std::string& t, int units) { return OtherUnitsZoneText(t, k, units); });
    }
    At(p.zone, kHeldNatVent) = d.natVent;
    At(p.zone, kHeldDaylight) = d.daylight;
    auto work = std::make_unique<ProjectGlobals>(g);
    if (ApplyEconomicDefaults(*work).ok) {
        std::copy(work->EconomicsRecord.begin(), work->EconomicsRecord.end(), p.economics.begin());
        p.economics[EconField::DemandFlag] = work->DemandCharge;
        if (ApplyEconomicDefaults(*other).ok)
            for (int n = 0; n <= 10; ++n)
                also(At(p.economicsAlso, n), At(work->EconomicsRecord, n), At(other->EconomicsRecord, n),
                     [n](const std::string& t, int units) { return OtherUnitsEconomicsText(t, n, units); });
    }
    return p;
}

namespace {

template <typename G>
auto& PickedWho(G& g, int zone, int field)
{
    return zone == 0 ? g.WhoSetRecord.economics[static_cast<std::size_t>(field)]
                     : ZoneWhoOf(g, zone).fields[static_cast<std::size_t>(field)];
}

}  // namespace

void NotePickWho(const ProjectGlobals& held, ProjectGlobals& picked, const PickJudgement& judged, bool listedKept)
{
    // First, every picked field of zones 0..ZoneCount (at most kMaxZones) is marked the program's.
    // Kept values then get back User or FileHolds, and with listedKept the listed values become
    // User.
    for (int z = 0; z <= std::min(picked.ZoneCount, kMaxZones); ++z)
        for (const int k : PickedFields(z))
            PickedWho(picked, z, k) = Who::Program;
    // One a comparison found the user's stays so, though the new type's
    // default now equals it: only the file told.
    const auto keep = [&](const HeldZoneValue& v) {
        const Who was = PickedWho(held, v.zone, v.field);
        PickedWho(picked, v.zone, v.field) = was == Who::User ? Who::User : Who::FileHolds;
    };
    for (const HeldZoneValue& v : judged.kept)
        keep(v);
    if (listedKept)
        for (const HeldZoneValue& v : judged.listed)
            PickedWho(picked, v.zone, v.field) = Who::User;  // kept by the answer
}

PickJudgement JudgePick(const ProjectGlobals& held, const ProjectGlobals& picked, const ProgramValues& program)
{
    PickJudgement out;
    // Only zones with a non-blank file id are judged. Zone 0 is appended last, so economics come
    // after all the zones.
    std::vector<int> zones = {};
    for (int z = 1; z <= std::min(held.ZoneCount, kMaxZones); ++z)
        if (!TrimBlanks(At(held.ZoneFileIds, z)).empty())
            zones.push_back(z);
    zones.push_back(0);
    for (const int z : zones) {
        for (const int k : PickedFields(z)) {
            const std::string& given = z == 0 ? At(program.economics, k) : At(program.zone, k);
            const std::string& was = HeldText(held, k, z);
            const std::string& now = HeldText(picked, k, z);
            const auto& also = z == 0 ? At(program.economicsAlso, k) : At(program.zoneAlso, k);
            // A value a conversion between units made from the default is
            // not the user's.
            const bool converted = std::any_of(also.begin(), also.end(), [&](const std::string& a) {
                return !TrimBlanks(a).empty() && SameHeldValue(z, k, was, a);
            });
            // Who set it is the record's; a file read without it is judged
            // by comparing with what the program would give.
            const Who who = z == 0 ? held.WhoSetRecord.economics[static_cast<std::size_t>(k)]
                                   : ZoneWhoOf(held, z).fields[static_cast<std::size_t>(k)];
            // The fallback passed to UsersValue holds when the held value is non-blank, differs
            // from a non-blank program value and came from no conversion. Example: program "0.5",
            // held "0.47" and no converted match give a fallback of true.
            const bool users =
                UsersValue(who, !TrimBlanks(given).empty() && !TrimBlanks(was).empty() &&
                                    !SameHeldValue(z, k, was, given) && !converted);
            if (!users)
                continue;
            // A user's value that the new type leaves equal goes to kept. One that the new type
            // changes goes to listed, and the question shows it.
            if (SameHeldValue(z, k, was, now))
                out.kept.push_back({z, k, was, now});
            else
                out.listed.push_back({z, k, was, now});
        }
    }
    return out;
}

void KeepHeldZoneValues(ProjectGlobals& picked, const std::vector<HeldZoneValue>& values)
{
    for (const HeldZoneValue& v : values) {
        // The demand flag is written both to DemandCharge and to its economics line, so the two
        // agree.
        HeldText(picked, v.field, v.zone) = v.held;
        if (v.zone == 0 && v.field == kHeldDemandFlag)
            picked.EconomicsRecord[EconField::DemandFlag] = v.held;
    }
}

namespace {

const char* EconomicsWords(int n)
{
    static const char* const words[] = {"economic life",     "mech. system life", "solar system life",
                                        "discount rate",     "building cost escalation",
                                        "electricity cost",  "electricity escalation",
                                        "gas/oil cost",      "gas/oil escalation",
                                        "water cost",        "water escalation",
                                        "demand charge schedule"};
    // Any field outside 0..kHeldDemandFlag gets empty text.
    return n >= 0 && n <= kHeldDemandFlag ? words[n] : "";
}

}  // namespace

std::string HeldZoneValuesQuestion(const ProjectGlobals& g, const std::vector<HeldZoneValue>& values)
{
    // Only what the record knows is called the user's; a value read from a
    // file without its record is what the file holds.
    bool known = false, fileOnly = false;
    for (const HeldZoneValue& v : values) {
        const Who w = v.zone == 0 ? g.WhoSetRecord.economics[static_cast<std::size_t>(v.field)]
                                  : ZoneWhoOf(g, v.zone).fields[static_cast<std::size_t>(v.field)];
        (FileTells(w) ? fileOnly : known) = true;
    }
    const std::string users = "These values were set by you (typed or picked in the zone window or in Economics)",
                      file = "holds these values where the current building type has other defaults (it was "
                             "opened without the record of who set each value)";
    std::string text = known && fileOnly ? users + ", or the project file " + file
                       : fileOnly        ? "The project file " + file
                                         : users;
    text += ". The new building type gives:\r\n";
    // Starts at -1, so the first value opens a heading. Values that follow one another and share a
    // zone share that heading, as JudgePick lists them zone by zone.
    int zone = -1;
    for (const HeldZoneValue& v : values) {
        if (v.zone != zone) {
            zone = v.zone;
            text += zone == 0 ? std::string("\r\nEconomics:")
                              : "\r\nZone " + TrimBlanks(At(g.ZoneFileIds, zone)) + " \"" +
                                    TrimBlanks(HeldText(g, 2, zone)) + "\":";
        } else {
            text += ",";
        }
        const std::string words = v.zone == 0                ? EconomicsWords(v.field)
                                  : v.field == kHeldNatVent  ? "natural ventilation"
                                  : v.field == kHeldDaylight ? "daylighting"
                                  : v.field == 9             ? "outdoor air"
                                                             : ZoneFieldWords(v.field);
        // The demand flag is shown as Y or N and not as its raw text.
        const bool flag = v.zone == 0 && v.field == kHeldDemandFlag;
        text += " " + words + " " + (flag ? std::string(FlagIsYes(v.held) ? "Y" : "N") : TrimBlanks(v.held)) +
                " -> " + (flag ? std::string(FlagIsYes(v.picked) ? "Y" : "N") : TrimBlanks(v.picked));
    }
    text += "\r\n\r\nYes: these values take the new building type's defaults too.\r\nNo: they stay as they are; "
            "every other value takes the new building type's defaults.\r\nCancel: the building type is not "
            "changed.";
    return text;
}

// The held project is not changed. The pick, the judgement and the who-set marks all go to the
// copy in m.work, where listed values stay marked the program's until KeepListedValues runs.
TypePickMade MakeTypePick(const ProjectGlobals& held, int type, std::array<std::string, 14>& boxes, int todayYear)
{
    TypePickMade m;
    const ProgramValues program = ProgramSetValues(held);
    m.work = std::make_unique<ProjectGlobals>(held);
    m.done = ApplyBuildingType(*m.work, type, boxes, todayYear);
    m.judged = JudgePick(held, *m.work, program);
    NotePickWho(held, *m.work, m.judged, false);
    return m;
}

void KeepListedValues(const ProjectGlobals& held, TypePickMade& made)
{
    // Used for the answer No: the listed values go back to their held texts and are marked the
    // user's.
    KeepHeldZoneValues(*made.work, made.judged.listed);
    NotePickWho(held, *made.work, made.judged, true);
}

Outcome ApplyEconomicDefaults(ProjectGlobals& g)
{
    const std::filesystem::path path = AppPath("\\Codes\\Economics.txt");
    try {
        // Skips the first line and keeps the first 8 characters of each of the next 12 lines. Any
        // FileError raised while opening or reading returns a failure naming the file and the
        // error number.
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
    // Metric projects get their gas and water costs converted, rounded to 2 places and aligned to
    // 6 characters.
    if (g.UnitsFlag == Units::SI) {
        std::string& gas = g.EconomicsRecord[EconField::GasCost];
        std::string& water = g.EconomicsRecord[EconField::WaterCost];
        gas = TypeAligned(TypeNumber(CheckedRound(TextValue(gas) / 0.1055054762, 2)), 6);
        // $/1000 gal to $/1000 L.
        water = TypeAligned(TypeNumber(CheckedRound(TextValue(water) / 3.7854125, 2)), 6);
    }
    // DemandCharge keeps the first 2 characters of the demand line.
    g.DemandCharge = g.EconomicsRecord[EconField::DemandFlag].substr(0, 2);
    return Outcome::Success();
}

void ApplyWindowDefaults(ProjectGlobals& g)
{
    // The fifth percent depends on the energy code: 5 under Ashrae2010, and 3 otherwise.
    const float percent[5] = {40, 20, 40, 15, g.EnergyCode == CodeNumber::Ashrae2010 ? 5.0f : 3.0f};
    for (int i = 0; i <= 4; ++i)
        At(g.SizerWindowPercent, i) = percent[i];
    // A negative latitude swaps the first and third entries. North gives 0, 0.5, 0.5, 0.5 for the
    // ground floor, and south gives 0.5, 0.5, 0, 0.5.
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
    // The type's values now stand in every box: none is the user's.
    g.WhoSetRecord.sizerWindow.fill(Who::Program);
    g.WhoSetRecord.sizerPfGround.fill(Who::Program);
    g.WhoSetRecord.sizerPfUpper.fill(Who::Program);
    // Types 26 and 34 each take one entry from TypeSplits into their TypeValueLine2 slot.
    if (g.BuildingType == 26)
        At(g.TypeValueLine2, 26) = TypeSplits().type26[3];
    else if (g.BuildingType == 34)
        At(g.TypeValueLine2, 34) = TypeSplits().type34[1];
}

}  // namespace korvelt
