// The engine's files. Names are given as the system writes them
// ("Tavo$.inp", "..\codes\HTfuel.txt"): separators may be back slashes and
// letter case is resolved against what is on disk, component by component,
// so the engine meets the front end's "temp/tavo$.inp" on a case-sensitive
// file system. Lines are bytes; written lines end in CR LF, read lines may
// end in CR LF or LF and come back without either.
#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavo {

// The native path of a system file name, relative names taken from `base`
// (the working folder). Every existing component is matched without regard
// to letter case (an exact match wins); a component that does not exist
// keeps the spelling given.
std::filesystem::path resolvePath(std::string_view systemName, const std::filesystem::path& base);
std::filesystem::path resolvePath(std::string_view systemName);

class OutFile {
public:
    // Creates the file afresh (an existing file of the same name in any
    // letter case is replaced). False when it cannot be created. The lines
    // go to "<name>.partial" beside it, which becomes the file only when it
    // is closed whole: a run that is stopped or cannot write leaves the old
    // file as it was.
    bool open(std::string_view systemName, const std::filesystem::path& base = {});
    bool isOpen() const { return out_.is_open(); }
    // Why the last open or write failed ("Permission denied").
    const std::string& why() const { return why_; }
    void line(std::string_view text = {});   // one record and CR LF
    // False when a line could not be written or the file not replaced; the
    // old file then stays and the partial one is removed.
    bool close();
    // Writes out what is buffered; false when a line could not be written
    // (a full disk, say), with the system's reason in `why`.
    bool flushed(std::string& why);
    ~OutFile() { close(); }
    OutFile() = default;
    OutFile(const OutFile&) = delete;
    OutFile& operator=(const OutFile&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::ofstream out_;
    std::filesystem::path path_;
    std::filesystem::path partial_;
    std::string why_;
};

class InFile {
public:
    // False when the file is missing or unreadable; nothing is created.
    bool open(std::string_view systemName, const std::filesystem::path& base = {});
    bool isOpen() const { return in_.is_open(); }
    // The next line without its line end; false at the end of the file.
    bool readLine(std::string& line);
    int lineNumber() const { return lineNumber_; }
    void close();
    const std::filesystem::path& path() const { return path_; }

private:
    std::ifstream in_;
    std::filesystem::path path_;
    int lineNumber_ = 0;
};

// The files one engine run keeps open from start to end.
struct EngineFiles {
    InFile tmy;          // "Tavo$.tmy"   recorded weather, read by the driver (absent for generated weather)
    OutFile sim;         // "Sim$.out"    main report
    OutFile monitor;     // "Monitor.txt" progress and error log
    OutFile wth;         // "Tavo$.wth"   detailed weather report
    OutFile flt;         // "Tavo$.flt"   space temperature and comfort report
    OutFile ewethSum;    // "Eweth$.sum"  weather summary table
    OutFile hry;         // "Tavo$.hry"   hourly weather and energy
    OutFile tst;         // "Tavo$.tst"   test output of the load calculation
    OutFile ewethHry;    // "Eweth$.hry"  hourly weather
    OutFile etempHry;    // "Etemp$.hry"  hourly outdoor and indoor temperatures
    OutFile ewethRecSeq; // "EwethRec.seq" daily weather sequence record

    // The working folder; empty means the current folder.
    std::filesystem::path workDir;

    // Stands in the working folder from the start of a run until its whole
    // set of outputs has taken their names: a run stopped on the way (a
    // kill, say, between two renames) leaves it beside a set that is partly
    // its own and partly an earlier run's, and the set is no result.
    static constexpr const char* kIncompleteMarker = "Results.incomplete";

    // Opens every file of the run in `dir`. Empty when all could be opened;
    // else the error that names the first output that cannot be created.
    // The files that could be opened stay open.
    std::string openAll(const std::filesystem::path& dir = {});
    // Closes every output but the monitor, so that the monitor can still
    // say whether they all took their names. The errors of those that did
    // not, empty when all did.
    std::vector<std::string> closeReports();
    // Closes every file, the monitor last. Empty when every output was
    // written whole; else one error for each that was not (and the open
    // error above). When the monitor itself is not written, those errors
    // take the place of the old "Monitor.txt", or it is removed: no earlier
    // run's monitor may speak for this one.
    std::vector<std::string> closeAll();
    // The name of the first output file whose lines could not all be
    // written so far and the reason, or an empty text when all could.
    std::string unwritten();

private:
    // The output files with their names, in the order they are opened.
    std::array<std::pair<OutFile*, const char*>, 10> outputs();
    void replaceMonitor(const std::vector<std::string>& errors);

    bool opened_ = false;
    std::string openError_;
    std::vector<std::string> closeErrors_;
    std::string told_; // the output unwritten() named
};

} // namespace tavo
