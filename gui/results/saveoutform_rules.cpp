/*
 * Naming rules and file copies for saved result sets, with no windows. The name checks decide what
 * the save and open dialogs accept. SaveSetNames and OpenSetNames turn an accepted path into a
 * set's five paths through SetNames, and ExistingSetFiles tells which of them are already on disk.
 * SaveOutputSet pairs the working files with a set's paths, and CopyFileSet copies them all or
 * nothing through PendingFile temporaries. DefaultSaveName, PresetSaveName and SaveFolderPattern
 * derive the proposed name and pattern from the project globals.
 */
#include "gui/results/saveoutform_rules.h"

#include "gui/base/apppaths.h"
#include "gui/base/fileerror.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/indices.h"

#include <cerrno>
#include <memory>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace korvelt {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string WithoutLast(const std::string& s, std::size_t n)
{
    // A string shorter than n gives an empty string instead of an out-of-range substr.
    return s.size() >= n ? s.substr(0, s.size() - n) : std::string();
}

SavedSetNames SetNames(const std::string& base, const std::string& listing, const std::string& tag)
{
    const std::string stem = base + "-" + tag;
    return {fs::path(listing), fs::path(stem + ".flt"), fs::path(stem + "-Energy.hry"),
            fs::path(stem + "-Temp.hry"), fs::path(stem + "-Weth.hry")};
}

}  // namespace

bool SaveNameAccepted(std::string_view name)
{
    // "trial.ot1" passes: its last character is '1' and the three before it are ".ot". "x.ot"
    // fails because its last character is not a digit.
    if (name.size() < 4 || !IsDigit(name.back()))
        return false;
    const std::string_view ext = name.substr(name.size() - 4, 3);
    return ext == ".OT" || ext == ".ot" || ext == ".FL" || ext == ".fl";
}

bool OpenNameAccepted(std::string_view name)
{
    if (name.size() < 3 || !IsDigit(name.back()))
        return false;
    const std::string_view letters = name.substr(name.size() - 3, 2);
    return letters == "OT" || letters == "ot";
}

SavedSetNames SaveSetNames(const std::string& path)
{
    const std::string base = WithoutLast(path, 4);
    // The tag always uses lower-case "ot": "trial.FL2" gives the listing "trial.ot2" and the
    // comfort report "trial-ot2.flt".
    const std::string tag = std::string("ot") + path.back();
    return SetNames(base, base + "." + tag, tag);
}

SavedSetNames OpenSetNames(const std::string& path)
{
    // Open keeps the typed case: "trial.OT3" keeps that listing path and gives "trial-OT3.flt".
    const std::string tag = path.size() >= 3 ? path.substr(path.size() - 3) : path;
    return SetNames(WithoutLast(path, 4), path, tag);
}

std::vector<fs::path> ExistingSetFiles(const SavedSetNames& set, bool hourly)
{
    std::vector<fs::path> candidates{set.listing, set.comfort};
    if (hourly)
        candidates.insert(candidates.end(), {set.energy, set.temperature, set.weather});
    std::vector<fs::path> found;
    for (const fs::path& p : candidates) {
        std::error_code ec;
        // The error_code form makes a path that cannot be checked count as absent instead of
        // throwing.
        if (fs::exists(p, ec))
            found.push_back(p);
    }
    return found;
}

std::string DefaultSaveName(const ProjectGlobals& g)
{
    if (g.PrevProjectPath.empty())
        return g.OutputFileName;
    // "/p/a.inp" becomes "/p/a.ot1".
    return WithoutLast(g.PrevProjectPath, 3) + "ot1";
}

std::string PresetSaveName(const ProjectGlobals& g, const std::string& inputBoxText,
                           const std::string& outputBoxText)
{
    std::string name = g.ProjectHasFile == 1 ? g.ProjectFileName : std::string("New_Project.inp");
    if (g.InputSaved == 1) {
        name = inputBoxText;
        if (g.OutputSaved == 1)
            name = outputBoxText;
    }
    // "New_Project.inp" becomes "New_Project.ot_"; SaveNameAccepted rejects the '_' until the user
    // types a digit.
    return WithoutLast(name, 3) + "ot_";
}

std::string SaveFolderPattern(int lastRunType)
{
    if (lastRunType < Run::Passive)
        return "*.ot*";
    if (lastRunType == Run::Passive)
        return "*.fl*";
    return {};
}

Outcome CopyFileSet(const std::vector<std::pair<fs::path, fs::path>>& copies)
{
    // Each copy is made whole beside its target first (a temporary that
    // goes when this ends without its rename), then all are put in place.
    std::vector<std::unique_ptr<PendingFile>> made;
    for (const auto& [from, to] : copies) {
        std::error_code ec;
        if (!fs::is_regular_file(from, ec)) {
            // A source that is not a regular file but gave no error code is reported as missing
            // (ENOENT).
            const int n = ec ? FileErrorNumber(ec, from) : FileErrorNumber(ENOENT, from);
            return Outcome::Failure(from.string(), n);
        }
        try {
            made.push_back(std::make_unique<PendingFile>(to));
        } catch (const FileError& e) {
            return Outcome::Failure(to.string(), e.number());
        }
        // When a copy fails, the function returns at once, and the temporaries made so far go with
        // made.
        fs::copy_file(from, made.back()->temp(), fs::copy_options::overwrite_existing, ec);
        if (ec)
            return Outcome::Failure(to.string(), FileErrorNumber(ec, to));
    }
    // Commits run only after every copy succeeded; a commit that fails leaves the targets
    // committed before it already replaced.
    for (std::size_t i = 0; i < copies.size(); ++i) {
        try {
            made[i]->commit();
        } catch (const FileError& e) {
            return Outcome::Failure(copies[i].second.string(), e.number());
        }
    }
    return Outcome::Success();
}

Outcome SaveOutputSet(const SavedSetNames& set, bool hourly)
{
    std::vector<std::pair<fs::path, fs::path>> copies{
        {AppPath("\\temp\\tavo$.out"), set.listing},
        {AppPath("\\temp\\tavo$.flt"), set.comfort},
    };
    if (hourly) {
        copies.emplace_back(AppPath("\\temp\\tavo$.hry"), set.energy);
        copies.emplace_back(AppPath("\\temp\\etemp$.hry"), set.temperature);
        copies.emplace_back(AppPath("\\temp\\eweth$.hry"), set.weather);
    }
    return CopyFileSet(copies);
}

}  // namespace korvelt
