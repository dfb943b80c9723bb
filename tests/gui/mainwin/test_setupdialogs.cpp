// The help viewer and help contents, and the two energy-code windows, run
// offscreen against the real main window with scripted dialogs.
#include "mainwin_fixture.h"

#include "common/layoutcheck.h"
#include "gui/base/grab.h"
#include "gui/base/textbytes.h"
#include "gui/mainwin/codechoice.h"
#include "gui/mainwin/economics.h"
#include "gui/mainwin/helpwindows.h"
#include "gui/mainwin/projectinfo.h"
#include "gui/mainwin/wiring.h"
#include "gui/project/indices.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

// Empty list that LayoutProblems is compared against, so a window passes only when no layout
// problem at all is reported.
const std::vector<std::string> kNoneSet;

// Reads the whole file as raw bytes; binary mode keeps "\r\n" line ends as they are, and a file
// that cannot be opened gives an empty string.
std::string ReadSetupFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Routes the main window's help and energy-code hooks to the real viewer, contents and code
// windows, so each test drives the actual forms.
class SetupDialogsTest : public MainwinTest {
protected:
    void SetUp() override
    {
        // The base setup runs before the hooks are assigned, so these assignments are the ones
        // left in force.
        MainwinTest::SetUp();
        // The real viewer, code windows and help contents.
        Hooks().showHelpText = [](const QString& c, const QString& t) { ShowHelpText(c, t); };
        Hooks().showHelpContents = [] { form<HelpContents>().show(); };
        Hooks().showEnergyCodeDialog = [] { form<CodeOption>().show(); };
        Hooks().showEnergyCodeList = [] { form<ASHRAE901>().show(); };
    }

    // Expected text of a help file: read from the application's Helpinfo folder and decoded with
    // FromCp1252. A missing file is reported as a failure, but the decoding of the empty read is
    // still returned.
    QString FileText(const char* name)
    {
        const fs::path p = app_ / "Helpinfo" / name;
        EXPECT_TRUE(fs::exists(p)) << p;
        return FromCp1252(ReadSetupFile(p));
    }
};

}  // namespace

// ---- Help viewer

TEST_F(SetupDialogsTest, EveryHelpFileOpensInTheOneViewer)
{
    StartSession();
    // Seventeen files, each requested through a backslash path such as "\\Helpinfo\\Help20-1.txt"
    // and a caption of "Topic " plus the file name.
    const char* const files[] = {"Help20-1.txt", "Help20-2.txt",  "Help20-3.txt",  "Help20-4.txt",
                                 "Help20-5.txt", "Help20-6.txt",  "Help20-7.txt",  "Help20-8.txt",
                                 "Help20-9.txt", "Help20-10.txt", "Help20-11.txt", "Help20-12.txt",
                                 "MainHelp20-1.txt", "MainHelp20-2.txt", "FAQ-List.txt", "license.txt",
                                 "CodeHelp.txt"};
    // Address of the first viewer; every later request must return this same instance.
    Learning* first = nullptr;
    for (const char* f : files) {
        const std::string path = std::string("\\Helpinfo\\") + f;
        ShowHelpFile(path.c_str(), QString("Topic ") + f);
        Learning& v = form<Learning>();
        if (!first)
            first = &v;
        EXPECT_EQ(&v, first) << f;  // a second request reuses the window
        EXPECT_EQ(v.caption(), QString("Topic ") + f);
        EXPECT_FALSE(v.Text2->toPlainText().isEmpty()) << f;
        // The file's "\r\n" pairs become "\n" before comparing, matching the line breaks of the
        // viewer's plain text.
        EXPECT_EQ(v.Text2->toPlainText(), FileText(f).replace("\r\n", "\n")) << f;
        EXPECT_TRUE(v.isVisible());
    }
    // No message box for any of the seventeen files, so none was reported missing.
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(SetupDialogsTest, ViewerTextCannotBeTypedIntoAndBackShowsTheCodeHints)
{
    mainmenu& m = StartSession();
    m.show();
    ShowHelpText("One", "first text");
    ShowHelpText("Two", "second text");
    Learning& v = form<Learning>();
    EXPECT_EQ(v.caption(), "Two");
    // Typed letters, Backspace and Delete must all leave the text unchanged, because the viewer is
    // read-only.
    v.Text2->setFocus();
    QTest::keyClicks(v.Text2, "typed");
    QTest::keyClick(v.Text2, Qt::Key_Backspace);
    QTest::keyClick(v.Text2, Qt::Key_Delete);
    EXPECT_EQ(v.Text2->toPlainText(), "second text");

    // No code chosen: the two arrows that point at the code choice.
    G().EnergyCode = CodeNumber::None;
    // All three markers are hidden first, so the checks after okey_Click see only what okey_Click
    // itself showed.
    m.Image9->setVisible(false);
    m.Image10->setVisible(false);
    m.Image11->setVisible(false);
    // With no code chosen, OK hides the viewer and shows Label8, Image10 and Image11 but not
    // Image9. It also writes "1\r\n" to temp/tavo$.1st.
    v.okey_Click();
    EXPECT_FALSE(v.isVisible());
    EXPECT_TRUE(m.Label8->isVisible());
    EXPECT_TRUE(m.Image10->isVisible());
    EXPECT_TRUE(m.Image11->isVisible());
    EXPECT_FALSE(m.Image9->isVisible());
    EXPECT_EQ(ReadSetupFile(app_ / "temp" / "tavo$.1st"), "1\r\n");

    // With a code: the single check mark.
    ShowHelpText("Three", "x");
    // With Ashrae2019 chosen, the same OK shows Image9 and leaves Image10 hidden.
    G().EnergyCode = CodeNumber::Ashrae2019;
    m.Image10->setVisible(false);
    m.Image11->setVisible(false);
    v.okey_Click();
    EXPECT_TRUE(m.Image9->isVisible());
    EXPECT_FALSE(m.Image10->isVisible());
}

TEST_F(SetupDialogsTest, MissingHelpFileIsNamedAndNoViewerOpens)
{
    StartSession();
    // Without CodeHelp.txt, the code window's help button gives exactly one message naming the
    // file and loads no viewer.
    fs::remove(app_ / "Helpinfo" / "CodeHelp.txt");
    form<CodeOption>().Codehelp_Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains("CodeHelp.txt")) << dialogs.messages()[0].text.toStdString();
    EXPECT_FALSE(isLoaded<Learning>());
}

// ---- Help contents

TEST_F(SetupDialogsTest, HelpContentsEntriesShowTheirTextsAndTitles)
{
    mainmenu& m = StartSession();
    G().ProjectCaptionName = "Office.inp";
    m.Image7_Click(7);  // the toolbar's help button
    HelpContents& h = form<HelpContents>();
    ASSERT_TRUE(h.isVisible());
    // The caption is a fixed title, then " -- ", then the project caption name.
    EXPECT_EQ(h.caption(), "KORVELT-2020 Help -- Office.inp");

    // Each entry has a label and a picture; both must open the same file under the same title.
    struct Case {
        ClickLabel* label;
        ClickLabel* picture;
        const char* file;
        const char* title;
    };
    // The license title is the only one that carries no project name.
    const Case cases[] = {
        {h.Label2, h.Picture1, "MainHelp20-2.txt", "INTRODUCTION TO KORVELT-2020 -- Office.inp"},
        {h.Label3, h.learn, "Help20-1.txt", "Learning KORVELT -- Office.inp"},
        {h.Label4, h.abouticon, "MainHelp20-1.txt", "ABOUT KORVELT-2020 -- Office.inp"},
        {h.Label10, h.Picture2, "license.txt", "License agreement for KORVELT"},
    };
    for (const Case& c : cases) {
        const QString text = FileText(c.file).replace("\r\n", "\n");
        for (ClickLabel* w : {c.label, c.picture}) {
            // Puts the viewer in a known state first; a click that opened nothing would leave the
            // "reset" caption and text, and the checks would fail.
            ShowHelpText("reset", "reset");
            w->click();
            Learning& v = form<Learning>();
            EXPECT_EQ(v.caption(), c.title) << c.file;
            EXPECT_EQ(v.Text2->toPlainText(), text) << c.file;
            EXPECT_TRUE(h.isVisible()) << "the contents stay open behind the viewer";
        }
    }

    // The title keeps the project name of when the window was made.
    G().ProjectCaptionName = "Other.inp";
    h.okey_Click();
    EXPECT_FALSE(h.isVisible());
    EXPECT_TRUE(m.isVisible());
    m.Image7_Click(7);
    // Reopening gives back the same HelpContents object.
    EXPECT_EQ(&form<HelpContents>(), &h);
    EXPECT_EQ(h.caption(), "KORVELT-2020 Help -- Office.inp");
}

// ---- Energy-code dialog

TEST_F(SetupDialogsTest, CodeDialogChoosesAConfirmedCode)
{
    struct Case {
        int icon;
        int edition;   // answer to the edition question (icon 0 only)
        int confirm;   // answer to "Standards Selection"
        int before;    // the code before
        int after;
        const char* notice;
    };
    // Traces: icon 0 answered Yes then Yes gives Ashrae2019; icon 0 answered No then Yes gives
    // Ashrae2010; icon 1 asks no edition question and gives Green189.
    const Case cases[] = {
        {0, msg::Yes, msg::Yes, CodeNumber::None, CodeNumber::Ashrae2019, "90.1-2019 (Latest Version) is specified."},
        {0, msg::No, msg::Yes, CodeNumber::None, CodeNumber::Ashrae2010, "90.1-2010 (Basic Version) is specified."},
        {1, 0, msg::Yes, CodeNumber::Ashrae2010, CodeNumber::Green189, "189.1-2017 (Green Buildings) is specified."},
        // No keeps everything as it was, the code included.
        {0, msg::Yes, msg::No, CodeNumber::None, CodeNumber::None, nullptr},
        {1, 0, msg::No, CodeNumber::Ashrae2010, CodeNumber::Ashrae2010, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "icon " << c.icon << " confirm " << c.confirm << " before " << c.before);
        // Each case starts a fresh session, and the loop's end unloads every form and clears the
        // dialogs, so no case sees another's windows or boxes.
        mainmenu& m = StartSession();
        G().EnergyCode = c.before;
        // A previous code is marked done and shown through codeChosen, so the No cases can prove
        // it survives untouched.
        if (c.before != CodeNumber::None) {
            G().StepDone[Step::EnergyCode] = 1;
            m.codeChosen();
        } else {
            G().StepDone[Step::EnergyCode] = 0;
        }
        // Snapshot of the notice, the project record and the step, compared after a No.
        const QString noticeBefore = m.Label8->text();
        const std::string recordBefore = G().ProjectRecord[ProjectField::CodeText];
        const int stepBefore = G().StepDone[Step::EnergyCode];
        m.show();
        m.Code_Click();
        CodeOption& d = form<CodeOption>();
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(m.isVisible()) << "the dialog hides the main window";

        // Answers are queued in the order the boxes appear: the edition question first (icon 0
        // only), then the confirmation.
        if (c.icon == 0)
            dialogs.queueAnswer(c.edition);
        dialogs.queueAnswer(c.confirm);
        d.Image1(c.icon).click();
        const auto boxes = dialogs.messages();
        // At least the boxes up to the confirmation; after a Yes, a "Code Selected" box comes
        // last.
        ASSERT_GE(boxes.size(), c.icon == 0 ? 2u : 1u);
        if (c.icon == 0) {
            EXPECT_EQ(boxes[0].title, "90.1 code selection");
            // The two lines of the edition question are joined by a carriage return, QChar(13).
            EXPECT_EQ(boxes[0].text, QString("Yes=90.1-2019") + QChar(13) + "No=90.1-2010");
        }
        const ShownBox& confirm = boxes[c.icon == 0 ? 1 : 0];
        EXPECT_EQ(confirm.title, "Standards Selection");
        EXPECT_EQ(G().EnergyCode, c.after);
        if (c.notice) {
            EXPECT_TRUE(confirm.text.startsWith("You've selected the ASHRAE Standard "));
            EXPECT_EQ(boxes.back().title, "Code Selected");
            EXPECT_EQ(m.Label8->text(), c.notice);
            EXPECT_EQ(G().ProjectRecord[ProjectField::CodeText], G().EnergyCodeNames[c.after]);
            EXPECT_EQ(G().StepDone[Step::EnergyCode], 1);
            EXPECT_TRUE(m.caption().endsWith(QString("Energy Code = ") + FromCp1252(G().EnergyCodeNames[c.after])));
            EXPECT_TRUE(m.projectinformation->isEnabled());
            // Image8 index 0 matches a code chosen through icon 0, index 1 one chosen through icon
            // 1; only the matching marker is visible within the main window.
            EXPECT_EQ(m.Image8(c.icon == 0 ? 0 : 1).isVisibleTo(&m), true);
            EXPECT_EQ(m.Image8(c.icon == 0 ? 1 : 0).isVisibleTo(&m), false);
        } else {
            // After a No, no box follows the confirmation.
            EXPECT_EQ(boxes.size(), c.icon == 0 ? 2u : 1u);
            EXPECT_EQ(m.Label8->text(), noticeBefore);
            EXPECT_EQ(G().ProjectRecord[ProjectField::CodeText], recordBefore);
            EXPECT_EQ(G().StepDone[Step::EnergyCode], stepBefore);
        }

        d.okey_Click();
        EXPECT_TRUE(m.isVisible());
        EXPECT_FALSE(isLoaded<CodeOption>());
        FormRegistry::unloadAll();
        dialogs.clear();
    }
}

TEST_F(SetupDialogsTest, CodeDialogClosedFromTheTitleBarShowsTheMainWindow)
{
    mainmenu& m = StartSession();
    m.show();
    m.Code_Click();
    EXPECT_FALSE(m.isVisible());
    // Closing from the title bar; processEvents lets the queued close handling run before the main
    // window is checked.
    form<CodeOption>().close();
    QApplication::processEvents();
    EXPECT_TRUE(m.isVisible());
}

// ---- The 90.1 version list

// A version clicked is shown in the list and kept by Return; the close box
// leaves the project's code, its step and the main window as they were.
TEST_F(SetupDialogsTest, VersionListKeepsTheVersionAtReturnAndTheCloseBoxKeepsNothing)
{
    mainmenu& m = StartSession();
    m.show();
    G().EnergyCode = CodeNumber::None;
    G().StepDone[Step::EnergyCode] = 0;
    // Disabled beforehand, so the later checks prove that Return enables them again.
    m.Image7(3).setEnabled(false);
    m.Image7(4).setEnabled(false);
    const QString notice = m.Label8->text();

    // Clicked, then left by the close box.
    m.EnergyStandard_Click(1);
    ASSERT_TRUE(isLoaded<ASHRAE901>());
    // A click only checks the option; the code stays None until Return.
    QTest::mouseClick(&form<ASHRAE901>().Option1(1), Qt::LeftButton);
    EXPECT_TRUE(form<ASHRAE901>().Option1(1).isChecked());
    EXPECT_EQ(G().EnergyCode, CodeNumber::None) << "stored before Return";
    form<ASHRAE901>().close();
    FormRegistry::flushUnloaded();
    EXPECT_EQ(G().EnergyCode, CodeNumber::None);
    EXPECT_EQ(G().StepDone[Step::EnergyCode], 0);
    EXPECT_EQ(m.Label8->text(), notice);
    EXPECT_FALSE(m.projectinformation->isEnabled());

    // Clicked (the last click counts), then Return.
    m.EnergyStandard_Click(1);
    ASHRAE901& list = form<ASHRAE901>();
    ASSERT_TRUE(list.isVisible());
    EXPECT_TRUE(m.isVisible()) << "the list sits beside the main window";
    // Last click wins: the clicks 1, 1, 0 end on option 0, and Return then stores code 1, so
    // option 0 stands for code 1.
    for (int index : {1, 1, 0})
        QTest::mouseClick(&list.Option1(index), Qt::LeftButton);
    EXPECT_EQ(G().EnergyCode, CodeNumber::None);
    QTest::mouseClick(list.Return, Qt::LeftButton);
    FormRegistry::flushUnloaded();
    EXPECT_EQ(G().EnergyCode, 1);
    EXPECT_EQ(G().StepDone[Step::EnergyCode], 1);
    // The notice is the code's stored name followed by " is specified."
    EXPECT_EQ(m.Label8->text().toStdString(), G().EnergyCodeNames[1] + " is specified.");
    EXPECT_TRUE(m.projectinformation->isEnabled());
    EXPECT_TRUE(m.Image1->isEnabled());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(m.Image7(3).isEnabled());
    EXPECT_TRUE(m.Image7(4).isEnabled());
    EXPECT_FALSE(isLoaded<ASHRAE901>());

    // Return with nothing clicked keeps the code.
    m.EnergyStandard_Click(1);
    // Return with nothing clicked leaves the code at 1, kept from the previous Return.
    QTest::mouseClick(form<ASHRAE901>().Return, Qt::LeftButton);
    FormRegistry::flushUnloaded();
    EXPECT_EQ(G().EnergyCode, 1);
}

// ---- Pictures of the windows, and their layout

TEST_F(SetupDialogsTest, RenderWindowsOfProjectSetup)
{
    // Pictures go to KORVELT_SCREENSHOT_DIR when it is set and non-empty, otherwise to the
    // application's shots folder.
    const char* v = std::getenv("KORVELT_SCREENSHOT_DIR");
    const fs::path dir = v && *v ? fs::path(v) : app_ / "shots";
    fs::create_directories(dir);
    // Each shot shows the window and processes events so it lays out and paints. It then saves a
    // PNG, requires the file to exceed 1000 bytes and requires no layout problems.
    auto shoot = [&](QWidget* w, const char* name) {
        w->show();
        QApplication::processEvents();
        ASSERT_TRUE(grabToPng(w, QString::fromStdString((dir / name).string()))) << name;
        EXPECT_GT(fs::file_size(dir / name), 1000u) << name;
        EXPECT_EQ(LayoutProblems(w), kNoneSet) << name;
    };
    StartSession();
    G().ProjectCaptionName = "Office.inp";
    shoot(&form<HelpContents>(), "helpcontents.png");
    ShowHelpFile("\\Helpinfo\\Help20-1.txt", "Learning KORVELT -- Office.inp");
    shoot(&form<Learning>(), "helpviewer.png");
    shoot(&form<CodeOption>(), "energycode.png");
    shoot(&form<ASHRAE901>(), "codeversion.png");
    // The project information of an office just given its type.
    G().EnergyCode = CodeNumber::Ashrae2019;
    G().StepDone[Step::Location] = 1;
    projectinfo& info = form<projectinfo>();
    info.show();
    info.activate();
    // The window is shot after this building action fires, so the picture shows the form as it
    // stands once a type is given.
    info.building(26).trigger();
    shoot(&info, "projectinfo-office.png");
}

// ---- The demand-charge schedule boxes keep what is typed or pasted

// A letter is kept, not dropped: dropped, "5a0" would be stored as 50. OK
// refuses the box, naming it and quoting its text.
TEST_F(SetupDialogsTest, ScheduleBoxesKeepLettersTypedOrPastedForOkToRefuse)
{
    StartSession();
    Demandcharge& d = form<Demandcharge>();
    d.show();
    d.demandtext(0).setFocus();
    // Typed key by key, "5a0" stays whole, and no box appears while typing; checking waits for OK.
    QTest::keyClicks(&d.demandtext(0), "5a0");
    EXPECT_EQ(d.demandtext(0).text(), "5a0");
    EXPECT_TRUE(dialogs.messages().empty());
    // Pasting with Ctrl+V through the clipboard must keep the letter too.
    QApplication::clipboard()->setText("1x2.5");
    d.charge(0).setFocus();
    QTest::keyClick(&d.charge(0), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d.charge(0).text(), "1x2.5");
    // back_Click does the OK check. It gives one message, about demandtext(0), reported as step 1,
    // so the charge box is not reported. The window stays open and DemandStepCount stays 0.
    d.back_Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text.toStdString(),
              "The KW Increment of step 1 holds \"5a0\", which is not a number: please type digits with at most one "
              "decimal point.");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(G().DemandStepCount, 0);
}
