#pragma once
// The city weather-statistics database: eight region files of ten-line city
// records under "\weather", the station index built from them at start-up,
// city lookup and listing, and the rewrite of a region file when a city is
// added, updated or deleted. Nothing here needs a window or a QApplication;
// the weather form moves values between its boxes and these functions.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvelt {

inline constexpr int kRegionCount = 8;
inline constexpr int kMaxRegionStates = 400;
inline constexpr int kRecordLines = 10;
inline constexpr int kStatRows = 8;

// Region names 1..8 ("USA" .. "Australia-SW-Pacific"); 0 is empty.
std::string_view RegionName(int region);
// System texts of the files of a region: "\weather\Weth1-USA.asc",
// "\weather\StateTally1.Out".
std::string RegionFileText(int region);
std::string TallyFileText(int region);
std::filesystem::path RegionFilePath(const std::filesystem::path& appDir, int region);
std::filesystem::path TallyFilePath(const std::filesystem::path& appDir, int region);

// One city record as it stands in a region file (always I-P units).
struct CityRecord {
    std::array<std::string, kRecordLines> lines;  // as read, without line ends
    std::string state;        // line 1, field 1
    std::string city;         // line 1, field 2
    std::string degreeDays;   // line 1, field 3
    std::string stationName;  // line 2: city, ", ", state, cut to 40
    std::string wmo;
    float latitude = 0;
    float longitude = 0;
    float timeZone = 0;
    float elevation = 0;  // feet
    // Rows: mean dry bulb, its deviation, daily maximum, its deviation, dew
    // point, its deviation (F), solar (Btu/sq.ft. day), wind (miles/hr).
    std::array<std::array<float, 12>, kStatRows> stats{};

    // The station name up to its first comma (the whole name when it has none).
    std::string cityKey() const;
    // The last of the marker characters # ! * @ in the station name, or "".
    std::string marker() const;
};

// The degree-day text split: first run of non-blanks, second run, and the
// text's last three characters.
struct DegreeDays {
    double heating = 0;
    double cooling = 0;
    std::string zone;
};
DegreeDays SplitDegreeDays(std::string_view text);

// Parses the ten lines of one record. On failure returns false and names the
// line that is wrong in problem.
bool ParseCityRecord(const std::array<std::string, kRecordLines>& lines, CityRecord& record,
                     std::string& problem);

// A whole region file. Damaged records are kept (so record numbers stay those
// of the file) and reported; a short last record is reported and dropped.
struct RegionContents {
    std::vector<CityRecord> records;
    std::vector<std::string> problems;  // "<file>, record <n>: <what>"
    bool opened = false;
};
RegionContents ReadRegionFile(const std::filesystem::path& path);

// The climate zone ("5 B", without trailing blanks) of the station with this
// WMO number, of the city when several share it; empty when no region file
// holds the station.
std::string StationClimateZone(const std::filesystem::path& appDir, const std::string& wmo,
                               const std::string& cityKey);

// ---- Station index

struct StateGroup {
    std::string name;  // the state of its records
    int first = 0;     // number of its first record, from 1
    int count = 0;
};

struct RegionIndex {
    int stationCount = 0;                 // records of the region file
    std::vector<std::string> stateNames;  // from the tally file, in its order
    std::vector<StateGroup> groups;       // runs of one state, in file order
    // Damaged or missing files met while building this region, with the file
    // name and, for a record, its number. Start-up shows them and goes on.
    std::vector<std::string> problems;
};

struct StationDatabase {
    std::array<RegionIndex, kRegionCount + 1> regions;  // 1..8
    int stationTotal = 0;
    // United States and Canada count as one country each.
    int stateTotal = 0;
    // Every problem of every region, in region order.
    std::vector<std::string> problems() const;

    // The group of a state by its name (first run when there are several);
    // nullptr when the region has none.
    const StateGroup* findState(int region, std::string_view state) const;
};

// The process-wide index the start-up window builds and the weather form reads.
StationDatabase& Stations();

// Counts the complete records of every region file.
void CountStations(StationDatabase& db, const std::filesystem::path& appDir);
// Reads the tally files and the region files into db (replacing what it held).
void BuildStationIndex(StationDatabase& db, const std::filesystem::path& appDir);
// Rebuilds one region after its file changed, and the totals.
void RefreshRegion(StationDatabase& db, const std::filesystem::path& appDir, int region);

// Name of an entry line of a tally file: columns 10 to 44, trailing blanks
// inside them dropped; a line shorter than 44 gives its whole rest.
std::string TallyEntryName(std::string_view line);

// ---- Lookup and lists

// City keys of the records of one state, in file order.
std::vector<std::string> ListStateCities(const StationDatabase& db,
                                         const std::filesystem::path& appDir, int region,
                                         std::string_view state);

struct CityLookup {
    int recordNumber = 0;  // 0 when not found
    CityRecord record;
    std::string problem;  // a damaged record or unreadable file
};
// The record of city in state: the city key must equal city and the record's
// state must equal state (both exactly), so a city name that occurs in two
// states finds the one asked for.
CityLookup LoadCityRecord(const StationDatabase& db, const std::filesystem::path& appDir,
                          int region, std::string_view state, std::string_view city);

// The same two on a region file already read (path names it in a problem).
std::vector<std::string> ListStateCities(const StationDatabase& db, const RegionContents& contents,
                                         int region, std::string_view state);
// occurrence: which of the records of that name (0 the first), for a file
// that holds a name twice in a state; the lists show each of them.
CityLookup LoadCityRecord(const StationDatabase& db, const RegionContents& contents,
                          const std::filesystem::path& path, int region, std::string_view state,
                          std::string_view city, int occurrence = 0);

// ---- Writing

// The values of the weather form's boxes, in the project's units.
struct StationFields {
    std::string city;
    std::string state;
    std::string wmo;
    double latitude = 0;
    double longitude = 0;
    double timeZone = 0;
    double elevation = 0;  // feet, or metres in an SI project
    std::array<std::array<double, 12>, kStatRows> stats{};
    // Degree-day boxes (degree-days F, or C in an SI project) and climate
    // zone; used for a new record's first line.
    double heatingDegreeDays = 0;
    double coolingDegreeDays = 0;
    std::string climateZone;
    // An update's own texts: line 2's station name, and whole lines 2 to 10
    // (index 1..9) of the record none of whose values was typed. Empty: built
    // from the values.
    std::string stationName;
    std::array<std::string, kRecordLines> keptLines{};
};

// Line 2 and lines 3 to 10 of a record, without line ends.
std::string StationLine(const StationFields& fields, int unitsFlag);
// The name the lists will show for a record saved with this city and state:
// the station name line 2 holds (cut to its 40 columns, quotes made
// apostrophes) up to its first comma.
std::string SavedCityKey(std::string_view city, std::string_view state);
std::string StatRowLine(int row, const std::array<double, 12>& values, int unitsFlag);
// Line 1 for a new record: state, city and the degree-day text, quoted.
std::string DegreeDayLine(const StationFields& fields, int unitsFlag);
// The ten lines of a record with the given line 1, each ended by CR LF.
std::string CityRecordText(std::string_view line1, const StationFields& fields, int unitsFlag);

enum class RewriteMode { Update, Insert, Delete };

struct RewriteResult {
    bool ok = false;
    std::string message;  // why nothing was changed
};

// Rewrites the region file around record recordNumber through the work file
// "\weather\temp.asc", which then replaces the region file; on any failure
// the region file is left as it was. Update replaces the record's lines 2 to
// 10 and keeps its line 1; Insert puts a new record right after it; Delete
// drops it. On success the region's index in db is rebuilt.
RewriteResult RewriteRegionFile(StationDatabase& db, const std::filesystem::path& appDir,
                                int region, RewriteMode mode, int recordNumber,
                                const StationFields& fields, int unitsFlag);

}  // namespace korvelt
