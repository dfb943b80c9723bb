// Energy is conserved in every hour, run type and mode. Each zone's year is
// recomputed here from what its hours show: the load components, the air
// and mass temperatures, the flows that entered the air and the load the
// system met. The engine's own ledger is not read.
//
// The full-year runs of the shipped samples are slow under a sanitizer;
// KORVELT_SKIP_SAMPLE_YEARS=1 leaves them out (the small boxes still run).
#include "loadfixture.h"
#include "runfolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

using namespace tavo;
using namespace tavo::test;

namespace {

constexpr double kTwoPi = 6.283185307179586;

struct ZoneYear {
    double in = 0.0;        // heat that entered the air and the mass
    double removed = 0.0;   // heat the system took out
    double stored = 0.0;    // heat the air and the mass hold above their start
    double gross = 0.0;     // every flow counted by its size
    float massLo = 1e9f, massHi = -1e9f;
    float airLo = 1e9f, airHi = -1e9f;
    float gainHi = 0.0f;          // the largest hour of lights, people and sun
    float massGainHi = 0.0f;      // the largest hour of radiant heat the mass takes
    float outdoorKLo = 1e9f;      // the least conductance to outdoors (Btu/h F)
    float massK = 0.0f;           // the mass's conductance to the air
    float driveLo = 1e9f, driveHi = -1e9f;  // outdoor, sol-air, supply and set points
    int limitHours = 0;     // hours the 3 F limit held the air
    int limitHoursChecked = 0;
    double worstLimitHour = 0.0;  // largest hourly imbalance in those hours, relative
    // The loads the system met (Btu) and their peaks (Btu/h), and the air's
    // daily swing summed over the days.
    double heating = 0.0, cooling = 0.0;
    float peakHeating = 0.0f, peakCooling = 0.0f;
    double swings = 0.0;
    int days = 0;
    float dayLo = 1e9f, dayHi = -1e9f;
};

// Recomputes every zone's balance hour by hour while it is observed.
class Balance {
public:
    explicit Balance(bool checkLimitHours = false) : checkLimitHours_(checkLimitHours)
    {
        setZoneHourObserver([this](const EngineStorage& s, const LoadCalc& lc, int z) { observe(s, lc, z); });
    }
    ~Balance() { setZoneHourObserver({}); }
    Balance(const Balance&) = delete;
    Balance& operator=(const Balance&) = delete;

    const std::map<int, ZoneYear>& zones() const { return zones_; }

private:
    void observe(const EngineStorage& s, const LoadCalc& lc, int z)
    {
        const ZoneState& zs = lc.zone(z);
        const HourState& h = lc.hourState();
        ZoneYear& y = zones_[z];
        const double db = s.weather.dryBulb;
        const double tp = h.previousAirTemp;
        const double air = zs.airTemp;
        const auto& c = zs.components;
        // Walls, roof and glass; the glass conducts at the hour's last
        // temperature, so its conduction moves by the glass UA as the air
        // does from where it stood when the hour began.
        const double envelope = c[kRoof] + c[kWalls] + c[kWindowConduction] - zs.glassUA * (air - tp);
        const double gains = c[kWindowSolar] + c[kLightsEquipment] + c[kPeopleSensible];
        const double infiltration = 1.08 * h.infiltrationFlow * (db - air);
        // Air that came straight into the zone (windows, outdoor air, an
        // economiser or a cooler without the coil) at its own temperature.
        const double direct = 1.08 * zs.directCfm * (zs.directSourceF - air);
        const double removed = zs.totalLoad != 0.0f ? zs.sensibleLoad : 0.0;
        const double stored = zs.capacitance * (air - tp) + zs.massCapacity * (zs.massTemp - h.previousMassTemp);

        const double in = envelope + gains + infiltration + direct;
        const double gross = std::fabs(envelope) + std::fabs(gains) + std::fabs(infiltration) + std::fabs(direct)
                           + std::fabs(removed);
        y.in += in;
        y.removed += removed;
        y.stored += stored;
        y.gross += gross;

        y.massLo = std::min(y.massLo, zs.massTemp);
        y.massHi = std::max(y.massHi, zs.massTemp);
        y.airLo = std::min(y.airLo, zs.airTemp);
        y.airHi = std::max(y.airHi, zs.airTemp);
        y.heating += std::min(zs.totalLoad, 0.0f);
        y.cooling += std::max(zs.totalLoad, 0.0f);
        y.peakHeating = std::min(y.peakHeating, zs.totalLoad);
        y.peakCooling = std::max(y.peakCooling, zs.totalLoad);
        y.dayLo = std::min(y.dayLo, zs.airTemp);
        y.dayHi = std::max(y.dayHi, zs.airTemp);
        if (h.hourOfDay == 24) {
            y.swings += y.dayHi - y.dayLo;
            ++y.days;
            y.dayLo = 1e9f;
            y.dayHi = -1e9f;
        }
        y.gainHi = std::max(y.gainHi, static_cast<float>(gains));
        // The mass takes 0.8 of the radiant gains: lights and equipment by
        // their lamp, a third of the people, 0.6 of the walls' and roof's
        // and the sun the glass lets through.
        const float radiant = h.electricGain * zs.radiantShare + h.peopleSensible * 0.33f + zs.opaqueGain * 0.6f
                            + zs.glassTransmitted;
        y.massGainHi = std::max(y.massGainHi, 0.8f * radiant);
        y.outdoorKLo = std::min(y.outdoorKLo, 1.08f * h.infiltrationFlow + zs.glassUA);
        y.massK = zs.massConductance;
        auto drive = [&](float t) {
            y.driveLo = std::min(y.driveLo, t);
            y.driveHi = std::max(y.driveHi, t);
        };
        drive(s.weather.dryBulb);
        if (s.options.runType != 4) {
            drive(h.coolingSetpointF);
            drive(h.heatingSetpointF);
            drive(zs.supplyTempF);
            drive(zs.heatingSupplyF);
        }
        for (int w = zs.firstSurface; w <= zs.lastSurface; ++w) {
            const auto& sf = s.surfaces[static_cast<std::size_t>(w)];
            if (sf.area == 0.0f && sf.windowArea == 0.0f) continue;
            drive(lc.surface(w).solAirHistory[static_cast<std::size_t>(h.hourSlot)]);
            drive(lc.surface(w).solAirMean);
        }

        if (std::fabs(std::fabs(air - tp) - 3.0) < 1e-3 && std::fabs(h.floatTempF - air) > 0.5) {
            ++y.limitHours;
            if (checkLimitHours_) {
                ++y.limitHoursChecked;
                y.worstLimitHour = std::max(y.worstLimitHour, std::fabs(in - removed - stored) / std::max(gross, 1.0));
            }
        }
    }

    bool checkLimitHours_;
    std::map<int, ZoneYear> zones_;
};

void expectClosed(const ZoneYear& y, const std::string& what)
{
    ASSERT_GT(y.gross, 0.0) << what;
    EXPECT_NEAR(y.in - y.removed - y.stored, 0.0, 0.005 * y.gross)
        << what << ": in " << y.in << " removed " << y.removed << " stored " << y.stored << " of " << y.gross;
}

// The air and the mass stay within the temperatures that drive them:
// outdoor air, sol-air and ground, and with a system its set points and
// supply. Nothing takes a zone below the coldest of them. A closed zone
// without a system may rise above the hottest by its own gains: at most the
// largest hour of them over the least conductance to outdoors (infiltration
// and glass; the walls only pull toward the sol-air), and the mass above
// that by the largest hour of radiant heat it takes over its conductance to
// the air.
void expectWithinDrivers(const ZoneYear& y, int runType, const std::string& what)
{
    float rise = 0.0f, massRise = 0.0f;
    if (runType == 4) {
        rise = y.outdoorKLo > 0.0f ? y.gainHi / y.outdoorKLo : 1e9f;
        massRise = rise + (y.massK > 0.0f ? y.massGainHi / y.massK : 1e9f);
    }
    constexpr float kRound = 0.01f;
    EXPECT_GE(y.airLo, y.driveLo - kRound) << what;
    EXPECT_GE(y.massLo, y.driveLo - kRound) << what;
    EXPECT_LE(y.airHi, y.driveHi + rise + kRound) << what;
    EXPECT_LE(y.massHi, y.driveHi + massRise + kRound) << what;
}

// A single-zone box of 1000 sq.ft.: four walls, a roof and a large south
// window; the interior area left is the floor.
struct BoxCase {
    const char* name;
    float internalMass;  // 0: capacity 100 (light); 100: capacity 10500 (heavy)
    int runType;
    char natVent;
    char economiser;
    float outdoorAir;
    bool setBack = true;  // 60/85 F at night; false: 72/76 F all day
};

ZoneYear runBox(const BoxCase& bc, bool checkLimitHours, float* massLo = nullptr, float* massHi = nullptr)
{
    Building b(bc.name);
    b.s->options.runType = bc.runType;
    for (float o : {0.0f, 90.0f, 270.0f}) b.addSurface(316, o, 1);
    b.addSurface(316, 180, 1, 200);
    b.addSurface(1000, 0, 6, 0, 0);
    auto& z = b.zone();
    z.internalMass = bc.internalMass;
    z.infiltration = 0.5f;
    z.loads[1] = 5;
    z.loads[3] = bc.outdoorAir;
    z.loads[4] = 1.5f;
    z.natVent = bc.natVent;
    z.airflowPerArea = 0.8f;  // cfm per sq.ft.
    z.economizer = bc.economiser;
    // Occupied by day: set points 72/76 then, 60/85 at night; gains by day.
    for (int type : {1, 3, 4}) {
        setProfile(*b.s, type, 1, 0.0f);
        for (std::size_t hr = 8; hr <= 18; ++hr)
            for (std::size_t d = 1; d <= 3; ++d) b.s->profiles.values[static_cast<std::size_t>(type)][1][hr][d] = 1.0f;
    }
    setProfile(*b.s, 6, 1, bc.setBack ? 85.0f : 76.0f);
    setProfile(*b.s, 7, 1, bc.setBack ? 60.0f : 72.0f);
    for (std::size_t hr = 8; hr <= 18; ++hr)
        for (std::size_t d = 1; d <= 3; ++d) {
            b.s->profiles.values[6][1][hr][d] = 76.0f;
            b.s->profiles.values[7][1][hr][d] = 72.0f;
        }

    Balance balance(checkLimitHours);
    LoadCalc calc(*b.s);
    EXPECT_EQ(calc.setup(), 0);
    int day = 0;
    for (int month = 1; month <= 12; ++month)
        for (int d = 1; d <= 30; ++d) {
            ++day;
            const double season = -std::cos(kTwoPi * (day - 15) / 360.0);
            for (int hr = 1; hr <= 24; ++hr) {
                const double db = 50.0 + 28.0 * season + 12.0 * std::sin(kTwoPi * (hr - 9) / 24.0);
                const double alt = (55.0 + 20.0 * season) * std::sin(kTwoPi * (hr - 6) / 24.0);
                setWeather(*b.s, hr, static_cast<float>(db), static_cast<float>(db - 15.0), 6.0f,
                           static_cast<float>(alt), static_cast<float>(90.0 + 15.0 * (hr - 6)), alt > 0 ? 260.0f : 0.0f,
                           alt > 0 ? 35.0f : 0.0f, day);
                calc.hour(month, 1.0f, 1 + (day % 7 == 6) + 2 * (day % 7 == 0));
            }
        }
    const ZoneYear y = balance.zones().at(1);
    if (massLo) *massLo = y.massLo;
    if (massHi) *massHi = y.massHi;
    return y;
}

const BoxCase kBoxes[] = {
    {"light_hvac", 0, 3, 'N', 'N', 100},
    {"light_econ", 0, 3, 'N', 'Y', 100},
    {"light_vent", 0, 3, 'Y', 'N', 0},
    {"light_passive", 0, 4, 'N', 'N', 0},
    {"light_passive_oa_vent", 0, 4, 'Y', 'N', 100},
    {"heavy_hvac", 100, 3, 'N', 'Y', 100},
    {"heavy_vent", 100, 3, 'Y', 'N', 0},
    {"heavy_passive", 100, 4, 'Y', 'N', 100},
};

} // namespace

TEST(EnergyConservation, SmallBoxesCloseTheirYearInEveryMode)
{
    for (const BoxCase& bc : kBoxes) {
        const ZoneYear y = runBox(bc, false);
        expectClosed(y, bc.name);
    }
}

TEST(EnergyConservation, HoursTheLimitHoldsTheAirCloseOneByOne)
{
    int seen = 0;
    for (const BoxCase& bc : kBoxes) {
        const ZoneYear y = runBox(bc, true);
        seen += y.limitHoursChecked;
        EXPECT_LT(y.worstLimitHour, 1e-4) << bc.name;
    }
    // The boxes do reach the limit: warm-up mornings and sunny afternoons.
    EXPECT_GT(seen, 100);
}

TEST(EnergyConservation, BoxesStayWithinWhatDrivesThem)
{
    for (const BoxCase& bc : kBoxes) {
        const ZoneYear y = runBox(bc, false);
        expectWithinDrivers(y, bc.runType, bc.name);
    }
}

TEST(EnergyConservation, HeavyBoxNeedsLessAndSwingsLessThanLightBox)
{
    // The same box with and without internal mass: the mass stores the sun
    // and the day's gains and gives them back when the box cools, so the
    // system meets less and its peaks are lower, and a free-floating box
    // swings less over a day. (With a night set-back the heavy box's
    // morning recovery warms its mass too, and that peak is the larger.)
    const ZoneYear light = runBox({"light_plain", 0, 3, 'N', 'N', 100, false}, false);
    const ZoneYear heavy = runBox({"heavy_plain", 100, 3, 'N', 'N', 100, false}, false);
    EXPECT_LT(light.heating, 0.0);
    EXPECT_GT(light.cooling, 0.0);
    EXPECT_GT(heavy.heating, light.heating) << "heating, Btu (negative)";
    EXPECT_LT(heavy.cooling, light.cooling) << "cooling, Btu";
    EXPECT_GT(heavy.peakHeating, light.peakHeating) << "peak heating, Btu/h (negative)";
    EXPECT_LT(heavy.peakCooling, light.peakCooling) << "peak cooling, Btu/h";

    const ZoneYear lightFree = runBox({"light_free", 0, 4, 'N', 'N', 0}, false);
    const ZoneYear heavyFree = runBox({"heavy_free", 100, 4, 'N', 'N', 0}, false);
    ASSERT_GT(lightFree.days, 300);
    ASSERT_EQ(heavyFree.days, lightFree.days);
    EXPECT_LT(heavyFree.swings, 0.8 * lightFree.swings) << "the free-floating air's daily swing, F summed over the days";
    EXPECT_LT(heavyFree.airHi - heavyFree.airLo, lightFree.airHi - lightFree.airLo);
}

TEST(EnergyConservation, MassStepIsStableAndMonotoneAtEveryRatio)
{
    // The bare zone's mass exchanges 1.09 x 3264.9 Btu/h F with the air. A
    // single hour of lights warms the mass; with the air then held at 72 F
    // the mass must fall back toward it without overshooting, by the exact
    // factor e^-ratio each hour, and the load it gives stays one-signed.
    const double exchange = 1.09 * (2000.0 + 4.0 * std::sqrt(1000.0) * 10.0);
    for (double ratio : {0.5, 1.0, 1.5, 2.0, 5.0}) {
        Building b("ratio");
        b.zone().internalMass = static_cast<float>(exchange / ratio / 105.0);
        b.zone().loads[4] = 3;
        setProfile(*b.s, 6, 1, 72.0f);
        setProfile(*b.s, 7, 1, 72.0f);
        LoadCalc calc(*b.s);
        ASSERT_EQ(calc.setup(), 0);
        ASSERT_NEAR(1.09 * calc.zone(1).interiorArea / calc.zone(1).massCapacity, ratio, 1e-4);
        setWeather(*b.s, 3, 72, 50);
        calc.hour(7, 1.0f, 1);
        b.zone().loads[4] = 0;
        double before = calc.zone(1).massTemp - 72.0;
        ASSERT_GT(before, 0.0) << ratio;
        for (int h = 4; h <= 20; ++h) {
            setWeather(*b.s, h, 72, 50);
            calc.hour(7, 1.0f, 1);
            const double now = calc.zone(1).massTemp - 72.0;
            EXPECT_GE(now, 0.0) << "ratio " << ratio << " hour " << h;
            EXPECT_LE(now, before) << "ratio " << ratio << " hour " << h;
            // (a stored temperature near 72 F holds about 1e-5 F)
            EXPECT_NEAR(now, before * std::exp(-ratio), 1e-3 * before + 5e-5) << "ratio " << ratio << " hour " << h;
            EXPECT_GE(calc.zone(1).sensibleLoad, -1e-3f) << "ratio " << ratio << " hour " << h;
            before = now;
        }
    }
}

namespace {

std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing " << path;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> csv(const std::string& line)
{
    std::vector<std::string> out;
    std::stringstream ss(line);
    std::string item;
    while (std::getline(ss, item, ',')) out.push_back(item);
    return out;
}

double toF(const std::string& celsius) { return std::stod(celsius) * 1.8 + 32.0; }

// The station file of a recorded EPW year, from its own header: location,
// station, latitude, longitude, time zone and elevation (m to ft), then the
// cooling design dry and wet bulb (0.4 %) and the heating design dry bulb
// (99.6 %) of its design-conditions line (C to F).
std::string stationLines(const std::string& epw)
{
    std::stringstream in(epw);
    std::string location, design;
    std::getline(in, location);
    std::getline(in, design);
    const auto l = csv(location);
    const auto d = csv(design);
    std::size_t heating = 0, cooling = 0;
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (d[i] == "Heating") heating = i;
        if (d[i] == "Cooling") cooling = i;
    }
    EXPECT_GT(heating, 0u);
    EXPECT_GT(cooling, 0u);
    std::ostringstream out;
    out << "'" << l[1] << ", " << l[2] << "' '" << l[5] << "' " << l[6] << ", " << l[7] << ", " << l[8] << ", "
        << std::stod(l[9]) / 0.3048 << "\r\n"
        << toF(d[cooling + 3]) << ", " << toF(d[cooling + 4]) << ", " << toF(d[heating + 2]) << "\r\n";
    return out.str();
}

bool sampleYearsSkipped()
{
    const char* v = std::getenv("KORVELT_SKIP_SAMPLE_YEARS");
    return v != nullptr && std::string(v) == "1";
}

std::vector<std::string> ipSamples()
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(KORVELT_DATA_DIR) / "sample"))
        if (e.path().filename().string().find("-IP") != std::string::npos) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(EnergyConservation, EveryZoneOfTheSamplesClosesItsYear)
{
    if (sampleYearsSkipped()) GTEST_SKIP() << "sample years left out (KORVELT_SKIP_SAMPLE_YEARS=1)";
    const auto samples = ipSamples();
    ASSERT_GE(samples.size(), 2u);
    const auto recorded = std::filesystem::path(KORVELT_DATA_DIR) / "weather" / "recorded";
    const std::string epw = "USA_MA_Boston-Logan.Intl.AP.725090_TMY3.epw";
    for (const auto& name : samples)
        for (int runType : {3, 4})
            for (int weatherType : {0, 1}) {
                const std::string what = name + " run type " + std::to_string(runType) + (weatherType ? " recorded" : " generated");
                RunFolder r;
                r.write("tavo$.tmp", "Run type  :  " + std::to_string(runType) + "\r\nWthr type :  " + std::to_string(weatherType)
                                         + "\r\n1st day   :  4 \r\nRun begin :  1\r\nRun end   :  365\r\nHourly out:  0 \r\n"
                                           "Code Num  :  1 \r\nSkip month: \r\nComfort   :  68       79 \r\n");
                r.write("tavo$.inp", fileBytes(std::filesystem::path(KORVELT_DATA_DIR) / "sample" / name));
                if (weatherType == 1) {
                    const std::string bytes = fileBytes(recorded / epw);
                    r.write("tavo$.tmy", bytes);
                    r.write("tmy2lines.wth", stationLines(bytes));
                }
                Balance balance;
                r.run();
                ASSERT_GT(r.s->zonesRead, 0) << what;
                ASSERT_EQ(static_cast<int>(balance.zones().size()), r.s->zonesRead) << what;
                for (const auto& [z, y] : balance.zones()) {
                    expectClosed(y, what + " zone " + std::to_string(z));
                    expectWithinDrivers(y, runType, what + " zone " + std::to_string(z));
                }
            }
}
