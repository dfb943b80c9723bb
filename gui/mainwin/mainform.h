#pragma once
// The start-up window: prepares the tables and reference data, asks for the
// project units and opens the main window. It stays loaded, disabled,
// behind the main window; closing it ends the program.
#include "gui/base/controlarray.h"
#include "gui/base/forms.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>

namespace korvelt {

class mainform : public Form {
    Q_OBJECT
public:
    mainform();

    void unitnum_MouseDown(int Index);
    void unitnum_MouseUp(int Index);
    void continue_Click();

    // True when a file matches path (a file name may hold wildcards).
    static bool FileExists(const std::filesystem::path& path);

    QGroupBox* Frame1;
    ControlArray<QRadioButton> unitnum{"unitnum"};
    QPushButton* continue_;
    QLineEdit* Text2;
    QLabel* Label8;
    QLabel* Animation;  // a drawn turning globe
    QLabel* Image5;     // hidden
    QLabel* Image1;
    ControlArray<QFrame> Line1{"Line1"};
    QFrame *Line2, *Line3;
    QTimer* globeTimer;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool& Cancel) override;

private:
    void reportReferenceFile(const std::filesystem::path& file, int errorNumber);
    void loadSchedules();
    int globeFrame_ = 0;
};

}  // namespace korvelt
