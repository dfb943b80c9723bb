/*
 * Converts between Windows-1252 bytes and QString one UTF-16 unit at a time. Decode looks bytes
 * 0x80..0x9F up in a 32-entry table and passes every other byte through as the same code point.
 * Encode reverses this with a linear search of the table and falls back to '?'. The string
 * conversions, the UTF-8 bridges and the line splitter are all built on these two helpers.
 */
#include "gui/base/textbytes.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace korvelt {

namespace {

// Code points of bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t Decode(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F) {
        return kHigh[b - 0x80];
    }
    return b;
}

char Encode(char16_t c)
{
    // Code points below 0x80 and from 0xA0 to 0xFF are their own byte. Anything else, a C1 control
    // included, is searched for in the table, so a code point listed there comes back as its own
    // byte.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(c);
    }
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == c) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

}  // namespace

QChar Cp1252Char(unsigned char byte)
{
    return QChar(Decode(byte));
}

char Cp1252Byte(QChar c)
{
    return Encode(c.unicode());
}

QString FromCp1252(std::string_view bytes)
{
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (char ch : bytes) {
        out.append(QChar(Decode(static_cast<unsigned char>(ch))));
    }
    return out;
}

std::string ToCp1252(const QString& text)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is one character beyond the code page, so it yields a single '?' rather
        // than two. A lone surrogate goes to Encode and also becomes '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;  // one character outside the code page
            out.push_back('?');
            continue;
        }
        out.push_back(Encode(c.unicode()));
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view bytes)
{
    return FromCp1252(bytes).toStdString();
}

std::string Utf8ToCp1252(std::string_view utf8)
{
    return ToCp1252(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string Utf8TextToCp1252(std::string_view bytes)
{
    // Pure ASCII means the same in both encodings, so it is returned without decoding.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii)
        return std::string(bytes);
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // Bytes that are not valid UTF-8 are taken to be Windows-1252 already and kept as they are.
    if (decode.hasError())
        return std::string(bytes);
    // Any character the code page lacks keeps the original bytes, so nothing is lost to '?'. Only
    // a '?' that was typed as '?' passes; "é" as C3 A9 passes and becomes byte 0xE9.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i).isSurrogate() || (Encode(text.at(i).unicode()) == '?' && text.at(i) != QLatin1Char('?')))
            return std::string(bytes);
    return ToCp1252(text);
}

std::vector<std::string> SplitLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : bytes) {
        if (c == '\n') {
            // A CR is dropped only right before LF, so "a\r\nb" gives "a" and "b".
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    // An empty final piece is dropped, so "a\n" gives one line, while "a\n\nb" gives three with an
    // empty middle one; empty input gives none.
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace korvelt
