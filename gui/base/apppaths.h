#pragma once
// The program folder and the one path helper. System texts name paths the
// Windows way ("\temp\*.zon", "..\codes\HTfuel.txt", "temp\tavo$.tmy") in
// any letter case; these functions turn them into native paths, matching
// each component against the disk without regard to case. No other code
// builds paths from system texts.
//
// A path text holds the path as the system gives it (UTF-8), from the
// dialog that chose it to the call that opens it, so a name with accents
// or characters no code page holds reaches the disk unchanged.
// Windows-1252 is for the contents of files only.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvelt {

// The program folder: the environment variable KORVELT_APPDIR when set and
// not empty, else the folder of the running executable.
std::filesystem::path AppDir();
// The program folder as a system text (no trailing separator).
std::string AppDirText();

// A path below the program folder: AppPath("\temp\tavo$.inp").
std::filesystem::path AppPath(std::string_view systemText);

// A path relative to the current folder ("temp\tavo$.tmy",
// "..\codes\HTfuel.txt"); a native absolute path ("/home/x/a.inp") is taken
// as it stands, apart from letter-case matching.
std::filesystem::path LocalPath(std::string_view systemText);

// systemText below base, each existing component matched to the disk's
// letter case (an exact match wins; among several case-insensitive matches the
// first in byte order). From the first component that matches nothing, the
// rest is kept as given, so a new file gets the name the text gives it.
// A component holding a wildcard ("*", "?") is kept as given.
std::filesystem::path ResolveBelow(const std::filesystem::path& base, std::string_view systemText);

// True when name matches the pattern ("*" any run, "?" one character),
// without regard to letter case.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// The regular files matching the last component of pattern, which may hold
// wildcards; sorted by name. A missing folder gives no files.
std::vector<std::filesystem::path> ListMatches(const std::filesystem::path& pattern);

// A native path as a path text (UTF-8, native separators).
std::string PathText(const std::filesystem::path& path);

}  // namespace korvelt
