// Decrement factor of a wall or roof assembly from its U-factor and time lag.
#pragma once

namespace tavo {

// u in Btu/h sq ft F (films included); tlag in whole hours. Sets df to at
// most 1.0; a time lag of 0 or less gives 1.0; a U-factor of 0 leaves df.
void DECFAC(float& u, float& df, float& tlag);

// Amplitude ratio of harmonic k of a homogeneous slab between two films.
void FGFUNC(float& r, float& c, float& hi, float& ho, float& a, float& t, float& k);

} // namespace tavo
