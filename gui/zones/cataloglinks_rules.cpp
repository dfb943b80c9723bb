/*
 * Turns the zone editor's clicks and double-clicks on Surface ID and Window ID boxes into picker
 * state held in ProjectGlobals, and builds the captions and tips text shown around the
 * construction picker. A single click records the row and kind of pick. A double-click keeps the
 * box text, and for windows the grid row to highlight. PreparePicker sets the kind and marks the
 * zone files of that kind stale before the picker opens. The remaining functions only read the
 * globals to build texts.
 */
#include "gui/zones/cataloglinks_rules.h"

#include "gui/project/globals.h"
#include "gui/project/projaccess.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"
#include "gui/zones/zonedraft.h"

#include <cmath>

namespace korvelt {

const char* const kCatalogTipsTitle = "Tips on how to access the Wall/Window catalog to make changes.";
const char* const kZoneTutorialFile = "\\Helpinfo\\Help20-4.txt";

void CatalogBoxClicked(ProjectGlobals& g, int kind, int row)
{
    // Kind 2 records a window row and any other kind records a wall row; the row of the other kind
    // keeps its earlier value.
    if (kind == 2)
        g.CatalogPickWindowRow = row;
    else
        g.CatalogPickWallRow = row;
    // Kind and active pick take the same value, so the picker sees the last box clicked as both
    // its kind and its live pick.
    g.CatalogPickKind = kind;
    g.CatalogPickActive = kind;
}

void SurfaceIdDoubleClicked(ProjectGlobals& g, std::string_view text)
{
    // The surface count follows the rows that OK stores; a pick on an empty
    // row changes no table before then.
    g.CatalogPickOldId = std::string(text);
}

void WindowIdDoubleClicked(ProjectGlobals& g, int row, std::string_view text)
{
    g.CatalogPickOldWindowId = std::string(text);
    // The number is kept as a whole number of 16 bits; anything else has no
    // grid row to highlight.
    const double value = std::nearbyint(TextValue(text));
    // The range check comes before RoundToInt so that the conversion never sees a value outside 16
    // bits. For example, "3" gives 3 and then row 2, while "70000" gives -1. A value of 0 also
    // gives -1, the same as an out-of-range value.
    const bool fits = value >= -32768 && value <= 32767;
    g.WindowPickValue = fits ? RoundToInt(value) - 1 : -1;
    // The grid row always mirrors WindowPickValue, including the -1 that means no row.
    g.CatalogPickGridRow = g.WindowPickValue;
    g.CatalogPickWindowRow = row;
}

void PreparePicker(ProjectGlobals& g, int kind)
{
    g.CatalogPickKind = kind;
    // The stale flag is indexed by the same kind, 1 for walls and 2 for windows.
    At(g.ZoneFileStaleB, kind) = 1;
}

std::string PickerOpeningCaption(const ProjectGlobals& g, int kind)
{
    // Only kind 1 gets the wall title; every other kind gets the window title.
    return std::string(kind == 1 ? "WALL,ROOF,FLOOR,DOOR CATALOG" : "WINDOW & SKYLIGHT CATALOG") + " - " +
           NameAndCode(g.ProjectCaptionName, g);
}

std::string CatalogTipsText()
{
    const std::string crlf = "\r\n";
    // Paragraphs are separated with CRLF pairs, so the text keeps its breaks in a Windows-style
    // text box.
    return "Many of the boxes on this form have help tips that you can read by hovering the mouse cursor over the box "
           "or label." +
           crlf + crlf +
           "Also, in the case of choosing a different wall or window to replace the one you have, you can either place "
           "one click on the wall number " +
           crlf +
           "followed by a click on the 'Envelope Properties' found in the top menu bar , OR simply double-click on the "
           "wall number and be taken directly "
           "to the Wall/Window catalog where selections can be made. Do not click the 'Envelope Properties' without "
           "first clicking on a wall or window in the "
           "table list.  It's recommended that you use the double-click method to guarantee that you'll be landing on "
           "the desired wall or window in "
           "the pop-up Wall/Window catalog..";
}

std::string ZoneTutorialCaption(const ProjectGlobals& g)
{
    // Unlike PickerOpeningCaption, this caption uses the bare project caption name, without
    // NameAndCode.
    return "ZONE DESCRIPTION -- " + g.ProjectCaptionName;
}

}  // namespace korvelt
