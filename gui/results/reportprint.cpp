/*
 * Prints plain report text on a QPrinter as fixed-pitch lines, one line per row, never wrapped.
 * PrintReport picks the printer first: it uses the ResultsLinks().choosePrinter slot when that
 * slot is set, and otherwise the system dialog, or a PDF file when there is no printer. It then
 * passes the text to PrintReportText and turns the returned sheet count, or -1, into a
 * PrintOutcome. PrintReportText shrinks the font until kReportColumns characters fit the page
 * width, and it starts a new sheet each time a page's rows are used up.
 */
#include "gui/results/reportprint.h"

#include "gui/base/canvas.h"
#include "gui/base/dialogs.h"
#include "gui/results/resultslinks.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

#include <algorithm>

namespace korvelt {

namespace {

// The system's print dialog; with no printer a PDF file is chosen instead.
bool SystemPrintDialog(QPrinter& printer)
{
    // With no printer installed, the output goes to a PDF file, and an empty chosen name counts as
    // a cancelled dialog.
    if (!hasPrinter()) {
        const QString pdf = Dialogs().chooseSaveFile("Print to PDF file", QString(), "PDF files (*.pdf)");
        if (pdf.isEmpty())
            return false;
        usePdfWhenNoPrinter(printer, pdf);
        return true;
    }
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

QFont ReportFont(double pointSize, bool bold)
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    // QFontInfo reports the font the system actually matched, so when Courier New is missing the
    // font falls back to the generic monospace family.
    if (!QFontInfo(f).fixedPitch()) {
        f.setFamily(QStringLiteral("Monospace"));
    }
    return f;
}

int PrintReportText(const QString& text, QPrinter& printer, double pointSize)
{
    QPainter p;
    if (!p.begin(&printer))
        return -1;
    const QRectF page = p.viewport();
    QFont font = ReportFont(pointSize);
    font.setPointSizeF(pointSize);
    p.setFont(font);
    QFontMetricsF fm(font, &printer);
    // A smaller font where the widest report line would not fit.
    const double wide = fm.horizontalAdvance(QString(kReportColumns, QLatin1Char('M')));
    // The shrink scales by page width over measured width, less 2%: 132 'M's measuring 1000 device
    // units at 7 points on an 800-unit page give 7 × 0.8 × 0.98 ≈ 5.49 points.
    if (wide > page.width()) {
        font.setPointSizeF(pointSize * page.width() / wide * 0.98);
        p.setFont(font);
        fm = QFontMetricsF(font, &printer);
    }
    const double step = fm.lineSpacing();
    // At least one row per page, so a line taller than the page still prints, one per sheet.
    const int perPage = std::max(1, static_cast<int>(page.height() / step));

    QString body = text;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(QLatin1Char('\f'), QString());
    QStringList lines = body.split(QLatin1Char('\n'));
    // A text that ends in a newline would otherwise split into a final empty string and print one
    // extra blank row.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();

    int pages = 1;
    int row = 0;
    for (const QString& line : lines) {
        if (row == perPage) {
            if (!printer.newPage()) {
                p.end();
                return -1;
            }
            ++pages;
            row = 0;
        }
        p.drawText(QPointF(page.left(), page.top() + row * step + fm.ascent()), line);
        ++row;
    }
    if (!p.end())
        return -1;
    // Empty text still reports one sheet, because pages starts at 1.
    return pages;
}

PrintOutcome PrintReport(const QString& text)
{
    PrintOutcome out;
    QPrinter printer;
    const auto& choose = ResultsLinks().choosePrinter;
    // When choosePrinter is empty, the system dialog is used; a false result from either one means
    // cancelled.
    if (!(choose ? choose(printer) : SystemPrintDialog(printer))) {
        out.cancelled = true;
        return out;
    }
    out.pages = PrintReportText(text, printer);
    if (out.pages < 0) {
        out.pages = 0;
        out.message = QStringLiteral("The report could not be printed on ") +
                      (printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName()) + ".";
    }
    return out;
}

}  // namespace korvelt
