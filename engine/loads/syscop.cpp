#include "engine/loads/syscop.h"

namespace tavo {

void SYSCOP(float db, float wb, float tmean, float load, float cap, int itype, float rated, float& eff)
{
    // Water-source heat pumps and evaporative coolers run at their rating.
    if (itype == 6 || itype == 15) {
        eff = rated;
        return;
    }
    const float x = rated * 0.89f;

    if (itype < 3 || itype == 5 || itype == 7) {
        // Central chiller: part load, chilled-water and condenser-water corrections.
        float p = 0.1f;
        if (load > 0.0f && cap > 0.0f) p = load / cap;
        if (p > 1.0f) p = 1.0f;
        if (p < 0.1f) p = 0.1f;
        const float tc = tmean <= 65.0f ? 46.0f : 40.0f;
        float tw = wb + 7.0f;
        if (tw < 50.0f) tw = 50.0f;
        const float f1 = 1.3527f - 0.00833f * tc;
        const float f2 = 2.577516f - 0.050054f * tw + 0.00036949f * tw * tw;
        const float f3 = (1.68984f - 1.90203f * p + 1.0904f * p * p) / 0.87821f;
        const float e1 = x / (f3 * f1 * f2);
        if (e1 <= 0.0f) {
            eff = 0.0f;
            return;
        }
        const float kwPerTon = 12.0f / (e1 * 3.4f) + 0.02f;
        eff = 3.6f / kwPerTon;
        return;
    }
    if (itype == 3 || itype == 4) {
        // Packaged DX with variable air volume.
        const float c = tmean <= 55.0f ? 1.06f : 1.0f;
        eff = x * 0.91f * c * (2.0f - 0.010526f * db);
        return;
    }
    // Unitary equipment (types 8 to 14 and anything above).
    eff = x * 0.88f * (2.24f - 0.013f * db);
}

} // namespace tavo
