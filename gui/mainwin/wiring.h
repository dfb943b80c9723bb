#pragma once
// Fills the slots of MainwinHooks with the windows and routines that exist
// in this build. The program calls it once at start; tests fill the slots
// themselves.
namespace korvelt {

void WireMainwinHooks();

}  // namespace korvelt
