/*
 * Reads the building-type defaults table through numbered file channels and stores its records in
 * the project's type tables. It also builds a building type's default zone fields from that type's
 * record and the energy code's HVAC efficiency record. ReadBuildingTypeTable reads every record
 * and the lamp rows at once. ReadBuildingTypeRecord re-reads a single record, found by skipping
 * type+2 lines. ProjectTypeZoneDefaults calls ReadTypeRecordAndSwitches and then TypeZoneFields,
 * and the second depends on the TypeDefaultValues the first stored. Each read closes its channel
 * before opening it, and a ChannelGuard discards the channel when an exception leaves early.
 */
#include "gui/project/buildingtypes.h"

#include "gui/base/apppaths.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/loaders.h"
#include "gui/project/projaccess.h"
#include "gui/project/textconv.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace korvelt {

namespace {

std::filesystem::path TablePath()
{
    return AppPath("\\Codes\\BType2020-Defaults.txt");
}

// values keeps the line's own item numbers 1..19, with index 0 unused. Items 22, 23 and 24 become
// eui1, eui2 and line2; items 20 and 21 are not held.
struct TypeRecord {
    std::string name;
    float values[20] = {};
    float eui1 = 0;
    float eui2 = 0;
    float line2 = 0;
};

// Fewer than 25 items returns false before r is touched, so every index up to 24 below exists.
bool ParseRecord(std::string_view line, TypeRecord& r)
{
    const std::vector<std::string> items = SplitItems(line);
    if (items.size() < 25) {
        return false;
    }
    r.name = items[0];
    for (int i = 1; i <= 19; ++i) {
        r.values[i] = static_cast<float>(TextValue(items[static_cast<std::size_t>(i)]));
    }
    r.eui1 = static_cast<float>(TextValue(items[22]));
    r.eui2 = static_cast<float>(TextValue(items[23]));
    r.line2 = static_cast<float>(TextValue(items[24]));
    return true;
}

// TypeDefaultValues is indexed by item, not by type, so it holds the values of whichever type was
// stored last; the other tables are per type.
void StoreRecord(ProjectGlobals& g, int t, const TypeRecord& r)
{
    At(g.BuildingTypeNames, t) = r.name;
    for (int i = 1; i <= 19; ++i) {
        At(g.TypeDefaultValues, i) = r.values[i];
    }
    At(g.TypeEui1, t) = r.eui1;
    At(g.TypeEui2, t) = r.eui2;
    At(g.TypeValueLine2, t) = r.line2;
    At(g.TypeValue2, t) = RoundToInt(r.values[2]);
}

}  // namespace

// One shared instance, created on first call and filled by ReadBuildingTypeTable.
TypeSplitValues& TypeSplits()
{
    static TypeSplitValues splits;
    return splits;
}

void ReadBuildingTypeTable(ProjectGlobals& g)
{
    CloseChannel(1);
    OpenChannel(1, TablePath(), ChannelMode::Input);
    ChannelGuard guard(1);
    // Three header lines come before the records, so type t sits on line t+3.
    for (int i = 0; i < 3; ++i) {
        ReadLineOrThrow(1);
    }
    for (int t = 1; t <= kBuildingTypeCount; ++t) {
        TypeRecord r;
        // ReadLineOrThrow throws InputPastEnd at end of file, and a line with fewer than 25 items
        // throws the same number.
        if (!ParseRecord(ReadLineOrThrow(1), r)) {
            throw FileError(err::InputPastEnd, TablePath());
        }
        StoreRecord(g, t, r);
        // These tables are filled only by the full read; ReadBuildingTypeRecord leaves them as
        // they were.
        At(g.TypeValue10, t) = r.values[10];
        At(g.TypeValue12, t) = RoundToInt(r.values[12]);
        for (int c = 1; c <= 3; ++c) {
            At(g.TypeValues13to15, t, c) = r.values[12 + c];
        }
    }
    // Three lines separate the type records from the nine lamp rows.
    for (int i = 0; i < 3; ++i) {
        ReadLineOrThrow(1);
    }
    for (int i = 1; i <= 9; ++i) {
        const std::vector<std::string> items = SplitItems(ReadLineOrThrow(1));
        if (items.size() < 3) {
            throw FileError(err::InputPastEnd, TablePath());
        }
        // Item 0 of a lamp row is skipped; item 1 is the lamp number and item 2 its value.
        At(g.LampNumbers, i) = RoundToInt(TextValue(items[1]));
        At(g.LampValues, i) = static_cast<float>(TextValue(items[2]));
    }
    // Closed explicitly so that a close error surfaces as FileError; release then keeps the guard
    // from discarding the channel again.
    CloseChannel(1);
    guard.release();

    // Item 25 of types 26 and 34 holds two limits: its first two and last two
    // characters in the standard form.
    const auto split = [&g](int t, auto& target) {
        // When the text is shorter than two characters, both limits are read from the whole text.
        const std::string s = NumberText(At(g.TypeValueLine2, t));
        target[1] = static_cast<float>(TextValue(s.substr(0, 2)));
        target[2] = static_cast<float>(TextValue(s.size() >= 2 ? s.substr(s.size() - 2) : s));
    };
    split(26, TypeSplits().type26);
    split(34, TypeSplits().type34);
    // Type 26 alone has a third limit, set to 40 rather than read from the file.
    TypeSplits().type26[3] = 40;
}

bool ReadBuildingTypeRecord(ProjectGlobals& g, int type, int channel)
{
    // An out-of-range type fails before any file is opened.
    if (type < 1 || type > kBuildingTypeCount) {
        return false;
    }
    try {
        CloseChannel(channel);
        OpenChannel(channel, TablePath(), ChannelMode::Input);
        ChannelGuard guard(channel);
        std::string line;
        for (int i = 0; i < type + 2; ++i) {
            if (!ReadLine(channel, line)) {
                return false;
            }
        }
        TypeRecord r;
        if (!ReadLine(channel, line) || !ParseRecord(line, r)) {
            return false;
        }
        // Reached only after a full parse, so the tables change only when the read succeeds.
        StoreRecord(g, type, r);
        return true;
    } catch (const FileError&) {
        return false;
    }
}

std::string TypeAligned(const std::string& s, std::size_t n)
{
    return s.size() >= n ? s : std::string(n - s.size(), ' ') + s;
}

std::string TypeNumber(double x)
{
    return NumberText(static_cast<float>(x));
}

std::string TypeNumberTrimmed(double x)
{
    return NumberTextTrimmed(static_cast<float>(x));
}

int HeatingTypeOfSystem(int system)
{
    // For example, system 9 gives 3 and system 14 gives 2; 0, negatives and other unlisted numbers
    // give 1.
    switch (system) {
    case 1: case 3: case 5: case 14: return 2;
    case 6: case 8: case 9: case 13: return 3;
    default: return 1;
    }
}

namespace {

constexpr int kUnitsSi = 2;  // UnitsFlag of an SI project

// The SI form of a field: its I-P value times factor, rounded, with the
// leading blank, right-aligned.
std::string Si(const std::string& ip, double factor, int decimals, std::size_t width)
{
    // Example: ip "4", factor 5.0799972 and 1 decimal give 20.3199888, which rounds to 20.3 and is
    // then right-aligned in 5 characters.
    return TypeAligned(TypeNumber(CheckedRound(TextValue(ip) * factor, decimals)), width);
}

Outcome FileFailure(const std::filesystem::path& path, int number)
{
    return Outcome::Failure("File " + path.string(), number);
}

}  // namespace

// The record line is read twice: here, for items 20 and 21 as the switches, and then through
// ReadBuildingTypeRecord to store the numbers. Both reads use channel 1.
Outcome ReadTypeRecordAndSwitches(ProjectGlobals& g, int type, TypeZoneDefaults& d)
{
    const std::filesystem::path table = TablePath();
    try {
        CloseChannel(1);
        OpenChannel(1, table, ChannelMode::Input);
        ChannelGuard guard(1);
        for (int i = 0; i < type + 2; ++i)
            ReadLineOrThrow(1);
        const std::vector<std::string> items = SplitItems(ReadLineOrThrow(1));
        // Closed before the item count is checked, so the short-record return leaves no channel
        // open.
        CloseChannel(1);
        guard.release();
        if (items.size() < 25)
            return FileFailure(table, err::InputPastEnd);
        d.natVent = items[20];
        d.daylight = items[21];
    } catch (const FileError& e) {
        return FileFailure(table, e.number());
    }
    if (!ReadBuildingTypeRecord(g, type, 1))
        return FileFailure(table, err::InputPastEnd);
    // A type without occupants has no area per person to offer.
    const double people = At(g.TypeDefaultValues, 6);
    // Also guards the division below against zero.
    if (people <= 0)
        return FileFailure(table, err::InputPastEnd);
    // Example: a value of 5 gives 200; in an SI project, 200 × 0.0929 = 18.58 rounds to 19.
    const float area = CheckedRound(1000.0 / people, 0);
    d.areaPerPerson = g.UnitsFlag == kUnitsSi ? CheckedRound(area * 0.0929, 0) : area;
    return Outcome::Success();
}

Outcome TypeZoneFields(const ProjectGlobals& g, TypeZoneDefaults& d)
{
    // Reads g.TypeDefaultValues directly, that is, the values of the type that
    // ReadBuildingTypeRecord stored last.
    auto value = [&g](int i) { return static_cast<double>(g.TypeDefaultValues[static_cast<std::size_t>(i)]); };
    // The default zone fields, in I-P units.
    std::array<std::string, 31>& f = d.fields;
    const std::string profile = TypeNumberTrimmed(value(2));
    f[4] = TypeNumberTrimmed(value(5));
    f[5] = TypeNumber(CheckedRound(1000.0 / value(6), 0));
    f[7] = TypeNumberTrimmed(value(9));
    // The single profile number from value 2 fills all seven profile fields.
    for (int k : {6, 8, 14, 16, 17, 18, 19})
        f[static_cast<std::size_t>(k)] = profile;
    const double perPerson = CheckedRound(value(11) * value(6) / 1000.0, 3);
    // Example: value 11 = 15 and value 6 = 5 give a per-person part of 0.075; because 5 < 100,
    // value 10 is added, so 0.06 gives 0.135. From 100 up, only the per-person part is used.
    const double outdoor = value(6) < 100 ? CheckedRound(value(10) + perPerson, 3) : perPerson;
    f[9] = "CS" + TypeNumber(outdoor);
    f[11] = TypeNumberTrimmed(value(12));
    f[12] = TypeNumberTrimmed(value(16));
    // Field 13 takes value 13, 14 or 15 for codes 1..3; for any other code it keeps what d held.
    if (g.EnergyCode >= 1 && g.EnergyCode <= 3)
        f[13] = TypeNumberTrimmed(value(12 + g.EnergyCode));
    f[15] = TypeNumberTrimmed(value(17));
    // The rounded system number both picks the heating type and locates the efficiency record.
    const int system = RoundToInt(value(19));
    f[20] = TypeNumberTrimmed(value(19));
    f[21] = TypeNumberTrimmed(HeatingTypeOfSystem(system));
    // Fields 22 to 24 are fixed I-P defaults, not taken from the table.
    f[22] = "4";
    f[23] = "0.5";
    f[24] = "12";
    f[25] = TypeNumberTrimmed(value(18));

    // The system's code-minimum record, items where the efficiency tables
    // hold them: 5 fan static pressure (in. w.g.), 7 cooling efficiency,
    // 11 first cost, 12 maintenance cost, 15 heating efficiency.
    const std::filesystem::path efficiency = HvacEfficiencyPath(g.EnergyCode);
    try {
        // A system outside 1..15 returns a failure naming the efficiency file before that file is
        // opened.
        if (system < 1 || system > 15)
            return FileFailure(efficiency, err::InputPastEnd);
        CloseChannel(1);
        OpenChannel(1, efficiency, ChannelMode::Input);
        ChannelGuard guard(1);
        // System s's record starts on line s+3; its 15 items are then read one by one, possibly
        // across lines.
        for (int i = 0; i < system + 2; ++i)
            ReadLineOrThrow(1);
        std::string items[16];
        for (int i = 1; i <= 15; ++i)
            items[i] = ReadItemOrThrow(1);
        CloseChannel(1);
        guard.release();
        f[26] = TypeNumberTrimmed(TextValue(items[5]));
        f[27] = TypeNumberTrimmed(TextValue(items[7]));
        f[28] = TypeNumberTrimmed(TextValue(items[15]));
        f[29] = TypeNumberTrimmed(TextValue(items[11]));
        f[30] = TypeNumberTrimmed(TextValue(items[12]));
    } catch (const FileError& e) {
        return FileFailure(efficiency, e.number());
    }

    // The SI branch converts the I-P texts built above. Fields 12, 13 and 15 are converted only
    // when non-empty, and 13 is empty unless the code is 1..3.
    if (g.UnitsFlag == kUnitsSi) {
        f[4] = Si(f[4], 4.882428, 1, 5);
        f[5] = Si(f[5], 0.09290304, 1, 5);
        f[7] = Si(f[7], 3.7854125, 1, 5);
        // The basis code leads the text: a blank in front of it would hide
        // the code from every reader and writer of the field.
        f[9] = "CS" + TypeNumberTrimmed(CheckedRound(outdoor * 5.079656, 3));
        for (int k : {12, 13, 15})
            if (!f[static_cast<std::size_t>(k)].empty())
                f[static_cast<std::size_t>(k)] = Si(f[static_cast<std::size_t>(k)], 1 / 0.09290304, 1, 5);
        // CFM/sq.ft to l/s/sq.m., the unit the zone's line and every reader
        // and writer of it have.
        f[22] = Si(f[22], 5.0799972, 1, 5);
        f[24] = Si(f[24], 0.3048, 1, 5);
        f[25] = Si(f[25], 10.7639104, 0, 4);
        f[26] = Si(f[26], 248.8, 1, 6);
        f[27] = Si(f[27], 1 / 3.412141, 1, 6);
    }
    // Zero here means no area per person was set before this call. It falls back to field 5's
    // value, raised to at least 10 and scaled by 0.0929 in an SI project.
    if (d.areaPerPerson == 0) {
        const double fallback = std::max(TextValue(f[5]), 10.0);
        d.areaPerPerson = static_cast<float>(g.UnitsFlag == kUnitsSi ? fallback * 0.0929 : fallback);
    }
    return Outcome::Success();
}

TypeZoneDefaults ProjectTypeZoneDefaults(const ProjectGlobals& g)
{
    // The type's record is read into a copy: the project keeps its tables.
    auto work = std::make_unique<ProjectGlobals>(g);
    // Starts empty, and on any failure an empty TypeZoneDefaults is returned instead of this
    // partly filled one.
    TypeZoneDefaults d;
    // Short-circuits: TypeZoneFields runs only after the record read succeeds, and it reads the
    // copy's tables that that read filled.
    if (!ReadTypeRecordAndSwitches(*work, g.BuildingType, d).ok || !TypeZoneFields(*work, d).ok)
        return TypeZoneDefaults{};
    return d;
}

}  // namespace korvelt
