#pragma once
// The two energy-code windows: the code dialog of a new project (a 90.1
// edition or the 189.1 green standard, confirmed before it is kept) and the
// 90.1 version list beside the main window.
#include "gui/base/clickable.h"
#include "gui/base/controlarray.h"
#include "gui/base/forms.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace korvelt {

struct ProjectGlobals;

// The code an icon gives: icon 0 asks for the 90.1 edition (editionYes:
// the answer was Yes, 2019), icon 1 is 189.1-2017.
int CodeOfIcon(int icon, bool editionYes);
// The confirmation text for a code.
std::string CodeConfirmText(const ProjectGlobals& g, int code);

class mainmenu;

// What a code chosen in either window changes in the main window (the
// steps it opens, the caption, the code notice), as the window found it:
// the way out that takes the code back puts it back too.
class MainCodeView {
public:
    void take(mainmenu& m);
    void putBack(mainmenu& m) const;

private:
    std::array<bool, 4> steps_{};
    QString caption_;
    bool taken_ = false;
};

class CodeOption : public Form {
    Q_OBJECT
public:
    CodeOption();

    void Image1_Click(int Index);
    void okey_Click();
    void Codehelp_Click();

    ControlArray<ClickPicture> Image1{"Image1"};  // 0 the 90.1 icon, 1 the 189.1 icon
    QLabel *Label1_0, *Label1_1, *Label2, *Label3, *Label4, *Label5;
    QPushButton* okey;
    QAction* Codehelp;

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel) override;

private:
    MainCodeView mainView_;
};

class ASHRAE901 : public Form {
    Q_OBJECT
public:
    ASHRAE901();

    void Option1_Click(int Index);
    void Return_Click();

    QLabel *Label1, *Label2, *Label3;
    ControlArray<QRadioButton> Option1{"Option1"};  // 0 the 2010 edition, 1 the 2019 edition
    ClickPicture* Image1;
    QPushButton* Return;

private:
    int picked_ = -1;  // the option clicked in this visit; Return keeps it
};

}  // namespace korvelt
