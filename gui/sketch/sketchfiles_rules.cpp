/*
 * Pure string rules behind the sketch save dialog: the base name taken from the project file path,
 * the name proposed for each kind of save, and the picture format read from a chosen file's
 * extension.
 */
#include "gui/sketch/sketchfiles_rules.h"

#include <algorithm>
#include <cctype>

namespace korvelt {

std::string SaveBaseName(const std::string& projectFilePath)
{
    // A ":" is a separator too, so "C:proj.INP" gives "proj.INP" before the ending is cut.
    const std::size_t cut = projectFilePath.find_last_of("\\/:");
    std::string base = cut == std::string::npos ? projectFilePath : projectFilePath.substr(cut + 1);
    if (base.size() >= 4) {
        const std::string tail = base.substr(base.size() - 4);
        if (tail == ".INP" || tail == ".inp")
            base.erase(base.size() - 4);
    }
    return base;
}

std::string ProposedSaveName(const std::string& base, bool picture)
{
    return base + (picture ? ".jpg" : ".wri");
}

const char* PictureFormatFor(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    const std::size_t sep = path.find_last_of("\\/");
    // A dot inside a folder name, as in "a.b/pic", is not an extension, so such a path gets BMP.
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep))
        return "BMP";
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == "jpg" || ext == "jpeg")
        return "JPEG";
    if (ext == "png")
        return "PNG";
    return "BMP";
}

}  // namespace korvelt
