#pragma once
// What the sketch file dialogs decide without a window: the name proposed
// for a save and the picture format a file name asks for.
#include <string>

namespace korvelt {

// The project file's name without its folder (after the last "\", "/" or
// ":") and without a ".INP" or ".inp" ending; other spellings stay.
std::string SaveBaseName(const std::string& projectFilePath);

// The name the save dialog proposes: base & ".wri" for a sketch copy, base
// & ".jpg" for a picture.
std::string ProposedSaveName(const std::string& base, bool picture);

// The image format of a picture file, from its extension: JPEG for ".jpg"
// and ".jpeg", PNG for ".png", BMP for anything else, so that a file is
// what its name says wherever the name says anything.
const char* PictureFormatFor(const std::string& path);

}  // namespace korvelt
