#pragma once
// A sample project taken through sketch edits with values typed beside the
// drawing: opened in its own units or after a save in the other units, its
// zones found by key and their walls by the side of the plan they face.
#include "sketchproject.h"

#include "gui/base/textbytes.h"
#include "gui/mainwin/projectinfo.h"
#include "gui/project/projwriter.h"
#include "gui/project/sketchfiles.h"
#include "gui/sketch/conversion.h"
#include "gui/zones/zoneform.h"
#include "gui/zones/zonename.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace korvelt::test {

// A saved project's lines up to its drawing: a room height in the drawing's
// zone lines comes back from the other units with more digits (4.5001),
// which no value of the project follows.
inline std::vector<std::string> ValuesBeforeDrawing(const std::string& project)
{
    std::vector<std::string> lines = SplitLines(project);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("BUILDING MATRIX", 0) == 0)
            lines.resize(i);
    return lines;
}

// How a project is saved and opened again before an edit: not at all, in
// its own units, in the other units, there and back, or without its record.
enum class SketchTrip { None, SaveAndOpen, OtherUnits, OtherUnitsAndBack, WithoutRecord };

class SketchTypedTest : public SketchProjectFixture {
protected:
    using Trip = SketchTrip;

    // The project in hand saved and opened as the trip asks: in its own
    // units, in the other units, there and back, or copied without the
    // record kept beside it.
    void TakeTrip(Trip trip)
    {
        if (trip == Trip::None)
            return;
        const int own = g_->UnitsFlag;
        if (trip == Trip::OtherUnits || trip == Trip::OtherUnitsAndBack) {
            Saved("other.inp", 3 - own);
            Open(dir_.path() / "other.inp");
        }
        if (trip == Trip::OtherUnits)
            return;
        Saved("trip.inp", own);
        Open(dir_.path() / "trip.inp", trip == Trip::WithoutRecord);
    }

    // What a question names: each of its lines up to the value.
    static std::string Subjects(const std::string& question)
    {
        std::string out;
        for (const std::string& line : SplitLines(question))
            if (const std::size_t colon = line.find(": "); line.rfind("   ", 0) == 0 && colon != line.npos)
                out += line.substr(0, colon) + "\n";
        return out;
    }

    // A saved project's lines up to its drawing: a room height in the
    // drawing's zone lines comes back from the other units with more digits
    // (4.5001), which no value of the project follows.
    static std::vector<std::string> Values(const std::string& project)
    {
        std::vector<std::string> lines = SplitLines(project);
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind("BUILDING MATRIX", 0) == 0)
                lines.resize(i);
        return lines;
    }

    // Row r's box of a surface column in the zone window, scrolled into view.
    static QLineEdit* SurfaceCell(zoneform& zone, int column, int r)
    {
        zone.envscroll->setValue(r > 12 ? r - 11 : 1);
        return &zone.cellBox(column, r - zone.rowOffset());
    }

    // A sample, in its own units or after a save in the other units.
    void OpenSample(const std::string& name, bool otherUnits)
    {
        Open(SamplePath(name));
        if (otherUnits) {
            WriteProjectFile(*g_, dir_.path() / "other.inp", 3 - g_->UnitsFlag);
            Open(dir_.path() / "other.inp");
        }
    }

    // The Small Office with two levels added on top, the middle one
    // standing for two floors, made through the sketch.
    void OpenDrawnThreeLevels()
    {
        OpenSample("Small-Office-IP.inp", false);
        DrawForm& f = Visit();
        dialogs_.queueAnswer(msg::Yes);
        Click(f.LevUp);
        Click(f.num_floors);
        f.num_floors->selectAll();
        QTest::keyClicks(f.num_floors, "2");
        dialogs_.queueAnswer(msg::Yes);
        Click(f.LevUp);
        ASSERT_EQ(g_->LevelCount, 3);
        dialogs_.clear();
        dialogs_.queueAnswer(msg::Ok);
        SketchProjectFixture::Back(f);
        ASSERT_EQ(g_->ZoneCount, 15);
    }

    // << Back, with only its own questions to read afterwards.
    void Back(DrawForm& f)
    {
        dialogs_.clear();
        SketchProjectFixture::Back(f);
    }

    std::string Questions() const
    {
        std::string all;
        for (const auto& m : dialogs_.messages())
            all += m.text.toStdString() + "\n";
        return all;
    }

    // The question on typed values whose drawn size changed, and the others.
    std::string TypedQuestions() const { return QuestionsTitled(true); }
    std::string OtherQuestions() const { return QuestionsTitled(false); }
    std::string QuestionsTitled(bool typed) const
    {
        std::string all;
        for (const auto& m : dialogs_.messages())
            if ((m.title == kTypedGroundTitle) == typed)
                all += m.text.toStdString() + "\n";
        return all;
    }

    // The zone window of zone p opened from the zone list, typed in, OK
    // (Yes to a question its OK asks, where one is awaited).
    void InZoneWindow(std::size_t p, const std::function<void(zoneform&)>& type, bool yesToItsQuestion = false)
    {
        zonedescription_Click();
        zonename& list = form<zonename>();
        list.MSFlexGrid1->clickCell(static_cast<int>(p), 0);
        Click(list.OK);
        ASSERT_TRUE(isLoaded<zoneform>()) << LastMessage();
        zoneform& zone = form<zoneform>();
        type(zone);
        dialogs_.clear();
        if (yesToItsQuestion)
            dialogs_.queueAnswer(msg::Yes);
        Click(zone.okey);
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<zoneform>()) << LastMessage();
        FormRegistry::unloadAll();
    }

    // One box of zone p's window typed over (the window and its box given).
    void TypeInZoneWindow(std::size_t p, const std::function<QLineEdit*(zoneform&)>& box, const std::string& text)
    {
        InZoneWindow(p, [&](zoneform& zone) { TypeInto(box(zone), QString::fromStdString(text)); });
    }

    std::size_t ZoneOf(const std::string& key)
    {
        for (int p = 1; p <= g_->ZoneCount; ++p)
            if (g_->ZoneFileIds[static_cast<std::size_t>(p)] == key)
                return static_cast<std::size_t>(p);
        return 0;
    }

    // A zone's rectangle on a level as drawn: x1, y1, x2, y2.
    std::vector<double> Corners(int zone, int levelNumber = 1) const
    {
        const std::vector<std::string> level =
            SplitLines(TempDir::read(dir_.path() / "sketch" / ("bld_mtx.i" + std::to_string(levelNumber))));
        const std::string& line = level.at(static_cast<std::size_t>(5 + zone));
        return {SketchZoneValue(line, 3), SketchZoneValue(line, 4), SketchZoneValue(line, 5), SketchZoneValue(line, 6)};
    }

    // Two levels added above the first, drawn as it.
    void TwoLevelsMore()
    {
        DrawForm& f = Visit();
        dialogs_.queueAnswer(msg::Yes);
        Click(f.LevUp);
        dialogs_.queueAnswer(msg::Yes);
        Click(f.LevUp);
        SketchProjectFixture::Back(f);
        ASSERT_EQ(g_->LevelCount, 3);
    }

    // The first level erased: every zone above it takes a new number.
    void EraseLevelOne()
    {
        DrawForm& f = Visit();
        f.LevUp->setFocus();
        dialogs_.queueAnswer(msg::Yes);  // sure
        dialogs_.queueAnswer(msg::Yes);  // the whole floor
        f.erase_dwg->trigger();
        ASSERT_EQ(g_->LevelCount, 2);
        dialogs_.queueAnswer(msg::Ok);
        SketchProjectFixture::Back(f);
    }

    // A building type picked in Project Information: Yes to the alert, No
    // to the question on held values (they stay).
    void PickType(int type)
    {
        projectinfo& w = form<projectinfo>();
        w.show();
        w.activate();
        dialogs_.queueAnswer(msg::Yes);
        dialogs_.queueAnswer(msg::No);
        w.building(type).trigger();
        if (isLoaded<projectinfo>())
            Click(w.OK);
        FormRegistry::flushUnloaded();
    }

    // Rows of zone z facing the side of the plan (0 north .. 3 west as drawn).
    std::vector<std::size_t> WallsFacing(std::size_t z, int side)
    {
        std::vector<std::size_t> rows;
        for (int row = 1; row <= g_->ZoneSurfaceCount[z]; ++row) {
            const std::size_t r = static_cast<std::size_t>(row);
            const long turns = std::lround((g_->SurfaceOrientations[z][r] - g_->BuildingRotation) / 90.0);
            if (g_->SurfaceExposures[z][r] == 2 && ((turns % 4) + 4) % 4 == side)
                rows.push_back(r);
        }
        return rows;
    }
};


}  // namespace korvelt::test
