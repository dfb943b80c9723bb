/*
 * Gives the engine file access in a folder whose names may differ in letter case: resolvePath
 * matches each part of a path against the folder's entries. OutFile writes to the name plus
 * ".partial" and renames that over the real file only on a clean close, so a failed report leaves
 * the earlier file in place. InFile reads lines without the CR of CRLF and counts them.
 * EngineFiles owns a run's files: openAll opens them and writes an incomplete-run marker, and
 * closeAll closes the reports, then the monitor, then removes the marker.
 */
#include "engine/driver/engfile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <system_error>
#include <vector>

namespace tavo {

namespace fs = std::filesystem;

namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// The entry of `dir` named `name` in any letter case, or `name` itself.
std::string matchEntry(const fs::path& dir, const std::string& name)
{
    // An exact name wins over entries that differ only in case. Otherwise the first
    // case-insensitive match in directory order is taken; a directory error ends the scan, and the
    // name is kept as given.
    std::error_code ec;
    if (fs::exists(dir / name, ec))
        return name;
    std::string found;
    // An empty dir is scanned as the current folder.
    for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (sameIgnoringCase(entry, name)) {
            found = entry;
            break;
        }
    }
    return found.empty() ? name : found;
}

} // namespace

fs::path resolvePath(std::string_view systemName, const fs::path& base)
{
    // Both separators split, and empty parts are dropped, so "..\Codes\x" and "../Codes/x" give
    // the same parts and a leading separator does not make the path absolute.
    std::vector<std::string> parts;
    std::string part;
    for (char c : systemName) {
        if (c == '\\' || c == '/') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);

    fs::path p = base;
    for (const std::string& name : parts) {
        // "." and ".." are appended as they are, without matching.
        if (name == "." || name == "..") {
            p /= name;
            continue;
        }
        // Each part is matched within the path built so far: "..\Codes\x" on base "run" looks in
        // "run/.." for "Codes" in any case, then in that folder for "x".
        p /= matchEntry(p, name);
    }
    return p;
}

fs::path resolvePath(std::string_view systemName) { return resolvePath(systemName, fs::path()); }

bool OutFile::open(std::string_view systemName, const fs::path& base)
{
    // Opening first closes, and so commits, any file opened before.
    close();
    path_ = resolvePath(systemName, base);
    partial_ = path_;
    partial_ += ".partial";
    why_.clear();
    errno = 0;
    // Only the partial file is truncated; the real file is untouched until close renames over it.
    out_.open(partial_, std::ios::binary | std::ios::trunc);
    if (!out_.is_open())
        why_ = errno != 0 ? std::strerror(errno) : "it cannot be created";
    return out_.is_open();
}

void OutFile::line(std::string_view text)
{
    // Once the stream has failed, lines are dropped, and why_ keeps the first reason.
    if (!out_.is_open())
        return;
    if (out_.fail())
        return;
    errno = 0;
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Every line ends in CRLF.
    out_.write("\r\n", 2);
    if (out_.fail() && why_.empty())
        why_ = errno != 0 ? std::strerror(errno) : "a write failed";
}

bool OutFile::close()
{
    if (!out_.is_open())
        return true;
    out_.close();
    std::error_code ec;
    // The rename happens only after a close without failure.
    if (!out_.fail())
        fs::rename(partial_, path_, ec);
    // On failure the partial file is removed and the stream state cleared, so the earlier file
    // stays and the object can be opened again.
    if (out_.fail() || ec) {
        if (why_.empty())
            why_ = ec ? ec.message() : "a write failed";
        out_.clear();
        fs::remove(partial_, ec);
        return false;
    }
    return true;
}

bool OutFile::flushed(std::string& why)
{
    if (!out_.is_open())
        return true;
    if (!out_.fail()) {
        errno = 0;
        out_.flush();
        if (!out_.fail())
            return true;
        why_ = errno != 0 ? std::strerror(errno) : "a write failed";
    }
    why = why_.empty() ? "a write failed" : why_;
    return false;
}

bool InFile::open(std::string_view systemName, const fs::path& base)
{
    close();
    lineNumber_ = 0;
    path_ = resolvePath(systemName, base);
    std::error_code ec;
    // Only a regular file opens; a folder of that name fails.
    if (!fs::is_regular_file(path_, ec))
        return false;
    in_.open(path_, std::ios::binary);
    return in_.is_open();
}

bool InFile::readLine(std::string& line)
{
    line.clear();
    if (!in_.is_open() || !std::getline(in_, line)) {
        line.clear();
        return false;
    }
    // Strips the CR of a CRLF line.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    ++lineNumber_;
    return true;
}

void InFile::close()
{
    if (in_.is_open())
        in_.close();
    in_.clear();
}

// This order is the order in which open and close failures are found and reported.
std::array<std::pair<OutFile*, const char*>, 10> EngineFiles::outputs()
{
    return {{{&sim, "Sim$.out"}, {&monitor, "Monitor.txt"}, {&wth, "Tavo$.wth"}, {&flt, "Tavo$.flt"},
             {&ewethSum, "Eweth$.sum"}, {&hry, "Tavo$.hry"}, {&tst, "Tavo$.tst"}, {&ewethHry, "Eweth$.hry"},
             {&etempHry, "Etemp$.hry"}, {&ewethRecSeq, "EwethRec.seq"}}};
}

std::string EngineFiles::openAll(const fs::path& dir)
{
    workDir = dir;
    opened_ = true;
    openError_.clear();
    // Opens the input Tavo$.tmy; its result is not checked here.
    tmy.open("Tavo$.tmy", dir);
    // Every output is attempted, but only the first failure's message is kept.
    for (const auto& [f, name] : outputs())
        if (!f->open(name, dir) && openError_.empty())
            openError_ = std::string(name) + " (" + f->why() + ") CANNOT BE CREATED IN THE WORKING FOLDER; THE RUN CANNOT START.";
    {
        errno = 0;
        // The marker is written directly, not through OutFile, and stays until closeAll removes
        // it.
        std::ofstream marker(resolvePath(kIncompleteMarker, dir), std::ios::binary | std::ios::trunc);
        marker << "The engine is replacing its result files; until this file is gone they are no one run's set.\r\n";
        marker.close();
        if (!marker.good() && openError_.empty())
            openError_ = std::string(kIncompleteMarker) + " (" + (errno != 0 ? std::strerror(errno) : "it cannot be created") +
                         ") CANNOT BE CREATED IN THE WORKING FOLDER; THE RUN CANNOT START.";
    }
    return openError_;
}

std::string EngineFiles::unwritten()
{
    // Returns the first output whose flush fails; told_ keeps its name so that closeAll does not
    // report it to the monitor again.
    for (const auto& [f, name] : outputs()) {
        std::string why;
        if (!f->flushed(why)) {
            told_ = name;
            return std::string(name) + " (" + why + ")";
        }
    }
    return {};
}

std::vector<std::string> EngineFiles::closeReports()
{
    std::vector<std::string> errors;
    // The monitor is left open here; closeAll closes it last.
    for (const auto& [f, name] : outputs())
        if (f != &monitor && !f->close())
            errors.push_back(std::string(name) + " (" + f->why() + ") COULD NOT BE WRITTEN WHOLE; THE RUN HAS NO RESULTS.");
    closeErrors_.insert(closeErrors_.end(), errors.begin(), errors.end());
    return errors;
}

std::vector<std::string> EngineFiles::closeAll()
{
    tmy.close();
    // Errors found here are news to the monitor, unless the file is the one
    // it was told could not be written.
    for (const std::string& e : closeReports())
        if (told_.empty() || e.rfind(told_ + " (", 0) != 0)
            monitor.line("   ** ERROR ** " + e);
    // The open error comes first, then every close error from this and earlier closeReports calls;
    // both are cleared, so a second closeAll returns none of them again.
    std::vector<std::string> errors;
    if (!openError_.empty())
        errors.push_back(openError_);
    openError_.clear();
    errors.insert(errors.end(), closeErrors_.begin(), closeErrors_.end());
    closeErrors_.clear();
    // The monitor last: it says whether the run completed.
    const bool ofARun = opened_;
    opened_ = false;
    const bool monitorWasOpen = monitor.isOpen();
    // A monitor that was never open counts as not closed, so one that could not be opened is still
    // rewritten by replaceMonitor.
    const bool monitorClosed = monitorWasOpen && monitor.close();
    if (monitorWasOpen && !monitorClosed)
        errors.push_back("Monitor.txt (" + monitor.why() + ") COULD NOT BE WRITTEN WHOLE; THE RUN HAS NO RESULTS.");
    // Only after an openAll, so a closeAll without a run never touches Monitor.txt.
    if (ofARun && !monitorClosed)
        replaceMonitor(errors);
    // Every output now is this run's (or gone, as the monitor says).
    if (ofARun) {
        // Removed only after the monitor is settled, so the marker is gone only once the monitor
        // holds this run's outcome.
        std::error_code ec;
        fs::remove(resolvePath(kIncompleteMarker, workDir), ec);
    }
    return errors;
}

void EngineFiles::replaceMonitor(const std::vector<std::string>& errors)
{
    // In place, where the folder takes no new file but the old monitor can
    // still be written.
    const fs::path path = resolvePath("Monitor.txt", workDir);
    {
        // Writes straight over Monitor.txt, with no partial file.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const std::string& e : errors)
            out << "   ** ERROR ** " << e << "\r\n";
        out.close();
        if (out.good())
            return;
    }
    std::error_code ec;
    // If even that write fails, the file is removed, so no earlier run's monitor is left in its
    // place.
    fs::remove(path, ec);
}

} // namespace tavo
