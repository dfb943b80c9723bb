#include "gui/zones/zonelist.h"

#include "gui/base/fileerror.h"
#include "gui/project/globals.h"
#include "gui/project/loaders.h"
#include "gui/project/projaccess.h"
#include "gui/project/sketchfiles.h"
#include "gui/project/textconv.h"

#include <algorithm>

namespace korvelt {

namespace {

constexpr const char* kNotDrawn =
    "You have not drawn your building, or you have not named the building zone(s).  Please return to the "
    "sketch program.";

ZoneListBuild Stop(ZoneListBuild b, std::string message, std::string title)
{
    b.ok = false;
    b.message = std::move(message);
    b.title = std::move(title);
    return b;
}

// Puts the library defaults of the building type's profile set into the
// project profiles of every type not yet defaulted.
void DefaultProfiles(ProjectGlobals& g)
{
    const int p = IndexFits(g.TypeValue2, g.BuildingType) ? At(g.TypeValue2, g.BuildingType) : 0;
    if (p < 0 || p > kProfilesPerType) {
        return;
    }
    for (int k = 1; k <= kProfileTypes; ++k) {
        if (At(g.ZoneFileStaleA, k) != 0) {
            continue;
        }
        ProfileName(g, k, p) = NumberText(p);
        for (int d = 1; d <= kDayTypes; ++d) {
            ProfileHours(g, k, d, p) = LibraryHours(g, k, d, p);
        }
        At(g.ProfileTypeChanged, k) = 1;
        At(g.ZoneFileStaleA, k) = 1;
    }
}

}  // namespace

std::vector<ZoneListRow> ZoneListRows(const ProjectGlobals& cg)
{
    auto& g = const_cast<ProjectGlobals&>(cg);
    std::vector<ZoneListRow> rows(kZoneListRows);
    for (int i = 1; i <= std::min(g.ZoneCount, kZoneListRows); ++i) {
        // The name the zone window accepted last, where the zone has one.
        const std::string& accepted = ZoneField(g, 2, i);
        rows[static_cast<std::size_t>(i - 1)] = {At(g.ZoneFileIds, i),
                                                 accepted.empty() ? At(g.ZoneLabels, i) : accepted, NumberText(i)};
    }
    return rows;
}

ZoneListBuild BuildZoneList(ProjectGlobals& g)
{
    ZoneListBuild b;
    if (At(g.StepDone, 1) == 0 && g.ProjectHasFile == 0) {
        return Stop(b,
                    "Zone data cannot be edited because you have not entered the Project Information data.  Please "
                    "click the Project Information button.",
                    "Error");
    }
    const int zones = std::min(g.ZoneCount, kMaxZones);
    for (int i = 1; i <= zones; ++i) {
        ZoneField(g, 1, i) = At(g.ZoneFileIds, i);
        // The sketch's names reach the zone table when a sketch is
        // converted; from then on the table holds the name the user
        // accepted, and the labels follow it.
        if (ZoneField(g, 2, i).empty()) {
            ZoneField(g, 2, i) = At(g.ZoneLabels, i);
        } else {
            At(g.ZoneLabels, i) = ZoneField(g, 2, i);
        }
        PutNumberText(ZoneField(g, 3, i), NumberText(At(g.ZoneAreas, i)));
    }
    for (int i = 1; i <= zones; ++i) {
        if (At(g.ZoneSurfaceCount, i) > kMaxSurfaces) {
            return Stop(b,
                        "The number of exterior surfaces in zone " + At(g.ZoneLabels, i) +
                            " has exceeded the maximum of 33.  Return to the sketch and reduce the exposures in the "
                            "zone.",
                        "Error");
        }
    }
    b.rows = ZoneListRows(g);

    try {
        if (g.EnvelopeDefaultsLoaded == 0) {
            LoadEnvelopeDefaults(g);
            // Once: later openings must keep the user's library edits.
            g.EnvelopeDefaultsLoaded = 1;
        }
    } catch (const FileError&) {
        return Stop(b, kNotDrawn, "Zone data access Error");
    }
    if (g.Resketched != 1) {
        b.ok = true;
        return b;
    }

    g.InputSaved = 0;
    // The conversion gave the project line the sketch's floor area; one
    // typed in Project Information since is the project's and stays.
    const std::string& line = At(g.ProjectRecord, 8);
    const bool typedSince = !TrimBlanks(line).empty() && TextValue(line) != TextValue(NumberText(g.SketchFloorArea));
    g.BuildingFloorArea = typedSince ? static_cast<float>(TextValue(line)) : g.SketchFloorArea;
    PutNumberText(At(g.ProjectRecord, 8), NumberText(g.BuildingFloorArea));
    PutNumberText(At(g.ProjectRecord, 7), g.OrientationText);
    DefaultProfiles(g);

    bool firstFile = true;
    for (int i = 1; i <= zones; ++i) {
        // A zone accepted since the sketch keeps the surfaces it was
        // accepted with.
        if (At(g.ZoneDone, i) == 1) {
            continue;
        }
        // A typed count stays as typed: the conversion kept it or, asked,
        // gave it up (then it is no longer marked).
        if (At(g.ZoneAreaPerPerson, i) > 0 && !UsersValue(ZoneWhoOf(g, i).people)) {
            // A people text that already says the number keeps its form.
            const float people = CheckedRound(At(g.ZoneAreas, i) / At(g.ZoneAreaPerPerson, i), 0);
            if (static_cast<float>(TextValue(ZoneField(g, 5, i))) != people || TrimBlanks(ZoneField(g, 5, i)).empty())
                ZoneField(g, 5, i) = NumberText(people);
        }
        const std::string& key = At(g.ZoneFileIds, i);
        const bool readable = IsValidZoneKey(key) && std::filesystem::is_regular_file(ZoneSurfaceFilePath(key));
        if (firstFile && !readable) {
            return Stop(b, kNotDrawn, "Zone data access Error");
        }
        firstFile = false;
        int done = 0;
        try {
            if (!readable) {
                throw FileError(err::FileNotFound);
            }
            At(g.ZoneSurfaceCount, i) = ReadZoneSurfaceFile(g, i, ZoneSurfaceFilePath(key), At(g.ZoneSurfaceCount, i),
                                                            &done);
        } catch (const FileError&) {
            At(g.ZoneSurfaceCount, i) = done;
            b.unreadZones.push_back(key);
        }
    }
    g.InputSaved = 0;
    b.surfacesRead = true;
    b.ok = true;
    return b;
}

std::string UnreadZonesMessage(const std::vector<std::string>& keys)
{
    std::string list;
    for (const std::string& k : keys) {
        list += (list.empty() ? "" : ", ") + k;
    }
    return "The surface file of zone(s) " + list +
           " could not be read completely.  Only the surfaces read before the fault were kept; please check these "
           "zones or return to the sketch program.";
}

std::string ZonesNotOpened(const ProjectGlobals& cg)
{
    auto& g = const_cast<ProjectGlobals&>(cg);
    std::string list;
    for (int i = 1; i <= std::min(g.ZoneCount, kMaxZones); ++i) {
        if (At(g.ZoneDone, i) != 1) {
            list += At(g.ZoneFileIds, i) + ", ";
        }
    }
    if (list.size() >= 2) {
        list.resize(list.size() - 2);
    }
    return list;
}

}  // namespace korvelt
