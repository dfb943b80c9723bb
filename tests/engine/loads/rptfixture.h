// Helpers for the report tests: a building with known project texts, a year
// of synthetic weather driven through the load calculation's entry points
// (which write every report and hourly file), and the lines of an output file.
#pragma once

#include "loadfixture.h"

#include "engine/loads/hourly_out.h"
#include "engine/loads/reports.h"

#include <cmath>
#include <string>
#include <vector>

namespace tavo::test {

// Text padded with blanks to n columns (a fixed-width text as the engine holds it).
inline std::string pad(const std::string& s, std::size_t n) { return s + std::string(n > s.size() ? n - s.size() : 0, ' '); }
inline std::string blanks(std::size_t n) { return std::string(n, ' '); }

inline void projectTexts(EngineStorage& s)
{
    s.text.projectName = pad("TEST PROJECT", 54);
    s.text.location = pad("DENVER CO", 50);
    s.text.description = pad("OFFICE", 54);
    s.text.designPhase = pad("SCHEMATIC DESIGN PHASE TWO", 54);
    s.text.buildingType = pad("Office", 20);
    s.text.scheme = pad("A1", 8);
    s.projectYear = 2020;
    s.runDate = {2024, 3, 5};
    s.building.constructionYear = 2024;
    s.building.referenceYear = 2024;
}

// The six lines of the project block for the texts above.
inline std::vector<std::string> expectedProjectBlock(int hour, int minute)
{
    auto two = [](int v) { return v < 10 ? " " + std::to_string(v) : std::to_string(v); };
    return {
        "*** PROJECT:" + blanks(5) + pad("TEST PROJECT", 54) + blanks(3) + "LOCATION: " + blanks(4) + pad("DENVER CO", 50),
        blanks(4) + "DESCRIPTION:" + blanks(1) + pad("OFFICE", 54) + blanks(3) + "Design Phase: " + "SCHEMATIC DESIGN PHA",
        blanks(4) + "TYPE: " + blanks(7) + pad("Office", 20) + blanks(37) + "SCHEME:" + blanks(7) + pad("A1", 8),
        blanks(4) + "WEATHER YR.:" + blanks(1) + "2020" + blanks(53) + "Date of Run:" + blanks(2) + " 5 MAR 2024, " + two(hour)
            + ":" + two(minute),
        blanks(3) + std::string(126, '='),
        "",
    };
}

struct ReportedRun {
    Building b;
    std::unique_ptr<LoadCalc> calc;
    ReportState rs;

    explicit ReportedRun(const std::string& name) : b(name)
    {
        projectTexts(*b.s);
        auto& f = b.s->files;
        f.flt.open("Tavo$.flt", b.dir);
        f.hry.open("Tavo$.hry", b.dir);
        f.etempHry.open("Etemp$.hry", b.dir);
    }

    void setup()
    {
        calc = std::make_unique<LoadCalc>(*b.s);
        calc->setup();
    }

    // A year of weather with a seasonal and a daily swing and a daytime sun.
    void runYear()
    {
        static constexpr int days[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const float pi = 3.14159265f;
        setup();
        EngineStorage& s = *b.s;
        int doy = 0;
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= days[m]; ++d) {
                ++doy;
                const int dayType = doy % 7 == 1 ? 3 : doy % 7 == 0 ? 2 : 1;
                for (int h = 1; h <= 24; ++h) {
                    const float mean = 50.0f + 25.0f * std::sin(2 * pi * static_cast<float>(doy - 110) / 365.0f);
                    const float db = mean + 10.0f * std::sin(2 * pi * static_cast<float>(h - 9) / 24.0f);
                    const float alt = h > 6 && h < 18 ? 55.0f * std::sin(pi * static_cast<float>(h - 6) / 12.0f) : 0.0f;
                    const float az = 90.0f + 180.0f * static_cast<float>(h - 6) / 12.0f;
                    setWeather(s, h, db, db - 12.0f, 6.0f, alt, az, alt > 0 ? 250.0f : 0.0f, alt > 0 ? 30.0f : 0.0f, doy);
                    s.weather.dayOfMonth = d;
                    s.weather.dailyMeanDb = mean;
                    calc->hour(m, s.dayWeight, dayType);
                }
                calc->endDay(m, s.dayWeight);
            }
            calc->endMonth(m, s.dayWeight);
        }
        calc->endRun();
        rs = calc->reports();
    }

    std::vector<std::string> lines(const char* file)
    {
        b.s->files.closeAll();
        return fileLines(b.dir / file);
    }
};

} // namespace tavo::test
