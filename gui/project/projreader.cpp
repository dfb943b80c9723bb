#include "gui/project/projreader.h"
#include "gui/project/whoset.h"

#include "gui/base/apppaths.h"
#include "gui/base/textbytes.h"
#include "gui/base/transaction.h"
#include "gui/project/buildingtypes.h"
#include "gui/project/channels.h"
#include "gui/project/loaders.h"
#include "gui/project/numberfield.h"
#include "gui/project/projaccess.h"
#include "gui/project/projwriter.h"
#include "gui/project/routines.h"
#include "gui/project/sketchfiles.h"
#include "gui/project/textconv.h"
#include "gui/project/weatherrec.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace korvelt {

namespace {

ProjectReadView& DefaultView()
{
    static ProjectReadView view;
    return view;
}

ProjectReadView*& CurrentView()
{
    static ProjectReadView* view = nullptr;
    return view;
}

struct Refusal {
    std::string message;
};

// A zone surface file's bytes, as WriteZoneSurfaceFile writes them.
std::string ZoneSurfaceFileText(const std::vector<SurfaceValues>& surfaces)
{
    std::string bytes;
    for (const SurfaceValues& s : surfaces) {
        for (const std::string& v : s) {
            bytes += v + "\r\n";
        }
    }
    return bytes + "end\r\n";
}

// Rows of the cell grid in each level block of the sketch.
constexpr std::size_t kSketchGridRows = 60;

bool IsControlByte(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
}

std::size_t FirstControlByte(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsControlByte(text[i])) {
            return i;
        }
    }
    return std::string_view::npos;
}

// A text for a message: its first 40 bytes, a control byte shown by its
// number ("<09>"), which a message box could not show.
std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text.substr(0, 40)) {
        if (IsControlByte(c)) {
            static const char* const hex = "0123456789ABCDEF";
            const auto b = static_cast<unsigned char>(c);
            out += std::string("<") + hex[b >> 4] + hex[b & 15] + ">";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Columns 1 to 10 of a labelled line hold its label, and its value starts in
// column 11. A tab there would move the value (a tab after "OA CFM" would
// take its basis code "CS" into the label), so no control byte is taken
// where a label stands.
void CheckLabelColumns(std::size_t number, const std::string& line)
{
    const std::size_t at = FirstControlByte(std::string_view(line).substr(0, std::min<std::size_t>(10, line.size())));
    if (at != std::string_view::npos) {
        throw Refusal{"Line " + std::to_string(number) + " holds a control character (byte " +
                      std::to_string(static_cast<unsigned char>(line[at])) + ") in column " + std::to_string(at + 1) +
                      ", where its label stands: " + Quoted(line) + ". Its value cannot be told by its columns."};
    }
}

// Where `label` ends in a line that carries it, blanks and letter case
// aside (as the engine matches labels); npos when it carries another one.
std::size_t LabelEnd(std::string_view line, std::string_view label)
{
    std::size_t i = 0;
    for (char want : label) {
        if (want == ' ') {
            continue;
        }
        while (i < line.size() && line[i] == ' ') {
            ++i;
        }
        if (i >= line.size() ||
            std::toupper(static_cast<unsigned char>(line[i])) != std::toupper(static_cast<unsigned char>(want))) {
            return std::string_view::npos;
        }
        ++i;
    }
    return i;
}

// The values are read by their columns, so a line is taken only with the
// label its place calls for, ended within columns 1 to 10: a swapped line
// would give its value to the other field, and a value that starts next to
// its label ("MaintCost88") would lose its first digits.
// `label` may name alternatives, "Clg. Stat|Clg. TStat".
void CheckLabel(std::size_t number, const std::string& line, std::string_view labels)
{
    std::string_view label = labels.substr(0, labels.find('|'));
    std::size_t end = LabelEnd(line, label);
    for (std::size_t bar = labels.find('|'); end == std::string_view::npos && bar != std::string_view::npos;
         bar = labels.find('|', bar + 1)) {
        label = labels.substr(bar + 1, labels.find('|', bar + 1) - bar - 1);
        end = LabelEnd(line, label);
    }
    label = end == std::string_view::npos ? labels.substr(0, labels.find('|')) : label;
    if (end == std::string_view::npos || end > 10) {
        throw Refusal{"Line " + std::to_string(number) + " holds " + Quoted(line.substr(0, 20)) +
                      " where the line \"" + std::string(label) + "\" is expected."};
    }
    const std::size_t value = line.find_first_not_of(' ', end);
    if (value != std::string::npos && value < 10) {
        throw Refusal{"Line " + std::to_string(number) + " holds " + Quoted(line) + ": its value starts in column " +
                      std::to_string(value + 1) + ", but the value of \"" + std::string(label) +
                      "\" begins in column 11."};
    }
}

// A labelled line as read: where it stands, its field and its value. A
// field's key names it apart from its line number (a zone by its place in
// the list, a library row by its id), so that the same field can be found
// in the file a save would write.
struct FieldRead {
    std::size_t line = 0;
    std::string label;
    std::string where;  // for the user: "zone 1-1, surface 2"
    std::string key;
    std::string value;
};

bool HoldsNoValue(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

class Lines {
public:
    Lines(std::vector<std::string> lines, bool ours) : lines_(std::move(lines)), ours_(ours) {}
    // The lines are what this program is about to write (a save, a
    // window's OK): what Open would read otherwise than it says is refused
    // there, where an older file's form is still taken.
    bool ours() const { return ours_; }

    const std::string& next()
    {
        if (pos_ >= lines_.size()) {
            throw Refusal{"The file ends too early, after line " + std::to_string(lines_.size()) + "."};
        }
        const std::string& line = lines_[pos_++];
        CheckLabelColumns(pos_, line);
        return line;
    }
    // The next line, which must carry `label`.
    const std::string& next(std::string_view label)
    {
        const std::string& line = next();
        labelled(line, label);
        return line;
    }
    // The line last read, which must carry `label`; its value is kept
    // among the fields read.
    void labelled(const std::string& line, std::string_view label)
    {
        CheckLabel(pos_, line, label);
        const std::string name(label.substr(0, label.find('|')));
        keep(name, line.size() > 10 ? line.substr(10) : std::string());
    }
    // A field of the line last read: its name and its value.
    void keep(const std::string& name, const std::string& value)
    {
        fields_.push_back({pos_, name, whereText_, whereKey_ + "/" + name, value});
    }
    // What the lines read from now on belong to.
    void setWhere(std::string key, std::string text)
    {
        whereKey_ = std::move(key);
        whereText_ = std::move(text);
    }
    const std::vector<FieldRead>& fields() const { return fields_; }
    std::size_t number() const { return pos_; }  // of the line last read
    // The label of the line last read, which names its field in messages
    // ("M-F" for the hour line of "\"M-F\"").
    std::string label() const
    {
        std::string label = pos_ == 0 ? std::string() : TrimBlanks(lines_[pos_ - 1].substr(0, 10));
        std::erase(label, '"');
        return label;
    }
    bool atEnd() const { return pos_ >= lines_.size(); }
    std::vector<std::string> rest() const
    {
        return std::vector<std::string>(lines_.begin() + static_cast<long>(pos_), lines_.end());
    }

private:
    std::vector<std::string> lines_;
    bool ours_;
    std::size_t pos_ = 0;
    std::string whereKey_, whereText_;
    std::vector<FieldRead> fields_;
};

std::string ValueOf(const std::string& line)
{
    return line.size() > 10 ? line.substr(10) : std::string();
}

bool StartsWith(const std::string& s, std::string_view p)
{
    return s.compare(0, p.size(), p) == 0;
}

void Expect(const Lines& in, const std::string& line, std::string_view keyword)
{
    if (!StartsWith(line, keyword)) {
        throw Refusal{"Line " + std::to_string(in.number()) + " should open the section \"" +
                      std::string(keyword) + "\" but holds \"" + line.substr(0, 40) + "\"."};
    }
}

// A number field of line `line` named `field`; see CheckFieldNumber. A field
// that may also hold a text (mustBeNumber false) is let through when it holds
// no number at all; the caller refuses that text itself.
void CheckNumber(std::size_t line, const std::string& field, const std::string& text, bool whole = false,
                 bool mustBeNumber = true)
{
    const std::string where = "Line " + std::to_string(line) + " holds " + Quoted(text);
    const std::string named = " (field \"" + field + "\").";
    switch (CheckFieldNumber(text, whole)) {
    case FieldNumberFault::None:
        return;
    case FieldNumberFault::NotANumber:
        if (!mustBeNumber) {
            return;
        }
        throw Refusal{where + " where a number is expected" + named};
    case FieldNumberFault::ControlByte:
        throw Refusal{where + " where a number is expected: byte " +
                      std::to_string(static_cast<unsigned char>(text[FirstControlByte(text)])) +
                      " is a control character" + named};
    case FieldNumberFault::TooLarge:
        throw Refusal{where + ", a number too large for its field" + named};
    case FieldNumberFault::NotWhole:
        throw Refusal{where + " where a whole number is expected" + named};
    }
}

// A number field of the line last read, named by its label.
void CheckNumber(const Lines& in, const std::string& text, bool whole = false, bool mustBeNumber = true)
{
    CheckNumber(in.number(), in.label(), text, whole, mustBeNumber);
}

// Every number among the blank-separated items of a text; at most
// maxCount of them, where the line has room for no more (a number split in
// two would be one too many).
void CheckNumbers(const Lines& in, const std::string& text, std::size_t maxCount = std::string::npos)
{
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') {
            ++i;
        }
        if (i > start) {
            CheckNumber(in, text.substr(start, i - start));
            if (++count > maxCount) {
                throw Refusal{"Line " + std::to_string(in.number()) + " holds more than " + std::to_string(maxCount) +
                              " numbers (field \"" + in.label() + "\")."};
            }
        }
    }
}

// The value of the next line, which must be a number its field can hold.
std::string NumberValue(Lines& in, std::string_view label, bool whole = false)
{
    std::string value = ValueOf(in.next(label));
    CheckNumber(in, value, whole);
    return value;
}

// A whole number of the line last read (blank: 0).
double Number(const Lines& in, const std::string& text)
{
    double v = 0;
    if (text.find_first_not_of(' ') == std::string::npos) {
        return 0;
    }
    CheckNumber(in, text, true);
    IsNumericText(text, &v);
    return v;
}

// Tokens of a text: a token keeps the blanks in front of it and ends at a
// blank behind a non-blank or at the last character; a blank never ends up
// at the end of a token.
std::vector<std::string> Tokens(std::string_view text, std::size_t maxCount)
{
    std::vector<std::string> out;
    std::string token;
    char previous = ' ';
    for (std::size_t i = 0; i < text.size() && out.size() < maxCount; ++i) {
        const char c = text[i];
        const bool last = i + 1 == text.size();
        if ((c == ' ' && previous != ' ') || last) {
            if (last && c != ' ') {
                token += c;
            }
            if (!(last && c == ' ' && previous == ' ')) {
                out.push_back(token);
            }
            token.clear();
        } else {
            token += c;
        }
        previous = c;
    }
    return out;
}

// The "Location  " line: city, a comma, the state. An item in double
// quotes may hold commas.
void SplitLocation(const std::string& value, std::string& city, std::string& state, std::string& marker)
{
    std::size_t comma = std::string::npos;
    bool quoted = false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '"') {
            quoted = !quoted;
        } else if (value[i] == ',' && !quoted) {
            comma = i;
            break;
        }
    }
    if (comma == std::string::npos) {
        city = value;  // no state given; the next line is not taken for one
        state.clear();
        marker.clear();
        return;
    }
    city = value.substr(0, comma);
    std::size_t s = comma + 1;
    while (s < value.size() && value[s] == ' ') {
        ++s;
    }
    // Blanks after the state are no part of it (files saved with one read
    // as without), nor is the marker of a city record after it.
    state = value.substr(s);
    while (!state.empty() && state.back() == ' ') {
        state.pop_back();
    }
    marker.clear();
    if (state.size() >= 2 && std::string_view("#!*@").find(state.back()) != std::string_view::npos &&
        state[state.size() - 2] == ' ') {
        marker = state.substr(state.size() - 1);
        state.resize(state.size() - 2);
        while (!state.empty() && state.back() == ' ') {
            state.pop_back();
        }
    }
}

// The climate zone of the "WEATHER" line with its letter ("5 B"), or the
// number alone when the line holds no letter.
std::string ClimateZoneOfLine(const std::string& line)
{
    const std::string value = line.size() > 19 ? line.substr(19) : std::string();
    std::size_t at = value.find_first_not_of(' ');
    const std::size_t end = at == std::string::npos ? at : value.find_first_not_of("0123456789.", at);
    std::string zone = NumberTextTrimmed(TextValue(value));
    if (end != std::string::npos) {
        at = value.find_first_not_of(' ', end);
        const char letter =
            at == std::string::npos ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(value[at])));
        if (letter >= 'A' && letter <= 'C' && value.find_first_not_of(' ', at + 1) == std::string::npos) {
            zone += std::string(" ") + letter;
        }
    }
    return zone;
}

void ResetForRead(ProjectGlobals& w)
{
    w.FreshProject = 0;
    w.CatalogReload[1] = w.CatalogReload[2] = 0;
    w.FreshSketch = 0;
    for (int i = 1; i <= 6; ++i) {
        At(w.StepDone, i) = 1;
    }
    w.StepDone[5] = 0;
    w.ProjectEstablished = 1;
    for (int t = 1; t <= 7; ++t) {
        At(w.ProfileTypeChanged, t) = 1;
        At(w.ZoneFileStaleA, t) = 1;
        // Hours too: a profile the file does not name takes the library's
        // in the file's units, not what the last project or session held.
        for (int p = 1; p <= 12; ++p) {
            ProfileName(w, t, p).clear();
            for (int d = 1; d <= 3; ++d) {
                ProfileHours(w, t, d, p).clear();
            }
        }
    }
    w.ResultsLoaded = 0;
    w.Resketched = 0;
    w.EnvelopeDefaultsLoaded = 1;
    w.ProjectHasFile = 1;
    w.WeatherFromProjectInfo = 0;
    w.WeatherEntered = 1;
    w.RunType = 0;
    w.InputSaved = 0;
    w.DaylightingUsed = 0;
    w.WallLibraryEdited = 0;
    w.WindowLibraryEdited = 0;
    w.RecordedWeatherChosen = 0;
    w.DesignTempsValid = 0;
    for (int i = 1; i <= 3; ++i) {
        At(w.DesignTemps, i).clear();
    }
    w.TypePicked = {};
    ForgetWhoSet(w.WhoSetRecord);
    w.DemandStepCount = 0;
    for (int i = 1; i <= 3; ++i) {
        At(w.DemandStepKw, i).clear();
        At(w.DemandStepCost, i).clear();
    }
}

struct ZoneSurfaces {
    std::string key;
    std::vector<SurfaceValues> surfaces;
};

// Elevation values of one surface (window fraction, overhang factors).
void ElevationValues(ProjectGlobals& w, int z, int row)
{
    const int exposure = At(w.SurfaceExposures, z, row);
    if (exposure > 6) {
        return;
    }
    int e = 4;
    if (exposure != 6) {
        const int azimuth = At(w.SurfaceOrientations, z, row);
        e = azimuth < 315 ? static_cast<int>(std::floor((azimuth + 45) / 90.0)) : 0;
        if (e < 0 || e > 3) {
            return;
        }
    }
    const float gross = At(w.SurfaceAreas, z, row);
    // A surface without area has no window fraction (and must not end the read).
    const float fraction = gross != 0 ? CheckedRound(At(w.SurfaceGlassAreas, z, row) / gross, 2) : 0.0f;
    At(w.ZoneElevWindowFraction, z, e) = fraction;
    At(w.SizerWindowPercent, e) = 100 * fraction;
    if (e > 3) {
        return;
    }
    const std::string& shade = At(w.SurfaceShades, z, row);
    const std::size_t t = shade.find('T');
    if (t != std::string::npos) {
        const float pf = static_cast<float>(TextValue(shade.substr(t + 1)));
        if (w.ZoneLevel == 1) {
            At(w.ZoneElevPfGround, z, e) = pf;
            At(w.SizerPfGround, e) = pf;
            At(w.ElevPfGround, e) = pf;
        } else {
            At(w.ZoneElevPfUpper, z, e) = pf;
            At(w.SizerPfUpper, e) = pf;
            At(w.ElevPfUpper, e) = pf;
        }
    }
    At(w.ElevPfGround, e) = At(w.SizerPfGround, e);
    At(w.ElevPfUpper, e) = At(w.SizerPfUpper, e);
}

// One construction library up to its "9999": the id column (0) takes the
// row number, the other six the values as read.
void ReadLibrary(Lines& in, Table<int, kLibraryRows + 1>& used, const std::array<LibraryTexts*, 7>& columns,
                 const std::array<const char*, 7>& labels, const char* library)
{
    for (;;) {
        const std::string& idLine = in.next();
        if (idLine == "9999") {
            return;
        }
        in.setWhere(std::string(library) + " " + TrimBlanks(ValueOf(idLine)),
                    std::string("the ") + library + ", id " + TrimBlanks(ValueOf(idLine)));
        in.labelled(idLine, labels[0]);
        const std::size_t idAt = in.number();
        const int row = RoundToInt(Number(in, ValueOf(idLine)));
        // The row is the id: one out of range would be dropped at the next
        // save, and a second one of an id would replace the first.
        if (row < 1 || row > kLibraryRows) {
            throw Refusal{"Line " + std::to_string(idAt) + " holds the id " + Quoted(TrimBlanks(ValueOf(idLine))) +
                          "; the " + library + " takes ids 1 to " + std::to_string(kLibraryRows) + "."};
        }
        if (At(used, row) != 0) {
            throw Refusal{"Line " + std::to_string(idAt) + " holds the id " + std::to_string(row) + " a second time in the " +
                          library + "."};
        }
        std::string values[6];
        for (std::size_t k = 0; k < 6; ++k) {
            // The description, then five numbers.
            values[k] = k == 0 ? ValueOf(in.next(labels[1])) : NumberValue(in, labels[k + 1]);
        }
        At(used, row) = 1;
        At(*columns[0], row) = NumberText(row);
        for (std::size_t c = 1; c < columns.size(); ++c) {
            At(*columns[c], row) = values[c - 1];
        }
    }
}


// What the read gathers for the working files, written as one set only when
// the whole file was understood.
struct WorkingFiles {
    std::vector<ZoneSurfaces> zoneFiles;
    std::vector<std::string> sketch;
};

// Every line of channel 1; channels 1 and 2 are closed either way.
bool ReadFileLines(std::vector<std::string>& all, ProjectReadResult& result)
{
    try {
        std::string line;
        while (ReadLine(1, line)) {
            all.push_back(line);
        }
    } catch (const FileError& e) {
        CloseChannel(1);
        CloseChannel(2);
        result.message = "The project file could not be read: " + FileErrorReason(e.number()) + ".";
        return false;
    }
    CloseChannel(1);
    CloseChannel(2);
    return true;
}

// A reference file that cannot be loaded leaves its values as they were;
// its error number goes back to the dialog.
void LoadReference(void (*load)(ProjectGlobals&), ProjectGlobals& w, ProjectReadResult& result)
{
    try {
        load(w);
    } catch (const FileError& e) {
        result.referenceError = e.number();
        result.referencePath = e.path();
    }
}

void ReadHeaderLine(Lines& in, ProjectGlobals& w)
{
    const std::string header = in.next();
    if (!StartsWith(header, "KORVELT")) {
        throw Refusal{"The first line is not the header of a project file."};
    }
    // Columns 11 to 20 hold the weather seed, then the weeks per month
    // and the units: the engine starts its weather from the seed.
    // A new project's seed is blank until a run draws one.
    const std::vector<std::string> items = Tokens(header.size() > 10 ? header.substr(10) : std::string(), 4);
    const bool noSeed = header.size() <= 10 || header.find_first_not_of(' ', 10) >= 20;
    const std::size_t n = noSeed ? 0 : 1;
    if (items.size() != n + 2 || (!noSeed && !IsNumericText(items[0])) || !IsNumericText(items[n]) ||
        (header.size() > 20 && header[19] != ' ' && header[20] != ' ') ||
        (TrimBlanks(items[n + 1]) != "IP" && TrimBlanks(items[n + 1]) != "SI")) {
        throw Refusal{"Line 1 holds " + Quoted(header) +
                      "; the header holds the weather seed (a number in columns 11 to 20), the weeks per month "
                      "and the units (IP or SI)."};
    }
    CheckNumber(1, "KORVELT", header.substr(10, 10));
    w.WeatherSeed = header.substr(10, 10);
    w.WeeksPerMonth = 4;
    w.UnitsFlag = (header.size() >= 2 && header.substr(header.size() - 2) == "SI") ? 2 : 1;
    w.UnitsIndex = w.UnitsFlag - 1;
}

// A calendar year: at most four digits, so that the weekday and leap-year
// rules stay within their numbers.
void CheckConstructionYear(const Lines& in, const std::string& text)
{
    // A number too large for any field is named as a year that is too long.
    if (CheckFieldNumber(text, true) != FieldNumberFault::TooLarge) {
        CheckNumber(in, text, true);
    }
    if (!FieldTakesNumber(text, NumberField::Year)) {
        throw Refusal{"Line " + std::to_string(in.number()) + " holds the construction year \"" +
                      text.substr(0, 20) + "\"; a year has at most four digits."};
    }
}

void ReadProjectInfoSection(Lines& in, ProjectGlobals& w)
{
    static const char* const labels[12] = {"Bld. Type", "Proj.Name", "Proj.Desc", "Location",  "Dsgn. Stg", "Schm. Num",
                                           "Con. Year", "Orient.",   "FloorArea", "Con. Cost", "Occ. Days", "An Hldays"};
    in.setWhere("project", "Project Information");
    for (int i = 0; i <= 11; ++i) {
        const std::string& line = in.next(labels[i]);
        if (i == 3) {
            std::string marker;
            SplitLocation(ValueOf(line), w.CityKey, w.LocationState, marker);
            At(w.ProjectRecord, 3) = w.LocationState.empty() ? w.CityKey
                                     : w.CityKey + ", " + w.LocationState + (marker.empty() ? "" : " " + marker);
        } else {
            At(w.ProjectRecord, i) = ValueOf(line);
        }
        if (i == 6) {
            CheckConstructionYear(in, w.ProjectRecord[6]);
        } else if (i >= 7) {
            CheckNumber(in, At(w.ProjectRecord, i));
        }
    }
    std::string& type = w.ProjectRecord[0];
    while (!type.empty() && type.back() == ' ') {
        type.pop_back();
    }
    w.BuildingType = RoundToInt(TextValue(type.size() >= 2 ? type.substr(type.size() - 2) : type));
    w.CurrentState = w.LocationState;
    w.CurrentCity = w.CityKey;
    // The name alone, as Project Information leaves it: the location has
    // its own line wherever a title is shown.
    w.ProjectTitle = ProjectTitleOf(w.ProjectRecord[1]);
}

// Building-type defaults of the project's type; a missing table keeps the
// values in hand.
void ReadBuildingTypeDefaults(ProjectGlobals& w)
{
    if (ReadBuildingTypeRecord(w, w.BuildingType, 2) && w.TypeDefaultValues[6] != 0) {
        float perPerson = CheckedRound(1000.0 / w.TypeDefaultValues[6], 0);
        if (w.UnitsFlag == 2) {
            perPerson = CheckedRound(perPerson * 0.0929, 0);
        }
        w.AreaPerPersonDefault = std::max(perPerson, 1.0f);
    }
}

void ReadEnergyCodeSection(Lines& in, ProjectGlobals& w)
{
    in.setWhere("code", "Energy Code");
    const double code = Number(in, ValueOf(in.next("Code Num")));
    if (code != 0 && code != 1 && code != 2 && code != 3) {
        throw Refusal{"The file names energy code " + NumberTextTrimmed(code) + "; only 0 to 3 are known."};
    }
    w.EnergyCode = static_cast<int>(code);
    w.OrientationText = w.ProjectRecord[7];
    w.SketchFloorArea = w.BuildingFloorArea = static_cast<float>(TextValue(w.ProjectRecord[8]));
    At(w.ProjectRecord, 13) = At(w.EnergyCodeNames, w.EnergyCode);
    w.CodeCaption = At(w.EnergyCodeNames, w.EnergyCode);
    ReadBuildingTypeDefaults(w);
}

// A statistic line's twelve months, each a number in its own six columns:
// the engine reads the columns with their blanks left out ("  9 14" as
// 914) and the month tables read blank-separated numbers, so a field with
// two numbers, a blank field or a number across two fields would be read
// differently by the two.
void CheckMonthFields(const Lines& in, const std::string& values)
{
    static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    constexpr std::size_t width = 6;
    // A project saved before its location was chosen holds the lines blank:
    // every reader takes that as twelve zeros.
    if (values.find_first_not_of(' ') == std::string::npos) {
        return;
    }
    for (std::size_t m = 0; m < 12; ++m) {
        const std::string field = values.size() > m * width ? values.substr(m * width, width) : std::string();
        const std::string name = in.label() + " " + months[m];
        if (field.find_first_not_of(' ') == std::string::npos) {
            throw Refusal{"Line " + std::to_string(in.number()) + " holds no value for " + months[m] +
                          " in its columns " + std::to_string(11 + m * width) + " to " +
                          std::to_string(10 + (m + 1) * width) + " (field \"" + name + "\")."};
        }
        CheckNumber(in.number(), name, TrimBlanks(field));
        const std::size_t end = (m + 1) * width;
        if (m < 11 && values.size() > end && values[end - 1] != ' ' && values[end] != ' ') {
            throw Refusal{"Line " + std::to_string(in.number()) + " holds a number that runs from the columns of " +
                          months[m] + " into those of the next month (field \"" + name + "\")."};
        }
    }
    const std::size_t rest = values.size() > 12 * width ? 12 * width : values.size();
    if (values.find_first_not_of(' ', rest) != std::string::npos) {
        throw Refusal{"Line " + std::to_string(in.number()) + " holds " + Quoted(values.substr(rest)) +
                      " after the value for Dec (field \"" + in.label() + "\")."};
    }
}

// The "WEATHER" line and the eleven station and monthly lines.
void ReadWeatherLines(Lines& in, ProjectGlobals& w)
{
    in.setWhere("weather", "Weather Data");
    const std::string& weather = in.next();
    Expect(in, weather, "WEATHER");
    // The climate zone is read from column 20, after "CLzone=".
    if (weather.size() < 17 || weather.compare(10, 7, "CLzone=") != 0 || weather.find_first_not_of(' ', 17) < 19 ||
        weather.find_first_not_of(' ', 7) < 10) {
        throw Refusal{"Line " + std::to_string(in.number()) + " holds " + Quoted(weather) +
                      " where \"WEATHER   CLzone=\" and the climate zone from column 20 are expected."};
    }
    in.keep("CLzone=", weather.substr(17));
    w.ClimateZone = ClimateZoneOfLine(weather);
    w.ClimateZoneText = weather.substr(17);
    At(w.ProjectRecord, 12) = w.ClimateZone;
    static const char* const rowLabels[12] = {"", "", "", "", "DB Ave:", "Ave Std:", "DB Max:", "Max Std:",
                                              "DP Ave:", "DP Std:", "Solar:", "Wind:"};
    for (int i = 1; i <= 11; ++i) {
        const std::string& line = i <= 3 ? in.next() : in.next(rowLabels[i]);
        At(w.WeatherLines, i) = i <= 3 ? line : ValueOf(line);
        if (i >= 4) {
            CheckMonthFields(in, At(w.WeatherLines, i));
        }
    }
    const std::size_t headingLine = in.number() - 10;
    const StationHeadingTexts degreeDays = ReadStationHeading(w.WeatherLines[1]);
    CheckNumber(headingLine, "HDD", degreeDays.heating);
    CheckNumber(headingLine, "CDD", degreeDays.cooling);
    {
        // The station's place and time: what the sun and the design values are taken from.
        const StationValueTexts station = ReadStationValues(w.WeatherLines[2]);
        CheckNumber(headingLine + 1, "Lat.", station.latitude);
        CheckNumber(headingLine + 1, "Long.", station.longitude);
        CheckNumber(headingLine + 1, "STM.", station.timeZone);
        CheckNumber(headingLine + 1, "Elev", station.elevation);
    }
    w.HeatingDegreeDays = static_cast<float>(TextValue(degreeDays.heating));
    w.CoolingDegreeDays = static_cast<float>(TextValue(degreeDays.cooling));
    w.HddText = NumberText(w.HeatingDegreeDays);
    w.CddText = NumberText(w.CoolingDegreeDays);
    // Its own six columns only: a seventh would take in the first digit of
    // an eastern longitude of 100 degrees or more.
    w.StationLatitude = static_cast<float>(TextValue(ReadStationValues(w.WeatherLines[2]).latitude));
}

// The "DesTemps" line when there is one; returns the line after it.
std::string ReadDesignTemperatures(Lines& in, ProjectGlobals& w)
{
    // The values stand after the ten-character label.
    std::string line = in.next();
    if (StartsWith(line, "DesTemps")) {
        in.labelled(line, "DesTemps:");
        CheckNumbers(in, ValueOf(line), 3);
        const std::vector<std::string> temps = Tokens(ValueOf(line), 3);
        for (std::size_t i = 0; i < temps.size(); ++i) {
            w.DesignTemps[i + 1] = temps[i];
        }
        line = in.next();
    }
    w.DesignTempsValid = w.DesignTemps[1].empty() ? 0 : 1;
    return line;
}

// Weather lines and design temperatures; returns the line that follows
// them, which opens the economics.
std::string ReadWeatherSection(Lines& in, ProjectGlobals& w)
{
    ReadWeatherLines(in, w);
    return ReadDesignTemperatures(in, w);
}

// The "DemChgRate" line when there is one; returns the line after it.
std::string ReadDemandChargeRates(Lines& in, ProjectGlobals& w)
{
    std::string line = in.next();
    if (StartsWith(line, "DemChgRate")) {
        in.keep("DemChgRate", line.substr(10));
        // The rates are read from column 12, the engine's from column 11.
        if (line.size() > 10 && line[10] != ' ') {
            throw Refusal{"Line " + std::to_string(in.number()) + " holds " + Quoted(line) +
                          ": its rates start in column 11, but they begin in column 12."};
        }
        CheckNumbers(in, line.size() > 11 ? line.substr(11) : "", 6);
        const std::vector<std::string> tokens = Tokens(line.size() > 11 ? line.substr(11) : "", 6);
        if (tokens.size() % 2 != 0) {
            throw Refusal{"Line " + std::to_string(in.number()) + " holds " + std::to_string(tokens.size()) +
                          " numbers; each kW limit of the demand charge needs its charge."};
        }
        w.DemandStepCount = std::min(RoundToInt(static_cast<double>(tokens.size()) / 2), 3);
        for (int i = 1; i <= w.DemandStepCount; ++i) {
            const auto k = static_cast<std::size_t>(2 * i - 1);
            At(w.DemandStepKw, i) = tokens[k - 1];
            At(w.DemandStepCost, i) = k < tokens.size() ? tokens[k] : std::string();
        }
        line = in.next();
    }
    return line;
}

// Economics and demand charge, from the "ECONOMICS" line already read;
// returns the line that follows them, which opens the wall library.
std::string ReadEconomicsSection(Lines& in, ProjectGlobals& w, const std::string& keywordLine)
{
    Expect(in, keywordLine, "ECONOMICS");
    in.setWhere("economics", "Economic Parameters");
    static const char* const labels[12] = {"Econ.Life", "Mech.Life", "SolarLife", "Disc.Rate", "Cost Esc.", "Elec.Cost",
                                           "Elec.Esc.", "Gas  Cost", "Gas  Esc.", "WaterCost", "WaterEsc.", "DemCharge"};
    for (int i = 0; i <= 11; ++i) {
        // Eleven numbers, then the demand-charge answer.
        At(w.EconomicsRecord, i) = i <= 10 ? NumberValue(in, labels[i]) : ValueOf(in.next(labels[i]));
    }
    const std::string& charge = w.EconomicsRecord[11];
    // The answer is Y or N, as the engine reads it; a blank one would be
    // saved as "N".
    const std::string answer = TrimBlanks(charge);
    if (answer != "Y" && answer != "N") {
        throw Refusal{"Line " + std::to_string(in.number()) + " holds " + Quoted(charge) +
                      " (field \"DemCharge\") where the answer Y or N is expected."};
    }
    w.DemandCharge = charge.size() >= 2 ? charge.substr(charge.size() - 2) : charge;
    return ReadDemandChargeRates(in, w);
}

// Construction libraries, from the wall library's keyword line already
// read: every row of an earlier project is let go.
void ReadLibrariesSection(Lines& in, ProjectGlobals& w, const std::string& keywordLine)
{
    Expect(in, keywordLine, "WALL");
    w.WallRowUsed.fill(0);
    w.WindowRowUsed.fill(0);
    ReadLibrary(in, w.WallRowUsed,
                {&w.WallIds, &w.WallDescriptions, &w.WallUFactors, &w.WallSolarAbs, &w.WallTimeLags,
                 &w.WallDecrements, &w.WallCosts},
                {"ID. #", "Descript.", "U-Factor", "Solar Abs", "Time Lag", "Dec. Fact", "Ins. Cost"},
                "wall and roof library");
    Expect(in, in.next(), "WIND");
    ReadLibrary(in, w.WindowRowUsed,
                {&w.WindowIds, &w.WindowDescriptions, &w.WindowUFactors, &w.WindowShgcs,
                 &w.WindowEmissivities, &w.WindowDaylightTrans, &w.WindowCosts},
                {"ID. #", "Descript.", "U-Factor", "S.H.G.C.", "Emissiv.", "DL. Trans", "Ins. Cost"},
                "window library");
}

// Profile type t up to its "99"; true when "ZONES" came instead.
// The one profile type a title names by its words, 0 when none or several
// (the titles are the user's, but one that names another type shows the
// types given out of order).
int ProfileTypeNamed(const std::string& title)
{
    static const char* const words[8][3] = {{}, {"OCCUP"}, {"HOT", "WATER"}, {"LIGHT"}, {"RECEP", "EQUIP"},
                                            {"FAN", "VENT"}, {"COOL", "SUMMER"}, {"HEAT", "WINTER"}};
    std::string upper = title.substr(0, std::min<std::size_t>(42, title.size()));
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    int found = 0;
    for (int k = 1; k <= 7; ++k) {
        for (const char* word : words[k]) {
            if (word != nullptr && upper.find(word) != std::string::npos) {
                if (found != 0 && found != k) {
                    return 0;
                }
                found = k;
            }
        }
    }
    return found;
}

// A day line of a profile: its label is the day in double quotes.
void CheckDayLabel(const Lines& in, const std::string& line, int d)
{
    static const char* const days[4] = {"", "M-F", "SAT", "SUN"};
    std::string label = TrimBlanks(line.substr(0, std::min<std::size_t>(10, line.size())));
    std::erase(label, '"');
    for (char& c : label) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (label != days[d]) {
        throw Refusal{"Line " + std::to_string(in.number()) + " holds " + Quoted(line.substr(0, 20)) +
                      " where the line \"" + days[d] + "\" of the profile is expected."};
    }
}

bool ReadProfileType(Lines& in, ProjectGlobals& w, int t)
{
    static const char* const types[8] = {"",          "OCCUPANCY", "HOT WATER",          "LIGHTING",
                                         "RECEPTACLES", "FANS",    "COOLING THERMOSTAT", "HEATING THERMOSTAT"};
    const std::string& title = in.next();
    const int named = ProfileTypeNamed(title);
    if (named != 0 && named != t) {
        throw Refusal{"Line " + std::to_string(in.number()) + " holds " + Quoted(title) + " where the " + types[t] +
                      " profiles are expected."};
    }
    for (;;) {
        const std::string& name = in.next();
        if (name == "ZONES") {
            // The engine reads seven types, each ended by its "99".
            throw Refusal{"Line " + std::to_string(in.number()) + " holds \"ZONES\" where a profile of the " +
                          types[t] + " profiles or their end \"99\" is expected."};
        }
        // The number stands in columns 1 to 3 (" 7 ", "11 ", " 11").
        const std::string number = name.substr(0, std::min<std::size_t>(3, name.size()));
        CheckNumber(in.number(), "profile number", number, true);
        const int n = RoundToInt(TextValue(number));
        if (n == 99) {
            return false;
        }
        if (n < 1 || n > 12) {
            throw Refusal{"Line " + std::to_string(in.number()) + " holds the profile number " + Quoted(TrimBlanks(number)) +
                          "; a profile type takes numbers 1 to 12."};
        }
        std::string hours[3];
        static const char* const days[4] = {"", "M-F", "SAT", "SUN"};
        in.setWhere("profile " + std::to_string(t) + " " + std::to_string(n),
                    std::string("profile ") + std::to_string(n) + " of the " + types[t] + " profiles");
        for (int d = 1; d <= 3; ++d) {
            const std::string& line = in.next();
            CheckDayLabel(in, line, d);
            hours[d - 1] = ValueOf(line);
            in.keep(days[d], hours[d - 1]);
            CheckNumbers(in, hours[d - 1]);
        }
        ProfileName(w, t, n) = NumberText(n);
        for (int d = 1; d <= 3; ++d) {
            ProfileHours(w, t, d, n) = hours[d - 1];
        }
    }
}

// The line after the seventh profile type: "ZONES". Anything else would
// be passed over and lost at the next save.
void SkipToZonesLine(Lines& in)
{
    if (in.atEnd()) {
        throw Refusal{"The line \"ZONES\" that opens the zone list is missing."};
    }
    const std::string& next = in.next();
    if (next != "ZONES") {
        throw Refusal{"Line " + std::to_string(in.number()) + " holds \"" + next.substr(0, 40) +
                      "\" where the line \"ZONES\" that opens the zone list is expected."};
    }
}

void ReadProfilesSection(Lines& in, ProjectGlobals& w)
{
    Expect(in, in.next(), "PROFILES");
    bool zonesSeen = false;
    for (int t = 1; t <= 7 && !zonesSeen; ++t) {
        zonesSeen = ReadProfileType(in, w, t);
    }
    if (!zonesSeen) {
        SkipToZonesLine(in);
    }
}

// Profile numbers, the lighting, HVAC and heating types.
bool IsWholeZoneField(int k)
{
    return k == 6 || k == 8 || k == 11 || (k >= 14 && k != 15);
}

// The outside-air field: a basis code "CP", "CS" or "PA" before one number,
// or the number alone (per person: the writer puts "CP" before it). Any
// other text before the number would be taken for no code at all.
void CheckOutsideAir(const Lines& in, const std::string& field)
{
    const std::size_t start = field.find_first_not_of(' ');
    if (start == std::string::npos) {
        return;
    }
    const std::string code = field.substr(start, 2);
    const bool coded = code == "CP" || code == "CS" || code == "PA";
    CheckNumber(in, coded ? field.substr(start + 2) : field);
}

// Whether a zone's people count was the user's, as far as a file can tell:
// the building type it names gives a zone of that area another count, by
// its area per person in the file's units or in the other ones (a save in
// them converted the area), or by its people per 1000 sq.ft themselves.
// Without the type's record nothing read counts as typed.
bool PeopleTypedInFile(const ProjectGlobals& w, double area, double people)
{
    const float density = w.TypeDefaultValues[6];
    if (people <= 0 || density <= 0)
        return false;
    const float ip = std::max(CheckedRound(1000.0 / density, 0), 1.0f);
    const float si = std::max(CheckedRound(ip * 0.0929, 0), 1.0f);
    const double areaIp = w.UnitsFlag == 2 ? area / 0.09290304 : area;
    const double areaSi = w.UnitsFlag == 2 ? area : area * 0.09290304;
    for (const float given : {CheckedRound(areaIp / ip, 0), CheckedRound(areaSi / si, 0),
                              CheckedRound(areaIp * density / 1000, 0)})
        if (people == given)
            return false;
    return true;
}

// Fields 1 to 21 of zone z, from its first line already read.
void ReadZoneFields(Lines& in, ProjectGlobals& w, int z, const std::string& first)
{
    for (int e = 0; e <= 3; ++e) {
        At(w.ZoneElevPfGround, z, e) = 0;
        At(w.ZoneElevPfUpper, z, e) = 0;
    }
    At(w.ZoneListed, z) = 1;
    At(w.ZoneDone, z) = 1;
    ZoneField(w, 1, z) = ValueOf(first);
    w.ZoneLevel = RoundToInt(TextValue(ZoneField(w, 1, z)));
    static const char* const labels[22] = {"",          "Zone No.",  "Zone Name", "Flr. Area",  "Int. Mass", "No.People",
                                           "Occ. Prof", "HW/person", "HW.  Prof", "OA CFM",     "",          "Lite Type",
                                           "Cost/sqft", "Watt/sqft", "Lite Prof", "Receptacle", "Recep.Prof", "Fan Prof",
                                           "Clg. Stat", "Htg. Stat", "HVAC Type", "Htg. Type"};
    // An SI file has its own labels for the fields of other units; a
    // project saved in SI from I-P calls the thermostats "TStat".
    const bool si = w.UnitsFlag == 2;
    for (int k = 2; k <= 21; ++k) {
        if (k == 10) {
            continue;
        }
        const char* label = labels[k];
        if (si) {
            label = k == 9    ? "OA lit/s"
                    : k == 12 ? "Cost/sq.m"
                    : k == 13 ? "Watt/sq.m"
                    : k == 18 ? "Clg. Stat|Clg. TStat"
                    : k == 19 ? "Htg. Stat|Htg. TStat"
                              : label;
        }
        ZoneField(w, k, z) = ValueOf(in.next(label));
        // The name is a text; the outside-air line a code and a number.
        if (k == 9) {
            CheckOutsideAir(in, ZoneField(w, k, z));
        } else if (k != 2) {
            CheckNumber(in, ZoneField(w, k, z), IsWholeZoneField(k));
        }
        // A profile number 0 names no profile; the engine refuses it too.
        const bool profile = k == 6 || k == 8 || k == 14 || k == 16 || k == 17 || k == 18 || k == 19;
        if (profile && !TrimBlanks(ZoneField(w, k, z)).empty() && TextValue(ZoneField(w, k, z)) == 0) {
            throw Refusal{"Line " + std::to_string(in.number()) + " holds the profile number " +
                          Quoted(TrimBlanks(ZoneField(w, k, z))) + "; a zone takes a profile number 1 to 12."};
        }
    }
    const double people = TextValue(ZoneField(w, 5, z));
    At(w.ZoneAreaPerPerson, z) = people <= 0 ? w.AreaPerPersonDefault
                                             : static_cast<float>(TextValue(ZoneField(w, 3, z)) / people);
    ZoneWhoOf(w, z).people = PeopleTypedInFile(w, TextValue(ZoneField(w, 3, z)), people) ? Who::FileHolds : Who::Unknown;
}

// Zone z's key (field 1, given its dash), label and area.
void SetZoneKey(const Lines& in, ProjectGlobals& w, int z)
{
    std::string& key = ZoneField(w, 1, z);
    // Older files give the number without its dash; a number typed so now
    // would come back as another one ("99999" as "999-99").
    if (key.find('-') == std::string::npos && !in.ours()) {
        key.insert(key.size() > 2 ? key.size() - 2 : (key.empty() ? 0 : key.size() - 1), "-");
    }
    if (!IsValidZoneKey(key)) {
        throw Refusal{"Line " + std::to_string(in.number() - 19) + " holds the zone number \"" +
                      key.substr(0, 20) + "\"; a zone number is a level, a dash and a number."};
    }
    // Each zone's working files are named by its number: two zones with one
    // number could not both be kept.
    for (int j = 1; j < z; ++j) {
        if (TrimBlanks(At(w.ZoneFileIds, j)) == TrimBlanks(key)) {
            throw Refusal{"Line " + std::to_string(in.number() - 19) + " holds the zone number \"" + TrimBlanks(key) +
                          "\", which zone " + std::to_string(j) + " (\"" + TrimBlanks(At(w.ZoneLabels, j)) +
                          "\") has already; each zone needs a number of its own."};
        }
    }
    At(w.ZoneFileIds, z) = key;
    At(w.ZoneLabels, z) = ZoneField(w, 2, z);
    At(w.ZoneAreas, z) = static_cast<float>(TextValue(ZoneField(w, 3, z)));
}

// The twelve fixed lines of zone z after its fields.
void ReadZoneFixedLines(Lines& in, ProjectGlobals& w, int z)
{
    At(w.ZoneNatVent, z) = ValueOf(in.next("Nat. Vent"));
    ZoneField(w, 22, z) = NumberValue(in, w.UnitsFlag == 2 ? "l/s/sq.m." : "CFM/sqft.");
    ZoneField(w, 23, z) = NumberValue(in, "Inf. Rate");
    At(w.ZoneDaylight, z) = ValueOf(in.next("Daylight"));
    if (At(w.ZoneDaylight, z) == "Yes" || At(w.ZoneDaylight, z) == " Yes") {
        w.DaylightingUsed = 1;
    }
    ZoneField(w, 24, z) = NumberValue(in, "DL Depth");
    ZoneField(w, 25, z) = NumberValue(in, "Target FC");
    At(w.ZoneEconomizer, z) = ValueOf(in.next("Econ.Cycle"));
    static const char* const labels[5] = {"Stat.Pres", "Cool SEER", "Heat COP", "1st Cost", "Maint Cost"};
    for (int k = 26; k <= 30; ++k) {
        ZoneField(w, k, z) = NumberValue(in, labels[k - 26]);
    }
    if (!ZoneField(w, 20, z).empty()) {
        w.HvacSystemNumber = RoundToInt(TextValue(ZoneField(w, 20, z)));
    }
}

// The shade line as the engine reads it: at most three shades, each a
// letter N, F, T, L or R with the number after it ("N0.", "T .5"), or a
// bare number. Anything else the engine refuses, and the tables would keep
// only part of it.
void CheckShades(const Lines& in, const std::string& field)
{
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < field.size()) {
        while (i < field.size() && field[i] == ' ') {
            ++i;
        }
        const std::size_t start = i;
        while (i < field.size() && field[i] != ' ') {
            ++i;
        }
        if (i > start) {
            tokens.push_back(field.substr(start, i - start));
        }
    }
    int shades = 0;
    bool ok = true;
    for (std::size_t k = 0; ok && k < tokens.size(); ++k) {
        const std::string& t = tokens[k];
        ++shades;
        if (IsNumericText(t)) {
            continue;
        }
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
        ok = std::string_view("NFTLR").find(letter) != std::string_view::npos;
        if (ok && t.size() > 1) {
            ok = IsNumericText(t.substr(1));
        } else if (ok) {
            ok = k + 1 < tokens.size() && IsNumericText(tokens[++k]);
        }
    }
    if (!ok || shades > 3) {
        throw Refusal{"Line " + std::to_string(in.number()) + " holds " + Quoted(field) +
                      " (field \"Ext. Shd.\"); a shade is a letter N, F, T, L or R with its number, or a number, "
                      "and a surface has at most three."};
    }
}

// The fourteen values of one surface, from its first line already read.
SurfaceValues ReadSurfaceLines(Lines& in, const std::string& surfaceLine)
{
    static const char* const labels[14] = {"Wall ID.",  "Wall Area", "WallOrien", "Surf Exp.", "Ext. Shd.",
                                           "Window ID", "Win. Area", "Rf/Wl Slp", "S/W/B",     "Ven. Blnd",
                                           "DiffTrans", "Sill High", "Window Ht", "Grnd Refl"};
    in.labelled(surfaceLine, labels[0]);
    SurfaceValues values{ValueOf(surfaceLine)};
    // A text where a number belongs is refused by the caller, naming the surface.
    CheckNumber(in, values[0], true, false);
    for (int i = 1; i < 14; ++i) {
        values.push_back(ValueOf(in.next(labels[i])));
        // Items 4 and 8 are the shade and S/W/B texts; ids,
        // orientation, exposure and blinds are whole numbers.
        if (i != 4 && i != 8) {
            CheckNumber(in, values.back(), i == 2 || i == 3 || i == 5 || i == 9, false);
        } else if (i == 4) {
            CheckShades(in, values.back());
        }
    }
    return values;
}

// Zone z's surfaces up to their "9999", into the tables and its zone file.
ZoneSurfaces ReadZoneSurfaces(Lines& in, ProjectGlobals& w, int z, const std::string& key)
{
    ZoneSurfaces zs{key, {}};
    for (int s = 1;; ++s) {
        const std::string& surfaceLine = in.next();
        if (surfaceLine == "9999") {
            break;
        }
        if (s > kMaxZoneSurfaces) {
            throw Refusal{"Zone " + key + " has more than 33 surfaces."};
        }
        in.setWhere("zone " + std::to_string(z) + " surface " + std::to_string(s),
                    "zone " + TrimBlanks(key) + ", surface " + std::to_string(s));
        SurfaceValues values = ReadSurfaceLines(in, surfaceLine);
        if (!StoreSurfaceValues(w, z, s, values)) {
            throw Refusal{"Surface " + std::to_string(s) + " of zone " + key +
                          " holds a text where a number is expected (near line " +
                          std::to_string(in.number()) + ")."};
        }
        ElevationValues(w, z, s);
        zs.surfaces.push_back(std::move(values));
    }
    At(w.ZoneSurfaceCount, z) = static_cast<int>(zs.surfaces.size());
    return zs;
}

// What was read is also what the window sizer's Cancel returns to.
void SizerStartingValues(ProjectGlobals& w)
{
    w.SizerWindowInput = w.SizerWindowPercent;
    w.SizerPfGroundSaved = w.SizerPfGround;
    w.SizerPfUpperSaved = w.SizerPfUpper;
    for (int e = 0; e <= 4; ++e)
        At(w.ElevWindowFraction, e) = At(w.SizerWindowPercent, e) / 100;
}

// After the last zone: the window sizer's values and the zone count.
void FinishZoneSection(ProjectGlobals& w, int zoneCount)
{
    // The glass areas read are the project's: armed here, the next sketch
    // exit would replace every one of them by the last zone's fractions.
    // Only the window sizer's Save arms it.
    w.WindowSizerApplied = 0;
    SizerStartingValues(w);
    w.ZoneCount = zoneCount;
}

// Zones up to the "BUILDING MATRIX" line.
void ReadZonesSection(Lines& in, ProjectGlobals& w, std::vector<ZoneSurfaces>& zoneFiles)
{
    int z = 1;
    for (;; ++z) {
        const std::string& first = in.next();
        if (first == "BUILDING MATRIX") {
            break;
        }
        if (z > 100) {
            throw Refusal{"The file holds more than 100 zones."};
        }
        in.setWhere("zone " + std::to_string(z), "zone " + TrimBlanks(ValueOf(first)));
        in.labelled(first, "Zone No.");
        ReadZoneFields(in, w, z, first);
        SetZoneKey(in, w, z);
        ReadZoneFixedLines(in, w, z);
        zoneFiles.push_back(ReadZoneSurfaces(in, w, z, ZoneField(w, 1, z)));
    }
    FinishZoneSection(w, z - 1);
}

// The building matrix: the rest of the file after "BUILDING MATRIX".
void ReadSketchSection(const Lines& in, ProjectGlobals& w, std::vector<std::string>& sketch,
                       std::vector<std::string>& warnings)
{
    const std::size_t matrixLine = in.number();
    sketch = in.rest();
    const std::string& last = At(w.ZoneFileIds, w.ZoneCount);
    w.LevelCount = w.ZoneCount > 0 ? RoundToInt(TextValue(last.substr(0, last.find('-')))) : 0;
    // The sketch is whole level blocks, one for each level of the zones:
    // a cut sketch would be written back cut at the next save.
    const std::size_t block = kSketchHeaderLines + kSketchZoneLines + kSketchGridRows;
    // Empty lines after the last level block end nothing (an editor may add them).
    while (sketch.size() % block != 0 && sketch.back().find_first_not_of(' ') == std::string::npos) {
        sketch.pop_back();
    }
    const bool whole = sketch.size() % block == 0 &&
                       sketch.size() >= block * static_cast<std::size_t>(std::max(w.LevelCount, 0));
    if (!whole) {
        throw Refusal{"The sketch after line " + std::to_string(matrixLine) + " holds " +
                      std::to_string(sketch.size()) + " lines; it is not whole level blocks of " +
                      std::to_string(block) + " lines, so the file was cut short."};
    }
    for (std::size_t b = 0; b < sketch.size(); b += block) {
        if (!StartsWith(sketch[b], "Grid")) {
            throw Refusal{"Line " + std::to_string(matrixLine + b + 1) + " should begin a sketch level (\"Grid\") but holds \"" +
                          sketch[b].substr(0, 40) + "\"."};
        }
        for (std::size_t k = b + kSketchHeaderLines; k < b + kSketchHeaderLines + kSketchZoneLines; ++k) {
            const std::string& zoneLine = sketch[k];
            if (IsCutZoneLine(zoneLine)) {
                throw Refusal{"Line " + std::to_string(matrixLine + k + 1) + " (\"" + TrimBlanks(zoneLine) +
                              "\", level " + std::to_string(b / block + 1) +
                              " of the sketch) gives no value: the zone's name and place are missing, and a save "
                              "or a sketch edit would write ones the file does not hold. Please put the value "
                              "back after the label and open the file again."};
            }
        }
    }
    // The checks Load Dwg gives a drawing: the sketch window and the
    // engine take these lines as they stand.
    if (const std::string problem = DrawingFileProblem(sketch, w.UnitsFlag, matrixLine + 1, "of the file", false);
        !problem.empty()) {
        throw Refusal{problem};
    }
    if (const std::string problem = DrawingFileProblem(sketch, w.UnitsFlag, matrixLine + 1, "of the file");
        !problem.empty()) {
        warnings.push_back(problem);
    }
}

// The zone surface files and the sketch file, each with its bytes.
std::vector<std::pair<std::filesystem::path, std::string>> WorkingFileSet(const WorkingFiles& files)
{
    std::vector<std::pair<std::filesystem::path, std::string>> set;
    for (const ZoneSurfaces& zs : files.zoneFiles) {
        set.emplace_back(ZoneSurfaceFilePath(zs.key), ZoneSurfaceFileText(zs.surfaces));
    }
    std::string bytes;
    for (const std::string& s : files.sketch) {
        bytes += s + "\r\n";
    }
    set.emplace_back(SketchFilePath(), bytes);
    return set;
}

// One set through the journal: the sketch and the zone files of this
// project, never a mix with the last project's after an interruption.
// False when they cannot be written.
bool ReplaceWorkingFiles(const WorkingFiles& files, ProjectReadResult& result)
{
    try {
        ReplaceFileSet(WorkingFileSet(files), ProjectFileSetJournal());
    } catch (const FileError& e) {
        result.message = "The project was not opened: the program's working files (its building sketch and zone "
                         "files) could not be written, because " + FileErrorReason(e.number()) + ".";
        return false;
    }
    return true;
}

// The line a refusal names ("Line 12 holds ..."), else the line last read.
std::size_t RefusedLine(const Refusal& r, const Lines& in)
{
    if (StartsWith(r.message, "Line ")) {
        const double n = TextValue(r.message.substr(5, 12));
        if (n >= 1) {
            return static_cast<std::size_t>(n);
        }
    }
    return in.number();
}

// Legal values that are rarely meant, as the engine also warns of them: a
// time zone more than 2 hours from the longitude's own (the weather form's
// rule; a meridian in degrees is taken in hours), a summer wet bulb above
// its dry bulb, and a summer design temperature not above the winter one.
std::vector<std::string> PlausibilityWarnings(const ProjectGlobals& w, std::size_t stationLine, std::size_t designLine)
{
    std::vector<std::string> out;
    const StationValueTexts station = ReadStationValues(w.WeatherLines[2]);
    if (!TrimBlanks(station.timeZone).empty() && !TrimBlanks(station.longitude).empty()) {
        double zone = TextValue(station.timeZone);
        if (std::fabs(zone) > 14) {
            zone /= 15;
        }
        const double off = TimeZoneHoursOff(zone, TextValue(station.longitude));
        if (off > 2) {
            out.push_back("Line " + std::to_string(stationLine) + ": the time zone " + TrimBlanks(station.timeZone) +
                          " lies " + NumberTextTrimmed(static_cast<float>(RoundHalfEven(off, 1))) +
                          " hours from the time of longitude " + TrimBlanks(station.longitude) + ".");
        }
    }
    if (designLine != 0 && !w.DesignTemps[1].empty() && !w.DesignTemps[2].empty() &&
        TextValue(w.DesignTemps[2]) > TextValue(w.DesignTemps[1])) {
        out.push_back("Line " + std::to_string(designLine) + ": the summer wet bulb " + TrimBlanks(w.DesignTemps[2]) +
                      " is above the summer dry bulb, " + TrimBlanks(w.DesignTemps[1]) + ".");
    }
    if (designLine != 0 && !w.DesignTemps[1].empty() && !w.DesignTemps[3].empty() &&
        TextValue(w.DesignTemps[1]) <= TextValue(w.DesignTemps[3])) {
        out.push_back("Line " + std::to_string(designLine) + ": the summer design temperature " +
                      TrimBlanks(w.DesignTemps[1]) + " is not above the winter one, " + TrimBlanks(w.DesignTemps[3]) + ".");
    }
    return out;
}

// Every section of the file into w, with the working files it implies;
// false with the reason when the file is refused.
bool ParseProject(std::vector<std::string> all, ProjectGlobals& w, WorkingFiles& files, ProjectReadResult& result,
                  bool ours, std::vector<FieldRead>* fields = nullptr)
{
    Lines in(std::move(all), ours);
    struct KeepFields {
        const Lines& in;
        std::vector<FieldRead>* out;
        ~KeepFields()
        {
            if (out != nullptr)
                *out = in.fields();
        }
    } keepFields{in, fields};
    try {
        ResetForRead(w);
        ReadHeaderLine(in, w);
        ReadProjectInfoSection(in, w);
        ReadEnergyCodeSection(in, w);
        const std::size_t stationLine = in.number() + 3;
        const std::string economicsLine = ReadWeatherSection(in, w);
        const std::size_t designLine = w.DesignTempsValid != 0 ? in.number() - 1 : 0;
        result.warnings = PlausibilityWarnings(w, stationLine, designLine);
        const std::string wallLine = ReadEconomicsSection(in, w, economicsLine);
        LoadReference(LoadEnvelopeDefaults, w, result);
        ReadLibrariesSection(in, w, wallLine);
        ReadProfilesSection(in, w);
        ReadZonesSection(in, w, files.zoneFiles);
        ReadSketchSection(in, w, files.sketch, result.warnings);
    } catch (const Refusal& r) {
        result.message = r.message;
        result.line = RefusedLine(r, in);
        return false;
    } catch (const std::exception&) {
        // A line this reader did not foresee: named, never the library's text.
        result.line = std::max<std::size_t>(in.number(), 1);
        result.message = "Line " + std::to_string(result.line) + " cannot be read as the line of a project file.";
        return false;
    }
    return true;
}

// A field that may stand empty: a text of the project or a zone's name.
bool MayBeEmpty(const FieldRead& f)
{
    static const char* const texts[] = {"Proj.Name", "Proj.Desc", "Location", "Dsgn. Stg", "Schm. Num", "Zone Name"};
    for (const char* t : texts)
        if (f.label == t)
            return true;
    // Library rows and profile days have blank cells of their own.
    for (const char* owner : {"project/", "code/", "weather/", "economics/", "zone "})
        if (f.key.rfind(owner, 0) == 0)
            return false;
    return true;
}

// Fields the file leaves blank that a save of what was read would fill:
// each named by its line, with what the save would write. The save is
// written from a copy and read back; the building matrix plays no part.
// Blanks a save writes blank again are kept so; those that are no text the
// user may leave empty are named in `kept`.
std::vector<std::string> BlankFieldsFilled(const ProjectGlobals& read, const ProjectGlobals& g,
                                           const std::vector<FieldRead>& fields, std::vector<std::string>& kept)
{
    std::vector<const FieldRead*> blanks;
    for (const FieldRead& f : fields) {
        // Design temperatures are worked out from the weather when the file
        // has no "DesTemps:" line; a line cut to its label is named as any
        // other.
        if (HoldsNoValue(f.value))
            blanks.push_back(&f);
    }
    if (blanks.empty())
        return {};
    std::vector<FieldRead> written;
    try {
        auto again = EmptyProjectOf(g);
        WorkingFiles files;
        ProjectReadResult ignored;
        // The library's hours fill a profile's blank day, as at Open.
        auto withLibrary = std::make_unique<ProjectGlobals>(read);
        LoadReference(LoadSchedules, *withLibrary, ignored);
        ParseProject(SplitLines(ProjectBytes(*withLibrary, read.UnitsFlag, true)), *again, files, ignored, false,
                     &written);
    } catch (const std::exception&) {
        return {};  // the save itself will say what it cannot write
    }
    std::vector<std::string> out;
    for (const FieldRead* b : blanks) {
        const auto at = std::find_if(written.begin(), written.end(), [b](const FieldRead& f) { return f.key == b->key; });
        if (at != written.end() && !HoldsNoValue(at->value)) {
            out.push_back("line " + std::to_string(b->line) + " (\"" + b->label + "\", " + b->where +
                          ") would be saved as " + TrimBlanks(at->value));
        } else if (at != written.end() && !MayBeEmpty(*b)) {
            kept.push_back("Line " + std::to_string(b->line) + " (\"" + b->label + "\", " + b->where +
                           ") gives no value; it is kept empty, and a run may refuse it.");
        }
    }
    return out;
}

// The whole file into work as Open takes it: refused, with the reason,
// where a section cannot be read or where a blank field would be saved as
// a value the file does not hold.
bool ReadForOpen(std::vector<std::string> all, ProjectGlobals& work, const ProjectGlobals& g, WorkingFiles& files,
                 ProjectReadResult& result)
{
    std::vector<FieldRead> fields;
    if (!ParseProject(std::move(all), work, files, result, false, &fields)) {
        result.message = "This project file cannot be opened. " + result.message;
        return false;
    }
    // A blank field reads as 0 or nothing; a save would then write a value
    // the file never held. Every such line is named, none is guessed.
    std::vector<std::string> kept;
    const std::vector<std::string> filled = BlankFieldsFilled(work, g, fields, kept);
    if (filled.empty()) {
        result.warnings.insert(result.warnings.end(), kept.begin(), kept.end());
        return true;
    }
    std::string list;
    const std::size_t shown = std::min<std::size_t>(filled.size(), 12);
    for (std::size_t i = 0; i < shown; ++i)
        list += (i == 0 ? "" : "; ") + filled[i];
    if (filled.size() > shown)
        list += "; and " + std::to_string(filled.size() - shown) + " more";
    result.line = static_cast<std::size_t>(TextValue(filled.front().substr(5)));
    result.message = "This project file cannot be opened. " +
                     std::string(filled.size() == 1 ? "A line gives no value" : "These lines give no value") +
                     ", and a save would write one the file does not hold: " + list +
                     ". Please put the value back after the label (0 where 0 is meant) and open the file again.";
    result.warnings.clear();
    return false;
}

// The main and project-information windows after the project became current.
void ShowReadProject(ProjectReadView& view, const ProjectGlobals& g)
{
    view.showEnergyCode(g);
    view.setProjectInfoBox(8, g.ProjectRecord[8]);
    view.setProjectInfoBox(13, g.ProjectRecord[13]);
    view.setUnitsLabel("Project Units = " + At(g.UnitsNames, g.UnitsFlag));
    view.showMainWindow();
}

}  // namespace

void SizerValuesFromZones(ProjectGlobals& g)
{
    const int level = g.ZoneLevel;
    for (int z = 1; z <= std::min(g.ZoneCount, kMaxZones); ++z) {
        g.ZoneLevel = RoundToInt(TextValue(ZoneField(g, 1, z)));
        for (int row = 1; row <= std::min(At(g.ZoneSurfaceCount, z), kMaxSurfaces); ++row)
            ElevationValues(g, z, row);
    }
    g.ZoneLevel = level;
    SizerStartingValues(g);
}

FieldNumberFault CheckFieldNumber(std::string_view text, bool whole)
{
    if (FirstControlByte(text) != std::string_view::npos) {
        return FieldNumberFault::ControlByte;
    }
    if (text.find_first_not_of(' ') == std::string_view::npos) {
        return FieldNumberFault::None;
    }
    double v = 0;
    if (!IsNumericText(text, &v)) {
        return FieldNumberFault::NotANumber;
    }
    const double limit = whole ? 2147483647.0 : static_cast<double>(std::numeric_limits<float>::max());
    if (!(std::fabs(v) <= limit)) {
        return FieldNumberFault::TooLarge;
    }
    // Cut to a whole number, a fraction would be read as another value
    // (".1" as profile 0).
    if (whole && v != std::floor(v)) {
        return FieldNumberFault::NotWhole;
    }
    return FieldNumberFault::None;
}

void SetProjectReadView(ProjectReadView* view)
{
    CurrentView() = view;
}

std::filesystem::path ProjectFileSetJournal()
{
    return AppPath("\\temp\\openset$.jnl");
}

ProjectReadResult ReadProject(ProjectGlobals& g, const KeptRecord* kept)
{
    ProjectReadView& view = CurrentView() != nullptr ? *CurrentView() : DefaultView();
    ProjectReadResult result;
    std::vector<std::string> all;
    if (!ReadFileLines(all, result)) {
        return result;
    }
    // The file is read into the empty project, as New gives it: nothing of
    // the project in hand stays where the file is silent.
    auto work = EmptyProjectOf(g);
    WorkingFiles files;
    if (!ReadForOpen(std::move(all), *work, g, files, result)) {
        return result;
    }
    // Who set each value, when the record kept beside the file belongs to it.
    if (kept != nullptr)
        TakeWhoSetText(*work, kept->record, kept->projectBytes);

    // A file that holds the zone's number alone (older files, the samples):
    // the letter comes from the station the file names.
    if (work->ClimateZone.find(' ') == std::string::npos) {
        const std::string zone = view.stationClimateZone(*work);
        if (zone.size() > work->ClimateZone.size() && TextValue(zone) == TextValue(work->ClimateZone)) {
            work->ClimateZone = zone;
            At(work->ProjectRecord, 12) = zone;
        }
    }

    // The working files, then the schedule library; only now does the
    // project replace the one in hand.
    view.hideMainWindow();
    if (!ReplaceWorkingFiles(files, result)) {
        view.showMainWindow();
        return result;
    }
    RemoveSketchLevelFiles();
    if (kept == nullptr)
        JudgeReadFloorArea(*work);
    LoadReference(LoadSchedules, *work, result);

    // The open windows start over only when the project in hand is what
    // was replaced: a file read into other tables (a check of a save)
    // leaves their starting point alone.
    const bool inHand = &g == &Globals();
    g = std::move(*work);
    if (inHand)
        Transaction::startOverAll();
    ShowReadProject(view, g);
    result.ok = true;
    return result;
}

ProjectReadResult CheckOpenBytes(std::string_view bytes, const ProjectGlobals& g)
{
    ProjectReadResult result;
    auto work = EmptyProjectOf(g);
    WorkingFiles files;
    result.ok = ReadForOpen(SplitLines(bytes), *work, g, files, result);
    return result;
}

ProjectReadResult CheckProjectBytes(std::string_view bytes, const ProjectGlobals& g)
{
    ProjectReadResult result;
    auto work = EmptyProjectOf(g);
    WorkingFiles files;
    result.ok = ParseProject(SplitLines(bytes), *work, files, result, true);
    return result;
}

}  // namespace korvelt
