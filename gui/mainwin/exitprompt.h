#pragma once
// The exit prompt: the last window before the program ends. It asks whether
// the project input is to be saved, offers to save unsaved results and ends
// the program; Cancel keeps working.
#include "gui/base/forms.h"

#include <QLabel>
#include <QPushButton>

namespace korvelt {

class warning : public Form {
    Q_OBJECT
public:
    warning();

    void okey_Click();      // save the input, then as No
    void Command1_Click();  // No: do not save the input; end the program
    void Cancel_Click();    // keep working

    QLabel *Label1, *Label2;
    QPushButton *okey, *Command1, *Cancel;

protected:
    void Form_Activate() override;
    bool openWindowsLeft();
    void Form_Unload() override;
};

// Fills the prompt's lines from the project tables and shows it.
void ShowExitPrompt();

}  // namespace korvelt
