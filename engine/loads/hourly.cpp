// The hourly pass: surface gains, zone heat balance, fans, comfort and
// humidity, and the system energy with the building's demand and peaks.
#include "engine/loads/energy.h"

#include "engine/driver/engineclock.h"
#include "engine/driver/psychro.h"
#include "engine/loads/diagnostics.h"
#include "engine/loads/hourly_out.h"
#include "engine/loads/syscop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace tavo {

namespace {

constexpr float kPeopleRadiant = 0.33f;  // radiant share of the people's sensible gain
constexpr float kMassRadiant = 0.8f;     // share of every radiant gain the internal mass absorbs
constexpr float kInteriorFilm = 1.09f;   // interior convection, Btu/h sq.ft. F

std::size_t ix(int i) { return static_cast<std::size_t>(i); }

float holdWithin(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

// 1 / (1/U - remove + add): the U-factor with its own film exchanged for the
// hour's film. A U-factor of 0 conducts nothing.
float filmAdjustedU(float u, float remove, float add)
{
    if (u <= 0.0f) return 0.0f;
    const float r = 1.0f / u - remove + add;
    return r > 0.0f ? 1.0f / r : u;
}

// Zone enthalpy at its air temperature and dew point.
float zoneEnthalpy(float db, float p, float dp)
{
    float wb = 0, pv = 0, w = 0, h = 0, v = 0, rh = 0;
    PSY2(db, wb, p, dp, pv, w, h, v, rh);
    return h;
}

// Days of a month as generated weather counts them: February has 29 in a
// leap year.
int daysInMonth(int month, int year)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 31;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Hour on the 12-hour clock and its text; hour 24 is midnight. Departure
// from the reference method: it prints midnight as "12 P.M."; here it is
// "12 A.M.", the clock users read, so a peak at midnight is not taken for
// one at noon.
void clock12(int hourOfDay, std::int32_t& hour12, std::string& text)
{
    hour12 = hourOfDay > 12 ? hourOfDay - 12 : hourOfDay;
    text = (hourOfDay >= 12 && hourOfDay < 24) ? PmText : AmText;
}

ZoneHourObserver& zoneHourObserver()
{
    static ZoneHourObserver observer;
    return observer;
}

} // namespace

void setZoneHourObserver(ZoneHourObserver observer) { zoneHourObserver() = std::move(observer); }

void LoadCalc::hour(int month, float dayWeight, int dayType)
{
    if (!setupDone_) {
        setup();
        return;
    }
    if (month < 1 || month > 12) return;
    dayType = std::clamp(dayType, 1, 3);

    hourPreliminaries(month, dayWeight);
    writeDiagnosticWeatherLine(s_, *this, month);
    writeHourlyWeatherLine(s_, *this, month);
    surfacePass(month, dayType);
    const int zonesRead = std::clamp(s_.zonesRead, 0, MaxZones);
    for (int z = 1; z <= zonesRead; ++z) {
        zoneBalance(z, month, dayWeight, dayType);
        zoneFansComfortHumidity(z, dayWeight, dayType);
        writeHourlyZoneLine(s_, *this, z);
        writeDiagnosticZoneLines(s_, *this, z, month);
        zoneEnergy(z, dayWeight, dayType);
        if (const auto& observe = zoneHourObserver()) observe(s_, *this, z);
    }
    buildingHour(month, dayWeight);
    writeHourlyLines(s_, *this, month);
}

void LoadCalc::hourPreliminaries(int month, float dayWeight)
{
    const auto& wx = s_.weather;
    auto& h = hour_;
    h.hourOfDay = std::clamp<int>(wx.hourOfDay, 1, 24);
    h.groundDay = static_cast<float>(wx.dayOfYear) - static_cast<float>(run_.coldestMonth - 1) * 30.4f;
    h.dayOfMonth = wx.dayOfMonth;
    h.skipMonthNow = s_.options.simulateMonth[ix(month)] != 1 ? 1 : 0;
    h.humidityDensity = wx.specificVolume > 0.0f ? wx.humidityRatio / wx.specificVolume : 0.0f;
    h.infiltrationFactor = 0.25f + 0.02165f * wx.wind + 0.00833f * std::fabs(wx.dryBulb - run_.designIndoorF);

    h.heatingInput = 0.0f;
    h.coolingKw = 0.0f;
    h.lightingKw = 0.0f;
    h.receptacleKw = 0.0f;
    h.waterHeatingInput = 0.0f;
    h.coolingLoad = 0.0f;
    h.heatingLoad = 0.0f;
    h.heatingLoadWithOA = 0.0f;
    h.heatingPerCop = 0.0f;
    h.fanKw = 0.0f;
    h.supplyCfm = 0.0f;
    h.electricDemand = 0.0f;
    h.gasDemand = 0.0f;
    h.lightsEquipKw = 0.0f;

    h.evapSupplyF = 0.2f * wx.dryBulb + 0.8f * wx.wetBulb;
    h.hourSlot = h.hourSlot % 24 + 1;
    h.hotWaterRiseF = 140.0f - s_.stats.meanDb[ix(month)];

    if (month != month_.month) {
        const int afternoonCount = month_.afternoonEffCount;
        const float afternoonSum = month_.afternoonEffSum;
        const int calls = month_.hourlyCalls;
        month_ = MonthState{};
        month_.afternoonEffCount = afternoonCount;
        month_.afternoonEffSum = afternoonSum;
        month_.hourlyCalls = calls;
        month_.month = month;
        month_.quarter = (month + 2) / 3;
        month_.dayWeightMillionth = dayWeight / 1000000.0f;
        for (auto& zs : zones_) zs.comfort = {};
    }

    // Film resistances of the hour; the wind is held where the outside film
    // correlation stays positive.
    const float v = std::clamp(wx.wind, 0.0f, 100.0f);
    h.outsideFilmR = 1.0f / (1.45f + 0.262f * v - 0.00125f * v * v);
    h.glassFilmR = 1.0f / (1.9f + 0.33f * v);
    h.glassInwardShare = 1.46f / (1.9f + 0.33f * v + 1.46f);

    for (auto& zs : zones_) {
        zs.opaqueGain = 0.0f;
        zs.roofGain = 0.0f;
        zs.glassTransmitted = 0.0f;
        zs.glassAbsorbedConducted = 0.0f;
        zs.glassSolar = 0.0f;
        zs.insideSurfaceTA = 0.0f;
        zs.surfaceTA = 0.0f;
        zs.daylightFc = 0.0f;
        zs.operativeTemp = zs.airTemp;
    }
    h.orientationDirectPeak = {};
    h.orientationDiffusePeak = {};
    h.components = {};
}

void LoadCalc::surfacePass(int month, int dayType)
{
    const int zonesRead = std::clamp(s_.zonesRead, 0, MaxZones);
    for (int z = 1; z <= zonesRead; ++z) {
        auto& zs = zones_[ix(z)];
        for (int w = zs.firstSurface; w <= zs.lastSurface; ++w) surfaceHour(z, w, month, dayType);
        // Added in the zone's fixed order, not the file's: the same walls in
        // another order give the same bits.
        zs.surfaceSums = {};
        for (int k = zs.firstSurface; k <= zs.lastSurface; ++k) zs.surfaceSums += surfaces_[ix(sumOrder_[ix(k)])].hourPart;
        const auto& sum = zs.surfaceSums;
        zs.opaqueGain = static_cast<float>(sum.opaqueGain);
        zs.roofGain = static_cast<float>(sum.roofGain);
        zs.glassTransmitted = static_cast<float>(sum.glassTransmitted);
        zs.glassAbsorbedConducted = static_cast<float>(sum.glassAbsorbedConducted);
        zs.glassSolar = static_cast<float>(sum.glassSolar);
        zs.insideSurfaceTA = static_cast<float>(sum.insideSurfaceTA);
        zs.surfaceTA = static_cast<float>(sum.surfaceTA);
        if (sum.daylightFc > 0.0)
            zs.daylightFc = std::min(static_cast<float>(sum.daylightFc), s_.zones[ix(z)].targetIllum);
    }
}

namespace {

// Share of the direct sun a window passes at an incidence of the given
// cosine, against its share at normal incidence.
float incidenceAngleFactor(float cosInc)
{
    float angle = 0.0f;
    if (cosInc > 0.73f) {
        angle = 1.0f;
    } else if (cosInc > 0.05f) {
        const float A = std::acos(cosInc) * 57.3f;
        angle = 1.033645f - 0.0093969f * A + 0.000413072f * A * A - 0.0000047623798f * A * A * A;
    }
    return angle;
}

// One surface record's hour. Each step is a member; what a step works out
// for the later ones is kept in the members below.
struct SurfaceHour {
    const HourWeather& wx;
    const Surface& sf;
    SurfaceState& ss;
    ZoneState& zs;
    const Zone& zn;
    HourState& h;
    const float net;
    const float window;
    const int a;  // wall assembly
    const int g;  // glass type
    const float u;
    const float air;  // the zone's air as the hour begins
    const float exposure;
    const bool day;

    float conducted = 0.0f;
    float insideT = 0.0f;
    float insideGlassT = 0.0f;
    float totalSolar = 0.0f;
    float shadedDirect = 0.0f;
    float unshadedDirect = 0.0f;
    float diffuse = 0.0f;
    float cosInc = 0.0f;
    float directFactor = 1.0f;
    float diffuseFactor = 1.0f;
    float skyFactor = 0.0f;
    float solarRefl = 0.0f;
    float daylightRefl = 0.0f;
    float base = 0.0f;

    SurfaceHour(const HourWeather& weather, const Surface& surface, SurfaceState& state, ZoneState& zone, const Zone& zoneInput,
                HourState& hour, const WallAssemblies& walls)
        : wx(weather), sf(surface), ss(state), zs(zone), zn(zoneInput), h(hour), net(surface.area), window(surface.windowArea),
          a(std::clamp<int>(surface.assemblyId, 1, MaxAssemblies)), g(std::clamp<int>(surface.glassId, 1, MaxWindowTypes)),
          u(walls.uFactor[ix(a)]), air(zone.airTemp), exposure(surface.exposure), day(weather.night == 0)
    {
        insideT = air;
        insideGlassT = air;
        base = wx.dryBulb;
    }

    void groundContact(const RunConstants& run, float monthMean);
    void sunOnSurface(const RunConstants& run);
    void incidence();
    void shading();
    void overhang(float v);
    void sideFin(char c, float v);
    void irradiance();
    void orientationPeaks(const RunConstants& run);
    void pavedSurroundings();
    void conduction(const WallAssemblies& walls);
    void windowGains(const WindowTypes& windows, const LoadCalc& calc, int z, int dayType, const DaylightTable& table);
    void daylight(const WindowTypes& windows, const DaylightTable& table);
    void addToZone();
};

// Ground contact: conduction to the ground temperature at the surface's depth.
void SurfaceHour::groundContact(const RunConstants& run, float monthMean)
{
    const float code = exposure;
    const float depth = (code - 10.0f * std::floor(code / 10.0f)) * 3.27f;
    float ground = run.groundMeanF
                 - std::exp(-0.1198f * depth) * run.groundAmplitude
                       * std::cos((h.groundDay - 34.5f - 6.958f * depth) * 0.01721f);
    ground = std::max(ground, monthMean - 5.0f);
    ss.solAirMean = ground;
    base = ground;
    const float diff = ground - air;
    const float ug = u * 0.13f;
    conducted = ug * net * diff;
    insideT = ug * 0.68f * diff + air;
}

// The sun on a surface above ground, by day.
void SurfaceHour::sunOnSurface(const RunConstants& run)
{
    incidence();
    shading();
    irradiance();
    if (exposure < 6.0f) {
        orientationPeaks(run);
        pavedSurroundings();
    }
}

void SurfaceHour::incidence()
{
    cosInc = (wx.cosAzm * ss.cosAzimuth + wx.sinAzm * ss.sinAzimuth) * wx.cosAlt * sf.sinSlope + wx.sinAlt * sf.cosSlope;
}

// The three shade positions' factors on the direct and the diffuse sun.
void SurfaceHour::shading()
{
    for (std::size_t k = 1; k <= 3; ++k) {
        const float v = sf.shadeValue[k];
        const char c = sf.shadeCode[k];
        if (v == 0.0f || c == 'N') continue;
        if (c == 'F') {
            directFactor *= 1.0f - v;
            diffuseFactor *= 1.0f - v;
        } else if (cosInc <= 0.0f) {
            diffuseFactor *= 0.7f;
        } else if (c == 'T') {
            overhang(v);
        } else {
            sideFin(c, v);
        }
    }
}

void SurfaceHour::overhang(float v)
{
    const float off = std::fabs(sf.orientation - wx.azimuthDeg);
    if (off > 88.0f) {
        directFactor *= 1.0f - v;
        diffuseFactor *= 0.7f;
    } else {
        const float shadow = v / std::cos(off / 57.3f) * wx.tanAlt;
        const float f = std::max(1.0f - shadow, 0.0f);
        directFactor *= f;
        diffuseFactor *= (f + 1.0f) * 0.5f;
    }
}

void SurfaceHour::sideFin(char c, float v)
{
    float d;
    if (c == 'L') {
        float b = sf.orientation + 20.0f;
        if (b > 360.0f) b -= 360.0f;
        d = wx.azimuthDeg - b;
    } else {
        // Right fin ("R"; the set-up pass refuses any other letter).
        float b = sf.orientation - 20.0f;
        if (b < 0.0f) b += 360.0f;
        d = b - wx.azimuthDeg;
    }
    if ((d > 0.0f && d < 90.0f) || d < -270.0f) {
        directFactor *= 1.0f - v;
        diffuseFactor *= 1.0f - v;
    } else {
        diffuseFactor *= 1.0f - v;
    }
}

// Direct and diffuse sun on the surface, with the ground's reflection.
void SurfaceHour::irradiance()
{
    unshadedDirect = cosInc > 0.0f ? cosInc * wx.directNormal : 0.0f;
    shadedDirect = unshadedDirect * directFactor;
    skyFactor = (sf.cosSlope + 1.0f) * 0.5f;
    if (wx.directNormal >= 30.0f) {
        skyFactor = 0.45f;
        if (cosInc >= -0.2f) skyFactor = 0.55f + 0.437f * cosInc + 0.313f * cosInc * cosInc;
    }
    solarRefl = ss.exposureFactorA;
    daylightRefl = sf.groundRefl != 0.0f ? sf.groundRefl : ss.exposureFactorB;
    if (static_cast<int>(exposure) == 5) {
        static constexpr float kWater[11] = {0.0f, 0.6f, 0.4f, 0.15f, 0.06f, 0.04f, 0.03f, 0.02f, 0.02f, 0.02f, 0.02f};
        const int idx = std::clamp(static_cast<int>(wx.altitudeDeg / 10.0f + 1.3f), 1, 10);
        solarRefl = kWater[idx];
        daylightRefl = kWater[idx];
        if (cosInc > 0.0f)
            diffuse = (solarRefl * wx.totalHorizontal + wx.diffuseHorizontal) * skyFactor * diffuseFactor;
        else
            diffuse = skyFactor * wx.diffuseHorizontal * diffuseFactor;
    } else {
        diffuse = (skyFactor * wx.diffuseHorizontal + 0.5f * wx.totalHorizontal * solarRefl * sf.sinSlope) * diffuseFactor;
    }
    totalSolar = shadedDirect + diffuse;
}

// The hour's highest direct and diffuse sun on walls of each orientation.
void SurfaceHour::orientationPeaks(const RunConstants& run)
{
    const int whole = static_cast<int>(sf.orientation);
    for (std::size_t i = 1; i <= 4; ++i) {
        if (run.wallOrientations[i] != whole) continue;
        h.orientationDirectPeak[i] = std::max(h.orientationDirectPeak[i], static_cast<int>(unshadedDirect + 0.5f));
        h.orientationDiffusePeak[i] = std::max(h.orientationDiffusePeak[i], static_cast<int>(diffuse + 0.5f));
    }
}

// Asphalt and concrete surroundings warm the air the surface meets.
void SurfaceHour::pavedSurroundings()
{
    const int e = static_cast<int>(exposure);
    if (e == 1 || e == 2) {
        float excess = (1.0f - solarRefl) * wx.totalHorizontal * 0.06f * diffuseFactor * h.outsideFilmR;
        if (cosInc < 0.0f) excess *= 0.5f;
        base = wx.dryBulb + excess;
    }
}

// Sol-air temperature and the conduction through the opaque part, with the
// assembly's decrement factor and time lag.
void SurfaceHour::conduction(const WallAssemblies& walls)
{
    float solAir = totalSolar * walls.solarAbs[ix(a)] * h.outsideFilmR + base;
    const float adjU = filmAdjustedU(u, 0.17f, h.outsideFilmR);
    const float decrement = walls.decrementFactor[ix(a)];
    // Lags are whole hours held within 0..24: a lag of 0 is the current
    // sol-air temperature, 24 the one stored a day earlier.
    const int lag = std::clamp(static_cast<int>(walls.timeLag[ix(a)]), 0, 24);
    const auto slot = ix(h.hourSlot);
    const auto lagged = ix((h.hourSlot - lag + 23) % 24 + 1);

    if (static_cast<int>(exposure) == 6) {
        solAir -= 7.0f;
        ss.solAirMean += (solAir - ss.solAirHistory[slot]) / 24.0f;
        const float lagValue = lag == 0 ? solAir : ss.solAirHistory[lagged];
        float ri = 0.61f;
        float u2 = 0.0f;
        float diff = 0.0f;
        for (const float r : {0.61f, 0.92f}) {
            ri = r;
            const float rt = u > 0.0f ? 1.0f / u - 0.196f + h.outsideFilmR - 0.68f + ri : 0.0f;
            u2 = rt > 0.0f ? 1.0f / rt : 0.0f;
            const float df2 = u2 > 0.0f ? adjU * 0.68f * decrement / (ri * u2) : 0.0f;
            diff = (lagValue - ss.solAirMean) * df2 + ss.solAirMean - air;
            if (diff < 0.0f) break;  // heat flowing up: the lower inside film holds
        }
        insideT = ri * u2 * diff + air;
        ss.solAirHistory[slot] = solAir;
        conducted = u2 * net * diff;
    } else {
        ss.solAirMean += (solAir - ss.solAirHistory[slot]) / 24.0f;
        const float lagValue = lag == 0 ? solAir : ss.solAirHistory[lagged];
        const float diff = (lagValue - ss.solAirMean) * decrement + ss.solAirMean - air;
        ss.solAirHistory[slot] = solAir;
        conducted = adjU * net * diff;
        insideT = adjU * 0.68f * diff + air;
    }
}

// The window's conduction and, by day, its daylight and solar gains.
void SurfaceHour::windowGains(const WindowTypes& windows, const LoadCalc& calc, int z, int dayType, const DaylightTable& table)
{
    const float ug = filmAdjustedU(windows.uFactor[ix(g)], 0.146f, h.glassFilmR);
    const float shgc = windows.shgc[ix(g)];
    const float cond = ug * window * (base - air);
    if (!day) {
        insideGlassT = ug * 0.68f * (base - air) + air;
        ss.hourPart.glassAbsorbedConducted += cond;
        return;
    }
    const float lightingKw = zn.loads[4];
    if (zn.daylighting != 'N' && lightingKw != 0.0f && calc.profileValue(z, 3, h.hourOfDay, dayType) != 0.0f
        && zn.targetIllum >= 1.0f)
        daylight(windows, table);
    insideGlassT = ((base - air) * ug + h.glassInwardShare * ss.glassInwardFraction * totalSolar * shgc) * 0.68f + air;
    const float angle = incidenceAngleFactor(cosInc);
    const float transmitted = (angle * shadedDirect + diffuse) * window * shgc;
    const float absorbed = window * ss.glassInwardFraction * h.glassInwardShare * totalSolar * shgc;
    ss.hourPart.glassTransmitted += transmitted;
    ss.hourPart.glassAbsorbedConducted += absorbed + cond;
    ss.hourPart.glassSolar += transmitted + absorbed;
}

// The window's daylight on the zone's work plane, up to the target.
void SurfaceHour::daylight(const WindowTypes& windows, const DaylightTable& table)
{
    DaylightWindow dw;
    dw.ib = unshadedDirect;
    dw.gh = wx.totalHorizontal;
    dw.dh = wx.diffuseHorizontal;
    dw.rho = daylightRefl;
    dw.cc = wx.cloudCover;
    dw.fd = diffuseFactor;
    dw.y = skyFactor;
    dw.depth = zn.daylitDepth;
    dw.len = zn.roomHeight > 0.0f ? (net + window) / zn.roomHeight : 0.0f;
    dw.ov2 = sf.tShadeCopy;
    dw.tau = sf.diffuseTrans;
    dw.top = sf.windowTop;
    dw.sill = sf.sillHeight;
    dw.area = window;
    dw.target = zn.targetIllum;
    dw.tauv = windows.daylightTrans[ix(g)];
    dw.ov = sf.tShade;
    dw.shelf = sf.shadeTransAbove1;
    dw.refl = sf.shelfCoef;
    dw.taus = sf.shelfGlassTrans;
    dw.kind = sf.daylightCode;
    // Capped at the target once the zone's windows are summed.
    ss.hourPart.daylightFc += DALITE8(dw, table);
}

// The surface's part of the zone's sums.
void SurfaceHour::addToZone()
{
    auto& sum = ss.hourPart;
    sum.opaqueGain += conducted;
    if (static_cast<int>(exposure) == 6) sum.roofGain += conducted;
    sum.surfaceTA += insideT * net + insideGlassT * window;
    sum.insideSurfaceTA += insideT * net;
}

} // namespace

void LoadCalc::surfaceHour(int z, int w, int month, int dayType)
{
    const auto& sf = s_.surfaces[ix(w)];
    surfaces_[ix(w)].hourPart = {};
    if (sf.area == 0.0f && sf.windowArea == 0.0f) return;

    const float monthMean = s_.stats.meanDb[ix(month)];
    if (sf.swb == 'W' && monthMean >= 65.0f) return;
    if (sf.swb == 'S' && monthMean < 65.0f) return;

    SurfaceHour sh(s_.weather, sf, surfaces_[ix(w)], zones_[ix(z)], s_.zones[ix(z)], hour_, s_.walls);
    if (sh.exposure >= 7.0f) {
        sh.groundContact(run_, monthMean);
    } else {
        if (sh.day) sh.sunOnSurface(run_);
        sh.conduction(s_.walls);
    }
    if (sh.window != 0.0f) sh.windowGains(s_.windows, *this, z, dayType, daylight_);
    sh.addToZone();
    if (run_.detailFlag >= 6)
        writeDiagnosticSurfaceLine(s_, *this,
                                   {z, sh.ss.solAirMean, sh.net, sh.insideT, sh.window, sh.insideGlassT, sh.totalSolar, sh.exposure});
}

namespace {

// One zone's heat balance for one hour. Each step is a member; what a step
// works out for the later ones is kept in the members below.
struct ZoneBalance {
    const HourWeather& wx;
    const Zone& zn;
    ZoneState& zs;
    HourState& h;
    const bool passive;
    const float db;

    // Set points.
    float csp = 0.0f;
    float hsp = 0.0f;
    // Infiltration: the air's capacitance and the flow.
    float c = 0.0f;
    float flow = 0.0f;
    float infSensible = 0.0f;
    float infLatent = 0.0f;
    // Split of the gains.
    float radiant = 0.0f;
    float convective = 0.0f;
    float zoneGain = 0.0f;
    float airGain = 0.0f;
    // Floating temperature: the air and the mass as the hour began, and the
    // conductances the air meets.
    float tp = 0.0f;
    float m0 = 0.0f;
    float kInfiltration = 0.0f;
    float kEnvelope = 0.0f;
    float massStored = 0.0f;
    float g = 0.0f;
    float conductance = 0.0f;
    float gainAtTp = 0.0f;
    float ft = 0.0f;
    // The air temperature and the loads as the steps settle them.
    float air = 0.0f;
    float qm = 0.0f;
    float sensible = 0.0f;
    float hourSensible = 0.0f;
    // The zone's gain plus the mass exchange at the thermostat's air, the
    // mass as the hour began: the load a passive run's outdoor air follows.
    float gainLoad = 0.0f;
    float total = 0.0f;
    float oaLatent = 0.0f;
    float qo = 0.0f;
    bool freeCooling = false;
    bool done = false;
    bool peopleLatentCounts = true;
    // A flow that enters the air straight when no system meets the load:
    // its conductance and source temperature.
    float directK = 0.0f;
    float directSource = 0.0f;
    // The hour's end: whether the system met the load, and the heat the
    // straight flow brought in.
    bool systemOn = false;
    float direct = 0.0f;

    ZoneBalance(const HourWeather& weather, const Zone& zone, ZoneState& state, HourState& hour, bool passiveRun)
        : wx(weather), zn(zone), zs(state), h(hour), passive(passiveRun), db(weather.dryBulb)
    {
    }

    // Heat the air passes to the system (or to a flow) when it ends the
    // hour at temperature t.
    float airLoad(float t) const { return gainAtTp - conductance * (t - tp); }
    float massExchange(float t) const { return zs.massRadiantToAir * massStored + g * (m0 - t); }
    // The air temperature at which a flow of conductance k from a source
    // at temperature ts takes away what the air passes on.
    float withFlow(float k, float ts) const { return (conductance * h.floatTempF + k * ts) / (conductance + k); }
    // The flow (conductance, not above `most`) that takes away what the air
    // passes on at temperature t.
    float flowNeeded(float t, float ts, float most) const
    {
        const float d = t - ts;
        if (d == 0.0f) return 0.0f;
        return std::clamp(airLoad(t) / d, 0.0f, std::max(most, 0.0f));
    }
    // A temperature held between the set points.
    float withinSetPoints(float t) const { return std::min(std::max(t, hsp), csp); }
    void holdToSetPoints() { air = withinSetPoints(air); }
    // Where a flow that can be turned down takes the air: as near `toward`
    // (its full flow) as the 3 F an hour limit lets the air move, but never
    // back beyond `from`, where the air floats without it. The flow then
    // takes exactly what the air gives there.
    float eased(float toward, float from) const
    {
        return holdWithin(holdWithin(toward, tp - 3.0f, tp + 3.0f), std::min(toward, from), std::max(toward, from));
    }

    void setPoints(const LoadCalc& calc, int z, int dayType);
    void internalGains(const LoadCalc& calc, int z, int dayType, const RunConstants& run, YearState& year, float dayWeight);
    void infiltration();
    void splitGains();
    void floatingTemperature();
    void thermostat();
    void massExchangeAndLoad();
    void capacityCheck();
    void clearLoadsAndFlows();
    void naturalVentilation(float low, float high);
    void outdoorAir();
    void coolingDecision();
    bool evaporativeCooling();
    void conventionalCooling();
    void countFreeCoolingHour(float dayWeight);
    void settleAir();
    void stepMassAndLedger(ZoneLedger& book);
    float loadComponents();
    void recordCooling(float envelope, YearState& year, const MonthState& month);
    void recordHeating(YearState& year, MonthState& month, float dayWeight);
    void addToBuildingHour();
};

// 1. Set points; a passive run has none the zone could reach.
void ZoneBalance::setPoints(const LoadCalc& calc, int z, int dayType)
{
    const int hr = h.hourOfDay;
    h.coolingSetpointF = passive ? 212.0f : calc.profileValue(z, 6, hr, dayType);
    h.heatingSetpointF = passive ? -40.0f : calc.profileValue(z, 7, hr, dayType);
    csp = h.coolingSetpointF;
    hsp = h.heatingSetpointF;
}

// 2. Internal gains, with the lights dimmed for daylight.
void ZoneBalance::internalGains(const LoadCalc& calc, int z, int dayType, const RunConstants& run, YearState& year, float dayWeight)
{
    const int hr = h.hourOfDay;
    h.lightsEquipKwZone = 0.0f;
    h.electricGain = 0.0f;
    h.peopleSensible = 0.0f;
    h.peopleLatent = 0.0f;
    if (h.skipMonthNow == 0) {
        const float occupants = zn.loads[1] * calc.profileValue(z, 1, hr, dayType);
        float lighting = zn.loads[4] * calc.profileValue(z, 3, hr, dayType);
        const float receptacles = zn.receptacleKw * calc.profileValue(z, 4, hr, dayType);
        h.lightsEquipKwZone = lighting + receptacles;
        if (lighting > 0.0f && wx.night == 0 && zn.daylighting == 'Y' && zn.targetIllum >= 1.0f) {
            const float ratio = std::min(zs.daylightFc / zn.targetIllum, 1.0f) * zs.daylitFraction;
            const float before = h.lightsEquipKwZone;
            lighting *= 1.0f - ratio;
            h.lightsEquipKwZone = lighting + receptacles;
            year.daylightSavingsKwh += (before - h.lightsEquipKwZone) * dayWeight;
        }
        year.lightingKwh += lighting * dayWeight;
        year.receptacleKwh += receptacles * dayWeight;
        h.lightingKw += lighting;
        h.receptacleKw += receptacles;
        h.electricGain = h.lightsEquipKwZone * 3413.0f;
        h.peopleSensible = run.peopleSensible * occupants;
        h.peopleLatent = run.peopleLatent * occupants;
    }
}

// 3. Infiltration, at the air's temperature as the hour begins.
void ZoneBalance::infiltration()
{
    c = zs.capacitance;
    flow = h.infiltrationFactor * zs.infiltrationCfm;
    h.infiltrationFlow = flow;
    infSensible = 1.08f * flow * (db - zs.airTemp);
    float infTotal = infSensible;
    if (infSensible > 0.0f && !passive) {
        h.lastEnthalpy = zoneEnthalpy(zs.airTemp, wx.pressure, zs.dewPoint);
        infTotal = std::max((wx.enthalpy - h.lastEnthalpy) * flow * 4.5f, infSensible);
    }
    infLatent = infTotal > infSensible ? infTotal - infSensible : 0.0f;
    h.zoneLatentLoad = h.peopleLatent + infLatent;
}

// 4. Split of the gains. The mass absorbs its share of the radiant gain;
// that share reaches the air only later, through the mass exchange.
// Departure from the reference method: it takes the internal convective
// gain as 0.58 of the lights' convective share plus the people's sensible
// gain, and the people's radiant share as 0.33 besides, so that 42 % of the
// lights' convective heat and 9 % of the people's never reach the zone.
// Here the convective and radiant shares of each gain add up to the whole
// gain: heat a zone is given cannot vanish from its balance.
void ZoneBalance::splitGains()
{
    const float internalConv = h.electricGain * zs.convectiveShare + h.peopleSensible * (1.0f - kPeopleRadiant);
    radiant = h.electricGain * zs.radiantShare + h.peopleSensible * kPeopleRadiant + zs.opaqueGain * 0.6f + zs.glassTransmitted;
    convective = zs.opaqueGain * 0.4f + zs.glassAbsorbedConducted + internalConv + infSensible;
    zoneGain = radiant + convective;
    airGain = convective + (1.0f - kMassRadiant) * radiant;
    h.convectiveGain = convective;
    h.internalConvective = internalConv;
    zs.gainPeakHigh = std::max(zs.gainPeakHigh, zoneGain);
    zs.gainPeakLow = std::min(zs.gainPeakLow, zoneGain);
}

// 5. Floating temperature.
// Departure from the reference method: it floats the air on the internal
// convective gain, the mass, the glass, the infiltration and the inside
// surfaces over the seasonal exterior area (at 1.47), and lets the other
// gains (wall and roof conduction, glass absorption, infiltration at the
// hour's start, the radiant gain) reach only the load. Here the air floats
// where every gain that reaches it, the mass and its conductances balance,
// so that the air the zone shows is the one its heat stands at.
void ZoneBalance::floatingTemperature()
{
    tp = zs.airTemp;
    m0 = zs.massTemp;
    h.previousAirTemp = tp;
    h.previousMassTemp = m0;
    // The glass conduction and the infiltration of the hour were taken at
    // the air's temperature as the hour began; these conductances say how
    // much they change as the air moves away from it within the hour. The
    // opaque surfaces' heat comes from the wall model as it stands.
    kInfiltration = 1.08f * flow;
    kEnvelope = zs.glassUA;
    // The mass absorbs its share of the radiant gain and exchanges with the
    // air over the hour; at a steady air temperature t it passes
    // massRadiantToAir x its gain + g x (m0 - t) to the air.
    massStored = kMassRadiant * radiant;
    g = zs.massConductance;
    const float kAir = kInfiltration + kEnvelope + c;
    conductance = kAir + g;
    // Heat the air would pass on if it stayed where it began: the gains
    // and the mass.
    gainAtTp = airGain + zs.massRadiantToAir * massStored + g * (m0 - tp);
    h.airGain = gainAtTp;
    h.airConductance = conductance;
    // The air floats to where it passes nothing on.
    h.floatTempF = tp + gainAtTp / conductance;

    ft = h.floatTempF;
}

// 6. Thermostat. Past a set point the system holds the air at it.
// Departure from the reference method: it also holds the air within 3 F of
// the last hour's. Here the air between the set points floats where its
// balance puts it, however far that is: held 3 F away, the heat the limit
// kept off the air would have no place to go. The limit is kept only where
// a flow that can be turned down takes the difference (`eased`).
void ZoneBalance::thermostat() { air = withinSetPoints(ft); }

// 7. Mass exchange and the hour's sensible load.
// Departure from the reference method: its load is the zone's gain plus the
// mass exchange at the thermostat's air, whatever the air is. Here the load
// a system meets is the heat the air passes on at the temperature the
// thermostat holds it at: the part of the radiant gain the mass absorbs
// stays in the mass, and the air's own storage and its extra losses as it
// moves are not the system's to remove. That load is 0 in a zone that
// floats; the reference load is kept beside it (`gainLoad`) for the one use
// that asks for it, a passive run's outdoor air.
void ZoneBalance::massExchangeAndLoad()
{
    qm = massExchange(air);
    sensible = airLoad(air);
    hourSensible = sensible;
    gainLoad = zoneGain + kInteriorFilm * zs.interiorArea * (m0 - air);
}

// 8. Capacity check: a load past 1.1 times the largest gain so far raises
// that mark. Departure from the reference method: it then moves the air to
// the last hour's plus the mass exchange over the capacitance, held within
// 3 F and the set points, and keeps the load. Here the air stays where the
// thermostat put it: moved, it could only come back to the set point or
// stand off it without the load changing, which is heat from nowhere.
void ZoneBalance::capacityCheck()
{
    if (sensible > 0.0f && sensible > 1.1f * zs.gainPeakHigh)
        zs.gainPeakHigh = 1.1f * sensible;
    else if (sensible < 0.0f && sensible < 1.1f * zs.gainPeakLow)
        zs.gainPeakLow = 1.1f * sensible;
}

// 9. No load, outdoor air or ventilation yet.
void ZoneBalance::clearLoadsAndFlows()
{
    total = 0.0f;
    oaLatent = 0.0f;
    qo = 0.0f;
    zs.outdoorAirCfm = 0.0f;
    h.natVentCfm = 0.0f;
    h.evapDewPointF = 0.0f;
    freeCooling = false;
    done = false;
    peopleLatentCounts = true;
    directK = 0.0f;
    directSource = db;
}

// 10. Natural ventilation, between the comfort limits.
// Departure from the reference method: it mixes the floating air with the
// outdoor air by the fraction min(1.08 x cfm / capacitance, 1), an air
// temperature that no balance backs, then works the flow back from it. Here
// the open windows' air settles where the flow takes away what the zone
// gives, and the flow printed is the one that puts the air where it stands.
void ZoneBalance::naturalVentilation(float low, float high)
{
    bool ended = false;
    bool compute = false;
    float tn = ft;
    if (passive) {
        if (ft <= high && db > ft) {
            ended = true;
        } else if ((wx.dailyMeanDb < low && ft < low && db < ft) || (ft > high && db > ft)) {
            compute = false;
        } else {
            compute = true;
        }
    } else {
        compute = !(sensible < 0.0f || db >= csp || (ft >= hsp && ft <= csp));
    }
    const float available = 1.08f * h.infiltrationFactor * zn.airflowPerArea;
    if (compute) {
        h.natVentCfm = available / 1.08f;
        // The open windows' air settles where it takes away what the
        // zone gives.
        tn = withFlow(available, db);
        if (!(tn > high && tn > ft)) {
            // The windows open as far as the 3 F limit asks, no further
            // than they can.
            air = eased(tn, ft);
            if ((tn < low || tn > high) && wx.dailyMeanDb < low && tn < low && tn < ft) air = ft;
            ended = true;
        }
    }
    if (ended) {
        qm = massExchange(air);
        sensible = airLoad(air);
        // The flow that moved the air where it stands.
        directK = flowNeeded(air, db, available);
        h.natVentCfm = directK / 1.08f;
        zs.outdoorAirCfm = h.natVentCfm;
        freeCooling = true;
        done = true;
    }
}

// 11. Outdoor air. In a passive run its fraction follows the zone's gain
// plus the mass exchange (the reference load), not the heat the floating
// air passes on, which is 0 there and would seal every passive zone.
// Departure from the reference method: it mixes the zone's air with the
// outdoor air by min(1.08 x cfm / capacitance, 1), and with a system moves
// the air only when the mixture lies between the set points. Here the zone
// and its outdoor air float together where the air takes what it carries;
// with a system, past a set point the system holds the two there.
void ZoneBalance::outdoorAir()
{
    const float quantity = zn.loads[3];
    if (quantity != 0.0f) {
        const float load = passive ? gainLoad : sensible;
        float f = 0.0f;
        if (load > 0.0f)
            f = zs.designCoolingLoad > 0.0f ? std::min(load / zs.designCoolingLoad, 1.0f) : 1.0f;
        else if (load < 0.0f)
            f = zs.peakHeatingLoad < 0.0f ? std::min(load / zs.peakHeatingLoad, 1.0f) : 1.0f;
        zs.outdoorAirCfm = zn.oaBasis.compare(0, 2, "PA") == 0 ? quantity * zs.maxSupplyCfm * f : quantity * f;
        zs.maxSupplyCfm = std::max(zs.maxSupplyCfm, zs.outdoorAirCfm);
    }
    const float cfm = zs.outdoorAirCfm;
    // Outdoor air that reaches the zone while no system runs mixes with
    // its air: it takes the heat it carries, no more. The zone and its
    // outdoor air float together, as the air alone does.
    directK = 1.08f * cfm;
    const float tm = withFlow(directK, db);
    if (passive) {
        if (cfm != 0.0f) {
            air = tm;
            qm = massExchange(air);
            sensible = airLoad(air);
        }
        freeCooling = true;
        done = true;
    } else {
        if (cfm != 0.0f) {
            // Past a set point the system holds the two there.
            air = withinSetPoints(tm);
            qm = massExchange(air);
            hourSensible = airLoad(air);
            sensible = hourSensible;
        }
        qo = 1.08f * cfm * (db - air);
        total = hourSensible + qo;
    }
}

// 12. Cooling decision.
void ZoneBalance::coolingDecision()
{
    bool conventional = true;
    if (total <= 0.0f) {
        peopleLatentCounts = false;
        conventional = false;
    } else if (db < zs.economizerLimitF) {
        // The economiser takes as much outdoor air as what the zone gives
        // asks for, and the hour needs no cooling. The supply flow the zone
        // has needed so far is no limit: early in the year it falls short
        // of a sunny winter day's. Departure from the reference method: it
        // counts the free hour and leaves the air where the outdoor-air step
        // put it; here the economiser's air moves it (`settleAir`).
        freeCooling = true;
        conventional = false;
        directK = flowNeeded(air, db, std::numeric_limits<float>::infinity());
    } else if (zn.hvacType == 15) {
        conventional = !evaporativeCooling();
    }
    if (conventional) conventionalCooling();
    // Departure from the reference method: it books a heating load whenever
    // the load comes out negative. Air above the heating set point floats:
    // no thermostat calls for heat there, though the zone and its outdoor
    // air lose heat as it cools.
    if (total < 0.0f && air > hsp) {
        total = 0.0f;
        sensible = 0.0f;
    }
}

// The evaporative cooler meets the load when its supply air brings the zone
// down to the cooling set point; false when it cannot. Departure from the
// reference method: it mixes the floating air with the supply air by
// min(1.08 x flow / capacitance, 1); here the air settles where the supply
// air takes what the zone gives, as near as the 3 F limit lets it move.
bool ZoneBalance::evaporativeCooling()
{
    const float flowAir = zs.designCoolingLoad > 0.0f ? sensible * zs.maxSupplyCfm / zs.designCoolingLoad : zs.maxSupplyCfm;
    const float ka = 1.08f * std::max(flowAir, 0.0f);
    const float tn = withFlow(ka, h.evapSupplyF);
    if (!(tn <= csp)) return false;
    air = eased(withinSetPoints(tn), ft);
    holdToSetPoints();
    qm = massExchange(air);
    sensible = airLoad(air);
    h.evapDewPointF = 2.0f * wx.wetBulb - h.evapSupplyF;
    directSource = h.evapSupplyF;
    directK = flowNeeded(air, directSource, ka);
    freeCooling = true;
    return true;
}

// A conventional system's load: the sensible load with the latent load and
// the outdoor air's enthalpy.
void ZoneBalance::conventionalCooling()
{
    const float cfm = zs.outdoorAirCfm;
    if (cfm == 0.0f) {
        // Departure from the reference method: a zone without outdoor air
        // is cooled for its sensible load only. Here it still carries its
        // people and infiltration latent load: the coil dries that moisture
        // whether or not outdoor air comes in.
        total = hourSensible + qo + h.zoneLatentLoad;
    } else {
        h.lastEnthalpy = zoneEnthalpy(air, wx.pressure, zs.dewPoint);
        const float qt = wx.enthalpy > h.lastEnthalpy ? (wx.enthalpy - h.lastEnthalpy) * cfm * 4.5f : 0.0f;
        oaLatent = qt > qo ? qt - qo : 0.0f;
        total = hourSensible + h.zoneLatentLoad + qt;
    }
    // Air still below the cooling set point: the system is not cooling yet;
    // the zone floats with its outdoor air. Departure from the reference
    // method: it applies this to zones with outdoor air only; here a zone
    // without it is not cooled below its set point either.
    if (air < csp && total > 0.0f) {
        total = 0.0f;
        sensible = 0.0f;
    }
}

// 13. Free cooling.
void ZoneBalance::countFreeCoolingHour(float dayWeight)
{
    zs.freeCoolingHours += dayWeight;
    total = 0.0f;
    oaLatent = 0.0f;
}

// 14. The hour's end. With the system on, the system removes the heat the
// air passes on at its final temperature. Otherwise the air ends where what
// the zone gives is carried off by the flows that reached it (none: its
// floating temperature), so that the air the zone shows is the one its heat
// stands at. Departure from the reference method: it leaves the air where
// the steps before put it, whether or not the zone's heat stands there.
void ZoneBalance::settleAir()
{
    systemOn = !passive && !freeCooling && total != 0.0f;
    direct = 0.0f;
    if (systemOn) {
        const float settled = airLoad(air);
        total += settled - hourSensible;
        sensible = settled;
        hourSensible = settled;
        zs.directCfm = 0.0f;
    } else {
        air = withFlow(directK, directSource);
        direct = directK * (directSource - air);
        if (freeCooling) sensible = airLoad(air);
        zs.directCfm = directK / 1.08f;
    }
    zs.directSourceF = directSource;
}

// Mass: the exact step over the hour, against the air; the zone's ledger
// takes the hour's heat, and the zone keeps its air and loads. Departure
// from the reference method: it steps the mass once by 0.8 of the radiant
// gain less the exchange with the hour's air, from the mass as the hour
// began, which overshoots and swings when the exchange over an hour exceeds
// the mass's capacity; the exact step is stable at any ratio.
void ZoneBalance::stepMassAndLedger(ZoneLedger& book)
{
    qm = massExchange(air);
    const float massNext = m0 + (massStored - qm) / zs.massCapacity;

    const float absorbed = zs.glassSolar - zs.glassTransmitted;
    book.gains += static_cast<double>(h.electricGain + h.peopleSensible + zs.glassSolar);
    book.conduction += static_cast<double>(zs.opaqueGain + zs.glassAbsorbedConducted - absorbed - kEnvelope * (air - tp));
    book.airExchange += static_cast<double>(infSensible - kInfiltration * (air - tp) + direct);
    if (systemOn) {
        book.airExchange += static_cast<double>(qo);
        book.system -= static_cast<double>(sensible + qo);
    }
    book.stored += static_cast<double>(c * (air - tp) + zs.massCapacity * (massNext - m0));
    zs.massTemp = massNext;
    if (passive) {
        total = 0.0f;
        sensible = 0.0f;
    }
    zs.airTemp = air;
    zs.sensibleLoad = sensible;
    zs.totalLoad = total;
}

// 15. Load components; returns the envelope's part of them. Departure from
// the reference method: it holds the wall and the window conduction at 0 or
// above. Here they keep their sign: a heating hour's components would
// otherwise lose the walls' and windows' heat loss, the main part of what
// they explain.
float ZoneBalance::loadComponents()
{
    auto& comp = zs.components;
    comp[kRoof] = zs.roofGain;
    comp[kWalls] = zs.opaqueGain - zs.roofGain;
    comp[kWindowConduction] = zs.glassTransmitted + zs.glassAbsorbedConducted - zs.glassSolar;
    comp[kWindowSolar] = zs.glassSolar;
    comp[kLightsEquipment] = h.electricGain;
    comp[kPeopleSensible] = h.peopleSensible;
    comp[kPeopleLatent] = peopleLatentCounts ? h.peopleLatent : 0.0f;
    comp[kOutdoorAirSensible] = qo;
    comp[kOutdoorAirLatent] = oaLatent;
    comp[kInfiltrationSensible] = infSensible;
    comp[kInfiltrationLatent] = infLatent;
    float envelope = infSensible;
    for (int k = 1; k <= 6; ++k) envelope += comp[ix(k)];
    return envelope;
}

// A cooling hour: the zone's design peak and the hour's and year's sums.
void ZoneBalance::recordCooling(float envelope, YearState& year, const MonthState& month)
{
    const auto& comp = zs.components;
    if (total > zs.peakCoolingLoad) {
        zs.peakCoolingLoad = total;
        zs.designCoolingLoad = std::min(sensible, total);
        zs.envelopeShare = std::min(envelope / total, 1.0f);
        zs.maxSupplyCfm = hourSensible / 21.6f;
        zs.sensibleRatio = hourSensible / total;
    }
    h.coolingLoad += total;
    for (int k = 1; k <= 11; ++k) year.coolingComponents[ix(k)] += comp[ix(k)] * month.dayWeightMillionth;
}

// A heating hour: the zone's heating peaks, the hour's and year's sums and
// the month's useful solar gain.
void ZoneBalance::recordHeating(YearState& year, MonthState& month, float dayWeight)
{
    auto& comp = zs.components;
    const float h1 = sensible - zs.glassSolar - h.electricGain - h.peopleSensible;
    if (h1 < zs.peakHeatingLoad) {
        zs.peakHeatingLoad = h1;
        const float rise = zs.heatingSupplyF - 72.0f;
        zs.heatingCfm = rise > 0.0f ? std::fabs(h1) / (rise * 1.08f) : 0.0f;
    }
    const float h2 = h1 + qo;
    zs.peakHeatingWithOA = std::min(zs.peakHeatingWithOA, h2);
    h.heatingLoadWithOA += h2;
    h.heatingLoad += total;
    if (zn.heatingEff > 0.0f) h.heatingPerCop += total / zn.heatingEff;
    comp[kPeopleLatent] = 0.0f;
    comp[kOutdoorAirLatent] = 0.0f;
    comp[kInfiltrationLatent] = 0.0f;
    for (int k = 1; k <= 11; ++k) year.heatingComponents[ix(k)] += comp[ix(k)] * month.dayWeightMillionth;
    if (sensible <= 0.0f)
        month.usefulSolar += zs.glassSolar * dayWeight;
    else if (sensible < zs.glassSolar)
        month.usefulSolar += (zs.glassSolar - sensible) * dayWeight;
}

// The zone's part of the building's hour.
void ZoneBalance::addToBuildingHour()
{
    h.lightsEquipKw += h.lightsEquipKwZone;
    if (total != 0.0f)
        for (int k = 1; k <= 11; ++k) h.components[ix(k)] += zs.components[ix(k)];
}

} // namespace

void LoadCalc::zoneBalance(int z, int /*month*/, float dayWeight, int dayType)
{
    ZoneBalance b(s_.weather, s_.zones[ix(z)], zones_[ix(z)], hour_, s_.options.runType == 4);
    b.setPoints(*this, z, dayType);
    b.internalGains(*this, z, dayType, run_, year_, dayWeight);
    b.infiltration();
    b.splitGains();
    b.floatingTemperature();
    b.thermostat();
    b.massExchangeAndLoad();
    b.capacityCheck();
    b.clearLoadsAndFlows();
    if (b.zn.natVent == 'Y') b.naturalVentilation(run_.comfortLowF, run_.comfortHighF);
    if (!b.done) b.outdoorAir();
    if (!b.done) b.coolingDecision();
    if (b.freeCooling) b.countFreeCoolingHour(dayWeight);
    auto& book = s_.zoneLedgers[ix(z)];
    b.settleAir();
    b.stepMassAndLedger(book);
    const float envelope = b.loadComponents();
    if (b.total > 0.0f)
        b.recordCooling(envelope, year_, month_);
    else if (b.total < 0.0f)
        b.recordHeating(year_, month_, dayWeight);
    b.addToBuildingHour();
}

void LoadCalc::zoneFansComfortHumidity(int z, float dayWeight, int dayType)
{
    const auto& wx = s_.weather;
    const auto& zn = s_.zones[ix(z)];
    auto& zs = zones_[ix(z)];
    auto& h = hour_;
    const int hr = h.hourOfDay;
    const bool passive = s_.options.runType == 4;
    const float load = zs.sensibleLoad;

    // 1. Fans.
    const float fanProfile = profileValue(z, 5, hr, dayType);
    const float occupancy = profileValue(z, 1, hr, dayType);
    float f = 0.0f;
    if (fanProfile == 1.0f) {
        if (zn.hvacType >= 5 && zn.hvacType <= 11) {
            f = load != 0.0f ? 1.0f : 0.0f;
        } else {
            if (load > 0.0f)
                f = zs.designCoolingLoad > 0.0f ? load / zs.designCoolingLoad : 1.0f;
            else if (load < 0.0f)
                f = zs.peakHeatingLoad < 0.0f ? load / zs.peakHeatingLoad : 1.0f;
            if (load != 0.0f) f = std::max(f, 0.2f);
            if (zn.hvacType == 15 && load != 0.0f) f = 1.0f;
        }
    } else if (occupancy > 0.0f) {
        f = load != 0.0f ? 0.2f : 0.0f;
    }
    f = std::min(f, 1.0f);
    h.supplyCfmZone = std::max(f * zs.maxSupplyCfm, zs.outdoorAirCfm);
    const float brake = h.supplyCfmZone * zn.staticPressure / run_.fanDivisor;
    h.fanKw += 0.75f * brake;
    h.supplyCfm += h.supplyCfmZone;

    // 2. Mean surface and operative temperature, comfort counters.
    zs.meanSurfaceTemp = zs.enclosureArea > 0.0f ? (zs.massTemp * zs.interiorArea + zs.surfaceTA) / zs.enclosureArea : zs.airTemp;
    zs.surfaceTA = zs.meanSurfaceTemp;
    zs.operativeTemp = 0.33f * zs.airTemp + 0.67f * zs.meanSurfaceTemp;
    if (h.skipMonthNow == 0 && occupancy > 0.0f) {
        const float op = zs.operativeTemp;
        if (op > run_.comfortHighF) {
            zs.comfort[kDegreeHoursAbove] += (op - run_.comfortHighF) * dayWeight;
            zs.comfort[kHoursAbove] += dayWeight;
        } else if (op < run_.comfortLowF) {
            zs.comfort[kDegreeHoursBelow] += (run_.comfortLowF - op) * dayWeight;
            zs.comfort[kHoursBelow] += dayWeight;
        } else {
            zs.comfort[kHoursWithin] += dayWeight;
        }
    }

    // 3. The air the zone exchanges this hour: its outdoor air, or, when it
    // is not heated, the supply air of an economiser or an evaporative
    // cooler, or the natural ventilation.
    h.airCfm = zs.outdoorAirCfm;
    if (zs.totalLoad >= 0.0f) {
        if (wx.dryBulb <= zs.economizerLimitF && zn.economizer == 'Y') h.airCfm = h.supplyCfmZone;
        if (h.natVentCfm > 0.0f) h.airCfm = h.natVentCfm;
        if (h.evapDewPointF > 0.0f) h.airCfm = h.supplyCfmZone;
    }

    // Humidity: the dew point moves towards a blend of the outdoor and
    // the zone's own dew point plus the latent gain, at most 3 F an hour.
    // Departure from the reference method: it adds the whole outdoor dew
    // point to a quarter of the zone's, weights that sum to 1.25, so a zone
    // without a moisture gain settles a third above the outdoor dew point
    // (67 F for 50 F outdoors). Here the weights are 0.75 and 0.25.
    if (run_.detailFlag == 5) moistureBalance(z);
    const float blended = h.zoneLatentLoad * 0.75f / 1000.0f + 0.75f * wx.dewPoint + 0.25f * zs.dewPoint;
    float d;
    if (!passive) {
        d = zs.totalLoad > 0.0f ? (1.0f - zs.sensibleRatio) * 5.0f + zs.supplyTempF : blended;
        if (d > zs.airTemp - 15.0f) d = zs.airTemp - 15.0f;
    } else {
        d = blended;
        if (d >= zs.airTemp) d = zs.airTemp - 0.5f;
        if (d <= wx.dewPoint) d = wx.dewPoint + 1.0f;
    }
    d = holdWithin(d, zs.dewPoint - 3.0f, zs.dewPoint + 3.0f);
    zs.dewPoint = d;
    {
        float db = zs.airTemp, p = wx.pressure, dp = d;
        float wb = 0, pv = 0, w = 0, hh = 0, v = 0, rh = 0;
        PSY2(db, wb, p, dp, pv, w, hh, v, rh);
        zs.relHumidity = rh;
        zs.moisture = v > 0.0f ? w * zs.volume / v : 0.0f;
        h.zoneHumidityRatio = w;
        h.zoneSpecificVolume = v;
        h.zoneEnthalpy = hh;
    }

    // 4. Extreme-day snapshots for the comfort report.
    const auto hi = ix(hr);
    const auto zi = ix(z);
    auto snap = [&](ExtremeDay& t) {
        t.outdoorDb[hi] = wx.dryBulb;
        t.air[zi][hi] = zs.airTemp;
        t.meanSurface[zi][hi] = zs.meanSurfaceTemp;
        t.operative[zi][hi] = zs.operativeTemp;
        t.relHumidity[zi][hi] = zs.relHumidity;
    };
    // The hottest generated day holds the month's top rank, which is its day count.
    const bool hottestDay = wx.dayRank != 0 && wx.dayRank == daysInMonth(month_.month, s_.projectYear);
    if (hottestDay || wx.dryBulb == s_.dbExtremes.high[hi]) snap(hot_);
    if (wx.dayRank == 1 || wx.dryBulb == s_.dbExtremes.low[hi]) snap(cold_);
}

// The zone's moisture balance of the hour, for the diagnostic file only: it
// changes nothing that the simulation reads.
void LoadCalc::moistureBalance(int z)
{
    const auto& wx = s_.weather;
    auto& zs = zones_[ix(z)];
    auto& h = hour_;
    MoistureBalance& m = h.moistureBalance;
    const float volume = zs.volume;
    const float density = volume > 0.0f ? zs.moisture / volume : 0.0f;
    auto exchange = [volume](float cfm) { return holdWithin(cfm * 60.0f, 1.0f, std::max(0.9f * volume, 1.0f)); };
    auto airDensity = [&wx](float db, float dp) {
        float t = db, p = wx.pressure, d = dp;
        float wb = 0, pv = 0, w = 0, hh = 0, v = 0, rh = 0;
        PSY2(t, wb, p, d, pv, w, hh, v, rh);
        return v > 0.0f ? w / v : 0.0f;
    };

    m.density = density;
    m.infiltration = (h.humidityDensity - density) * exchange(h.infiltrationFlow);
    m.people = h.peopleLatent / 1000.0f;
    const float a = h.airCfm;
    m.airCfm = a;
    const bool heating = zs.totalLoad < 0.0f;
    if (heating) {
        m.air = (h.humidityDensity - density) * exchange(a);
    } else if (zs.totalLoad > 0.0f) {
        const float part = zs.designCoolingLoad != 0.0f ? std::min(std::fabs(zs.sensibleLoad / zs.designCoolingLoad), 1.0f) : 1.0f;
        m.air = (airDensity(zs.supplyTempF, zs.supplyTempF) - density) * exchange(part * zs.maxSupplyCfm);
    } else if (h.evapDewPointF > 0.0f) {
        m.air = (airDensity(h.evapSupplyF, h.evapDewPointF) - density) * exchange(h.supplyCfmZone);
    } else {
        m.air = (h.humidityDensity - density) * exchange(a);
    }
    m.moisture = zs.moisture;
    if (!heating) {
        m.moisture += m.infiltration + m.people + m.air;
        zs.dryAirMass = wx.specificVolume > 0.0f ? volume / wx.specificVolume : 0.0f;
        zs.balanceHumidityRatio = holdWithin(zs.dryAirMass > 0.0f ? m.moisture / zs.dryAirMass : 0.0f, 0.001f, 0.1f);
    }
}

void LoadCalc::zoneEnergy(int z, float dayWeight, int dayType)
{
    const auto& wx = s_.weather;
    const auto& zn = s_.zones[ix(z)];
    auto& zs = zones_[ix(z)];
    auto& h = hour_;
    const auto hr = ix(h.hourOfDay);
    const auto q = ix(month_.quarter);
    const float total = zs.totalLoad;

    if (total < 0.0f) {
        if (zn.heatingEff > 0.0f) year_.seasonal[hr][1][q] += -total / zn.heatingEff;
        const float input = zs.heatingEfficiency > 0.0f ? total / zs.heatingEfficiency : 0.0f;
        if (zs.heatingEfficiency > 1000.0f) {
            year_.heatingCost -= run_.elecPrice * input * dayWeight;
            year_.heatingSite -= 0.003413f * input * dayWeight;
            year_.heatingSource -= 0.0105f * input * dayWeight;
            h.heatingInput += std::fabs(3.413f * input);
            h.electricDemand -= input;
            month_.hvacElectricity -= input;
        } else {
            year_.heatingCost -= run_.gasPricePerMBtu * input * dayWeight / 1000.0f;
            year_.heatingSite -= input * dayWeight / 1000.0f;
            year_.heatingSource -= input * dayWeight / 1000.0f;
            h.heatingInput += std::fabs(input);
            h.gasDemand -= input;
            month_.hvacFuel -= input;
        }
    } else {
        float eff = zn.coolingEff;
        SYSCOP(wx.dryBulb, wx.wetBulb, wx.dailyMeanDb, total, zs.peakCoolingLoad, zn.hvacType, zn.coolingEff, eff);
        if (h.hourOfDay > 12 && h.hourOfDay < 17) {
            month_.afternoonEffSum += eff;
            month_.afternoonEffCount += 1;
        }
        const float kw = eff > 0.0f ? total / (eff * 1000.0f) : 0.0f;
        year_.seasonal[hr][3][q] += kw;
        h.electricDemand += kw;
        month_.hvacElectricity += kw;
        h.coolingKw += kw;
        year_.coolingCost += run_.elecPrice * kw * dayWeight;
        year_.coolingKwh += kw * dayWeight;
        month_.coolingKwh += kw * dayWeight;
    }

    if (h.skipMonthNow == 0 && zs.heatingEfficiency > 0.0f) {
        const float w = zn.loads[2] * 8.33f * h.hotWaterRiseF * profileValue(z, 2, h.hourOfDay, dayType);
        const int f = zn.heatingType;
        const float factor = f >= 1 && f <= HeatingTypes ? s_.fuel.efficiencyFactor[ix(f)] : 0.0f;
        h.waterHeatingInput += w * factor / (zs.heatingEfficiency * 1000.0f);
        const float y = w / zs.heatingEfficiency;
        if (f >= 2) {
            h.electricDemand += y;
            month_.hvacElectricity += y;
            year_.waterCost += y * run_.elecPrice * dayWeight;
            year_.waterSite += y * 0.003413f * dayWeight;
            year_.waterSource += y * 0.0105f * dayWeight;
        } else {
            h.gasDemand += y;
            month_.hvacFuel += y;
            year_.waterCost += y * run_.gasPricePerMBtu * dayWeight / 1000.0f;
            year_.waterSite += y * dayWeight / 1000.0f;
            year_.waterSource += y * dayWeight / 1000.0f;
        }
    }
}

void LoadCalc::buildingHour(int month, float dayWeight)
{
    const auto& wx = s_.weather;
    auto& h = hour_;
    const int zonesRead = std::clamp(s_.zonesRead, 0, MaxZones);
    const auto hr = ix(h.hourOfDay);
    const auto q = ix(month_.quarter);

    if (zonesRead > 0) {
        // The mean of the zones' air, whatever their order in the file: a
        // float sum in file order moved its last bit, and the infiltration
        // of every zone the next hour with it.
        std::array<float, MaxZones> air{};
        for (int z = 1; z <= zonesRead; ++z) air[static_cast<std::size_t>(z - 1)] = zones_[ix(z)].airTemp;
        std::sort(air.begin(), air.begin() + zonesRead);
        double sum = 0.0;
        for (int z = 0; z < zonesRead; ++z) sum += air[static_cast<std::size_t>(z)];
        run_.designIndoorF = static_cast<float>(sum / zonesRead);
    }
    month_.hourlyCalls += 1;

    year_.seasonal[hr][2][q] += h.waterHeatingInput * 1000.0f;
    year_.seasonal[hr][4][q] += h.fanKw + h.lightsEquipKw;

    h.electricDemand += h.fanKw + h.lightsEquipKw;
    month_.peakElectric = std::max(month_.peakElectric, h.electricDemand);
    month_.peakGas = std::max(month_.peakGas, h.gasDemand);
    day_.electric1[hr] = h.electricDemand;
    day_.electric2[hr] = h.electricDemand;
    day_.gas1[hr] = h.gasDemand;
    day_.gas2[hr] = h.gasDemand;

    if (h.supplyCfm > 0.1f) month_.fanHours += dayWeight;
    month_.fanKwh += h.fanKw * dayWeight;
    if (h.skipMonthNow == 0) month_.lightsReceptaclesKwh += h.lightsEquipKw * dayWeight;
    month_.waterHeating += h.waterHeatingInput * dayWeight;
    month_.heatingLoad += -h.heatingLoad * dayWeight;
    month_.heatingPerCop += -h.heatingPerCop * dayWeight;
    month_.coolingLoad += h.coolingLoad * dayWeight;

    h.components[kLightsEquipment] = h.lightsEquipKw * 3413.0f;

    auto& yp = s_.yearPeak;
    // The peak is held as the reports print it, in single precision.
    const auto coolingLoad = static_cast<float>(h.coolingLoad);
    if (coolingLoad > 0.0f) {
        if (coolingLoad > year_.peakCoolingLoad) {
            year_.peakCoolingNewFlag = 1;
            day_.summerCapture = 1;
            year_.peakCoolingLoad = coolingLoad;
            run_.designLoadSum = std::max(run_.designLoadSum, coolingLoad);
            clock12(h.hourOfDay, yp.peakCoolHour, yp.peakCoolAmPm);
            yp.peakCoolDay = h.dayOfMonth;
            yp.peakCoolMonth = month;
            year_.peakCoolingDb = wx.dryBulb;
            for (int k = 1; k <= 11; ++k) year_.peakCoolingComponents[ix(k)] = h.components[ix(k)] / 1000.0f;
        }
        month_.fullLoadCoolingHours += coolingLoad * dayWeight / year_.peakCoolingLoad;
    } else if (wx.dryBulb < yp.minDb) {
        yp.minDb = wx.dryBulb;
        yp.minDbCopy = wx.dryBulb;
        yp.newRecord = 1;
        day_.winterCapture = 1;
        yp.heatingLoadWithOa = h.heatingLoadWithOA;
        year_.heatingLoadAtLowestDb = h.heatingLoadWithOA;
        clock12(h.hourOfDay, yp.minHour, yp.minAmPm);
        yp.minDay = h.dayOfMonth;
        yp.minMonth = month;
        yp.minMonthCopy = month;
        for (int k = 1; k <= 11; ++k) yp.components[ix(k)] = h.components[ix(k)] / 1000.0f;
        yp.components[kLightsEquipment] = 0.0f;
        yp.components[kPeopleLatent] = 0.0f;
        yp.components[kOutdoorAirLatent] = 0.0f;
        yp.components[kInfiltrationLatent] = 0.0f;
    }
}

} // namespace tavo
