// Entry points of the load calculation and its set-up pass.
#include "engine/loads/energy.h"

#include "engine/driver/engineclock.h"
#include "engine/driver/inputbounds.h"
#include "engine/driver/fixedcol.h"
#include "engine/driver/psychro.h"
#include "engine/loads/hourly_out.h"
#include "engine/loads/reports.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <numeric>
#include <tuple>
#include <vector>

namespace tavo {

namespace {

// Ground reflectances by exposure code 1..7 (codes above 6 count as 7).
constexpr float kExposureA[8] = {0.0f, 0.07f, 0.22f, 0.15f, 0.18f, 100.0f, 0.0f, 0.0f};
// Daylight reflectance of the ground in front of a wall. Concrete takes the
// solar reflectance of its own ground cover (a reflectance cannot exceed 1).
constexpr float kExposureB[8] = {0.0f, 0.06f, kExposureA[2], 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

// Truncates the code and clamps it to 1..7: 6.9 gives 6, 8 gives 7, 0.5 gives 1.
int exposureIndex(float code)
{
    int e = static_cast<int>(code);
    if (e > 6) e = 7;
    if (e < 1) e = 1;
    return e;
}

// Slot 1..n holding `id`, or 0 when none does.
template <class Ids>
int slotOf(const Ids& ids, int n, int id)
{
    // Ids are 1-based. On duplicates the first matching slot is returned.
    for (int i = 1; i <= n; ++i)
        if (ids[static_cast<std::size_t>(i)] == id) return i;
    return 0;
}

std::string zoneKey(const Zone& zn, std::size_t n)
{
    // Falls back to the whole text when it is shorter than n.
    return zn.numberText.substr(0, std::min(n, zn.numberText.size()));
}

} // namespace

// Keeps a reference to the storage, so the storage must outlive this object.
LoadCalc::LoadCalc(EngineStorage& storage) : s_(storage) {}

bool LoadCalc::isSI() const
{
    // The unit system is SI only when the text starts with exactly "SI".
    return s_.reportUnits.size() >= 2 && s_.reportUnits.compare(0, 2, "SI") == 0;
}

void LoadCalc::monitorLine(const std::string& text)
{
    s_.files.monitor.line(text);
}

void LoadCalc::reportLine(const std::string& text)
{
    s_.files.sim.line(text);
}

float LoadCalc::profileValue(int zoneIndex, int type, int hourOfDay, int dayType) const
{
    // Out-of-range arguments give 0, as does a zone profile of 0, which checkZoneProfiles uses for
    // "none".
    if (type < 1 || type > ProfileTypes || hourOfDay < 1 || hourOfDay > 24 || dayType < 1 || dayType > 3)
        return 0.0f;
    const int p = zones_[static_cast<std::size_t>(zoneIndex)].profile[static_cast<std::size_t>(type)];
    if (p < 1 || p > MaxProfiles) return 0.0f;
    return s_.profiles.values[static_cast<std::size_t>(type)][static_cast<std::size_t>(p)]
                            [static_cast<std::size_t>(hourOfDay)][static_cast<std::size_t>(dayType)];
}

// The order of steps matters. startMonth and the zeroed area and cost totals must be set before
// prepareZones adds to them. year_ is reset before prepareZones writes its peak load.
// meanCoolingEfficiency from prepareZones seeds the afternoon sum afterwards. The return value is
// the count of errors found.
int LoadCalc::setup()
{
    setupDone_ = true;
    errors_ = 0;
    month_.afternoonEffCount = 0;

    echoProfiles();

    // The emission factors are scaled in place, so every further call to setup scales them again.
    if (isSI())
        for (auto& fuel : run_.emissionFactors)
            for (auto& f : fuel) f *= 0.9072f;

    // Comfort band in F, and as shown in whole report units.
    const auto& opt = s_.options;
    // An upper comfort bound of zero selects the 68-79 F default whatever the lower bound is.
    // Otherwise SI bounds are converted from C.
    if (opt.comfortUpper == 0.0f) {
        run_.comfortLowF = 68.0f;
        run_.comfortHighF = 79.0f;
    } else if (isSI()) {
        run_.comfortLowF = opt.comfortLower * 1.8f + 32.0f;
        run_.comfortHighF = opt.comfortUpper * 1.8f + 32.0f;
    } else {
        run_.comfortLowF = opt.comfortLower;
        run_.comfortHighF = opt.comfortUpper;
    }
    if (isSI()) {
        // The shown values are rounded to the nearest whole unit: 79 F gives (47/1.8)+0.5 = 26.6,
        // shown as 26 C.
        run_.comfortShownLow = static_cast<int>((run_.comfortLowF - 32.0f) / 1.8f + 0.5f);
        run_.comfortShownHigh = static_cast<int>((run_.comfortHighF - 32.0f) / 1.8f + 0.5f);
    } else {
        run_.comfortShownLow = static_cast<int>(run_.comfortLowF + 0.5f);
        run_.comfortShownHigh = static_cast<int>(run_.comfortHighF + 0.5f);
    }

    // Optional detail switch placed by a user in the working folder.
    run_.detailFlag = 0;
    {
        InFile detail;
        std::string line;
        // A missing file or an unreadable first line leaves the level at 0.
        if (detail.open("detail.hry", s_.files.workDir) && detail.readLine(line)) {
            // One number to the field: "1 0" is not 10.
            if (auto v = readIntField(line, 1, 10); v && !twoNumbers(textField(line, 1, 10)))
                run_.detailFlag = static_cast<int>(*v);
        }
    }

    run_.peopleSensible = 250.0f;
    run_.peopleLatent = 200.0f;

    prepareWeatherConstants();
    collectWallOrientations();

    {
        const std::tm local = engineLocalTime();
        run_.clockHour = local.tm_hour;
        run_.clockMinute = local.tm_min;
    }

    monitorLine(FixedLine()
                    .A(" idayct=").I(s_.dayOfWeek, 5)
                    .A("  jnyday=").I(opt.jan1Weekday, 5)
                    .A("  jbegin=").I(opt.firstDay, 5)
                    .str());

    // Year peak records start at placeholder hours; the first qualifying hour replaces them.
    auto& yp = s_.yearPeak;
    // minDb starts at 999 so that any real dry-bulb is lower and replaces it.
    yp.peakCoolHour = 3;
    yp.peakCoolAmPm = PmText;
    yp.peakCoolDay = 1;
    yp.peakCoolMonth = 1;
    yp.minHour = 7;
    yp.minAmPm = AmText;
    yp.minDay = 1;
    yp.minMonth = 1;
    yp.minDb = 999.0f;
    month_.hourlyCalls = 0;
    year_ = YearState{};
    month_.hvacFuel = 0.0f;
    run_.gasPricePerMBtu = s_.economics.gasCost * 10.0f;
    run_.elecPrice = s_.economics.elecCost;

    // Demand-charge steps become cumulative upper limits.
    auto& dr = s_.demand;
    // Each step limit is added to all earlier ones: 100, 200, 300 become 100, 300, 600. Fewer than
    // two steps leave the limits unchanged, and every further setup accumulates again.
    const int n = std::clamp(dr.steps, 0, MaxDemandSteps);
    for (int i = 2; i <= n; ++i) dr.kwLimit[static_cast<std::size_t>(i)] += dr.kwLimit[static_cast<std::size_t>(i - 1)];

    run_.wallInsulationCost = 0.0f;
    run_.glazingCost = 0.0f;
    // Turns the first day into a month: day 1 gives 1, day 45 gives 2, day 365 gives 13, clamped
    // to 12. A day of 0 or less counts as 1.
    run_.startMonth = std::clamp((std::max(opt.firstDay, 1) + 30) / 30, 1, 12);
    run_.totalZoneArea = 0.0f;
    run_.grossWallArea = 0.0f;
    run_.grossWindowArea = 0.0f;

    // The light-shelf distribution as the daylight routine reads it.
    daylight_ = DaylightTable{};
    // Only rows 1..LightShelfRows are copied; the rest keep the zeros of the reset above.
    for (std::size_t r = 1; r <= LightShelfRows; ++r) {
        daylight_.k1[r] = s_.lightShelf.key1[r];
        daylight_.k2[r] = s_.lightShelf.key2[r];
        for (std::size_t j = 1; j <= 6; ++j)
            for (std::size_t k = 1; k <= 3; ++k) daylight_.t[r][j][k] = s_.lightShelf.values[r][j][k];
    }

    prepareZones();

    // Final clearing of the run's accumulators.
    for (int z = 1; z <= MaxZones; ++z) {
        auto& zs = zones_[static_cast<std::size_t>(z)];
        zs.peakCoolingLoad = 0.0f;
        zs.peakHeatingWithOA = 0.0f;
        zs.heatingCfm = 0.0f;
        zs.freeCoolingHours = 0.0f;
        zs.gainPeakHigh = 0.0f;
        zs.gainPeakLow = 0.0f;
    }
    year_.peakElectric = 0.0f;
    year_.peakGas = 0.0f;
    year_.heatingLoadAtLowestDb = 0.0f;
    year_.centralPlantCooling = 0.0f;
    day_ = DayState{};
    // Both flags start at 1 so that the first endDay records the winter and summer values.
    day_.summerCapture = 1;
    day_.winterCapture = 1;
    month_.afternoonEffSum = run_.meanCoolingEfficiency;

    monitorLine("");
    monitorLine("Returning from initial setup processing:");
    writeHourlyHeadings(s_, *this);
    return errors_;
}

void LoadCalc::echoProfiles()
{
    // Profile numbers 0 and 99 are skipped. Numbers outside the table print as zeros. Types 1..4
    // print with two decimals, the others as whole numbers.
    static const char* const kDayLabels[4] = {"", " M-F", " Sat", " Sun"};
    for (int t = 1; t <= ProfileTypes; ++t) {
        const auto& numbers = s_.profiles.numbers[static_cast<std::size_t>(t)];
        for (int p = 1; p <= ProfilesPerType; ++p) {
            const int num = numbers[static_cast<std::size_t>(p)];
            if (num == 0 || num == 99) continue;
            const bool inTable = num >= 1 && num <= MaxProfiles;
            for (int d = 1; d <= 3; ++d) {
                FixedLine line;
                line.A(kDayLabels[d]).T(6);
                for (int h = 1; h <= 24; ++h) {
                    const float v = inTable ? s_.profiles.values[static_cast<std::size_t>(t)][static_cast<std::size_t>(num)]
                                                                [static_cast<std::size_t>(h)][static_cast<std::size_t>(d)]
                                            : 0.0f;
                    line.F(v, 5, t <= 4 ? 2 : 0);
                }
                monitorLine(line.str());
            }
        }
    }
}

// The ground terms come from the twelve monthly means. The amplitude is 70% of the highest month's
// excess over the annual mean, for example (80-60)*0.7 = 14, and the ground mean is 3 above the
// annual mean. Ties for the coldest month keep the earlier month.
void LoadCalc::prepareWeatherConstants()
{
    const auto& db = s_.stats.meanDb;
    float lowest = db[1];
    float highest = db[1];
    float mean = 0.0f;
    run_.coldestMonth = 1;
    for (int m = 1; m <= 12; ++m) {
        const float d = db[static_cast<std::size_t>(m)];
        mean += d / 12.0f;
        if (d < lowest) {
            lowest = d;
            run_.coldestMonth = m;
        }
        if (d > highest) highest = d;
    }
    run_.groundAmplitude = (highest - mean) * 0.7f;
    run_.groundMeanF = mean + 3.0f;
}

// Collects up to four distinct truncated orientations of surfaces whose sinSlope is not zero. It
// scans surfaces 1 through the last zone's lastSurface and stops at the fourth. The pairwise swaps
// then sort the four slots in ascending order, so empty slots (0) come first: {90, 270, 0, 0}
// becomes {0, 0, 90, 270}.
void LoadCalc::collectWallOrientations()
{
    auto& slot = run_.wallOrientations;
    slot = {};
    const int zonesRead = std::clamp(s_.zonesRead, 0, MaxZones);
    const int last = zonesRead > 0 ? std::clamp<int>(s_.zones[static_cast<std::size_t>(zonesRead)].lastSurface, 0, MaxSurfaces) : 0;
    for (int w = 1; w <= last; ++w) {
        const auto& sf = s_.surfaces[static_cast<std::size_t>(w)];
        if (sf.sinSlope == 0.0f) continue;
        const int o = static_cast<int>(sf.orientation);
        if (slot[1] == 0) {
            slot[1] = o;
        } else if (slot[2] == 0) {
            if (o != slot[1]) slot[2] = o;
        } else if (slot[3] == 0) {
            if (o != slot[1] && o != slot[2]) slot[3] = o;
        } else if (o != slot[1] && o != slot[2] && o != slot[3]) {
            slot[4] = o;
            break;
        }
    }
    for (std::size_t i = 1; i <= 3; ++i)
        for (std::size_t j = i + 1; j <= 4; ++j)
            if (slot[j] < slot[i]) std::swap(slot[i], slot[j]);
}

void LoadCalc::prepareZones()
{
    const int zonesRead = std::clamp(s_.zonesRead, 0, MaxZones);
    run_.meanCoolingEfficiency = 0.0f;

    // Zones take contiguous surface ranges, each starting after the previous zone's last surface.
    // A lastSurface below the start clamps to an empty range. For example, zone 1 ending at 6 gets
    // 1..6, and zone 2 ending at 4 gets first 7, last 6, so it has no surfaces.
    int nextFirst = 1;
    for (int z = 1; z <= zonesRead; ++z) {
        auto& zs = zones_[static_cast<std::size_t>(z)];
        zs.firstSurface = nextFirst;
        zs.lastSurface = std::clamp<int>(s_.zones[static_cast<std::size_t>(z)].lastSurface, nextFirst - 1, MaxSurfaces);
        orderZoneSurfaces(z);
        zoneFirstWalk(z);
        nextFirst = zs.lastSurface + 1;
    }
    run_.fanDivisor = 4131.4f;

    double efficiencyArea = 0.0;
    // The second walk runs only after every first walk, because it needs the floor areas already
    // multiplied by floor count and the surface sums.
    for (int z = 1; z <= zonesRead; ++z) {
        zoneSecondWalk(z);
        // Weighted after the table defaults are in, so a zone that left its
        // efficiency to the table still counts with that efficiency.
        const auto& zn = s_.zones[static_cast<std::size_t>(z)];
        // SI efficiencies are divided by 3.413 before weighting. With no zone area the mean is 0.
        efficiencyArea += isSI() ? zn.coolingEff * zn.floorArea / 3.413f : zn.coolingEff * zn.floorArea;
    }
    run_.meanCoolingEfficiency = run_.totalZoneArea > 0.0f ? efficiencyArea / run_.totalZoneArea : 0.0f;

    const float startMean = s_.stats.meanDb[static_cast<std::size_t>(run_.startMonth)];
    // The design indoor temperature must be set before the third walk, which starts every zone at
    // it.
    run_.designIndoorF = startMean > 65.0f ? 76.0f : 72.0f;
    year_.peakCoolingLoad = 0.0f;
    run_.designLoadSum = 0.0f;

    double total = 0.0;
    for (int z = 1; z <= zonesRead; ++z) {
        total += s_.zones[static_cast<std::size_t>(z)].floorArea;
        zoneThirdWalk(z);
    }

    auto& building = s_.building;
    // The building area is reset only when the zone total exceeds it by more than about 1%. A
    // total of 1000 against 995 keeps 995; against 980 it becomes 1000.
    if (0.99f * total > building.floorArea) {
        const float f = isSI() ? 0.09290304f : 1.0f;
        monitorLine("");
        monitorLine(FixedLine()
                        .T(5).A("** WARNING **  THE TOTAL ZONE AREAS OF").F(total * f, 10, 0)
                        .A(" EXCEED THE BUILDING AREA OF").F(building.floorArea * f, 10, 0)
                        .str());
        monitorLine(FixedLine().T(20).A("BUILDING FLOOR AREA").A(" WILL BE RESET TO TOTAL ZONE AREA.").str());
        building.floorArea = total;
    }
}

void LoadCalc::orderZoneSurfaces(int z)
{
    const auto& zs = zones_[static_cast<std::size_t>(z)];
    const auto first = sumOrder_.begin() + zs.firstSurface;
    const auto last = sumOrder_.begin() + zs.lastSurface + 1;
    if (first >= last) return;
    // Fills the zone's part of sumOrder_ with its own surface numbers before sorting them.
    std::iota(first, last, static_cast<std::int16_t>(zs.firstSurface));
    // Every field as read, numbers by their bits (a total order, NaN too):
    // two surfaces that tie are the same surface, so their order moves
    // nothing.
    const auto key = [this](std::int16_t w) {
        const Surface& f = s_.surfaces[static_cast<std::size_t>(w)];
        const auto b = [](float v) { return std::bit_cast<std::uint32_t>(v); };
        return std::make_tuple(b(f.exposure), b(f.orientation), b(f.sinSlope), b(f.cosSlope), b(f.area),
                               b(f.windowArea), f.assemblyId, f.glassId, f.swb,
                               std::make_tuple(b(f.shadeValue[1]), b(f.shadeValue[2]), b(f.shadeValue[3]),
                                               f.shadeCode[1], f.shadeCode[2], f.shadeCode[3]),
                               std::make_tuple(f.blindCode, b(f.diffuseTrans), b(f.sillHeight), b(f.windowTop),
                                               b(f.groundRefl), f.daylightCode, b(f.tShade), b(f.tShadeCopy),
                                               b(f.shelfCoef), b(f.shelfGlassTrans), b(f.shadeTransAbove1)));
    };
    // The sort gives an order that depends only on the surfaces' contents, not on their input
    // order. An empty range has returned above.
    std::stable_sort(first, last, [&](std::int16_t a, std::int16_t b) { return key(a) < key(b); });
}

void LoadCalc::zoneFirstWalk(int z)
{
    auto& zn = s_.zones[static_cast<std::size_t>(z)];
    auto& zs = zones_[static_cast<std::size_t>(z)];
    const int floors = zn.floors;
    const bool si = isSI();

    // A zone must have floors and a room height from the building matrix:
    // without them its area, volume and perimeter are undefined.
    if (!zoneHasGeometry(zn)) {
        // The error is counted, but the walk goes on, so the error count and message both appear.
        error();
        monitorLine("");
        monitorLine(FixedLine()
                        .T(5).A("** ERROR **  ZONE ").A(zoneKey(zn, 5))
                        .A(" HAS NO FLOORS, FLOOR AREA OR ROOM HEIGHT;")
                        .A(" CHECK THE BUILDING MATRIX.")
                        .str());
    }

    zs.shgcArea = 0.0f;
    float windowSum = 0.0f;
    // Each wall's part of the sums, added below in the zone's fixed order.
    struct WallPart {
        float grossWall = 0, grossWindow = 0, window = 0, areaS = 0, areaW = 0, insulationCost = 0, glazingCost = 0,
              exteriorWall = 0, surface = 0, opaqueUA = 0, glassUA = 0, shgcArea = 0;
    };
    std::vector<WallPart> parts(static_cast<std::size_t>(std::max(zs.lastSurface - zs.firstSurface + 1, 0)));
    // The zone's floor area becomes the total over all floors. It is multiplied in place, so this
    // walk must run only once per zone.
    zn.floorArea = static_cast<float>(floors) * zn.floorArea;
    run_.totalZoneArea += zn.floorArea;
    zs.volume = zn.floorArea * zn.roomHeight;
    zn.airflowPerArea = zn.floorArea * zn.airflowPerArea;  // natural ventilation becomes a flow (cfm)

    zs.opaqueUA = 0.0f;
    zs.glassUA = 0.0f;
    zs.exteriorWallArea = 0.0f;
    zs.areaS = 0.0f;
    zs.areaW = 0.0f;
    zs.surfaceSum = 0.0f;
    zs.designCoolingLoad = 0.0f;
    zs.sensibleRatio = 0.0f;
    zs.envelopeShare = 0.0f;

    const auto& asm_ = s_.walls;
    const auto& win = s_.windows;
    const int nAssemblies = std::clamp(asm_.recordsRead, 0, MaxAssemblies);
    const int nWindows = std::clamp(win.recordsRead, 0, MaxWindowTypes);
    const float startMean = s_.stats.meanDb[static_cast<std::size_t>(run_.startMonth)];

    for (int w = zs.firstSurface; w <= zs.lastSurface; ++w) {
        auto& sf = s_.surfaces[static_cast<std::size_t>(w)];
        auto& ss = surfaces_[static_cast<std::size_t>(w)];
        auto& part = parts[static_cast<std::size_t>(w - zs.firstSurface)];

        // A window value of at most 1 is a fraction of its own wall; judge it
        // as entered, before the floor count multiplies it.
        float windowArea = sf.windowArea;
        // For example, area 200 with windowArea 0.25 gives 50. With 3 floors this makes wall 600,
        // window 150, and net wall 450 below.
        if (sf.area != 0.0f && windowArea <= 1.0f) windowArea *= sf.area;
        float wallArea = sf.area * static_cast<float>(floors);
        windowArea *= static_cast<float>(floors);

        // Exposure codes of 7 or more add no gross wall area, though their windows still count.
        if (sf.exposure < 7.0f) part.grossWall = wallArea;
        part.grossWindow = windowArea;

        // An empty surface stays all zeros in parts and keeps no per-surface state.
        if (wallArea == 0.0f && windowArea == 0.0f) {
            sf.area = 0.0f;
            sf.windowArea = 0.0f;
            continue;
        }

        ss.solAirMean = startMean;
        for (int h = 1; h <= 24; ++h) ss.solAirHistory[static_cast<std::size_t>(h)] = startMean;
        ss.cosAzimuth = std::cos(sf.orientation / 57.3f);
        ss.sinAzimuth = std::sin(sf.orientation / 57.3f);

        int a = slotOf(asm_.id, nAssemblies, sf.assemblyId);
        // A missing assembly is an error only when there is wall area. The surface then falls back
        // to assembly slot 1.
        if (a == 0) {
            if (wallArea != 0.0f) {
                error();
                // In the monitor too: the run window shows its error lines.
                for (auto out : {&LoadCalc::reportLine, &LoadCalc::monitorLine}) {
                    (this->*out)("");
                    (this->*out)(FixedLine()
                                     .T(5).A("** ERROR **   IN").I(nAssemblies, 5).A(" ASSEMBLIES WALL I.D.")
                                     .I(sf.assemblyId, 5).A(" CANNOT BE FOUND.")
                                     .str());
                }
            }
            a = 1;
        }

        int g = slotOf(win.id, nWindows, sf.glassId);
        if (g == 0) {
            if (windowArea != 0.0f) {
                // A positive missing glass id is an error. An id of 0 or less with area is a
                // warning, and that window area is dropped. Either way the surface falls back to
                // glass slot 1.
                if (sf.glassId > 0) {
                    error();
                    monitorLine("");
                    monitorLine(FixedLine()
                                    .T(5).A("** ERROR **   IN").I(nWindows, 5).A(" WINDOW TYPES GLASS I.D.")
                                    .I(sf.glassId, 5).A(" CANNOT BE FOUND.")
                                    .str());
                } else {
                    reportLine("");
                    reportLine(FixedLine()
                                   .T(5).A("*** WARNING; In wall number").I(w, 4).A(" glass i.d.=0")
                                   .A(" appears but has an area of").F(windowArea * (si ? 0.09290304f : 1.0f), 5, 1)
                                   .str());
                    reportLine(FixedLine().T(5).A("*** This glass area is being ignored.").str());
                    windowArea = 0.0f;
                }
            }
            g = 1;
        }
        sf.assemblyId = static_cast<std::int16_t>(a);
        sf.glassId = static_cast<std::int16_t>(g);
        part.window = windowArea;

        const float emissivity = win.emissivity[static_cast<std::size_t>(g)];
        const float shgc = win.shgc[static_cast<std::size_t>(g)];
        // Clamped so that the inward fraction stays within 0.05..1.
        ss.glassInwardFraction = std::clamp(1.0f - (0.92f - emissivity) - shgc, 0.05f, 1.0f);

        if (wallArea != 0.0f) {
            const float gross = wallArea;
            wallArea -= windowArea;
            // A window larger than its wall is reported, but the negative net area is still
            // stored.
            if (wallArea < 0.0f) {
                error();
                const float f = si ? 0.09290304f : 1.0f;
                monitorLine("");
                monitorLine(FixedLine()
                                .T(5).A("** ERROR **  WALL NO.").I(w, 4).A(" IS SMALLER THAN THE")
                                .A(" WINDOW AREA ON SAME WALL.")
                                .str());
                monitorLine(FixedLine()
                                .T(16).A("WALL=").F(gross * f, 10, 0).A(" WINDOW=").F(windowArea * f, 10, 0)
                                .str());
            }
        }
        sf.area = wallArea;
        sf.windowArea = windowArea;

        // Shade letters are checked once here rather than reported hour after hour.
        for (std::size_t k = 1; k <= 3; ++k) {
            const char c = sf.shadeCode[k];
            // A shade with value 0 is not checked. Only N, F, T, L and R are accepted.
            if (sf.shadeValue[k] == 0.0f) continue;
            if (c == 'N' || c == 'F' || c == 'T' || c == 'L' || c == 'R') continue;
            error();
            for (auto out : {&LoadCalc::reportLine, &LoadCalc::monitorLine}) {
                (this->*out)("");
                (this->*out)(FixedLine()
                                 .A(" ** ERROR **   THE SHADE POSITION INDICATOR").A(" ( ").A(std::string(1, c))
                                 .A(" )  IS NOT VALID IN WALL NUMBER").I(w, 4)
                                 .str());
            }
        }

        const int e = exposureIndex(sf.exposure);
        ss.exposureFactorA = kExposureA[e];
        ss.exposureFactorB = kExposureB[e];

        // 'S' surfaces count only toward the summer area and skip every cost, UA and SHGC sum.
        // 'W', 'B' and any other letter go on to them.
        if (sf.swb == 'S' || sf.swb == 'B') part.areaS = wallArea;
        if (sf.swb == 'W' || sf.swb == 'B') part.areaW = wallArea;
        if (sf.swb == 'S') continue;

        part.insulationCost = wallArea * asm_.insulationCost[static_cast<std::size_t>(a)];
        part.glazingCost = windowArea * win.cost[static_cast<std::size_t>(g)];
        if (e <= 5) part.exteriorWall = wallArea + windowArea;
        part.surface = wallArea + windowArea;
        part.opaqueUA = wallArea * asm_.uFactor[static_cast<std::size_t>(a)];
        part.glassUA = windowArea * win.uFactor[static_cast<std::size_t>(g)];
        part.shgcArea = windowArea * shgc;
    }
    // The sums in the zone's fixed order: the same walls in another order
    // give the same bits.
    for (int k = zs.firstSurface; k <= zs.lastSurface; ++k) {
        const auto& part = parts[static_cast<std::size_t>(sumOrder_[static_cast<std::size_t>(k)] - zs.firstSurface)];
        run_.grossWallArea += part.grossWall;
        run_.grossWindowArea += part.grossWindow;
        windowSum += part.window;
        zs.areaS += part.areaS;
        zs.areaW += part.areaW;
        run_.wallInsulationCost += part.insulationCost;
        run_.glazingCost += part.glazingCost;
        zs.exteriorWallArea += part.exteriorWall;
        zs.surfaceSum += part.surface;
        zs.opaqueUA += part.opaqueUA;
        zs.glassUA += part.glassUA;
        zs.shgcArea += part.shgcArea;
    }
    // With no window area the mean SHGC is 0.
    zs.meanShgc = windowSum != 0.0f ? zs.shgcArea / windowSum : 0.0f;
}

void LoadCalc::zoneSecondWalk(int z)
{
    auto& zn = s_.zones[static_cast<std::size_t>(z)];
    auto& zs = zones_[static_cast<std::size_t>(z)];

    // The enclosure is sized as a square plan: floor 400 and height 10 give 800 + 800 = 1600. The
    // interior area subtracts the surfaces and keeps at least 0.1.
    zs.enclosureArea = 2.0f * zn.floorArea + 4.0f * std::sqrt(std::max(zn.floorArea, 0.0f)) * zn.roomHeight;
    zs.interiorArea = std::max(zs.enclosureArea - zs.surfaceSum, 0.1f);
    const float perimeter = zn.roomHeight > 0.0f ? zs.exteriorWallArea / zn.roomHeight : 0.0f;
    if (zn.daylighting == 'N') zn.daylitDepth = 0.0f;
    // Daylighting 'N' forces zero depth. The daylit fraction is capped at 1 and is 0 without floor
    // area.
    zs.daylitFraction = zn.floorArea > 0.0f ? std::min(perimeter * zn.daylitDepth / zn.floorArea, 1.0f) : 0.0f;

    const int s = zn.hvacType;
    const int f = zn.heatingType;
    const bool rowOk = s >= 1 && s <= MaxHvacSystems;
    const bool fuelOk = f >= 1 && f <= HeatingTypes;
    if (!rowOk) {
        error();
        monitorLine("");
        monitorLine(FixedLine()
                        .T(5).A("** ERROR **  HVAC TYPE").I(s, 4).A(" IN ZONE").A(zoneKey(zn, 5))
                        .A(" IS NOT IN THE HVAC EFFICIENCY TABLE.")
                        .str());
    }
    if (!fuelOk) {
        error();
        monitorLine("");
        monitorLine(FixedLine()
                        .T(5).A("** ERROR **  HEATING TYPE").I(f, 4).A(" IN ZONE").A(zoneKey(zn, 5))
                        .A(" IS NOT IN THE HEATING FUEL TABLE.")
                        .str());
    }
    // An invalid HVAC type takes the all-zero defaults of an empty row. An invalid heating type
    // uses index 0 and zero efficiencies.
    const HvacSystem row = rowOk ? s_.hvac[static_cast<std::size_t>(s)] : HvacSystem{};
    const auto fi = static_cast<std::size_t>(fuelOk ? f : 0);

    if (zn.staticPressure == 0.0f) zn.staticPressure = row.staticPressure;
    if (zn.coolingEff == 0.0f) zn.coolingEff = row.coolingSeer;
    zs.supplyTempF = row.systemTemp;
    // The row's heating efficiency is used only when the zone's fuel matches the row's heating
    // type; otherwise the fuel table's efficiency is used.
    if (rowOk && fuelOk && f == row.heatingType)
        zn.heatingEff = row.heatingEff;
    else
        zn.heatingEff = fuelOk ? s_.fuel.heatingEff[fi] : 0.0f;
    zs.heatingSupplyF = fuelOk ? s_.fuel.supplyTemp[fi] : 0.0f;
    zs.heatingEfficiency = fuelOk ? s_.fuel.efficiencyFactor[fi] * zn.heatingEff : 0.0f;
    if (zn.firstCost == 0.0f) zn.firstCost = row.firstCost;
    if (zn.maintenanceCost == 0.0f) zn.maintenanceCost = row.maintenanceCost;

    // Cooling and heating energy divide by these; a zone without them cannot run.
    if (rowOk && fuelOk && (zn.coolingEff <= 0.0f || zn.heatingEff <= 0.0f || zs.heatingEfficiency <= 0.0f)) {
        error();
        monitorLine("");
        monitorLine(FixedLine()
                        .T(5).A("** ERROR **  ZONE ").A(zoneKey(zn, 5))
                        .A(" HAS NO COOLING OR HEATING EFFICIENCY FOR ITS HVAC AND HEATING TYPES.")
                        .str());
    }
}

void LoadCalc::checkZoneProfiles(int z)
{
    auto& zn = s_.zones[static_cast<std::size_t>(z)];
    auto& zs = zones_[static_cast<std::size_t>(z)];
    for (int t = 1; t <= ProfileTypes; ++t) {
        // A zone profile number of 0 stays 0, meaning none.
        const int n = zn.profiles[static_cast<std::size_t>(t)];
        zs.profile[static_cast<std::size_t>(t)] = 0;
        if (n == 0) continue;
        const auto& numbers = s_.profiles.numbers[static_cast<std::size_t>(t)];
        // The input reader refuses such a number; a zone set up without it
        // still gets profile 1 and its error.
        if (profileKnown(s_.profiles, t, n)) {
            zs.profile[static_cast<std::size_t>(t)] = n;
            continue;
        }
        error();
        monitorLine("");
        monitorLine(FixedLine()
                        .T(5).A("** ERROR **  PROFILE NO.").I(n, std::max(3, static_cast<int>(std::to_string(n).size()))).A(" IN ZONE").A(zoneKey(zn, 5)).A(" IS")
                        .A(" NOT AMONG THE LIST OF PROFILE NUMBERS, WHICH ARE:")
                        .str());
        // Lists the known numbers nine to a line from column 30, then falls back to profile 1 in
        // both the input and the state.
        for (int p0 = 1; p0 <= ProfilesPerType; p0 += 9) {
            FixedLine line;
            line.T(30);
            for (int p = p0; p < p0 + 9 && p <= ProfilesPerType; ++p) line.I(numbers[static_cast<std::size_t>(p)], 3);
            monitorLine(line.str());
        }
        zn.profiles[static_cast<std::size_t>(t)] = 1;
        zs.profile[static_cast<std::size_t>(t)] = 1;
    }
}

void LoadCalc::zoneThirdWalk(int z)
{
    auto& zn = s_.zones[static_cast<std::size_t>(z)];
    auto& zs = zones_[static_cast<std::size_t>(z)];
    const float floors = static_cast<float>(zn.floors);

    zs.airTemp = run_.designIndoorF;
    zs.massTemp = run_.designIndoorF;
    zs.dewPoint = run_.designIndoorF - 20.0f;
    {
        float db = run_.designIndoorF, p = 29.0f, dp = zs.dewPoint;
        float wb = 0, pv = 0, w = 0, h = 0, v = 0, rh = 0;
        // PSY2 at the design temperature and dew point, with 29 as pressure, gives the humidity
        // ratio w and specific volume v. The moisture is w times volume over v, or 0 when v is not
        // positive.
        PSY2(db, wb, p, dp, pv, w, h, v, rh);
        zs.moisture = v > 0.0f ? w * zs.volume / v : 0.0f;
        zs.relHumidity = rh;
    }
    // The mass capacity never falls below 100.
    zs.massCapacity = std::max(zn.internalMass * 0.21f * zn.floorArea / 2.0f, 100.0f);
    zs.capacitance = zs.volume * 0.018f + zs.massCapacity * 0.1f;
    {
        const float exchange = 1.09f * zs.interiorArea;
        // For example, capacity 100 and exchange 109 give 100*(1-e^-1.09) = 66.4, and a
        // radiant-to-air share of 1-66.4/109 = 0.39. The 0.1 floor on interior area keeps exchange
        // positive.
        zs.massConductance = zs.massCapacity * (1.0f - std::exp(-exchange / zs.massCapacity));
        zs.massRadiantToAir = 1.0f - zs.massConductance / exchange;
    }

    checkZoneProfiles(z);

    zs.infiltrationCfm = zs.volume * zn.infiltration / 60.0f;

    zn.loads[1] *= floors;                       // people
    zn.loads[2] *= floors;                       // hot water per day
    zn.loads[4] *= floors;                       // lighting kW
    zn.receptacleKw *= floors;
    // loads[3] is multiplied by floors only when oaPerFlow is 1; any other value leaves it as
    // entered.
    if (zn.oaPerFlow == 1) zn.loads[3] *= floors; // a percentage is not scaled

    float envelope = 0.0f;
    // The envelope term is the largest month's value. Each month uses the maximum dry-bulb plus
    // 2.11 standard deviations above design indoor, times the total UA, plus a solar term from the
    // mean SHGC.
    for (int m = 1; m <= 12; ++m) {
        const auto mi = static_cast<std::size_t>(m);
        const float term = (s_.stats.maxDb[mi] + 2.11f * s_.stats.maxDbStd[mi] - run_.designIndoorF) * (zs.opaqueUA + zs.glassUA)
                         + zs.meanShgc * 0.3f * s_.stats.solar[mi];
        envelope = std::max(envelope, term);
    }
    const float people = zn.loads[1];
    zs.designCoolingLoad = people * 250.0f + (zn.loads[4] + zn.receptacleKw) * 3413.0f + envelope;
    // For example, a design load of 21600 gives 1000 cfm, unless the outdoor-air load value is
    // larger.
    zs.maxSupplyCfm = std::max(zs.designCoolingLoad / 21.6f, zn.loads[3]);

    monitorLine(FixedLine()
                    .A(" Zone").I(z, 3).A(" Supply temp = ").F(zs.supplyTempF, 6, 1)
                    .A(" CFM-max = ").F(zs.maxSupplyCfm, 9, 0)
                    .str());
    const float latent = 200.0f * people;
    run_.designLoadSum += zs.designCoolingLoad + latent;
    zs.peakHeatingLoad = -1.0f;
    monitorLine(FixedLine()
                    .A("  Zone = ").I(z, 3).A(" sclmax(nz),TempSys,PeopleLoad = ")
                    .F(zs.designCoolingLoad, 11, 1).F(run_.designLoadSum, 11, 1).F(latent, 11, 1)
                    .str());
    // Economizer 'Y' gives 55; any other letter gives 0.
    zs.economizerLimitF = zn.economizer == 'Y' ? 55.0f : 0.0f;

    // Lamp type 1 gives off a third of its heat by convection; every other
    // type (the defined 2..8 and anything else) a fifth.
    if (zn.lightingType == 1) {
        zs.convectiveShare = 0.33f;
        zs.radiantShare = 0.67f;
    } else {
        zs.convectiveShare = 0.2f;
        zs.radiantShare = 0.8f;
    }
}

// Only the first call after setup copies the day's first and second electric and gas values.
// Clearing the flags makes later calls do nothing. The month and weight are not used.
void LoadCalc::endDay(int /*month*/, float /*dayWeight*/)
{
    if (day_.winterCapture != 0) {
        day_.winterElectric = day_.electric1;
        day_.winterGas = day_.gas1;
        day_.winterCapture = 0;
    }
    if (day_.summerCapture != 0) {
        day_.summerElectric = day_.electric2;
        day_.summerGas = day_.gas2;
        day_.summerCapture = 0;
    }
}

void LoadCalc::endMonth(int month, float dayWeight)
{
    // Month and run reports are handed to the report routines with this object's state.
    reportEndOfMonth(s_, *this, reports_, month, dayWeight);
}

void LoadCalc::endRun()
{
    reportEndOfRun(s_, *this, reports_);
}

} // namespace tavo
