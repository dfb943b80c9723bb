// The tabulation viewer offscreen: report buttons, paging, Main Menu,
// printing to PDF and the fixed-pitch text.
#include "resultsenv.h"

#include "gui/base/grab.h"
#include "gui/base/textbytes.h"
#include "gui/base/printing.h"
#include "gui/results/tabular.h"

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QScrollBar>

using namespace korvelt;
using namespace korvelt::test;

namespace {

class Viewer : public ResultsTest {
protected:
    // Shows the tabulation for the given table item, then returns the loaded tabular form, so each
    // test starts from the viewer that a menu choice opens.
    tabular& open(int tableItem)
    {
        ShowTabulation(tableItem);
        return form<tabular>();
    }
    // The text area's text is converted to CP1252 bytes, so it can be compared with the section
    // files byte for byte.
    std::string shown(tabular& t) { return ToCp1252(t.Text1->toPlainText()); }
    // A file's text as the text area holds it: lines end in a line feed.
    std::string asShown(const std::string& file)
    {
        // Going through FromCp1252 and back gives the bytes the same conversion that the text
        // area's text receives; dropping '\r' then makes CRLF file lines match the line feeds of
        // the text area.
        std::string s = ToCp1252(FromCp1252(read(file)));
        std::string out;
        for (char c : s)
            if (c != '\r')
                out += c;
        return out;
    }
    // zone(1) steps to the next page and zone(2) to the previous one, so a pager button's enabled
    // state shows whether a page lies in that direction.
    bool more(tabular& t) { return t.zone(1).isEnabled(); }
    bool previous(tabular& t) { return t.zone(2).isEnabled(); }
};

// Pages of a PDF file: its page objects.
int PdfPages(const fs::path& pdf)
{
    const std::string bytes = TempDir::read(pdf);
    // "[^s]" leaves out "/Type /Pages" tree nodes, so only the objects for single pages are
    // counted.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    // Latin-1 maps each byte to one character, so binary PDF content cannot break the count.
    return static_cast<int>(QString::fromLatin1(bytes.data(), static_cast<int>(bytes.size()))
                                .count(page));
}

fs::path ShotDir(const fs::path& fallback)
{
    // A set, non-empty KORVELT_SCREENSHOT_DIR takes precedence; otherwise the shots go in "shots"
    // under the fallback, and the folder is created either way.
    const char* v = std::getenv("KORVELT_SCREENSHOT_DIR");
    fs::path dir = v && *v ? fs::path(v) : fallback / "shots";
    fs::create_directories(dir);
    return dir;
}

}  // namespace

TEST_F(Viewer, ReportButtonsShowTheirSectionAndStayGreyed)
{
    putListing(ListingBuilder{}.build());
    tabular& t = open(3);
    EXPECT_TRUE(t.isVisible());
    // Table item 3 opens on section III, and the caption names the input file and the standard.
    EXPECT_TRUE(shown(t).starts_with("III."));
    EXPECT_EQ(t.caption().toStdString(), "Monthly Summaries -- Small-Office-IP.inp  90.1-2019 (Latest Version)");

    G().HourlyOutput = 0;
    struct Case {
        int index;
        const char* begins;
    };
    // Each Summary button shows the text that starts with its marker; button 0 shows a line of "="
    // characters.
    for (const Case c : {Case{0, "===="}, Case{3, "IV. "}, Case{4, "V. "}, Case{5, "VII."}, Case{6, "VIII."},
                         Case{10, "IX."}, Case{1, "II."}}) {
        SCOPED_TRACE(c.index);
        t.Summary_Click(c.index);
        EXPECT_TRUE(shown(t).starts_with(c.begins));
        for (int i = 0; i <= 10; ++i) {
            const bool expected = i != c.index && i != 9;  // Hourly Output: no hourly run
            EXPECT_EQ(t.Summary(i).isEnabled(), expected) << "Summary(" << i << ")";
        }
    }
    // None of these switches may raise a dialog.
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Viewer, ZonePagesStepBetweenTheFirstAndTheLast)
{
    const std::string listing = SampleListing("Office-Multilevel-IP.inp");
    ASSERT_FALSE(listing.empty());
    putListing(listing);
    tabular& t = open(2);
    // The sample multilevel office gives five zone pages; on page 1 only More is enabled.
    ASSERT_EQ(Paging().ZonePageCount, 5);
    EXPECT_TRUE(more(t));
    EXPECT_FALSE(previous(t));
    for (int p = 2; p <= 5; ++p) {
        t.zone_Click(1);
        EXPECT_EQ(Paging().ZonePage, p);
        // Page p must show exactly the text of the zone page file p.txt.
        EXPECT_EQ(shown(t), asShown(std::to_string(p) + ".txt"));
        EXPECT_TRUE(previous(t));
        EXPECT_EQ(more(t), p != 5);
    }
    t.zone_Click(1);  // stays on the last page
    EXPECT_EQ(Paging().ZonePage, 5);

    // Paging weather and comfort leaves the zone page where it was.
    t.Summary_Click(6);
    t.zone_Click(1);
    t.Summary_Click(10);
    t.Summary_Click(1);
    EXPECT_EQ(Paging().ZonePage, 5);
    EXPECT_FALSE(more(t));
    while (Paging().ZonePage > 1)
        t.zone_Click(2);
    EXPECT_FALSE(previous(t));
    EXPECT_TRUE(more(t));

    // One zone page leaves both disabled.
    ListingBuilder four;
    // Under the builder's default listing there is one zone page; ZoneReportBuilt is set to 0 and
    // section II is shown again, and then both pagers must end up disabled.
    putListing(four.build());
    G().ZoneReportBuilt = 0;
    t.Summary_Click(0);
    t.Summary_Click(1);
    EXPECT_FALSE(more(t));
    EXPECT_FALSE(previous(t));
}

TEST_F(Viewer, WeatherAndComfortPagers)
{
    ListingBuilder b;
    b.comfortPages = 3;
    putListing(b.build());
    // Item 7 opens the first weather half, so only More is enabled.
    tabular& t = open(7);
    EXPECT_TRUE(more(t));
    EXPECT_FALSE(previous(t));
    t.zone_Click(1);
    EXPECT_TRUE(shown(t).starts_with(" DAILY WEATHER SUMMARIES FOR JULY"));
    EXPECT_FALSE(more(t));
    EXPECT_TRUE(previous(t));
    // The weather button stays greyed while either half of the weather section is shown.
    EXPECT_FALSE(t.Summary(6).isEnabled());
    t.zone_Click(2);
    EXPECT_TRUE(shown(t).starts_with("VIII."));

    // A half that has gone from the working folder: a message naming it.
    fs::remove(temp("2wth.txt"));
    t.zone_Click(1);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains("2wth.txt"));
    EXPECT_TRUE(shown(t).starts_with("VIII."));
    EXPECT_TRUE(more(t));
    dialogs.clear();

    t.Summary_Click(10);
    // Three comfort pages; ComfortPageIndex counts from 0, so index 2 shows the file 3.flt.
    EXPECT_EQ(Paging().ComfortPageCount, 3);
    t.zone_Click(1);
    t.zone_Click(1);
    EXPECT_EQ(Paging().ComfortPageIndex, 2);
    EXPECT_EQ(shown(t), asShown("3.flt"));
    EXPECT_FALSE(more(t));
    EXPECT_TRUE(previous(t));
    // "Space Comfort" again: back on page 1, and More leads to page 2.
    t.Summary_Click(10);
    EXPECT_EQ(Paging().ComfortPageIndex, 0);
    EXPECT_TRUE(more(t));
    EXPECT_FALSE(previous(t));
    t.zone_Click(1);
    // The second comfort page must carry its own heading text, which shows the pager moved forward
    // and not onto some other page.
    EXPECT_TRUE(shown(t).find("comfort page 2 heading") != std::string::npos);

    // A comfort report of one page leaves More disabled.
    b.comfortPages = 1;
    putListing(b.build());
    t.Summary_Click(10);
    EXPECT_FALSE(more(t));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Viewer, FailedExtractionKeepsTheTextAndNamesTheListing)
{
    putListing(ListingBuilder{}.build());
    tabular& t = open(4);
    const QString before = t.Text1->toPlainText();
    const QString caption = t.caption();
    // Without the listing file, switching sections leaves the text and the caption untouched, sets
    // ResultsLoaded to 0, and shows one "File not found" message naming tavo$.out.
    fs::remove(temp("tavo$.out"));
    t.Summary_Click(5);
    EXPECT_EQ(t.Text1->toPlainText(), before);
    EXPECT_EQ(t.caption(), caption);
    EXPECT_EQ(G().ResultsLoaded, 0);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title.toStdString(), "Korvelt: File not found");
    EXPECT_TRUE(dialogs.messages()[0].text.contains("tavo$.out"));

    // The comfort split has its own message, and leaves ResultsLoaded.
    dialogs.clear();
    G().ResultsLoaded = 1;
    // A failing comfort split shows the "Space Temp Error" message instead and leaves
    // ResultsLoaded at 1.
    t.Summary_Click(10);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title.toStdString(), "Space Temp Error");
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith("No space temperature file available or corrupt file."));
    EXPECT_TRUE(dialogs.messages()[0].text.contains("tavo$.out"));
    EXPECT_EQ(G().ResultsLoaded, 1);

    // From the main window's Table menu a failure opens no viewer.
    FormRegistry::unloadAll();
    dialogs.clear();
    // Once every form is unloaded, a failed ShowTabulation reports one message and loads no
    // viewer.
    ShowTabulation(1);
    EXPECT_FALSE(isLoaded<tabular>());
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(Viewer, MainMenuAsksAboutUnsavedResults)
{
    putListing(ListingBuilder{}.build());
    // Saved results: straight back.
    G().ResultsUnsaved = 1;
    G().OutputSaved = 1;
    open(1).Summary_Click(8);
    EXPECT_FALSE(isLoaded<tabular>());
    EXPECT_EQ(link.calls, (std::vector<std::string>{"show", "steps+pictures"}));
    EXPECT_TRUE(dialogs.shown().empty());

    G().OutputSaved = 0;
    struct Case {
        int answer;
        bool stays;
        std::vector<std::string> links;
        std::vector<std::string> opened;
    };
    // Cancel keeps the viewer and does nothing else; No leaves just as saved results do; Yes keeps
    // the viewer, calls only "steps+pictures" and opens saveOutput.
    const Case cases[] = {
        {msg::Cancel, true, {}, {}},
        {msg::No, false, {"show", "steps+pictures"}, {}},
        {msg::Yes, true, {"steps+pictures"}, {"saveOutput"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        link.calls.clear();
        calls.clear();
        dialogs.clear();
        // A comfort page index other than 0 set beforehand shows that leaving the viewer resets
        // it.
        Paging().ComfortPageIndex = 2;
        tabular& t = open(1);
        const QString text = t.Text1->toPlainText();
        dialogs.queueAnswer(c.answer);
        t.Summary_Click(8);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text.toStdString(),
                  "The simulation results have not been saved.  Do you want to save them?");
        EXPECT_EQ(dialogs.messages()[0].title.toStdString(), "Save Output");
        // The low three bits of the style hold the button set, which must be Yes/No/Cancel.
        EXPECT_EQ(dialogs.messages()[0].style & 7, msg::YesNoCancel);
        // The answer is stored in MsgAnswer as its number in decimal text.
        EXPECT_EQ(G().MsgAnswer, std::to_string(c.answer));
        EXPECT_EQ(isLoaded<tabular>(), c.stays);
        EXPECT_EQ(link.calls, c.links);
        EXPECT_EQ(calls, c.opened);
        if (c.stays) {
            EXPECT_EQ(t.Text1->toPlainText(), text);
            // After Yes the viewer stays, but its Main Menu button is disabled; only Cancel leaves
            // that button enabled.
            EXPECT_EQ(t.Summary(8).isEnabled(), c.answer == msg::Cancel);
        } else {
            EXPECT_EQ(Paging().ComfortPageIndex, 0);
        }
        FormRegistry::unloadAll();
    }
}

TEST_F(Viewer, OtherButtonsAndTyping)
{
    putListing(ListingBuilder{}.build());
    // With an hourly run, button 9 is enabled; saving disables the save button and records
    // "saveOutput".
    G().HourlyOutput = 1;
    tabular& t = open(3);
    EXPECT_TRUE(t.Summary(9).isEnabled());
    t.save_Click(9);
    EXPECT_FALSE(t.save(9).isEnabled());
    // The hourly button hides the viewer but keeps it loaded, and records "hourly".
    t.Summary_Click(9);
    EXPECT_FALSE(t.isVisible());
    EXPECT_TRUE(isLoaded<tabular>());  // hidden, not unloaded
    t.show();
    t.graphical_Click();  // the hand-made listing has no breakdown: a message
    EXPECT_FALSE(isLoaded<tabular>());
    EXPECT_EQ(calls, (std::vector<std::string>{"saveOutput", "hourly"}));
    EXPECT_EQ(dialogs.messages().size(), 1u);
    dialogs.clear();

    tabular& u = open(3);
    const QString text = u.Text1->toPlainText();
    u.Text1->setFocus();
    // The text area ignores typing, Backspace, Delete and Return, so its text must come out
    // unchanged.
    for (int key : {Qt::Key_A, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_A ? "a" : "");
        QApplication::sendEvent(u.Text1, &press);
    }
    EXPECT_EQ(u.Text1->toPlainText(), text);
}

TEST_F(Viewer, WideLinesAreNeitherWrappedNorProportional)
{
    const std::string listing = SampleListing("Small-Office-IP.inp");
    ASSERT_FALSE(listing.empty());
    putListing(listing);
    tabular& t = open(3);
    EXPECT_EQ(t.Text1->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(QFontInfo(t.Text1->font()).fixedPitch());
    // Every line of the section is one block of the text area, 132-column
    // lines included.
    const std::string section = read("tabsum.txt");
    // A text of n line feeds makes n + 1 blocks, which means each line of the file becomes exactly
    // one block.
    const auto lines = std::count(section.begin(), section.end(), '\n');
    EXPECT_EQ(t.Text1->document()->blockCount(), lines + 1);
    bool wide = false;
    for (QTextBlock b = t.Text1->document()->begin(); b.isValid(); b = b.next())
        wide = wide || b.text().size() >= 132;
    EXPECT_TRUE(wide);
    // Not wrapped: the text area scrolls sideways instead.
    t.resize(600, 400);
    QApplication::processEvents();
    EXPECT_GT(t.Text1->horizontalScrollBar()->maximum(), 0);
}

TEST_F(Viewer, PrintingWritesThePagesAndCancelPrintsNothing)
{
    const std::string listing = SampleListing("Small-Office-IP.inp");
    ASSERT_FALSE(listing.empty());
    putListing(listing);
    const fs::path pdf = appDir() / "weather.pdf";
    tabular& t = open(7);  // the first weather half: about 500 lines
    const int lines = t.Text1->document()->blockCount();
    ASSERT_GT(lines, 300);
    // The queued PDF path answers the print dialog, so Summary_Click(7) prints the text shown to
    // that file.
    dialogs.queuePrintToPdf(QString::fromStdString(pdf.string()));
    t.Summary_Click(7);
    ASSERT_TRUE(fs::exists(pdf));
    const int pages = PdfPages(pdf);
    EXPECT_GE(pages, 4);
    // For example, 500 lines allow between 4 and 16 pages.
    EXPECT_LE(pages, lines / 40 + 4);
    EXPECT_TRUE(more(t));  // printing leaves the pager alone
    EXPECT_TRUE(dialogs.messages().empty());

    // One wide line on one page: the 132 columns fit at a reduced size.
    QPrinter one;
    one.setOutputFormat(QPrinter::PdfFormat);
    one.setOutputFileName(QString::fromStdString((appDir() / "one.pdf").string()));
    // A single 132-character line prints as exactly one page.
    EXPECT_EQ(PrintReportText(one, QStringList{QString(132, QLatin1Char('8'))}, 7), 1);

    // Cancel: nothing printed, nothing said.
    fs::remove(pdf);
    // With no answer queued, the print dialog is cancelled: no file is written and no message
    // appears.
    t.Summary_Click(7);
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_TRUE(dialogs.messages().empty());

    // A printer that cannot be started is reported.
    dialogs.queuePrintToPdf(QString::fromStdString((appDir() / "no-such-folder" / "x.pdf").string()));
    t.Summary_Click(7);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title.toStdString(), "Korvelt: Printer error");
}

TEST_F(Viewer, RenderTheViewerOnARealListing)
{
    const std::string listing = SampleListing("Office-Multilevel-IP.inp");
    ASSERT_FALSE(listing.empty());
    putListing(listing);
    // These globals give the screenshots an unsaved-output name and the within-benchmark state.
    G().OutputFileName = "Output results not yet saved";
    G().EuiWithinBenchmark = 1;
    const fs::path dir = ShotDir(appDir());
    tabular& t = open(3);
    QApplication::processEvents();
    ASSERT_TRUE(grabToPng(&t, QString::fromStdString((dir / "tabular-summaries.png").string())));
    t.Summary_Click(1);
    t.zone_Click(1);
    QApplication::processEvents();
    ASSERT_TRUE(grabToPng(&t, QString::fromStdString((dir / "tabular-zones-page2.png").string())));
    t.Summary_Click(10);
    QApplication::processEvents();
    ASSERT_TRUE(grabToPng(&t, QString::fromStdString((dir / "tabular-comfort.png").string())));
    // A PNG over 1000 bytes shows that each grab rendered real content.
    for (const char* name : {"tabular-summaries.png", "tabular-zones-page2.png", "tabular-comfort.png"})
        EXPECT_GT(fs::file_size(dir / name), 1000u) << name;
}
