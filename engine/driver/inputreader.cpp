#include "engine/driver/inputreader.h"

#include "engine/driver/fixedcol.h"
#include "engine/driver/lineparse.h"
#include "engine/driver/rand1.h"
#include "engine/loads/decfac.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace tavo {

namespace {

// Thrown when the project file ends where a line is still expected.
struct EarlyEnd {};

std::string freeNumber(float v)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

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
        }
        in_.close();
        return result_;
    }

private:
    // ---- lines -------------------------------------------------------

    std::string next()
    {
        std::string line;
        if (!in_.readLine(line))
            throw EarlyEnd{};
        if (line.size() > static_cast<std::size_t>(LineWidth))
            line.resize(static_cast<std::size_t>(LineWidth));
        return line;
    }

    bool nextOrEnd(std::string& line)
    {
        if (!in_.readLine(line))
            return false;
        if (line.size() > static_cast<std::size_t>(LineWidth))
            line.resize(static_cast<std::size_t>(LineWidth));
        return true;
    }

    static std::string key(const std::string& line) { return textField(line, 1, 4); }

    // A value from columns 11-20; a field that is not a number is an input
    // error and reads 0.
    double numberOf(const std::string& line, int first = 11, int last = 20)
    {
        auto v = readRealField(line, first, last);
        if (!v) {
            std::string field = textField(line, first, last);
            while (!field.empty() && field.back() == ' ')
                field.pop_back();
            field.erase(0, field.find_first_not_of(' '));
            error("LINE " + std::to_string(in_.lineNumber()) + " OF Tavo$.inp: \"" + field + "\" IS NOT A NUMBER.");
            return 0.0;
        }
        return *v;
    }
    float real() { return static_cast<float>(numberOf(next())); }
    // Whole-number fields take the whole part of what is written.
    long whole() { return static_cast<long>(std::trunc(numberOf(next()))); }
    std::int16_t int16() { return clamp16(whole()); }
    static std::int16_t clamp16(long v)
    {
        if (v > 32767)
            return 32767;
        if (v < -32768)
            return -32768;
        return static_cast<std::int16_t>(v);
    }
    std::string text(std::size_t width) { return textField(next(), 11, 10 + static_cast<int>(width)); }
    ParsedLine parsed() { return FREAD(textField(next(), 11, LineWidth)); }
    static char firstLetter(const ParsedLine& p) { return p.ntext > 0 ? UPCASE(p.text[1][0]) : ' '; }

    // ---- messages ----------------------------------------------------

    void error(const std::string& what)
    {
        mon_.line("   ** ERROR ** " + what);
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
        ParsedLine p = FREAD(textField(next(), 11, LineWidth));
        s_.reportUnits = p.ntext > 0 ? p.text[1].substr(0, 2) : "  ";
        double seed = p.val[1];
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

    void weather()
    {
        ProjectText& t = s_.text;
        t.buildingType = text(20);
        t.projectName = text(54);
        t.description = text(54);
        t.location = text(50);
        t.designPhase = text(54);
        t.scheme = text(8);

        BuildingData& b = s_.building;
        b.constructionYear = real();
        yearRules();
        (void)real(); // orientation: read, not used
        b.floorArea = real();
        b.constructionCost = real();
        b.occupiedDays = real();
        b.annualHolidays = real();
        // More holidays than days would weigh every day below nothing.
        if (b.annualHolidays < 0.0f || b.annualHolidays > 365.0f) {
            error(FixedLine().A("ANNUAL HOLIDAYS OF").F(b.annualHolidays, 8, 0).A(" ARE NOT WITHIN 0 TO 365 DAYS.").str());
            b.annualHolidays = std::clamp(b.annualHolidays, 0.0f, 365.0f);
        }
        s_.dayWeight = 1.0f - b.annualHolidays / 365.0f;
        s_.options.energyCode = int16();

        // The climate-zone line and the degree-day line head the weather summary.
        s_.files.ewethSum.line(padRight(next(), 80));
        s_.files.ewethSum.line(padRight(next(), 80));

        std::string station = next();
        SiteData& site = s_.site;
        t.location = textField(station, 1, 50);
        site.stationId = padRight(textField(station, 51, 56), 8);
        ParsedLine sp = FREAD(textField(station, 57, 96));
        site.latitude = static_cast<float>(sp.val[1]);
        site.longitude = static_cast<float>(sp.val[2]);
        site.stdMeridian = static_cast<float>(sp.val[3]);
        site.elevation = static_cast<float>(sp.val[4]);
        if (s_.options.weatherFileType == 1)
            stationFile();

        mon_.line(FixedLine().T(2).A(t.location).A(site.stationId)
                      .A("  " + freeNumber(site.latitude)).A("  " + freeNumber(site.longitude))
                      .A("  " + freeNumber(site.stdMeridian)).A("  " + freeNumber(site.elevation)));

        (void)next(); // month heading
        MonthlyWeatherStats& w = s_.stats;
        Slots<float, 12>* rows[8] = {&w.meanDb, &w.dbStd, &w.maxDb, &w.maxDbStd, &w.meanDp, &w.dpStd, &w.solar, &w.wind};
        for (std::size_t r = 0; r < 8; ++r) {
            std::string line = next();
            w.rowLabels[r + 1] = padRight(textField(line, 1, 10), 16);
            for (int m = 1; m <= 12; ++m)
                (*rows[r])[static_cast<std::size_t>(m)] =
                    static_cast<float>(numberOf(line, 11 + 6 * (m - 1), 16 + 6 * (m - 1)));
        }
        ParsedLine dt = parsed();
        for (std::size_t i = 1; i <= 3; ++i)
            site.designTemps[i] = static_cast<float>(dt.val[i]);

        result_.totalErrors += s_.inputErrorCount;
        FORM(mon_, 2, 1, s_.inputErrorCount);
        mon_.line(FixedLine().T(10).A("WEATHER DATA READ FOR ").A(t.location.substr(0, 42)));
        s_.inputErrorCount = 0;
        section_ = 2;
        FORM(mon_, 1, 2, 0);
    }

    // Project year, leap year and the weekday of 1 January from the construction year.
    void yearRules()
    {
        EngineRunOptions& o = s_.options;
        int y = static_cast<int>(std::trunc(s_.building.constructionYear));
        s_.projectYear = y;
        if (y % 4 == 0 && o.lastDay >= 365)
            o.lastDay = 366;
        // Kept within 1..7 also for years before 1978 (a blank year reads 0).
        o.jan1Weekday = (((y - 1977) / 4 + y - 1978) % 7 + 7) % 7 + 1;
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
        // Items separated by blanks or commas; texts may be quoted.
        std::vector<std::string> items;
        std::size_t i = 0;
        while (i < l1.size() && items.size() < 6) {
            char c = l1[i];
            if (c == ' ' || c == ',' || c == '\t') {
                ++i;
                continue;
            }
            std::string item;
            if (c == '"' || c == '\'') {
                char q = c;
                ++i;
                while (i < l1.size() && l1[i] != q)
                    item += l1[i++];
                ++i;
            } else {
                while (i < l1.size() && l1[i] != ' ' && l1[i] != ',' && l1[i] != '\t')
                    item += l1[i++];
            }
            items.push_back(item);
        }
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
        s_.text.location = padRight(items[0], 50);
        s_.site.stationId = padRight(items[1], 8);
        s_.site.latitude = static_cast<float>(*v[0]);
        s_.site.longitude = static_cast<float>(*v[1]);
        s_.site.stdMeridian = static_cast<float>(*v[2] * 15.0);
        s_.site.elevation = static_cast<float>(*v[3]);
    }

    void economics()
    {
        ++s_.pageNumber;
        (void)next(); // "ECONOMICS"
        EconomicParams& e = s_.economics;
        for (float* f : {&e.economicLife, &e.mechanicalLife, &e.solarLife, &e.discountRate, &e.costEscalation,
                         &e.elecCost, &e.elecEscalation, &e.gasCost, &e.gasEscalation, &e.waterCost, &e.waterEscalation})
            *f = real();
        // The project file gives the rates in percent; the costs use fractions.
        for (float* f : {&e.discountRate, &e.costEscalation, &e.elecEscalation, &e.gasEscalation, &e.waterEscalation})
            *f /= 100.0f;
        bool demand = firstLetter(parsed()) == 'Y';
        if (!demand) {
            endSection(2, 4);
            return;
        }
        endSection(2, 3);
        ParsedLine p = parsed();
        int steps = p.nnum / 2;
        s_.demand.steps = steps;
        for (int i = 1; i <= steps; ++i) {
            s_.demand.kwLimit[static_cast<std::size_t>(i)] = static_cast<float>(p.val[static_cast<std::size_t>(2 * i - 1)]);
            s_.demand.costPerKw[static_cast<std::size_t>(i)] = static_cast<float>(p.val[static_cast<std::size_t>(2 * i)]);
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
    void assemblyTable(Table& t, int capacity, const char* keyword, Rest rest)
    {
        for (std::size_t i = 1; i <= static_cast<std::size_t>(capacity); ++i) {
            const std::string line = next();
            if (key(line) == "9999")
                return;
            t.id[i] = clamp16(static_cast<long>(std::trunc(numberOf(line))));
            t.description[i] = text(34);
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
        assemblyTable(w, MaxAssemblies, "WALL", [&](std::size_t i) {
            w.uFactor[i] = real();
            w.solarAbs[i] = real();
            w.timeLag[i] = static_cast<float>(static_cast<int>(real() + 0.5f));
            w.decrementFactor[i] = real();
            w.insulationCost[i] = real();
            if (w.decrementFactor[i] == 0.0f)
                DECFAC(w.uFactor[i], w.decrementFactor[i], w.timeLag[i]);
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
        assemblyTable(w, MaxWindowTypes, "WIND", [&](std::size_t i) {
            w.uFactor[i] = real();
            w.shgc[i] = real();
            w.emissivity[i] = real();
            if (w.emissivity[i] > 0.84f)
                w.emissivity[i] = 0.84f;
            w.daylightTrans[i] = real();
            if (w.daylightTrans[i] == 0.0f)
                w.daylightTrans[i] = w.shgc[i];
            w.cost[i] = real();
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
            s_.text.profileTypeTitles[t] = textField(next(), 1, 42);
            mon_.line(s_.text.profileTypeTitles[t]);
            bool ended = false;
            for (std::size_t k = 1; k <= static_cast<std::size_t>(ProfilesPerType); ++k) {
                line = next();
                long number = static_cast<long>(std::trunc(numberOf(line, 1, 3)));
                u.numbers[t][k] = clamp16(number);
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
                for (std::size_t d = 1; d <= 3; ++d) {
                    ParsedLine p = FREAD(days[d]);
                    for (std::size_t h = 1; h <= 24; ++h) {
                        float v = static_cast<float>(p.val[h]);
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
        in_.close();
        result_.totalErrors += s_.inputErrorCount;
        FORM(mon_, 2, 7, s_.inputErrorCount);
    }

    // One zone record and its surfaces; false when the zone is dropped for a
    // floor area of 0.
    bool zoneRecord(Zone& z, const std::string& zoneLine, int slot, int& surfaceCount)
    {
        z.numberText = padRight(textField(zoneLine, 11, LineWidth), 132);
        ParsedLine zoneKey = FREAD(z.numberText);
        z.level = clamp16(static_cast<long>(std::fabs(zoneKey.val[1])));
        z.zoneOnLevel = clamp16(static_cast<long>(std::fabs(zoneKey.val[2])));
        z.name = text(20);
        mon_.line("          " + z.name);
        z.floorArea = real();
        z.internalMass = real();
        float people = real();
        z.profiles[1] = int16();
        float hwPerPerson = real();
        z.profiles[2] = int16();
        ParsedLine oa = parsed();
        z.lightingType = int16();
        z.lightingCost = real();
        float lpd = real();
        z.profiles[3] = int16();
        float receptacle = real();
        z.profiles[4] = int16();
        z.profiles[5] = int16();
        z.profiles[6] = int16();
        z.profiles[7] = int16();
        long hvac = whole();
        long heating = whole();
        z.hvacType = clamp16(hvac);
        z.heatingType = clamp16(heating);
        z.natVent = firstLetter(parsed());
        z.airflowPerArea = real();
        z.infiltration = real();
        z.daylighting = firstLetter(parsed());
        z.daylitDepth = real();
        z.targetIllum = real();
        z.economizer = firstLetter(parsed());
        z.staticPressure = real();
        z.coolingEff = real();
        z.heatingEff = real();
        z.firstCost = real();
        z.maintenanceCost = real();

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
            w.assemblyId = clamp16(static_cast<long>(std::trunc(numberOf(line))));
            w.area = real();
            w.orientation = real();
            w.exposure = real();
            ParsedLine shade = parsed();
            for (std::size_t i = 1; i <= 3; ++i) {
                w.shadeValue[i] = static_cast<float>(shade.val[i]);
                // A number without its letter is a plain shading fraction.
                const bool lettered = static_cast<int>(i) <= shade.ntext;
                w.shadeCode[i] = lettered ? UPCASE(shade.text[i][0]) : (w.shadeValue[i] != 0.0f ? 'F' : ' ');
            }
            w.glassId = int16();
            w.windowArea = real();
            float slope = real();
            w.swb = firstLetter(parsed());
            w.blindCode = int16();
            w.diffuseTrans = real();
            if (w.diffuseTrans == 0.0f)
                w.diffuseTrans = 1.0f;
            w.sillHeight = real();
            w.windowTop = real();
            w.groundRefl = real();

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

    void buildingMatrix()
    {
        std::string line;
        if (!nextOrEnd(line) || key(line) != "Grid")
            return;
        for (int level = 1; level <= s_.zonesRead; ++level) {
            std::string floorsLine, heightLine, skip;
            if (!nextOrEnd(skip) || !nextOrEnd(floorsLine) || !nextOrEnd(heightLine) || !nextOrEnd(skip) ||
                !nextOrEnd(skip))
                return;
            int floors = static_cast<int>(std::trunc(realField(floorsLine, 14, 23)));
            float height = static_cast<float>(realField(heightLine, 14, 23));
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
};

} // namespace

InputResult readBuildingInput(EngineStorage& s) { return Reader(s).run(); }

} // namespace tavo
