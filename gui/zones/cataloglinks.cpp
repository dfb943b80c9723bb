// The zone description window's links to the construction picker: the
// Surface ID and Window ID boxes, the Envelope Properties menu, Tips and
// Tutorial. The picker writes back through ZoneEditorLink.
#include "gui/base/dialogs.h"
#include "gui/base/textbytes.h"
#include "gui/libraries/catalog.h"
#include "gui/libraries/wallwin.h"
#include "gui/project/globals.h"
#include "gui/project/projaccess.h"
#include "gui/zones/cataloglinks_rules.h"
#include "gui/zones/zoneform.h"

namespace korvelt {

namespace {

bool CellFits(int row, int column)
{
    return row >= 1 && row <= kSurfaceRows && column >= 1 && column <= kSurfaceColumns;
}

}  // namespace

void zoneform::wallid_Click(int i)
{
    CatalogBoxClicked(Globals(), 1, RowOffset + i);
}

void zoneform::windowid_Click(int i)
{
    CatalogBoxClicked(Globals(), 2, RowOffset + i);
}

void zoneform::wallid_DblClick(int i)
{
    closeNestedWindows();
    ProjectGlobals& g = Globals();
    wallid_Click(i);
    SurfaceIdDoubleClicked(g, ToCp1252(cellBox(kColSurfaceId, i).text()));
    wprof_Click(1);
}

void zoneform::windowid_DblClick(int i)
{
    closeNestedWindows();
    windowid_Click(i);
    WindowIdDoubleClicked(Globals(), RowOffset + i, ToCp1252(cellBox(kColWindowId, i).text()));
    wprof_Click(2);
}

void zoneform::wprof_Click(int k)
{
    if (k != 1 && k != 2)
        return;
    closeNestedWindows();
    ProjectGlobals& g = Globals();
    // The zone stays in this hidden window with its working rows; the
    // picker edits those rows and shows the window again on its OK.
    firstPage();
    PreparePicker(g, k);
    ShowConstructionPicker(FromCp1252(PickerOpeningCaption(g, k)));
    hide();
}

void zoneform::firstPage()
{
    {
        const QSignalBlocker block(envscroll);
        envscroll->setValue(1);
    }
    RowOffset = 0;
    showRows();
}

std::string zoneform::workingCell(int row, int column) const
{
    return CellFits(row, column) ? draft_.cell(row, column) : std::string();
}

void zoneform::setWorkingCell(int row, int column, const std::string& text)
{
    if (!CellFits(row, column))
        return;
    draft_.cell(row, column) = text;
    // A row out of view has no box; it shows when the table pages to it.
    const int i = row - RowOffset;
    if (i >= 1 && i <= kVisibleRows)
        setBox(cellBox(column, i), text);
}

void zoneform::pickerClosed()
{
    firstPage();
    for (int i = 1; i <= kVisibleRows; ++i)
        for (int c = 1; c <= kSurfaceColumns; ++c)
            setBox(cellBox(c, i), draft_.cell(i, c));
    show();
    activate();
}

void zoneform::Tips_Click()
{
    Dialogs().messageBox(FromCp1252(CatalogTipsText()), msg::OkOnly, kCatalogTipsTitle);
}

void zoneform::tutorial_Click()
{
    if (LibraryHelp())
        LibraryHelp()(kZoneTutorialFile, FromCp1252(ZoneTutorialCaption(Globals())));
}

}  // namespace korvelt
