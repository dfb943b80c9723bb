// File > Save after any run of Open, Save As, a Save window cancelled with
// a name and units changed, and New: the Save window opened from the menu
// offers the file in hand in that file's units, so the save lands in the
// file the captions name, and in no other. Driven through the real menu,
// Open and Save windows; every file of the folder is compared before and
// after the last save. And a city chosen by Project Information's Get
// Weather stays chosen whichever way that window is left.
#include "keeping_fixture.h"

#include "gui/base/filepanel.h"
#include "gui/mainwin/exitprompt.h"
#include "gui/mainwin/startupdata.h"

#include <map>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

enum class Act { OpenA, SaveAsB, CancelTyped, New };

const char* Name(Act a)
{
    switch (a) {
    case Act::OpenA: return "Open A";
    case Act::SaveAsB: return "Save As B in SI";
    case Act::CancelTyped: return "Save window: X.inp typed, the other units, Cancel";
    default: return "New";
    }
}

class SaveWindowTest : public KeepingTest {
protected:
    // What a user knows of the project in hand: the file it came from or
    // was last saved as ("" for none) and that file's units.
    struct InHand {
        std::string file;
        int units = 0;
    };

    std::string a_;  // A as first saved
    fs::path A() const { return jobs_ / "A.inp"; }
    fs::path B() const { return jobs_ / "B.inp"; }

    std::map<std::string, std::string> Folder() const
    {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(jobs_))
            out[e.path().filename().string()] = ReadAll(e.path());
        return out;
    }

    static std::string UnitsOf(const std::string& bytes)
    {
        const std::string head = bytes.substr(0, bytes.find('\n'));
        return head.find("SI") != std::string::npos ? "SI" : head.find("IP") != std::string::npos ? "IP" : "?";
    }

    // File > Save from the menu; the window when it opened.
    saveinputform* MenuSave(mainmenu& m)
    {
        if (!m.saveinput->isEnabled())
            return nullptr;
        m.saveinput->trigger();
        saveinputform* s = loadedForm<saveinputform>();
        return s != nullptr && s->isVisible() ? s : nullptr;
    }

    void Do(mainmenu& m, Act a, InHand& hand)
    {
        switch (a) {
        case Act::OpenA:
            Open(m, A());
            hand = {"A.inp", 1};
            break;
        case Act::New:
            m.newitem_Click();
            dialogs.clear();
            hand = {};
            break;
        case Act::SaveAsB:
        case Act::CancelTyped: {
            saveinputform* s = MenuSave(m);
            if (s == nullptr) {  // a project that File > Save refuses
                dialogs.clear();
                break;
            }
            ASSERT_EQ(s->files->setFolder(QString::fromStdString(jobs_.string())), 0);
            const bool si = a == Act::SaveAsB || !s->savetype(2).isChecked();
            s->savetype(si ? 2 : 1).click();
            s->inputname->clear();
            QTest::keyClicks(s->inputname, a == Act::SaveAsB ? "B.inp" : "X.inp");
            Click(a == Act::SaveAsB ? s->okbutton : s->cancelbuttton);
            ASSERT_FALSE(s->isVisible());
            if (a == Act::SaveAsB)
                hand = {"B.inp", 2};
            dialogs.clear();
            break;
        }
        }
    }

    // The acts, then an edit and File > Save with OK on what the window
    // offers (every question answered by its default button).
    void Judge(const std::vector<Act>& acts)
    {
        std::string what;
        for (Act a : acts)
            what += std::string(what.empty() ? "" : ", ") + Name(a);
        SCOPED_TRACE(what);
        // Each row from A as first saved, opened: what the Save window
        // kept of the last row is for this row's opening to forget.
        mainmenu& m = form<mainmenu>();
        for (const auto& [name, bytes] : Folder())
            fs::remove(jobs_ / name);
        std::ofstream(A(), std::ios::binary) << a_;
        Open(m, A());
        InHand hand{"A.inp", 1};
        for (Act a : acts) {
            Do(m, a, hand);
            if (::testing::Test::HasFatalFailure())
                return;
        }
        const auto before = Folder();
        // An edit to find in the file written.
        G().ProjectRecord[ProjectField::SchemeNumber] = "edited";
        saveinputform* s = MenuSave(m);
        if (hand.file.empty()) {
            EXPECT_TRUE(s == nullptr || s->inputname->text().isEmpty())
                << "a project without a file offered " << s->inputname->text().toStdString();
            if (s != nullptr)
                Click(s->cancelbuttton);
            EXPECT_EQ(Folder(), before) << "a project without a file was written over one";
            return;
        }
        if (s == nullptr) {
            ADD_FAILURE() << "File > Save did not open the Save window";
            return;
        }
        EXPECT_EQ(fs::path(s->inputname->text().toStdString()).filename().string(), hand.file);
        Click(s->okbutton);
        if (s->isVisible()) {
            ADD_FAILURE() << "the save was refused: "
                          << (dialogs.messages().empty() ? std::string() : dialogs.messages().back().text.toStdString());
            Click(s->cancelbuttton);
            return;
        }
        const auto after = Folder();
        std::vector<std::string> changed;
        for (const auto& [name, bytes] : after) {
            const auto was = before.find(name);
            if (was == before.end() || was->second != bytes)
                changed.push_back(name);
        }
        // The file in hand and its record of who set each value beside it.
        const std::string record = fs::path(hand.file).stem().string() + ".who";
        if (changed != std::vector<std::string>{hand.file, record}) {
            ADD_FAILURE() << "the files changed are not the one in hand, " << hand.file << ": "
                          << ::testing::PrintToString(changed);
            return;
        }
        const std::string& written = after.at(hand.file);
        EXPECT_NE(written.find("edited"), std::string::npos) << "the edit is not in " << hand.file;
        EXPECT_EQ(UnitsOf(written), hand.units == 2 ? "SI" : "IP") << hand.file << " changed its units";
        // The captions name the file written once the main window is
        // active again after the Save window.
        QEvent away(QEvent::WindowActivate), back(QEvent::WindowActivate);
        QApplication::sendEvent(s, &away);
        QApplication::sendEvent(&m, &back);
        EXPECT_EQ(G().ProjectCaptionName, hand.file);
    }
};

class GetWeatherTest : public KeepingTest {};

}  // namespace

// Every order of two, and every order of three that has a Save As or a
// cancelled visit before a later act: the cases where the window has
// something of an earlier visit to offer.
TEST_F(SaveWindowTest, FileSaveWritesTheFileInHandInItsUnits)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    Save(A(), false);
    a_ = ReadAll(A());
    const Act all[] = {Act::OpenA, Act::SaveAsB, Act::CancelTyped, Act::New};
    for (Act x : all)
        for (Act y : all)
            Judge({x, y});
    for (Act x : {Act::SaveAsB, Act::CancelTyped})
        for (Act y : all)
            for (Act z : all)
                Judge({x, y, z});
}

// The exit prompt's save writes the file in hand in its units, as File >
// Save does: after Save As B in SI, B stays an SI file; after A is opened
// again, A is written in its own units and B is left alone.
TEST_F(SaveWindowTest, TheExitPromptsSaveWritesTheFileInHandInItsUnits)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    Save(A(), false);
    a_ = ReadAll(A());
    for (const bool reopenA : {false, true}) {
        SCOPED_TRACE(reopenA ? "Save As B in SI, Open A" : "Save As B in SI");
        for (const auto& [name, bytes] : Folder())
            fs::remove(jobs_ / name);
        std::ofstream(A(), std::ios::binary) << a_;
        Open(m, A());
        InHand hand{"A.inp", 1};
        Do(m, Act::SaveAsB, hand);
        ASSERT_FALSE(HasFatalFailure());
        if (reopenA) {
            Do(m, Act::OpenA, hand);
            ASSERT_FALSE(HasFatalFailure());
        }
        const auto before = Folder();
        G().ProjectRecord[ProjectField::SchemeNumber] = "edited";
        G().InputSaved = 0;
        calls.clear();
        ShowExitPrompt();
        FormRegistry::flushUnloaded();
        warning* w = loadedForm<warning>();
        ASSERT_NE(w, nullptr);
        w->okey_Click();
        dialogs.clear();
        const auto after = Folder();
        std::vector<std::string> changed;
        for (const auto& [name, bytes] : after)
            if (const auto was = before.find(name); was == before.end() || was->second != bytes)
                changed.push_back(name);
        ASSERT_EQ(changed, (std::vector<std::string>{hand.file, fs::path(hand.file).stem().string() + ".who"}));
        const std::string& written = after.at(hand.file);
        EXPECT_NE(written.find("edited"), std::string::npos);
        EXPECT_EQ(UnitsOf(written), hand.units == 2 ? "SI" : "IP") << hand.file << " changed its units";
        EXPECT_NE(std::find(calls.begin(), calls.end(), "endProgram"), calls.end());
    }
}

// A city chosen through Project Information's Get Weather: the weather
// form's OK says it stores the city, and it is the project's whichever way
// Project Information is left; the weather form's own Cancel stores
// nothing.
TEST_F(GetWeatherTest, ACityChosenByGetWeatherIsKeptByEitherWayOutOfProjectInformation)
{
    struct Row {
        const char* what;
        bool weatherOk;
        bool infoOk;
    };
    const Row rows[] = {
        {"weather OK, Project Information Cancel", true, false},
        {"weather OK, Project Information OK", true, true},
        {"weather Cancel, Project Information Cancel", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FormRegistry::unloadAll();
        mainmenu& m = Start();
        OpenSample(m, "Small-Office-IP.inp");
        BuildStationIndex(Stations(), app_);
        const std::string before = Saved();
        Click(m.projectinformation);
        ASSERT_TRUE(isLoaded<projectinfo>());
        projectinfo& p = form<projectinfo>();
        Click(p.getweather);
        ASSERT_TRUE(isLoaded<weather>());
        weather& w = form<weather>();
        w.Combo1->setCurrentIndex(w.Combo1->findText("Colorado"));
        w.Combo1_Click();
        const std::string city = w.citytext->text().toStdString();
        ASSERT_FALSE(city.empty());
        Click(row.weatherOk ? w.OK : w.Cancel);
        Flush();
        bool claimed = false;
        for (const auto& b : dialogs.messages())
            claimed = claimed || b.text.contains("OK stores the weather shown for");
        EXPECT_EQ(claimed, row.weatherOk);
        const std::string chosen = Saved();
        ASSERT_TRUE(isLoaded<projectinfo>());
        Click(row.infoOk ? p.OK : p.Cancel);
        Flush();
        ASSERT_FALSE(isLoaded<projectinfo>());
        const std::string now = Saved();
        if (row.weatherOk) {
            EXPECT_NE(chosen, before);
            EXPECT_EQ(FirstDifference(chosen, now), "");
            EXPECT_EQ(G().ProjectRecord[ProjectField::Location].rfind(city + ", Colorado", 0), 0u)
                << G().ProjectRecord[ProjectField::Location];
        } else {
            EXPECT_EQ(FirstDifference(before, now), "");
        }
    }
}
