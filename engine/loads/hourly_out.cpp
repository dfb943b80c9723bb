/*
 * Writes the hourly report tables into two output files: a building file (hry) and a
 * zone-temperature file (etempHry). The run's detail flag picks the layout. At 0, tab-separated
 * lines go to both files. At any other value, fixed-column lines go to hry only.
 * writeHourlyHeadings writes the headings once, and the line writers then read the current hour's
 * weather from EngineStorage and the hour and zone state from LoadCalc. Each value is converted to
 * SI only when siReport says so, so the headings and the lines must agree on the units flag and on
 * the column order.
 */
#include "engine/loads/hourly_out.h"

#include "engine/driver/fixedcol.h"
#include "engine/loads/rpt_layout.h"

#include <algorithm>

namespace tavo {

namespace {

// Multipliers applied only in SI reports; IP values are written as held, with a factor of 1.
constexpr float kIrradianceToWm2 = 3.1546f;
constexpr float kMphToMs = 0.44704f;
constexpr float kInHgToKPa = 3.37685f;
constexpr float kBtuhToWatt = 0.29307109f;
// A one-character string, so that kTab + a C string builds a std::string in the heading
// concatenations.
const std::string kTab(1, TabChar);
const char kDegree = static_cast<char>(248);

// Only the exact value 1 turns hourly output on; any other value writes nothing.
bool hourlyOn(const EngineStorage& s) { return s.options.hourlyOutput == 1; }

const char* monthText(int month)
{
    // An out-of-range month gives three blanks, so the date keeps the width of a month name.
    return month >= 1 && month <= 12 ? MonthNames[static_cast<std::size_t>(month - 1)] : "   ";
}

// Appends to the caller's line and returns the same line, so each layout can first place its own
// prefix and tab stop.
FixedLine& dateOfRun(FixedLine& l, const EngineStorage& s, const LoadCalc& lc)
{
    return l.A("Date of Run:").I(s.runDate.day, 3).A(" ").A(monthText(s.runDate.month)).I(s.runDate.year, 5).A(", ")
        .I(lc.run().clockHour, 2).A(":").I(lc.run().clockMinute, 2);
}

// Headings write degree signs as '~', and this swaps each one for kDegree.
std::string deg(const char* text)
{
    std::string t(text);
    std::replace(t.begin(), t.end(), '~', kDegree);
    return t;
}

// The zone number text padded to five characters, which is the key that labels zone columns and
// zone lines in both layouts.
std::string key5(const Zone& zn) { return padRight(zn.numberText, 5); }

// Normal layout: the project block and two heading rows for hry, then two heading rows for
// etempHry.
void normalHeadings(EngineStorage& s, const LoadCalc& lc, bool si)
{
    OutFile& out = s.files.hry;
    const ProjectText& p = s.text;
    out.line(FixedLine().A("*** PROJECT: ").A(padRight(p.projectName, 48)).T(65).A("LOCATION: ").A(p.location, 50).str());
    FixedLine plan;
    plan.T(5).A("PLAN: ").A(padRight(p.scheme, 7)).A("  TYPE: ").A(padRight(p.buildingType, 12)).T(41).A("Year:")
        .I(s.projectYear, 5).T(55);
    out.line(dateOfRun(plan, s, lc).str());
    out.line(FixedLine().T(5).A("HOURLY WEATHER AND ENERGY VALUES:").str());
    const std::string sun = std::string(5, TabChar) + "Sun Angles and Horizontal Insolation" + std::string(8, TabChar)
                          + "Solar (Direct/Diffuse) on Vertical Walls, listed by " + " Wall orientation from North ";
    if (si) {
        out.line(FixedLine().T(5).A("HOURLY WEATHER AND ENERGY VALUES: (SI Units)").str());
        out.line(sun + "(W/m^2)");
    } else {
        // In IP units the solar heading text is appended to the same line as the title rather than
        // written on its own line as in SI.
        out.line(FixedLine().T(5).A("HOURLY WEATHER AND ENERGY VALUES: (IP Units)").A(sun + "(Btuh/ft^2)").str());
    }
    std::string heading = FixedLine().T(3).A("Date").str();
    for (const char* h : {"Time", "DB", "DP", "RH", "Altitude", "Azimuth", "DN", "DFH", "DH", "WV", "PB", "CC"})
        heading += kTab + h;
    // Four Direct/Diff. pairs, one per wall orientation, in the order writeHourlyLines writes the
    // peaks.
    for (int i = 0; i < 4; ++i) heading += kTab + "Direct" + kTab + "Diff.";
    for (const char* h : {"Htg.", "Clg.", "Ltg.", "Recp.", "Fans", "H.W."}) heading += kTab + h;
    out.line(heading);

    // The unit row starts with one tab, and each add() puts another tab before its unit, so the
    // units fall under the Time column onward.
    std::string units = std::string(1, TabChar);
    auto add = [&](const std::string& u) { units += kTab + u; };
    if (si) {
        for (const char* u : {"(C)", "(C)", "(%)", "(Deg.)", "(Deg.)", "(W/m^2)", "(W/m^2)", "(W/m^2)", "(m/s)", "(kPa)", "(%)"})
            add(u);
    } else {
        for (const char* u : {"(F)", "(F)", "(%)", "(Deg.)", "(Deg.)", "(Btu/sf)", "(Btu/sf)", "(Btu/sf)", "(mph)"}) add(u);
        add("(\"Hg.)");
        add("(%)");
    }
    const auto& orient = lc.run().wallOrientations;
    // Each orientation in slots 1..4 labels two columns, its direct one and its diffuse one.
    for (std::size_t i = 1; i <= 4; ++i)
        for (int twice = 0; twice < 2; ++twice) add(fmtI(orient[i], 3) + "-deg");
    // Heating and hot water are energy columns (MJ or kBtu); the four kWh columns between them are
    // cooling, lighting, receptacles and fans.
    add(si ? "(MJ)" : "(kBtu)");
    for (int i = 0; i < 4; ++i) add("(kWh)");
    add(si ? "(MJ)" : "(kBtu)");
    out.line(units);

    OutFile& temp = s.files.etempHry;
    // The clamp keeps the loop inside the zone table; a negative count gives no zone columns.
    const int zones = std::clamp(s.zonesRead, 0, MaxZones);
    std::string a = std::string(2, TabChar) + "Outdoor" + kTab + "Outdoor" + kTab + "Outdoor";
    std::string b = FixedLine().T(3).A("Date").str() + kTab + "  HR" + kTab + "  DB" + kTab + "  DP" + kTab + "  RH";
    // Three columns per zone, in the order DB, DP, RH, which matches the per-zone values written
    // by writeHourlyLines.
    for (int z = 1; z <= zones; ++z) {
        const Zone& zn = s.zones[static_cast<std::size_t>(z)];
        const std::string name = padRight(zn.name, 6);
        a += kTab + name + kTab + name + kTab + name;
        b += kTab + "DB:" + key5(zn) + kTab + "DP:" + key5(zn) + kTab + "RH:" + key5(zn);
    }
    temp.line(a);
    temp.line(b);
}

// Engineering layout: a '#'-prefixed key block in hry only; the weather year and zone count are
// written on their own lines without '#'.
void engineeringHeadings(EngineStorage& s, const LoadCalc& lc, bool si)
{
    OutFile& out = s.files.hry;
    const ProjectText& p = s.text;
    out.line("#*** PROJECT: " + padRight(p.projectName, 54));
    out.line(FixedLine().A("#").T(6).A("LOCATION: ").A(p.location).str());
    out.line(FixedLine().A("#").T(6).A("PLAN: ").A(padRight(p.scheme, 8)).A("   TYPE: ").A(padRight(p.buildingType, 20)).str());
    FixedLine run;
    run.A("#").T(6);
    out.line(dateOfRun(run, s, lc).str());
    out.line(FixedLine().A("#").T(6).A("Weather Year:").str());
    out.line(FixedLine().T(6).I(s.projectYear, 5).str());
    out.line(FixedLine().A("#").T(6).A("HOURLY WEATHER AND ENERGY VALUES:").str());
    out.line();
    out.line("#*** KEY FOLLOWS:");
    out.line(FixedLine().A("#").T(6).A("Number of zones:").str());
    // The raw count read is printed here, while the zone list below is limited by the clamp to
    // MaxZones.
    out.line(FixedLine().T(6).I(s.zonesRead, 5).str());
    out.line("# Zone no.   Zone Name");
    const int zones = std::clamp(s.zonesRead, 0, MaxZones);
    for (int z = 1; z <= zones; ++z) {
        const Zone& zn = s.zones[static_cast<std::size_t>(z)];
        out.line(key5(zn) + "  " + fmtA(padRight(zn.name, 20), 30));
    }
    out.line();
    out.line(si ? "# Thermal & Energy Values:" : "#  Thermal & Energy Values:");
    out.line(FixedLine().A("# Mon Day Tim").T(12).A("  DB   DP   RH").T(26).A("   DN  DFH   DH    WV   PB   CC")
                 .A("  (Outdoor Ambient)").str());
    out.line(FixedLine().A("#").T(12).A(si ? " (C)  (C)  (%)" : " (F)  (F)  (%)").T(26)
                 .A(si ? "    (kJ/sq.m.)   (m/s)  kPa (Fr.)" : "   (Btu/sq.ft.)  (mph) \"Hg. (Fr)").str());
    out.line();
    out.line(FixedLine().A("# Zone").T(9).A("Sens./Lat.Loads").T(26).A("O.A. rate").T(37)
                 .A("DBmax/DBmin/DBact/DP      Total  LD slope").str());
    out.line(FixedLine().A("# num").T(9).A(si ? "     (Watts)     " : "   (Btus/hour)   ").T(26).A(si ? " (L/Sec) " : "(c.f.m.) ")
                 .T(37)
                 .A(deg(si ? "(~C)  (~C)  (~C)  (~C)    Watts   (W/~C) " : "(~F)  (~F)  (~F)  (~F)    Btuh   (Btuh/~F)"))
                 .str());
    out.line();
    out.line(FixedLine().A("#").T(5).A(si ? "  Htg.  Clg.  Ltg.  Recp.  Fans   H.W." : "  Htg.   Clg.  Ltg.  Recp.  Fans   H.W.").str());
    out.line(FixedLine().A("#").T(5).A(si ? "  (MJ) (kWh) (kWh)  (kWh)  (kWh)  (MJ)" : " (kBtu) (kWh) (kWh)  (kWh)  (kWh) (kBtu)").str());
}

} // namespace

void writeHourlyHeadings(EngineStorage& s, const LoadCalc& lc)
{
    if (!hourlyOn(s)) return;
    // Detail flag 0 selects the tab-separated layout; every other value selects the fixed-column
    // one.
    if (lc.run().detailFlag == 0)
        normalHeadings(s, lc, siReport(s));
    else
        engineeringHeadings(s, lc, siReport(s));
}

void writeHourlyWeatherLine(EngineStorage& s, const LoadCalc& lc, int month)
{
    const int detail = lc.run().detailFlag;
    // Detail levels above 4 still get engineering headings and energy lines, but no weather lines.
    if (!hourlyOn(s) || detail < 1 || detail > 4) return;
    const HourWeather& w = s.weather;
    const bool si = siReport(s);
    // In IP the irradiance factor is 1, so the stored values are written unchanged.
    const float kr = si ? kKBtuSqFtToMJSqM : 1.0f;
    OutFile& out = s.files.hry;
    out.line();
    // Month, day and hour, then DB, DP, RH, DN, DFH, DH, WV, PB and CC, in the column order of the
    // engineering heading.
    out.line(FixedLine()
                 .I(month, 3).I(w.dayOfMonth, 4).I(lc.hourState().hourOfDay, 4)
                 .F(si ? toCelsius(w.dryBulb) : w.dryBulb, 6, 1).F(si ? toCelsius(w.dewPoint) : w.dewPoint, 6, 1)
                 .F(w.relHumidity, 5, 0)
                 .F(w.directNormal * kr, 7, 0).F(w.diffuseHorizontal * kr, 7, 0).F(w.totalHorizontal * kr, 7, 0)
                 .F(w.wind * (si ? kMphToMs : 1.0f), 5, 1).F(w.pressure * (si ? kInHgToKPa : 1.0f), 7, 2)
                 .F(w.cloudCover, 5, 1)
                 .str());
}

void writeHourlyZoneLine(EngineStorage& s, const LoadCalc& lc, int z)
{
    const int detail = lc.run().detailFlag;
    // The zone index is checked only against the table bounds, not against zonesRead.
    if (!hourlyOn(s) || detail < 1 || detail > 4 || z < 1 || z > MaxZones) return;
    const bool si = siReport(s);
    const ZoneState& zs = lc.zone(z);
    const HourState& h = lc.hourState();
    // t1 is one degree warmer than the zone air. For example, with airGain 1000, previousAirTemp
    // equal to airTemp and airConductance 200, the balance is 1000 - 1*200 = 800, so slope =
    // sensibleLoad - 800.
    const float t1 = zs.airTemp + 1.0f;
    // The load less the air's balance one degree warmer. Departure from the
    // reference method: it forms the balance from the convective gain, the
    // mass at 1.09 per sq.ft. and the air's capacitance, a balance the air
    // no longer follows; here it is the air's own gain and conductance.
    const float slope = zs.sensibleLoad - (h.airGain - (t1 - h.previousAirTemp) * h.airConductance);
    const float kl = si ? kBtuhToWatt : 1.0f;
    auto t = [&](float f) { return si ? toCelsius(f) : f; };
    s.files.hry.line(FixedLine()
                         .T(2).A(key5(s.zones[static_cast<std::size_t>(z)]))
                         .F(zs.sensibleLoad * kl, 11, 1).F(h.zoneLatentLoad * kl, 8, 1)
                         .F(h.airCfm * (si ? kCfmToLs : 1.0f), 7, 1)
                         .F(t(h.coolingSetpointF), 7, 1).F(t(h.heatingSetpointF), 7, 1).F(t(zs.airTemp), 7, 1)
                         .F(t(zs.dewPoint), 7, 1)
                         .F(zs.totalLoad * kl, 9, 1).F(slope * (si ? kBtuhToWatt * 1.8f : 1.0f), 9, 1)
                         .str());
}

// Runs at the end of the hour. In the engineering layout it writes only the energy line and
// returns; in the normal layout it writes one hry line and one etempHry line.
void writeHourlyLines(EngineStorage& s, const LoadCalc& lc, int month)
{
    if (!hourlyOn(s)) return;
    const bool si = siReport(s);
    const HourState& h = lc.hourState();
    // Only heating and hot-water input take the energy factor; the kW columns are written
    // unchanged in both unit systems.
    const float ke = si ? kMBtuToGJ : 1.0f;
    if (lc.run().detailFlag != 0) {
        s.files.hry.line(FixedLine()
                             .T(5).F(h.heatingInput * ke, 6, 0).F(h.coolingKw, 6, 0).F(h.lightingKw, 6, 0)
                             .F(h.receptacleKw, 7, 0).F(h.fanKw, 6, 0).F(h.waterHeatingInput * ke, 6, 0)
                             .str());
        return;
    }

    const HourWeather& w = s.weather;
    auto t = [&](float f) { return si ? toCelsius(f) : f; };
    // Adding 0.5 before the integer cast rounds a non-negative value half up, for example 10.6 +
    // 0.5 = 11.1, which becomes 11.
    auto irr = [&](float v) { return static_cast<long long>(si ? v * kIrradianceToWm2 + 0.5f : v + 0.5f); };
    const std::string date = fmtI(w.dayOfMonth, 3) + "-" + monthText(month);
    std::string line = date + kTab + fmtI(h.hourOfDay, 3) + kTab + fmtF(t(w.dryBulb), 6, 1) + kTab + fmtF(t(w.dewPoint), 6, 1)
                     + kTab + fmtI(static_cast<long long>(w.relHumidity + 0.5f), 5) + kTab + fmtF(w.altitudeDeg, 6, 1)
                     + kTab + fmtF(w.azimuthDeg, 6, 1) + kTab + fmtI(irr(w.directNormal), 5) + kTab
                     + fmtI(irr(w.diffuseHorizontal), 5) + kTab + fmtI(irr(w.totalHorizontal), 5) + kTab
                     + fmtF(w.wind * (si ? kMphToMs : 1.0f), 5, 1) + kTab + fmtF(w.pressure * (si ? kInHgToKPa : 1.0f), 6, 2)
                     + kTab + fmtI(static_cast<long long>(w.cloudCover * 100.0f), 4);
    for (std::size_t i = 1; i <= 4; ++i) {
        const float direct = static_cast<float>(h.orientationDirectPeak[i]);
        const float diffuse = static_cast<float>(h.orientationDiffusePeak[i]);
        // In IP the stored integer peak is written directly; in SI it is converted and rounded
        // like the horizontal values.
        line += kTab + fmtI(si ? static_cast<long long>(direct * kIrradianceToWm2 + 0.5f) : h.orientationDirectPeak[i], 5);
        line += kTab + fmtI(si ? static_cast<long long>(diffuse * kIrradianceToWm2 + 0.5f) : h.orientationDiffusePeak[i], 4);
    }
    line += kTab + fmtF(h.heatingInput * ke, 6, 0) + kTab + fmtF(h.coolingKw, 6, 0) + kTab + fmtF(h.lightingKw, 6, 0) + kTab
          + fmtF(h.receptacleKw, 7, 0) + kTab + fmtF(h.fanKw, 6, 0) + kTab + fmtF(h.waterHeatingInput * ke, 6, 0);
    s.files.hry.line(line);

    // The etempHry line repeats the date, hour and outdoor DB, DP and RH before the zone columns,
    // matching the heading rows.
    std::string temp = date + kTab + fmtI(h.hourOfDay, 3) + kTab + fmtF(t(w.dryBulb), 6, 1) + kTab + fmtF(t(w.dewPoint), 6, 1)
                     + kTab + fmtI(static_cast<long long>(w.relHumidity + 0.5f), 4);
    const int zones = std::clamp(s.zonesRead, 0, MaxZones);
    for (int z = 1; z <= zones; ++z) {
        const ZoneState& zs = lc.zone(z);
        temp += kTab + fmtF(t(zs.airTemp), 7, 1) + kTab + fmtF(t(zs.dewPoint), 7, 1) + kTab
              + fmtI(static_cast<long long>(zs.relHumidity), 5);
    }
    s.files.etempHry.line(temp);
}

} // namespace tavo
