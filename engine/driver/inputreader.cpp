#include "engine/driver/inputreader.h"

#include "engine/driver/fixedcol.h"
#include "engine/driver/engineclock.h"
#include "engine/driver/inputbounds.h"
#include "engine/driver/lineparse.h"
#include "engine/driver/rand1.h"
#include "engine/driver/solar.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tavo {

namespace {

// The units the header line names: "SI", or anything else for I-P.
std::string unitsOf(const ParsedLine& header) { return header.ntext > 0 ? header.text[1].substr(0, 2) : "  "; }

// Thrown when the project file ends where a line is still expected.
struct EarlyEnd {};
// Thrown when a line is not the one expected: every later line would be
// read one place off, so reading stops there.
struct OutOfStep {};

std::string upper(std::string t)
{
    for (char& c : t)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return t;
}

std::string trimmed(std::string t)
{
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    t.erase(0, std::min(t.size(), t.find_first_not_of(' ')));
    return t;
}

// The blank-delimited word of `s` that holds column i (0-based), as written.
std::string wordAt(const std::string& s, std::size_t i)
{
    std::size_t b = i, e = i;
    while (b > 0 && s[b - 1] != ' ' && s[b - 1] != '\t')
        --b;
    while (e < s.size() && s[e] != ' ' && s[e] != '\t')
        ++e;
    return s.substr(b, e - b);
}

std::string freeNumber(float v) { return boundText(static_cast<double>(v)); }

class Reader {
public:
    explicit Reader(EngineStorage& s) : s_(s), mon_(s.files.monitor) {}

    InputResult run()
    {
        s_.inputErrorCount = 0;
        section_ = 1;
        FORM(mon_, 1, 1, 0);
        if (!in_.open("Tavo$.inp", s_.files.workDir)) {
            error("Tavo$.inp NOT FOUND; THERE IS NO BUILDING INPUT TO READ.");
            abandon();
            return result_;
        }
        try {
            header();
            correctRunPeriod();
            weather();
            economics();
            walls();
            windows();
            profiles();
            zones();
        } catch (const EarlyEnd&) {
            error("Tavo$.inp ENDS EARLY AFTER LINE " + std::to_string(in_.lineNumber()) + "; THE INPUT IS INCOMPLETE.");
            abandon();
        } catch (const OutOfStep&) {
            abandon();
        }
        for (const std::string& l : held_)
            mon_.line(l);
        in_.close();
        return result_;
    }

private:
    // ---- lines -------------------------------------------------------

    std::string next()
    {
        std::string line;
        if (!nextOrEnd(line))
            throw EarlyEnd{};
        return line;
    }

    bool nextOrEnd(std::string& line)
    {
        if (!in_.readLine(line))
            return false;
        if (line.size() > static_cast<std::size_t>(LineWidth)) {
            // A value out there would be dropped without a trace.
            if (line.find_first_not_of(' ', static_cast<std::size_t>(LineWidth)) != std::string::npos)
                error(where() + ": \"" + trimmed(line.substr(static_cast<std::size_t>(LineWidth), 20)) +
                      "\" PAST COLUMN 132 IS NOT READ.");
            line.resize(static_cast<std::size_t>(LineWidth));
        }
        return true;
    }

    // Columns from `first` to the end of the line must be blank: whatever
    // stands there would not be read.
    void restBlank(const std::string& line, int first, const char* what)
    {
        if (static_cast<int>(line.size()) < first)
            return;
        const std::string rest = trimmed(line.substr(static_cast<std::size_t>(first - 1)));
        if (!rest.empty())
            error(where() + zoneWhere_ + ": \"" + rest.substr(0, 20) + "\" AFTER THE " + what + " IS NOT READ.");
    }

    static std::string key(const std::string& line) { return textField(line, 1, 4); }

    // The next line, which must carry `label` (an empty label: any line).
    std::string labelled(const char* label)
    {
        std::string line = next();
        expectLabel(line, label);
        return line;
    }

    void expectLabel(const std::string& line, const char* label)
    {
        if (*label == '\0' || labelMatches(line, label))
            return;
        error(where() + ": \"" + trimmed(textField(line, 1, 20)) + "\" WHERE THE LINE \"" + trimmed(label) +
              "\" IS EXPECTED; THE INPUT IS READ NO FURTHER.");
        throw OutOfStep{};
    }

    std::string where() const { return "Tavo$.inp LINE " + std::to_string(in_.lineNumber()); }
    // Inside a zone's lines the message names the zone too, so that a value
    // can be found in the windows that hold it.
    std::string where(InField f) const { return where() + zoneWhere_ + ", " + upper(inBound(f).name); }
    std::string zoneWhere_;

    // In an SI project a message shows values in the user's units: the
    // unit of field `f` (or `other`, where the line's basis picks it).
    const SiUnit* units(InField f, const SiUnit* other = nullptr) const
    {
        return si_ ? (other ? other : &siUnit(f)) : nullptr;
    }
    std::string shown(InField f, double v) const { return shownValue(v, units(f)); }

    // A value that passed the reader: outside its limits it is an error and
    // reads as the nearest limit; outside the usual range it gets a warning.
    double checked(InField f, double v, const SiUnit* unit = nullptr)
    {
        const InBound& b = inBound(f);
        if (v < b.low || v > b.high) {
            error(where(f) + ": " + outsideText(v, b, units(f, unit)));
            return std::clamp(v, b.low, b.high);
        }
        if (b.whole && v != std::trunc(v)) {
            // "HVAC Type 4.7" would run as type 4.
            error(where(f) + ": " + shownValue(v) + " IS NOT A WHOLE NUMBER.");
            return std::trunc(v);
        }
        if (v < b.usualLow || v > b.usualHigh)
            warning(where(f) + ": " + unusualText(v, b, units(f, unit)));
        return v;
    }

    // A value from columns first-last of the current line; a field that is
    // not a number the engine can hold is an input error and reads 0.
    double number(InField f, const std::string& line, int first = 11, int last = 20)
    {
        const std::string field = textField(line, first, last);
        const std::string written = trimmed(field);
        for (std::size_t i = 0; i < field.size(); ++i)
            if (const std::string what = foreignByte(field[i]); !what.empty()) {
                error(where(f) + ": \"" + written + "\" HOLDS " + what + " IN COLUMN " + std::to_string(first + static_cast<int>(i)) +
                      "; A NUMBER IS DIGITS, A SIGN, A POINT AND AN EXPONENT.");
                return std::clamp(0.0, inBound(f).low, inBound(f).high);
            }
        if (twoNumbers(written)) {
            error(where(f) + ": \"" + written + "\" IS TWO NUMBERS IN ONE FIELD.");
            return std::clamp(0.0, inBound(f).low, inBound(f).high);
        }
        auto v = readRealField(line, first, last);
        if (!v) {
            error(where(f) + ": \"" + written + "\" IS NOT A NUMBER THE ENGINE CAN HOLD.");
            return std::clamp(0.0, inBound(f).low, inBound(f).high);
        }
        // "- 7" would read -7 and "1 - 2" 0.01: the front end takes a number
        // only whole, and so does the engine.
        if (written.find(' ') != std::string::npos) {
            error(where(f) + ": \"" + written + "\" HAS BLANKS INSIDE; A NUMBER IS WRITTEN WITHOUT THEM.");
            return std::clamp(0.0, inBound(f).low, inBound(f).high);
        }
        if (written.find_first_of("eEdD+-", 1) != std::string::npos)
            warning(where(f) + ": \"" + written + "\" HAS AN EXPONENT; IT READS " + boundText(*v) + ".");
        return checked(f, *v);
    }
    // A field that must hold a value: a blank one (or a lone point) would
    // read as 0 without anyone having written 0.
    double required(InField f, const std::string& line, int first, int last)
    {
        const std::string field = textField(line, first, last);
        if (field.find_first_of("0123456789") == std::string::npos && field.find_first_not_of(" .") == std::string::npos) {
            error(where(f) + ": NO VALUE IS GIVEN.");
            return std::clamp(0.0, inBound(f).low, inBound(f).high);
        }
        return number(f, line, first, last);
    }
    // A value that starts next to a short label begins before column 11,
    // and its first digits would be lost.
    // The label is matched with its blanks aside, so it may end before its
    // own length ("MaintCost88" carries "Maint Cost" and the value 8).
    // `last` is the last column of the field the value belongs to.
    void valueInItsField(const std::string& line, const char* label, int last = 20)
    {
        const std::size_t n = std::min<std::size_t>(labelEnd(line, label), 10);
        if (line.size() > n && !trimmed(textField(line, static_cast<int>(n) + 1, 10)).empty())
            error(where() + zoneWhere_ + ": \"" + trimmed(textField(line, static_cast<int>(n) + 1, last)) +
                  "\" STARTS BEFORE COLUMN 11, WHERE THE VALUE BELONGS.");
    }

    // A number line: the value in columns 11-20 and nothing after it.
    double numberLine(InField f, const char* label, std::string* written = nullptr)
    {
        const std::string line = labelled(label);
        valueInItsField(line, label);
        restBlank(line, 21, "VALUE");
        if (written)
            *written = trimmed(textField(line, 11, 20));
        return required(f, line, 11, 20);
    }
    float real(InField f) { return static_cast<float>(numberLine(f, inBound(f).label)); }
    // Whole-number fields take the whole part of what is written; the
    // limits keep it inside the integer it goes to.
    long whole(InField f) { return static_cast<long>(std::trunc(numberLine(f, inBound(f).label))); }
    std::int16_t int16(InField f) { return static_cast<std::int16_t>(whole(f)); }
    // A zone's profile number names one profile of its type (1 to 7, in the
    // order of the profile section). 0 names none: the front end refuses it
    // too, rather than reading it as a default. A number no profile of the
    // type carries has no values: the run would stop on it.
    std::int16_t profileRef(const char* label, int type)
    {
        std::string written;
        const double v = numberLine(InField::ProfileRef, label, &written);
        const auto n = static_cast<std::int16_t>(std::trunc(v));
        if (v == 0 && written.find_first_of("0123456789") != std::string::npos) {
            error(where(InField::ProfileRef) + ": \"" + written +
                  "\" NAMES NO PROFILE; A ZONE TAKES A PROFILE NUMBER OF ITS TYPE, 1 TO 12.");
        } else if (v != 0 && !knownProfile(type, n)) {
            std::string numbers;
            for (int k = 1; k <= ProfilesPerType; ++k)
                if (const int m = s_.profiles.numbers[static_cast<std::size_t>(type)][static_cast<std::size_t>(k)]; m >= 1 && m <= MaxProfiles)
                    numbers += (numbers.empty() ? "" : ", ") + std::to_string(m);
            error(where(InField::ProfileRef) + ": \"" + written + "\" IS NOT AMONG THE " + kProfileTypeNames[type] +
                  " PROFILES" + (numbers.empty() ? std::string(", WHICH HAS NONE.") : ", WHICH ARE " + numbers + "."));
        }
        return n;
    }
    std::string text(const char* label, std::size_t width)
    {
        return textField(labelled(label), 11, 10 + static_cast<int>(width));
    }
    ParsedLine parsed(const char* label)
    {
        const std::string line = labelled(label);
        if (*label != '\0')
            valueInItsField(line, label);
        return parsedLine(line, 11);
    }
    ParsedLine parsedLine(const std::string& line, int first, int last = LineWidth)
    {
        return freeFormat(line, first, last, in_.lineNumber());
    }
    // A free-format line. Blanks and tabs separate its items; any other
    // byte that separates them stands where a digit was meant ("9<181>" for
    // "95"), and a lone point reads as nothing. Those, and a number that
    // does not fit, are errors.
    ParsedLine freeFormat(const std::string& line, int first, int last, int lineNo)
    {
        const std::string field = textField(line, first, last);
        ParsedLine p = FREAD(field);
        const std::string at = "Tavo$.inp LINE " + std::to_string(lineNo);
        const std::string head = " ON THE LINE \"" + trimmed(textField(line, 1, 20)) + "\"";
        if (p.unfit > 0)
            error(at + ": NUMBER " + std::to_string(p.unfit) + head + " DOES NOT FIT.");
        bool quoted = false;
        for (std::size_t i = 0; i < field.size(); ++i) {
            quoted = quoted != (field[i] == '\'');
            if (const std::string what = foreignByte(field[i]); !quoted && field[i] != '\t' && !what.empty()) {
                error(at + ", COLUMN " + std::to_string(first + static_cast<int>(i)) + ": " + what + head +
                      " IS NOT READ; ONLY BLANKS SEPARATE THE ITEMS.");
                break;
            }
        }
        if (p.lonePoint > 0)
            error(at + ", COLUMN " + std::to_string(first - 1 + p.lonePoint) + ": A POINT WITHOUT DIGITS" + head +
                  " IS NOT A NUMBER.");
        if (p.secondPoint > 0)
            error(at + ", COLUMN " + std::to_string(first - 1 + p.secondPoint) + ": \"" +
                  wordAt(field, static_cast<std::size_t>(p.secondPoint - 1)) + "\"" + head +
                  " HAS TWO POINTS; A NUMBER HAS ONE.");
        if (p.strandedSign > 0)
            error(at + ", COLUMN " + std::to_string(first - 1 + p.strandedSign) + ": A SIGN" + head +
                  " STANDS BEFORE NO DIGITS; A NUMBER HAS ONE SIGN, FIRST AND NEXT TO ITS DIGITS.");
        return p;
    }
    double parsedValue(InField f, const ParsedLine& p, std::size_t i, const SiUnit* unit = nullptr)
    {
        return checked(f, p.val[i], unit);
    }

    // The shade line pairs each letter with the number after it, wherever
    // it stands; a number without a letter before it is a plain shading
    // fraction ("F"). ".3 N0. N0." is the fraction 0.3 and two empty shades.
    void readShades(const std::string& line, Surface& w)
    {
        parsedLine(line, 11);  // reports a number that does not fit
        struct Item {
            char letter;
            double value;
            std::string word;
        };
        std::vector<Item> items;
        const std::string field = textField(line, 11, LineWidth);
        std::size_t i = 0;
        while (i < field.size()) {
            const auto isBlank = [&](char c) { return c == ' ' || static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > '~'; };
            if (isBlank(field[i])) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < field.size() && !isBlank(field[end])) ++end;
            const ParsedLine token = FREAD(std::string_view(field).substr(i, end - i));
            for (int k = 1; k <= token.ntext; ++k) {
                const std::string& text = token.text[static_cast<std::size_t>(k)];
                items.push_back({UPCASE(text[0]), 0.0, trimmed(text)});
            }
            for (int k = 1; k <= token.nnum; ++k) items.push_back({'\0', token.val[static_cast<std::size_t>(k)], ""});
            i = end;
        }
        std::size_t shade = 0;
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (++shade > 3) {
                error(where() + ", SHADES: AT MOST THREE SHADES, EACH A NUMBER WITH ITS LETTER.");
                return;
            }
            char code = items[k].letter;
            double value = items[k].value;
            const std::string& word = items[k].word;
            if (code != '\0') {
                if (k + 1 < items.size() && items[k + 1].letter == '\0') {
                    value = items[++k].value;
                } else {
                    error(where() + ", SHADE " + std::to_string(shade) + ": \"" + word + "\" HAS NO NUMBER AFTER IT.");
                    value = 0.0;
                }
                if (word.size() != 1 || std::string_view("NFTLR").find(code) == std::string_view::npos)
                    error(where() + ", SHADE " + std::to_string(shade) + ": \"" + word + "\" IS NOT ONE OF N, F, T, L OR R.");
            } else {
                code = value != 0.0 ? 'F' : ' ';
            }
            if (code == 'F' && (value < 0.0 || value > 1.0))
                error(where() + ", SHADE " + std::to_string(shade) + ": THE SHADED FRACTION " + freeNumber(static_cast<float>(value)) +
                      " IS OUTSIDE 0 TO 1.");
            w.shadeCode[shade] = code;
            w.shadeValue[shade] = static_cast<float>(checked(InField::ShadeValue, value));
        }
    }
    static char firstLetter(const ParsedLine& p) { return p.ntext > 0 ? UPCASE(p.text[1][0]) : ' '; }
    // A line answered by one word: its first letter must be one of `letters`.
    char answer(const ParsedLine& p, const char* letters, const char* what)
    {
        const char c = firstLetter(p);
        if (p.ntext != 1 || p.nnum != 0 || std::string_view(letters).find(c) == std::string_view::npos) {
            std::string allowed;
            for (const char* l = letters; *l; ++l)
                allowed += std::string(allowed.empty() ? "" : " OR ") + *l;
            error(where() + ", " + what + ": THE ANSWER MUST START WITH " + allowed + ".");
        }
        return c;
    }
    char yesNo(const ParsedLine& p, const char* what) { return answer(p, "YN", what); }

    // ---- messages ----------------------------------------------------

    // Warnings of the lines above the station wait below the location
    // line, which is the monitor's fifth line whatever else is said.
    void warning(const std::string& what)
    {
        const std::string line = "   ** WARNING ** " + shownText(what);
        s_.files.sim.line(line);
        if (locationWritten_)
            mon_.line(line);
        else
            held_.push_back(line);
    }

    void error(const std::string& what)
    {
        mon_.line("   ** ERROR ** " + shownText(what));
        ++s_.inputErrorCount;
    }

    void keywordError(const std::string& found, const char* expected)
    {
        mon_.line("   ** ERROR ** " + found + " IS WRONG KEYWORD;  SHOULD BE " + expected);
        ++s_.inputErrorCount;
    }

    void duplicateError(int id, const char* keyword)
    {
        mon_.line();
        mon_.line(FixedLine().T(5).A("** ERROR **  I.D. NUMBER ").F(id, 5, 0).A(" IS A DUPLICATE ").A("IN ").A(keyword).A(" SECTION."));
        ++s_.inputErrorCount;
    }

    void endSection(int k, int nextSection)
    {
        result_.totalErrors += s_.inputErrorCount;
        FORM(mon_, 2, k, s_.inputErrorCount);
        s_.inputErrorCount = 0;
        section_ = nextSection;
        FORM(mon_, 1, nextSection, 0);
    }

    // The input cannot be read on: the current section closes with its errors.
    void abandon()
    {
        result_.totalErrors += s_.inputErrorCount;
        FORM(mon_, 2, section_, s_.inputErrorCount);
    }

    // ---- sections ----------------------------------------------------

    void header()
    {
        // Anything else first would put every line one place off.
        const std::string line = labelled(inBound(InField::Seed).label);
        valueInItsField(line, inBound(InField::Seed).label);
        ParsedLine p = parsedLine(line, 11);
        // The seed, the weeks per month and the units: ".8 3766422" would
        // start another weather sequence.
        expectItems(p, 2, 2, 1, "HEADER LINE");
        s_.reportUnits = unitsOf(p);
        si_ = s_.reportUnits == "SI";
        double seed = parsedValue(InField::Seed, p, 1);
        if (seed > 0.0)
            seed = -seed;
        s_.weatherSeed = seed;
        (void)RAND1(seed); // starts the sequence the weather synthesis draws from
    }

    void correctRunPeriod()
    {
        EngineRunOptions& o = s_.options;
        if (o.firstDay <= 0)
            o.firstDay = 1;
        if (o.lastDay <= 0 || o.lastDay > 366)
            o.lastDay = 365;
        if ((o.weatherFileType == 1 || o.weatherFileType == 2 || o.weatherFileType == 4) && o.lastDay > 365)
            o.lastDay = 365;
    }

    // A period that begins after it ends simulates nothing.
    void checkRunPeriod()
    {
        const EngineRunOptions& o = s_.options;
        if (o.firstDay > o.lastDay)
            error("tavo$.tmp LINE 4, RUN BEGIN: DAY " + std::to_string(o.firstDay) + " IS AFTER THE LAST DAY OF THE RUN, " +
                  std::to_string(o.lastDay) + ".");
    }

    void weather()
    {
        ProjectText& t = s_.text;
        t.buildingType = text("Bld. Type", 20);
        t.projectName = text("Proj.Name", 54);
        t.description = text("Proj.Desc", 54);
        t.location = text("Location", 50);
        t.designPhase = text("Dsgn. Stg", 54);
        t.scheme = text("Schm. Num", 8);

        BuildingData& b = s_.building;
        b.constructionYear = real(InField::ConYear);
        yearRules();
        checkRunPeriod();
        (void)real(InField::Orientation); // read, not used
        b.floorArea = real(InField::FloorArea);
        b.constructionCost = real(InField::ConCost);
        b.occupiedDays = real(InField::OccDays);
        b.annualHolidays = real(InField::Holidays);
        s_.dayWeight = 1.0f - b.annualHolidays / 365.0f;
        s_.options.energyCode = int16(InField::CodeNum);

        // The climate-zone line and the degree-day line head the weather summary.
        s_.files.ewethSum.line(padRight(labelled("WEATHER"), 80));
        s_.files.ewethSum.line(padRight(next(), 80));

        std::string station = next();
        const int stationLine = in_.lineNumber();
        SiteData& site = s_.site;
        t.location = textField(station, 1, 50);
        site.stationId = padRight(textField(station, 51, 56), 8);
        ParsedLine sp = parsedLine(station, 57, 96);
        expectItems(sp, 4, 4, 0, "STATION LINE");
        restBlank(station, 97, "ELEVATION");
        site.latitude = static_cast<float>(parsedValue(InField::Latitude, sp, 1));
        site.longitude = static_cast<float>(parsedValue(InField::Longitude, sp, 2));
        site.stdMeridian = static_cast<float>(parsedValue(InField::Meridian, sp, 3));
        site.elevation = static_cast<float>(parsedValue(InField::Elevation, sp, 4));
        if (s_.options.weatherFileType == 1)
            stationFile();

        mon_.line(FixedLine().T(2).A(t.location).A(site.stationId)
                      .A("  " + freeNumber(site.latitude)).A("  " + freeNumber(site.longitude))
                      .A("  " + freeNumber(site.stdMeridian)).A("  " + freeNumber(site.elevation)));
        locationWritten_ = true;
        for (const std::string& l : held_)
            mon_.line(l);
        held_.clear();
        if (s_.options.weatherFileType != 1)
            timeZoneFarOff(stationLine, station, site);

        (void)next(); // month heading
        MonthlyWeatherStats& w = s_.stats;
        Slots<float, 12>* rows[8] = {&w.meanDb, &w.dbStd, &w.maxDb, &w.maxDbStd, &w.meanDp, &w.dpStd, &w.solar, &w.wind};
        const InField rowFields[8] = {InField::MeanDb, InField::DbStd, InField::MaxDb, InField::MaxDbStd,
                                      InField::MeanDp, InField::DpStd, InField::Solar, InField::Wind};
        for (std::size_t r = 0; r < 8; ++r) {
            std::string line = labelled(inBound(rowFields[r]).label);
            valueInItsField(line, inBound(rowFields[r]).label, 16);
            w.rowLabels[r + 1] = padRight(textField(line, 1, 10), 16);
            restBlank(line, 83, "DECEMBER VALUE");
            for (int m = 1; m < 12; ++m)
                if (line.size() > static_cast<std::size_t>(16 + 6 * (m - 1)) && line[static_cast<std::size_t>(15 + 6 * (m - 1))] != ' ' &&
                    line[static_cast<std::size_t>(16 + 6 * (m - 1))] != ' ')
                    error(where() + ": A NUMBER RUNS OVER FROM THE FIELD OF MONTH " + std::to_string(m) + " INTO THE NEXT; "
                          "EACH MONTH HAS SIX COLUMNS.");
            for (int m = 1; m <= 12; ++m)
                (*rows[r])[static_cast<std::size_t>(m)] =
                    static_cast<float>(required(rowFields[r], line, 11 + 6 * (m - 1), 16 + 6 * (m - 1)));
        }
        weatherTogether();
        ParsedLine dt = parsed(inBound(InField::DesignTemp).label);
        expectItems(dt, 3, 3, 0, "DESIGN TEMPERATURE LINE");
        for (std::size_t i = 1; i <= 3; ++i)
            site.designTemps[i] = static_cast<float>(parsedValue(InField::DesignTemp, dt, i));
        site.designTempsLine = in_.lineNumber();
        designTempsTogether(dt);

        result_.totalErrors += s_.inputErrorCount;
        FORM(mon_, 2, 1, s_.inputErrorCount);
        mon_.line(FixedLine().T(10).A("WEATHER DATA READ FOR ").A(t.location.substr(0, 42)));
        s_.inputErrorCount = 0;
        section_ = 2;
        FORM(mon_, 1, 2, 0);
    }

    // A standard meridian far from the longitude's own puts the sun hours
    // off the clock. The meridian may be given in hours, as the weather
    // form's time zone is. The numbers are shown as the line wrote them.
    void timeZoneFarOff(int line, const std::string& station, const SiteData& site)
    {
        const float meridian = std::fabs(site.stdMeridian) > 14 ? site.stdMeridian : site.stdMeridian * 15.0f;
        std::vector<std::string> words;
        std::istringstream in(textField(station, 57, 96));
        for (std::string w; in >> w;)
            words.push_back(w);
        const bool asWritten = words.size() == 4;
        const std::string text = clockFarFromLongitude("Tavo$.inp LINE " + std::to_string(line) + ", STANDARD MERIDIAN",
                                                       asWritten ? words[2] : freeNumber(site.stdMeridian),
                                                       asWritten ? words[1] : freeNumber(site.longitude), site.longitude,
                                                       meridian);
        if (!text.empty())
            warning(text);
    }

    // Design temperatures each in range can still contradict one another:
    // the loads are sized from them.
    void designTempsTogether(const ParsedLine& dt)
    {
        const Slots<float, 3>& d = s_.site.designTemps;
        if (dt.nnum != 3)
            return;
        if (d[2] > d[1])
            warning(where() + ", DESIGN TEMPERATURE: THE SUMMER WET BULB " + shown(InField::DesignTemp, d[2]) +
                    " IS ABOVE THE SUMMER DRY BULB, " + shown(InField::DesignTemp, d[1]) + "; CHECK IT.");
        if (d[1] <= d[3])
            warning(where() + ", DESIGN TEMPERATURE: THE SUMMER DESIGN TEMPERATURE " + shown(InField::DesignTemp, d[1]) +
                    " IS NOT ABOVE THE WINTER ONE, " + shown(InField::DesignTemp, d[3]) + "; CHECK IT.");
    }

    // Monthly values each in range can still contradict one another.
    void weatherTogether()
    {
        static const char* const months[13] = {"", "JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY",
                                               "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
        const MonthlyWeatherStats& w = s_.stats;
        const int statsLine = in_.lineNumber() - 8;
        for (std::size_t m = 1; m <= 12; ++m) {
            if (w.meanDp[m] > w.meanDb[m])
                error("Tavo$.inp LINE " + std::to_string(statsLine + 5) + ", MEAN DEW POINT OF " + months[m] + ": " +
                      shown(InField::MeanDp, w.meanDp[m]) + " IS ABOVE THE MEAN DRY BULB, " + shown(InField::MeanDb, w.meanDb[m]) + ".");
            if (w.maxDb[m] < w.meanDb[m])
                error("Tavo$.inp LINE " + std::to_string(statsLine + 3) + ", MEAN DAILY MAXIMUM OF " + months[m] + ": " +
                      shown(InField::MaxDb, w.maxDb[m]) + " IS BELOW THE MEAN DRY BULB, " + shown(InField::MeanDb, w.meanDb[m]) + ".");
        }
    }

    // A free-format line whose numbers are counted: a missing one would read
    // as 0, and a word among them would be skipped.
    void expectItems(const ParsedLine& p, int minNumbers, int maxNumbers, int maxTexts, const char* what)
    {
        if (p.nnum < minNumbers || p.nnum > maxNumbers) {
            const std::string want = minNumbers == maxNumbers ? std::to_string(minNumbers)
                                                               : std::to_string(minNumbers) + " TO " + std::to_string(maxNumbers);
            error(where() + ", " + what + ": " + std::to_string(p.nnum) + " NUMBERS WHERE " + want + " ARE EXPECTED.");
        } else if (p.ntext > maxTexts) {
            error(where() + ", " + what + ": \"" + trimmed(p.text[static_cast<std::size_t>(maxTexts + 1)]) +
                  "\" IS NOT A NUMBER.");
        }
    }

    // Project year, leap year and the weekday of 1 January from the construction year.
    void yearRules()
    {
        EngineRunOptions& o = s_.options;
        int y = static_cast<int>(std::trunc(s_.building.constructionYear));
        s_.projectYear = y;
        if (isLeapYear(y) && o.lastDay >= 365)
            o.lastDay = 366;
        // Within 1..7 for any year (a blank year reads 0).
        o.jan1Weekday = jan1Weekday(y);
        s_.dayOfWeek = o.jan1Weekday;
    }

    // Recorded EPW weather: the station file gives the location and station.
    void stationFile()
    {
        InFile f;
        std::string l1;
        if (!f.open("tmy2lines.wth", s_.files.workDir) || !f.readLine(l1)) {
            error("tmy2lines.wth IS MISSING OR EMPTY; THE STATION OF THE WEATHER FILE IS UNKNOWN.");
            return;
        }
        // Items separated by blanks or commas; texts may be quoted, a doubled
        // mark inside standing for one (the front end writes 'O''Hare, MA').
        std::vector<std::string> items = listItems(l1);
        if (items.size() > 6)
            items.resize(6);
        std::optional<double> v[4];
        bool ok = items.size() == 6;
        for (int k = 0; ok && k < 4; ++k) {
            v[k] = readRealField(items[static_cast<std::size_t>(k + 2)], 1, static_cast<int>(items[static_cast<std::size_t>(k + 2)].size()));
            ok = v[k].has_value();
        }
        if (!ok) {
            error("tmy2lines.wth DOES NOT HOLD A LOCATION, A STATION AND FOUR NUMBERS.");
            return;
        }
        const std::pair<InField, double> station[4] = {
            {InField::Latitude, *v[0]}, {InField::Longitude, *v[1]}, {InField::Meridian, *v[2] * 15.0}, {InField::Elevation, *v[3]}};
        for (const auto& [f, x] : station) {
            const InBound& b = inBound(f);
            if (x < b.low || x > b.high) {
                error("tmy2lines.wth LINE 1, " + upper(b.name) + ": " + boundText(x) + " IS OUTSIDE " + boundText(b.low) + " TO " +
                      boundText(b.high) + ".");
                return;
            }
        }
        s_.text.location = padRight(items[0], 50);
        s_.site.stationId = padRight(items[1], 8);
        s_.site.latitude = static_cast<float>(*v[0]);
        s_.site.longitude = static_cast<float>(*v[1]);
        s_.site.stdMeridian = static_cast<float>(*v[2] * 15.0);
        s_.site.elevation = static_cast<float>(*v[3]);
        const std::string text = clockFarFromLongitude("tmy2lines.wth LINE 1, TIME ZONE", items[4], items[3], *v[1], *v[2] * 15.0);
        if (!text.empty())
            warning(text);
    }

    void economics()
    {
        ++s_.pageNumber;
        (void)labelled("ECONOMICS");
        EconomicParams& e = s_.economics;
        const std::pair<float*, InField> values[11] = {
            {&e.economicLife, InField::EconLife}, {&e.mechanicalLife, InField::MechLife}, {&e.solarLife, InField::SolarLife},
            {&e.discountRate, InField::DiscountRate}, {&e.costEscalation, InField::CostEsc}, {&e.elecCost, InField::ElecCost},
            {&e.elecEscalation, InField::ElecEsc}, {&e.gasCost, InField::GasCost}, {&e.gasEscalation, InField::GasEsc},
            {&e.waterCost, InField::WaterCost}, {&e.waterEscalation, InField::WaterEsc}};
        for (const auto& [f, field] : values) {
            const std::int32_t before = s_.inputErrorCount;
            *f = real(field);
            // A price that falls by all of itself or more in a year has no
            // present worth: the formula divides by it and raises it to a power.
            if (isEscalation(field) && *f <= -100.0f && s_.inputErrorCount == before)
                error(where(field) + ": " + shownValue(*f) + " % IS NOT ABOVE -100 %; NO PRESENT WORTH CAN BE FORMED.");
        }
        // The project file gives the rates in percent; the costs use fractions.
        for (float* f : {&e.discountRate, &e.costEscalation, &e.elecEscalation, &e.gasEscalation, &e.waterEscalation})
            *f /= 100.0f;
        bool demand = yesNo(parsed("DemCharge"), "DEMAND CHARGE") == 'Y';
        if (!demand) {
            endSection(2, 4);
            return;
        }
        endSection(2, 3);
        ParsedLine p = parsed("");
        expectItems(p, 2, 32, 0, "DEMAND RATE LINE");
        if (p.nnum % 2 != 0)
            error(where() + ", DEMAND RATE LINE: " + std::to_string(p.nnum) + " NUMBERS; EACH KW LIMIT NEEDS ITS CHARGE.");
        int steps = p.nnum / 2;
        s_.demand.steps = steps;
        for (int i = 1; i <= steps; ++i) {
            s_.demand.kwLimit[static_cast<std::size_t>(i)] =
                static_cast<float>(parsedValue(InField::DemandKw, p, static_cast<std::size_t>(2 * i - 1)));
            s_.demand.costPerKw[static_cast<std::size_t>(i)] =
                static_cast<float>(parsedValue(InField::DemandCost, p, static_cast<std::size_t>(2 * i)));
        }
        endSection(3, 4);
    }

    // Duplicates of record i among the other slots; the first one found is reported.
    template <class Ids>
    void checkDuplicate(const Ids& ids, std::size_t i, const char* keyword)
    {
        for (std::size_t j = 1; j <= 20; ++j) {
            if (j != i && ids[j] == ids[i]) {
                duplicateError(ids[i], keyword);
                return;
            }
        }
    }

    // After a full table, anything before the "9999" line is a record the
    // table cannot hold.
    void tableFull(const char* keyword)
    {
        std::string line;
        if (!nextOrEnd(line))
            throw EarlyEnd{};
        if (key(line) == "9999")
            return;
        error(std::string("MORE THAN 20 RECORDS IN ") + keyword + " SECTION; THE ENGINE TAKES AT MOST 20.");
        while (key(line) != "9999")
            line = next();
    }

    // Records 1..capacity of an assembly table up to its "9999" line: the
    // id and description, then the rest read by `rest`.
    template <class Table, class Rest>
    void assemblyTable(Table& t, int capacity, const char* keyword, InField idField, Rest rest)
    {
        for (std::size_t i = 1; i <= static_cast<std::size_t>(capacity); ++i) {
            const std::string line = next();
            if (key(line) == "9999")
                return;
            expectLabel(line, inBound(idField).label);
            valueInItsField(line, inBound(idField).label);
            restBlank(line, 21, "VALUE");
            t.id[i] = static_cast<std::int16_t>(std::trunc(required(idField, line, 11, 20)));
            t.description[i] = text("Descript.", 34);
            rest(i);
            ++t.recordsRead;
            checkDuplicate(t.id, i, keyword);
        }
        tableFull(keyword);
    }

    void walls()
    {
        ++s_.pageNumber;
        std::string line = next();
        while (key(line) == "DemC")
            line = next();
        if (key(line) != "WALL")
            keywordError(key(line), "WALL");
        WallAssemblies& w = s_.walls;
        // A decrement factor of 0 is computed by the load calculation's
        // routine once the input is read (the main program calls it).
        assemblyTable(w, MaxAssemblies, "WALL", InField::WallId, [&](std::size_t i) {
            w.uFactor[i] = real(InField::WallU);
            w.solarAbs[i] = real(InField::WallAbs);
            w.timeLag[i] = static_cast<float>(static_cast<int>(real(InField::TimeLag) + 0.5f));
            w.decrementFactor[i] = real(InField::DecFactor);
            w.insulationCost[i] = real(InField::InsCost);
        });
        endSection(4, 5);
    }

    void windows()
    {
        std::string line = next();
        while (key(line) == "9999")
            line = next();
        if (key(line) != "WIND")
            keywordError(key(line), "WIND");
        WindowTypes& w = s_.windows;
        assemblyTable(w, MaxWindowTypes, "WIND", InField::WindowId, [&](std::size_t i) {
            w.uFactor[i] = real(InField::WindowU);
            w.shgc[i] = real(InField::Shgc);
            w.emissivity[i] = real(InField::Emissivity);
            if (w.emissivity[i] > 0.84f)
                w.emissivity[i] = 0.84f;
            w.daylightTrans[i] = real(InField::DaylightTrans);
            if (w.daylightTrans[i] == 0.0f)
                w.daylightTrans[i] = w.shgc[i];
            w.cost[i] = real(InField::WindowCost);
        });
        endSection(5, 6);
    }

    void profiles()
    {
        std::string line = next();
        while (key(line) == "9999")
            line = next();
        if (key(line) != "PROF")
            keywordError(key(line), "PROF");
        UseProfiles& u = s_.profiles;
        static const char* dayLabels[4] = {"", " M-F", " Sat", " Sun"};
        for (std::size_t t = 1; t <= static_cast<std::size_t>(ProfileTypes); ++t) {
            line = next();
            // The types come in a fixed order and the titles are the user's;
            // a title that names another type shows blocks given out of order.
            const int named = profileTypeNamed(textField(line, 1, 42));
            if (named != 0 && named != static_cast<int>(t))
                error(where() + ": \"" + trimmed(textField(line, 1, 42)) + "\" WHERE THE " + kProfileTypeNames[t] +
                      " PROFILES ARE EXPECTED.");
            s_.text.profileTypeTitles[t] = textField(line, 1, 42);
            mon_.line(s_.text.profileTypeTitles[t]);
            bool ended = false;
            for (std::size_t k = 1; k <= static_cast<std::size_t>(ProfilesPerType); ++k) {
                line = next();
                long number = static_cast<long>(std::trunc(required(InField::ProfileNumber, line, 1, 3)));
                u.numbers[t][k] = static_cast<std::int16_t>(number);
                u.names[t][k] = textField(line, 5, 46);
                mon_.line(FixedLine().I(number, 3).T(5).A(u.names[t][k]));
                if (number == 99) {
                    ended = true;
                    break;
                }
                std::string days[4] = {"", next(), next(), next()};
                if (number < 1 || number > MaxProfiles) {
                    error("PROFILE NUMBER " + std::to_string(number) + " OF TYPE " + std::to_string(t) +
                          " IS OUTSIDE 1 TO 15; ITS VALUES ARE NOT KEPT.");
                    continue;
                }
                auto& values = u.values[t][static_cast<std::size_t>(number)];
                const InField hourField = t <= 4 ? InField::ProfileFraction : t == 5 ? InField::ProfileOnOff : InField::ProfileSetPoint;
                for (std::size_t d = 1; d <= 3; ++d) {
                    const int lineNo = in_.lineNumber() - 3 + static_cast<int>(d);
                    ParsedLine p = freeFormat(days[d], 1, LineWidth, lineNo);
                    static const char* const dayNames[4] = {"", "M-F", "SAT", "SUN"};
                    std::string label = p.ntext > 0 ? upper(trimmed(p.text[1])) : "";
                    std::erase(label, '"');
                    if (label != dayNames[d] || p.ntext != 1 || p.nnum != 24)
                        error("Tavo$.inp LINE " + std::to_string(lineNo) + ": A \"" + dayNames[d] +
                              "\" LINE WITH 24 HOURLY VALUES IS EXPECTED; IT HAS THE LABEL \"" + label + "\", " +
                              std::to_string(p.nnum) + " NUMBERS AND " + std::to_string(p.ntext) + " WORDS.");
                    bool warnedLine = false;
                    for (std::size_t h = 1; h <= 24; ++h) {
                        const InBound& b = inBound(hourField);
                        float v = static_cast<float>(p.val[h]);
                        if (v < b.low || v > b.high) {
                            error("Tavo$.inp LINE " + std::to_string(lineNo) + ", " + upper(b.name) + " OF HOUR " + std::to_string(h) +
                                  ": " + outsideText(v, b, units(hourField)));
                            v = static_cast<float>(std::clamp<double>(v, b.low, b.high));
                        } else if ((v < b.usualLow || v > b.usualHigh) && !warnedLine) {
                            warning("Tavo$.inp LINE " + std::to_string(lineNo) + ", " + upper(b.name) + " OF HOUR " +
                                    std::to_string(h) + ": " + unusualText(v, b, units(hourField)));
                            warnedLine = true;
                        }
                        values[h][d] = t <= 4 ? v / 100.0f : v;
                    }
                }
                if (t == 2) {
                    float largest = 0.0f;
                    for (std::size_t d = 1; d <= 3; ++d) {
                        float sum = 0.0f;
                        for (std::size_t h = 1; h <= 24; ++h)
                            sum += values[h][d];
                        largest = std::max(largest, sum);
                    }
                    // A profile that is zero all day has nothing to scale.
                    if (largest > 0.0f)
                        for (std::size_t d = 1; d <= 3; ++d)
                            for (std::size_t h = 1; h <= 24; ++h)
                                values[h][d] /= largest;
                }
                for (std::size_t d = 1; d <= 3; ++d) {
                    FixedLine l;
                    l.A(dayLabels[d]).T(6);
                    for (std::size_t h = 1; h <= 24; ++h)
                        l.F(values[h][d], 5, t <= 4 ? 2 : 0);
                    mon_.line(l);
                }
            }
            if (!ended) {
                // The type's end marker follows its twelfth profile.
                line = next();
                if (std::trunc(realField(line, 1, 3)) != 99) {
                    error("MORE THAN 12 PROFILES OF TYPE " + std::to_string(t) + "; THE ENGINE TAKES AT MOST 12.");
                    while (std::trunc(realField(line, 1, 3)) != 99)
                        line = next();
                }
            }
        }
        endSection(6, 7);
    }

    static constexpr const char* kProfileTypeNames[8] = {"", "OCCUPANCY", "HOT WATER", "LIGHTING", "RECEPTACLE",
                                                          "FAN", "COOLING THERMOSTAT", "HEATING THERMOSTAT"};

    // The one profile type a title names by its words, 0 when none or several.
    static int profileTypeNamed(const std::string& title)
    {
        static const char* const words[8][3] = {{}, {"OCCUP"}, {"HOT", "WATER"}, {"LIGHT"}, {"RECEP", "EQUIP"},
                                                {"FAN", "VENT"}, {"COOL", "SUMMER"}, {"HEAT", "WINTER"}};
        const std::string t = upper(title);
        int found = 0;
        for (int k = 1; k <= 7; ++k)
            for (const char* w : words[k])
                if (w && t.find(w) != std::string::npos) {
                    if (found != 0 && found != k)
                        return 0;
                    found = k;
                }
        return found;
    }

    void zones()
    {
        std::string line = next();
        while (key(line) == "99  ")
            line = next();
        if (key(line) != "ZONE")
            keywordError(key(line), "ZONE");
        FORM(mon_, 2, 7, s_.inputErrorCount);

        int surfaceCount = 0;
        int slot = 1;
        bool reachedMatrix = false;
        while (slot <= MaxZones) {
            line = next();
            if (key(line) == "BUIL") {
                ++s_.pageNumber;
                reachedMatrix = true;
                break;
            }
            expectLabel(line, "Zone No.");
            valueInItsField(line, "Zone No.");
            zoneLines_[static_cast<std::size_t>(slot)] = in_.lineNumber();
            ++s_.pageNumber;
            Zone& z = s_.zones[static_cast<std::size_t>(slot)];
            z = Zone();
            if (!zoneRecord(z, line, slot, surfaceCount)) {
                --s_.pageNumber;
                int kept = slot > 1 ? s_.zones[static_cast<std::size_t>(slot - 1)].lastSurface : 0;
                for (int i = kept + 1; i <= surfaceCount; ++i)
                    s_.surfaces[static_cast<std::size_t>(i)] = Surface();
                surfaceCount = kept;
                z = Zone();
                continue;
            }
            z.lastSurface = static_cast<std::int16_t>(surfaceCount);
            s_.zonesRead = slot;
            ++slot;
        }
        if (!reachedMatrix) {
            // The zone table is full: skip to the building matrix. The line
            // that ends the zone list still takes its page, as it does below
            // a shorter list, so no page number repeats.
            ++s_.pageNumber;
            bool more = false;
            while (true) {
                if (!nextOrEnd(line))
                    break;
                if (key(line) == "BUIL") {
                    reachedMatrix = true;
                    break;
                }
                more = true;
            }
            if (more)
                error("MORE THAN 98 ZONES; THE ENGINE TAKES AT MOST 98 AND THE OTHERS ARE NOT READ.");
        }
        if (reachedMatrix) {
            mon_.line(FixedLine().A("Completed zone input for ").I(s_.zonesRead, 3).A(" zones. "));
            buildingMatrix();
        }
        zonesInTheMatrix();
        in_.close();
        result_.totalErrors += s_.inputErrorCount;
        FORM(mon_, 2, 7, s_.inputErrorCount);
    }

    // One zone record and its surfaces; false when the zone is dropped for a
    // floor area of 0.
    bool zoneRecord(Zone& z, const std::string& zoneLine, int slot, int& surfaceCount)
    {
        z.numberText = padRight(textField(zoneLine, 11, LineWidth), 132);
        ParsedLine zoneKey = parsedLine(zoneLine, 11);
        // "1-3": the level and the zone on it, and nothing else, since the
        // key is the zone's name in every report.
        expectItems(zoneKey, 2, 2, 0, "ZONE NUMBER");
        // Level and zone on the level: whole numbers of an int16.
        for (std::size_t i = 1; i <= 2; ++i) {
            double v = std::fabs(zoneKey.val[i]);
            if (v > 32767.0) {
                error(where() + ", ZONE NUMBER: " + boundText(zoneKey.val[i]) + " IS OUTSIDE 0 TO 32767.");
                v = 0.0;
            } else if (v != std::trunc(v)) {
                error(where() + ", ZONE NUMBER: " + boundText(zoneKey.val[i]) + " IS NOT A WHOLE NUMBER.");
            }
            (i == 1 ? z.level : z.zoneOnLevel) = static_cast<std::int16_t>(v);
        }
        z.name = text("Zone Name", 20);
        zoneWhere_ = ", ZONE " + shownText(trimmed(z.numberText)) + " \"" + shownText(trimmed(z.name)) + "\"";
        mon_.line("          " + z.name);
        z.floorArea = real(InField::ZoneFloorArea);
        if (z.floorArea == 0.0f)
            warning(where(InField::ZoneFloorArea) + ": 0; THE ZONE IS LEFT OUT OF THE RUN WITH ALL ITS SURFACES.");
        z.internalMass = real(InField::IntMass);
        float people = real(InField::People);
        crowding(z.floorArea, people);
        z.profiles[1] = profileRef("Occ. Prof", 1);
        float hwPerPerson = real(InField::HwPerPerson);
        z.profiles[2] = profileRef("HW.  Prof", 2);
        ParsedLine oa = parsed(inBound(InField::OaRate).label);
        expectItems(oa, 1, 1, 1, "OUTSIDE AIR");
        const bool perArea = oa.ntext > 0 && oa.text[1].substr(0, 3) == "CS ";
        oa.val[1] = parsedValue(InField::OaRate, oa, 1, perArea ? &siOaPerArea() : nullptr);
        if (oa.ntext > 0 && oa.text[1].substr(0, 3) != "CP " && oa.text[1].substr(0, 3) != "CS " && oa.text[1].substr(0, 3) != "PA ")
            error(where() + ", OUTSIDE AIR: THE BASIS \"" + trimmed(oa.text[1]) + "\" IS NOT CP, CS OR PA.");
        z.lightingType = int16(InField::LightType);
        z.lightingCost = real(InField::LightCost);
        float lpd = real(InField::LightPower);
        z.profiles[3] = profileRef("Lite Prof", 3);
        float receptacle = real(InField::Receptacle);
        z.profiles[4] = profileRef("Recep.Prof", 4);
        z.profiles[5] = profileRef("Fan Prof", 5);
        z.profiles[6] = profileRef("Clg. Stat", 6);
        z.profiles[7] = profileRef("Htg. Stat", 7);
        setPointsCrossed(z);
        long hvac = whole(InField::HvacType);
        long heating = whole(InField::HeatingType);
        z.hvacType = static_cast<std::int16_t>(hvac);
        z.heatingType = static_cast<std::int16_t>(heating);
        z.natVent = yesNo(parsed("Nat. Vent"), "NATURAL VENTILATION");
        z.airflowPerArea = real(InField::Airflow);
        z.infiltration = real(InField::Infiltration);
        z.daylighting = yesNo(parsed("Daylight"), "DAYLIGHTING");
        z.daylitDepth = real(InField::DaylitDepth);
        z.targetIllum = real(InField::TargetFc);
        z.economizer = yesNo(parsed("Econ.Cycle"), "ECONOMIZER");
        z.staticPressure = real(InField::StaticPressure);
        z.coolingEff = real(InField::CoolingEff);
        z.heatingEff = real(InField::HeatingEff);
        z.firstCost = real(InField::FirstCost);
        z.maintenanceCost = real(InField::MaintCost);

        float rate = static_cast<float>(oa.val[1]);
        z.oaBasis = oa.ntext > 0 ? oa.text[1].substr(0, 3) : "   ";
        z.rawInputs = {0.0f, people, hwPerPerson, rate, lpd};
        z.loads[1] = people;
        z.loads[2] = people * hwPerPerson;
        if (z.oaBasis == "CP " || z.oaBasis == "   ") {
            z.loads[3] = rate * people;
            z.oaPerFlow = 1;
        } else if (z.oaBasis == "CS ") {
            z.loads[3] = rate * z.floorArea;
            z.oaPerFlow = 1;
        } else if (z.oaBasis == "PA ") {
            z.loads[3] = rate / 100.0f;
        }
        z.loads[4] = z.floorArea * lpd / 1000.0f;
        z.receptacleKw = z.floorArea * receptacle / 1000.0f;
        if (z.daylighting == 'Y')
            result_.daylighting = true;

        // The engine's system and fuel tables have no rows beyond these.
        std::string who = "ZONE " + z.numberText.substr(0, 6) + " " + z.name + ": ";
        if (z.floorArea != 0.0f && (hvac < 1 || hvac > MaxHvacSystems))
            error(who + "HVAC TYPE " + std::to_string(hvac) + " IS OUTSIDE 1 TO 20.");
        if (z.floorArea != 0.0f && (heating < 1 || heating > HeatingTypes))
            error(who + "HEATING TYPE " + std::to_string(heating) + " IS OUTSIDE 1 TO 5.");

        mon_.line(FixedLine().A("zone ").I(slot, 3).A(" read successfully.      "));

        bool overflowReported = false;
        while (true) {
            std::string line = next();
            if (key(line) == "9999")
                break;
            Surface w;
            expectLabel(line, inBound(InField::AssemblyRef).label);
            valueInItsField(line, inBound(InField::AssemblyRef).label);
            restBlank(line, 21, "VALUE");
            w.assemblyId = static_cast<std::int16_t>(std::trunc(required(InField::AssemblyRef, line, 11, 20)));
            const int idLine = in_.lineNumber();
            w.area = real(InField::Area);
            if (w.area != 0.0f && !knownAssembly(w.assemblyId))
                error("Tavo$.inp LINE " + std::to_string(idLine) + zoneWhere_ + ", WALL IDENTIFIER: " + std::to_string(w.assemblyId) +
                      " IS NOT AMONG THE WALL AND ROOF ASSEMBLIES.");
            w.orientation = real(InField::SurfOrientation);
            w.exposure = real(InField::Exposure);
            readShades(labelled(inBound(InField::ShadeValue).label), w);
            w.glassId = int16(InField::GlassRef);
            w.windowArea = real(InField::WindowArea);
            float slope = real(InField::Slope);
            w.swb = answer(parsed("S/W/B"), "SWB", "S/W/B");
            w.blindCode = int16(InField::BlindCode);
            w.diffuseTrans = real(InField::DiffuseTrans);
            if (w.diffuseTrans == 0.0f)
                w.diffuseTrans = 1.0f;
            w.sillHeight = real(InField::SillHeight);
            w.windowTop = real(InField::WindowTop);
            w.groundRefl = real(InField::GroundRefl);
            if (w.windowArea > 0.0f && w.windowTop < w.sillHeight)
                error("Tavo$.inp LINE " + std::to_string(in_.lineNumber() - 1) + zoneWhere_ + ", WINDOW TOP HEIGHT: " +
                      shown(InField::WindowTop, w.windowTop) + " IS BELOW THE SILL HEIGHT, " + shown(InField::SillHeight, w.sillHeight) + ".");

            if (surfaceCount >= MaxSurfaces) {
                if (!overflowReported && !(w.area == 0.0f && w.windowArea == 0.0f)) {
                    error("MORE THAN 400 SURFACES IN ALL ZONES; THE ENGINE TAKES AT MOST 400 AND THE OTHERS ARE NOT READ.");
                    overflowReported = true;
                }
                continue;
            }
            mon_.line(FixedLine().A("wall ").I(surfaceCount + 1, 3).A(" read successfully.      "));
            if (w.area == 0.0f && w.windowArea == 0.0f)
                continue;

            for (std::size_t i = 1; i <= 3; ++i) {
                if (w.shadeCode[i] == 'T') {
                    w.tShade = (w.windowTop - w.sillHeight) * w.shadeValue[i];
                    w.daylightCode = 'H';
                }
            }
            w.tShadeCopy = w.tShade;
            if (w.blindCode == 5) {
                w.daylightCode = 'L';
                w.shelfCoef = 0.9f;
                if (w.glassId >= 1 && w.glassId <= MaxWindowTypes)
                    w.shelfGlassTrans = s_.windows.daylightTrans[static_cast<std::size_t>(w.glassId)];
                else
                    error(who + "LIGHT-SHELF WINDOW ID " + std::to_string(w.glassId) + " IS OUTSIDE 1 TO 20.");
                w.tShade = 0.0f;
                if (w.diffuseTrans > 1.0f) {
                    w.shadeTransAbove1 = w.diffuseTrans;
                    w.diffuseTrans = 1.0f;
                }
            }
            if (slope == 0.0f && w.exposure < 6.0f)
                slope = 90.0f;
            w.sinSlope = std::sin(slope / 57.3f);
            w.cosSlope = std::cos(slope / 57.3f);
            s_.surfaces[static_cast<std::size_t>(++surfaceCount)] = w;
        }
        return z.floorArea != 0.0f;
    }

    bool knownProfile(int type, int number) const { return profileKnown(s_.profiles, type, number); }

    // A heating set point above the cooling one, in any hour, has the
    // system heat and cool against itself: legal, but rarely meant.
    void setPointsCrossed(const Zone& z)
    {
        const int cool = z.profiles[6], heat = z.profiles[7];
        if (!knownProfile(6, cool) || !knownProfile(7, heat))
            return;
        static const char* const dayNames[4] = {"", "M-F", "SAT", "SUN"};
        const auto& c = s_.profiles.values[6][static_cast<std::size_t>(cool)];
        const auto& h = s_.profiles.values[7][static_cast<std::size_t>(heat)];
        for (std::size_t d = 1; d <= 3; ++d)
            for (std::size_t hour = 1; hour <= 24; ++hour)
                if (h[hour][d] > c[hour][d]) {
                    warning(where() + ", HTG. STAT: HEATING PROFILE " + std::to_string(heat) + " SETS " + degrees(h[hour][d]) +
                            " AT HOUR " + std::to_string(hour) + " OF " + dayNames[d] + ", ABOVE THE " + degrees(c[hour][d]) +
                            " OF COOLING PROFILE " + std::to_string(cool) + "; CHECK IT.");
                    return;
                }
    }

    std::string degrees(float f) const { return si_ ? shown(InField::ProfileSetPoint, f) : freeNumber(f) + " F"; }

    bool knownAssembly(int id) const
    {
        for (int i = 1; i <= std::min(s_.walls.recordsRead, MaxAssemblies); ++i)
            if (s_.walls.id[static_cast<std::size_t>(i)] == id)
                return true;
        return false;
    }

    // More people than the floor can hold is a slip; a crowd denser than
    // any assembly hall is worth a look.
    void crowding(float floorArea, float people)
    {
        if (people <= 0.0f || floorArea <= 0.0f)
            return;
        const float perPerson = floorArea / people;
        const std::string area = si_ ? shown(InField::ZoneFloorArea, floorArea) : freeNumber(floorArea) + " SQ.FT.";
        const std::string what = where() + zoneWhere_ + ", PEOPLE: " + freeNumber(people) + " IN " + area + " IS ";
        if (perPerson < 1.0f)
            error(what + "MORE THAN ONE PERSON PER SQ.FT.");
        else if (perPerson < 5.0f)
            warning(what + "MORE THAN ONE PERSON PER 5 SQ.FT.; CHECK IT.");
    }

    // Every zone read takes its floors and room height from the building
    // matrix, by its key: a key the matrix lacks ("0-0", a level or zone
    // the sketch does not have) leaves the zone without a volume, and the
    // run's set-up would stop on it.
    void zonesInTheMatrix()
    {
        for (int z = 1; z <= s_.zonesRead; ++z) {
            const Zone& zone = s_.zones[static_cast<std::size_t>(z)];
            if (!zoneHasGeometry(zone))
            {
                const std::string key = trimmed(zone.numberText);
                error("Tavo$.inp LINE " + std::to_string(zoneLines_[static_cast<std::size_t>(z)]) + ", ZONE " + key + " \"" +
                      trimmed(zone.name) + "\", ZONE NUMBER: " + key + " HAS NO FLOORS, FLOOR AREA OR ROOM HEIGHT; CHECK THE BUILDING MATRIX.");
            }
        }
    }

    void buildingMatrix()
    {
        zoneWhere_.clear();
        std::string line;
        if (!nextOrEnd(line) || key(line) != "Grid")
            return;
        for (int level = 1; level <= s_.zonesRead; ++level) {
            std::string floorsLine, heightLine, skip;
            if (!nextOrEnd(skip) || !nextOrEnd(floorsLine))
                return;
            expectLabel(floorsLine, inBound(InField::Floors).label);
            const double floorsRead = number(InField::Floors, floorsLine, 14, 23);
            const int floors = static_cast<int>(std::trunc(floorsRead));
            // The sketch takes a part of a floor; the engine takes whole floors.
            if (floorsRead != floors)
                warning(where(InField::Floors) + ": " + boundText(floorsRead) + " IS NOT A WHOLE NUMBER; THE ENGINE TAKES " +
                        std::to_string(floors) + ".");
            if (!nextOrEnd(heightLine))
                return;
            expectLabel(heightLine, inBound(InField::RoomHeight).label);
            float height = static_cast<float>(number(InField::RoomHeight, heightLine, 14, 23));
            if (!nextOrEnd(skip) || !nextOrEnd(skip))
                return;
            for (int k = 1; k <= 25; ++k) {
                if (!nextOrEnd(line))
                    return;
                if (key(line) != "Zone")
                    break;
                for (int z = 1; z <= s_.zonesRead; ++z) {
                    Zone& zone = s_.zones[static_cast<std::size_t>(z)];
                    if (zone.level == level && zone.zoneOnLevel == k) {
                        zone.floors = floors;
                        zone.roomHeight = height;
                        break;
                    }
                }
            }
            bool found = false;
            for (int n = 0; n < 200; ++n) {
                if (!nextOrEnd(line))
                    return;
                if (key(line) == "Grid") {
                    found = true;
                    break;
                }
            }
            if (!found)
                return;
        }
    }

    EngineStorage& s_;
    OutFile& mon_;
    InFile in_;
    InputResult result_;
    int section_ = 1;
    bool locationWritten_ = false;
    bool si_ = false;  // the project's own units are SI
    Slots<int, MaxZones> zoneLines_{};  // the "Zone No." line of each zone read
    std::vector<std::string> held_;
};

} // namespace

InputResult readBuildingInput(EngineStorage& s) { return Reader(s).run(); }

bool inputInSI(const std::filesystem::path& workDir)
{
    InFile in;
    std::string line;
    if (!in.open("Tavo$.inp", workDir) || !in.readLine(line) || !labelMatches(line, inBound(InField::Seed).label))
        return false;
    return unitsOf(FREAD(textField(line, 11, LineWidth))) == "SI";
}

} // namespace tavo
