/*
 * Keeps, writes and reads back the record of who set each value, as a line-based text file beside
 * the project file. WhoSetText writes a heading, a digest of the project file's bytes, and then
 * only the entries that are not the program's: the floor area, the economics lines, the
 * building-wide rows, zone entries keyed by the zone keys the project file lists, and last a
 * surfaces section. TakeWhoSetText checks the heading and the digest, parses every line into a
 * fresh WhoSet, and replaces g's record only when every line reads. KeptWhoSet finds the companion
 * file through WhoSetPath and accepts it only when its digest matches the project's bytes.
 * JudgeReadFloorArea and the surface-row helpers decide who set values when no record came with
 * the file.
 */
#include "gui/project/whoset.h"

#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/sketchfiles.h"
#include "gui/project/textconv.h"
#include "gui/base/textbytes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <cstdio>
#include <sstream>
#include <vector>

namespace korvelt {

// The loops below run to kMaxZones and index the record's zones directly, so the two counts must
// agree.
static_assert(kWhoZones == kMaxZones);

namespace {

// This is the first line of every record. TakeWhoSetText refuses any text whose first line differs
// from it in any way.
constexpr const char* kHeading = "KORVELT WHO SET 1";

// A digest of the project file's bytes (64-bit FNV-1a): it tells whether
// the file was changed outside the program, and guards nothing else.
std::string Digest(std::string_view bytes)
{
    std::uint64_t h = 1469598103934665603ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    // The buffer holds sixteen hex digits and the terminator. The digest line compares this exact
    // text, so its format has to stay fixed.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// Program falls through to the final return, so any value outside the four cases is also written
// as "program".
const char* WhoWord(Who w)
{
    switch (w) {
    case Who::User:
        return "user";
    case Who::Unknown:
        return "unknown";
    case Who::FileHolds:
        return "file";
    case Who::Program:
        break;
    }
    return "program";
}

// This inverts WhoWord by trying all four values. An unknown word gives nullopt, which makes the
// calling line fail to read.
std::optional<Who> WhoOfWord(const std::string& word)
{
    for (const Who w : {Who::Program, Who::User, Who::Unknown, Who::FileHolds})
        if (word == WhoWord(w))
            return w;
    return std::nullopt;
}

// The zone keys of the project file's "Zone No." lines, in order.
std::vector<std::string> FileZoneKeys(std::string_view projectBytes)
{
    std::vector<std::string> keys;
    // Only lines that start exactly with "Zone No." count. The key is the text from index 10 on,
    // trimmed, so a line of ten characters or fewer gives an empty key.
    for (const std::string& line : SplitLines(projectBytes))
        if (line.rfind("Zone No.", 0) == 0)
            keys.push_back(TrimBlanks(line.size() > 10 ? line.substr(10) : std::string()));
    return keys;
}

// The project zone whose file key is `key` (the last of them, as the
// record was written), 0 when none is.
int ZoneOfKey(const ProjectGlobals& g, const std::string& key)
{
    int z = 0;
    // Zones past ZoneCount are never matched, so a record line that names a zone the project no
    // longer has comes back as 0 and fails.
    for (int k = 1; k <= std::min(g.ZoneCount, kMaxZones); ++k)
        if (TrimBlanks(g.ZoneFileIds[static_cast<std::size_t>(k)]) == key)
            z = k;
    return z;
}

// The building-wide values' section: one line per kind, every value named,
// so that a record written before the section existed reads them as
// unknown, as a file without its record does.
template <std::size_t N>
void WriteWhoRow(std::string& out, const std::string& kind, const std::array<Who, N>& row, std::size_t first)
{
    // Every entry from `first` on is written, including the program's, unlike the other sections.
    // An example line is "designtemps program user unknown".
    out += kind;
    for (std::size_t i = first; i < N; ++i)
        out += std::string(" ") + WhoWord(row[i]);
    out += "\n";
}

template <std::size_t N>
bool TakeWhoRow(std::istringstream& in, std::array<Who, N>& row, std::size_t first)
{
    // The row is read into a copy, so a short or bad row leaves `row` untouched. It must have
    // exactly N - first words: demandsteps reads with three words and fails with two or with four.
    std::array<Who, N> read = row;
    std::string word;
    for (std::size_t i = first; i < N; ++i) {
        std::optional<Who> who;
        if (!(in >> word) || !(who = WhoOfWord(word)))
            return false;
        read[i] = *who;
    }
    if (in >> word)
        return false;
    row = read;
    return true;
}

// Both ForgetWhoSet and the start of a read call this, so a record that lacks these lines leaves
// them Unknown.
void ForgetBuildingWho(WhoSet& w)
{
    std::fill(w.designTemps.begin() + 1, w.designTemps.end(), Who::Unknown);  // 0 is no value
    w.sizerWindow.fill(Who::Unknown);
    w.sizerPfGround.fill(Who::Unknown);
    w.sizerPfUpper.fill(Who::Unknown);
    w.demandSteps.fill(Who::Unknown);
}

void WriteBuildingWho(const WhoSet& w, std::string& out)
{
    WriteWhoRow(out, "designtemps", w.designTemps, 1);
    WriteWhoRow(out, "sizer window", w.sizerWindow, 0);
    WriteWhoRow(out, "sizer pfground", w.sizerPfGround, 0);
    WriteWhoRow(out, "sizer pfupper", w.sizerPfUpper, 0);
    WriteWhoRow(out, "demandsteps", w.demandSteps, 0);
}

// A line of the section: nullopt when `kind` is not one of its kinds,
// else whether it read.
std::optional<bool> TakeBuildingWho(const std::string& kind, std::istringstream& in, WhoSet& w)
{
    if (kind == "designtemps")
        return TakeWhoRow(in, w.designTemps, 1);
    if (kind == "demandsteps")
        return TakeWhoRow(in, w.demandSteps, 0);
    if (kind != "sizer")
        return std::nullopt;
    std::string which;
    in >> which;
    if (which == "window")
        return TakeWhoRow(in, w.sizerWindow, 0);
    if (which == "pfground")
        return TakeWhoRow(in, w.sizerPfGround, 0);
    if (which == "pfupper")
        return TakeWhoRow(in, w.sizerPfUpper, 0);
    // A "sizer" line with an unknown second word returns false rather than nullopt, so the whole
    // record fails to read.
    return false;
}

}  // namespace

ZoneWho& ZoneWhoOf(ProjectGlobals& g, int z)
{
    // An out-of-range z gets one static scratch zone, reset on each call and shared by every such
    // caller, so writes to it are dropped.
    static ZoneWho scratch;
    if (z < 1 || z > kWhoZones)
        return scratch = ZoneWho{};
    return g.WhoSetRecord.zones[static_cast<std::size_t>(z)];
}

const ZoneWho& ZoneWhoOf(const ProjectGlobals& g, int z)
{
    // This is a default ZoneWho, so every value of an out-of-range zone reads as the program's.
    static const ZoneWho none;
    if (z < 1 || z > kWhoZones)
        return none;
    return g.WhoSetRecord.zones[static_cast<std::size_t>(z)];
}

const char* HeldWords(Who w)
{
    return FileTells(w) ? "the file holds" : "typed";
}

namespace {

constexpr std::size_t kFloorAreaLine = 8;  // Project Information's Floor Area

// Half a unit of a number text's last digit.
float HalfLastDigit(const std::string& text)
{
    // The decimals of the trimmed text are floored at 0. For example, "12.34" gives 0.005 and
    // "120" gives 0.5.
    return 0.5f * std::pow(10.0f, -static_cast<float>(std::max(TextDecimals(TrimBlanks(text)), 0)));
}

}  // namespace

void JudgeReadFloorArea(ProjectGlobals& g)
{
    // The judgement runs only while the floor area is still Unknown. A value the record gave, or
    // an earlier judgement, therefore stays.
    if (g.WhoSetRecord.floorArea != Who::Unknown)
        return;
    const double held = TextValue(g.ProjectRecord[kFloorAreaLine]);
    const std::map<std::string, DrawnZoneArea> drawn = DrawnZoneAreas();
    // `made` is the drawing's total: floors times area over each drawn zone. `noise` starts as the
    // rounding of the project's floor-area text.
    float made = 0, noise = HalfLastDigit(g.ProjectRecord[kFloorAreaLine]);
    for (const auto& [key, z] : drawn)
        made += z.floors * z.area;
    // Without a positive held area and a positive drawn total there is nothing to compare, so the
    // area stays Unknown.
    if (held <= 0 || made <= 0)
        return;
    for (int p = 1; p <= std::min(g.ZoneCount, kMaxZones); ++p) {
        // Each project zone whose key the drawing has adds its floor count times the gap between
        // its field-3 value and the drawn area, plus that text's rounding, to the allowance.
        const auto found = drawn.find(TrimBlanks(g.ZoneFileIds[static_cast<std::size_t>(p)]));
        if (found == drawn.end())
            continue;
        const std::string& text = g.ZoneTable[3][static_cast<std::size_t>(p)];
        noise += found->second.floors *
                 (std::fabs(static_cast<float>(TextValue(text)) - found->second.area) + HalfLastDigit(text));
    }
    // Example: held 1000, made 990, noise 2. Then 10 > 2 + max(0.0099, 0.005), so the result is
    // FileHolds. A held 991 gives 1 < 2.0099, so the result is Program.
    const bool typed = std::fabs(static_cast<float>(held) - made) > noise + std::max(1e-5f * made, 0.005f);
    g.WhoSetRecord.floorArea = typed ? Who::FileHolds : Who::Program;
}

// ---- Surface rows
namespace {

// These words are what the record's "row" lines hold. Their order must match SurfaceTexts and the
// kWhoSurface* indices.
const std::array<const char*, kWhoSurfaceColumns> kSurfaceColumnWords = {
    "id", "area", "orientation", "exposure", "shade1", "glazing", "glass", "slope",
    "swb", "blinds", "diffuse", "sill", "top", "reflectance", "shade2", "shade3"};

std::optional<std::size_t> SurfaceColumnOfWord(const std::string& word)
{
    for (std::size_t c = 0; c < kWhoSurfaceColumns; ++c)
        if (word == kSurfaceColumnWords[c])
            return c;
    return std::nullopt;
}

void ForgetSurfaceWho(ZoneWho& z)
{
    for (SurfaceWho& row : z.surfaces) {
        row.columns.fill(Who::Unknown);
        row.wholeTyped = 0;
        row.wholeMark = 0;
    }
}

// The record's lines for zone z's rows, keyed by the zone's key and the
// row's place among the rows the project file lists for it.
std::string SurfaceWhoLines(const ProjectGlobals& g, int z, const std::string& key)
{
    std::string out;
    const ZoneWho& zw = g.WhoSetRecord.zones[static_cast<std::size_t>(z)];
    // Rows past the zone's surface count, or past 33, are not written. Only columns that are not
    // the program's appear, as in "row <key> 3 area user".
    for (int r = 1; r <= std::min(g.ZoneSurfaceCount[static_cast<std::size_t>(z)], kWhoSurfaces); ++r) {
        const SurfaceWho& row = zw.surfaces[static_cast<std::size_t>(r)];
        const std::string at = key + " " + std::to_string(r);
        for (std::size_t c = 0; c < kWhoSurfaceColumns; ++c)
            if (row[c] != Who::Program)
                out += "row " + at + " " + kSurfaceColumnWords[c] + " " + WhoWord(row[c]) + "\n";
        // A "whole" line is written only for a row that carries a mark. It holds the trimmed typed
        // number and then the mark.
        if (row.wholeMark != 0)
            out += "whole " + at + " " + TrimBlanks(NumberText(row.wholeTyped)) + " " + std::to_string(row.wholeMark) + "\n";
    }
    return out;
}

// One "row" or "whole" line of the record into w: false when it cannot be read.
bool TakeSurfaceWhoLine(const ProjectGlobals& g, WhoSet& w, const std::string& line)
{
    std::istringstream in(line);
    std::string kind, key, row, a, b, rest;
    in >> kind >> key >> row >> a >> b;
    // The line needs exactly five words and a numeric row number; a sixth word fails it.
    if (b.empty() || (in >> rest) || !IsNumericText(row))
        return false;
    const int r = static_cast<int>(TextValue(row));
    const int z = ZoneOfKey(g, key);
    // The comparison with r rejects a fractional row such as 2.5, which the int cast alone would
    // turn into 2.
    if (z == 0 || r < 1 || r > kWhoSurfaces || TextValue(row) != r)
        return false;
    SurfaceWho& at = w.zones[static_cast<std::size_t>(z)].surfaces[static_cast<std::size_t>(r)];
    if (kind == "row") {
        const std::optional<std::size_t> c = SurfaceColumnOfWord(a);
        const std::optional<Who> who = WhoOfWord(b);
        if (!c || !who)
            return false;
        at[*c] = *who;
        return true;
    }
    // In a "whole" line, a is the typed number and b the mark. The mark must be at least 1, since
    // 0 means the row belongs to no whole.
    if (!IsNumericText(a) || !IsNumericText(b) || TextValue(b) < 1)
        return false;
    at.wholeTyped = static_cast<float>(TextValue(a));
    at.wholeMark = static_cast<int>(TextValue(b));
    return true;
}

// A shade text's three items, each as typed.
std::array<std::string, 3> ShadeItems(const std::string& shade)
{
    std::array<std::string, 3> items;
    std::istringstream in(shade);
    for (std::string& item : items)
        in >> item;
    std::string more;
    // Missing items stay empty. Words past the third are joined onto the third with single blanks,
    // so "a b c d" gives a, b and "c d".
    while (in >> more)
        items[2] += " " + more;
    return items;
}

}  // namespace

SurfaceWho UsersRow()
{
    SurfaceWho row;
    row.columns.fill(Who::User);
    return row;
}

SurfaceTexts SurfaceTextsOf(const ProjectGlobals& g, int z, int row)
{
    SurfaceTexts t;
    // A zone or row out of range gives all-empty texts.
    if (z < 1 || z > kMaxZones || row < 1 || row > kWhoSurfaces)
        return t;
    const std::size_t p = static_cast<std::size_t>(z), r = static_cast<std::size_t>(row);
    const std::array<std::string, 3> shade = ShadeItems(g.SurfaceShades[p][r]);
    // The texts must follow kSurfaceColumnWords' order, because SurfaceWhoAfterEdit compares them
    // by index.
    t = {NumberText(g.SurfaceIds[p][r]),         NumberText(g.SurfaceAreas[p][r]),
         NumberText(g.SurfaceOrientations[p][r]), NumberText(g.SurfaceExposures[p][r]),
         shade[0],                                NumberText(g.SurfaceGlazingIds[p][r]),
         NumberText(g.SurfaceGlassAreas[p][r]),   NumberText(g.SurfaceSlopes[p][r]),
         TrimBlanks(g.SurfaceSwb[p][r]),          NumberText(g.SurfaceBlinds[p][r]),
         NumberText(g.SurfaceDiffuseTrans[p][r]), NumberText(g.SurfaceSillHeights[p][r]),
         NumberText(g.SurfaceGlazingTops[p][r]),  NumberText(g.SurfaceGroundRefl[p][r]),
         shade[1],                                shade[2]};
    return t;
}

SurfaceWho SurfaceWhoAfterEdit(SurfaceWho before, const SurfaceTexts& was, const SurfaceTexts& now)
{
    // Any column whose text differs from `was` becomes the user's, even when the new text equals
    // the program's value.
    for (std::size_t c = 0; c < kWhoSurfaceColumns; ++c)
        if (was[c] != now[c])
            before[c] = Who::User;
    // A changed area breaks the row's link to the typed whole, so later questions use the row's
    // own area.
    if (was[kWhoSurfaceArea] != now[kWhoSurfaceArea]) {
        before.wholeTyped = 0;
        before.wholeMark = 0;
    }
    return before;
}
// ---- end of surface rows

void ForgetWhoSet(WhoSet& w)
{
    w.floorArea = Who::Unknown;
    for (ZoneWho& z : w.zones) {
        z.area = z.people = Who::Unknown;
        z.fields.fill(Who::Unknown);
        ForgetSurfaceWho(z);
    }
    w.economics.fill(Who::Unknown);
    ForgetBuildingWho(w);
}

std::filesystem::path WhoSetPath(const std::filesystem::path& project)
{
    // A project whose own extension is .who in any case gets .who appended, so the record never
    // takes the project file's name. For example, plan.who gives plan.who.who and plan.inp gives
    // plan.who.
    std::filesystem::path p = project;
    std::string ext = p.extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".who")
        return p += ".who";
    return p.replace_extension(".who");
}

std::string WhoSetText(const ProjectGlobals& g, std::string_view projectBytes)
{
    // Only what is not the program's is written: a record read back starts
    // from the program's for everything.
    std::string out = std::string(kHeading) + "\n" + "digest " + Digest(projectBytes) + "\n";
    const WhoSet& w = g.WhoSetRecord;
    if (w.floorArea != Who::Program)
        out += std::string("floorarea ") + WhoWord(w.floorArea) + "\n";
    for (int n = 0; n < kWhoEconomics; ++n)
        if (w.economics[static_cast<std::size_t>(n)] != Who::Program)
            out += "economics " + std::to_string(n) + " " + WhoWord(w.economics[static_cast<std::size_t>(n)]) + "\n";
    WriteBuildingWho(w, out);
    // The keys come from the file's bytes, not from g, so the record names zones the way the file
    // the engine reads lists them.
    const std::vector<std::string> keys = FileZoneKeys(projectBytes);
    // Surface rows after the zones, under their own heading: a record
    // without it keeps no rows, which are then judged as a file's.
    std::string surfaces = "surfaces\n";
    for (int z = 1; z <= std::min(g.ZoneCount, kMaxZones); ++z) {
        const std::string key = TrimBlanks(g.ZoneFileIds[static_cast<std::size_t>(z)]);
        // A zone is skipped when its key is blank or when the file's key at the same position
        // differs; none of its entries are then written.
        if (key.empty() || static_cast<std::size_t>(z) > keys.size() || keys[static_cast<std::size_t>(z) - 1] != key)
            continue;
        const ZoneWho& zw = w.zones[static_cast<std::size_t>(z)];
        if (zw.area != Who::Program)
            out += "zone " + key + " area " + WhoWord(zw.area) + "\n";
        if (zw.people != Who::Program)
            out += "zone " + key + " people " + WhoWord(zw.people) + "\n";
        // Only fields 4..32 are written, which is the same range TakeWhoSetText accepts.
        for (int k = 4; k <= 32; ++k)
            if (zw.fields[static_cast<std::size_t>(k)] != Who::Program)
                out += "zone " + key + " field " + std::to_string(k) + " " +
                       WhoWord(zw.fields[static_cast<std::size_t>(k)]) + "\n";
        surfaces += SurfaceWhoLines(g, z, key);
    }
    // The surfaces section always comes last, so the reader meets its heading before any row line.
    return out + surfaces;
}

bool TakeWhoSetText(ProjectGlobals& g, std::string_view text, std::string_view projectBytes)
{
    const std::vector<std::string> lines = SplitLines(text);
    // The heading and the digest must match exactly. A record made for other bytes is refused and
    // g is left alone.
    if (lines.size() < 2 || lines[0] != kHeading || lines[1] != "digest " + Digest(projectBytes))
        return false;
    // The set starts fresh, so anything the record does not name is the program's, except the
    // building-wide rows, which start as Unknown.
    WhoSet w;
    ForgetBuildingWho(w);
    bool rowsKept = false;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        std::istringstream in(lines[i]);
        std::string kind;
        in >> kind;
        // Building-wide lines are tried first. A line they recognise but cannot read fails the
        // whole record.
        if (const std::optional<bool> read = TakeBuildingWho(kind, in, w)) {
            if (!*read)
                return false;
            continue;
        }
        std::string a, b, c;
        in >> a >> b >> c;
        // Blank lines are skipped.
        if (kind.empty())
            continue;
        if (kind == "surfaces") {
            rowsKept = true;
            continue;
        }
        if (kind == "row" || kind == "whole") {
            // A row line that comes before the surfaces heading fails the record.
            if (!rowsKept || !TakeSurfaceWhoLine(g, w, lines[i]))
                return false;
            continue;
        }
        int n = -1;
        std::optional<Who> who;
        // A floorarea line with a bad word falls through to the zone check and fails there, since
        // its kind is not "zone".
        if (kind == "floorarea" && (who = WhoOfWord(a))) {
            w.floorArea = *who;
            continue;
        }
        // Economics entries 0..11 are accepted; a non-numeric or out-of-range index falls through
        // and fails.
        if (kind == "economics" && (who = WhoOfWord(b)) && IsNumericText(a) &&
            (n = static_cast<int>(TextValue(a))) >= 0 && n < kWhoEconomics) {
            w.economics[static_cast<std::size_t>(n)] = *who;
            continue;
        }
        // Any other kind, or a zone key the project lacks, fails the record.
        const int z = kind == "zone" ? ZoneOfKey(g, a) : 0;
        if (z == 0)
            return false;
        ZoneWho& zw = w.zones[static_cast<std::size_t>(z)];
        if (b == "area" && (who = WhoOfWord(c)))
            zw.area = *who;
        else if (b == "people" && (who = WhoOfWord(c)))
            zw.people = *who;
        else if (std::string word; b == "field" && (in >> word, who = WhoOfWord(word)) && IsNumericText(c) &&
                                      (n = static_cast<int>(TextValue(c))) >= 4 && n <= 32)
            zw.fields[static_cast<std::size_t>(n)] = *who;
        else
            return false;
    }
    // Without the surfaces heading, every row is forgotten, so each one is judged by comparing.
    if (!rowsKept)
        for (ZoneWho& z : w.zones)
            ForgetSurfaceWho(z);
    // g changes only here, after every line has read.
    g.WhoSetRecord = w;
    return true;
}

std::optional<KeptRecord> KeptWhoSet(const std::filesystem::path& project)
{
    // Passing ec keeps is_regular_file from throwing, so a missing or unreadable path simply gives
    // no record.
    std::error_code ec;
    try {
        // A save through a symbolic link wrote the record beside the file linked.
        const std::filesystem::path path = WhoSetPath(LinkTarget(project));
        if (!std::filesystem::is_regular_file(path, ec))
            return std::nullopt;
        // The project is read with kProjectFileLimit. A FileError from either read gives no
        // record.
        KeptRecord kept{ReadFileBytes(path), ReadFileBytes(project, kProjectFileLimit)};
        const std::vector<std::string> lines = SplitLines(kept.record);
        // Only the digest is checked here; the heading is checked when TakeWhoSetText reads the
        // text.
        if (lines.size() < 2 || lines[1] != "digest " + Digest(kept.projectBytes))
            return std::nullopt;
        return kept;
    } catch (const FileError&) {
        return std::nullopt;
    }
}

}  // namespace korvelt
