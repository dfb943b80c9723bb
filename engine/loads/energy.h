// The hourly load calculation: one object whose entry points share its state
// for the whole run. The first call is the set-up pass; every later hourly
// call simulates one hour of the whole building.
#pragma once

#include "engine/driver/storage.h"
#include "engine/loads/dalite8.h"
#include "engine/loads/loadstate.h"
#include "engine/loads/rpt_state.h"

#include <functional>

namespace tavo {

class LoadCalc {
public:
    explicit LoadCalc(EngineStorage& storage);

    // The set-up pass, run once before the simulation. Returns the number
    // of input errors it found; the caller adds them to InputErrorCount.
    int setup();
    // One simulated hour; the day type is 1 Monday-Friday, 2 Saturday, 3 Sunday.
    // A call before the set-up pass runs the set-up pass instead.
    void hour(int month, float dayWeight, int dayType);
    void endDay(int month, float dayWeight);
    void endMonth(int month, float dayWeight);
    void endRun();

    bool setupDone() const { return setupDone_; }
    int setupErrors() const { return errors_; }

    // State read by the reports (and by tests).
    const RunConstants& run() const { return run_; }
    const ZoneState& zone(int z) const { return zones_[static_cast<std::size_t>(z)]; }
    const SurfaceState& surface(int w) const { return surfaces_[static_cast<std::size_t>(w)]; }
    const HourState& hourState() const { return hour_; }
    const MonthState& monthState() const { return month_; }
    const YearState& yearState() const { return year_; }
    const DayState& dayState() const { return day_; }
    const ExtremeDay& hotDay() const { return hot_; }
    const ExtremeDay& coldDay() const { return cold_; }
    const ReportState& reports() const { return reports_; }

    // Hourly profile value of a zone: type 1..7, hour 1..24, day type 1..3.
    float profileValue(int zoneIndex, int type, int hourOfDay, int dayType) const;

private:
    // Set-up pass.
    void echoProfiles();
    void prepareWeatherConstants();
    void collectWallOrientations();
    void prepareZones();
    void orderZoneSurfaces(int z);
    void zoneFirstWalk(int z);
    void zoneSecondWalk(int z);
    void zoneThirdWalk(int z);
    void checkZoneProfiles(int z);
    void error() { ++errors_; }

    // Hourly pass.
    void hourPreliminaries(int month, float dayWeight);
    void surfacePass(int month, int dayType);
    void surfaceHour(int z, int w, int month, int dayType);
    void zoneBalance(int z, int month, float dayWeight, int dayType);
    void zoneFansComfortHumidity(int z, float dayWeight, int dayType);
    void moistureBalance(int z);
    void zoneEnergy(int z, float dayWeight, int dayType);
    void buildingHour(int month, float dayWeight);

    bool isSI() const;
    void monitorLine(const std::string& text);
    void reportLine(const std::string& text);

    EngineStorage& s_;
    bool setupDone_ = false;
    int errors_ = 0;
    RunConstants run_;
    Slots<SurfaceState, MaxSurfaces> surfaces_{};
    // Within each zone's range first..last, the zone's surfaces in the order
    // its sums add them: fixed by what each surface is, not by its row.
    Slots<std::int16_t, MaxSurfaces> sumOrder_{};
    Slots<ZoneState, MaxZones> zones_{};
    HourState hour_;
    MonthState month_;
    YearState year_;
    DayState day_;
    ExtremeDay hot_;
    ExtremeDay cold_;
    DaylightTable daylight_;
    ReportState reports_;
};

// Called after each zone's hour with the run's storage, the load
// calculation and the zone (checks read the hour's state through it); an
// empty function removes it.
using ZoneHourObserver = std::function<void(const EngineStorage&, const LoadCalc&, int zone)>;
void setZoneHourObserver(ZoneHourObserver observer);

} // namespace tavo
