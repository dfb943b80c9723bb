#pragma once
// Whole sessions through the real windows behind the main window's commands,
// with the built engine: the sample, open and save dialogs, the run window,
// and readers of the files they leave.
#include "mainwin_fixture.h"

#include "gui/base/apppaths.h"
#include "gui/base/testtemp.h"
#include "common/firstdifference.h"
#include "gui/base/textbytes.h"
#include "gui/libraries/catalog.h"
#include "gui/mainwin/citydb.h"
#include "gui/mainwin/economics.h"
#include "gui/mainwin/exitprompt.h"
#include "gui/mainwin/projectinfo.h"
#include "gui/mainwin/runsim.h"
#include "gui/mainwin/savedialog.h"
#include "gui/mainwin/selectweth.h"
#include "gui/mainwin/selectweth_rules.h"
#include "gui/mainwin/weatherform.h"
#include "gui/mainwin/wiring.h"
#include "gui/project/enginecheck.h"
#include "gui/project/indices.h"
#include "gui/project/projwriter.h"
#include "gui/project/projectdialogs.h"
#include "gui/project/textconv.h"
#include "gui/results/charts.h"
#include "gui/results/saveoutform.h"
#include "gui/results/tabular.h"
#include "gui/zones/zoneform.h"
#include "gui/zones/zonename.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace korvelt::testing {

inline std::string ReadAll(const fs::path& p) { return korvelt::test::TempDir::read(p); }

using korvelt::test::FirstDifference;

inline std::vector<std::string> FileLines(const fs::path& p) { return SplitLines(ReadAll(p)); }

// Every line of a text that begins with `label`.
inline std::vector<std::string> LabelledLines(const std::string& text, const std::string& label)
{
    std::vector<std::string> out;
    for (const std::string& l : SplitLines(text))
        if (l.rfind(label, 0) == 0)
            out.push_back(l);
    return out;
}

// Every line of a file that begins with `label`.
inline std::vector<std::string> Labelled(const fs::path& p, const std::string& label)
{
    return LabelledLines(ReadAll(p), label);
}

// The value of the first line that begins with `label`, from column 11.
inline std::string ValueOf(const fs::path& p, const std::string& label)
{
    const auto lines = Labelled(p, label);
    return lines.empty() || lines.front().size() < 10 ? std::string("<none>") : lines.front().substr(10);
}

// A file of the working folder whatever the letter case the engine gave it.
inline fs::path EngineFile(const fs::path& folder, const std::string& name)
{
    for (const auto& entry : fs::directory_iterator(folder)) {
        const QString found = QString::fromStdString(entry.path().filename().string());
        if (found.compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0)
            return entry.path();
    }
    return folder / name;
}

// The engine report's monthly peaks and the annual demand cost and bill,
// read from the monthly energy table.
struct AnnualCosts {
    std::vector<double> peaks;
    double demandCost = -1;
    double bill = -1;
};

inline AnnualCosts CostsOf(const std::string& report)
{
    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    AnnualCosts c;
    bool table = false;
    for (const std::string& l : SplitLines(report)) {
        if (l.find("PEAK    ELEC") != std::string::npos)
            table = true;
        if (!table)
            continue;
        if (c.peaks.size() < 12 && l.rfind(kMonths[c.peaks.size()], 0) == 0) {
            std::istringstream in(l.substr(3));
            std::vector<double> v{std::istream_iterator<double>(in), {}};
            if (v.size() >= 11)
                c.peaks.push_back(v[10]);
        }
        if (l.rfind("($)", 0) == 0 && l.size() > 121) {
            c.demandCost = TextValue(l.substr(88, 8));
            c.bill = TextValue(l.substr(113, 9));
            break;
        }
    }
    return c;
}

inline std::vector<QWidget*> VisibleWindows()
{
    std::vector<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow())
            out.push_back(w);
    return out;
}

class KeepingTest : public MainwinTest {
protected:
    // The project as Save writes it, or why Save refuses it.
    std::string Saved()
    {
        const fs::path file = jobs_ / "state.inp";
        try {
            WriteProjectFile(G(), file, G().UnitsFlag);
            return ReadAll(file);
        } catch (const std::exception& e) {
            return std::string("Save refused: ") + e.what();
        }
    }

    static void Flush() { FormRegistry::flushUnloaded(); }
    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

    // A session with the real windows behind the main window's commands.
    mainmenu& Start(int units = 1)
    {
        mainmenu& m = StartSession(units);
        WireMainwinHooks();
        Hooks().endProgram = [this] { calls.push_back("endProgram"); };
        SaveOutputHooks().endProgram = [this] { calls.push_back("endProgram"); };
        jobs_ = app_ / "jobs";
        fs::create_directories(jobs_);
        m.show();
        return m;
    }

    void OpenSample(mainmenu& m, const char* name)
    {
        m.Picture1_Click();
        SampleFileForm& s = form<SampleFileForm>();
        QTest::keyClicks(s.retrievefile, name);
        QTest::keyClick(s.retrievefile, Qt::Key_Return);
        ASSERT_FALSE(s.isVisible()) << name;
        dialogs.clear();
    }

    void Open(mainmenu& m, const fs::path& file)
    {
        m.retrieveitem_Click();
        oldfileform& f = form<oldfileform>();
        ASSERT_EQ(f.files->setFolder(QString::fromStdString(file.parent_path().string())), 0);
        f.retrievefile->setText(QString::fromStdString(file.filename().string()));
        f.okbutton_Click();
        ASSERT_FALSE(f.isVisible()) << file;
        ASSERT_EQ(Titles().back(), "Project Retrieved");
        dialogs.clear();
    }

    // Three demand-charge steps (20 kW at 8, 30 at 10.5, 50 at 12) entered
    // in the economics window's schedule and accepted.
    void EnterDemandSteps(mainmenu& m)
    {
        m.economicsdata_Click();
        Economicsform& e = form<Economicsform>();
        e.activate();
        e.demand_Click();
        ASSERT_TRUE(isLoaded<Demandcharge>());
        Demandcharge& d = form<Demandcharge>();
        const char* kw[] = {"20", "30", "50"};
        const char* cost[] = {"8", "10.5", "12"};
        for (int r = 0; r < 3; ++r) {
            QTest::keyClicks(&d.demandtext(r), kw[r]);
            QTest::keyClicks(&d.charge(r), cost[r]);
        }
        d.back_Click();
        e.okey_Click();
    }

    // Save Project in the chosen units; replacing a file and the unit
    // notice are answered with their first button. A building sketched
    // again is saved as after the user's look at its zones (which every
    // save asks for first): these saves are compared, not the save's rule.
    void Save(const fs::path& file, bool si)
    {
        G().Resketched = 0;
        ShowSaveProject();
        saveinputform& s = form<saveinputform>();
        ASSERT_EQ(s.files->setFolder(QString::fromStdString(file.parent_path().string())), 0);
        s.savetype(si ? 2 : 1).click();
        s.inputname->setText(QString::fromStdString(file.filename().string()));
        s.okbutton_Click();
        ASSERT_TRUE(fs::exists(file)) << file;
        ASSERT_FALSE(s.isVisible());
        dialogs.clear();
    }

    // The run window's recorded-weather choice with the EPW format picked.
    selectweth& ChooseRecordedEpw()
    {
        G().RunType = 3;
        ShowRunWindow();
        QTest::mouseClick(&form<runsim>().weather(1), Qt::LeftButton);
        EXPECT_TRUE(isLoaded<selectweth>());
        selectweth& s = form<selectweth>();
        s.fileformat(kFormatEpw).click();
        return s;
    }

    void InstallEngine()
    {
        const fs::path engine = fs::path(KORVELT_APP_DIR_BUILT) / "tavo";
        ASSERT_TRUE(fs::exists(engine)) << engine;
        fs::copy_file(engine, app_ / "tavo", fs::copy_options::overwrite_existing);
    }

    // A run with generated weather through the run window; true when the
    // engine completed.
    runsim& Run(int runType = 3)
    {
        G().RunType = runType;
        ShowRunWindow();
        runsim& r = form<runsim>();
        r.weatherseq->setChecked(true);
        r.Command1->click();
        EXPECT_TRUE(r.lastRun().ok()) << r.lastRun().error;
        EXPECT_TRUE(r.Command3->isEnabled());
        return r;
    }

    fs::path Temp(const std::string& name) { return EngineFile(app_ / "temp", name); }

    // The zone window of the zone list's row `row`, opened through the list.
    zoneform& OpenZone(int row)
    {
        form<mainmenu>().zonedescription_Click();
        zonename& list = form<zonename>();
        list.MSFlexGrid1->clickCell(row, 0);
        list.OK_Click();
        EXPECT_TRUE(isLoaded<zoneform>());
        return form<zoneform>();
    }

    fs::path jobs_;
};

// A session on one of the shipped samples (the test's parameter), with the
// project as Save would write it and the engine's findings at hand.
class SampleKeepingTest : public KeepingTest, public ::testing::WithParamInterface<const char*> {
protected:
    void StartOn(const char* sample)
    {
        Start();
        OpenSample(form<mainmenu>(), sample);
        // The zone list's first opening pads the areas: no window's edit.
        form<mainmenu>().zonedescription_Click();
        form<zonename>().hide();
        unload<zonename>();
        Flush();
        form<mainmenu>().show();
        ASSERT_EQ(Errors(), "") << sample << " reads with engine errors before any edit";
    }

    bool SI() const { return std::string(GetParam()).find("SI") != std::string::npos; }

    // The engine's errors in the project as it stands, one a line.
    std::string Errors()
    {
        std::string all;
        for (const EngineFinding& f : EngineInputErrors(G()))
            all += f.engine + "\n";
        return all;
    }

    // The saved project is as `before`, or the first line that differs.
    void ExpectSaved(const std::string& before)
    {
        const std::string now = Saved();
        const std::vector<std::string> x = SplitLines(before), y = SplitLines(now);
        for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
            const std::string l = i < x.size() ? x[i] : "<none>", r = i < y.size() ? y[i] : "<none>";
            if (l != r) {
                ADD_FAILURE() << "line " << i + 1 << ": [" << l << "] -> [" << r << "]";
                return;
            }
        }
    }
};


// A test name for a sample file parameter: "Small-Office-IP.inp" is
// Small_Office_IP.
inline std::string SampleTestName(const ::testing::TestParamInfo<const char*>& info)
{
    std::string n = info.param;
    n = n.substr(0, n.find('.'));
    for (char& c : n)
        if (c == '-')
            c = '_';
    return n;
}

}  // namespace korvelt::testing
