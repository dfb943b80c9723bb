#include "gui/zones/zonename.h"

#include "gui/base/dialogs.h"
#include "gui/base/textbytes.h"
#include "gui/base/transaction.h"
#include "gui/base/twips.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/mainlink.h"
#include "gui/project/projaccess.h"
#include "gui/project/routines.h"
#include "gui/project/textconv.h"
#include "gui/zones/zonedraft.h"
#include "gui/zones/zoneform.h"

#include <QVBoxLayout>

namespace korvelt {

zonename::zonename()
{
    setCaption("ZONE NAMES");
    auto* layout = new QVBoxLayout(client());
    proname = new QLabel(client());
    proloc = new QLabel(client());
    Label1 = new QLabel(client());  // backing strip behind the grid
    Label1->hide();
    MSFlexGrid1 = new Grid(client());
    MSFlexGrid1->setKeyHandler([](int& KeyAscii) { KeyAscii = 0; });  // the grid is never typed into
    Label2 = new QLabel(
        "NOTE:  Double Click on the Zone Number, or Click on the Zone Number and then click OK for further input, or "
        "Press Menu to go to Main Menu.",
        client());
    Label2->setWordWrap(true);
    OK = new QPushButton("OK >>", client());
    back = new QPushButton("<< Menu", client());
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addStretch();
    buttons->addWidget(OK);
    layout->addWidget(proname);
    layout->addWidget(proloc);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addWidget(Label2);
    layout->addLayout(buttons);
    setClientSizeTwips(9600, 7200);

    connect(MSFlexGrid1, &Grid::Click, this, &zonename::MSFlexGrid1_Click);
    connect(MSFlexGrid1, &Grid::DblClick, this, &zonename::MSFlexGrid1_DblClick);
    // A row reached with the arrow keys is chosen as a clicked one is, so
    // that OK opens the zone the highlight is on.
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        if (row >= 1 && (row != MSFlexGrid1->row() || col != MSFlexGrid1->col())) {
            MSFlexGrid1->setCurrent(row, col);
            Globals().CurrentZone = row;
        }
    });
    connect(OK, &QPushButton::clicked, this, &zonename::OK_Click);
    connect(back, &QPushButton::clicked, this, &zonename::back_Click);
}

void zonename::Form_Load()
{
    MSFlexGrid1->setRows(kZoneListRows + 1);
    MSFlexGrid1->setCols(3);
    // Row 0 is current until a zone is chosen: OK alone finds no zone.
    MSFlexGrid1->setCurrent(0, 2);
}

void zonename::Form_Activate()
{
    ProjectGlobals& g = Globals();
    centreOnScreen();
    setCaption(FromCp1252("ZONE NAMES:... " + g.ProjectTitle + "  " + g.CodeCaption));
    proname->setText(FromCp1252(g.ProjectRecord[1]));
    proloc->setText(FromCp1252(g.ProjectRecord[3]));
    MSFlexGrid1->setRows(kZoneListRows + 1);
    MSFlexGrid1->setCols(3);
    MSFlexGrid1->setText(0, 0, "Zone Number");
    MSFlexGrid1->setText(0, 1, "Zone Name");
    MSFlexGrid1->setText(0, 2, "Zone Sequence");
    MSFlexGrid1->setColWidthTwips(0, MSFlexGrid1->textWidthTwips("Zone Number  "));
    MSFlexGrid1->setColWidthTwips(1, MSFlexGrid1->textWidthTwips(QString(84, ' ')));
    MSFlexGrid1->setColWidthTwips(2, MSFlexGrid1->textWidthTwips("Zone Sequence   "));
}

void zonename::setRows(const std::vector<ZoneListRow>& rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < 3; ++c)
            MSFlexGrid1->setText(static_cast<int>(i) + 1, c, FromCp1252(rows[i][static_cast<std::size_t>(c)]));
}

void zonename::refill(int current)
{
    ProjectGlobals& g = Globals();
    setRows(ZoneListRows(g));
    proname->setText(FromCp1252(g.ProjectRecord[1]));
    proloc->setText(FromCp1252(g.ProjectRecord[3]));
    MSFlexGrid1->setCurrent(current, 0);
}

void zonename::clearNameColumns()
{
    for (int r = 1; r <= 99; ++r) {
        MSFlexGrid1->setText(r, 1, QString());
        MSFlexGrid1->setText(r, 2, QString());
    }
}

void zonename::MSFlexGrid1_Click()
{
    MSFlexGrid1->setFocus();
    Globals().CurrentZone = MSFlexGrid1->row();
}

void zonename::MSFlexGrid1_DblClick()
{
    Globals().CurrentZone = MSFlexGrid1->row();
    OK_Click();
}

void zonename::OK_Click()
{
    ProjectGlobals& g = Globals();
    const int zone = MSFlexGrid1->row();
    MSFlexGrid1->setCurrent(zone, 0);
    g.CurrentZone = zone;
    if (zone < 1 || zone > kMaxZones || zone > g.ZoneCount || At(g.ZoneFileIds, zone).empty()) {
        Dialogs().beep();
        Dialogs().messageBox("Zone does not exist.  Select another zone.", msg::Exclamation, "Error");
        return;
    }
    // The zone window's transaction starts before the opening writes its
    // defaults, so that Cancel takes those back too.
    auto tx = std::make_unique<Transaction>(ZoneWindowFiles());
    try {
        PrepareZoneForEditing(g, zone);
    } catch (const FileError& e) {
        ReportFileError(e);
        CloseChannel(1);
        return;
    }
    zoneform& z = form<zoneform>();
    z.adoptTransaction(std::move(tx));
    z.builtype->setText(FromCp1252(g.ProjectRecord[0]));
    z.builname->setText(FromCp1252(g.ProjectRecord[1]));
    z.builloc->setText(FromCp1252(g.ProjectRecord[3]));
    z.loadZone(zone);
    z.show();
    z.activate();
    hide();
}

void zonename::back_Click()
{
    ProjectGlobals& g = Globals();
    g.InputFileCurrent = 0;
    const std::string notOpened = ZonesNotOpened(g);
    for (int i = 1; i <= std::min(g.ZoneCount, kMaxZones); ++i)
        At(g.ZoneListed, i) = 1;
    // A text that already says this area stays as it is, so that a visit
    // with no edit leaves the saved project byte for byte.
    // (An empty line is saved as 0 already.)
    if (!At(g.ProjectRecord, 8).empty() || g.BuildingFloorArea != 0)
        PutNumberText(At(g.ProjectRecord, 8), NumberText(g.BuildingFloorArea));
    // The warning speaks of a sketch just made; after a cancelled or older
    // sketch it would not be true.
    if (!notOpened.empty() && g.Resketched == 1) {
        Dialogs().beep();
        const int answer = Dialogs().messageBox(
            FromCp1252("You have just sketched your building, but you have not opened zone(s) :  " + notOpened +
                       ".   Do you really want to go to Main Menu ?"),
            msg::YesNo | msg::Exclamation, "Warning");
        g.MsgAnswer = std::to_string(answer);
        if (answer != msg::Yes)
            return;
    }
    At(g.StepDone, 5) = 1;
    MainLink().zoneListLeft();
    leaving_ = true;
    unload();
    MainLink().showMainWindow();
    if (g.Resketched == 1) {
        g.InputSaved = 0;
        Dialogs().messageBox("Please be sure to save your building input file before attempting to execute the run.");
        MainLink().setRunStepEnabled(false);
        MainLink().showMainWindow();
    }
    g.Resketched = 0;
}

void zonename::Form_QueryUnload(bool& Cancel)
{
    // Closing the list from its title bar leaves it as Back does, so that
    // the main window comes back.
    if (leaving_)
        return;
    Cancel = true;
    back_Click();
}

void zonedescription_Click()
{
    ProjectGlobals& g = Globals();
    const ZoneListBuild b = BuildZoneList(g);
    if (!b.ok) {
        if (!b.message.empty())
            Dialogs().messageBox(FromCp1252(b.message), msg::Exclamation, FromCp1252(b.title));
        return;
    }
    zonename& list = form<zonename>();
    list.setRows(b.rows);
    if (b.surfacesRead)
        MainLink().setRunStepEnabled(false);
    MainLink().hideMainWindow();
    list.show();
    list.activate();
    if (!b.unreadZones.empty())
        Dialogs().messageBox(FromCp1252(UnreadZonesMessage(b.unreadZones)), msg::Exclamation,
                             "Zone data access Error");
}

void ClearZoneListRows()
{
    if (zonename* list = loadedForm<zonename>())
        list->clearNameColumns();
}

}  // namespace korvelt
