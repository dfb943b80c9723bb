#pragma once
// Short accessors for the two-index project tables the project file code
// walks, so the file code reads like its layout.
#include "gui/project/globals.h"

#include <string>

namespace korvelt {

inline std::string& ZoneField(ProjectGlobals& g, int field, int zone)
{
    return g.ZoneTable[static_cast<std::size_t>(field)][static_cast<std::size_t>(zone)];
}

inline std::string& ProfileName(ProjectGlobals& g, int type, int profile)
{
    return g.ProfileNames(type)[static_cast<std::size_t>(profile)];
}

inline std::string& ProfileHours(ProjectGlobals& g, int type, int day, int profile)
{
    return g.ProfileHours(type)[static_cast<std::size_t>(day)][static_cast<std::size_t>(profile)];
}

// The schedule library's 24-hour line of (type, day type, set).
inline std::string& LibraryHours(ProjectGlobals& g, int type, int day, int set)
{
    return g.ProfileDefaults(type)[static_cast<std::size_t>(day)][static_cast<std::size_t>(set)];
}

template <typename A>
auto& At(A& a, int i)
{
    return a[static_cast<std::size_t>(i)];
}

template <typename A>
auto& At(A& a, int i, int j)
{
    return a[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
}

}  // namespace korvelt
