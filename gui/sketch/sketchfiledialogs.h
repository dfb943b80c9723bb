#pragma once
// The sketch's two file dialogs: LoadForm puts a chosen sketch copy in place
// of the working sketch file and restarts the sketch window on it; SaveForm
// saves a copy of the working sketch file or a picture of the sketch or 3D
// view window. Neither touches the project's saved state: a sketch copy or a
// picture is not the project file.
#include "gui/base/controlarray.h"
#include "gui/base/filepanel.h"
#include "gui/base/forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace korvelt {

class LoadForm : public Form {
    Q_OBJECT
public:
    LoadForm();

    void okbutton_Click();
    void CancelButton_Click();

    FilePanel* files;  // Drive1, Dir1, File1
    QPushButton *okbutton, *CancelButton;
};

class SaveForm : public Form {
    Q_OBJECT
public:
    SaveForm();

    void okbutton_Click();
    void CancelButton_Click();
    // Format choice, proposed name and pattern for the window that opened
    // the dialog (SaveDialogSource); runs each time the dialog is shown.
    void setUp();

    ControlArray<QRadioButton> Option1{"Option1"};  // 1 "KORVELT format", 2 "Image"
    FilePanel* files;  // Drive1, Dir1, File1
    QLabel* Label1;
    QLineEdit* FilenameBox;
    QPushButton *okbutton, *CancelButton;

protected:
    void Form_Load() override;

private:
    void showFormat();
};

// The sketch window's "&Load Dwg..." command.
void ShowSketchLoadDialog();
// The save commands: source 0 the sketch window, 1 the 3D view.
void ShowSketchSaveDialog(int source);

}  // namespace korvelt
