#pragma once
// The open-output window `selectview`: a saved result set copied back into
// the working folder, and the report the user asked for produced from it.
#include "gui/base/filepanel.h"
#include "gui/base/forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace korvelt {

class selectview : public Form {
    Q_OBJECT
public:
    selectview();

    void OK_Click();
    void Cancel_Click();
    // The presets of an opening: folder and pattern.
    void activate();

    FilePanel* files;  // Drive1, Dir1, File1
    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton *OK, *Cancel;

protected:
    void Form_Load() override;

private:
    void produceReports();
    void failed(int fileError);
};

// The main window's saved-output chooser.
void ShowOutputChooser();

}  // namespace korvelt
