/*
 * Computes sun geometry and generated hourly irradiance for a site. SOLAR gives per-day quantities
 * from the day number. sunDay turns them and a Latitude into sunrise, the daily total h0 and the
 * clock offsets, and sunPosition gives altitude and azimuth for a solar hour. SKY derives a cloud
 * fraction and clear and cloudy coefficients from kt. generatedIrradiance uses these with one
 * RAND1 draw for each hour with the sun high enough, so the order of calls shapes the generated
 * stream.
 */
#include "engine/driver/solar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/driver/rand1.h"

namespace tavo {

void SOLAR(double dayno, double& decl, double& sindec, double& eqt, double& e0, double& a)
{
    const double t = (dayno - 1.0) * kDayAngleStep;
    // Declination peaks on day 172.
    sindec = 0.398721 * std::cos((dayno - 172.0) * kDayAngleStep);
    decl = std::asin(sindec);
    eqt = 0.0043 * std::cos(t) - 0.1236 * std::sin(t) - 0.1538 * std::sin(2 * t) -
          0.0608 * std::cos(2 * t);
    const double c = std::cos(t);
    e0 = 433.78 + 14.794 * c + 0.9219 * c * c;
    a = 369.6 + 24.5245 * c - 2.302 * c * c;
}

Latitude Latitude::fromDegrees(double deg)
{
    const double l = deg / kLatDegPerRad;
    return {std::sin(l), std::cos(l), std::tan(l)};
}

SunDay sunDay(double dayno, const Latitude& lat, double longitudeCorrection)
{
    SunDay s;
    SOLAR(dayno, s.decl, s.sinDecl, s.eqTime, s.i0, s.appSolar);
    s.cosDecl = std::sqrt(1.0 - s.sinDecl * s.sinDecl);
    s.tanDecl = s.sinDecl / s.cosDecl;

    const double x = s.tanDecl * lat.tanL;
    // w is the hour angle from midnight to sunrise. Past 0.99 the sun never sets and w is 0; below
    // -0.99 it never rises and w is pi.
    if (x > 0.99)
        s.w = 0.0;
    else if (x < -0.99)
        s.w = kSunPi;
    else
        s.w = std::acos(x);
    s.h0 = ((kSunPi - s.w) * lat.sinL * s.sinDecl + std::sin(s.w) * lat.cosL * s.cosDecl) *
           s.i0 * 24.0 / kSunPi;
    // h0 is never below 1.
    s.h0 = std::max(s.h0, 1.0);
    s.sunriseSolar = kHoursPerRad * s.w;
    const double latRad = std::atan2(lat.sinL, lat.cosL);
    s.noonAlt = kSunPi / 2.0 - latRad + s.decl;

    s.offset = s.eqTime - longitudeCorrection;
    s.sunriseClock = s.sunriseSolar - s.offset;
    // Sunset mirrors sunrise about the shifted noon: sunriseSolar 6 with offset 0.5 gives sunrise
    // 5.5 and sunset 24 - 5.5 - 1 = 17.5.
    s.sunsetClock = 24.0 - s.sunriseClock - 2.0 * s.offset;
    const double whole = std::floor(s.sunriseClock);
    // This is the first whole hour at or after sunrise: 5.5 gives 6, and 6.0 stays 6.
    s.firstSunHour = static_cast<int>(whole == s.sunriseClock ? whole : whole + 1.0);
    return s;
}

double longitudeCorrectionHours(double longitude, double meridian)
{
    double d = longitude - meridian;
    // An infinite or NaN difference skips the wrap and passes through.
    if (!std::isfinite(d))
        return -d / 15.0;
    // Wraps the short way round: 10 degrees gives -0.667 h, while 350 becomes -10 and gives
    // +0.667.
    d = std::fmod(d, 360.0);
    if (d > 180.0)
        d -= 360.0;
    else if (d < -180.0)
        d += 360.0;
    return -d / 15.0;
}

std::string clockFarFromLongitude(const std::string& where, const std::string& zoneAsWritten,
                                  const std::string& longitudeAsWritten, double longitude, double meridian)
{
    // The correction the run takes, across the date line the short way:
    // +12.75 and -176.6 are half an hour apart, not 24.5.
    const double off = std::fabs(longitudeCorrectionHours(longitude, meridian));
    // Returns an empty string for two hours or less, and for NaN.
    if (!(off > 2.0))
        return {};
    char hours[16];
    std::snprintf(hours, sizeof hours, "%.1f", off);
    return where + ": " + zoneAsWritten + " LIES " + hours + " HOURS FROM THE TIME OF LONGITUDE " + longitudeAsWritten +
           "; CHECK IT.";
}

SunHour sunPosition(const SunDay& day, const Latitude& lat, double solarTime)
{
    SunHour p;
    // Solar time counts from midnight, so cosH is -1 at noon. Below the horizon, sinAlt is held at
    // 0.
    const double cosH = std::cos(kSunPi * solarTime / 12.0);
    p.sinAlt = std::max(0.0, day.sinDecl * lat.sinL - day.cosDecl * lat.cosL * cosH);
    const double alt = std::asin(p.sinAlt);
    // The floor avoids a division by zero when the sun is at the zenith.
    p.cosAlt = std::max(std::cos(alt), 0.00001);
    p.tanAlt = p.sinAlt / p.cosAlt;
    p.altDeg = kShownDegPerRad * alt;
    double cz = (lat.cosL * day.sinDecl + lat.sinL * day.cosDecl * cosH) / p.cosAlt;
    // Clamping keeps acos off 0 and pi; afternoon hours mirror the angle to 2 pi minus it.
    if (std::fabs(cz) > 0.99)
        cz = std::copysign(0.99, cz);
    double z = std::acos(cz);
    if (solarTime > 12.0)
        z = 6.283185 - z;
    p.cosAz = cz;
    p.sinAz = std::sin(z);
    p.azDeg = kShownDegPerRad * z;
    return p;
}

void SKY(double kt, double altNoon, double sunrise, double h0, double a, double& cloud,
         double& bclr, double& bcld)
{
    // A polar night has no day length; keep the divisions finite. No sun-up
    // hour uses the coefficients then.
    const double d = std::max((12.0 - sunrise) * 2.0, 0.1);
    const double s = std::max(std::sin(altNoon), 0.01);
    double x1 = 0.0, x2 = 0.0;
    // Between kt 0.3 and 0.65 the cloud fraction falls from 0.99 to 0.01; below that range it is
    // 1, above it 0.
    if (kt >= 0.3 && kt <= 0.65) {
        cloud = 1.83 - 2.8 * kt;
        x1 = (h0 * 0.101 / d / 0.47) / a;
        x2 = (h0 * 0.498 / d / 0.576) / a;
    } else {
        cloud = kt < 0.3 ? 1.0 : 0.0;
        double kp;
        if (kt < 0.77)
            kp = kt * kt * (0.30339 + 2.41262 * kt - 1.78315 * kt * kt);
        else
            kp = kt - 0.12;
        const double y = kp * h0 / d;
        const double z = y / ((kt + 0.5 - 0.5 * kt * kt) * 0.61);
        x1 = x2 = z * 0.98 / a;
    }
    // Both coefficients are at least 0.1, and the ratio is floored at 0.001 so the log stays
    // finite.
    bclr = std::max(-s * std::log(std::max(x2 / s, 0.001)), 0.1);
    bcld = std::max(-s * std::log(std::max(x1 / s, 0.001)), 0.1);
}

HourIrradiance generatedIrradiance(double sinAlt, double cloud, double bclr, double bcld,
                                   double appSolar, double i0)
{
    HourIrradiance r;
    // With the sun this low, the default result is returned and no random draw is used.
    if (sinAlt < 0.01)
        return r;
    // A positive argument only advances the shared stream; a draw at or below cloud picks the
    // cloudy coefficient.
    const double rnd = RAND1(0.111);
    const double b = (rnd <= cloud ? bcld : bclr) / sinAlt;
    // With b of 10 or more the hour gets the default result, though a draw was already spent.
    if (b >= 10.0)
        return r;
    r.directNormal = appSolar * 1.05 * std::exp(-b);
    const double kn = r.directNormal / i0;
    double kd = 0.315 - 0.29 * kn;
    // Below kn 0.4 the diffuse fraction is a cubic, otherwise linear; either is then raised by 5
    // percent.
    if (kn < 0.4)
        kd = ((13.3798 * kn - 10.679) * kn + 2.415) * kn + 0.094;
    kd *= 1.05;
    r.diffuseHoriz = kd * i0 * sinAlt;
    r.directHoriz = r.directNormal * sinAlt;
    r.totalHoriz = r.directHoriz + r.diffuseHoriz;
    return r;
}

}  // namespace tavo
