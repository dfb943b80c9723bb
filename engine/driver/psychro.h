// Moist-air properties in I-P units: F, inHg, lb/lb, Btu/lb, cu ft/lb, percent.
#pragma once

namespace tavo {

// From dry bulb and wet bulb (a wet bulb above the dry bulb is lowered to it).
void PSY1(float& db, float& wb, float& p, float& dp, float& pv, float& w, float& h, float& v, float& rh);
// From dry bulb and dew point; same argument order, dp in and wb out.
void PSY2(float& db, float& wb, float& p, float& dp, float& pv, float& w, float& h, float& v, float& rh);
// Saturation vapour pressure (inHg) at t (F).
float PVSF(float t);
// Dew point (F) of a vapour pressure (inHg).
float DPF(float pv);
// Wet bulb (F) of a state given by dry bulb, dew point, enthalpy and pressure.
float WBF(float db, float dp, float h, float p);

} // namespace tavo
