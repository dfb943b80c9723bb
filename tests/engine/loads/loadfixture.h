// A small building placed straight into the engine storage, and a synthetic
// hour of weather, for driving the load calculation without input files.
#pragma once

#include "engine/driver/psychro.h"
#include "engine/driver/storage.h"
#include "engine/loads/energy.h"
#include "engine/filelines.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace tavo::test {

// Every profile of type t holds the constant value given for it.
inline void setProfile(EngineStorage& s, int type, int number, float value)
{
    // Numbers are indexed from 1, and slot 0 is not used. A list ends at a 0 slot or at the end
    // marker 99.
    auto& nums = s.profiles.numbers[static_cast<std::size_t>(type)];
    std::size_t slot = 1;
    while (nums[slot] != 0 && nums[slot] != 99 && nums[slot] != number) ++slot;
    nums[slot] = static_cast<std::int16_t>(number);
    // The end marker is written only when the next slot is empty. An existing marker or a later
    // entry is left as it is.
    if (nums[slot + 1] == 0) nums[slot + 1] = 99;
    // Values are indexed by type, number, hour 1-24 and day type 1-3. Every hour of all three day
    // types gets the same constant.
    for (std::size_t h = 1; h <= 24; ++h)
        for (std::size_t d = 1; d <= 3; ++d)
            s.profiles.values[static_cast<std::size_t>(type)][static_cast<std::size_t>(number)][h][d] = value;
}

// Owns the engine storage through a unique_ptr and keeps the folder that the run's output files
// are written to.
struct Building {
    std::unique_ptr<EngineStorage> s = std::make_unique<EngineStorage>();
    std::filesystem::path dir;

    // One zone of 1000 sq.ft. and 10 ft, no surfaces, no gains; set points 68 and 76.
    explicit Building(const std::string& name)
    {
        // The test name and the process id keep concurrent test processes apart. Removing the
        // folder first clears what an earlier process with the same id left behind.
        dir = std::filesystem::temp_directory_path() / ("tavo_loads_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        s->files.workDir = dir;
        s->files.monitor.open("Monitor.txt", dir);
        s->files.sim.open("Sim$.out", dir);

        auto& o = s->options;
        o.runType = 3;
        o.firstDay = 1;
        o.lastDay = 365;
        o.jan1Weekday = 1;
        for (std::size_t m = 1; m <= 12; ++m) o.simulateMonth[m] = 1;
        s->reportUnits = "IP";
        s->dayOfWeek = 1;
        s->building.floorArea = 1000;
        for (std::size_t m = 1; m <= 12; ++m) {
            s->stats.meanDb[m] = 50;
            s->stats.maxDb[m] = 60;
            s->stats.maxDbStd[m] = 5;
            s->stats.solar[m] = 1500;
        }
        s->economics.elecCost = 0.1f;
        s->economics.gasCost = 1.0f;

        // Wall and window record 1 are the ones addSurface points to through assemblyId and
        // glassId.
        s->walls.recordsRead = 1;
        s->walls.id[1] = 1;
        s->walls.uFactor[1] = 0.1f;
        s->walls.solarAbs[1] = 0.7f;
        s->walls.timeLag[1] = 4;
        s->walls.decrementFactor[1] = 0.5f;
        s->walls.insulationCost[1] = 1;
        s->windows.recordsRead = 1;
        s->windows.id[1] = 1;
        s->windows.uFactor[1] = 0.5f;
        s->windows.shgc[1] = 0.6f;
        s->windows.emissivity[1] = 0.84f;
        s->windows.daylightTrans[1] = 0.6f;
        s->windows.cost[1] = 10;

        // Each of the seven profile types gets number 1. The zone's profiles[1..7] = 1 below
        // select these.
        setProfile(*s, 1, 1, 1.0f);   // occupancy
        setProfile(*s, 2, 1, 0.0f);   // hot water
        setProfile(*s, 3, 1, 1.0f);   // lighting
        setProfile(*s, 4, 1, 1.0f);   // receptacles
        setProfile(*s, 5, 1, 1.0f);   // fans
        setProfile(*s, 6, 1, 76.0f);  // cooling thermostat
        setProfile(*s, 7, 1, 68.0f);  // heating thermostat

        // All fifteen HVAC records are filled alike, so the zone's hvacType 11 finds a complete
        // record.
        for (std::size_t r = 1; r <= 15; ++r) {
            auto& h = s->hvac[r];
            h.staticPressure = 1.0f;
            h.coolingSeer = 10.0f;
            h.systemTemp = 55.0f;
            h.firstCost = 1000;
            h.maintenanceCost = 50;
            h.heatingType = 1;
            h.heatingEff = 0.8f;
        }
        // Fuel heating: efficiency x 1000 gives kBtu/h; electric: x 3413 gives kW.
        s->fuel.heatingEff[1] = 0.8f;
        s->fuel.efficiencyFactor[1] = 1000;
        s->fuel.supplyTemp[1] = 110;
        s->fuel.heatingEff[2] = 1.0f;
        s->fuel.efficiencyFactor[2] = 3413;
        s->fuel.supplyTemp[2] = 100;
        // Record 3 has an efficiency above 1 on the 3413 factor, like an electric heat pump's
        // coefficient.
        s->fuel.heatingEff[3] = 2.5f;
        s->fuel.efficiencyFactor[3] = 3413;
        s->fuel.supplyTemp[3] = 95;

        s->zonesRead = 1;
        auto& z = s->zones[1];
        // The texts are padded to their fixed widths, 132 columns for the number text and 20 for
        // the name, as the engine holds them.
        z.numberText = "1-1" + std::string(129, ' ');
        z.name = "Office              ";
        z.floorArea = 1000;
        z.internalMass = 0;
        z.oaBasis = "CP ";
        z.oaPerFlow = 1;
        for (std::size_t t = 1; t <= 7; ++t) z.profiles[t] = 1;
        z.lightingType = 2;
        z.hvacType = 11;
        z.heatingType = 1;
        z.natVent = 'N';
        z.daylighting = 'N';
        z.economizer = 'N';
        z.floors = 1;
        z.roomHeight = 10;
        // The zone starts with no surfaces. addSurface raises this counter.
        z.lastSurface = 0;
    }

    // Adds a surface to the last zone.
    Surface& addSurface(float area, float orientation, float exposure, float windowArea = 0, float tiltDeg = 90)
    {
        // The last zone read gets the surface. Its own counter, once raised, picks the slot in
        // s->surfaces, so the first surface goes to slot 1.
        auto& z = s->zones[static_cast<std::size_t>(s->zonesRead)];
        z.lastSurface = static_cast<std::int16_t>(z.lastSurface + 1);
        auto& sf = s->surfaces[static_cast<std::size_t>(z.lastSurface)];
        sf.assemblyId = 1;
        sf.area = area;
        sf.orientation = orientation;
        sf.exposure = exposure;
        sf.glassId = 1;
        sf.windowArea = windowArea;
        // Degrees become radians by dividing by 57.3. A tilt of 90 gives a vertical wall (sin
        // about 1, cos about 0), and a tilt of 0 gives a horizontal surface.
        sf.sinSlope = std::sin(tiltDeg / 57.3f);
        sf.cosSlope = std::cos(tiltDeg / 57.3f);
        sf.swb = 'B';
        sf.diffuseTrans = 1.0f;
        // A reference is returned so that a test can change further fields of the new surface.
        return sf;
    }

    Zone& zone(int z = 1) { return s->zones[static_cast<std::size_t>(z)]; }

    void closeFiles()
    {
        s->files.monitor.close();
        s->files.sim.close();
    }
    // The files are closed first so that everything written reaches disk before it is read back.
    std::vector<std::string> lines(const char* file)
    {
        closeFiles();
        return fileLines(dir / file);
    }
};

// Sets the storage's hour weather: dry bulb, dew point, wind; sun at the
// given altitude and azimuth (degrees) with direct normal and diffuse
// horizontal irradiance, or night when the altitude is not above 0.
inline void setWeather(EngineStorage& s, int hourOfDay, float db, float dp, float wind = 0,
                       float altitude = 0, float azimuth = 0, float dn = 0, float dh = 0, int dayOfYear = 1)
{
    auto& w = s.weather;
    w.hourOfDay = hourOfDay;
    w.dryBulb = db;
    w.dewPoint = dp;
    // Pressure is fixed at 29.92 inHg, and the same value is passed to PSY2.
    w.pressure = 29.92f;
    float d = db, wb = 0, p = 29.92f, dpv = dp, pv = 0, hr = 0, h = 0, v = 0, rh = 0;
    // PSY2 takes its arguments by reference. Its results for wet bulb, humidity ratio, enthalpy,
    // specific volume and relative humidity are copied into the weather fields below.
    PSY2(d, wb, p, dpv, pv, hr, h, v, rh);
    w.wetBulb = wb;
    w.humidityRatio = hr;
    w.enthalpy = h;
    w.specificVolume = v;
    w.relHumidity = rh;
    w.wind = wind;
    w.dayOfYear = dayOfYear;
    w.dayOfMonth = 1;
    // The daily mean defaults to this hour's dry bulb and the day of month to 1. A caller that
    // needs more sets them afterwards.
    w.dailyMeanDb = db;
    w.cloudCover = 0.2f;
    if (altitude > 0) {
        w.night = 0;
        w.altitudeDeg = altitude;
        w.azimuthDeg = azimuth;
        w.sinAlt = std::sin(altitude / 57.3f);
        // The cosine is held at or above 0.00001 so that tanAlt stays finite even with the sun
        // straight overhead.
        w.cosAlt = std::max(std::cos(altitude / 57.3f), 0.00001f);
        w.tanAlt = w.sinAlt / w.cosAlt;
        w.sinAzm = std::sin(azimuth / 57.3f);
        w.cosAzm = std::cos(azimuth / 57.3f);
        w.directNormal = dn;
        w.diffuseHorizontal = dh;
        // Total horizontal is direct normal times sin(altitude) plus diffuse. For example, 250 at
        // 30 degrees with 30 diffuse gives 125 + 30 = 155.
        w.totalHorizontal = dn * w.sinAlt + dh;
    } else {
        // Night is flagged, and the sun's position and every irradiance are zeroed.
        w.night = 1;
        w.altitudeDeg = 0;
        w.azimuthDeg = 0;
        w.directNormal = 0;
        w.diffuseHorizontal = 0;
        w.totalHorizontal = 0;
    }
}

} // namespace tavo::test
