#pragma once
// The recorded weather file choice of the run window: the dialog that picks
// a file in one of four formats and copies it for the engine, the viewer of
// the file's first lines (which can finish the choice too) and the viewer
// of a sample of each format.
#include "gui/base/controlarray.h"
#include "gui/base/filepanel.h"
#include "gui/base/forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>

namespace korvelt {

class selectweth : public Form {
    Q_OBJECT
public:
    selectweth();

    void OK_Click();
    void View_Click();
    void Cancel_Click();
    void fileformat_Click(int Index);  // Index: the format number
    void fileform_Click(int Index);    // 1 TMY2, 2 WYEC2, 3 IWEC, 4 Custom
    void activate() { Form_Activate(); }

    // The viewer's OK: false keeps the viewer open.
    bool viewerOk();

    // The format option selected in this dialog (0 before one is clicked).
    int chosenFormat() const { return chosenFormat_; }
    // The full path of the last OK or View.
    const QString& weatherFilePath() const { return WeatherFilePath; }

    ControlArray<QLabel> Label1{"Label1"};  // 0 name, 1 format
    QLineEdit* Text1;
    FilePanel* files;  // Drive1, Dir1, File1
    ControlArray<QRadioButton> fileformat{"fileformat"};
    QPushButton *OK, *View, *Cancel;
    QLabel* Label2;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

private:
    void takeFullPath();
    bool yearAccepted(int lineNumber);
    bool finishChoice();

    QString WeatherFilePath;
    int chosenFormat_ = 0;
    bool listingFormat_ = false;
};

class viewweather : public Form {
    Q_OBJECT
public:
    viewweather();
    void OK_Click();
    void cancel_Click();

    QPlainTextEdit* Text1;
    QPushButton *OK, *cancel;
};

class filesamp : public Form {
    Q_OBJECT
public:
    filesamp();
    void OK_Click();

    QPlainTextEdit* Text1;
    QPushButton* OK;
};

// Opens the weather-file dialog (the run window's recorded-weather choice).
void ShowWeatherFileDialog();

}  // namespace korvelt
