#pragma once
// The project file body written in the other unit system than the
// project's own; same sequence and channels as WriteProject.
namespace korvelt {

struct ProjectGlobals;

// An SI project's body in I-P units (also the engine input of SI projects).
void WriteProjectIP(ProjectGlobals& g);
// An I-P project's body in SI units.
void WriteProjectSI(ProjectGlobals& g);

}  // namespace korvelt
