#pragma once
// The zone description window: the thirty zone fields, the three switches
// and the surface table of one zone, twelve rows at a time over its 33
// working rows. The boxes edit a ZoneDraft; the project tables change only
// when OK stores the zone, so Undo Last and Cancel go back to them.
#include "gui/base/boxgrid.h"
#include "gui/base/clickable.h"
#include "gui/base/controlarray.h"
#include "gui/base/forms.h"
#include "gui/base/leavecheck.h"
#include "gui/project/zonelink.h"
#include "gui/zones/copytozone_rules.h"
#include "gui/zones/sizers_rules.h"
#include "gui/zones/zonedraft.h"

#include <QAction>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <array>
#include <memory>
#include <vector>

namespace korvelt {

// The working files a zone window's transaction keeps.
std::vector<std::filesystem::path> ZoneWindowFiles();

class zoneform : public Form, public ZoneEditorLink {
    Q_OBJECT
public:
    zoneform();
    ~zoneform() override;

    // Fills the boxes, switches and working rows of the zone (the hand-over
    // from the zone list) and shows the first page.
    void loadZone(int zone);
    // What the zone list's opening wrote into the tables; Cancel takes it back.
    void activate() { Form_Activate(); }

    // ---- Handlers, public so that tests can drive them
    void okey_Click();
    void Undo_Click();
    void Cancel_Click();
    void natvent_Click();
    void dayt_Click();
    void Econcycle_Click();
    void zone_Click(int k);
    void surf_Click(int i);
    void surf_DblClick(int i);
    void ExtSurface_Click(int k);
    void Daylighting_Click();
    // Menus that fill boxes: HVAC system 1..15, heating type 1..3, lamp
    // type 1..9, profile type 1..7.
    void ac_Click(int Index);
    void heat_Click(int Index);
    void light_Click(int Index);
    void profile_Click(int k);
    // Paging: called whenever envscroll's position changes.
    void envscroll_Change();

    // The box of a surface column (1..14) in box row i (1..12).
    QLineEdit& cellBox(int column, int i) const;
    const ZoneDraft& draft() const { return draft_; }
    int rowOffset() const { return RowOffset; }
    bool fractionAsked() const { return FractionAsked != 0; }
    int undoField() const { return UndoField; }
    // The construction picker's links (cataloglinks.cpp); i is the box row.
    void wallid_Click(int i);
    void windowid_Click(int i);
    void wallid_DblClick(int i);
    void windowid_DblClick(int i);
    void wprof_Click(int k);
    void Tips_Click();
    void tutorial_Click();
    std::string workingCell(int row, int column) const override;
    void setWorkingCell(int row, int column, const std::string& text) override;
    void pickerClosed() override;

    // Puts a text into a Surface ID box as the construction picker does;
    // a row that becomes a door row gets the door defaults.
    void setSurfaceIdFromPicker(int i, const QString& text);

    // ---- Copy tools and sizers (zoneform_tools.cpp)
    void copyall_Click(int index);
    void copyzone_Click(int index);
    // OK of the copy dialog: copies group `kind` to the ticked zones; false
    // when refused (the dialog stays open).
    bool copyToChosen(int kind, const std::vector<int>& ticked);
    void ElevArea_Change(int index);
    void ElevPF_KeyPress(int index, int& key);
    void ElevPF_Change(int index);
    // The factor's check as the box is left (or Enter pressed in it).
    LeaveVerdict ElevPF_LostFocus(int index);
    // Overhang boxes typed since their factor was last taken.
    bool typedPfsTaken();
    bool pfBoxesHoldNumbers();

    // ---- Controls
    QLabel *builtype, *builname, *builloc;
    ControlArray<QLineEdit> zone{"zone"};
    ClickLabel *natvent, *dayt, *Econcycle;
    // The surface table: box rows 1..12 by the columns wallid, wallarea,
    // orient, surf, shade, windowid, winarea, slope, swb, blind, diff, sill,
    // topwin and reflect (grid columns 0..13); see cellBox.
    BoxGrid* table;
    QScrollBar* envscroll;
    // Unit captions that change in an SI project.
    QLabel *Label3, *Label13, *Label48, *Label17, *Label61, *Label50, *Label49, *Label53, *Label54;
    QLabel *Label33, *Label38, *Label42;
    ControlArray<QLineEdit> ElevArea{"ElevArea"}, ElevPF{"ElevPF"};
    ControlArray<QPushButton> copyzone{"copyzone"}, copyall{"copyall"};
    QPushButton *okey, *Undo, *Cancel;

    // Menus
    ControlArray<QAction> profile{"profile"};
    QMenu *acType, *heatType;
    ControlArray<QAction> ac{"ac"}, heat{"heat"}, light{"light"};
    ControlArray<QAction> ExtSurface{"ExtSurface"};
    ControlArray<QAction> wprof{"wprof"};
    QAction *tutorial, *Daylighting, *Tips;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct BoxRef {
        int column = 0;  // 0 for a zone field box
        int index = 0;   // field number or box row
    };

    void buildControls();
    void buildMenus();
    QWidget* buildTopPart();
    QWidget* buildSurfaceTable();
    QWidget* buildTools();

    // Sets a box without running its change handling.
    void setBox(QLineEdit& box, const std::string& text);
    void setField(int k, const std::string& text);  // box and draft, with the field's change rules
    void fieldChanged(int k);
    void cellChanged(int column, int i);
    void fieldKey(int k, int& key);
    void cellKey(int column, int i, int& key);
    void showKeyVerdict(const KeyVerdict& v);
    void applyDoorDefaults(int i);
    void showSwitches();
    void showRows();
    void clearSurfaceRows();
    void leaveForList();
    void notAvailable(const QString& what);
    void markCell(int row, int column, bool red);
    void markField(int k, bool red);
    // The boxes that feed number fields, as the project reader would read
    // them; false (with the box named and marked) when one is refused.
    bool checkNumbers();
    bool checkCodeCells();
    // The Zone No. box holds no other zone's number.
    bool checkKeyOwn();
    bool levelRoofsAgreed();
    // The stored zone as Open and the engine's reader would take it.
    DraftProblem checkStored() const;
    // Ends the windows opened from this one, each by its Cancel. OK does so
    // before it writes, and every command that opens a window before it
    // changes anything: ending one takes the tables back to where it began,
    // which must not undo what the command chose for the next window, and
    // only one chain at a time may store from here.
    void closeNestedWindows();
    void firstPage();
    // The tools (zonetools.cpp).
    void buildToolMenus(QMenu* hvac, QMenu* lighting);
    QString boxText(int k) const;
    void showProfileEditor();
    // The dialog opens on `outdoorAir`; the box keeps its text until the
    // dialog's OK writes a rate.
    void openVentilationRate(bool fromClick, const std::string& outdoorAir);
    void wireSizers();
    void showColumnRows(int column, const std::vector<int>& rows);
    void rewriteShades(int elevation, const std::string& factor);
    void pfApplied();
    // After a zone-field copy cleared the change flags, the copied values
    // are what later edits are judged against.
    void fieldsCopied();
    // The change flags of the zone as its values now say, against kept_.
    void noteChanges();
    // The sizer boxes whose value differs from kept_.
    std::array<bool, 5> typedSides(CopyKind kind) const;
    // Tells which sides a window or overhang copy left, if any.
    void showSidesLeft(CopyKind kind, const CopySides& sides);
    std::array<std::string, 4> pfTexts() const;
    void windowsCopied(const CopySides& sides, const std::vector<int>& draftRows, bool self);

    ZoneDraft draft_;
    // The zone as it opened, and the window areas the user's own edits left
    // in the cells: OK asks only about what the user typed in this visit.
    ZoneDraft draftOpened_;
    GlassEntries glassGiven_{};
    int zone_ = 0;
    // The project as the zone opened: what the engine refused then is not
    // this OK's to refuse.
    std::shared_ptr<const ProjectGlobals> opened_;
    bool filling_ = false;
    bool leaving_ = false;

    // Window state, 0 when the window loads.
    int RowOffset = 0;
    int FractionAsked = 0;
    int KeyTyped = 0;
    int UndoField = 0;
    int OverhangSizerTyped = 0;
    std::array<bool, 4> pfTyped_{};
    // The zone's fields, switches and sizer boxes as opened, or as a copy
    // last carried them: a value is changed when it differs from these,
    // not when its box was rewritten, clicked or undone.
    ZoneValues kept_;

    QHash<QObject*, BoxRef> boxes_;
};

// The index (1..12) of the Outdoor Exposure box that last had the focus;
// kept for the whole program run.
int& ExposureCellIndex();

// Sizer state kept for the whole program run.
SizerState& Sizers();

}  // namespace korvelt
