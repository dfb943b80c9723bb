/*
 * Maps stored path text, split on either slash, onto real paths below the program folder or the
 * current folder. Where a component is not there exactly, it is found by a case-insensitive search
 * of the folder. AppDir picks the program folder from the KORVELT_APPDIR variable, then the
 * executable link in /proc, then the current folder. ResolveBelow is the walker behind AppPath and
 * LocalPath. WildcardMatch case-folds both strings for a recursive * and ? matcher, which
 * ListMatches applies to each regular file of a folder.
 */
#include "gui/base/apppaths.h"

#include <QString>

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace korvelt {

namespace {

std::vector<std::string> Components(std::string_view text)
{
    // Empty components are dropped, so "\a//b\" gives {"a", "b"}. A leading slash is lost this
    // way, which is why LocalPath chooses "/" as the base for absolute text.
    std::vector<std::string> parts;
    std::string current;
    for (char ch : text) {
        if (ch == '\\' || ch == '/') {
            if (!current.empty()) {
                parts.push_back(current);
            }
            current.clear();
        } else {
            current.push_back(ch);
        }
    }
    if (!current.empty()) {
        parts.push_back(current);
    }
    return parts;
}

bool HasWildcard(std::string_view s)
{
    return s.find_first_of("*?") != std::string_view::npos;
}

bool SameIgnoringCase(const std::string& utf8a, const std::string& utf8b)
{
    // Both strings are converted from UTF-8 and compared without regard to case.
    return QString::fromStdString(utf8a).compare(QString::fromStdString(utf8b), Qt::CaseInsensitive) == 0;
}

QString Folded(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toCaseFolded();
}

bool MatchFrom(const QString& p, qsizetype pi, const QString& n, qsizetype ni)
{
    while (pi < p.size()) {
        const QChar c = p.at(pi);
        // A run of stars counts as one star, and a star at the end matches the rest of the name.
        // Otherwise every split point from ni up to and including the name's end is tried, so a
        // star can match nothing. Example: "*.dat" against "x.dat" fails at k=0, where "." meets
        // "x", and matches at k=1.
        if (c == u'*') {
            while (pi < p.size() && p.at(pi) == u'*') {
                ++pi;
            }
            if (pi == p.size()) {
                return true;
            }
            for (qsizetype k = ni; k <= n.size(); ++k) {
                if (MatchFrom(p, pi, n, k)) {
                    return true;
                }
            }
            return false;
        }
        if (ni >= n.size()) {
            return false;
        }
        // Any other pattern character needs one name character; a ? takes any character.
        if (c != u'?' && c != n.at(ni)) {
            return false;
        }
        ++pi;
        ++ni;
    }
    // Once the pattern is used up, the match holds only if the name is used up too.
    return ni == n.size();
}

}  // namespace

fs::path AppDir()
{
    const char* env = std::getenv("KORVELT_APPDIR");
    // An empty variable counts as unset.
    if (env != nullptr && *env != '\0') {
        return fs::path(env);
    }
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        return exe.parent_path();
    }
    // If the current folder cannot be read either, current_path(ec) gives an empty path.
    return fs::current_path(ec);
}

std::string AppDirText()
{
    return PathText(AppDir());
}

fs::path ResolveBelow(const fs::path& base, std::string_view systemText)
{
    fs::path current = base;
    bool lost = false;
    for (const std::string& part : Components(systemText)) {
        if (part == ".") {
            continue;
        }
        // Once a part was not found, the folder below it does not exist, so later parts are
        // appended as they stand without lookups. The same is done for "..", which
        // lexically_normal resolves at the end, and for wildcard parts.
        if (lost || part == ".." || HasWildcard(part)) {
            current /= part;
            continue;
        }
        std::error_code ec;
        if (fs::exists(current / part, ec)) {
            current /= part;
            continue;
        }
        std::vector<std::string> matches;
        // An empty path is searched as ".". An iteration error ends the scan, and that part then
        // counts as not found.
        for (fs::directory_iterator it(current.empty() ? fs::path(".") : current, ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (SameIgnoringCase(name, part)) {
                matches.push_back(name);
            }
        }
        if (matches.empty()) {
            current /= part;
            lost = true;
        } else {
            // Several names can differ only in case; the first in byte order wins. Example:
            // "CODES" with "Codes" and "codes" present gives "Codes".
            std::sort(matches.begin(), matches.end());
            current /= matches.front();
        }
    }
    return current.lexically_normal();
}

fs::path AppPath(std::string_view systemText)
{
    return ResolveBelow(AppDir(), systemText);
}

fs::path LocalPath(std::string_view systemText)
{
    // Text starting with "/" resolves from the root; anything else resolves from the current
    // folder.
    if (!systemText.empty() && systemText.front() == '/') {
        return ResolveBelow(fs::path("/"), systemText);
    }
    std::error_code ec;
    return ResolveBelow(fs::current_path(ec), systemText);
}

bool WildcardMatch(std::string_view pattern, std::string_view name)
{
    return MatchFrom(Folded(pattern), 0, Folded(name), 0);
}

std::vector<fs::path> ListMatches(const fs::path& pattern)
{
    std::vector<fs::path> out;
    // Only the filename part is matched as a pattern, and the folder is taken as it stands.
    const fs::path folder = pattern.has_parent_path() ? pattern.parent_path() : fs::path(".");
    const std::string filePattern = pattern.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        // Entries that are not regular files are skipped, as are entries whose type cannot be
        // read.
        if (!it->is_regular_file(typeEc)) {
            continue;
        }
        if (WildcardMatch(filePattern, it->path().filename().string())) {
            out.push_back(it->path());
        }
    }
    // Sorting makes the order independent of the directory's iteration order.
    std::sort(out.begin(), out.end());
    return out;
}

std::string PathText(const fs::path& path)
{
    return path.string();
}

}  // namespace korvelt
