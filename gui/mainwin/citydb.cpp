/*
 * Reads, indexes and rewrites the regional weather-station files, where each region file holds
 * city records of kRecordLines lines and a tally file lists the region's state names.
 * ReadRegionFile parses every complete record. BuildRegion combines those records with the tally
 * into a RegionIndex of state groups (name, first record number, count), kept in the one
 * StationDatabase that Stations() returns. Lookups use a state's group to narrow the search, then
 * check each record's state again. RewriteRegionFile inserts, updates or drops one record through
 * a work file that is renamed over the region file, then rebuilds that region's index so its
 * groups match the file again.
 */
#include "gui/mainwin/citydb.h"

#include "gui/base/apppaths.h"
#include "gui/base/textbytes.h"
#include "gui/project/textconv.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace korvelt {

namespace {

// Index 0 is empty so that a region number 1..kRegionCount picks its name directly; RegionName
// returns an empty view outside that range.
constexpr std::array<std::string_view, kRegionCount + 1> kRegionNames = {
    "", "USA", "Canada", "Africa", "Asia", "Europe", "CS-America", "Russia", "Australia-SW-Pacific"};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Gives the file name only, converted from UTF-8 to code page 1252, so every problem message names
// the file without its directory.
std::string FileLabel(const std::filesystem::path& path)
{
    return Utf8ToCp1252(path.filename().string());
}

std::string RecordProblem(const std::filesystem::path& path, int record, std::string_view what)
{
    return FileLabel(path) + ", record " + std::to_string(record) + ": " + std::string(what);
}

// Lines of a text file without their CR LF or LF; false when it cannot be read.
bool ReadLines(const std::filesystem::path& path, std::vector<std::string>& lines)
{
    // Binary mode lets CR bytes reach the split below, where they are stripped by hand.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string bytes = buffer.str();
    lines.clear();
    std::size_t start = 0;
    // A final "\n" adds no empty line because start then equals bytes.size(); "a\r\nb\n" gives "a"
    // and "b". An empty file gives no lines but still counts as read.
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) {
            end = bytes.size();
        }
        std::size_t stop = end;
        // Only one CR directly before the LF is removed.
        if (stop > start && bytes[stop - 1] == '\r') {
            --stop;
        }
        lines.emplace_back(bytes, start, stop - start);
        start = last ? bytes.size() : end + 1;
    }
    return true;
}

// A line that holds nothing but blanks.
bool IsEmptyLine(std::string_view line)
{
    for (char c : line) {
        if (!IsBlank(c)) {
            return false;
        }
    }
    return true;
}

// Lines of a region file, without the empty lines a file may end with.
bool ReadRegionLines(const std::filesystem::path& path, std::vector<std::string>& lines)
{
    if (!ReadLines(path, lines)) {
        return false;
    }
    // Trailing blank lines are dropped so they never count as a partial record; blank lines inside
    // the file stay and shift every later block.
    while (!lines.empty() && IsEmptyLine(lines.back())) {
        lines.pop_back();
    }
    return true;
}

// A double-quoted item starting at pos after blanks; pos ends after the
// closing quote. Line 2 separates its items by blanks, not commas.
bool QuotedItemAt(std::string_view line, std::size_t& pos, std::string& item)
{
    // The quoted item may hold blanks and commas but never a double quote, which is why NoQuotes
    // turns quotes into apostrophes before writing.
    while (pos < line.size() && IsBlank(line[pos])) {
        ++pos;
    }
    if (pos >= line.size() || line[pos] != '"') {
        return false;
    }
    const std::size_t close = line.find('"', pos + 1);
    if (close == std::string_view::npos) {
        return false;
    }
    item.assign(line.substr(pos + 1, close - pos - 1));
    pos = close + 1;
    return true;
}

// Takes the next free-format item through NextItem and accepts it only when IsNumericText reads it
// as a number and the float is finite.
bool NumberAt(std::string_view line, std::size_t& pos, float& value)
{
    std::string item;
    if (!NextItem(line, pos, item, true)) {
        return false;
    }
    double v = 0;
    if (!IsNumericText(item, &v)) {
        return false;
    }
    // "13.d72" is a number to the parser but not as a single: an infinite
    // value could never be written back.
    value = static_cast<float>(v);
    return std::isfinite(value);
}

std::string NoQuotes(std::string_view text)
{
    std::string s(text);
    for (char& c : s) {
        if (c == '"') {
            c = '\'';
        }
    }
    return s;
}

// Pads on the left only; longer text stays as it is, e.g. "12.5" at width 6 becomes "  12.5".
std::string RightAligned(std::string text, std::size_t width)
{
    if (text.size() < width) {
        text.insert(0, width - text.size(), ' ');
    }
    return text;
}

}  // namespace

std::string_view RegionName(int region)
{
    return region >= 1 && region <= kRegionCount ? kRegionNames[region] : std::string_view{};
}

// Paths are relative to the application directory and joined by ResolveBelow; region 2 gives
// "\weather\Weth2-Canada.asc".
std::string RegionFileText(int region)
{
    return "\\weather\\Weth" + std::to_string(region) + "-" + std::string(RegionName(region)) + ".asc";
}

std::string TallyFileText(int region)
{
    return "\\weather\\StateTally" + std::to_string(region) + ".Out";
}

std::filesystem::path RegionFilePath(const std::filesystem::path& appDir, int region)
{
    return ResolveBelow(appDir, RegionFileText(region));
}

std::filesystem::path TallyFilePath(const std::filesystem::path& appDir, int region)
{
    return ResolveBelow(appDir, TallyFileText(region));
}

// Scans the regions in order for records with the same trimmed WMO number. A record whose city key
// also matches returns at once; otherwise the first match's zone is kept and the scan stops after
// the region where it was found. An empty WMO number gives an empty zone.
std::string StationClimateZone(const std::filesystem::path& appDir, const std::string& wmo,
                               const std::string& cityKey)
{
    std::string found;
    if (TrimBlanks(wmo).empty())
        return found;
    for (int region = 1; region <= kRegionCount; ++region) {
        for (const CityRecord& r : ReadRegionFile(RegionFilePath(appDir, region)).records) {
            if (TrimBlanks(r.wmo) != TrimBlanks(wmo))
                continue;
            std::string zone = SplitDegreeDays(r.degreeDays).zone;
            // Only spaces are trimmed here, from the three-character zone that SplitDegreeDays
            // cuts.
            zone.erase(zone.find_last_not_of(' ') + 1);
            zone.erase(0, zone.find_first_not_of(' '));
            if (TrimBlanks(r.cityKey()) == TrimBlanks(cityKey))
                return zone;
            if (found.empty())
                found = zone;
        }
        if (!found.empty())
            break;  // the station's own region
    }
    return found;
}

// The station name up to its first comma, or all of it when it has none: "Alpha, XY" gives
// "Alpha".
std::string CityRecord::cityKey() const
{
    return stationName.substr(0, stationName.find(','));
}

// The last of the characters #, !, * and @ in the station name, as one character; empty when none
// occurs.
std::string CityRecord::marker() const
{
    const std::size_t at = stationName.find_last_of("#!*@");
    return at == std::string::npos ? std::string() : stationName.substr(at, 1);
}

// The first two blank-separated items become heating and cooling degree-days. The zone is the last
// three characters of the whole text, whatever the items hold: "  5432   876  5B " gives 5432, 876
// and "5B ".
DegreeDays SplitDegreeDays(std::string_view text)
{
    DegreeDays dd;
    std::size_t pos = 0;
    for (int run = 0; run < 2; ++run) {
        while (pos < text.size() && IsBlank(text[pos])) {
            ++pos;
        }
        const std::size_t start = pos;
        while (pos < text.size() && !IsBlank(text[pos])) {
            ++pos;
        }
        const double v = TextValue(text.substr(start, pos - start));
        (run == 0 ? dd.heating : dd.cooling) = v;
    }
    dd.zone = std::string(text.size() >= 3 ? text.substr(text.size() - 3) : text);
    return dd;
}

// The record is reset first, so on failure the fields read before the fault and the raw lines
// remain. ReadRegionFile keeps even failed records, so record numbers stay in line with the file.
bool ParseCityRecord(const std::array<std::string, kRecordLines>& lines, CityRecord& record,
                     std::string& problem)
{
    record = CityRecord{};
    record.lines = lines;
    const std::vector<std::string> first = SplitItems(lines[0]);
    if (first.size() < 3) {
        problem = "line 1 does not hold state, city and degree-days";
        return false;
    }
    record.state = first[0];
    record.city = first[1];
    record.degreeDays = first[2];

    std::size_t pos = 0;
    const std::string_view second = lines[1];
    if (!QuotedItemAt(second, pos, record.stationName) || !QuotedItemAt(second, pos, record.wmo)) {
        problem = "line 2 does not start with the quoted station name and WMO number";
        return false;
    }
    // Four numbers must follow the two quoted items, in this fixed order.
    for (float* v : {&record.latitude, &record.longitude, &record.timeZone, &record.elevation}) {
        if (!NumberAt(second, pos, *v)) {
            problem = "line 2 lacks latitude, longitude, time zone or elevation";
            return false;
        }
    }
    // Each statistics row must hold exactly twelve numbers, one per month; a thirteenth item fails
    // the record.
    for (int row = 0; row < kStatRows; ++row) {
        const std::string_view line = lines[row + 2];
        std::size_t p = 0;
        for (int m = 0; m < 12; ++m) {
            if (!NumberAt(line, p, record.stats[row][m])) {
                problem = "line " + std::to_string(row + 3) + " does not hold twelve numbers";
                return false;
            }
        }
        std::string extra;
        if (NextItem(line, p, extra, true)) {
            problem = "line " + std::to_string(row + 3) + " holds more than twelve numbers";
            return false;
        }
    }
    return true;
}

RegionContents ReadRegionFile(const std::filesystem::path& path)
{
    RegionContents contents;
    std::vector<std::string> lines;
    if (!ReadRegionLines(path, lines)) {
        contents.problems.push_back(FileLabel(path) + ": the file cannot be read");
        return contents;
    }
    contents.opened = true;
    // Only whole blocks are parsed; a leftover block is reported below and not read.
    const std::size_t whole = lines.size() / kRecordLines;
    contents.records.reserve(whole);
    std::array<std::string, kRecordLines> block;
    for (std::size_t r = 0; r < whole; ++r) {
        for (int i = 0; i < kRecordLines; ++i) {
            block[i] = std::move(lines[r * kRecordLines + i]);
        }
        CityRecord record;
        std::string problem;
        if (!ParseCityRecord(block, record, problem)) {
            contents.problems.push_back(RecordProblem(path, static_cast<int>(r + 1), problem));
        }
        contents.records.push_back(std::move(record));
    }
    if (const std::size_t rest = lines.size() % kRecordLines; rest != 0) {
        contents.problems.push_back(RecordProblem(path, static_cast<int>(whole + 1),
                                                  "incomplete, " + std::to_string(rest) +
                                                      " of ten lines; it is left out"));
    }
    return contents;
}

// ---- Station index

namespace {

// names holds the state names of the lines before "Last"; overflow is set when a line beyond
// kMaxRegionStates entries is neither kept nor "Last".
struct TallyContents {
    std::vector<std::string> names;
    bool opened = false;
    bool closed = false;  // the "Last" line was found
    bool overflow = false;
};

TallyContents ReadTallyFile(const std::filesystem::path& path)
{
    TallyContents tally;
    std::vector<std::string> lines;
    if (!ReadLines(path, lines)) {
        return tally;
    }
    tally.opened = true;
    for (const std::string& line : lines) {
        // A line shorter than four characters never matches, because compare uses only the
        // characters it has.
        if (line.compare(0, 4, "Last") == 0) {
            tally.closed = true;
            break;
        }
        // The check comes before the push, so at most kMaxRegionStates names are kept.
        if (static_cast<int>(tally.names.size()) == kMaxRegionStates) {
            tally.overflow = true;
            break;
        }
        tally.names.push_back(TallyEntryName(line));
    }
    return tally;
}

// Counts complete records without parsing them, for CountStations' quick totals.
int CountRecords(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    if (!ReadRegionLines(path, lines)) {
        return 0;
    }
    return static_cast<int>(lines.size() / kRecordLines);
}

void BuildRegion(StationDatabase& db, const std::filesystem::path& appDir, int region)
{
    RegionIndex& index = db.regions[region];
    // The reset keeps the groups and problems of an earlier build from surviving a rebuild.
    index = RegionIndex{};
    const std::filesystem::path tallyPath = TallyFilePath(appDir, region);
    const std::filesystem::path regionPath = RegionFilePath(appDir, region);

    TallyContents tally = ReadTallyFile(tallyPath);
    if (!tally.opened) {
        index.problems.push_back(FileLabel(tallyPath) + ": the file cannot be read");
    } else if (tally.overflow) {
        index.problems.push_back(FileLabel(tallyPath) + ": more than " +
                                 std::to_string(kMaxRegionStates) + " entries; the rest are left out");
    } else if (!tally.closed) {
        index.problems.push_back(FileLabel(tallyPath) + ": the closing \"Last\" line is missing");
    }
    index.stateNames = std::move(tally.names);

    // Every record of the file is indexed, whatever count the tally's closing
    // line gives: it goes stale when a city is added or deleted.
    RegionContents contents = ReadRegionFile(regionPath);
    for (std::string& p : contents.problems) {
        index.problems.push_back(std::move(p));
    }
    index.stationCount = static_cast<int>(contents.records.size());
    // Groups are runs of consecutive records with the same state. States A, A, B, A give groups
    // A(1,2), B(3,1), A(4,1), and findState then finds only the first A group.
    const std::string* previous = nullptr;
    for (int n = 1; n <= index.stationCount; ++n) {
        const std::string& state = contents.records[n - 1].state;
        if (previous != nullptr && state == *previous) {
            ++index.groups.back().count;
        } else {
            index.groups.push_back(StateGroup{state, n, 1});
        }
        previous = &state;
    }

    // The lists show the tally's names and find a state's records by name; a
    // tally that disagrees with the file is reported, and a state missing
    // from it is still listed so that none of its cities is out of reach.
    bool reported = false;
    for (std::size_t g = 0; g < index.groups.size(); ++g) {
        const StateGroup& group = index.groups[g];
        const bool listed = std::find(index.stateNames.begin(), index.stateNames.end(),
                                      group.name) != index.stateNames.end();
        // Only the first disagreement is reported, and it is judged by position: group g must be
        // tally entry g+1.
        if (!reported && tally.opened &&
            (g >= index.stateNames.size() || index.stateNames[g] != group.name)) {
            index.problems.push_back(RecordProblem(
                regionPath, group.first,
                "state \"" + group.name + "\" is not entry " + std::to_string(g + 1) + " of " +
                    FileLabel(tallyPath)));
            reported = true;
        }
        // A state the tally lacks is appended only while fewer than kMaxRegionStates names are
        // listed.
        if (!listed && static_cast<int>(index.stateNames.size()) < kMaxRegionStates) {
            index.stateNames.push_back(group.name);
        }
    }
}

// Stations are summed over every region. stateTotal starts at 2 and adds state names only from
// region 3 on, so regions 1 and 2 add a fixed 2 whatever their tallies hold.
void RecountTotals(StationDatabase& db)
{
    db.stationTotal = 0;
    db.stateTotal = 2;
    for (int k = 1; k <= kRegionCount; ++k) {
        db.stationTotal += db.regions[k].stationCount;
        if (k > 2) {
            db.stateTotal += static_cast<int>(db.regions[k].stateNames.size());
        }
    }
}

}  // namespace

// The name is taken from the tenth column up to the 44th, with trailing blanks cut only when the
// line reaches 44 characters. A shorter line keeps everything from the tenth column, and a line
// under ten characters gives an empty name.
std::string TallyEntryName(std::string_view line)
{
    if (line.size() < 10) {
        return {};
    }
    if (line.size() < 44) {
        return std::string(line.substr(9));
    }
    std::size_t end = 44;
    while (end > 9 && IsBlank(line[end - 1])) {
        --end;
    }
    return std::string(line.substr(9, end - 9));
}

// Returns the first group with exactly this name, or nullptr for an unknown state or a region out
// of range.
const StateGroup* StationDatabase::findState(int region, std::string_view state) const
{
    if (region < 1 || region > kRegionCount) {
        return nullptr;
    }
    for (const StateGroup& group : regions[region].groups) {
        if (group.name == state) {
            return &group;
        }
    }
    return nullptr;
}

std::vector<std::string> StationDatabase::problems() const
{
    std::vector<std::string> all;
    for (int k = 1; k <= kRegionCount; ++k) {
        all.insert(all.end(), regions[k].problems.begin(), regions[k].problems.end());
    }
    return all;
}

// One database for the whole process, created at the first call; CountStations, BuildStationIndex
// and RefreshRegion fill it.
StationDatabase& Stations()
{
    static StationDatabase db;
    return db;
}

// Sets only the station counts and totals; state groups and names are left as they were until
// BuildStationIndex runs.
void CountStations(StationDatabase& db, const std::filesystem::path& appDir)
{
    for (int k = 1; k <= kRegionCount; ++k) {
        db.regions[k].stationCount = CountRecords(RegionFilePath(appDir, k));
    }
    RecountTotals(db);
}

void BuildStationIndex(StationDatabase& db, const std::filesystem::path& appDir)
{
    for (int k = 1; k <= kRegionCount; ++k) {
        BuildRegion(db, appDir, k);
    }
    RecountTotals(db);
}

void RefreshRegion(StationDatabase& db, const std::filesystem::path& appDir, int region)
{
    if (region >= 1 && region <= kRegionCount) {
        BuildRegion(db, appDir, region);
    }
    RecountTotals(db);
}

// ---- Lookup and lists

namespace {

// Records first..last of a state's group that still carry its name; the whole
// region is searched when the index knows no such state.
template <typename Visit>
void ForStateRecords(const StationDatabase& db, const RegionContents& contents, int region,
                     std::string_view state, Visit visit)
{
    // The group's range is clipped to the records actually read, since the file may have changed
    // after indexing. Every record is still checked for the state's name, so a stale index can
    // skip cities but never returns another state's. With no group, the whole file is searched. A
    // visit that returns false ends the walk.
    const int total = static_cast<int>(contents.records.size());
    int first = 1;
    int last = total;
    if (const StateGroup* group = db.findState(region, state)) {
        first = group->first;
        last = std::min(total, group->first + group->count - 1);
    }
    for (int n = first; n <= last; ++n) {
        const CityRecord& record = contents.records[n - 1];
        if (record.state == state && !visit(n, record)) {
            return;
        }
    }
}

}  // namespace

std::vector<std::string> ListStateCities(const StationDatabase& db, const RegionContents& contents,
                                         int region, std::string_view state)
{
    std::vector<std::string> cities;
    if (region < 1 || region > kRegionCount) {
        return cities;
    }
    ForStateRecords(db, contents, region, state, [&](int, const CityRecord& record) {
        cities.push_back(record.cityKey());
        return true;
    });
    return cities;
}

std::vector<std::string> ListStateCities(const StationDatabase& db,
                                         const std::filesystem::path& appDir, int region,
                                         std::string_view state)
{
    if (region < 1 || region > kRegionCount) {
        return {};
    }
    return ListStateCities(db, ReadRegionFile(RegionFilePath(appDir, region)), region, state);
}

// occurrence picks the n-th record, counted from 0, whose city key matches within the state: 1
// skips the first match. The found record is parsed again so a faulty one is returned together
// with its problem.
CityLookup LoadCityRecord(const StationDatabase& db, const RegionContents& contents,
                          const std::filesystem::path& path, int region, std::string_view state,
                          std::string_view city, int occurrence)
{
    CityLookup found;
    if (region < 1 || region > kRegionCount) {
        found.problem = "There is no weather region " + std::to_string(region) + ".";
        return found;
    }
    if (!contents.opened) {
        found.problem = contents.problems.empty() ? FileLabel(path) + ": the file cannot be read"
                                                  : contents.problems.front();
        return found;
    }
    auto match = [&](int n, const CityRecord& record) {
        // Thanks to short-circuit evaluation, occurrence counts down only on records whose city
        // key matches.
        if (record.cityKey() != city || occurrence-- > 0) {
            return true;
        }
        found.recordNumber = n;
        found.record = record;
        std::string problem;
        CityRecord check;
        if (!ParseCityRecord(record.lines, check, problem)) {
            found.problem = RecordProblem(path, n, problem);
        }
        return false;
    };
    ForStateRecords(db, contents, region, state, match);
    return found;
}

CityLookup LoadCityRecord(const StationDatabase& db, const std::filesystem::path& appDir,
                          int region, std::string_view state, std::string_view city)
{
    if (region < 1 || region > kRegionCount) {
        // Empty contents and path are passed only so the callee's region check can build the
        // message.
        return LoadCityRecord(db, RegionContents{}, {}, region, state, city);
    }
    const std::filesystem::path path = RegionFilePath(appDir, region);
    return LoadCityRecord(db, ReadRegionFile(path), path, region, state, city);
}

// ---- Writing

namespace {

// Line 2's station name: city and state, in its 40 columns.
std::string StationName(std::string_view city, std::string_view state)
{
    // Quotes are replaced, then the name is padded or cut to 40 columns. The city key a save will
    // store is therefore the text before the first comma, which SavedCityKey reports.
    std::string name = NoQuotes(std::string(city) + ", " + std::string(state));
    name.resize(40, ' ');
    return name;
}

}  // namespace

std::string SavedCityKey(std::string_view city, std::string_view state)
{
    CityRecord record;
    record.stationName = StationName(city, state);
    return record.cityKey();
}

std::string StationLine(const StationFields& fields, int unitsFlag)
{
    // A kept station name is written as it was, so changing the city or state does not rename the
    // station.
    const std::string name = fields.stationName.empty() ? StationName(fields.city, fields.state) : fields.stationName;
    std::string line = "\"" + name + "\" \"" + NoQuotes(fields.wmo) + "\" ";
    line += NumberItem(static_cast<float>(fields.latitude));
    line += NumberItem(static_cast<float>(fields.longitude));
    line += NumberItem(static_cast<float>(fields.timeZone));
    // With unitsFlag 2 the elevation is multiplied by 3.2808 (metres to feet) and rounded to a
    // whole number.
    const float elevation = unitsFlag == 2 ? CheckedRound(fields.elevation * 3.2808, 0)
                                           : static_cast<float>(fields.elevation);
    line += NumberItem(elevation);
    return line;
}

std::string StatRowLine(int row, const std::array<double, 12>& values, int unitsFlag)
{
    std::string line;
    for (double v : values) {
        if (unitsFlag == 2) {
            // Rows 0, 2 and 4 get the full Celsius-to-Fahrenheit change (20 becomes 68); rows 1, 3
            // and 5 are only scaled by 1.8, as differences; row 6 and the others use their own
            // factors. Row 6 is rounded to whole numbers, all others to one decimal.
            switch (row) {
            case 0: case 2: case 4: v = v * 1.8 + 32; break;
            case 1: case 3: case 5: v = v * 1.8; break;
            case 6: v = v * 0.08805507; break;
            default: v = v * 2.236936; break;
            }
        }
        std::string field = RightAligned(NumberText(CheckedRound(v, row == 6 ? 0 : 1)), 6);
        // A value that fills its field (-100.5) would run into the one
        // before it, and free-format reading would take the two as one.
        if (field.front() != ' ') {
            field.insert(0, 1, ' ');
        }
        line += field;
    }
    return line;
}

std::string DegreeDayLine(const StationFields& fields, int unitsFlag)
{
    // Degree-days are scaled by 1.8 for unitsFlag 2 and rounded. The zone keeps its last three
    // characters, padded to three, so "ABCD" becomes "BCD" and "5" becomes "5  ".
    const double factor = unitsFlag == 2 ? 1.8 : 1.0;
    std::string zone = fields.climateZone;
    if (zone.size() > 3) {
        zone.erase(0, zone.size() - 3);
    }
    zone.resize(3, ' ');
    const std::string text =
        RightAligned(NumberTextTrimmed(RoundToInt(fields.heatingDegreeDays * factor)), 6) +
        RightAligned(NumberTextTrimmed(RoundToInt(fields.coolingDegreeDays * factor)), 6) + "  " +
        zone;
    return ItemLine().text(fields.state).text(fields.city).text(text).str();
}

std::string CityRecordText(std::string_view line1, const StationFields& fields, int unitsFlag)
{
    std::string text(line1);
    text += "\r\n";
    text += fields.keptLines[1].empty() ? StationLine(fields, unitsFlag) : fields.keptLines[1];
    text += "\r\n";
    for (int row = 0; row < kStatRows; ++row) {
        const std::string& kept = fields.keptLines[static_cast<std::size_t>(row + 2)];
        text += kept.empty() ? StatRowLine(row, fields.stats[row], unitsFlag) : kept;
        text += "\r\n";
    }
    return text;
}

RewriteResult RewriteRegionFile(StationDatabase& db, const std::filesystem::path& appDir,
                                int region, RewriteMode mode, int recordNumber,
                                const StationFields& fields, int unitsFlag)
{
    RewriteResult result;
    if (region < 1 || region > kRegionCount) {
        result.message = "There is no weather region " + std::to_string(region) + ".";
        return result;
    }
    const std::filesystem::path path = RegionFilePath(appDir, region);
    const std::string fileName = FileLabel(path);
    auto refuse = [&](const std::string& why) {
        result.message = "The weather file " + fileName + " was not changed: " + why;
        return result;
    };

    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return refuse("it cannot be read.");
        }
        std::ostringstream buffer;
        buffer << in.rdbuf();
        bytes = buffer.str();
    }
    // Offsets of the line starts; starts.back() is the end of the file.
    std::vector<std::size_t> starts{0};
    // A '\n' as the last byte adds no start, so the end offset is pushed only once: "a\nb\n" gives
    // starts 0, 2, 4 and two lines. An empty file leaves starts {0} and no lines.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && i + 1 < bytes.size()) {
            starts.push_back(i + 1);
        }
    }
    if (!bytes.empty()) {
        starts.push_back(bytes.size());
    }
    // Line i without its line end.
    auto lineAt = [&](std::size_t i) {
        std::string line = bytes.substr(starts[i], starts[i + 1] - starts[i]);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.pop_back();
        }
        return line;
    };
    // Trailing blank lines are ignored as in ReadRegionLines, so record numbers agree with the
    // index.
    std::size_t lineCount = starts.size() - 1;
    while (lineCount > 0 && IsEmptyLine(lineAt(lineCount - 1))) {
        --lineCount;
    }
    const int records = static_cast<int>(lineCount / kRecordLines);
    if (recordNumber < 1 || recordNumber > records) {
        return refuse("it holds " + std::to_string(records) + " complete records, so record " +
                      std::to_string(recordNumber) + " cannot be changed.");
    }

    // With ten-line records, record 3 runs from starts[20] to starts[30].
    const std::size_t recordStart = starts[(recordNumber - 1) * kRecordLines];
    const std::size_t recordEnd = starts[recordNumber * kRecordLines];
    std::string out;
    out.reserve(bytes.size() + 1024);
    // Insert keeps the chosen record and puts the new one right after it, adding CR LF when the
    // copied part did not end with a line end.
    if (mode == RewriteMode::Insert) {
        out.append(bytes, 0, recordEnd);
        if (!out.empty() && out.back() != '\n') {
            out += "\r\n";
        }
        // A new city gets its own name and degree-days; only the state is
        // taken from the record it follows, so it stays inside that state.
        StationFields own = fields;
        CityRecord current;
        std::string problem;
        std::array<std::string, kRecordLines> lines;
        for (int i = 0; i < kRecordLines; ++i) {
            lines[i] = lineAt((recordNumber - 1) * kRecordLines + i);
        }
        ParseCityRecord(lines, current, problem);
        if (!current.state.empty()) {
            own.state = current.state;
        }
        out += CityRecordText(DegreeDayLine(own, unitsFlag), fields, unitsFlag);
        out.append(bytes, recordEnd, std::string::npos);
    } else {
        out.append(bytes, 0, recordStart);
        if (mode == RewriteMode::Update) {
            const std::string line1 = lineAt((recordNumber - 1) * kRecordLines);
            out += CityRecordText(line1, fields, unitsFlag);
        }
        out.append(bytes, recordEnd, std::string::npos);
    }

    // The new text goes to a work file beside the region file and is renamed over it only after a
    // complete write; a failed write removes the work file and leaves the region file as it was.
    const std::filesystem::path work = ResolveBelow(appDir, "\\weather\\temp.asc");
    std::error_code ec;
    {
        std::ofstream file(work, std::ios::binary | std::ios::trunc);
        if (!file) {
            return refuse("the work file " + FileLabel(work) + " cannot be written.");
        }
        file.write(out.data(), static_cast<std::streamsize>(out.size()));
        file.close();
        if (file.fail()) {
            std::filesystem::remove(work, ec);
            return refuse("writing the work file " + FileLabel(work) + " failed.");
        }
    }
    // On a failed rename the work file is removed, and the message carries the system's reason.
    std::filesystem::rename(work, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(work, ignored);
        return refuse("the work file could not replace it (" + ec.message() + ").");
    }
    // The region's index is rebuilt because inserting or dropping a record shifts every later
    // record number and group start.
    RefreshRegion(db, appDir, region);
    result.ok = true;
    return result;
}

}  // namespace korvelt
