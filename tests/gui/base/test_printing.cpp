#include "gui/base/canvas.h"
#include "gui/base/dialogs.h"
#include "gui/base/printing.h"
#include "pdfpeek.h"

#include <QFontInfo>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace korvelt;
using korvelt::test::PdfPeek;

TEST(Printing, PdfOutputCountsAsPrintingWhereThePlatformOffersIt)
{
    struct Case { bool queues, pdf, available; };
    for (const Case c : {Case{true, false, true}, Case{false, true, true}, Case{true, true, true},
                         Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.queues << c.pdf);
        EXPECT_EQ(PrintingAvailable(c.queues, c.pdf), c.available);
    }
#if defined(Q_OS_LINUX)
    EXPECT_TRUE(PrintingAvailable());  // also on a machine with no printer queue
#endif
}

TEST(Printing, TheScriptedPrintDialogIsCancelledUnlessAFileIsQueued)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ScriptedDialogs dialogs;
    DialogScope scope(dialogs);

    EXPECT_EQ(PrintReport({"one line"}, 7, "Print results"), PrintResult::Cancelled);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, ShownBox::Kind::Print);
    EXPECT_EQ(dialogs.shown()[0].text, "Print results");
    EXPECT_FALSE(QFile::exists(dir.filePath("r.pdf")));

    dialogs.queuePrintToPdf(dir.filePath("r.pdf"));
    EXPECT_EQ(PrintReport({"one line"}, 7), PrintResult::Printed);
    EXPECT_EQ(dialogs.shown().back().answerText, dir.filePath("r.pdf"));
    EXPECT_EQ(PdfPeek(dir.filePath("r.pdf")).pages(), 1);

    // A file that cannot be written fails rather than claiming to print.
    dialogs.queuePrintToPdf(dir.filePath("no/such/folder/r.pdf"));
    EXPECT_EQ(PrintReport({"one line"}, 7), PrintResult::Failed);
}

TEST(Printing, ReportTextRunsOverPagesInFixedPitchWithoutWrapping)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 300 lines: a full-width 132-column rule, then numbered lines, with a
    // form feed that starts the last line on a page of its own.
    QStringList lines{QString(ReportColumns, QLatin1Char('='))};
    for (int i = 1; i < 299; ++i)
        lines << QStringLiteral("%1  MON   SPACE HEATING").arg(i, 4);
    lines << QStringLiteral("\fLAST");
    for (const double size : {7.0, 10.0}) {
        SCOPED_TRACE(size);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString path = dir.filePath(QStringLiteral("report%1.pdf").arg(size));
        printer.setOutputFileName(path);
        const int pages = PrintReportText(printer, lines, size);
        const PdfPeek pdf(path);
        ASSERT_TRUE(pdf.ok()) << path.toStdString();
        EXPECT_GE(pages, 4);
        EXPECT_EQ(pdf.pages(), pages);
        EXPECT_TRUE(pdf.hasFont("DejaVuSansMono"));
        EXPECT_FALSE(pdf.hasImage());

        const auto runs = pdf.textRuns();
        ASSERT_EQ(runs.size(), lines.size());  // one run a line: nothing wrapped
        const auto& rule = runs.front();
        EXPECT_EQ(rule.glyphs, ReportColumns);
        // Fixed pitch: every character moves the pen by the same amount.
        const auto [lo, hi] = std::minmax_element(rule.advances.begin(), rule.advances.end());
        EXPECT_NEAR(*lo, *hi, 1e-6);
        // ... and the whole rule lies on the paper (10 pt is made smaller).
        const auto [scale, left] = pdf.pageScale();
        const double right = left + scale * (rule.firstX + *hi * ReportColumns);
        EXPECT_LE(right, pdf.mediaWidth());
        EXPECT_EQ(runs.back().glyphs, 4);  // "LAST" without its form feed
    }
}

TEST(Printing, AWindowPrintsItsLabelsAndDrawingAsVectors)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QWidget window;
    window.resize(400, 300);
    auto* layout = new QVBoxLayout(&window);
    auto* caption = new QLabel("Annual energy", &window);
    auto* chart = new CanvasWidget(&window);
    chart->setMinimumSize(300, 200);
    layout->addWidget(caption);
    layout->addWidget(chart);
    layout->activate();
    chart->canvas().setScale(0, 100, 100, 0);
    chart->canvas().line(10, 10, 90, 90, Qt::red);
    chart->canvas().box(20, 20, 40, 60, Qt::blue, true);

    ScriptedDialogs dialogs;
    DialogScope scope(dialogs);
    dialogs.queuePrintToPdf(dir.filePath("w.pdf"));
    ASSERT_EQ(PrintWindow(&window, "Print chart"), PrintResult::Printed);
    const PdfPeek pdf(dir.filePath("w.pdf"));
    ASSERT_TRUE(pdf.ok());
    EXPECT_EQ(pdf.pages(), 1);
    EXPECT_FALSE(pdf.hasImage());
    int glyphs = 0;
    for (const auto& run : pdf.textRuns())
        glyphs += run.glyphs;
    EXPECT_GE(glyphs, QString("Annualenergy").size());
    // Text keeps its size relative to the window: the caption's font is set
    // in window pixels, as on the screen, not at the printer's resolution.
    const double px = QFontInfo(caption->font()).pixelSize();
    const auto sizes = pdf.fontSizes();
    ASSERT_FALSE(sizes.empty());
    EXPECT_TRUE(std::any_of(sizes.begin(), sizes.end(), [&](double s) { return std::abs(s - px) <= 1; }))
        << "caption font " << px << " px";
    EXPECT_LE(*std::max_element(sizes.begin(), sizes.end()), 2 * px);
    // The window is scaled to the page's width: not beyond it, not tiny.
    const auto scales = pdf.cmScales();
    ASSERT_GE(scales.size(), 2u);
    const double widest = scales.front() * *std::max_element(scales.begin() + 1, scales.end()) * window.width();
    EXPECT_LE(widest, pdf.mediaWidth());
    EXPECT_GE(widest, 0.8 * pdf.mediaWidth());
}
