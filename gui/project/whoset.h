#pragma once
// Who set each value the user can set: the user (typed, picked, copied, kept
// by a Yes) or the program (a default, a pick's default, the drawing, a No).
// Decided when the value is set and kept with the project in a companion
// file beside the project file, so that a pick, a copy or a drawing edit
// after Save and Open decides as it would have before. The project file
// itself has no place for it and stays as the engine reads it.
//
// A project read from a file that came without its record (a sample, a file
// copied alone or changed elsewhere) is judged by comparing values, as far
// as a file can tell, and its words say so: "the file holds", not "typed".
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvelt {

struct ProjectGlobals;

enum class Who : unsigned char {
    Program,    // a default, a pick's default, the drawing, a No
    User,       // typed, picked, copied, kept by a Yes
    Unknown,    // read without the record: judged by comparing when used
    FileHolds,  // read without the record, and the comparison made then says not the program's
};

// Whether a value counts as the user's: set by the user, or read without the
// record and judged so (`differs`: what the comparison with the program's
// value says, for a value judged when used).
inline bool UsersValue(Who w, bool differs = false)
{
    return w == Who::User || w == Who::FileHolds || (w == Who::Unknown && differs);
}
// Whether only the file tells, so that a question says "the file holds".
inline bool FileTells(Who w)
{
    return w == Who::Unknown || w == Who::FileHolds;
}
// What a question calls a held value before its number: "typed" when the
// record knows the user set it, "the file holds" when only the file tells.
const char* HeldWords(Who w);

// ---- Surface rows
// The columns of a surface row, as the row's values list them (0 the
// construction id .. 13 the ground reflectance), the shade's first item at
// 4 and its other two after the rest: each shade item is set on its own.
inline constexpr std::size_t kWhoSurfaceColumns = 16;
inline constexpr std::size_t kWhoSurfaceArea = 1;
inline constexpr std::size_t kWhoSurfaceShade = 4;  // items 1..3 at 4, 14, 15
inline constexpr std::size_t kWhoSurfaceGlass = 6;
inline constexpr int kWhoSurfaces = 33;

// Who set each column of one surface row. A wall split by an edit and kept
// whole by a Yes holds shares of the one number typed: each part says which
// number (`wholeTyped`) and which whole (`wholeMark`, shared by its parts),
// so that a later question names that number, not the parts' shares.
struct SurfaceWho {
    std::array<Who, kWhoSurfaceColumns> columns{};
    float wholeTyped = 0;
    int wholeMark = 0;
    Who& operator[](std::size_t c) { return columns[c]; }
    Who operator[](std::size_t c) const { return columns[c]; }
    bool operator==(const SurfaceWho&) const = default;
};

// A row the user added: every column the user's.
SurfaceWho UsersRow();

// A row's column texts, in the record's columns, as the tables hold them.
using SurfaceTexts = std::array<std::string, kWhoSurfaceColumns>;
SurfaceTexts SurfaceTextsOf(const ProjectGlobals& g, int z, int row);

// The record of a row after a window stored it: the columns whose text
// changed from `was` are the user's, the rest as `before` said; a part of a
// typed whole whose area was typed again is that number's own.
SurfaceWho SurfaceWhoAfterEdit(SurfaceWho before, const SurfaceTexts& was, const SurfaceTexts& now);
// ---- end of surface rows

// One zone's values: its floor area, people and the fields a building-type
// pick sets (4..30, 31 the natural-ventilation and 32 the daylighting switch),
// and each surface row's columns (rows 1..33, as the tables hold them).
struct ZoneWho {
    Who area = Who::Program;
    Who people = Who::Program;
    std::array<Who, 33> fields{};
    std::array<SurfaceWho, kWhoSurfaces + 1> surfaces{};
    bool operator==(const ZoneWho&) const = default;
};

inline constexpr std::size_t kWhoNatVent = 31;
inline constexpr std::size_t kWhoDaylight = 32;

inline constexpr int kWhoZones = 100;
inline constexpr int kWhoEconomics = 12;  // lines 0..10 and 11 the demand-charge flag

struct WhoSet {
    Who floorArea = Who::Program;  // Project Information's
    std::array<ZoneWho, kWhoZones + 1> zones{};
    std::array<Who, kWhoEconomics> economics{};
    // Building-wide values outside Project Information and Economics' lines:
    // the design temperatures (1 summer dry bulb, 2 summer wet bulb, 3 winter
    // dry bulb), the window sizer's percentages (0..3 walls, 4 skylight) and
    // projection factors (0..3), the demand schedule's steps (0..2).
    std::array<Who, 4> designTemps{};
    std::array<Who, 5> sizerWindow{};
    std::array<Who, 4> sizerPfGround{}, sizerPfUpper{};
    std::array<Who, 3> demandSteps{};
    bool operator==(const WhoSet&) const = default;
};

// Zone z's (1..100); one outside the table is a scratch zone.
ZoneWho& ZoneWhoOf(ProjectGlobals& g, int z);
const ZoneWho& ZoneWhoOf(const ProjectGlobals& g, int z);

// Every value as read from a file without its record.
void ForgetWhoSet(WhoSet& w);

// A file read without its record: the building's floor area is judged once,
// against the file's own drawing (the working sketch), and that judgement is
// kept, so that a save in the other units cannot turn it. It was not the
// drawing's when it stands farther from the drawing's sum than the zones'
// areas stand from theirs and the texts' last digits allow.
void JudgeReadFloorArea(ProjectGlobals& g);

// The companion file that keeps the record of the project file at `project`.
std::filesystem::path WhoSetPath(const std::filesystem::path& project);

// The record's text for the project in g, written beside the project file
// whose bytes are `projectBytes`; zones by the keys the file gives them.
std::string WhoSetText(const ProjectGlobals& g, std::string_view projectBytes);

// Puts the record of `text` into g, read from the project file of
// `projectBytes`: false, and g left alone, when the record belongs to
// another file (its digest differs) or cannot be read.
bool TakeWhoSetText(ProjectGlobals& g, std::string_view text, std::string_view projectBytes);

// The record kept beside the project file at `project`, with the file's
// bytes, when there is one that belongs to them (Open reads the file with it).
struct KeptRecord {
    std::string record;
    std::string projectBytes;
};
std::optional<KeptRecord> KeptWhoSet(const std::filesystem::path& project);

}  // namespace korvelt
