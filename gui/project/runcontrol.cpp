#include "gui/project/runcontrol.h"

#include "gui/base/apppaths.h"
#include "gui/project/channels.h"
#include "gui/project/textconv.h"

namespace korvelt {

namespace {

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Floor division, so that years before 1977 still count correctly.
int FloorDiv(int a, int b)
{
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

// A comfort limit with the blank after it. The engine reads the lower limit
// from columns 12-21 and the upper one from 22-31, the item's column 13 or
// 23 on: nine columns for the number, never in exponent form, and only a
// text that gives the limit back.
std::string ComfortItem(float limit, const char* which)
{
    const std::string text = FieldNumberText(limit, 9, 7);
    if (text.empty() || TextValue(text) != TextValue(NumberText(limit))) {
        throw FieldWidthError(std::string("The ") + which + " comfort limit" + NumberText(limit) +
                              " has too many digits for the run-control file. "
                              "Please enter it with fewer decimals.");
    }
    return text + ' ';
}

}  // namespace

int Jan1WeekdayOf(int year)
{
    // Gregorian: the century years count as the leap rule has them.
    const int p = year - 1;
    const int d = 1 + 5 * (p - 4 * FloorDiv(p, 4)) + 4 * (p - 100 * FloorDiv(p, 100)) + 6 * (p - 400 * FloorDiv(p, 400));
    return d % 7 + 1;
}

int DayNumberOf(int day, int month, int year)
{
    static constexpr int kBefore[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    if (month < 1 || month > 12) {
        return day;
    }
    int n = kBefore[month] + day;
    if (month > 2 && IsLeapYear(year)) {
        ++n;
    }
    return n;
}

std::string RunControlText(const RunControlOptions& o)
{
    const std::string lower = ComfortItem(o.comfortLower, "lower");
    const std::string upper = ComfortItem(o.comfortUpper, "upper");

    std::string t;
    auto endLine = [&t] { t += "\r\n"; };

    t += "Run type  : " + NumberText(o.runType);
    endLine();

    t += "Wthr type : ";
    if (o.weatherFileFormat == 0) {
        t += " 0";
    } else {
        t += NumberText(o.weatherFileFormat);
        AppendAtColumn(t, 29, NumberItem(1));
    }
    endLine();

    t += "1st day   : " + NumberItem(Jan1WeekdayOf(o.evaluationYear));
    endLine();
    t += "Run begin : " + NumberText(o.beginDay);
    endLine();
    t += "Run end   : " + NumberText(o.endDay);
    endLine();
    t += "Hourly out: " + NumberItem(o.hourlyOutput);
    endLine();
    t += "Code Num  : " + NumberItem(o.energyCode);
    endLine();

    t += "Skip month: ";
    for (int m = 1; m <= 12; ++m) {
        if (o.skippedMonths[static_cast<std::size_t>(m)]) {
            t += NumberItem(m) + " ";
        }
    }
    endLine();

    t += "Comfort   : ";
    AppendAtColumn(t, 13, lower);
    AppendAtColumn(t, 23, upper);
    endLine();
    return t;
}

void WriteRunControlFile(const RunControlOptions& options)
{
    WriteFileBytes(AppPath("\\temp\\tavo$.tmp"), RunControlText(options));
}

}  // namespace korvelt
