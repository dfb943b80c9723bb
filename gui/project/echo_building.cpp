// Section I: the building data block and the building's code-compliance
// figures (envelope UA, lighting power density, ventilation).
#include "gui/base/apppaths.h"
#include "gui/project/channels.h"
#include "gui/project/echo_pages.h"
#include "gui/project/projaccess.h"
#include "gui/project/textconv.h"

#include <algorithm>

namespace korvelt::echo {

namespace {

// Channel used to read the sketch file; WriteInputEcho closes or discards it when the report
// fails.
constexpr int kTable = 2;

// Floors and room height of each level from the sketch file.
void ReadLevels(ProjectGlobals& g)
{
    OpenChannel(kTable, AppPath("\\sketch\\bld_mtx.all"), ChannelMode::Input);
    g.BuildingFloorCount = 0;
    int k = 0;
    std::string line;
    // Each pass scans forward to the next line that starts with "No. of Flrs" and reads the floor
    // count after column 13. It then takes the room height from the line that follows. Level
    // numbers start at 1. The loop ends after LevelCount levels or when no such line is left.
    // Being a do-while, it searches at least once even when LevelCount is 0.
    do {
        bool found = false;
        while (ReadLine(kTable, line)) {
            if (line.starts_with("No. of Flrs")) {
                found = true;
                break;
            }
        }
        if (!found) {
            break;
        }
        ++k;
        // Checked before LevelFloors[k] is written, so the index stays within the level tables.
        if (k > kMaxLevels) {
            throw EchoStop("The sketch file holds more than 98 levels.");
        }
        // A line of exactly 13 bytes gives an empty value rather than throwing from substr.
        if (line.size() < 13) {
            throw EchoStop("A level of the sketch file gives no number of floors.");
        }
        g.LevelFloors[static_cast<std::size_t>(k)] = static_cast<float>(TextValue(line.substr(13)));
        g.BuildingFloorCount += g.LevelFloors[static_cast<std::size_t>(k)];
        // The room-height line must exist; the end of the file here throws FileError 62.
        line = ReadLineOrThrow(kTable);
        g.LevelRoomHeights[static_cast<std::size_t>(k)] =
            static_cast<float>(TextValue(line.size() > 13 ? line.substr(13) : std::string()));
    } while (k < g.LevelCount);
    // Skipped when anything above throws; the caller's failure path then closes channel 2.
    CloseChannel(kTable);
}

// An id outside the catalog stops the report with a message naming the zone and the kind of entry,
// instead of reading past the table.
double LibraryU(const LibraryTexts& table, int id, const std::string& zoneKey, const char* kind)
{
    if (!IndexFits(table, id)) {
        throw EchoStop("Zone " + zoneKey + " names " + kind + " " + std::to_string(id) +
                       ", which is not in the catalog.");
    }
    return TextValue(table[static_cast<std::size_t>(id)]);
}

EnvelopeSums ZoneEnvelope(ProjectGlobals& g, int z)
{
    EnvelopeSums s;
    const std::string& key = At(g.ZoneFileIds, z);
    // The surface count is capped at kMaxSurfaces.
    const int rows = std::min(At(g.ZoneSurfaceCount, z), kMaxSurfaces);
    for (int w = 1; w <= rows; ++w) {
        const int exposure = At(g.SurfaceExposures, z, w);
        // Exposure 6 counts as roof and every lower value counts as wall.
        if (exposure > 6) {
            continue;  // slab edge and below grade
        }
        const double area = At(g.SurfaceAreas, z, w);
        const double glass = At(g.SurfaceGlassAreas, z, w);
        const double u = LibraryU(g.WallUFactors, At(g.SurfaceIds, z, w), key, "construction");
        const int window = At(g.SurfaceGlazingIds, z, w);
        // The opaque part is the area less the glass. For example, area 100, glass 20, U 0.1 and
        // window U 0.5 give 80×0.1 + 20×0.5 = 18. With window id 0, the glass adds nothing.
        double ua = (area - glass) * u;
        if (window > 0) {
            ua += glass * LibraryU(g.WindowUFactors, window, key, "window");
        }
        if (exposure == 6) {
            s.roofArea += area;
            s.roofUA += ua;
            s.skylightArea += glass;
        } else {
            s.wallArea += area;
            s.wallUA += ua;
            s.glazingArea += glass;
        }
    }
    return s;
}

// Design outdoor air of a zone from its "basis code and rate" text. An
// unknown code or a missing rate gives no outdoor air.
double ZoneOutdoorAir(const std::string& text, double people, double floorArea)
{
    // The text is a two-letter code followed by a rate. For example, "CP15" with 10 people gives
    // 150, "CS0.15" on 1000 of floor area gives 150, and "PA5" on 2000 gives 20×5 = 100.
    if (text.size() <= 2) {
        return 0;
    }
    const std::string code = text.substr(0, 2);
    const double rate = TextValue(text.substr(2));
    if (code == "CP") {
        return people * rate;
    }
    if (code == "CS") {
        return floorArea * rate;
    }
    if (code == "PA") {
        return floorArea / 100 * rate;
    }
    return 0;
}

}  // namespace

int ZoneLevel(std::string_view key)
{
    // The level is the number before the first dash. "3-12" gives 3. With no dash, npos makes
    // substr take the whole key.
    const std::size_t dash = key.find('-');
    return RoundToInt(TextValue(key.substr(0, dash)));
}

void EnvelopeBlock(EchoContext& c, const EnvelopeSums& s, bool allLines)
{
    // Values are rounded to one decimal, and ratios go through SafeRatio so a zero area does not
    // divide.
    auto item = [](double v) { return NumberItem(CheckedRound(v, 1)); };
    auto ratio = [](double a, double b, int decimals) { return RoundedItem(SafeRatio(a, b), decimals); };
    Col(7, "Total Envelope:");
    End();
    Col(10, c.ipSi("UA(Btu/hr/deg.F)", "UA(Watts/deg.K)"));
    Col(30, c.ipSi("Area(sq.ft.)", "Area(sq.m.)"));
    Col(50, c.ipSi("U-ave(Btu/hr/sq.ft./deg.F)", "U-ave(Watts/sq.m./deg.K)"));
    End();
    Col(10, "----------------");
    Col(30, "------------");
    Col(50, "--------------------------");
    End();
    auto part = [&](const char* ua, const char* a, const char* u, double uaValue, double area, double glass) {
        // Unless allLines is set, a part with no area is left out; the negated test also drops a
        // NaN area.
        if (!allLines && !(area > 0)) {
            return;
        }
        Col(10, ua + item(uaValue));
        Col(30, a + item(area));
        Col(50, u + ratio(uaValue, area, 3));
        End();
        Col(30, "Glass A=" + item(glass));
        Col(50, "% Glass=" + ratio(100 * glass, area, 1));
        End();
    };
    part("Roof UA=", "Roof A=", "Ur=", s.roofUA, s.roofArea, s.skylightArea);
    part("Wall UA=", "Wall A=", "Uw=", s.wallUA, s.wallArea, s.glazingArea);
    const double envUA = s.roofUA + s.wallUA;
    const double envArea = s.wallArea + s.roofArea;
    if (allLines || envArea > 0) {
        Col(10, "Env  UA=" + item(envUA));
        Col(30, "Env  A=" + item(envArea));
        Col(50, "Uo=" + ratio(envUA, envArea, 3));
        End();
    }
    Blank();
}

void BuildingAndZones(EchoContext& c)
{
    ProjectGlobals& g = c.g;
    const auto& r = g.ProjectRecord;
    // Must run before the zone loop below, which looks up LevelFloors; it also resets
    // BuildingFloorCount.
    ReadLevels(g);

    PageHeader(c);
    Put("I.  P R O J E C T   A N D   B U I L D I N G   D A T A");
    End();
    Put("    -------------------------------------------------");
    End();
    ProjectHeader(c);
    Blank();
    Col(5, "BUILDING DATA .....");
    End();
    Blank();
    Col(9, "FLOOR AREA");
    Col(22, "CONST. COST");
    Col(36, "OCC. DAYS");
    Col(48, "ANNUAL");
    Col(62, "EXTERIOR LIGHTING KW and HRS PER DAY..");
    Col(108, "NO. OF");
    End();
    Col(10, c.ipSi("(SQ.FT.)", "(SQ.M.)"));
    Col(23, c.ipSi("($/SQ.FT.)", "($/SQ.M.)"));
    Col(36, "PER WEEK");
    Col(48, "HOLIDAYS");
    Col(62, "KW1--Hrs/Day    KW2--Hrs/Day    KW3--Hrs/Day");
    Col(108, "FLOORS");
    End();
    Rule(2);
    Blank();
    Col(9, Masked(RoundedText(r[8], 1), 11));
    Col(22, Masked(RoundedText(r[9], 2), 12));
    Col(36, Masked(RoundedText(r[10], 1), 10));
    Col(48, Masked(RoundedText(r[11], 1), 8));
    Col(59, "    0.0    0.0      0.0    0.0      0.0   0.0");
    Col(110, NumberItem(g.BuildingFloorCount));
    End();
    Rule(2);
    Blank();
    Col(5, "CODE COMPLIANCE CHECKING INFORMATION:");
    End();
    Blank();

    // Checked before the sums array, sized kEchoZones + 1, is indexed by zone number.
    if (g.ZoneCount > kEchoZones) {
        throw EchoStop("The project has " + std::to_string(g.ZoneCount) +
                       " zones; the simulation takes at most 98.");
    }
    for (int z = 1; z <= g.ZoneCount; ++z) {
        const int level = ZoneLevel(At(g.ZoneFileIds, z));
        if (level < 0 || level > kMaxLevels) {
            throw EchoStop("Zone " + At(g.ZoneFileIds, z) + " lies on a level outside 0 to 98.");
        }
        // The multiplier is the rounded floor count of the zone's level: a zone "2-01" on a level
        // of 3 floors gets 3.
        At(g.ZoneFloorMultipliers, z) = RoundToInt(At(g.LevelFloors, level));
    }

    std::array<ZoneSums, kEchoZones + 1> sums{};
    EnvelopeSums total;
    double lightingWatts = 0, outdoorAir = 0, occupancy = 0;
    for (int z = 1; z <= g.ZoneCount; ++z) {
        // Zones with no area are skipped and keep zero sums in the array passed to ZonePages.
        if (At(g.ZoneAreas, z) == 0) {
            continue;
        }
        ZoneSums& zs = At(sums, z);
        zs.envelope = ZoneEnvelope(g, z);
        const double m = At(g.ZoneFloorMultipliers, z);
        // Roof and skylight figures are added once, while wall figures are multiplied by the
        // zone's floor multiplier.
        total.roofUA += zs.envelope.roofUA;
        total.roofArea += zs.envelope.roofArea;
        total.skylightArea += zs.envelope.skylightArea;
        total.wallUA += m * zs.envelope.wallUA;
        total.wallArea += m * zs.envelope.wallArea;
        total.glazingArea += m * zs.envelope.glazingArea;
        // Fields 3 and 5 are used as floor area and people, both scaled by the multiplier. Field
        // 13 is multiplied by floor area to give watts: 1000 × 1.2 adds 1200.
        const double floorArea = TextValue(ZoneField(g, 3, z)) * m;
        const double people = TextValue(ZoneField(g, 5, z)) * m;
        lightingWatts += floorArea * TextValue(ZoneField(g, 13, z));
        zs.outdoorAir = ZoneOutdoorAir(ZoneField(g, 9, z), people, floorArea);
        outdoorAir += zs.outdoorAir;
        occupancy += people;
    }
    // Totals are rounded to one decimal before printing, so the ratios printed below come from the
    // rounded values. Occupancy is not rounded.
    auto held = [](double v) { return static_cast<double>(CheckedRound(v, 1)); };
    for (double* v : {&total.roofUA, &total.roofArea, &total.skylightArea, &total.wallUA, &total.wallArea,
                      &total.glazingArea, &lightingWatts, &outdoorAir}) {
        *v = held(*v);
    }
    // The building floor area comes from the sketch, not from the sum of the zone areas.
    const float floorArea = CheckedRound(g.SketchFloorArea, 0);

    EnvelopeBlock(c, total, true);
    Col(7, "Lighting:");
    End();
    Col(10, "Total Bldg Watts =" + NumberItem(static_cast<float>(lightingWatts)));
    End();
    Col(10, "Bldg Floor Area  =" + NumberItem(floorArea) + c.ipSi("Sq.Ft.", "Sq.m."));
    End();
    Col(10, "LPD (LtgPwrDens) =" + RoundedItem(SafeRatio(lightingWatts, floorArea), 2) +
                c.ipSi("W/sq.ft.", "W/sq.m."));
    End();
    Blank();
    Col(7, "Ventilation Rate:");
    End();
    Col(10, "Total Design Cap.=" + NumberItem(static_cast<float>(outdoorAir)) + c.ipSi("CFM", "L/s"));
    End();
    Col(10, "Total Occupancy  =" + NumberItem(occupancy) + "people");
    End();
    Col(10, "Rate per person  =" +
                (occupancy > 0.1 ? RoundedItem(outdoorAir / occupancy, 2) : NumberItem(0)) +
                c.ipSi("CFM/person", "L/s/person"));
    End();
    Col(10, "Rate per FlrArea =" + RoundedItem(SafeRatio(outdoorAir, floorArea), 3) +
                c.ipSi("CFM/sq.ft.", "L/s/sq.m."));
    End();
    Blank();
    Rule(2);

    // Zone pages receive the per-zone sums gathered above, indexed by zone number from 1.
    ZonePages(c, sums);
}

}  // namespace korvelt::echo
