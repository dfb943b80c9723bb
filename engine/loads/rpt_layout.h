// What every page of the engine's main report shares: the page start with
// its page number, the project block, the units switch and the conversion
// factors used for printing.
#pragma once

#include "engine/driver/engfile.h"
#include "engine/driver/storage.h"

namespace tavo {

// True when the reports are to be written in SI units.
bool siReport(const EngineStorage& s);

// Report sections with a page start of their own.
enum class ReportSection { III = 3, IV, V, VI, VII };

// Adds 1 to the page number and writes the form-feed record, the section
// title with its page marker and the rule under it.
void writePageStart(EngineStorage& s, OutFile& out, ReportSection section);

// The six lines of the project block; hour and minute are the run's time.
void writeProjectBlock(const EngineStorage& s, OutFile& out, int hour, int minute);

// Conversion factors for printing SI values.
inline constexpr float kMBtuToGJ = 1.055056f;
inline constexpr float kKBtuhToKw = 0.2930711f;
inline constexpr float kPerSqFtToPerSqM = 10.76391f;
inline constexpr float kKBtuSqFtToMJSqM = 11.35653f;
inline constexpr float kCfmToLs = 0.4719f;
inline constexpr float kGpmToLs = 0.0631f;
inline constexpr float kSqInToSqCm = 6.4516f;
inline constexpr float kSqFtToSqM = 0.0929f;
inline constexpr float kSqFtToSqMExact = 0.09290304f;

inline float toCelsius(float f) { return (f - 32.0f) / 1.8f; }

// a / b, or 0 when b is 0 (a per-area or per-count figure of an empty base).
inline float ratioOrZero(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

} // namespace tavo
