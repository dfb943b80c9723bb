#pragma once
// The quick file panel: new, open, save and exit as large picture buttons,
// each handed to the main window's own command. Beside an open chain of
// editing windows the file actions wait, the panel disabled, until it ends;
// Exit goes on to the exit prompt, which asks about the chain's windows.
#include "gui/base/clickable.h"
#include "gui/base/forms.h"

#include <QGroupBox>
#include <QPushButton>

namespace korvelt {

class QuikTab1 : public Form {
    Q_OBJECT
public:
    QuikTab1();

    void Image1_Click();
    void Image2_Click();
    void Label2_Click();
    void Image3_Click();
    void Image4_Click();
    void okey_Click();

    QGroupBox* FileActions;
    ClickPicture *Image1, *Image2, *Image3, *Image4;
    ClickLabel *Label1, *Label2, *Label3, *Label4;
    QPushButton* okey;

protected:
    void Form_Load() override;
    bool event(QEvent* e) override;
};

}  // namespace korvelt
