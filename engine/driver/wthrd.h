#pragma once
// Recorded hourly weather: the station file of EPW runs, the header of the
// fixed-column layout with a station line, and one record per simulated hour
// found by its date.
#include <array>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/driver/engfile.h"

namespace tavo {

// Weather file types of the run-control file.
enum WeatherLayout : int {
    LayoutEpw = 1,        // EPW, comma separated; also any unknown type
    LayoutWyec2 = 2,      // WYEC2 fixed columns
    LayoutFreeFormat = 3, // four header lines, then 8 free-format values per hour
    LayoutStationCols = 4 // one station header line, then TMY2 columns moved right by two
};

// Layout number as the run-control file gives it: 0 generated, else 1..4.
int weatherLayout(int weatherFileType);
// The name the user knows the layout by.
const char* weatherLayoutName(int layout);

// A recorded-weather or weather-table problem that ends the run.
class WeatherRunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct StationFileData {
    std::string location;   // 50 columns
    std::string stationId;  // 8 columns
    double latitude = 0, longitude = 0, timeZone = 0, elevation = 0;  // elevation ft
    double coolingDb = 0, coolingWb = 0, heatingDb = 0;
};

// Reads "tmy2lines.wth": two list-directed lines. Throws WeatherRunError
// naming the file and the line when it is missing or unreadable.
StationFileData readStationFile(const std::filesystem::path& workDir);

struct StationHeader {
    std::string stationId;  // 5 columns
    std::string location;   // 25 columns
    double latitude = 0, longitude = 0, meridian = 0, elevationFt = 0;  // east positive
    std::string zoneText, longitudeText;  // as the line wrote them
};

// The station of an EPW file's first line ("LOCATION,city,...,latitude,
// longitude,time zone,elevation"); `read` is false when the line does not
// hold them.
struct EpwLocation {
    bool read = false;
    double longitude = 0, timeZone = 0;   // east positive, hours
    std::string longitudeText, zoneText;  // as the line wrote them
};
EpwLocation epwLocation(const std::string& line);

// One hour as the load calculation takes it, I-P.
struct RecordedHour {
    int year = 0, month = 0, day = 0, hour = 0;
    double extHoriz = 0;      // Btu/sq.ft
    double extNormal = 0;     // Btu/h sq.ft, shown in the monitor echo
    double global = 0, directNormal = 0, diffuse = 0;  // Btu/h sq.ft
    double pressure = 0;      // inHg
    double dryBulb = 0, dewPoint = 0;  // F
    double wind = 0;          // mph
    double cloud = 0;         // fraction
    double windDir = 0;
};

// Lowest and highest dry bulb of a free-format file as written, with the
// file lines holding them; records is 0 when no record gives one.
struct DryBulbSpan {
    int records = 0;
    double low = 0, high = 0;
    int lowLine = 0, highLine = 0;
};
DryBulbSpan freeFormatDryBulbs(const std::filesystem::path& file);

// A free-format file's temperatures are in the project's units. True when
// its lowest and highest dry bulb fit the design temperatures (F) read in
// the other unit system and do not fit them read in the project's own.
bool dryBulbsInOtherUnits(const DryBulbSpan& span, bool siUnits, double summerF, double winterF);

// The quantities of a record that the range rule judges.
enum class RecordedQuantity { Temperature, Pressure, Radiation, WindDirection, WindSpeed, SkyCover };
// True when a value lies within the range the EPW format gives its
// quantity, in the EPW's units (C, Pa, Wh/sq.m, degrees, m/s, tenths).
// Every layout's reader judges its values by it: one outside is named with
// its line and date and taken as missing.
bool withinRecordedRange(RecordedQuantity q, double v);

struct ColField;

class RecordedWeatherReader {
public:
    // `file` is the open working copy; `name` is how messages call it.
    RecordedWeatherReader(InFile& file, std::string name, int layout, bool siUnits,
                          OutFile* monitor);

    // Skips header lines (EPW: 2 before and 6 after the station file).
    void skipLines(int n);
    // The next header line.
    std::string headerLine();
    // The one header line of the station-column layout.
    StationHeader readStationHeader();

    // The record of the given date and clock hour 1..24. Records before it
    // are passed over; a file that lacks it, ends early or holds a bad
    // record throws WeatherRunError naming the file and the record.
    RecordedHour WTHRD(int month, int day, int hour, double pbar, double extNormal,
                       double sinAlt);

    int requests() const { return requests_; }
    // Values outside the format's ranges, taken as missing.
    int outOfRangeCount() const { return outOfRange_; }
    // EPW records taken as missing whole: a field count not the file's, or
    // radiation above the record's extraterrestrial.
    int badRecordCount() const { return badRecords_; }
    // Values the file itself marks missing (its missing codes, a field of nines).
    int markedMissingCount() const { return markedMissing_; }
    // Writes those counts to the monitor file when they are not 0.
    void reportOutOfRange() const;

    // One record as read, in the layout's own units; NaN marks a missing value.
    struct Raw {
        int year = 0, month = 0, day = 0, hour = 0;
        double ext = 0, global = 0, dn = 0, dif = 0;  // Wh/sq.m (free format: global W/sq.m)
        double db = 0, dp = 0;                        // C (free format: report units)
        double pressure = 0;                          // Pa
        double wind = 0;                              // EPW m/s; others 0.1 m/s; free format report units
        double cloud = 0;                             // tenths
        double windDir = 0;
    };

private:
    bool nextRecord(Raw& raw);
    bool parseEpw(const std::string& line, Raw& raw);
    bool parseWyec2(const std::string& line, Raw& raw);
    bool parseFreeFormat(const std::string& line, Raw& raw);
    bool parseStationCols(const std::string& line, Raw& raw);
    RecordedHour convert(const Raw& raw, double pbar, double extNormal, double sinAlt);
    [[noreturn]] void fail(const std::string& what) const;
    // Takes v as missing (and names it) when `judged`, v in the EPW's
    // units, is outside the range of q.
    void checkRange(double& v, double judged, RecordedQuantity q, const char* field, const std::string& typed,
                    const Raw& r);
    void checkColumns(const std::string& line, std::span<const ColField> cols, Raw& r, double radiationScale,
                      double windScale);

    InFile& file_;
    std::string name_;
    int layout_;
    bool si_;
    OutFile* monitor_;
    int requests_ = 0;
    int outOfRange_ = 0;
    int badRecords_ = 0;
    int markedMissing_ = 0;
    int epwFields_ = 0;       // the field count of the file's records
    // Names a record taken as missing whole and marks its values missing.
    void recordMissing(Raw& r, const std::string& why);
    int epwFieldCount();
    int records_ = 0;         // data records read
    int recordLine_ = 0;      // file line of the last record read
    std::string recordText_;  // text of the last record read
    std::string badField_;
    bool headerSkipped_ = false;
    bool pending_ = false;    // a record read ahead of its date is waiting
    Raw pendingRaw_{};
    bool haveFeb28_ = false;
    // Last valid value of each field, for the missing-value rule.
    bool haveDb_ = false, haveDp_ = false;
    double lastDb_ = 0, lastDp_ = 0, lastP_ = -1, lastExt_ = 0, lastGlobal_ = 0, lastDn_ = 0,
           lastDif_ = 0, lastWind_ = 0, lastCloud_ = 0, lastDir_ = 0;
    double prevCloud_ = 0;    // free-format layout: cloud memory
    // The hours of the last 28 February, for a calendar 29 February that
    // the file does not hold.
    std::array<RecordedHour, 25> feb28_{};
};

}  // namespace tavo
