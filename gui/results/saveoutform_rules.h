#pragma once
// Saved result sets: the names of a set's files and the copies between the
// working folder and a set. No windows here.
//
// A listing saved as /jobs/trial.ot1 has the comfort report
// /jobs/trial-ot1.flt and the hourly tables /jobs/trial-ot1-Energy.hry,
// -Temp.hry and -Weth.hry beside it; nothing else records the set.
#include "gui/project/outcome.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvelt {

struct ProjectGlobals;

// The files of one set.
struct SavedSetNames {
    std::filesystem::path listing;
    std::filesystem::path comfort;
    std::filesystem::path energy;       // hourly tables
    std::filesystem::path temperature;
    std::filesystem::path weather;
};

// The save dialog's name check: the three characters before the last are
// ".OT", ".ot", ".FL" or ".fl" and the last is a digit. A name too short to
// hold an extension fails the same way.
bool SaveNameAccepted(std::string_view name);
// The open dialog's check: the two characters before the last are "OT" or
// "ot" and the last is a digit.
bool OpenNameAccepted(std::string_view name);

// The set a save as path writes: the listing always ends ".ot" and the
// digit, and the others take "ot" and the digit as their tag. path must pass
// SaveNameAccepted.
SavedSetNames SaveSetNames(const std::string& path);
// The set an open of path reads: path itself, and the tag as typed (its
// last three characters). path has at least four characters.
SavedSetNames OpenSetNames(const std::string& path);

// The files of a save that exist already (listing and comfort report, and
// the hourly tables when they are written).
std::vector<std::filesystem::path> ExistingSetFiles(const SavedSetNames& set, bool hourly);

// The name the save dialog proposes: OutputFileName, or the previous
// project path with "ot1" for its last three characters.
std::string DefaultSaveName(const ProjectGlobals& g);
// The name PresetSaveOutput puts in the box: the project file name (or
// "New_Project.inp"), replaced by the save dialog's box text when input was
// saved, then by the save-output box text when output was saved; its last
// three characters become "ot_".
std::string PresetSaveName(const ProjectGlobals& g, const std::string& inputBoxText,
                           const std::string& outputBoxText);

// The save dialog's file pattern after a folder change: "*.ot*" after an
// energy run, "*.fl*" after a passive run, "" (keep) otherwise.
std::string SaveFolderPattern(int lastRunType);

// Copies each source to its target, replacing it, as a whole: every copy
// goes to a temporary file beside its target first, and the targets are
// replaced only when all copies succeeded. On failure no target has changed
// (unless renaming itself fails part way) and fileError names the failure.
Outcome CopyFileSet(const std::vector<std::pair<std::filesystem::path, std::filesystem::path>>& copies);

// The save step's copies of the working files to the set.
Outcome SaveOutputSet(const SavedSetNames& set, bool hourly);

}  // namespace korvelt
