#pragma once
// The schedule profile editor: the twelve profiles of one profile type,
// three lines of 24 hourly values each, one of which the zone takes. Its
// rules are in occupprof_rules.h.
#include "gui/base/clickable.h"
#include "gui/base/controlarray.h"
#include "gui/base/forms.h"
#include "gui/libraries/occupprof_rules.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <string>

namespace korvelt {

class ZoneEditorBoxes;

// What the zone editor hands over before it shows the editor; the type,
// the number and the opening number are FocusProfileType,
// FocusProfileNumber and ProfileEditNumber of the project tables.
struct ProfileHandOver {
    std::array<std::string, kProfileLines + 1> viewLines;  // 1..36
    ZoneEditorBoxes* zoneBoxes = nullptr;                  // where OK writes the number
};

// The window's own fields, kept for the program run; each opening starts
// the row, Undo Last and the typed rows afresh.
struct ProfileEditorState {
    int SelectedRow = 0;  // the number the window shows as the zone's, which OK hands back
    int PressedBox = 0;
    std::string ClipText;
    int UndoPending = 0;
    std::array<int, 51> WarnedBoxes{};
    std::array<int, 31> EditedFlags{};  // profile typed into, not yet handled by OK
};
ProfileEditorState& ProfileEditorFields();

class occupprof : public Form {
    Q_OBJECT
public:
    occupprof();

    void Pnum_Click(int Index);
    void ProfVal_MouseDown(int Index);
    void copy_Click();
    void cut_Click();
    void paste_Click();
    void Undo_Click();
    void okey_Click();

    bool highlighted(int p) const;
    ProfileDraft draft() const;

    ControlArray<ClickLabel> Pnum{"Pnum"};
    ControlArray<QLabel> SchedType{"SchedType"};
    ControlArray<QLabel> DayType{"DayType"};
    ControlArray<QLineEdit> ProfVal{"ProfVal"};
    QLabel *Label1, *Label2, *TimeOfDay, *Label4, *ProfileName;
    QPushButton *okey, *Undo;
    QAction *copy, *cut, *paste;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showRow(int p, bool on);
    void keyPressed(int Index, int& KeyAscii);
    bool engineTakes(const ProfileDraft& d, int type);
    std::array<bool, kProfileRows + 1> lit_{};
    int type_ = 0;  // the profile type it was opened for, which its OK stores into
    int opened_ = 0;  // the zone's profile number when it opened, which Undo Last goes back to
};

// Opens the editor for the zone editor after it filled the hand-over.
void ShowProfileEditor(const ProfileHandOver& handOver);

}  // namespace korvelt
