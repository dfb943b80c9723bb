/*
 * Derives the decrement factor of a wall or roof from its U-factor and time lag. DECFAC takes away
 * the film resistance to get the slab's own resistance and turns the time lag into a slab
 * parameter. It calls FGFUNC for harmonics 1 and 2 and averages the two amplitude ratios. The
 * average is scaled by hi/u and capped at 1.
 */
#include "engine/loads/decfac.h"

#include <cmath>

namespace tavo {

void FGFUNC(float& r, float& c, float& hi, float& ho, float& a, float& t, float& k)
{
    // q is the ratio of inside to outside film coefficient; y scales s by the inside film.
    double q = static_cast<double>(hi) / ho;
    double s = std::sqrt(static_cast<double>(c) * 0.1309) * std::sqrt(static_cast<double>(k));
    double x = s * r;
    // Capping x keeps the exp terms below it finite.
    if (x > 174.0)
        x = 174.0;
    double y = s / hi;
    double cx = std::cos(x), sx = std::sin(x);
    double chx = (std::exp(x) + std::exp(-x)) / 2.0;
    double shx = (std::exp(x) - std::exp(-x)) / 2.0;
    double p1 = cx * chx + sx * shx;
    double p2 = cx * chx - sx * shx;
    double p3 = sx * chx;
    double p4 = cx * shx;
    double re = p3 / y + (q + 1.0) * p1 + 2.0 * q * y * p4;
    double im = p4 / y + (q + 1.0) * p2 - 2.0 * q * y * p3;
    // The amplitude ratio comes from the magnitude of the complex term (re, im): sqrt(2/|z|^2).
    a = static_cast<float>(std::sqrt(2.0 / (re * re + im * im)));
    // Only the first harmonic writes t, so the second call leaves the first call's x in t.
    if (k == 1.0f)
        t = static_cast<float>(x);
}

void DECFAC(float& u, float& df, float& tlag)
{
    // A time lag of zero or less means no damping (df 1). A U-factor of 0 returns before the
    // division by u and leaves df as passed.
    if (tlag <= 0.0f) {
        df = 1.0f;
        return;
    }
    if (u == 0.0f)
        return;
    float hi = 1.4705882f;
    float ho = 5.882353f;
    // 0.85 is the sum of the film resistances 1/hi and 1/ho (0.68 + 0.17).
    float r = 1.0f / u - 0.85f;
    // A slab of no resistance would divide by zero below; it takes the
    // same floor as one below the films.
    if (r <= 0.0f)
        r = 0.1f;
    // c grows with the time lag and falls with the slab resistance.
    float c = static_cast<float>(std::pow(static_cast<double>(tlag), 1.13) / std::pow(0.55 * r, 1.724));
    float a1 = 0.0f, a2 = 0.0f, t = 0.0f;
    float k1 = 1.0f, k2 = 2.0f;
    FGFUNC(r, c, hi, ho, a1, t, k1);
    FGFUNC(r, c, hi, ho, a2, t, k2);
    df = (a1 + a2) / 2.0f * hi / u;
    if (df > 1.0f)
        df = 1.0f;
}

} // namespace tavo
