// Opening a project updates the main window through the reader's view: the
// code pictures and notice, the frozen code choice and the units line.
#include "mainwin_fixture.h"

#include "gui/project/indices.h"
#include "gui/project/projreader.h"

#include <QApplication>
#include <sstream>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

// A copy of a sample whose "Code Num" line names `code`.
fs::path SampleWithCode(const fs::path& app, const char* sample, int code)
{
    std::ifstream in(app / "sample" / sample, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const auto at = s.find("Code Num   ");
    EXPECT_NE(at, std::string::npos);
    s.replace(at + 11, 1, std::to_string(code));
    const fs::path out = app / ("code" + std::to_string(code) + "-" + sample);
    std::ofstream(out, std::ios::binary) << s;
    return out;
}

}  // namespace

TEST_F(MainwinTest, OpeningAProjectShowsItsCodeAndUnits)
{
    struct Case {
        const char* sample;
        int code;
        const char* units;
    };
    for (const Case& c : {Case{"Small-Office-IP.inp", 3, "Project Units = IP"},
                          Case{"Retail-Store-SI.inp", 2, "Project Units = SI"},
                          Case{"Small-Office-IP.inp", 0, "Project Units = IP"}}) {
        SCOPED_TRACE(std::string(c.sample) + " code " + std::to_string(c.code));
        mainmenu& m = StartSession();
        m.show();
        OpenChannel(1, SampleWithCode(app_, c.sample, c.code), ChannelMode::Input);
        const ProjectReadResult read = ReadProject(G());
        ASSERT_TRUE(read.ok) << read.message;
        EXPECT_TRUE(m.isVisible());  // hidden while reading, shown at the end
        EXPECT_EQ(m.Label13->text(), c.units);
        m.Timer1_Timer();
        m.Timer1_Timer();
        const std::string notice = m.Label8->text().toStdString();
        if (c.code == CodeNumber::None) {
            EXPECT_EQ(notice, G().EnergyCodeNames[0]);
            EXPECT_FALSE(m.Image8(0).isVisibleTo(&m));
            EXPECT_FALSE(m.Image8(1).isVisibleTo(&m));
        } else {
            EXPECT_EQ(notice, G().EnergyCodeNames[static_cast<std::size_t>(c.code)] + " is specified.");
            EXPECT_TRUE(m.Label8->isVisibleTo(&m));
            EXPECT_EQ(m.Image8(1).isVisibleTo(&m), c.code == CodeNumber::Green189);
            EXPECT_EQ(m.Image8(0).isVisibleTo(&m), c.code != CodeNumber::Green189);
        }
        // The code of a read project is not chosen again from the window.
        EXPECT_FALSE(m.Code->isEnabled());
        EXPECT_FALSE(m.Image7(5).isEnabled());
        EXPECT_FALSE(m.Image7(6).isEnabled());
        EXPECT_TRUE(m.Image7(3).isEnabled());
        EXPECT_TRUE(m.Image7(4).isEnabled());
        TearDown();
        SetUp();
    }
}
