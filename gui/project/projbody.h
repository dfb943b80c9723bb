#pragma once
// Shared body writer of the three project writers (internal).
#include <string>
#include <string_view>

namespace korvelt {

struct ProjectGlobals;

enum class BodyUnits { Current, ToIP, ToSI };

void WriteProjectBody(ProjectGlobals& g, BodyUnits units);

// A unit-bearing value converted: numeric value of text, times factor
// (or divided), rounded to decimals by CheckedRound.
enum class Layout { B, P, R6, R5, R4, N };
std::string LaidOut(float value, Layout layout);
double SourceValue(std::string_view text);

// Copies the sketch into channel 1 in the target units.
void CopySketchConverted(ProjectGlobals& g, BodyUnits units);

}  // namespace korvelt
