#include "gui/zones/zonebounds.h"

#include "engine/driver/inputbounds.h"
#include "gui/base/dialogs.h"
#include "gui/project/globals.h"
#include "gui/project/projwriter.h"
#include "gui/project/textconv.h"

#include <cctype>

namespace korvelt {

namespace {

struct ZoneBound {
    int field;
    tavo::InField engine;
};

// Zone box -> the engine's field of the value it feeds. The outside-air box
// is checked by its own dialog's rules and the rate after the code here.
constexpr ZoneBound kZoneBounds[] = {
    {3, tavo::InField::ZoneFloorArea},  {4, tavo::InField::IntMass},       {5, tavo::InField::People},
    {6, tavo::InField::ProfileRef},     {7, tavo::InField::HwPerPerson},   {8, tavo::InField::ProfileRef},
    {9, tavo::InField::OaRate},         {11, tavo::InField::LightType},    {12, tavo::InField::LightCost},
    {13, tavo::InField::LightPower},    {14, tavo::InField::ProfileRef},   {15, tavo::InField::Receptacle},
    {16, tavo::InField::ProfileRef},    {17, tavo::InField::ProfileRef},   {18, tavo::InField::ProfileRef},
    {19, tavo::InField::ProfileRef},    {20, tavo::InField::HvacType},     {21, tavo::InField::HeatingType},
    {22, tavo::InField::Airflow},       {23, tavo::InField::Infiltration}, {24, tavo::InField::DaylitDepth},
    {25, tavo::InField::TargetFc},      {26, tavo::InField::StaticPressure}, {27, tavo::InField::CoolingEff},
    {28, tavo::InField::HeatingEff},    {29, tavo::InField::FirstCost},    {30, tavo::InField::MaintCost},
};

// Surface column -> the engine's field; the shade and the switch texts are
// checked by their own rules.
constexpr ZoneBound kSurfaceBounds[] = {
    {kColSurfaceId, tavo::InField::AssemblyRef}, {kColArea, tavo::InField::Area},
    {kColOrientation, tavo::InField::SurfOrientation}, {kColExposure, tavo::InField::Exposure},
    {kColWindowId, tavo::InField::GlassRef},    {kColGlass, tavo::InField::WindowArea},
    {kColSlope, tavo::InField::Slope},          {kColBlind, tavo::InField::BlindCode},
    {kColDiffuse, tavo::InField::DiffuseTrans}, {kColSill, tavo::InField::SillHeight},
    {kColWindowTop, tavo::InField::WindowTop},  {kColReflectance, tavo::InField::GroundRefl},
};

std::string CellName(const ZoneDraft& d, int row, int column)
{
    for (const DraftNumberBox& b : DraftNumberBoxes(d))
        if (b.row == row && b.column == column)
            return b.name;
    const char* what = column == kColSurfaceId ? "surface ID" : column == kColExposure ? "exposure" : "column";
    return std::string("the ") + what + " of surface row " + std::to_string(row);
}

std::string BoxName(const ZoneDraft& d, int field)
{
    for (const DraftNumberBox& b : DraftNumberBoxes(d))
        if (b.row == 0 && b.column == field)
            return b.name;
    return field == 9 ? "the outdoor air box" : "box " + std::to_string(field);
}

// The refusal of a value the simulation would refuse, naming the box or
// cell and the value as typed.
DraftProblem OutOfRange(const ProjectGlobals& g, const tavo::InBound& b, const std::string& engineText,
                        const std::string& what, const std::string& typed)
{
    DraftProblem p;
    p.kind = DraftProblem::Kind::Refused;
    p.beep = true;
    p.style = msg::OkOnly | msg::Exclamation;
    p.title = "Value out of range";
    std::string range = tavo::boundText(b.low) + " to " + tavo::boundText(b.high);
    if (g.UnitsFlag != 1)
        range += " (in I-P units, as the simulation reads " + TrimBlanks(engineText) + ")";
    p.message = "Zone Description, " + what + ": \"" + TrimBlanks(typed) + "\" is outside " + range +
                ", the range the simulation accepts.  Nothing was stored.";
    return p;
}

}  // namespace

DraftProblem CheckEngineBounds(const ProjectGlobals& g, const ZoneDraft& d, int zone)
{
    for (const ZoneBound& zb : kZoneBounds) {
        std::string text = ZoneFieldAsEngineReads(g, zb.field, zone);
        if (zb.field == 9 && text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])))
            text.erase(0, 2);  // the basis code before the rate
        const double v = TextValue(text);
        const tavo::InBound& b = tavo::inBound(zb.engine);
        if (v >= b.low && v <= b.high)
            continue;
        DraftProblem p = OutOfRange(g, b, text, BoxName(d, zb.field), d.f(zb.field));
        p.field = zb.field;
        return p;
    }
    // The surfaces as stored: the rows that name a construction, closed up.
    int w = 0;
    for (int r = 1; r <= kSurfaceRows; ++r) {
        if (IsBlankText(d.cell(r, kColSurfaceId)))
            continue;
        ++w;
        for (const ZoneBound& sb : kSurfaceBounds) {
            const std::string text = SurfaceItemAsEngineReads(g, zone, w, sb.field);
            const double v = TextValue(text);
            const tavo::InBound& b = tavo::inBound(sb.engine);
            if (v >= b.low && v <= b.high)
                continue;
            DraftProblem p = OutOfRange(g, b, text, CellName(d, r, sb.field), d.cell(r, sb.field));
            p.row = r;
            p.columns = {sb.field};
            return p;
        }
    }
    return {};
}

}  // namespace korvelt
