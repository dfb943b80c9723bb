#pragma once
// Sun position and the sky model of generated weather. Irradiances are in
// Btu/h sq.ft, insolation in Btu/sq.ft/day, angles in radians unless named.

#include <string>

namespace tavo {

inline constexpr double kSunPi = 3.1415925;
inline constexpr double kLatDegPerRad = 57.29578;
inline constexpr double kShownDegPerRad = 57.3;
inline constexpr double kHoursPerRad = 3.8197;
inline constexpr double kDayAngleStep = 0.0172143;

// Daily sun geometry for day of year DAYNO: declination, its sine, the
// equation of time (hours), the extraterrestrial normal irradiance and the
// apparent solar constant.
void SOLAR(double dayno, double& decl, double& sindec, double& eqt, double& e0, double& a);

struct SunDay {
    double decl = 0, sinDecl = 0, cosDecl = 1, tanDecl = 0;
    double eqTime = 0;        // hours
    double i0 = 0;            // extraterrestrial normal irradiance
    double appSolar = 0;      // apparent solar constant
    double w = 0;             // sunrise hour angle from midnight
    double h0 = 1;            // extraterrestrial horizontal insolation, at least 1
    double noonAlt = 0;
    double sunriseSolar = 0;  // solar hours
    double offset = 0;        // clock-time offset: equation of time - longitude correction
    double sunriseClock = 0;
    double sunsetClock = 0;
    int firstSunHour = 1;     // first whole clock hour at or after sunrise
};

struct Latitude {
    double sinL = 0, cosL = 1, tanL = 0;
    static Latitude fromDegrees(double deg);
};

// Everything the driver needs of one day's sun.
SunDay sunDay(double dayno, const Latitude& lat, double longitudeCorrection);

// Hours by which the sun's time at a longitude trails the clock of a time
// zone's meridian (degrees, east positive), taken the short way round the
// globe: -12..12. -176.6 on the +12.75 zone's meridian (191.25) is 0.52, as
// on the -11.25 zone's. The two ways of writing one clock give the same
// bits: the difference is taken round the globe in degrees, where it is
// exact, and divided once.
double longitudeCorrectionHours(double longitude, double meridian);

// A station whose time zone lies more than two hours of sun from its
// longitude runs its sun hours off the clock (a zone typed without its
// minus). Every layout that gives a station is judged by this one rule:
// the text "WHERE: ZONE LIES n HOURS FROM THE TIME OF LONGITUDE L; CHECK
// IT.", with the zone and longitude as the file wrote them, or "" when
// the two agree.
std::string clockFarFromLongitude(const std::string& where, const std::string& zoneAsWritten,
                                  const std::string& longitudeAsWritten, double longitude, double meridian);

struct SunHour {
    double sinAlt = 0, cosAlt = 0.00001, tanAlt = 0, altDeg = 0;
    double cosAz = 0, sinAz = 0, azDeg = 0;
};

// Sun position at solar time h (hours from solar midnight).
SunHour sunPosition(const SunDay& day, const Latitude& lat, double solarTime);

// Cloud cover and the clear and cloudy extinction coefficients of a day of
// clearness KT.
void SKY(double kt, double altNoon, double sunrise, double h0, double a, double& cloud,
         double& bclr, double& bcld);

struct HourIrradiance {
    double directNormal = 0, directHoriz = 0, diffuseHoriz = 0, totalHoriz = 0;
};

// Irradiance of a generated sun-up hour. Draws from RAND1 only when the sun
// is high enough to matter.
HourIrradiance generatedIrradiance(double sinAlt, double cloud, double bclr, double bcld,
                                   double appSolar, double i0);

}  // namespace tavo
