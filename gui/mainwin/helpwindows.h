#pragma once
// The shared help-text viewer and the help contents menu. Every help item of
// the program shows its text in the one viewer; a second request replaces
// the text and title of the same window.
#include "gui/base/clickable.h"
#include "gui/base/forms.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace korvelt {

class Learning : public Form {
    Q_OBJECT
public:
    Learning();

    // Puts text into the viewer under caption and shows it without waiting.
    void showText(const QString& caption, const QString& text);
    void okey_Click();

    QPlainTextEdit* Text2;
    QLabel* Label2;
    ClickPicture* Picture1;
    QPushButton* okey;

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel) override;
};

// The viewer's Back: the main window's code hints come back and the marker
// file is rewritten.
void HelpViewerBack();

class HelpContents : public Form {
    Q_OBJECT
public:
    HelpContents();

    // The four entries: 0 introduction, 1 learning, 2 about, 3 licence.
    void entry_Click(int entry);
    void okey_Click();

    QLabel *Label1, *Label8, *Label5, *Label6, *Label7;
    ClickLabel *Label2, *Label3, *Label4, *Label10;
    ClickPicture *Picture1, *learn, *abouticon, *Picture2;
    QPushButton* okey;

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel) override;
};

// Shows the viewer with a text (the help-text slot of the main window).
void ShowHelpText(const QString& caption, const QString& text);

}  // namespace korvelt
