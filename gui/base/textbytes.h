#pragma once
// Texts of the system are Windows-1252 bytes held in std::string. They turn
// into QString only where they enter or leave a widget or the file system.
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace korvelt {

// Windows-1252 bytes to a QString; the five unassigned bytes map to the
// C1 control character of the same value so that nothing is lost.
QString FromCp1252(std::string_view bytes);

// A QString to Windows-1252 bytes; characters the code page lacks become '?'.
std::string ToCp1252(const QString& text);

// One byte to its character, and one character to its byte ('?' outside the
// code page).
QChar Cp1252Char(unsigned char byte);
char Cp1252Byte(QChar c);

// Windows-1252 bytes to UTF-8 and back, for file names.
std::string Cp1252ToUtf8(std::string_view bytes);
std::string Utf8ToCp1252(std::string_view utf8);

// Text read from a file that may be UTF-8 (a recorded weather file's
// station names): when the bytes are UTF-8 with characters beyond ASCII and
// Windows-1252 has every one of them, the same text in Windows-1252;
// otherwise the bytes as they are.
std::string Utf8TextToCp1252(std::string_view bytes);

// The lines of a text file's bytes, which may end in CR LF or LF; a last
// line without an ending counts (without a CR it may end in).
std::vector<std::string> SplitLines(std::string_view bytes);

}  // namespace korvelt
