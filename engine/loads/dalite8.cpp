/*
 * Estimates the footcandles one window delivers, averaged over its daylit depth. It first picks
 * the table row whose two keys lie closest to the window's overhang and shelf values, searching
 * only the rows its kind allows. It then forms direct, sky and ground illuminance terms from the
 * hour's irradiances. The depth is cut into equal steps, and the row's percentages are
 * interpolated at each step's outer depth, measured in head heights. Each step's value is scaled
 * by transmission, capped at the target and averaged into the result.
 */
#include "engine/loads/dalite8.h"

#include <cmath>

namespace tavo {

namespace {
// Depth breakpoints as multiples of the window head height.
constexpr float kBreak[7] = {0.0f, 0.286f, 0.857f, 1.43f, 2.0f, 2.57f, 9.76f};
}

float DALITE8(const DaylightWindow& w, const DaylightTable& table)
{
    float e = 0.0f;
    // A plain window keeps row 1: first 0 and last -1 make the search loop run no times.
    int row = 1;
    int first = 0;
    int last = -1;
    if (w.kind == 'H' || w.kind == 'O') {
        first = 2;
        last = 4;
    } else if (w.kind == 'L') {
        first = 5;
        last = 19;
    }
    // Rows are compared with a strict less-than, so on a tie the earlier row wins. A distance of
    // 100 or more never replaces row 1. An exact match ends the search at once.
    float best = 100.0f;
    for (int r = first; r <= last; ++r) {
        const float d = std::fabs(w.ov - table.k1[r]) + std::fabs(w.shelf - table.k2[r]);
        if (d < best) {
            best = d;
            row = r;
        }
        if (d == 0.0f) break;
    }

    float edir = (w.ib / 0.317f) * 103.0f / 10.764f;
    // Sky and ground share the same cloud-cover factor; the ground term uses half the ground
    // reflectance.
    float esky = (w.dh * w.y / 0.317f) * (136.0f - 31.9f * w.cc) / 10.764f;
    float egnd = (w.gh / 0.317f) * 0.5f * w.rho * (136.0f - 31.9f * w.cc) / 10.764f;
    // The diffuse shade factor applies only when both overhang values are zero.
    if (w.ov == 0.0f && w.ov2 == 0.0f) {
        esky *= w.fd;
        egnd *= w.fd;
    }

    // Depths under 12 ft make a single step. Otherwise n is depth/8 truncated, with one more step
    // if a step would exceed 12. Depth 20 gives n=2, s=10; depth 25 gives n=3, s=8.33.
    int n = 1;
    float s = w.depth;
    if (w.depth >= 12.0f) {
        n = static_cast<int>(w.depth / 8.0f);
        s = w.depth / static_cast<float>(n);
        if (s > 12.0f) {
            n += 1;
            s = w.depth / static_cast<float>(n);
        }
    }

    const float h = w.top - w.sill;
    // No window height, no surface length or no head height: no daylight
    // (the divisions below would be undefined).
    if (h <= 0.0f || w.len <= 0.0f || w.top <= 0.0f) return 0.0f;
    // The window's width (area over height) per foot of surface length.
    const float wf = (w.area / h) / w.len;

    for (int i = 1; i <= n; ++i) {
        const float x = static_cast<float>(i) * s / w.top;
        // j is the first breakpoint at or beyond x. A step past the last breakpoint keeps j 0 and
        // adds nothing, though it still counts in the divisor n.
        int j = 0;
        for (int k = 1; k <= 6; ++k) {
            if (x <= kBreak[k]) {
                j = k;
                break;
            }
        }
        if (j == 0) continue;
        float f[4] = {0, 0, 0, 0};
        for (int k = 1; k <= 3; ++k) {
            // Steps up to the first breakpoint take step 1's values as they are. Later steps are
            // linear between the two breakpoints around x. For x=0.5, j=2, the weight of the upper
            // value is (0.5-0.286)/(0.857-0.286)=0.375.
            if (j == 1) {
                f[k] = table.t[row][1][k];
            } else {
                const float lo = table.t[row][j - 1][k];
                const float hi = table.t[row][j][k];
                f[k] = lo + (hi - lo) * (x - kBreak[j - 1]) / (kBreak[j] - kBreak[j - 1]);
            }
        }
        float p;
        // Cloud cover up to 0.5 counts as clear, using case 1 for direct light and case 2 for sky
        // plus ground. Above that only case 3 applies, to sky plus ground.
        if (w.cc <= 0.5f)
            p = (edir * f[1] + (egnd + esky) * f[2]) / 100.0f;
        else
            p = (egnd + esky) * f[3] / 100.0f;
        float t;
        // Plain and overhang rows (1..4) use the glass transmittance. Shelf rows use a 3:4
        // weighted blend of the scaled reflector and shelf-glass values.
        if (row <= 4)
            t = wf * w.tau * w.tauv;
        else
            t = ((w.refl * 3.0f) / 0.9f + (w.taus * 4.0f) / 0.6f) / 7.0f * wf * w.tau;
        float seg = p * t;
        if (seg > w.target) seg = w.target;
        e += seg / static_cast<float>(n);
    }
    return e;
}

} // namespace tavo
