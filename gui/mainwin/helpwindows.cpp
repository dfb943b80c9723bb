/*
 * Builds the single help-text viewer and the help contents menu. A contents entry takes a file and
 * a title from a fixed table and hands them to ShowHelpFile, which reaches the viewer through its
 * slot; showText then replaces the text and title of that one window. Neither window is unloaded
 * by its close box: the close is cancelled and routed to its Back or Main Menu button, which hides
 * it for the next use. Back from the viewer also brings back the main menu's hints and rewrites a
 * marker file.
 */
#include "gui/mainwin/helpwindows.h"

#include "gui/base/apppaths.h"
#include "gui/base/textbytes.h"
#include "gui/base/twips.h"
#include "gui/mainwin/hooks.h"
#include "gui/mainwin/icons.h"
#include "gui/mainwin/keyclick.h"
#include "gui/mainwin/mainmenu.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/indices.h"
#include "gui/project/mainlink.h"
#include "gui/project/routines.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

namespace korvelt {

// ---- Help-text viewer

Learning::Learning()
{
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);
    auto* top = new QHBoxLayout;
    Picture1 = new ClickPicture(c);
    Picture1->setPicture(icons::Notice(12));
    Label2 = new QLabel("Use the scroll bar to read the entire Tutorial:", c);
    okey = new QPushButton("<< Back", c);
    top->addWidget(Picture1);
    top->addWidget(Label2);
    top->addStretch(1);
    top->addWidget(okey);
    outer->addLayout(top);

    // Read-only: every key that would change the text is dropped, while
    // scrolling, selecting and copying still work.
    Text2 = new QPlainTextEdit(c);
    Text2->setReadOnly(true);
    Text2->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    outer->addWidget(Text2, 1);
    connect(okey, &QPushButton::clicked, this, &Learning::okey_Click);

    // The text takes most of the screen's height; the window keeps a margin
    // for its title bar and buttons.
    const double screenH = screenHeightTwips();
    // The width fits 90 'n' glyphs of the text's font. The height is 84.5% of the screen for the
    // text, plus the button and a margin, capped at 95% of the screen.
    const int textHeight = twipsToPixels(0.845 * screenH);
    const int width = Text2->fontMetrics().horizontalAdvance(QString(90, QChar('n')));
    Text2->setMinimumWidth(width);
    resize(width + 40, std::min(textHeight + okey->sizeHint().height() + 40, twipsToPixels(0.95 * screenH)));
}

void Learning::Form_Load()
{
    const TwipsRect me = twipsGeometry(this);
    // Places the window 200 twips right of the horizontal centre and centres it vertically; a
    // window taller than the screen is clamped to top 0 rather than starting above the screen.
    moveTwips(this, (screenWidthTwips() - me.width) / 2 + 200, std::max(0.0, (screenHeightTwips() - me.height) / 2));
}

void Learning::showText(const QString& caption, const QString& text)
{
    Text2->setPlainText(text);
    // Returns to the start so that a replaced text does not open at the previous text's scroll
    // position.
    Text2->moveCursor(QTextCursor::Start);
    setCaption(caption);
    show();
    raise();
}

void HelpViewerBack()
{
    if (mainmenu* m = loadedForm<mainmenu>()) {
        m->Label8->setVisible(true);
        // With an energy code chosen only Image9 comes back; with none, Image10 and Image11 do.
        if (Globals().EnergyCode != CodeNumber::None) {
            m->Image9->setVisible(true);
        } else {
            m->Image10->setVisible(true);
            m->Image11->setVisible(true);
        }
    }
    // Nothing in this program reads the marker; a failed write is reported
    // and changes nothing else.
    try {
        WriteFileBytes(AppPath("/temp/tavo$.1st"), "1\r\n");
    } catch (const FileError& e) {
        ReportFileError(e);
    }
}

void Learning::okey_Click()
{
    // Hides rather than unloads, so the same viewer serves the next request.
    hide();
    HelpViewerBack();
}

void Learning::Form_QueryUnload(bool& Cancel)
{
    // The close box hides the one viewer, as Back does.
    Cancel = true;
    okey_Click();
}

void ShowHelpText(const QString& caption, const QString& text)
{
    form<Learning>().showText(caption, text);
}

// ---- Help contents

namespace {

// One contents entry: the help file under the program folder, the viewer title, and whether the
// project name is added to that title.
struct HelpEntry {
    const char* file;
    const char* topic;
    bool withProject;
};

// Indexed by entry number 0..3, in the same order as the grid rows built below.
constexpr HelpEntry kEntries[] = {
    {"\\Helpinfo\\MainHelp20-2.txt", "INTRODUCTION TO KORVELT-2020", true},
    {"\\Helpinfo\\Help20-1.txt", "Learning KORVELT", true},
    {"\\Helpinfo\\MainHelp20-1.txt", "ABOUT KORVELT-2020", true},
    {"\\Helpinfo\\license.txt", "License agreement for KORVELT", false},
};

QLabel* Rule(QWidget* parent)
{
    // A row of 40 underscores, used as a separator line.
    return new QLabel(QString(40, QChar('_')), parent);
}

}  // namespace

HelpContents::HelpContents()
{
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);
    Label1 = new QLabel("Help Menu:", c);
    QFont bold = Label1->font();
    bold.setBold(true);
    // The heading is 1.2 times the default size; for example, 9 pt becomes 10.8 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    Label1->setFont(bold);
    Label8 = new QLabel("(Click your choice : )", c);
    outer->addWidget(Label1);
    outer->addWidget(Label8);
    outer->addWidget(Label5 = Rule(c));

    auto* grid = new QGridLayout;
    Picture1 = new ClickPicture(c);
    learn = new ClickPicture(c);
    abouticon = new ClickPicture(c);
    Picture2 = new ClickPicture(c);
    Label2 = new ClickLabel(c);
    Label3 = new ClickLabel(c);
    Label4 = new ClickLabel(c);
    Label10 = new ClickLabel(c);
    Label2->setText("- Introduction to KORVELT-2020");
    Label3->setText("- Learning KORVELT");
    Label4->setText("- About KORVELT Software");
    Label10->setText("- View License Agreement");
    Picture1->setPicture(icons::Toolbar(9));
    learn->setPicture(icons::Toolbar(7));
    abouticon->setPicture(icons::Notice(12));
    Picture2->setPicture(icons::Toolbar(0));
    ClickPicture* pictures[] = {Picture1, learn, abouticon, Picture2};
    ClickLabel* labels[] = {Label2, Label3, Label4, Label10};
    // Row k holds picture k and label k, and both open entry k. Both get the keyboard name taken
    // from the label text, with mid(2) dropping its leading "- ".
    for (int k = 0; k < 4; ++k) {
        grid->addWidget(pictures[k], k, 0);
        grid->addWidget(labels[k], k, 1);
        labels[k]->setCursor(Qt::PointingHandCursor);
        pictures[k]->setCursor(Qt::PointingHandCursor);
        MakeKeyboardClickable(labels[k], labels[k]->text().mid(2));
        MakeKeyboardClickable(pictures[k], labels[k]->text().mid(2));
        connect(labels[k], &ClickLabel::Click, this, [this, k] { entry_Click(k); });
        connect(pictures[k], &ClickLabel::Click, this, [this, k] { entry_Click(k); });
    }
    // The empty column 2 takes all spare width, so the icons and labels stay at the left.
    grid->setColumnStretch(2, 1);
    outer->addLayout(grid);
    outer->addWidget(Label6 = Rule(c));
    outer->addWidget(Label7 = Rule(c));
    auto* buttons = new QHBoxLayout;
    okey = new QPushButton("<< Main Menu", c);
    buttons->addStretch(1);
    buttons->addWidget(okey);
    outer->addLayout(buttons);
    connect(okey, &QPushButton::clicked, this, &HelpContents::okey_Click);
    resize(sizeHint());
}

void HelpContents::Form_Load()
{
    // Centred by the form kit; the title keeps the project name of now.
    setCaption(FromCp1252("KORVELT-2020 Help -- " + Globals().ProjectCaptionName));
}

void HelpContents::entry_Click(int entry)
{
    // Guards the table index: numbers outside 0..3 do nothing.
    if (entry < 0 || entry > 3)
        return;
    const HelpEntry& e = kEntries[entry];
    QString title = QString::fromLatin1(e.topic);
    // Only the licence entry is titled without the project name.
    if (e.withProject)
        title += " -- " + FromCp1252(Globals().ProjectCaptionName);
    ShowHelpFile(e.file, title);
}

void HelpContents::okey_Click()
{
    MainLink().showMainWindow();
    hide();
}

void HelpContents::Form_QueryUnload(bool& Cancel)
{
    // Kept for the next use, as the title says: the close box hides it.
    Cancel = true;
    okey_Click();
}

}  // namespace korvelt
