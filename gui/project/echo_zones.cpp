// Section II: one page per zone with its space data, equipment, 24-hour
// profiles, exterior surfaces and its own compliance figures.
#include "gui/project/echo_pages.h"
#include "gui/project/projaccess.h"
#include "gui/project/textconv.h"

#include <cctype>
#include <cmath>

namespace korvelt::echo {

namespace {

// A name table entry by a field's numeric value; "" when it names no entry,
// so that a zone never shows the text of the zone before it.
std::string NameOf(const std::string& field, std::initializer_list<const char*> names)
{
    // The field's value must equal a 1-based position exactly. For example, "2" with {"GAS",
    // "ELEC. RES.", "HEAT PUMP"} gives "ELEC. RES.", while "0", "2.5" or "4" give "".
    const double v = TextValue(field);
    int i = 1;
    for (const char* n : names) {
        if (v == i) {
            return n;
        }
        ++i;
    }
    return {};
}

// Entry i-1 names HVAC type i, for types 1 to 15.
const char* const kHvacNames[] = {"V.A.V. w/ parallel FCU",  "V.A.V. w/ reheat boxes",    "Packaged VAV w/ FCU (DX)",
                                  "Packaged VAV w/ reheat (DX)", "2-pipe CV FCU w/ chiller", "WSHP, CV (DX)",
                                  "4-pipe CV FCU w/ chiller", "Pkged term HP, CV (DX)",    "Pkged Rooftop HP, CV (DX)",
                                  "Pkged term CV AC(DX)",     "Pkged Rooftop CV AC(DX)",   "Residential AC (DX Split)",
                                  "Residential HP (DX Split)", "Residential DX Window unit", "Evap. Cooler, CV Fan"};

// Uses the same exact match as NameOf: a fractional value or one outside 1..15 gives an empty
// name.
std::string HvacName(const std::string& field)
{
    const double v = TextValue(field);
    for (int i = 1; i <= 15; ++i) {
        if (v == i) {
            return kHvacNames[i - 1];
        }
    }
    return {};
}

bool IsHeatPump(const std::string& field)
{
    const double v = TextValue(field);
    // These are the four types whose names in kHvacNames are heat pumps: WSHP, packaged terminal
    // HP, packaged rooftop HP and residential HP.
    return v == 6 || v == 8 || v == 9 || v == 13;
}

std::string ExposureLabel(int exposure)
{
    static const char* const names[] = {"ASPHALT", "CONCRETE", "GRASS", "TREES", "WATER", "ROOF"};
    // Values 1 to 6 are named, anything above 6 prints "U-GROUND", and zero or below prints
    // nothing.
    if (exposure >= 1 && exposure <= 6) {
        return names[exposure - 1];
    }
    return exposure > 6 ? "U-GROUND" : "";
}

// The surface's compass orientation, 0..359. The building's turn is
// already in it (the sketch's conversion and Project Information's OK turn
// the walls); adding the rotation again would turn them twice.
std::string OrientationOf(int surface)
{
    // fmod keeps the sign of its input, so -90 gives -90 and is lifted to 270; 450 gives 90.
    double a = std::fmod(static_cast<double>(surface), 360.0);
    if (a < 0) {
        a += 360.0;
    }
    return NumberText(static_cast<float>(a));
}

const std::string& LibraryText(const LibraryTexts& table, int id, const std::string& zoneKey)
{
    // An id outside the table stops the whole report with an EchoStop naming the zone key and the
    // id. Otherwise the result is a reference into the table itself.
    if (!IndexFits(table, id)) {
        throw EchoStop("Zone " + zoneKey + " names catalog entry " + std::to_string(id) +
                       ", which is not in the catalog.");
    }
    return table[static_cast<std::size_t>(id)];
}

struct ProfileBlock {
    const char* labelIp;
    const char* labelSi;
    // The zone field printed after "=" on the block's label line.
    int valueField;  // 0: none
    int profileField;
};

// Row t describes profile type t; row 0 only pads the table so indexes start at 1. Profiles reads
// rows 1 to kProfileTypes, so that count must stay within 7.
const ProfileBlock kBlocks[8] = {
    {"", "", 0, 0},
    {"OCCUPANCY: NO OF PEOPLE ", "OCCUPANCY: NO OF PEOPLE ", 5, 6},
    {"HOT WATER: GALLON/PERSON ", "HOT WATER: LITRE/PERSON ", 7, 8},
    {"LIGHTING: WATTS/SQ.FT.", "LIGHTING: WATTS/SQ.M.", 13, 14},
    {"RECEPTACLES: WATTS/SQ.FT.", "RECEPTACLES: WATTS/SQ.M.", 15, 16},
    {"FAN SCHEDULE: ON/OFF", "FAN SCHEDULE: ON/OFF", 0, 17},
    {"SUMMER COOLING SETPOINT(F)", "SUMMER COOLING SETPOINT(C)", 0, 18},
    {"WINTER HEATING SETPOINT(F)", "WINTER HEATING SETPOINT(C)", 0, 19},
};

// The three day lines of the zone's profile of type t: the profile whose
// name equals the zone's profile number, else the building type's default.
void ProfileDays(EchoContext& c, int t, int z, const std::string& field)
{
    ProjectGlobals& g = c.g;
    // Names are compared as numbers, so "3" and "03" both find profile 3.
    const double wanted = TextValue(field);
    int p = 0;
    for (int i = 1; i <= kProfilesPerType; ++i) {
        if (TextValue(g.ProfileNames(t)[static_cast<std::size_t>(i)]) == wanted) {
            p = i;
            break;
        }
    }
    // When no name matches, the building type's default from TypeValue2 is used. A missing
    // default, or one outside 0..kProfilesPerType, throws ProfileFault for this type and zone.
    if (p == 0) {
        p = IndexFits(g.TypeValue2, g.BuildingType) ? At(g.TypeValue2, g.BuildingType) : -1;
        if (p < 0 || p > kProfilesPerType) {
            throw ProfileFault(t, z);
        }
    }
    // One line per day type: the day label at column 26 and that day's hour values at column 33.
    for (int d = 1; d <= kDayTypes; ++d) {
        Col(26, At(g.DayTypeLabels, d));
        Col(33, At(g.ProfileHours(t), d, p));
        End();
    }
}

void Profiles(EchoContext& c, int z)
{
    ProjectGlobals& g = c.g;
    Col(5, "** 24 HOUR ZONE PROFILES:");
    Col(36, "1a  2a  3a  4a  5a  6a  7a  8a  9a 10a 11a 12N  1p  2p  3p  4p  5p  6p  7p  8p  9p 10p 11p 12M");
    End();
    Col(36, "--- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---");
    End();
    // As the engine input has it: the code after any leading blanks, and a
    // bare rate is per person.
    const std::string& field = ZoneField(g, 9, z);
    // Leading blanks are dropped; an all-blank field leaves the rate and code empty.
    const std::size_t lead = field.find_first_not_of(' ');
    std::string air = lead == std::string::npos ? std::string() : field.substr(lead);
    std::string code = air.substr(0, std::min<std::size_t>(2, air.size()));
    // For example, " 15" becomes "CP15" with code "CP", "CS0.1" keeps code "CS", and an unknown
    // code prints with an empty label.
    if (!air.empty() && (std::isdigit(static_cast<unsigned char>(air[0])) || air[0] == '.')) {
        air = "CP" + air;
        code = "CP";
    }
    std::string ventLabel;
    if (code == "CP") {
        ventLabel = c.ipSi("CFM/PERSON", "L/S.PERSON");
    } else if (code == "CS") {
        ventLabel = c.ipSi("CFM/SQ.FT.", "L/S.SQ.M.");
    } else if (code == "PA") {
        ventLabel = "% O.A.";
    }
    // The ventilation block goes in before type 3. It reuses the fan schedule's profile (type 5,
    // zone field 17), which the FAN SCHEDULE block prints again later.
    for (int t = 1; t <= kProfileTypes; ++t) {
        const ProfileBlock& b = kBlocks[t];
        if (t == 3) {
            Col(5, "VENTILATION RATE: " + ventLabel + " = " + air);
            Col(45, "Profiles are same as FAN Schedule");
            End();
            ProfileDays(c, 5, z, ZoneField(g, 17, z));
            Put(" ");
            End();
        }
        const std::string& field = ZoneField(g, b.profileField, z);
        const int n = RoundToInt(TextValue(field));
        // The profile number, rounded, must index ScheduleTypeNames and not exceed
        // kProfilesPerType. If it fails either test, ProfileFault is thrown before anything of the
        // block prints.
        if (!IndexFits(g.ScheduleTypeNames, n) || n > kProfilesPerType) {
            throw ProfileFault(t, z);
        }
        Col(5, c.si() ? b.labelSi : b.labelIp);
        if (b.valueField != 0) {
            Col(34, "=");
            Put(" " + ZoneField(g, b.valueField, z));
        }
        Col(45, "Profiles are for " + At(g.ScheduleTypeNames, n));
        End();
        ProfileDays(c, t, z, field);
        Blank(2);
    }
}

}  // namespace

// Zones are read from 1 to ZoneCount, and sums is indexed the same way. A zone whose ZoneAreas
// entry is 0 gets no page. Each zone page prints the header, the space line, the equipment table,
// the profiles and the surfaces. A form feed then separates these from the zone's compliance
// figures.
void ZonePages(EchoContext& c, const std::array<ZoneSums, kEchoZones + 1>& sums)
{
    ProjectGlobals& g = c.g;
    Put("II.  Z O N E - B Y - Z O N E   P R O P E R T I E S");
    End();
    Put("     ---------------------------------------------");
    End();
    for (int z = 1; z <= g.ZoneCount; ++z) {
        if (At(g.ZoneAreas, z) == 0) {
            continue;
        }
        const std::string& key = At(g.ZoneFileIds, z);
        // The level chosen from the zone key selects the ceiling height in LevelRoomHeights.
        const int level = ZoneLevel(key);
        auto field = [&](int f) -> const std::string& { return ZoneField(g, f, z); };

        PageHeader(c);
        ProjectHeader(c);
        Blank();
        Rule(2);
        Col(5, "ZONE");
        Col(11, field(1));
        Col(15, field(2));
        // A rate typed without its leading blank would run into the switch ("No4").
        const std::string& rate = field(22);
        // For example, the switch "No" with rate "4" prints "No 4", and with rate " 4" it also
        // prints "No 4".
        const std::string gap = rate.empty() || rate.front() == ' ' ? "" : " ";
        Col(39, "NATURAL VENT.= " + At(g.ZoneNatVent, z) + gap + rate + c.ipSi(" CFM", " L/S"));
        Col(70, "CEIL.HT.= " + Masked(RoundedText(At(g.LevelRoomHeights, level), 1), 4) + c.ipSi(" FT", " M."));
        Col(90, "INF.RATE= " + field(23) + " AC/HR");
        Col(114, "DAYLIGHTING= " + At(g.ZoneDaylight, z));
        End();
        Blank();

        Col(8, "FLOOR AREA");
        Col(21, "INT. MASS");
        Col(33, "HVAC SYSTEM TYPE");
        Col(55, "ECONO-");
        Col(64, "SYSTEM COST");
        Col(80, "H.W. FUEL");
        Col(93, "SPACE HEAT");
        Col(107, "LIGHTING SYSTEM & COST");
        End();
        Col(9, c.ipSi("(SQ.FT.)", "(SQ.M.)"));
        Col(20, c.ipSi("(LB/SQ.FT.)", "(KG/SQ.M.)"));
        Col(33, c.ipSi("(SEER & FAN S.P.)", "(COP & FAN S.P.)"));
        Col(55, "MIZER");
        Col(66, "($/TON)");
        Col(80, "(C.O.P.)");
        Col(94, "(C.O.P.)");
        Col(107, "TYPE");
        Col(123, c.ipSi("$/SQ.FT.", "$/SQ.M."));
        End();
        Rule(2);

        const std::string heating = NameOf(field(21), {"GAS", "ELEC. RES.", "HEAT PUMP"});
        // A heat-pump HVAC type makes space heat "HEAT PUMP" whatever the hot water fuel is.
        const std::string spaceHeat = IsHeatPump(field(20)) ? "HEAT PUMP" : heating;
        const std::string lamp =
            NameOf(field(11), {"Low Pressure Sodium", "High Pressure Sodium", "Metal Halide", "LED",
                               "Fluorescent Tubular", "Compact Fluorescent", "Mercury Vapor", "Tungsten Halogen",
                               "Incandescent Bulb"});
        Col(6, Masked(RoundedText(field(3), 1), 10));
        Col(21, Masked(RoundedText(field(4), 1), 6));
        Col(31, HvacName(field(20)).substr(0, 23));
        Col(56, At(g.ZoneEconomizer, z));
        Col(64, "1st COST = " + field(29));
        Col(82, heating);
        Col(95, spaceHeat);
        Col(107, lamp);
        Col(127, field(12));
        End();
        const std::string h = RoundedText(field(28), 2);
        // When space heat is a heat pump only because of the HVAC type, its C.O.P. prints as the
        // fixed " 2.4". Otherwise it repeats the hot water C.O.P. h.
        const std::string s = spaceHeat == "HEAT PUMP" && heating != "HEAT PUMP" ? " 2.4" : h;
        Col(30, c.ipSi("(SEER= ", "(COP = "));
        Put(NumberItem(TextValue(field(27))) + ", S.P.=" + NumberItem(TextValue(field(26))) + "w.g.)");
        Col(64, "Ann.Maint= " + field(30));
        Col(84, "(" + h + ")");
        Col(97, "(" + s + ")");
        End();
        Rule(2);
        Blank();

        Profiles(c, z);

        Blank();
        Col(9, "MATERIAL DATA:");
        End();
        Col(36, "OPAQUE");
        End();
        Col(6, "I.D.   NAME");
        Col(37, "AREA    ORIENT  GROUND   SHADES    WINDOW I.D., Name & Overhang Symbol.    Area");
        Col(122, "SLOPE");
        End();
        Rule(2);
        // Rows are capped at kMaxSurfaces; zero rows leads to the internal-zone note below.
        const int rows = std::min(At(g.ZoneSurfaceCount, z), kMaxSurfaces);
        for (int w = 1; w <= rows; ++w) {
            const int id = At(g.SurfaceIds, z, w);
            const int window = At(g.SurfaceGlazingIds, z, w);
            // The opaque area is the gross area less the glass; for example, 200 - 48 = 152.
            const float opaque = At(g.SurfaceAreas, z, w) - At(g.SurfaceGlassAreas, z, w);
            Col(5, At(g.SurfaceSwb, z, w));
            Col(7, NumberText(id));
            Col(10, LibraryText(g.WallDescriptions, id, key).substr(0, 25));
            Col(35, Masked(RoundedText(opaque, 2), 7));
            Col(45, OrientationOf(At(g.SurfaceOrientations, z, w)));
            Col(51, ExposureLabel(At(g.SurfaceExposures, z, w)));
            Col(60, At(g.SurfaceShades, z, w));
            Col(74, NumberText(window));
            // Window id 0 means no window: the name stays blank and no catalog lookup happens. A
            // nonzero id missing from the window catalog throws EchoStop.
            Col(79, window == 0 ? std::string() : LibraryText(g.WindowDescriptions, window, key));
            Col(112, NumberText(At(g.SurfaceGlassAreas, z, w)));
            Col(122, NumberText(At(g.SurfaceSlopes, z, w)));
            End();
        }
        if (rows < 1) {
            Col(9, "INTERNAL ZONE - NO EXTERNAL WALL DATA.");
            End();
        }
        Rule(2);
        Col(82, "SYMBOL NOTE:  H=Overhang,  L=Lightshelf");
        End();
        // The compliance figures start on the next sheet with no page header and no page count.
        FormFeed();

        Col(5, "CODE COMPLIANCE CHECKING INFORMATION:");
        End();
        Blank();
        const ZoneSums& zs = At(sums, z);
        EnvelopeSums e = zs.envelope;
        // A copy of the zone's sums is rounded to one decimal before printing, so the stored sums
        // keep full precision.
        for (double* v : {&e.roofUA, &e.roofArea, &e.skylightArea, &e.wallUA, &e.wallArea, &e.glazingArea}) {
            *v = CheckedRound(*v, 1);
        }
        EnvelopeBlock(c, e, false);
        const double floorArea = TextValue(field(3));
        // Watts are the floor area times the lighting density in field 13; for example, 1000 × 1.2
        // gives 1200.0.
        const float watts = CheckedRound(floorArea * TextValue(field(13)), 1);
        const double people = TextValue(field(5));
        const float air = CheckedRound(zs.outdoorAir, 1);
        Col(7, "Lighting:");
        End();
        Col(10, "Total Zone Watts =" + NumberItem(watts));
        End();
        Col(10, "Zone Floor Area  =" + NumberItem(floorArea) + c.ipSi("Sq.Ft.", "Sq.m."));
        End();
        // The density is found again from the rounded watts; an area of 0 prints 0.
        Col(10, "LPD (LtgPwrDens) =" + RoundedItem(SafeRatio(watts, floorArea), 2) + c.ipSi("W/sq.ft.", "W/sq.m."));
        End();
        Blank();
        Col(7, "Ventilation Rate:");
        End();
        Col(10, "Total Design Cap.=" + NumberItem(air) + c.ipSi("CFM", "L/s"));
        End();
        Col(10, "Total Occupancy  =" + NumberItem(people) + "people");
        End();
        // The per-person line appears only with a positive occupancy. For example, 300 / 20 prints
        // 15.00.
        if (people > 0) {
            Col(10, "Rate per person  =" + RoundedItem(air / people, 2) + c.ipSi("CFM/person", "L/s/person"));
            End();
        }
        // Rounded to three decimals; for example, 300 / 1000 prints 0.300, and an area of 0 prints
        // 0.
        Col(10, "Rate per FlrArea =" + RoundedItem(SafeRatio(air, floorArea), 3) + c.ipSi("CFM/sq.ft.", "L/s/sq.m."));
        End();
        Blank();
        Rule(2);
    }
}

}  // namespace korvelt::echo
