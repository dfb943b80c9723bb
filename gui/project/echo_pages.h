#pragma once
// Shared pieces of the input report's pages. Everything is written to
// channel 1, the report.
#include "gui/project/globals.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvelt::echo {

// A fault that stops the report; its text is shown to the user.
class EchoStop : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A profile number outside the profile tables, met in a zone's profile
// block; shown with the zone error boxes.
class ProfileFault : public std::runtime_error {
public:
    ProfileFault(int profileType, int zone)
        : std::runtime_error("profile out of range"), profileType(profileType), zone(zone)
    {
    }
    int profileType;
    int zone;
};

struct EchoContext {
    ProjectGlobals& g;
    int page = 0;          // numbered pages so far
    std::string timeOfDay;
    bool si() const { return g.UnitsFlag == 2; }
    const char* ipSi(const char* ip, const char* siText) const { return si() ? siText : ip; }
};

// Line pieces.
void Col(int column, std::string_view item);  // item at column n of the current line
void Put(std::string_view item);              // item right behind the line so far
void End();                                   // ends the current line
void Blank(int count = 1);                    // empty lines
void FormFeed();                              // a line holding only character 12
std::string Masked(std::string_view text, int width);  // right-aligned in width
std::string Repeat(char c, int count);

// Rounded numbers as printed: the standard form of the rounded value.
std::string RoundedText(double value, int decimals);
std::string RoundedText(std::string_view text, int decimals);
// Number item of a value rounded to d decimals (held as single precision).
std::string RoundedItem(double value, int decimals);
// A quotient, 0 when the divisor is not above 0.
double SafeRatio(double numerator, double divisor);

// Shared page parts.
void PageHeader(EchoContext& c);
void ProjectHeader(EchoContext& c);
void DoubleRule();
void Rule(int kind);

// Pages of the report's head.
void Banner(EchoContext& c);
void RunSummary(EchoContext& c);
void ProjectInfo(EchoContext& c);
void Economics(EchoContext& c);
void HvacCatalog(EchoContext& c);
void Catalogs(EchoContext& c);
void LightShelf(EchoContext& c);

// Section I (building and compliance) and section II (zone pages).
void BuildingAndZones(EchoContext& c);

// Envelope and outdoor-air sums of one zone, rounded to 1 decimal for the
// report; the roof and skylight once, the rest times the floor multiplier
// for the outdoor air only.
struct EnvelopeSums {
    double roofUA = 0, roofArea = 0, skylightArea = 0;
    double wallUA = 0, wallArea = 0, glazingArea = 0;
};
struct ZoneSums {
    EnvelopeSums envelope;
    double outdoorAir = 0;
};
inline constexpr int kEchoZones = 98;

// The "Total Envelope:" block. With allLines the roof, wall and envelope
// lines are printed also when their area is 0 (their ratios then print 0).
void EnvelopeBlock(EchoContext& c, const EnvelopeSums& s, bool allLines);

// Section II: one page per zone with a floor area.
void ZonePages(EchoContext& c, const std::array<ZoneSums, kEchoZones + 1>& sums);

// Level number of a zone key: the number before the first "-".
int ZoneLevel(std::string_view key);

}  // namespace korvelt::echo
