#pragma once
// The tabulation viewer: one section of the results listing (or one page of
// a paged section) as fixed-column text, with buttons for the other
// sections, the pager, printing, saving and the way back.
#include "gui/base/controlarray.h"
#include "gui/base/forms.h"
#include "gui/results/sections.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace korvelt {

struct SectionView;

class tabular : public Form {
    Q_OBJECT
public:
    tabular();

    void Summary_Click(int Index);
    void save_Click(int Index);
    void graphical_Click();
    void zone_Click(int Index);

    // What an extraction hands over: text, caption and, for the paged
    // sections, the pager buttons.
    void showSection(const SectionView& v);

    ControlArray<QPushButton> Summary{"Summary"};  // 0..10
    ControlArray<QPushButton> save{"save"};        // 9
    QPushButton* graphical;
    ControlArray<QPushButton> zone{"zone"};        // 1 "More >>", 2 "<< Previous"
    QPlainTextEdit* Text1;
    QFrame* Label1;  // the strip behind the button rows
    QLabel* Label2;
    ControlArray<QLabel> UpDn{"UpDn"};

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void printText();
    void mainMenu();
    void leaveToMainWindow();
    bool loadPage(const std::string& fileText);
};

// The extraction procedures: each cuts its section, fills the viewer
// (loading it, not showing it) and returns true; on failure it shows the
// error, naming the file, and returns false with the viewer unchanged.
bool TabulateProject();
bool TabulateZones();
bool TabulateSummary();
bool TabulateHvac();
bool TabulateProfiles();
bool TabulateCosts();
bool TabulateWeather();
bool SplitComfortReport();
bool Tabulate(Section s);

// The main window's Table item 1..8 (and View item 7 with 8): the section,
// then the viewer shown.
void ShowTabulation(int index);

}  // namespace korvelt
