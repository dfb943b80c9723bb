#pragma once
// The project file body written in the other unit system than the
// project's own; same sequence and channels as WriteProject.
#include <string>

namespace korvelt {

struct ProjectGlobals;

// An SI project's body in I-P units (also the engine input of SI projects).
void WriteProjectIP(ProjectGlobals& g);
// An I-P project's body in SI units.
void WriteProjectSI(ProjectGlobals& g);

// Header line `index` (1..6) of a level of the building sketch of a project
// of units `unitsFlag`, as a save in the other units writes it; throws
// ProjectSaveRefused when its columns cannot hold the converted number.
std::string OtherUnitsSketchHeaderLine(const std::string& line, int index, int unitsFlag);

}  // namespace korvelt
