#include "gui/project/buildingtypes.h"

#include "gui/base/apppaths.h"
#include "gui/project/channels.h"
#include "gui/project/projaccess.h"
#include "gui/project/textconv.h"

#include <vector>

namespace korvelt {

namespace {

std::filesystem::path TablePath()
{
    return AppPath("\\Codes\\BType2020-Defaults.txt");
}

struct TypeRecord {
    std::string name;
    float values[20] = {};
    float eui1 = 0;
    float eui2 = 0;
    float line2 = 0;
};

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
    for (int i = 0; i < 3; ++i) {
        ReadLineOrThrow(1);
    }
    for (int t = 1; t <= kBuildingTypeCount; ++t) {
        TypeRecord r;
        if (!ParseRecord(ReadLineOrThrow(1), r)) {
            throw FileError(err::InputPastEnd, TablePath());
        }
        StoreRecord(g, t, r);
        At(g.TypeValue10, t) = r.values[10];
        At(g.TypeValue12, t) = RoundToInt(r.values[12]);
        for (int c = 1; c <= 3; ++c) {
            At(g.TypeValues13to15, t, c) = r.values[12 + c];
        }
    }
    for (int i = 0; i < 3; ++i) {
        ReadLineOrThrow(1);
    }
    for (int i = 1; i <= 9; ++i) {
        const std::vector<std::string> items = SplitItems(ReadLineOrThrow(1));
        if (items.size() < 3) {
            throw FileError(err::InputPastEnd, TablePath());
        }
        At(g.LampNumbers, i) = RoundToInt(TextValue(items[1]));
        At(g.LampValues, i) = static_cast<float>(TextValue(items[2]));
    }
    CloseChannel(1);
    guard.release();

    // Item 25 of types 26 and 34 holds two limits: its first two and last two
    // characters in the standard form.
    const auto split = [&g](int t, auto& target) {
        const std::string s = NumberText(At(g.TypeValueLine2, t));
        target[1] = static_cast<float>(TextValue(s.substr(0, 2)));
        target[2] = static_cast<float>(TextValue(s.size() >= 2 ? s.substr(s.size() - 2) : s));
    };
    split(26, TypeSplits().type26);
    split(34, TypeSplits().type34);
    TypeSplits().type26[3] = 40;
}

bool ReadBuildingTypeRecord(ProjectGlobals& g, int type, int channel)
{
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
        StoreRecord(g, type, r);
        return true;
    } catch (const FileError&) {
        return false;
    }
}

}  // namespace korvelt
