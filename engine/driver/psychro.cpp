/*
 * Computes the state of moist air from two known properties in I-P units. PSY1 starts from dry
 * bulb and wet bulb, PSY2 from dry bulb and dew point. Each first finds the vapour pressure and
 * passes it to common, which derives humidity ratio, specific volume, enthalpy and relative
 * humidity; DPF or WBF then supplies the remaining temperature. PVSF, the saturation pressure,
 * feeds every path.
 */
#include "engine/driver/psychro.h"

#include <algorithm>
#include <cmath>

namespace tavo {

namespace {

void common(float db, float p, float pv, float& w, float& h, float& v, float& rh)
{
    // The humidity ratio comes from partial pressures, so p must exceed pv.
    w = 0.622f * pv / (p - pv);
    v = (db + 459.7f) * 0.754f * (1.0f + w * 7000.0f / 4360.0f) / p;
    h = 0.24f * db + (1061.0f + 0.444f * db) * w;
    rh = 100.0f * pv / PVSF(db);
}

} // namespace

float PVSF(float t)
{
    float pvs;
    // Up to 85 F a cubic fit gives a saturation ratio, which is turned into a pressure. Above 85 F
    // the formula works in kelvin, t plus 459.688 divided by 1.8.
    if (t <= 85.0f) {
        float y = ((3.67113e-08f * t - 3.56797e-07f) * t + 5.97982e-05f) * t + 0.000947894f;
        pvs = 29.92f * y / (y + 0.622f);
    } else {
        double tk = (t + 459.688) / 1.8;
        double r = 373.16 / tk;
        double lg = -7.90298 * (r - 1.0) + 5.02808 * std::log10(r)
                    - 1.3816e-07 * (std::pow(10.0, 11.344 * (1.0 - 1.0 / r)) - 1.0)
                    + 0.0081328 * (std::pow(10.0, -3.49149 * (r - 1.0)) - 1.0);
        pvs = static_cast<float>(29.921 * std::pow(10.0, lg));
    }
    // A non-positive or NaN result is raised to 0.0001, so later logs and divisions stay finite.
    if (!(pvs > 0.0f))
        pvs = 0.0001f;
    return pvs;
}

float DPF(float pv)
{
    float l = std::log(pv);
    // pv must be positive for the log; two quadratics in ln pv meet at 0.1836 inHg.
    if (pv <= 0.1836f)
        return 71.98f + 24.873f * l + 0.8927f * l * l;
    return 79.047f + 30.579f * l + 1.8893f * l * l;
}

float WBF(float db, float dp, float h, float p)
{
    // Almost no enthalpy, or a dew point within 1 F of the dry bulb (or NaN), gives the mean of
    // dry bulb and dew point.
    if (h < 0.001f || !(dp + 1.0f < db))
        return (db + dp) / 2.0f;
    float l = std::log(h);
    float wb;
    if (h <= 11.758f)
        wb = 0.6041f + 3.4841f * l + 1.3601f * l * l + 0.97307f * l * l * l;
    else
        wb = 30.9185f - 39.682f * l + 20.5841f * l * l - 1.758f * l * l * l;
    // The fit is refined only when p is 0.22 inHg or more from 29.92, or when h is at most 0.01.
    // With p within 0.2 the first step is already under 0.1, so nothing moves.
    if (std::fabs(p - 29.92f) >= 0.22f || h <= 0.01f) {
        float step = -std::fabs(p - 29.92f) / 2.0f;
        int previous = -1;
        // The step shrinks by 0.4 at every turn; the cap only guards against
        // a state that never settles.
        for (int pass = 0; pass < 1000; ++pass) {
            float pvs = PVSF(wb);
            float ws = 0.622f * pvs / (p - pvs);
            float hs = 0.24f * wb + (1061.0f + 0.444f * wb) * ws;
            if (std::fabs(step) < 0.1f || std::fabs(hs - h) < 0.03f)
                break;
            int direction = hs < h ? 1 : -1;
            // The first pass flips the step unless hs is above h: p = 28.92 starts at -0.5 F, or
            // at +0.2 F when hs is too low.
            if (direction != previous)
                step = -0.4f * step;
            wb += step;
            previous = direction;
        }
    }
    if (wb < dp)
        wb = (db + dp) / 2.0f;
    return wb;
}

void PSY1(float& db, float& wb, float& p, float& dp, float& pv, float& w, float& h, float& v, float& rh)
{
    if (!(wb < db)) {
        // Saturated at the dry bulb (a wet bulb above it is taken as equal).
        wb = db;
        pv = PVSF(db);
    } else {
        float pvsw = PVSF(wb);
        float ws = 0.622f * pvsw / (p - pvsw);
        // At or below 32 F a linear depression is used. Above it, x is the humidity ratio over
        // 0.622, and pv = x p / (x + 1) inverts common's ratio formula.
        if (wb <= 32.0f) {
            pv = pvsw - (db - wb) * p * 0.0005704f / 1.8f;
        } else {
            float tc = (db - 32.0f) / 1.8f;
            float tw = (wb - 32.0f) / 1.8f;
            float x = (ws - (tc - tw) * (0.2402f + 0.4409f * ws) / (597.31f + 0.4409f * tc - tw)) / 0.622f;
            pv = x * p / (x + 1.0f);
        }
    }
    float rhUnused = 0.0f;
    // common works on the unclamped pv; its rh is discarded and recomputed after the clamp.
    common(db, p, pv, w, h, v, rhUnused);
    if (pv < 0.0001f)
        pv = 0.0001f;
    // The dew point never exceeds the dry bulb.
    dp = std::min(DPF(pv), db);
    rh = 100.0f * pv / PVSF(db);
}

void PSY2(float& db, float& wb, float& p, float& dp, float& pv, float& w, float& h, float& v, float& rh)
{
    pv = PVSF(dp);
    common(db, p, pv, w, h, v, rh);
    wb = std::min(WBF(db, dp, h, p), db);
}

} // namespace tavo
