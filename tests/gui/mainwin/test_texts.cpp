// Texts the user reads: menu items as drawn and window captions after a
// project is reopened.
#include "mainwin_fixture.h"

#include "gui/mainwin/economics.h"
#include "gui/mainwin/projectinfo.h"
#include "gui/project/echo.h"
#include "gui/project/projectdialogs.h"
#include "gui/zones/zoneform.h"

#include <QMenuBar>

#include <fstream>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

// A menu text as Qt draws it: "&&" is one ampersand, a lone "&" marks the
// next key and is not drawn. Sets lone when a lone "&" stands before
// something that is no key (a blank, the end).
QString DrawnMenuText(const QString& text, bool& lone)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '&') {
            out += '&';
            ++i;
        } else if (i + 1 >= text.size() || !text[i + 1].isLetterOrNumber()) {
            lone = true;
        }
    }
    return out;
}

void CollectMenuTexts(const QList<QAction*>& actions, std::vector<QString>& out)
{
    for (QAction* a : actions) {
        if (a->isSeparator())
            continue;
        out.push_back(a->text());
        if (a->menu())
            CollectMenuTexts(a->menu()->actions(), out);
    }
}

}  // namespace

TEST_F(MainwinTest, MenuTextsShowTheirAmpersands)
{
    mainmenu& m = StartSession();
    EXPECT_EQ(m.graph(5).text(), "Monthly Heating && Cooling");
    bool lone = false;
    EXPECT_EQ(DrawnMenuText(m.graph(5).text(), lone), "Monthly Heating & Cooling");
    EXPECT_EQ(DrawnMenuText(m.dbase(2).text(), lone), "Window & Skylight Catalog");
    EXPECT_FALSE(lone);

    // No item of the main window's menus draws a marker under a blank.
    std::vector<QString> texts;
    CollectMenuTexts(m.menuBar()->actions(), texts);
    ASSERT_GT(texts.size(), 40u);
    for (const QString& text : texts) {
        bool marker = false;
        DrawnMenuText(text, marker);
        EXPECT_FALSE(marker) << text.toStdString();
    }

    // Nor do the zone window's ("Wall & Roof", "... Chilled Water & C.T.").
    texts.clear();
    CollectMenuTexts(form<zoneform>().menuBar()->actions(), texts);
    ASSERT_GT(texts.size(), 20u);
    for (const QString& text : texts) {
        bool marker = false;
        DrawnMenuText(text, marker);
        EXPECT_FALSE(marker) << text.toStdString();
    }
}

TEST_F(MainwinTest, TheMainWindowNamesTheEditionsTheCodeChoiceOffers)
{
    mainmenu& m = StartSession();
    for (int code = 1; code <= 3; ++code) {
        // "90.1-2019 (Latest Version)": the edition is the first word.
        const QString name = QString::fromStdString(G().EnergyCodeNames[static_cast<std::size_t>(code)]);
        const QString edition = name.section(' ', 0, 0);
        EXPECT_TRUE(m.Label1->text().contains(edition)) << m.Label1->text().toStdString() << " / " << name.toStdString();
    }
    EXPECT_EQ(m.Image7(5).toolTip(), "Selects either 90.1-2010 or 2019");
}

TEST_F(MainwinTest, CaptionsAfterReopeningAreThoseOfProjectInformation)
{
    mainmenu& m = StartSession();
    Hooks().showOpenProject = [] { ShowOpenProject(); };
    Hooks().showProjectInfo = [](const std::array<std::string, 14>&) {
        projectinfo& w = form<projectinfo>();
        w.show();
        w.activate();
    };
    // A project whose name the file holds with blanks after it.
    std::string bytes = FileText(app_ / "sample" / "Small-Office-IP.inp");
    const std::string name = "Proj.Name Small Office, Boston";
    ASSERT_NE(bytes.find(name), std::string::npos);
    bytes.replace(bytes.find(name), name.size(), "Proj.Name Denver Office T4   ");
    const fs::path file = app_ / "Denver.inp";
    std::ofstream(file, std::ios::binary) << bytes;

    m.retrieveitem_Click();
    oldfileform& f = form<oldfileform>();
    ASSERT_EQ(f.files->setFolder(QString::fromStdString(app_.string())), 0);
    f.retrievefile->setText("Denver.inp");
    f.okbutton_Click();
    ASSERT_EQ(Titles().back(), "Project Retrieved");
    EXPECT_EQ(dialogs.messages().back().text.toStdString(),
              "Your Project is ready for review and/or Execution\r\n\r\nDenver Office T4");

    const std::string code = "90.1-2019 (Latest Version)";
    EXPECT_EQ(G().ProjectTitle, "Denver Office T4");
    EXPECT_EQ(m.caption().toStdString(), "KORVELT 2020 Project:... Denver Office T4  .. Energy Code = " + code);
    EXPECT_EQ(ProjectInfoCaption(G()), "Project Information -- Denver Office T4  " + code);

    m.economicsdata_Click();
    EXPECT_EQ(form<Economicsform>().caption().toStdString(), "Economics Data:... Denver Office T4  " + code);
    form<Economicsform>().Cancel_Click();

    m.projectinformation_Click();
    projectinfo& w = form<projectinfo>();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.caption().toStdString(), "Project Information:... Denver Office T4  " + code);
    EXPECT_EQ(w.projectid(1).text(), "Denver Office T4   ");
    w.Cancel_Click();
    // Project Information leaves the title as the reader made it.
    EXPECT_EQ(G().ProjectTitle, "Denver Office T4");
}
