#pragma once
// Shared body writer of the three project writers (internal).
#include <string>
#include <string_view>

namespace korvelt {

struct ProjectGlobals;
struct UnitChange;
struct FieldSide;

enum class BodyUnits { Current, ToIP, ToSI };

void WriteProjectBody(ProjectGlobals& g, BodyUnits units);

// A unit-bearing value converted: numeric value of text, times factor
// (or divided), rounded to decimals by CheckedRound.
enum class Layout { B, P, R6, R5, R4, N };
std::string LaidOut(float value, Layout layout);
double SourceValue(std::string_view text);

// What a converted value measures, for the unit the rounding list names it
// in (UnitText); None where the program shows no unit for it.
enum class UnitKind {
    None, Area, CostPerArea, Temperature, Solar, Wind, Length, GasCost, WaterCost, UFactor, Mass, HotWater,
    PowerPerArea, FlowPerArea, FlowPerPerson, Illuminance
};

// A value converted for the other units, noted while OtherUnitsRoundings
// takes its list and the converter found no text that brings `held` back:
// `written` is what the file holds, and the list gives what that brings
// back. `detail` names the value beyond its line ("hour 5"), or, starting
// with its window's name, names it whole.
void NoteRounding(bool comesBack, std::string_view held, std::string_view written, const UnitChange& change,
                  const FieldSide& there, const FieldSide& back, UnitKind kind, std::string detail = {});

// Copies the sketch into channel 1 in the target units.
void CopySketchConverted(ProjectGlobals& g, BodyUnits units);

}  // namespace korvelt
