#pragma once
// The project-information window: the building type and the general
// project data. A thin window over the draft of projectinfo_rules.h.
#include "gui/base/clickable.h"
#include "gui/base/controlarray.h"
#include "gui/base/forms.h"
#include "gui/base/refill.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <optional>

namespace korvelt {

struct ProjectGlobals;

struct ProjectInfoDraft;

class projectinfo : public Form {
    Q_OBJECT
public:
    projectinfo();

    void OK_Click();
    void Cancel_Click();
    void undobutton_Click();
    void getweather_Click();
    void tutorial_Click();
    void Timer1_Timer();
    void btype_Click();
    void building_Click(int Index);
    void projectid_Click(int Index);

    ProjectInfoDraft draft() const;
    // Runs the activation steps as when the window becomes active.
    void activate() { Form_Activate(); }
    // The boxes whose project line changed since they were filled show it.
    void refill();

    ControlArray<QLineEdit> projectid{"projectid"};  // 0..13
    QLabel *Label12, *Label13, *Note, *footnote;
    ClickPicture* arrow;
    QGroupBox* Frame1;
    QPlainTextEdit* Text1;
    QPushButton *OK, *Cancel, *undobutton, *getweather;
    QMenu *btype, *helpmenu;
    ControlArray<QAction> building{"building"};  // 1..40
    QAction* tutorial;
    QTimer* Timer1;

    int LastEditedBox = 0;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The rules of OK on the boxes (the reader's own for the numbers); false,
    // with the message shown and the box focused, when one is refused.
    bool boxesReadable(const ProjectInfoDraft& d, const ProjectInfoDraft* stored = nullptr);
    void projectid_Change(int Index);
    void keyPress(int Index, int& KeyAscii);
    void fill(const ProjectInfoDraft& d);
    void backToMain(bool unloadIt);
    void restore();
    void closeWeatherForm();
    // Every way out but OK: the project and the main window's steps as the
    // window found them.
    void takeBack();
    bool filled_ = false;
    BoxFills fills_;
    struct MainSteps {
        bool sketch, sketchMenu, projectStep, catalog5, catalog6;
    };
    std::optional<MainSteps> mainSteps_;
    int typePending_ = 0;
    QPointer<QWidget> weatherOpened_;  // the weather form Get Weather opened, while it lives
    // The project as the window found it: OK answers to the engine for what
    // a building type picked here stored before it, too.
    std::shared_ptr<const ProjectGlobals> found_;
};

}  // namespace korvelt
