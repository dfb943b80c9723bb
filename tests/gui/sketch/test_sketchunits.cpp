// The sketch of a project saved in the other units: its boxes show the
// converted numbers rounded to what they can show, and a visit with no edit
// keeps the numbers the file holds.
#include "drawformtest.h"

#include "gui/base/textbytes.h"
#include "gui/project/buildingtypes.h"
#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"
#include "gui/project/sketchfiles.h"
#include "gui/project/textconv.h"

#include <QFontMetrics>
#include <QTest>

#include <algorithm>

using namespace korvelt;
using namespace korvelt::test;

namespace {

class SketchOtherUnitsTest : public DrawFormFixture {
protected:
    SketchOtherUnitsTest()
    {
        std::filesystem::copy(KORVELT_DATA_DIR, dir_.path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    // A sample saved in the other units through the save's writer, then
    // that file opened as Open reads it.
    void OpenOtherUnitsCopy(const std::string& sample)
    {
        ReadBuildingTypeTable(*g_);
        OpenChannel(1, dir_.path() / "sample" / sample, ChannelMode::Input);
        ASSERT_TRUE(ReadProject(*g_).ok);
        const int other = g_->UnitsFlag == 1 ? 2 : 1;
        WriteProjectFile(*g_, dir_.path() / "copy.inp", other);
        OpenChannel(1, dir_.path() / "copy.inp", ChannelMode::Input);
        const ProjectReadResult r = ReadProject(*g_);
        ASSERT_TRUE(r.ok) << r.message;
        ASSERT_EQ(g_->UnitsFlag, other);
        g_->ProjectHasFile = 1;
        dialogs_.clear();
    }

    std::string Saved(const std::string& name)
    {
        WriteProjectFile(*g_, dir_.path() / name, g_->UnitsFlag);
        return TempDir::read(dir_.path() / name);
    }
};

// The box's text is the held number rounded, and the box shows all of it.
void ExpectShownRounded(const QLineEdit* box, double held, const char* name)
{
    SCOPED_TRACE(name);
    const std::string text = box->text().toStdString();
    double shown = 0;
    ASSERT_TRUE(IsNumericText(text, &shown)) << text;
    const int decimals = TextDecimals(text);
    EXPECT_EQ(shown, RoundHalfEven(held, decimals)) << text << " for " << held;
    const int room = box->contentsRect().width() - box->textMargins().left() - box->textMargins().right() - 4;
    EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->text()), room) << text << " is wider than the box";
    EXPECT_EQ(box->cursorPosition(), 0) << "the box shows the tail of " << text;
}

}  // namespace

// The Retail Store (SI) saved in I-P: a grid of 1 m is 3.2808 ft and a room
// height of 4.5 m is 14.7638 ft, each too long for its box.
TEST_F(SketchOtherUnitsTest, BoxesShowTheConvertedNumberRoundedAndBackKeepsIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenOtherUnitsCopy("Retail-Store-SI.inp"));
    const std::vector<std::string> sketch = SplitLines(TempDir::read(working()));
    ASSERT_GE(sketch.size(), 4u);
    const double grid = SketchHeaderValue(sketch[0]);
    const double height = SketchHeaderValue(sketch[3]);
    ASSERT_NEAR(grid, 3.2808, 1e-9) << sketch[0];
    ASSERT_NEAR(height, 14.7638, 1e-9) << sketch[3];

    ShowSketchWindow();
    DrawForm& f = form<DrawForm>();
    f.resize(1024, 700);
    QApplication::processEvents();
    ExpectShownRounded(f.gridsize, grid, "Grid Size");
    ExpectShownRounded(f.ceiling_ht, height, "CeilingHt./ Floor");

    // << Back with no edit stores the grid and the heights the file held,
    // not the rounded texts the boxes show.
    QTest::mouseClick(f.Exit, Qt::LeftButton);
    FormRegistry::flushUnloaded();
    ASSERT_FALSE(isLoaded<DrawForm>());
    const std::vector<std::string> after = SplitLines(TempDir::read(working()));
    ASSERT_EQ(after.size(), sketch.size());
    EXPECT_EQ(after[0], sketch[0]);
    EXPECT_EQ(after[3], sketch[3]);
    for (std::size_t i = 6; i < 31; ++i)
        EXPECT_EQ(SketchZoneValue(after[i], 2), SketchZoneValue(sketch[i], 2)) << after[i];
    const auto saved = SplitLines(Saved("after.inp"));
    const auto matrix = std::find(saved.begin(), saved.end(), "BUILDING MATRIX");
    ASSERT_NE(matrix, saved.end());
    EXPECT_EQ(*(matrix + 1), sketch[0]);
    EXPECT_EQ(*(matrix + 4), sketch[3]);
}
